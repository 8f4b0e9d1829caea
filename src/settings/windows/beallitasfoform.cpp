#include "beallitasfoform.h"

#include "appcontext.h"
#include "nyomtatvany.h"
#include "osszegedit.h"
#include "registry.h"
#include "szinsema.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

using beallitasfo::Panel;
namespace bf = beallitasfo;

namespace {

QGroupBox *csoport(QWidget *panel, const QString &cim, QGridLayout **g)
{
    auto *box = new QGroupBox(cim, panel);
    *g = new QGridLayout(box);
    panel->layout()->addWidget(box);
    return box;
}

QWidget *ujPanel(QWidget *szulo, const QString &nev)
{
    auto *p = new QWidget(szulo);
    p->setObjectName(nev);
    auto *v = new QVBoxLayout(p);
    v->setContentsMargins(16, 12, 16, 12);
    return p;
}

void megjegyzes(QGridLayout *g, const QString &szoveg)
{
    auto *l = new QLabel(szoveg, g->parentWidget());
    l->setWordWrap(true);
    g->addWidget(l, g->rowCount(), 0, 1, 3);
}

} // namespace

TSzinDoboz::TSzinDoboz(const QString &objectName, QWidget *parent) : QLabel(parent)
{
    setObjectName(objectName);
    setFixedSize(60, 20);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setToolTip(u"Szín megváltoztatásához kattintson a kívánt színre!"_s);
}

void TSzinDoboz::setSzin(const QColor &szin)
{
    m_szin = szin;
    // With the focus the frame turns into the highlight colour, wider, as a focused field's does.
    setStyleSheet(u"QLabel { background-color: %1; border: 1px solid black; }"
                  u"QLabel:focus { border: 3px solid palette(highlight); }"_s.arg(szin.name()));
}

void TSzinDoboz::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit valasztas();
}

void TSzinDoboz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        emit valasztas();
        return;
    }
    QLabel::keyPressEvent(event);
}

TBeallitasFoForm::TBeallitasFoForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"BeallitasFoForm"_s, u"Beállítások"_s, bf::FoSugoTema, parent)
{
    m_szinValaszto = [this](const QColor &szin) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(szin, this);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    auto *v = new QVBoxLayout(torzs());
    v->setContentsMargins(0, 0, 0, 0);
    m_panelek[Panel::Fo] = foPanel();
    m_panelek[Panel::Cimadatok] = cimadatokPanel();
    m_panelek[Panel::Altalanos] = altalanosPanel();
    m_panelek[Panel::Bizonylat] = bizonylatPanel();
    m_panelek[Panel::Kezeles] = kezelesPanel();
    m_panelek[Panel::Nyomtato] = nyomtatoPanel();
    m_panelek[Panel::Szinek] = szinPanel();
    for (const auto &[panel, w] : m_panelek)
        v->addWidget(w);

    gombsor()->addStretch();
    m_rendbenAct = new QAction(u"&Mentés"_s, this);
    m_rendbenAct->setObjectName(u"RendbenAct"_s);
    connect(m_rendbenAct, &QAction::triggered, this, &TBeallitasFoForm::RendbenActExecute);
    m_okBtn = okGomb(u"OkBtn"_s, u"&Mentés"_s);
    connect(m_okBtn, &QToolButton::clicked, m_rendbenAct, &QAction::trigger);
    m_megseBtn = megseGomb(u"MegseBtn"_s, u"Bezárás"_s);
    PanelMegjelenit(Panel::Fo);
}

void TBeallitasFoForm::PanelMegjelenit(Panel panel)
{
    const QPoint kozep = geometry().center();
    for (const auto &[p, w] : m_panelek)
        w->setVisible(p == panel);
    m_aktualis = panel;
    const bool fo = panel == Panel::Fo;
    const bf::Kategoria *k = bf::KategoriaPanel(panel);
    setCim(fo ? u"Beállítások"_s : k->felirat);
    setSugoTema(fo ? bf::FoSugoTema : k->sugo);
    m_megseBtn->setText(fo ? u"Bezárás"_s : u"Mégse"_s);
    m_okBtn->setVisible(!fo);
    m_okBtn->setEnabled(!fo);
    if (auto *hint = findChild<QLabel *>(u"OkBtnHint"_s))
        hint->setVisible(!fo);
    m_rendbenAct->setEnabled(!fo);
    if (fo) {
        if (auto *elso = findChild<QToolButton *>(bf::Kategoriak().first().gomb))
            elso->setFocus();
    }
    // The layout takes the shown panel's size at once, smaller as well as larger (the area of the
    // panels tells its new size before the window's layout is asked); the window stays centred
    // where it was, with its heading on the screen.
    torzs()->updateGeometry();
    if (layout())
        layout()->activate();
    adjustSize();
    if (isVisible()) {
        QRect g = geometry();
        g.moveCenter(kozep);
        if (const QScreen *kepernyo = screen()) {
            const QRect hely = kepernyo->availableGeometry();
            g.moveTop(std::max(g.top(), hely.top()));
            g.moveLeft(std::max(g.left(), hely.left()));
        }
        setGeometry(g);
    }
    AkadalymentesNevek(this);
}

void TBeallitasFoForm::KategoriaMegnyitas(Panel panel)
{
    if (!bf::KategoriaMegnyithato(context(), panel))
        return;
    betoltes(panel);
    PanelMegjelenit(panel);
    // The first control of the panel that can be changed takes the focus (a read-only field
    // stays in the Tab order, but is not where typing starts).
    QWidget *w = m_panelek[panel];
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const auto *mezo = qobject_cast<QLineEdit *>(c);
        if (c->isEnabled() && c->isVisibleTo(w) && (c->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QGroupBox *>(c) && !(mezo && mezo->isReadOnly())) {
            c->setFocus();
            break;
        }
    }
}

void TBeallitasFoForm::RendbenActExecute()
{
    if (m_aktualis == Panel::Fo)
        return;
    const bf::Eredmeny e = mentes(m_aktualis);
    if (!e.sikeres) {
        if (!e.uzenet.isEmpty())
            context().FigyelmeztetoUzenet(e.uzenet, u"Figyelmeztetés"_s);
        if (QWidget *mezo = findChild<QWidget *>(e.mezo))
            mezo->setFocus();
        return;
    }
    m_mentett = true;
    const Panel mentettPanel = m_aktualis;
    PanelMegjelenit(Panel::Fo);
    if (mentettPanel == Panel::Szinek)
        SzinekBeallitasa(this, SzinsemaBetoltes(context().registry()));
}

void TBeallitasFoForm::reject()
{
    if (m_aktualis != Panel::Fo) {
        const bool szinek = m_aktualis == Panel::Szinek;
        PanelMegjelenit(Panel::Fo);
        if (szinek)
            SzinekBeallitasa(this, SzinsemaBetoltes(context().registry()));
        return;
    }
    TAlapDialog::reject();
}

void TBeallitasFoForm::closeEvent(QCloseEvent *event)
{
    if (m_aktualis != Panel::Fo) {
        event->ignore();
        return;
    }
    TAlapDialog::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Building the panels.

QLineEdit *TBeallitasFoForm::szovegMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz)
{
    auto *e = new QLineEdit(g->parentWidget());
    e->setObjectName(nev);
    e->setMaxLength(hossz);
    auto *l = new QLabel(felirat, g->parentWidget());
    l->setBuddy(e);
    const int sor = g->rowCount();
    g->addWidget(l, sor, 0);
    g->addWidget(e, sor, 1);
    return e;
}

QLineEdit *TBeallitasFoForm::szamMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz,
                                      int uresErtek, bool nullaIs)
{
    QLineEdit *e = szovegMezo(g, nev, felirat, hossz);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    e->setMaximumWidth(80);
    // An empty field (and, for the first numbers, 0) takes its value on leaving.
    connect(e, &QLineEdit::editingFinished, e, [e, uresErtek, nullaIs] {
        if (e->text().isEmpty() || (nullaIs && e->text().toInt() == 0))
            e->setText(QString::number(uresErtek));
    });
    return e;
}

QComboBox *TBeallitasFoForm::lista(QGridLayout *g, const QString &nev, const QString &felirat,
                                   const QStringList &feliratok)
{
    auto *c = new QComboBox(g->parentWidget());
    c->setObjectName(nev);
    c->addItems(feliratok);
    auto *l = new QLabel(felirat, g->parentWidget());
    l->setBuddy(c);
    const int sor = g->rowCount();
    g->addWidget(l, sor, 0);
    g->addWidget(c, sor, 1);
    return c;
}

QCheckBox *TBeallitasFoForm::jelolo(QGridLayout *g, const QString &nev, const QString &felirat)
{
    auto *c = new QCheckBox(felirat, g->parentWidget());
    c->setObjectName(nev);
    g->addWidget(c, g->rowCount(), 0, 1, 3);
    return c;
}

TSzinDoboz *TBeallitasFoForm::szinDoboz(QGridLayout *g, const QString &nev, const QString &felirat)
{
    auto *d = new TSzinDoboz(nev, g->parentWidget());
    auto *l = new QLabel(felirat, g->parentWidget());
    l->setBuddy(d);
    const int sor = g->rowCount();
    g->addWidget(l, sor, 0);
    g->addWidget(d, sor, 1, Qt::AlignLeft);
    connect(d, &TSzinDoboz::valasztas, this, [this, d] {
        if (const std::optional<QColor> c = m_szinValaszto(d->szin()))
            d->setSzin(*c);
    });
    return d;
}

QWidget *TBeallitasFoForm::foPanel()
{
    QWidget *p = ujPanel(torzs(), u"FoPanel"_s);
    auto *cim = new QLabel(u"Válasszon kategóriát!"_s, p);
    QFont f = cim->font();
    f.setBold(true);
    cim->setFont(f);
    p->layout()->addWidget(cim);
    QGridLayout *g = nullptr;
    for (const bf::Kategoria &k : bf::Kategoriak()) {
        if (k.panel == Panel::Cimadatok)
            csoport(p, u"Fő beállítási lehetőségek"_s, &g);
        else if (k.panel == Panel::Kezeles)
            csoport(p, u"Gépre vonatkozó (egyéni) beállítások"_s, &g);
        auto *gomb = new QToolButton(g->parentWidget());
        gomb->setObjectName(k.gomb);
        gomb->setText(k.felirat);
        gomb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        gomb->setMinimumSize(220, 32);
        gomb->setFocusPolicy(Qt::StrongFocus);
        g->addWidget(gomb, g->rowCount(), 0);
        connect(gomb, &QToolButton::clicked, this, [this, panel = k.panel] { KategoriaMegnyitas(panel); });
    }
    auto *info = new QLabel(u"A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"_s, p);
    info->setObjectName(u"UjrainditasLabel"_s);
    p->layout()->addWidget(info);
    return p;
}

QWidget *TBeallitasFoForm::cimadatokPanel()
{
    QWidget *p = ujPanel(torzs(), u"CimadatokPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"Cég címe és adószáma"_s, &g);
    szovegMezo(g, u"EditCegNev"_s, u"Név:"_s, 100)->setReadOnly(true);
    szovegMezo(g, u"EditCegOrszag"_s, u"Ország:"_s, 40);
    szovegMezo(g, u"EditCegIrsz"_s, u"Irányítószám:"_s, 10);
    szovegMezo(g, u"EditCegVaros"_s, u"Város:"_s, 40);
    szovegMezo(g, u"EditCegCim"_s, u"Cím:"_s, 100);
    szovegMezo(g, u"EditAdoszam"_s, u"Adószám:"_s, 13);
    csoport(p, u"Egyéb céges adatokra vonatkozó beállítások"_s, &g);
    szovegMezo(g, u"EditListaSor1"_s, u"1. sor (pl. cégnév):"_s, 80)
        ->setToolTip(u"Az 1. sor maximum 80 karakter lehet!"_s);
    szovegMezo(g, u"EditListaSor2"_s, u"2. sor (pl. adószám, telefonszám):"_s, 35)
        ->setToolTip(u"A 2. sor maximum 35 karakter lehet!"_s);
    jelolo(g, u"CBFelhasznaloNyomt"_s,
           u"Felhasználói fiók (teljes név) megjelenítése a pénztárbizonylaton"_s);
    return p;
}

QWidget *TBeallitasFoForm::altalanosPanel()
{
    QWidget *p = ujPanel(torzs(), u"AltBeallPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"Sorszámozás (csak az első bizonylat kiállításáig változtatható!)"_s, &g)
        ->setObjectName(u"SorszamozasCsoport"_s);
    QLineEdit *elotag = szovegMezo(g, u"EditElotag"_s, u"Sorszám előtt látható általános előtag:"_s, 3);
    elotag->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9]*"_s), elotag));
    elotag->setMaximumWidth(80);
    g->addWidget(new QLabel(u"(max. 3 karakter)"_s, g->parentWidget()), g->rowCount() - 1, 2);
    QComboBox *kulon = lista(g, u"ComboKulonSorszam"_s, u"Bizonylatok sorszámozása:"_s,
                             bf::SorszamozasValasztek().feliratok);
    szamMezo(g, u"InduloSorszamBev"_s, u"Első bevételi bizonylat sorszáma:"_s, 4, 1, true);
    g->addWidget(new QLabel(u"(állítható 1-9999-ig)"_s, g->parentWidget()), g->rowCount() - 1, 2);
    szamMezo(g, u"InduloSorszamKia"_s, u"Első kiadási bizonylat sorszáma:"_s, 4, 1, true);
    auto *kiaMegj = new QLabel(u"(állítható 1-9999-ig)"_s, g->parentWidget());
    kiaMegj->setObjectName(u"InduloSorszamKiaMegj"_s);
    g->addWidget(kiaMegj, g->rowCount() - 1, 2);
    connect(kulon, &QComboBox::currentIndexChanged, this, &TBeallitasFoForm::SorszamozasFeliratok);

    csoport(p, u"Egyéb beállítások"_s, &g);
    lista(g, u"ComboSzigoru"_s, u"Házipénztár használatának módja:"_s, bf::UzemmodValasztek().feliratok);
    for (const auto &[nev, felirat] : {std::pair{u"EditHPNYITO"_s, u"Nyitó egyenleg:"_s},
                                       std::pair{u"EditHPMAXNAPIZARO"_s, u"Maximum napi záró egyenleg:"_s}}) {
        auto *e = new TOsszegEdit(g->parentWidget());
        e->setObjectName(nev);
        e->setMaximumWidth(160);
        auto *l = new QLabel(felirat, g->parentWidget());
        l->setBuddy(e);
        const int sor = g->rowCount();
        g->addWidget(l, sor, 0);
        g->addWidget(e, sor, 1);
    }
    jelolo(g, u"CBTorzsBovulNev"_s, u"Rögzítés során új név automatikus felvétele a törzsadatok közé"_s);
    jelolo(g, u"CBTorzsBovulJogcim"_s,
           u"Rögzítés során új jogcím automatikus felvétele a törzsadatok közé"_s);
    jelolo(g, u"CBTorzsBovulSzoveg"_s,
           u"Rögzítés során új szöveg automatikus felvétele a törzsadatok közé"_s);
    return p;
}

void TBeallitasFoForm::SorszamozasFeliratok()
{
    const bool kulon = findChild<QComboBox *>(u"ComboKulonSorszam"_s)->currentIndex() == 1;
    auto *bev = findChild<QLineEdit *>(u"InduloSorszamBev"_s);
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == bev)
            l->setText(kulon ? u"Első bevételi bizonylat sorszáma:"_s : u"Első bizonylat sorszáma:"_s);
    auto *kia = findChild<QLineEdit *>(u"InduloSorszamKia"_s);
    kia->setVisible(kulon);
    findChild<QLabel *>(u"InduloSorszamKiaMegj"_s)->setVisible(kulon);
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == kia)
            l->setVisible(kulon);
}

QWidget *TBeallitasFoForm::bizonylatPanel()
{
    QWidget *p = ujPanel(torzs(), u"BizonylatBeallPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"Pénztárbizonylat nyomtatása"_s, &g);
    QComboBox *lap = lista(g, u"LapTipusaCombo"_s, u"Lap típusa:"_s, bf::PapirTipusok);
    QComboBox *db = lista(g, u"BizonylatokSzamaCombo"_s, u"Egy lapon látható bizonylatok száma:"_s);
    QStringList peldany;
    for (int i = 1; i <= 9; ++i)
        peldany << QString::number(i);
    lista(g, u"HPBevPLD"_s, u"Bevételi bizonylat példányszáma:"_s, peldany);
    lista(g, u"HPKiaPLD"_s, u"Kiadási bizonylat példányszáma:"_s, peldany);
    lista(g, u"BetutipusBiz"_s, u"Betűtípus:"_s);
    connect(lap, &QComboBox::currentTextChanged, this, [db](const QString &papir) {
        const QString elozo = db->currentText();
        db->clear();
        db->addItems(bf::EgyLaponValasztek(papir));
        db->setCurrentIndex(std::max(0, db->findText(elozo)));
        db->setEnabled(db->count() > 1);
    });

    csoport(p, u"Pénztárbizonylat nyomtatási színei (gépre vonatkozó egyéni beállítás)"_s, &g);
    TSzinDoboz *bev = szinDoboz(g, u"CO_bevetelszin"_s, u"Bevételi pénztárbizonylat színe:"_s);
    TSzinDoboz *kia = szinDoboz(g, u"CO_kiadasszin"_s, u"Kiadási pénztárbizonylat színe:"_s);
    auto *sor = new QHBoxLayout;
    for (const auto &[nev, felirat, bevSzin, kiaSzin] :
         {std::tuple{u"SzinesNyomtatasBtn"_s, u"Színes nyomtatás"_s, bf::SzinesBevetel, bf::SzinesKiadas},
          std::tuple{u"FeketeFeherNyomtatasBtn"_s, u"Fekete-fehér nyomtatás"_s, qint64(0), qint64(0)}}) {
        auto *gomb = new QToolButton(g->parentWidget());
        gomb->setObjectName(nev);
        gomb->setText(felirat);
        gomb->setFocusPolicy(Qt::StrongFocus);
        connect(gomb, &QToolButton::clicked, this, [bev, kia, b = bevSzin, k = kiaSzin] {
            bev->setSzin(WindowsSzin(b));
            kia->setSzin(WindowsSzin(k));
        });
        sor->addWidget(gomb);
    }
    sor->addStretch();
    g->addLayout(sor, g->rowCount(), 0, 1, 3);
    return p;
}

QWidget *TBeallitasFoForm::kezelesPanel()
{
    QWidget *p = ujPanel(torzs(), u"KezelesPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"ENTER billentyű használata"_s, &g);
    for (const auto &[nev, felirat] :
         {std::pair{u"CBENTERKELL"_s, u"Az ENTER billentyűt a mezők közötti navigáláshoz használom"_s},
          std::pair{u"CBENTERNEMKELL"_s,
                    u"Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)"_s}}) {
        auto *r = new QRadioButton(felirat, g->parentWidget());
        r->setObjectName(nev);
        g->addWidget(r, g->rowCount(), 0, 1, 3);
    }
    csoport(p, u"Bevétel-kiadás rögzítő képernyő"_s, &g);
    lista(g, u"ComboDatumFelajanl"_s, u"Rögzítésnél felajánlott dátum:"_s,
          bf::DatumFelajanlasValasztek().feliratok);
    jelolo(g, u"CBFigyelemElteroEv"_s,
           u"Figyelmeztessen, ha bizonylat rögzítésekor a dátum a tárgyévtől eltérő"_s);
    lista(g, u"ComboRogzitesMod"_s, u"Alapértelmezett rögzítési mód:"_s,
          bf::RogzitesModValasztek().feliratok);
    lista(g, u"ComboTorzsKereses"_s, u"Törzsadatok automatikus keresése:"_s,
          bf::TorzsKeresesValasztek().feliratok);
    jelolo(g, u"CBNyomtElokep"_s, u"Nyomtatási előkép megjelenítése a pénztárbizonylat nyomtatása előtt"_s);
    jelolo(g, u"CBFolyamatosRogzites"_s,
           u"Bizonylat mentése után az ablak bezárása helyett új tétel rögzítése"_s);
    jelolo(g, u"CBRogzitesUzenet"_s, u"Folyamatos rögzítés üzemmódban a mentés után legyen üzenet"_s);
    jelolo(g, u"CBNyomtKerdes"_s,
           u"Rögzítés után kérdezzen rá, hogy szeretném-e kinyomtatni a bizonylatot"_s);
    jelolo(g, u"CBMouseWheelRouting"_s,
           u"Inaktív ablak görgetés Windows funkció használatának engedélyezése"_s)
        ->setToolTip(u"Windows-beállítás: ezen a rendszeren a programra nincs hatása."_s);

    csoport(p, u"Egyéb"_s, &g);
    jelolo(g, u"CBKilepKerdes"_s, u"Programból történő kilépéskor mindig legyen figyelmeztető üzenet"_s);
    jelolo(g, u"CBSzuroAblakKell"_s, u"Házipénztár áttekintése előtt mindig jelenjen meg a szűrő ablak"_s);
    lista(g, u"ComboKimutIdoszak"_s, u"Szűréseknél felajánlott időszak:"_s,
          bf::SzuresIdoszakValasztek().feliratok);
    lista(g, u"MentesFigyelemCombo"_s, u"Biztonsági mentésre történő figyelmeztetés:"_s,
          bf::MentesFigyelmeztetesValasztek().feliratok);
    QComboBox *aut = lista(g, u"ComboAutMentes"_s, u"Automatikus biztonsági mentés funkció:"_s,
                           bf::AutomataMentesValasztek().feliratok);
    lista(g, u"ComboAutMentesFajlok"_s, u"Automatikus biztonsági mentések megtartása:"_s,
          bf::MegtartottMentesekValasztek().feliratok);
    QLineEdit *hely =
        szovegMezo(g, u"EditAutMentesHelye"_s, u"Automatikus biztonsági mentések helye:"_s, 32767);
    hely->setReadOnly(true);
    hely->setMinimumWidth(300);
    hely->installEventFilter(this);
    connect(aut, &QComboBox::currentIndexChanged, this, &TBeallitasFoForm::AutomataMentesEngedelyezes);
    return p;
}

void TBeallitasFoForm::AutomataMentesEngedelyezes()
{
    const bool be = findChild<QComboBox *>(u"ComboAutMentes"_s)->currentIndex() != 0;
    findChild<QComboBox *>(u"ComboAutMentesFajlok"_s)->setEnabled(be);
    findChild<QLineEdit *>(u"EditAutMentesHelye"_s)->setEnabled(be);
}

bool TBeallitasFoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == u"EditAutMentesHelye"_s) {
        if (event->type() == QEvent::MouseButtonPress) {
            MentesHelyValasztas();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            // Moving on is not choosing: Tab, and Enter while it moves between fields.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                (enter && context().allapot.EnterNavigacio()) || key == Qt::Key_Escape ||
                key == Qt::Key_F10 || key == Qt::Key_F1)
                return false;
            MentesHelyValasztas();
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

void TBeallitasFoForm::MentesHelyValasztas()
{
    auto *hely = findChild<QLineEdit *>(u"EditAutMentesHelye"_s);
    const QString mappa =
        context().fajlDialogus().folderName(this, u"Automatikus biztonsági mentések helye"_s, hely->text());
    if (!mappa.isEmpty())
        hely->setText(mappa);
}

QWidget *TBeallitasFoForm::nyomtatoPanel()
{
    QWidget *p = ujPanel(torzs(), u"NyomtPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"Nyomtató- és tálca beállítások"_s, &g);
    QComboBox *nyomtato = lista(g, u"NyomtatoCombo"_s, u"Alapértelmezett nyomtató:"_s);
    lista(g, u"TalcaCombo"_s, u"Alapértelmezett tálca:"_s);
    lista(g, u"PDFCombo"_s, u"PDF exportálás módja:"_s, bf::PdfValasztek().feliratok)
        ->setToolTip(u"A program a PDF fájlokba mindig beágyazza a betűtípusokat; ez a beállítás ezen a "
                     u"rendszeren nem változtat a fájlon."_s);
    lista(g, u"ComboDuplex"_s, u"Duplex (kétoldalas) nyomtatás:"_s, bf::DuplexValasztek().feliratok);
    connect(nyomtato, &QComboBox::currentIndexChanged, this, [this] { TalcaFeltoltes({}); });

    csoport(p, u"Margó beállítások"_s, &g);
    szamMezo(g, u"EditListaFelsoMargo"_s, u"Listák felső margó:"_s, 2, 0);
    g->addWidget(new QLabel(u"mm"_s, g->parentWidget()), g->rowCount() - 1, 2);
    szamMezo(g, u"EditListaAlsoMargo"_s, u"Listák alsó margó:"_s, 2, 0);
    g->addWidget(new QLabel(u"mm"_s, g->parentWidget()), g->rowCount() - 1, 2);

    csoport(p, u"Kimutatások stílus beállítása"_s, &g);
    szinDoboz(g, u"CO_listasatir"_s, u"Sorvezető satírozás színe:"_s);
    lista(g, u"BetutipusLista"_s, u"Betűtípus:"_s);
    return p;
}

void TBeallitasFoForm::TalcaFeltoltes(const QString &talca)
{
    auto *nyomtato = findChild<QComboBox *>(u"NyomtatoCombo"_s);
    auto *c = findChild<QComboBox *>(u"TalcaCombo"_s);
    c->clear();
    for (const QString &t : bf::TalcaKinalat(context(), nyomtato->currentData().toString()))
        c->addItem(AlapertelmezettCsere(t), t);
    c->setCurrentIndex(std::max(0, c->findData(talca)));
}

QWidget *TBeallitasFoForm::szinPanel()
{
    QWidget *p = ujPanel(torzs(), u"SzinPanel"_s);
    QGridLayout *g = nullptr;
    csoport(p, u"Táblázatban használt színek és betűméret"_s, &g);
    megjegyzes(g, u"Szín megváltoztatásához kattintson a kívánt színre!"_s);
    szinDoboz(g, u"CO_aktsor"_s, u"Aktuális sor kijelölése:"_s);
    szinDoboz(g, u"CO_hpfigyelem"_s, u"Figyelmeztetés:"_s);
    szinDoboz(g, u"CO_hpzaras"_s, u"Lezárt időszak:"_s);
    szinDoboz(g, u"CO_hprontott"_s, u"Rontott tétel:"_s);
    szamMezo(g, u"EditTablazatBetuMeret"_s, u"Táblázat betűmérete:"_s, 2, 0);
    g->addWidget(new QLabel(u"(állítható 7-14-ig, javasolt méret: 8)"_s, g->parentWidget()),
                 g->rowCount() - 1, 2);
    return p;
}

void TBeallitasFoForm::BetutipusFeltoltes(QComboBox *combo, const QString &tarolt)
{
    const QStringList telepitett = QFontDatabase::families();
    const QStringList kinalat = bf::BetutipusKinalat(telepitett);
    combo->clear();
    combo->addItems(kinalat);
    const int palatino = int(kinalat.indexOf(PalatinoBetutipus));
    const QString helyettes = PalatinoCsalad(telepitett);
    if (palatino >= 0 && helyettes != PalatinoBetutipus)
        combo->setItemData(palatino,
                           QString(u"Ezen a gépen a(z) "_s + helyettes + u" betűtípussal nyomtatva"_s),
                           Qt::ToolTipRole);
    combo->setCurrentIndex(std::max(0, int(kinalat.indexOf(bf::BetutipusValasztott(tarolt, kinalat)))));
}

} // namespace tb
