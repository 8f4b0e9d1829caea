/*
 * Builds the category panels of the settings window and the colour box they use. TBeallitasPanel
 * gives each panel a vertical layout and helpers that add a titled group box with a grid, then
 * append label-and-control rows at the grid's next row. Each panel's constructor composes its
 * controls, betolt copies a beallitasfo data struct into them, and adatok reads them back into a
 * fresh struct. Combo contents come from beallitasfo's choice lists; stored values are mapped to
 * indexes on load and back on read. TSzinDoboz keeps its colour as a QColor, converts to and from
 * a stored number, and asks for a new colour by emitting valasztas, which its panel forwards as
 * szinValasztas.
 */
#include "beallitaspanelek.h"

#include "nyomtatvany.h"
#include "osszegedit.h"
#include "szinsema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace tb {

using beallitasfo::Panel;
namespace bf = beallitasfo;

namespace {

void listaFeltoltes(QComboBox *combo, const bf::Valasztek &v, const QString &tarolt)
{
    combo->clear();
    combo->addItems(v.feliratok);
    // v.index maps the stored value to the position of its label, and v.ertek does the reverse
    // when the panel is read back.
    combo->setCurrentIndex(v.index(tarolt));
}

void szovegValasztas(QComboBox *combo, const QString &szoveg)
{
    // Unknown text makes findText return -1, which std::max turns into the first item.
    combo->setCurrentIndex(std::max(0, combo->findText(szoveg)));
}

// The print fonts offered, the stored one chosen; the default print font that this computer
// prints in a stand-in says so in its tip.
void BetutipusFeltoltes(QComboBox *combo, const QString &tarolt)
{
    const QStringList telepitett = QFontDatabase::families();
    const QStringList kinalat = bf::BetutipusKinalat(telepitett);
    combo->clear();
    combo->addItems(kinalat);
    // The tooltip is only set when the Palatino entry is offered and PalatinoCsalad reports a
    // different family for this machine's fonts.
    const int palatino = int(kinalat.indexOf(PalatinoBetutipus));
    const QString helyettes = PalatinoCsalad(telepitett);
    if (palatino >= 0 && helyettes != PalatinoBetutipus)
        combo->setItemData(palatino,
                           QString(u"Ezen a gépen a(z) "_s + helyettes + u" betűtípussal nyomtatva"_s),
                           Qt::ToolTipRole);
    // The font BetutipusValasztott picks for the stored name is selected; if it isn't in the list,
    // the first font is.
    combo->setCurrentIndex(std::max(0, int(kinalat.indexOf(bf::BetutipusValasztott(tarolt, kinalat)))));
}

} // namespace

// ---------------------------------------------------------------------------------------------

TSzinDoboz::TSzinDoboz(const QString &objectName, QWidget *parent) : QLabel(parent)
{
    setObjectName(objectName);
    // StrongFocus lets the box be reached with Tab as well as by clicking, so Space can choose a
    // colour.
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

qint64 TSzinDoboz::szinSzam() const
{
    // szinSzam and setSzinSzam convert to and from the stored number through WindowsSzinSzam and
    // WindowsSzin, so loading and saving go through the same mapping.
    return WindowsSzinSzam(m_szin);
}

void TSzinDoboz::setSzinSzam(qint64 szam)
{
    setSzin(WindowsSzin(szam));
}

void TSzinDoboz::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // Any mouse button asks for a new colour, after the base handler has run.
    emit valasztas();
}

void TSzinDoboz::keyPressEvent(QKeyEvent *event)
{
    // Space chooses, as on a button; every other key keeps the label's normal handling.
    if (event->key() == Qt::Key_Space) {
        emit valasztas();
        return;
    }
    QLabel::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

TBeallitasPanel::TBeallitasPanel(QWidget *szulo, const QString &nev) : QWidget(szulo)
{
    setObjectName(nev);
    auto *v = new QVBoxLayout(this);
    // The panel's own layout takes the group boxes that csoport adds, top to bottom.
    v->setContentsMargins(16, 12, 16, 12);
}

// Appends a titled group box to the bottom of the panel and returns its grid, which the row
// helpers fill. The name is only set when one is given.
QGridLayout *TBeallitasPanel::csoport(const QString &cim, const QString &nev)
{
    auto *box = new QGroupBox(cim, this);
    if (!nev.isEmpty())
        box->setObjectName(nev);
    auto *g = new QGridLayout(box);
    layout()->addWidget(box);
    return g;
}

// Adds a label-and-field row below the grid's current rows. The buddy lets the label's & shortcut
// move the focus into the field, and hossz caps the length.
QLineEdit *TBeallitasPanel::szovegMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz)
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

QLineEdit *TBeallitasPanel::szamMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz,
                                     int uresErtek, bool nullaIs)
{
    QLineEdit *e = szovegMezo(g, nev, felirat, hossz);
    // The validator accepts digits only, including an empty text, so the only upper bound is the
    // length. For example, 4 digits allow up to 9999.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), e));
    e->setMaximumWidth(80);
    // On leaving the field, an empty text becomes uresErtek, and so does a zero when nullaIs is
    // set. With uresErtek 1 and nullaIs true, "0" and "" both become "1"; with uresErtek 0 and
    // nullaIs false, "" becomes "0".
    connect(e, &QLineEdit::editingFinished, e, [e, uresErtek, nullaIs] {
        if (e->text().isEmpty() || (nullaIs && e->text().toInt() == 0))
            e->setText(QString::number(uresErtek));
    });
    return e;
}

// Builds the same row layout as szovegMezo, with a combo box filled from feliratok.
QComboBox *TBeallitasPanel::lista(QGridLayout *g, const QString &nev, const QString &felirat,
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

QCheckBox *TBeallitasPanel::jelolo(QGridLayout *g, const QString &nev, const QString &felirat)
{
    auto *c = new QCheckBox(felirat, g->parentWidget());
    c->setObjectName(nev);
    // A checkbox carries its own text, so it takes no label and spans all three columns.
    g->addWidget(c, g->rowCount(), 0, 1, 3);
    return c;
}

TSzinDoboz *TBeallitasPanel::szinDoboz(QGridLayout *g, const QString &nev, const QString &felirat)
{
    auto *d = new TSzinDoboz(nev, g->parentWidget());
    auto *l = new QLabel(felirat, g->parentWidget());
    l->setBuddy(d);
    const int sor = g->rowCount();
    g->addWidget(l, sor, 0);
    g->addWidget(d, sor, 1, Qt::AlignLeft);
    // The box is sent along so that the window's colour choice is written back into the right box.
    connect(d, &TSzinDoboz::valasztas, this, [this, d] { emit szinValasztas(d); });
    return d;
}

TOsszegEdit *TBeallitasPanel::osszegMezo(QGridLayout *g, const QString &nev, const QString &felirat)
{
    auto *e = new TOsszegEdit(g->parentWidget());
    e->setObjectName(nev);
    e->setMaximumWidth(160);
    auto *l = new QLabel(felirat, g->parentWidget());
    l->setBuddy(e);
    const int sor = g->rowCount();
    g->addWidget(l, sor, 0);
    g->addWidget(e, sor, 1);
    return e;
}

// This goes into column 2 of the last row, so it must be called right after the row it belongs to.
// For example, szamMezo fills row 3, and the note then lands at (3,2).
QLabel *TBeallitasPanel::megjegyzesMellette(QGridLayout *g, const QString &szoveg)
{
    auto *l = new QLabel(szoveg, g->parentWidget());
    g->addWidget(l, g->rowCount() - 1, 2);
    return l;
}

void TBeallitasPanel::megjegyzes(QGridLayout *g, const QString &szoveg)
{
    auto *l = new QLabel(szoveg, g->parentWidget());
    l->setWordWrap(true);
    // The note takes a new full-width row of its own.
    g->addWidget(l, g->rowCount(), 0, 1, 3);
}

// ---------------------------------------------------------------------------------------------

TFoPanel::TFoPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"FoPanel"_s)
{
    auto *cim = new QLabel(u"Válasszon kategóriát!"_s, this);
    QFont f = cim->font();
    f.setBold(true);
    cim->setFont(f);
    layout()->addWidget(cim);
    QGridLayout *g = nullptr;
    // The groups change at Cimadatok and Kezeles, so the category list must start with Cimadatok;
    // until then g is null.
    for (const bf::Kategoria &k : bf::Kategoriak()) {
        if (k.panel == Panel::Cimadatok)
            g = csoport(u"Fő beállítási lehetőségek"_s);
        else if (k.panel == Panel::Kezeles)
            g = csoport(u"Gépre vonatkozó (egyéni) beállítások"_s);
        auto *gomb = new QToolButton(g->parentWidget());
        gomb->setObjectName(k.gomb);
        gomb->setText(k.felirat);
        gomb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        gomb->setMinimumSize(220, 32);
        gomb->setFocusPolicy(Qt::StrongFocus);
        g->addWidget(gomb, g->rowCount(), 0);
        // The panel value is captured by copy, so each button reports its own category.
        connect(gomb, &QToolButton::clicked, this, [this, panel = k.panel] { emit kategoria(panel); });
        // The first button is where the focus goes whenever the window returns to this panel.
        if (!m_elsoGomb)
            m_elsoGomb = gomb;
    }
    auto *info =
        new QLabel(u"A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"_s, this);
    info->setObjectName(u"UjrainditasLabel"_s);
    layout()->addWidget(info);
}

// ---------------------------------------------------------------------------------------------

TCimadatokPanel::TCimadatokPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"CimadatokPanel"_s)
{
    QGridLayout *g = csoport(u"Cég címe és adószáma"_s);
    m_cegNev = szovegMezo(g, u"EditCegNev"_s, u"Név:"_s, 100);
    // The company name is shown read-only and adatok doesn't read it back, so this panel never
    // saves it.
    m_cegNev->setReadOnly(true);
    m_orszag = szovegMezo(g, u"EditCegOrszag"_s, u"Ország:"_s, 40);
    m_iranyitoszam = szovegMezo(g, u"EditCegIrsz"_s, u"Irányítószám:"_s, 10);
    m_varos = szovegMezo(g, u"EditCegVaros"_s, u"Város:"_s, 40);
    m_cim = szovegMezo(g, u"EditCegCim"_s, u"Cím:"_s, 100);
    m_adoszam = szovegMezo(g, u"EditAdoszam"_s, u"Adószám:"_s, 13);
    g = csoport(u"Egyéb céges adatokra vonatkozó beállítások"_s);
    // setMaxLength enforces the limits given in the tooltips, 80 and 35 characters.
    m_listaSor1 = szovegMezo(g, u"EditListaSor1"_s, u"1. sor (pl. cégnév):"_s, 80);
    m_listaSor1->setToolTip(u"Az 1. sor maximum 80 karakter lehet!"_s);
    m_listaSor2 = szovegMezo(g, u"EditListaSor2"_s, u"2. sor (pl. adószám, telefonszám):"_s, 35);
    m_listaSor2->setToolTip(u"A 2. sor maximum 35 karakter lehet!"_s);
    m_keszitoNyomtatasa = jelolo(g, u"CBFelhasznaloNyomt"_s,
                                 u"Felhasználói fiók (teljes név) megjelenítése a pénztárbizonylaton"_s);
}

void TCimadatokPanel::betolt(const bf::CimAdatok &a)
{
    m_cegNev->setText(a.cegnev);
    m_orszag->setText(a.orszag);
    m_iranyitoszam->setText(a.iranyitoszam);
    m_varos->setText(a.varos);
    m_cim->setText(a.cim);
    m_adoszam->setText(a.adoszam);
    m_listaSor1->setText(a.listaSor1);
    m_listaSor2->setText(a.listaSor2);
    m_keszitoNyomtatasa->setChecked(a.keszitoNyomtatasa);
}

bf::CimAdatok TCimadatokPanel::adatok() const
{
    bf::CimAdatok a;
    a.orszag = m_orszag->text();
    a.iranyitoszam = m_iranyitoszam->text();
    a.varos = m_varos->text();
    a.cim = m_cim->text();
    a.adoszam = m_adoszam->text();
    a.listaSor1 = m_listaSor1->text();
    a.listaSor2 = m_listaSor2->text();
    a.keszitoNyomtatasa = m_keszitoNyomtatasa->isChecked();
    return a;
}

// ---------------------------------------------------------------------------------------------

TAltalanosPanel::TAltalanosPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"AltBeallPanel"_s)
{
    // The group's object name lets it be found by name from outside this constructor.
    QGridLayout *g = csoport(u"Sorszámozás (csak az első bizonylat kiállításáig változtatható!)"_s,
                             u"SorszamozasCsoport"_s);
    m_elotag = szovegMezo(g, u"EditElotag"_s, u"Sorszám előtt látható általános előtag:"_s, 3);
    // The prefix allows at most 3 ASCII letters or digits.
    m_elotag->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[A-Za-z0-9]*"_s), m_elotag));
    m_elotag->setMaximumWidth(80);
    megjegyzesMellette(g, u"(max. 3 karakter)"_s);
    m_kulonSorszam = lista(g, u"ComboKulonSorszam"_s, u"Bizonylatok sorszámozása:"_s,
                           bf::SorszamozasValasztek().feliratok);
    // Starting numbers have at most 4 digits, and an empty or zero entry becomes 1.
    m_induloBevetel = szamMezo(g, u"InduloSorszamBev"_s, u"Első bevételi bizonylat sorszáma:"_s, 4, 1, true);
    // The label szovegMezo just created sits at column 0 of the last row. It is kept so
    // SorszamozasFeliratok can relabel or hide it.
    m_induloBevetelFelirat = qobject_cast<QLabel *>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    megjegyzesMellette(g, u"(állítható 1-9999-ig)"_s);
    m_induloKiadas = szamMezo(g, u"InduloSorszamKia"_s, u"Első kiadási bizonylat sorszáma:"_s, 4, 1, true);
    m_induloKiadasFelirat = qobject_cast<QLabel *>(g->itemAtPosition(g->rowCount() - 1, 0)->widget());
    m_induloKiadasMegjegyzes = megjegyzesMellette(g, u"(állítható 1-9999-ig)"_s);
    m_induloKiadasMegjegyzes->setObjectName(u"InduloSorszamKiaMegj"_s);
    connect(m_kulonSorszam, &QComboBox::currentIndexChanged, this, &TAltalanosPanel::SorszamozasFeliratok);

    g = csoport(u"Egyéb beállítások"_s);
    m_szigoru =
        lista(g, u"ComboSzigoru"_s, u"Házipénztár használatának módja:"_s, bf::UzemmodValasztek().feliratok);
    m_nyitoEgyenleg = osszegMezo(g, u"EditHPNYITO"_s, u"Nyitó egyenleg:"_s);
    m_maxNapiZaro = osszegMezo(g, u"EditHPMAXNAPIZARO"_s, u"Maximum napi záró egyenleg:"_s);
    m_torzsNev =
        jelolo(g, u"CBTorzsBovulNev"_s, u"Rögzítés során új név automatikus felvétele a törzsadatok közé"_s);
    m_torzsJogcim = jelolo(g, u"CBTorzsBovulJogcim"_s,
                           u"Rögzítés során új jogcím automatikus felvétele a törzsadatok közé"_s);
    m_torzsSzoveg = jelolo(g, u"CBTorzsBovulSzoveg"_s,
                           u"Rögzítés során új szöveg automatikus felvétele a törzsadatok közé"_s);
}

void TAltalanosPanel::SorszamozasFeliratok()
{
    // Index 1 means separate income and expense numbering. Index 0 means one shared sequence, with
    // a single starting number labelled as the first receipt's number and the expense row hidden.
    const bool kulon = m_kulonSorszam->currentIndex() == 1;
    m_induloBevetelFelirat->setText(kulon ? u"Első bevételi bizonylat sorszáma:"_s
                                          : u"Első bizonylat sorszáma:"_s);
    m_induloKiadas->setVisible(kulon);
    m_induloKiadasMegjegyzes->setVisible(kulon);
    m_induloKiadasFelirat->setVisible(kulon);
}

void TAltalanosPanel::betolt(const bf::AltalanosAdatok &a)
{
    m_elotag->setText(a.elotag);
    m_kulonSorszam->setCurrentIndex(a.kulonSorszam ? 1 : 0);
    m_induloBevetel->setText(a.induloBevetel);
    m_induloKiadas->setText(a.induloKiadas);
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // loaded one, so the labels could otherwise stay stale.
    SorszamozasFeliratok();
    // The four numbering controls are locked together when the loaded values say numbering can no
    // longer change.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_elotag, m_kulonSorszam, m_induloBevetel, m_induloKiadas})
        w->setEnabled(a.szamozasModosithato);
    m_szigoru->setCurrentIndex(a.szigoru ? 1 : 0);
    // A parsable opening balance is shown formatted, and unparsable text is shown as it is, so it
    // isn't lost. The maximum closing balance falls back to a default Money instead.
    if (const std::optional<Money> m = Money::parse(a.nyitoEgyenleg))
        m_nyitoEgyenleg->setErtek(*m);
    else
        m_nyitoEgyenleg->setText(a.nyitoEgyenleg);
    m_maxNapiZaro->setErtek(Money::parse(a.maxNapiZaro).value_or(Money()));
    m_torzsNev->setChecked(a.torzsNev);
    m_torzsJogcim->setChecked(a.torzsJogcim);
    m_torzsSzoveg->setChecked(a.torzsSzoveg);
}

// a comes in by value with the loaded values; only fields backed by a control are overwritten. The
// amounts are taken as text, not parsed.
bf::AltalanosAdatok TAltalanosPanel::adatok(bf::AltalanosAdatok a) const
{
    a.elotag = m_elotag->text();
    a.kulonSorszam = m_kulonSorszam->currentIndex() == 1;
    a.induloBevetel = m_induloBevetel->text();
    a.induloKiadas = m_induloKiadas->text();
    a.szigoru = m_szigoru->currentIndex() == 1;
    a.nyitoEgyenleg = m_nyitoEgyenleg->text();
    a.maxNapiZaro = m_maxNapiZaro->text();
    a.torzsNev = m_torzsNev->isChecked();
    a.torzsJogcim = m_torzsJogcim->isChecked();
    a.torzsSzoveg = m_torzsSzoveg->isChecked();
    return a;
}

// ---------------------------------------------------------------------------------------------

TBizonylatPanel::TBizonylatPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"BizonylatBeallPanel"_s)
{
    QGridLayout *g = csoport(u"Pénztárbizonylat nyomtatása"_s);
    m_papirTipus = lista(g, u"LapTipusaCombo"_s, u"Lap típusa:"_s, bf::PapirTipusok);
    // This list starts empty and is filled by the paper-type handler below.
    m_egyLapon = lista(g, u"BizonylatokSzamaCombo"_s, u"Egy lapon látható bizonylatok száma:"_s);
    QStringList peldany;
    for (int i = 1; i <= 9; ++i)
        peldany << QString::number(i);
    m_bevetelPeldany = lista(g, u"HPBevPLD"_s, u"Bevételi bizonylat példányszáma:"_s, peldany);
    m_kiadasPeldany = lista(g, u"HPKiaPLD"_s, u"Kiadási bizonylat példányszáma:"_s, peldany);
    m_betutipus = lista(g, u"BetutipusBiz"_s, u"Betűtípus:"_s);
    // Changing the paper type rebuilds the per-page list, keeping the previous choice when it is
    // still offered and taking the first entry otherwise. The list is disabled when it has only
    // one entry.
    connect(m_papirTipus, &QComboBox::currentTextChanged, this, [db = m_egyLapon](const QString &papir) {
        const QString elozo = db->currentText();
        db->clear();
        db->addItems(bf::EgyLaponValasztek(papir));
        db->setCurrentIndex(std::max(0, db->findText(elozo)));
        db->setEnabled(db->count() > 1);
    });

    g = csoport(u"Pénztárbizonylat nyomtatási színei (gépre vonatkozó egyéni beállítás)"_s);
    m_bevetelSzin = szinDoboz(g, u"CO_bevetelszin"_s, u"Bevételi pénztárbizonylat színe:"_s);
    m_kiadasSzin = szinDoboz(g, u"CO_kiadasszin"_s, u"Kiadási pénztárbizonylat színe:"_s);
    auto *sor = new QHBoxLayout;
    // Each tuple makes a preset button; the black-and-white one sets both colours to the number 0.
    for (const auto &[nev, felirat, bevSzin, kiaSzin] :
         {std::tuple{u"SzinesNyomtatasBtn"_s, u"Színes nyomtatás"_s, bf::SzinesBevetel, bf::SzinesKiadas},
          std::tuple{u"FeketeFeherNyomtatasBtn"_s, u"Fekete-fehér nyomtatás"_s, qint64(0), qint64(0)}}) {
        auto *gomb = new QToolButton(g->parentWidget());
        gomb->setObjectName(nev);
        gomb->setText(felirat);
        gomb->setFocusPolicy(Qt::StrongFocus);
        // The numbers are captured by copy, so each button writes its own preset into both boxes.
        connect(gomb, &QToolButton::clicked, this, [this, b = bevSzin, k = kiaSzin] {
            m_bevetelSzin->setSzinSzam(b);
            m_kiadasSzin->setSzinSzam(k);
        });
        sor->addWidget(gomb);
    }
    sor->addStretch();
    g->addLayout(sor, g->rowCount(), 0, 1, 3);
}

void TBizonylatPanel::betolt(const bf::BizonylatAdatok &a)
{
    szovegValasztas(m_papirTipus, a.papirTipus);
    // The signal is emitted by hand because selecting the same paper type again fires nothing. The
    // per-page list must be rebuilt before the stored per-page value is selected on the next line.
    emit m_papirTipus->currentTextChanged(m_papirTipus->currentText());
    szovegValasztas(m_egyLapon, a.egyLapon);
    szovegValasztas(m_bevetelPeldany, a.bevetelPeldany);
    szovegValasztas(m_kiadasPeldany, a.kiadasPeldany);
    BetutipusFeltoltes(m_betutipus, a.betutipus);
    m_bevetelSzin->setSzinSzam(a.bevetelSzin);
    m_kiadasSzin->setSzinSzam(a.kiadasSzin);
}

bf::BizonylatAdatok TBizonylatPanel::adatok() const
{
    bf::BizonylatAdatok a;
    a.papirTipus = m_papirTipus->currentText();
    a.egyLapon = m_egyLapon->currentText();
    a.bevetelPeldany = m_bevetelPeldany->currentText();
    a.kiadasPeldany = m_kiadasPeldany->currentText();
    a.betutipus = m_betutipus->currentText();
    a.bevetelSzin = m_bevetelSzin->szinSzam();
    a.kiadasSzin = m_kiadasSzin->szinSzam();
    return a;
}

// ---------------------------------------------------------------------------------------------

TKezelesPanel::TKezelesPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"KezelesPanel"_s)
{
    QGridLayout *g = csoport(u"ENTER billentyű használata"_s);
    const auto radio = [&](const QString &nev, const QString &felirat) {
        // The radio buttons share the group box as parent, which makes them mutually exclusive.
        auto *r = new QRadioButton(felirat, g->parentWidget());
        r->setObjectName(nev);
        g->addWidget(r, g->rowCount(), 0, 1, 3);
        return r;
    };
    m_enterKell = radio(u"CBENTERKELL"_s, u"Az ENTER billentyűt a mezők közötti navigáláshoz használom"_s);
    m_enterNemKell = radio(u"CBENTERNEMKELL"_s,
                           u"Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)"_s);
    g = csoport(u"Bevétel-kiadás rögzítő képernyő"_s);
    m_datumFelajanlas = lista(g, u"ComboDatumFelajanl"_s, u"Rögzítésnél felajánlott dátum:"_s,
                              bf::DatumFelajanlasValasztek().feliratok);
    m_elteroTargyev = jelolo(g, u"CBFigyelemElteroEv"_s,
                             u"Figyelmeztessen, ha bizonylat rögzítésekor a dátum a tárgyévtől eltérő"_s);
    m_rogzitesMod = lista(g, u"ComboRogzitesMod"_s, u"Alapértelmezett rögzítési mód:"_s,
                          bf::RogzitesModValasztek().feliratok);
    m_torzsKereses = lista(g, u"ComboTorzsKereses"_s, u"Törzsadatok automatikus keresése:"_s,
                           bf::TorzsKeresesValasztek().feliratok);
    m_nyomtatasiElokep = jelolo(g, u"CBNyomtElokep"_s,
                                u"Nyomtatási előkép megjelenítése a pénztárbizonylat nyomtatása előtt"_s);
    m_folyamatos = jelolo(g, u"CBFolyamatosRogzites"_s,
                          u"Bizonylat mentése után az ablak bezárása helyett új tétel rögzítése"_s);
    m_folyamatosUzenet =
        jelolo(g, u"CBRogzitesUzenet"_s, u"Folyamatos rögzítés üzemmódban a mentés után legyen üzenet"_s);
    m_nyomtatasKerdes = jelolo(g, u"CBNyomtKerdes"_s,
                               u"Rögzítés után kérdezzen rá, hogy szeretném-e kinyomtatni a bizonylatot"_s);
    m_gorgetes = jelolo(g, u"CBMouseWheelRouting"_s,
                        u"Inaktív ablak görgetés Windows funkció használatának engedélyezése"_s);
    // Once ticked and loaded, this box is disabled, so it can't be unticked here again;
    // gorgetesVissza only clears it after a declined save.
    m_gorgetes->setToolTip(u"Windows-beállítás: ezen a rendszeren a programra nincs hatása."_s);

    g = csoport(u"Egyéb"_s);
    m_kilepesKerdes =
        jelolo(g, u"CBKilepKerdes"_s, u"Programból történő kilépéskor mindig legyen figyelmeztető üzenet"_s);
    m_szuroAblak = jelolo(g, u"CBSzuroAblakKell"_s,
                          u"Házipénztár áttekintése előtt mindig jelenjen meg a szűrő ablak"_s);
    m_szuresIdoszak = lista(g, u"ComboKimutIdoszak"_s, u"Szűréseknél felajánlott időszak:"_s,
                            bf::SzuresIdoszakValasztek().feliratok);
    m_mentesFigyelmeztetes =
        lista(g, u"MentesFigyelemCombo"_s, u"Biztonsági mentésre történő figyelmeztetés:"_s,
              bf::MentesFigyelmeztetesValasztek().feliratok);
    m_automataMentes = lista(g, u"ComboAutMentes"_s, u"Automatikus biztonsági mentés funkció:"_s,
                             bf::AutomataMentesValasztek().feliratok);
    m_megtartottMentesek =
        lista(g, u"ComboAutMentesFajlok"_s, u"Automatikus biztonsági mentések megtartása:"_s,
              bf::MegtartottMentesekValasztek().feliratok);
    m_automataMentesHelye =
        szovegMezo(g, u"EditAutMentesHelye"_s, u"Automatikus biztonsági mentések helye:"_s, 32767);
    m_automataMentesHelye->setReadOnly(true);
    m_automataMentesHelye->setMinimumWidth(300);
    connect(m_automataMentes, &QComboBox::currentIndexChanged, this,
            &TKezelesPanel::AutomataMentesEngedelyezes);
}

void TKezelesPanel::AutomataMentesEngedelyezes()
{
    // Index 0 means automatic saving is off, which disables how many copies to keep and the
    // location.
    const bool be = m_automataMentes->currentIndex() != 0;
    m_megtartottMentesek->setEnabled(be);
    m_automataMentesHelye->setEnabled(be);
}

void TKezelesPanel::betolt(const bf::KezelesAdatok &a)
{
    (a.enterNavigacio ? m_enterKell : m_enterNemKell)->setChecked(true);
    listaFeltoltes(m_datumFelajanlas, bf::DatumFelajanlasValasztek(), a.datumFelajanlas);
    m_elteroTargyev->setChecked(a.elteroTargyev);
    // This value and the two at the save-warning and automatic-save settings are stored as plain
    // combo indexes, unlike the lists that map through a Valasztek.
    m_rogzitesMod->setCurrentIndex(a.rogzitesMod);
    listaFeltoltes(m_torzsKereses, bf::TorzsKeresesValasztek(), a.torzsKereses);
    m_nyomtatasiElokep->setChecked(a.nyomtatasiElokep);
    m_folyamatos->setChecked(a.folyamatos);
    m_folyamatosUzenet->setChecked(a.folyamatosUzenet);
    m_nyomtatasKerdes->setChecked(a.nyomtatasKerdes);
    m_gorgetes->setChecked(a.gorgetes);
    m_gorgetes->setEnabled(!a.gorgetes);
    m_kilepesKerdes->setChecked(a.kilepesKerdes);
    m_szuroAblak->setChecked(a.szuroAblak);
    listaFeltoltes(m_szuresIdoszak, bf::SzuresIdoszakValasztek(), a.szuresIdoszak);
    m_mentesFigyelmeztetes->setCurrentIndex(a.mentesFigyelmeztetes);
    m_automataMentes->setCurrentIndex(a.automataMentes);
    listaFeltoltes(m_megtartottMentesek, bf::MegtartottMentesekValasztek(), a.megtartottMentesek);
    m_automataMentesHelye->setText(a.automataMentesHelye);
    // Called directly because setCurrentIndex emits nothing when the index is unchanged.
    AutomataMentesEngedelyezes();
}

bf::KezelesAdatok TKezelesPanel::adatok() const
{
    bf::KezelesAdatok a;
    a.enterNavigacio = m_enterKell->isChecked();
    // ertek turns the selected index back into the stored value.
    a.datumFelajanlas = bf::DatumFelajanlasValasztek().ertek(m_datumFelajanlas->currentIndex());
    a.elteroTargyev = m_elteroTargyev->isChecked();
    a.rogzitesMod = m_rogzitesMod->currentIndex();
    a.torzsKereses = bf::TorzsKeresesValasztek().ertek(m_torzsKereses->currentIndex());
    a.nyomtatasiElokep = m_nyomtatasiElokep->isChecked();
    a.folyamatos = m_folyamatos->isChecked();
    a.folyamatosUzenet = m_folyamatosUzenet->isChecked();
    a.nyomtatasKerdes = m_nyomtatasKerdes->isChecked();
    a.gorgetes = m_gorgetes->isChecked();
    a.kilepesKerdes = m_kilepesKerdes->isChecked();
    a.szuroAblak = m_szuroAblak->isChecked();
    a.szuresIdoszak = bf::SzuresIdoszakValasztek().ertek(m_szuresIdoszak->currentIndex());
    a.mentesFigyelmeztetes = m_mentesFigyelmeztetes->currentIndex();
    a.automataMentes = m_automataMentes->currentIndex();
    a.megtartottMentesek = bf::MegtartottMentesekValasztek().ertek(m_megtartottMentesek->currentIndex());
    a.automataMentesHelye = m_automataMentesHelye->text();
    return a;
}

void TKezelesPanel::gorgetesVissza()
{
    // Unticks the scrolling box; the window calls this when the save was refused after that box
    // was newly ticked.
    m_gorgetes->setChecked(false);
}

// ---------------------------------------------------------------------------------------------

TNyomtatoPanel::TNyomtatoPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"NyomtPanel"_s)
{
    QGridLayout *g = csoport(u"Nyomtató- és tálca beállítások"_s);
    m_nyomtato = lista(g, u"NyomtatoCombo"_s, u"Alapértelmezett nyomtató:"_s);
    m_talca = lista(g, u"TalcaCombo"_s, u"Alapértelmezett tálca:"_s);
    m_pdf = lista(g, u"PDFCombo"_s, u"PDF exportálás módja:"_s, bf::PdfValasztek().feliratok);
    m_pdf->setToolTip(u"A program a PDF fájlokba mindig beágyazza a betűtípusokat; ez a beállítás ezen a "
                      u"rendszeren nem változtat a fájlon."_s);
    m_duplex =
        lista(g, u"ComboDuplex"_s, u"Duplex (kétoldalas) nyomtatás:"_s, bf::DuplexValasztek().feliratok);
    // A printer change is forwarded so the window can offer that printer's trays.
    connect(m_nyomtato, &QComboBox::currentIndexChanged, this, &TNyomtatoPanel::nyomtatoValtozott);

    g = csoport(u"Margó beállítások"_s);
    // Margins have at most 2 digits (0-99 mm), and an empty field becomes 0.
    m_margoFelso = szamMezo(g, u"EditListaFelsoMargo"_s, u"Listák felső margó:"_s, 2, 0);
    megjegyzesMellette(g, u"mm"_s);
    m_margoAlso = szamMezo(g, u"EditListaAlsoMargo"_s, u"Listák alsó margó:"_s, 2, 0);
    megjegyzesMellette(g, u"mm"_s);

    g = csoport(u"Kimutatások stílus beállítása"_s);
    m_listaSatir = szinDoboz(g, u"CO_listasatir"_s, u"Sorvezető satírozás színe:"_s);
    m_betutipus = lista(g, u"BetutipusLista"_s, u"Betűtípus:"_s);
}

void TNyomtatoPanel::betolt(const bf::NyomtatoAdatok &a, const QStringList &nyomtatok)
{
    {
        // Signals are blocked while the list is rebuilt, so clearing and adding items fire no
        // nyomtatoValtozott. The window then fills the trays once, with the stored tray.
        const QSignalBlocker csend(m_nyomtato);
        m_nyomtato->clear();
        for (const QString &n : nyomtatok)
            m_nyomtato->addItem(AlapertelmezettCsere(n), n);
        m_nyomtato->setCurrentIndex(std::max(0, m_nyomtato->findData(a.nyomtato)));
    }
    m_pdf->setCurrentIndex(a.pdfBeagyazas);
    m_duplex->setCurrentIndex(a.duplex);
    m_margoFelso->setText(a.margoFelso);
    m_margoAlso->setText(a.margoAlso);
    m_listaSatir->setSzinSzam(a.listaSatir);
    BetutipusFeltoltes(m_betutipus, a.listaBetutipus);
}

QString TNyomtatoPanel::nyomtato() const
{
    // Returns the raw printer name kept as item data, not the displayed text.
    return m_nyomtato->currentData().toString();
}

void TNyomtatoPanel::setTalcak(const QStringList &talcak, const QString &valasztott)
{
    m_talca->clear();
    for (const QString &t : talcak)
        m_talca->addItem(AlapertelmezettCsere(t), t);
    // A stored tray missing from the new list gives findData -1, so the first tray is selected.
    m_talca->setCurrentIndex(std::max(0, m_talca->findData(valasztott)));
}

bf::NyomtatoAdatok TNyomtatoPanel::adatok() const
{
    bf::NyomtatoAdatok a;
    a.nyomtato = nyomtato();
    a.talca = m_talca->currentData().toString();
    a.pdfBeagyazas = m_pdf->currentIndex();
    a.duplex = m_duplex->currentIndex();
    a.margoFelso = m_margoFelso->text();
    a.margoAlso = m_margoAlso->text();
    a.listaSatir = m_listaSatir->szinSzam();
    a.listaBetutipus = m_betutipus->currentText();
    return a;
}

// ---------------------------------------------------------------------------------------------

TSzinPanel::TSzinPanel(QWidget *szulo) : TBeallitasPanel(szulo, u"SzinPanel"_s)
{
    QGridLayout *g = csoport(u"Táblázatban használt színek és betűméret"_s);
    megjegyzes(g, u"Szín megváltoztatásához kattintson a kívánt színre!"_s);
    m_aktualisSor = szinDoboz(g, u"CO_aktsor"_s, u"Aktuális sor kijelölése:"_s);
    m_figyelmeztetes = szinDoboz(g, u"CO_hpfigyelem"_s, u"Figyelmeztetés:"_s);
    m_zaras = szinDoboz(g, u"CO_hpzaras"_s, u"Lezárt időszak:"_s);
    m_rontott = szinDoboz(g, u"CO_hprontott"_s, u"Rontott tétel:"_s);
    // The font size allows at most 2 digits and an empty entry becomes 0. The 7-14 range in the
    // note isn't checked here.
    m_betumeret = szamMezo(g, u"EditTablazatBetuMeret"_s, u"Táblázat betűmérete:"_s, 2, 0);
    megjegyzesMellette(g, u"(állítható 7-14-ig, javasolt méret: 8)"_s);
}

void TSzinPanel::betolt(const bf::SzinAdatok &a)
{
    m_aktualisSor->setSzinSzam(a.aktualisSor);
    m_figyelmeztetes->setSzinSzam(a.figyelmeztetes);
    m_zaras->setSzinSzam(a.zaras);
    m_rontott->setSzinSzam(a.rontott);
    m_betumeret->setText(a.betumeret);
}

bf::SzinAdatok TSzinPanel::adatok() const
{
    bf::SzinAdatok a;
    a.aktualisSor = m_aktualisSor->szinSzam();
    a.figyelmeztetes = m_figyelmeztetes->szinSzam();
    a.zaras = m_zaras->szinSzam();
    a.rontott = m_rontott->szinSzam();
    a.betumeret = m_betumeret->text();
    return a;
}

} // namespace tb
