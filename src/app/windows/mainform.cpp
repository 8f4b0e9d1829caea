/*
 * Builds the main window from three parts stacked vertically. A header carries the title, version
 * and about links, the company name and the account links. A background area holds a picture with
 * a warning banner over it. A bottom bar holds the buttons. Buttons check a permission and then
 * call openers installed from outside through setNyito, setUjBizonylatNyito and setAutomataMentes;
 * a missing opener makes a click do nothing. Inditas runs user login, company choice and company
 * entry in that order, and Cegbelepes fills the header and banner. Closing asks through
 * KilepesEngedelyezes once, then closes the data and saves the window size.
 */
#include "mainform.h"

#include "ablakkonvencio.h"
#include "ablakmeret.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bejelentkezes.h"
#include "bejelentkezesform.h"
#include "cegbelepes.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "folyamatbanform.h"
#include "frissiteskereses.h"
#include "jogosultsag.h"
#include "kilepes.h"
#include "modalisutan.h"
#include "programfajlok.h"
#include "registry.h"
#include "startup.h"
#include "szinsema.h"
#include "verziomenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString Cim = u"KORVELLINE Tallerbox"_s;
const QString AlapHatterkep = u"hatter-kv-uj.jpg"_s;

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

TLinkLabel *link(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new TLinkLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Where the default background picture may be.
QStringList hatterkepHelyek(const QString &programUtvonal)
{
    QStringList helyek;
    for (const QString &mappa : ProgramFajlMappak(ProgramFajlok::Kepek, programUtvonal))
        helyek << QDir(mappa).filePath(AlapHatterkep);
    return helyek;
}

} // namespace

TMainForm::TMainForm(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_folyamatban(new TFolyamatbanForm(this))
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(Cim);
    resize(800, 720);
    setMinimumSize(800, 600);

    auto *central = new QWidget(this);
    central->setObjectName(u"Kozep"_s);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fejlecKeszites());
    layout->addWidget(Elvalaszto(central));
    layout->addWidget(hatterKeszites(), 1);
    layout->addWidget(gombsavKeszites());
    setCentralWidget(central);

    // Each resize hides the picture and restarts this one-shot timer. The picture reappears and
    // the company name is re-fitted only once the queued resizes have been handled.
    m_atmeretezes.setSingleShot(true);
    m_atmeretezes.setInterval(1);
    connect(&m_atmeretezes, &QTimer::timeout, this, [this] {
        m_hatterkep->show();
        FeliratCegnevKiirasFrissites();
    });
    SzinekBeallitasa(this, SzinsemaBetoltes(m_context.registry()));
}

TMainForm::~TMainForm()
{
    // m_kep is a raw owned pointer, replaced by delete-then-new wherever a picture loads.
    delete m_kep;
}

QFrame *TMainForm::fejlecKeszites()
{
    auto *sav = new QFrame(this);
    sav->setObjectName(u"Shape1"_s);
    SavMagassag(sav, 60);
    auto *layout = new QHBoxLayout(sav);
    layout->setContentsMargins(10, 4, 10, 4);

    auto *ikon = label(sav, u"ProgramIkon"_s, {});
    ikon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    layout->addWidget(ikon);
    auto *bal = new QVBoxLayout;
    m_fejFelirat = label(sav, u"AblakFejFelirat"_s, Cim);
    QFont f(u"Arial"_s);
    f.setPixelSize(26);
    f.setBold(true);
    m_fejFelirat->setFont(f);
    bal->addWidget(m_fejFelirat);
    auto *verzioSor = new QHBoxLayout;
    verzioSor->addWidget(label(sav, u"LabelV"_s, u"Verziószám:"_s));
    m_verzio = link(sav, u"LabelVerzio"_s, m_context.allapot.ProgramVerzio());
    verzioSor->addWidget(m_verzio);
    verzioSor->addSpacing(20);
    m_nevjegy = link(sav, u"LabelNevjegy"_s, u"Névjegy"_s);
    verzioSor->addWidget(m_nevjegy);
    verzioSor->addStretch();
    bal->addLayout(verzioSor);
    layout->addLayout(bal);
    layout->addStretch(1);

    auto *jobb = new QVBoxLayout;
    auto *felso = new QHBoxLayout;
    felso->addStretch();
    auto *help = new QToolButton(sav);
    help->setObjectName(u"HelpBtn"_s);
    help->setText(u"Segítség [F1]"_s);
    help->setToolTip(u"Segítség az ablak használatához"_s);
    help->setAutoRaise(true);
    help->setFocusPolicy(Qt::NoFocus);
    help->setProperty("link", true);
    connect(help, &QToolButton::clicked, this, [this] { m_context.sugo().SugoTema(u"fokepernyo.htm"_s); });
    felso->addWidget(help);
    jobb->addLayout(felso);
    m_cegnev = label(sav, u"FeliratCegnev"_s, {});
    QFont cf(u"Arial"_s);
    cf.setPixelSize(20);
    cf.setBold(true);
    m_cegnev->setFont(cf);
    m_cegnev->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cegnev->setMinimumWidth(0);
    // Ignored width keeps a long company name from widening the header;
    // FeliratCegnevKiirasFrissites shortens the text to the room left instead.
    m_cegnev->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    jobb->addWidget(m_cegnev);
    auto *linkek = new QHBoxLayout;
    linkek->addStretch();
    m_userKarb = link(sav, u"LabelUserKarb"_s, u"Felhasználói fiókok"_s);
    m_cegKarb = link(sav, u"LabelCegKarb"_s, u"Cégek karbantartása"_s);
    m_jelszoMod = link(sav, u"LabelJelszoMod"_s, u"Jelszó megváltoztatása"_s);
    m_cegValasztas = link(sav, u"LabelCegValasztas"_s, u"Cég kiválasztása"_s);
    // All four account links start hidden; Inditas and ModulFuggoEljaras decide which ones appear.
    for (TLinkLabel *l : {m_userKarb, m_cegKarb, m_jelszoMod, m_cegValasztas}) {
        l->hide();
        linkek->addWidget(l);
    }
    jobb->addLayout(linkek);
    layout->addLayout(jobb, 3);

    connect(m_nevjegy, &TLinkLabel::clicked, this, &TMainForm::LabelNevjegyClick);
    connect(m_verzio, &TLinkLabel::clicked, this, [this] {
        // At the mouse, or under the link when it was opened from the keyboard.
        VerzioMenuMegnyitasa(m_context, this,
                             m_verzio->underMouse() ? QCursor::pos()
                                                    : m_verzio->mapToGlobal(m_verzio->rect().bottomLeft()));
    });
    connect(m_cegValasztas, &TLinkLabel::clicked, this, &TMainForm::LabelCegValasztasClick);
    connect(m_cegKarb, &TLinkLabel::clicked, this, &TMainForm::LabelCegKarbClick);
    connect(m_userKarb, &TLinkLabel::clicked, this, &TMainForm::LabelUserKarbClick);
    connect(m_jelszoMod, &TLinkLabel::clicked, this, &TMainForm::LabelJelszoModClick);

    // F1 opens the same help topic as the header's help button.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { m_context.sugo().SugoTema(u"fokepernyo.htm"_s); });
    return sav;
}

QWidget *TMainForm::hatterKeszites()
{
    auto *terulet = new QWidget(this);
    terulet->setObjectName(u"HatterTerulet"_s);
    auto *grid = new QGridLayout(terulet);
    grid->setContentsMargins(0, 0, 0, 0);
    m_hatterkep = label(terulet, u"ImgHatterkep"_s, {});
    m_hatterkep->setScaledContents(true);
    m_hatterkep->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_hatterkep->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The filter sends double-clicks and context-menu requests on the picture to eventFilter.
    m_hatterkep->installEventFilter(this);
    grid->addWidget(m_hatterkep, 0, 0);

    m_figyelem = new QFrame(terulet);
    m_figyelem->setObjectName(u"FigyelemShape"_s);
    m_figyelem->setAutoFillBackground(true);
    QPalette p = m_figyelem->palette();
    // The banner uses the colours of a default-constructed scheme, not the one loaded from the
    // registry.
    const Szinsema szinek;
    p.setColor(QPalette::Window, szinek.sotetPanel);
    p.setColor(QPalette::WindowText, szinek.sotetPanelSzoveg);
    m_figyelem->setPalette(p);
    auto *fl = new QHBoxLayout(m_figyelem);
    auto *figyelemLabel =
        label(m_figyelem, u"FigyelemLabel"_s,
              u"A program használata előtt feltétlen tekintse át a cégre vonatkozó beállításokat a "
              u"Beállítások gombra kattintva!"_s);
    figyelemLabel->setWordWrap(true);
    fl->addWidget(figyelemLabel);
    m_figyelem->hide();
    // The banner shares the picture's grid cell aligned to the bottom, so it overlays the
    // picture's lower edge.
    grid->addWidget(m_figyelem, 0, 0, Qt::AlignBottom);
    grid->setRowStretch(0, 1);
    return terulet;
}

QFrame *TMainForm::gombsavKeszites()
{
    QHBoxLayout *layout = nullptr;
    QFrame *sav = GombSav(this, &layout);
    sav->setObjectName(u"GombPanel"_s);
    SavMagassag(sav, 100);
    const auto gomb = [&](const QString &name, const QString &text, const QString &hint) {
        return AlakGomb(sav, layout, name, text, hint, 75);
    };
    QToolButton *bevetel = gomb(u"BevetelBtn"_s, u"&Bevétel"_s, u"[ Alt+B ]"_s);
    QToolButton *kiadas = gomb(u"KiadasBtn"_s, u"&Kiadás"_s, u"[ Alt+K ]"_s);
    QToolButton *hp = gomb(u"HazipenztarBtn"_s, u"&Házipénztár"_s, u"[ Alt+H ]"_s);
    QToolButton *zaras = gomb(u"ZarasBtn"_s, u"&Zárás"_s, u"[ Alt+Z ]"_s);
    QToolButton *grafikon = gomb(u"GrafikonBtn"_s, u"&Grafikonok"_s, u"[ Alt+G ]"_s);
    // The stretch pushes the last three buttons to the right end, away from the first five.
    layout->addStretch(1);
    QToolButton *torzs = gomb(u"TorzsBtn"_s, u"&Törzsadatok"_s, u"[ Alt+T ]"_s);
    QToolButton *beall = gomb(u"BeallBtn"_s, u"B&eállítások"_s, u"[ Alt+E ]"_s);
    QToolButton *kilep = gomb(u"KilepBtn"_s, u"Kilépés"_s, u"[ Esc ]"_s);

    const std::pair<QToolButton *, QStyle::StandardPixmap> kepek[] = {
        {bevetel, QStyle::SP_ArrowDown},
        {kiadas, QStyle::SP_ArrowUp},
        {hp, QStyle::SP_FileDialogDetailedView},
        {zaras, QStyle::SP_DialogApplyButton},
        {grafikon, QStyle::SP_FileDialogInfoView},
        {torzs, QStyle::SP_DirIcon},
        {beall, QStyle::SP_FileDialogContentsView},
        {kilep, QStyle::SP_DialogCloseButton}};
    for (const auto &[b, kep] : kepek) {
        b->setIcon(style()->standardIcon(kep));
        b->setIconSize(QSize(24, 24));
    }

    connect(bevetel, &QToolButton::clicked, this, &TMainForm::BevetelBtnClick);
    connect(kiadas, &QToolButton::clicked, this, &TMainForm::KiadasBtnClick);
    connect(hp, &QToolButton::clicked, this,
            [this] { gombNyitas(Gomb::Hazipenztar, funkcio::HazipenztarBelep); });
    connect(zaras, &QToolButton::clicked, this, [this] { gombNyitas(Gomb::Zaras, funkcio::ZarasKezeles); });
    connect(grafikon, &QToolButton::clicked, this,
            [this] { gombNyitas(Gomb::Grafikon, funkcio::GrafikonBelep); });
    // Master data passes an empty code, so gombNyitas skips the permission check.
    connect(torzs, &QToolButton::clicked, this, [this] { gombNyitas(Gomb::Torzs, {}); });
    connect(beall, &QToolButton::clicked, this, &TMainForm::BeallBtnClick);
    connect(kilep, &QToolButton::clicked, this, &QWidget::close);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc and the Kilépés button both go through close(), and so through closeEvent and its
    // questions.
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    return sav;
}

void TMainForm::setNyito(Gomb gomb, Nyito nyito)
{
    // A later call for the same button replaces the earlier opener.
    m_nyitok[gomb] = std::move(nyito);
}

void TMainForm::setUjBizonylatNyito(UjBizonylatNyito nyito)
{
    m_ujBizonylat = std::move(nyito);
}

void TMainForm::setAutomataMentes(std::function<void(int)> mentes)
{
    m_automataMentes = std::move(mentes);
}

void TMainForm::setUjrainditas(std::function<void()> ujrainditas)
{
    m_ujrainditas = std::move(ujrainditas);
}

bool TMainForm::jog(QStringView kod)
{
    return JogosultsagEllenorzes(m_context, kod);
}

void TMainForm::BevetelBtnClick()
{
    HazipenztarRogzitesMeghiv(u'B');
}

void TMainForm::KiadasBtnClick()
{
    HazipenztarRogzitesMeghiv(u'K');
}

void TMainForm::HazipenztarRogzitesMeghiv(QChar tipus)
{
    // The permission code is the new-voucher code with the type letter appended, 'B' for income or
    // 'K' for expense.
    if (!jog(QString(funkcio::HazipenztarUj.toString() + tipus)))
        return;
    if (m_ujBizonylat)
        m_ujBizonylat(tipus);
}

void TMainForm::gombNyitas(Gomb gomb, QStringView kod)
{
    // An empty code means no permission check; an unset or empty opener is skipped silently.
    if (!kod.isEmpty() && !jog(kod))
        return;
    if (const auto it = m_nyitok.find(gomb); it != m_nyitok.end() && it->second)
        it->second();
}

void TMainForm::BeallBtnClick()
{
    gombNyitas(Gomb::Beallitas, {});
}

void TMainForm::BeallitasokMentese()
{
    // Only the first save after a company entry turns the first-start warning off for good and
    // hides the banner; later saves skip this.
    if (m_figyelemElesitve) {
        m_context.beallitasok().set(beallitas::ElsoIndulasFigyelmeztetes, false);
        m_figyelem->hide();
        m_figyelemElesitve = false;
    }
    SzinekBeallitasa(this, SzinsemaBetoltes(m_context.registry()));
    FeliratCegnevKiirasFrissites();
    AlabeallitasokEGYSZERIBetoltese();
}

bool TMainForm::Inditas(StatusSink &status)
{
    // Nincs ends the start, Ablak needs the login dialog to be accepted, and Bejelentkezve goes
    // straight on.
    switch (FelhasznaloMeghatarozas(m_context)) {
    case FelhasznaloDontes::Nincs:
        return false;
    case FelhasznaloDontes::Ablak: {
        TBejelentkezesForm login(m_context, TBejelentkezesForm::Mod::Felhasznalok);
        if (login.exec() != QDialog::Accepted)
            return false;
        break;
    }
    case FelhasznaloDontes::Bejelentkezve:
        break;
    }
    // Company maintenance is offered only to a logged-in administrator.
    m_cegKarb->setVisible(RendszergazdaBelepve(m_context));
    m_cegValasztas->hide();
    // Any company still open is left before the next one is determined.
    CegKilepes(m_context);

    int cegId = 0;
    switch (CegMeghatarozas(m_context, &cegId)) {
    case CegDontes::Nincs:
        return false;
    case CegDontes::Ablak: {
        // The company-choice link appears only when the choice needed the dialog.
        m_cegValasztas->show();
        TBejelentkezesForm valasztas(m_context, TBejelentkezesForm::Mod::Cegek);
        if (valasztas.exec() != QDialog::Accepted)
            return false;
        cegId = valasztas.valasztottCegId();
        break;
    }
    case CegDontes::ElsoCeg:
        status.status(u"Első cég létrehozása"_s);
        // On a computer that keeps its own books the first start explains the ways in; a
        // server's books without a company get their first company at once.
        cegId = m_context.adatModul().engine().kind() == EngineKind::SQLite ? ElsoInditas()
                                                                            : ElsoCegLetrehozasa();
        if (cegId <= 0)
            return false;
        break;
    case CegDontes::Kivalasztva:
        break;
    }
    status.status(u"Céges adatbázis ellenőrzése"_s);
    if (!Cegbelepes(cegId))
        return false;
    // Once a day, in the background: start-up does not wait for the network, and what it tells
    // waits for the modal windows in front.
    online::NapiEllenorzesInditasa(m_context, this, {}, ModalisAblakokUtan);
    return true;
}

bool TMainForm::Cegbelepes(int cegId)
{
    QString cegnev;
    {
        m_folyamatban->megjelenit();
        // The please-wait window goes away also when an error escapes the entry.
        const auto bezaras = qScopeGuard([this] { m_folyamatban->bezar(); });
        if (!CegBelepes(m_context, *m_folyamatban, cegId, &cegnev))
            return false;
    }
    const QString felirat = CegnevFelirat(cegnev, m_context.allapot.AktualisTeljesNev());
    m_cegnev->setToolTip(felirat);
    m_cegnev->setProperty("teljesSzoveg", felirat);
    FeliratCegnevKiirasFrissites();

    // Armed so the next settings save clears the first-start warning, as BeallitasokMentese does.
    m_figyelemElesitve = true;
    m_figyelem->setVisible(m_context.beallitasok().get(beallitas::ElsoIndulasFigyelmeztetes));
    ModulFuggoEljaras();
    AlabeallitasokEGYSZERIBetoltese();
    return true;
}

void TMainForm::ModulFuggoEljaras()
{
    // isVisibleTo works before the window itself is shown, which isVisible would not. The account
    // link follows the administrator's company-maintenance link. Password change is offered only
    // when that link is hidden and the permission holds.
    m_userKarb->setVisible(m_cegKarb->isVisibleTo(this));
    m_jelszoMod->setVisible(!m_cegKarb->isVisibleTo(this) &&
                            JogosultsagEllenorzesCegre(m_context, funkcio::JelszoModositas, 0,
                                                       m_context.allapot.AktualisFelhasznaloID(), true));
}

void TMainForm::AlabeallitasokEGYSZERIBetoltese()
{
    m_context.allapot.pdfBetukBeagyazasaRogzitese(m_context.beallitasok().get(beallitas::PdfBetukBeagyazasa));
    // The mouse-wheel routing check concerns a Windows setting only; nothing to do elsewhere.
}

void TMainForm::FeliratCegnevKiirasFrissites()
{
    const QString teljes = m_cegnev->property("teljesSzoveg").toString();
    const QFontMetrics fm(m_cegnev->font());
    // The room between the title's right edge (plus 20 pixels) and the label's right edge.
    const int jobbSzel = m_cegnev->mapTo(this, QPoint(m_cegnev->width(), 0)).x();
    const int balSzel = m_fejFelirat->mapTo(this, QPoint(m_fejFelirat->sizeHint().width(), 0)).x() + 20;
    // Never more than the label itself has: what does not fit is cut at its edge.
    const int hely = std::min(jobbSzel - balSzel, m_cegnev->contentsRect().width());
    QString szoveg = teljes;
    if (fm.horizontalAdvance(szoveg) > hely) {
        QString rovid = teljes;
        // Characters are chopped one at a time until the text plus "..." fits. If even "..." alone
        // does not fit, the label is left empty.
        while (!rovid.isEmpty() && fm.horizontalAdvance(rovid + u"..."_s) > hely)
            rovid.chop(1);
        szoveg = rovid.isEmpty() ? QString() : rovid + u"..."_s;
    }
    m_cegnev->setText(szoveg);
}

bool TMainForm::HatterkepBetoltese(const QString &fajl)
{
    // The requested file is tried first, then the default picture's locations. The result is true
    // only when the requested file loaded, or when none was requested and a default loaded. A
    // fallback to a default yields false, and if nothing loads the previous picture stays.
    QStringList probak;
    if (!fajl.isEmpty())
        probak << fajl;
    probak << hatterkepHelyek(m_context.allapot.ProgramUtvonal());
    for (const QString &f : probak) {
        QPixmap kep;
        if (kep.load(f)) {
            delete m_kep;
            m_kep = new QPixmap(kep);
            m_hatterkep->setPixmap(*m_kep);
            return f == fajl || fajl.isEmpty();
        }
    }
    return false;
}

void TMainForm::HatterkepValasztas()
{
    const QString fajl = m_context.fajlDialogus().openFileName(
        this, u"Háttérkép választása"_s, QString(),
        u"Összes kép (*.gif *.jpg *.bmp *.png);;CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;"
        u"Bitmaps (*.bmp)"_s);
    // Cancelling, or choosing a file that does not load, changes neither the picture nor the
    // stored setting.
    if (fajl.isEmpty())
        return;
    QPixmap kep;
    if (!kep.load(fajl))
        return;
    delete m_kep;
    m_kep = new QPixmap(kep);
    m_hatterkep->setPixmap(*m_kep);
    // The path is stored only after it loaded, so the next start finds a working picture.
    m_context.beallitasok().write(beallitas::Hatterkep, fajl);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hatterkep) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            HatterkepValasztas();
            // Returning true consumes the event, so the label itself never handles it.
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu menu(this);
            menu.setObjectName(u"HatterkepMenu"_s);
            QAction *valtoztat = menu.addAction(u"Háttérkép megváltoztatása"_s);
            if (menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos()) == valtoztat)
                HatterkepValasztas();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Checks, size restore, minimum width and picture load run only on the first show, not after
    // later hide/show cycles.
    if (!m_elsoMegjelenes)
        return;
    m_elsoMegjelenes = false;
    ElsoMegjelenitesEllenorzesek();
    AblakMeretBetoltes(this, m_context);
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // The minimum width scales with the logical DPI: at 144 ppi it becomes 144/96 × 800 = 1200
    // pixels.
    setMinimumWidth(qRound(ppi / 96.0 * 800.0));
    HatterkepBetoltese(m_context.beallitasok().read(beallitas::Hatterkep));
    FeliratCegnevKiirasFrissites();
}

void TMainForm::ElsoMegjelenitesEllenorzesek()
{
    Beallitasok reg = m_context.beallitasok();
    // With no screen, 1024 × 768 at 96 ppi is assumed.
    const QSize meret = screen() ? screen()->size() : QSize(1024, 768);
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    if (reg.get(beallitas::FelbontasEllenorzes)) {
        if (const QString s = startup::FelbontasFigyelmeztetes(meret); !s.isEmpty())
            m_context.FigyelmeztetoUzenet(s);
    }
    if (reg.get(beallitas::DpiEllenorzes)) {
        if (const QString s = startup::DpiFigyelmeztetes(ppi, meret); !s.isEmpty())
            m_context.FigyelmeztetoUzenet(s);
    }
    if (reg.get(beallitas::DatumformatumVizsgalat)) {
        const QString kerdes = startup::DatumformatumKerdes(QLocale().dateFormat(QLocale::ShortFormat));
        // Answering No turns the date-format check off for later starts; Yes leaves it on.
        if (!kerdes.isEmpty() &&
            m_context.uzenetek().question(kerdes, u"Figyelem"_s, MessageService::Answer::Yes) ==
                MessageService::Answer::No)
            reg.set(beallitas::DatumformatumVizsgalat, false);
    }
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The picture is hidden while resizing, and the single-shot timer brings it back.
    if (m_hatterkep && isVisible()) {
        m_hatterkep->hide();
        m_atmeretezes.start();
    }
}

bool TMainForm::KilepesEngedelyezes()
{
    // With the exit question enabled, any answer other than Yes keeps the program running before
    // any backup is made.
    if (m_context.beallitasok().get(beallitas::KilepesKerdes) &&
        m_context.uzenetek().question(u"Biztos benne, hogy ki szeretne lépni a programból?"_s, u"Kilépés"_s,
                                      MessageService::Answer::Yes) != MessageService::Answer::Yes)
        return false;
    if (m_automataMentes)
        m_automataMentes(m_context.allapot.AktualisCegID());
    const MentesEmlekezteto emlekezteto = MentesEmlekeztetoAktualisCegre(m_context);
    switch (emlekezteto.tipus) {
    case MentesEmlekeztetoTipus::Nincs:
        break;
    case MentesEmlekeztetoTipus::RendszergazdaMunkaallomas:
    case MentesEmlekeztetoTipus::Felhasznalo:
        m_context.FigyelmeztetoUzenet(emlekezteto.szoveg);
        break;
    case MentesEmlekeztetoTipus::RendszergazdaSzerver:
        // On Yes the company maintenance opens and the exit is cancelled; on No the program
        // closes.
        if (m_context.uzenetek().question(emlekezteto.szoveg, u"Kérdés"_s, MessageService::Answer::Yes) ==
            MessageService::Answer::Yes) {
            LabelCegKarbClick();
            return false;
        }
        break;
    }
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Once exit has been decided, or forced after a failed company switch, later close events skip
    // the questions.
    if (!m_kilepesEldontve && !KilepesEngedelyezes()) {
        event->ignore();
        return;
    }
    m_kilepesEldontve = true;
    m_context.adatModul().closeAll();
    AblakMeretMentes(this, m_context);
    event->accept();
}

void TMainForm::LabelCegValasztasClick()
{
    // The current company is backed up automatically before another one can be chosen.
    if (m_automataMentes)
        m_automataMentes(m_context.allapot.AktualisCegID());
    const int elozo = m_context.allapot.AktualisCegID();
    TBejelentkezesForm valasztas(m_context, TBejelentkezesForm::Mod::Cegek, this);
    // Cancelling, or picking the company already open, changes nothing.
    if (valasztas.exec() != QDialog::Accepted || valasztas.valasztottCegId() == elozo)
        return;
    setEnabled(false);
    // Whatever the entry did, even an error escaping it: the window works again, with the company
    // that is in effect now. With none in effect the program ends.
    const auto vissza = qScopeGuard([this] {
        setEnabled(true);
        activateWindow();
        raise();
        // Without an open company the exit flag is set first, so the close caused by exit() does
        // not ask again. The program then ends with code 1.
        if (!CegNyitva(m_context)) {
            m_kilepesEldontve = true;
            QApplication::exit(1);
        }
    });
    Cegbelepes(valasztas.valasztottCegId());
}

} // namespace tb
