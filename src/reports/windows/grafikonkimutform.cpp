/*
 * Shows a modal window that charts figures from the database by kind, breakdown and year, with up
 * to three earlier years for comparison and a quick filter beside a full filter window. The
 * constructor only builds the controls; the first real show reads the years and the saved choices,
 * fills the dependent lists and computes once. The m_betoltes flag is kept true while code changes
 * the combo boxes, so their change signals neither recompute nor overwrite the filter.
 * ujraszamolas() queries GrafikonAdatok() into m_eredmeny, and rajzolas() redraws from that
 * without the database, so view-only choices are cheap. Closing saves the choices, and pictures,
 * SVG, clipboard copies and printing all render the chart's scene.
 */
#include "grafikonkimutform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "grafikonkimenet.h"
#include "grafikonkimutnyomtform.h"
#include "grafikonrajz.h"
#include "grafikonszuresform.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "szinsema.h"

#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QMenu>
#include <QShowEvent>
#include <QSvgGenerator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Always the first item of the quick filter list: index 0 there means no quick filter, and an
// empty name is passed on for it.
const QString NincsMegadva = u"<Nincs megadva>"_s;
// The chart's own background, which "Háttérszín eltávolítása" prints white.
const QColor HatterSzin(236, 241, 247);

// Visibility keys of the four series, in the same order as m_jelLathato, ending with the target
// year's key; index 3 is the one forced visible in pie style.
const std::array<beallitas::FelhasznaloBeallitas<bool>, 4> &JelKulcsok()
{
    static const std::array<beallitas::FelhasznaloBeallitas<bool>, 4> k{
        beallitas::GrafikonFeliratTargyev3, beallitas::GrafikonFeliratTargyev2,
        beallitas::GrafikonFeliratTargyev1, beallitas::GrafikonFeliratTargyev};
    return k;
}

// Colour keys in the same order as JelKulcsok(), read into and written from m_szinek.
const std::array<beallitas::FelhasznaloBeallitas<beallitas::Szinszam>, 4> &SzinKulcsok()
{
    static const std::array<beallitas::FelhasznaloBeallitas<beallitas::Szinszam>, 4> k{
        beallitas::GrafikonSzinTargyev3, beallitas::GrafikonSzinTargyev2, beallitas::GrafikonSzinTargyev1,
        beallitas::GrafikonSzinTargyev};
    return k;
}

// Default colour of series `index`, which must be 0-3 since the table has four entries; for
// example index 3 takes palette entry 12.
QColor AlapSzin(int index)
{
    static const int paletta[4] = {1, 2, 6, 12};
    return GrafikonPaletta().at(paletta[index]);
}

// Settings codes of the styles; a code's position is int(Stilus), and an unknown stored code gives
// indexOf -1, clamped to 0 (Oszlop) on load.
const QStringList &StilusKodok()
{
    static const QStringList k{u"OSZLOP"_s, u"VONAL"_s, u"TERULET"_s, u"KOR"_s};
    return k;
}

// Settings codes of the comparison; a code's position is the number of earlier years, so
// "Targyev-2" is m_elozo 2.
const QStringList &OsszehasonlitasKodok()
{
    static const QStringList k{u"Targyev"_s, u"Targyev-1"_s, u"Targyev-2"_s, u"Targyev-3"_s};
    return k;
}

} // namespace

// Builds the controls only; no data is read until the first showEvent, and m_betoltes stays true
// until then.
TGrafikonKimutForm::TGrafikonKimutForm(AppContext &context, TGrafikonSzuresForm &szuro, const QString &mod,
                                       QWidget *parent)
    : TAlapDialog(context, u"GrafikonKimutForm"_s, u"Grafikonos kimutatások"_s, u"grafikonkimut.htm"_s,
                  parent),
      m_mod(mod), m_szuro(szuro)
{
    // Defaults for a first run; beallitasokBetoltese() replaces them from the settings on the
    // first show.
    for (int i = 0; i < 4; ++i)
        m_szinek[size_t(i)] = AlapSzin(i);
    // The width follows the screen's DPI: at 144 dpi it is 1000 * 144 / 96 = 1500 pixels; the
    // height stays 600.
    setMinimumSize(int(1000 * logicalDpiX() / 96.0), 600);

    auto *fo = new QVBoxLayout(torzs());
    fo->setContentsMargins(8, 8, 8, 8);
    felsoSorKeszites(fo);
    grafikonKeszites(fo);
    muveletekKeszitese();
    menukKeszitese();
    valasztokBekotese();
}

// Kind, period, year and comparison, the quick filter and the marks of a filtered list.
void TGrafikonKimutForm::felsoSorKeszites(QVBoxLayout *fo)
{
    auto *sor = new QHBoxLayout;
    fo->addLayout(sor);

    m_lista = new QComboBox(torzs());
    m_lista->setObjectName(u"ListaCombo"_s);
    // Only in "NORMAL" mode is the kind list filled; otherwise it stays empty, currentIndex() is
    // -1 and fajta() answers Forgalom. Each item's data is the kind's enum value.
    if (m_mod == u"NORMAL"_s)
        for (const GrafikonFajta f : GrafikonFajtak())
            m_lista->addItem(GrafikonFajtaSzoveg(f), int(f));
    m_bontasCombo = new QComboBox(torzs());
    m_bontasCombo->setObjectName(u"BontasCombo"_s);
    // Wide enough for every breakdown, whichever kind filled the list.
    m_bontasCombo->setMinimumContentsLength(12);
    m_bontasCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_evCombo = new QComboBox(torzs());
    m_evCombo->setObjectName(u"EvCombo"_s);
    // The label is kept so that bontasValtas() can hide it together with the year list for a
    // yearly breakdown.
    m_evCimke = MezoFelirat(u"Tárgyév:"_s, m_evCombo, torzs());
    m_targyevBtn = new QToolButton(torzs());
    m_targyevBtn->setObjectName(u"TargyevBtn"_s);
    m_targyevBtn->setText(u"…"_s);
    m_targyevBtn->setToolTip(u"További opciók [ Alt+T ]"_s);
    sor->addWidget(MezoFelirat(u"Kimutatás:"_s, m_lista, torzs()));
    sor->addWidget(m_lista);
    sor->addWidget(MezoFelirat(u"Időszak:"_s, m_bontasCombo, torzs()));
    sor->addWidget(m_bontasCombo);
    sor->addWidget(m_evCimke);
    sor->addWidget(m_evCombo);
    sor->addWidget(m_targyevBtn);
    sor->addSpacing(16);

    m_villamszures = new QComboBox(torzs());
    m_villamszures->setObjectName(u"DBVillamszures"_s);
    m_villamszures->setMinimumWidth(200);
    m_villamCimke = new TLinkLabel(u"Villámszűrés:"_s, torzs());
    m_villamCimke->setObjectName(u"VillamszuresLabel"_s);
    m_villamCimke->setBuddy(m_villamszures);
    m_villamTorles = new QToolButton(torzs());
    m_villamTorles->setObjectName(u"VillamszuresClearBtn"_s);
    m_villamTorles->setText(u"×"_s);
    m_villamTorles->setToolTip(u"Kiválasztás törlése"_s);
    sor->addWidget(m_villamCimke);
    sor->addWidget(m_villamszures);
    sor->addWidget(m_villamTorles);
    sor->addStretch(1);
    m_szurtJel = new QLabel(u"( Szűrt lista! )"_s, torzs());
    m_szurtJel->setObjectName(u"SzurtListaLabel"_s);
    m_szurtJel->setCursor(Qt::PointingHandCursor);
    m_szuresKi = new TLinkLabel(u"Szűrés kikapcsolása"_s, torzs());
    m_szuresKi->setObjectName(u"labelszureskikapcs"_s);
    m_szuresKi->setToolTip(u"Szűrés kikapcsolása [ Shift+F4 ]"_s);
    sor->addWidget(m_szurtJel);
    sor->addWidget(m_szuresKi);
    // Hidden until ujraszamolas() gets a filtered result.
    m_szurtJel->hide();
    m_szuresKi->hide();
}

// The chart in its view; a left click that no series takes and the context menu open the view menu.
void TGrafikonKimutForm::grafikonKeszites(QVBoxLayout *fo)
{
    m_chart = new QChart;
    // kep() swaps this brush for white for a picture without background and then restores it.
    m_chart->setBackgroundBrush(HatterSzin);
    m_chart->setBackgroundRoundness(0);
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setLocalizeNumbers(true);
    // Axis numbers are formatted in Hungarian, for example with a decimal comma.
    m_chart->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    m_chart->legend()->hide();
    QFont cimBetu = m_chart->titleFont();
    cimBetu.setPointSize(12);
    cimBetu.setBold(true);
    m_chart->setTitleFont(cimBetu);
    auto *nezet = new GrafikonNezet(m_chart, torzs());
    // Each click starts by clearing the flag; if a series takes the click, sorozatMenu() sets it,
    // and the view menu then opens only when no series did.
    nezet->kattintasKezdete = [this] {
        m_sorozatKattintas = false;
    };
    nezet->balKattintas = [this](QPoint hely) {
        if (!m_sorozatKattintas)
            m_nezetMenu->popup(hely);
    };
    m_view = nezet;
    m_view->setObjectName(u"Chart1"_s);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    fo->addWidget(m_view, 1);
    // Made after the chart, which it draws into; it keeps the chart for the form's lifetime.
    m_rajz = std::make_unique<GrafikonRajz>(m_chart);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this] { m_nezetMenu->popup(QCursor::pos()); });
}

// The actions, their keys and the buttons of the strip.
void TGrafikonKimutForm::muveletekKeszitese()
{
    // Each action is added to the window with a window-wide shortcut, so its key works without a
    // button or menu.
    QAction *szuresAct = muvelet(u"SzuresAct"_s, u"Szűrés"_s, Qt::Key_F4, [this] { szures(); });
    QAction *szuresKiAct = muvelet(u"SzuresKiAct"_s, u"Szűrés kikapcsolása"_s,
                                   QKeySequence(Qt::SHIFT | Qt::Key_F4), [this] { szuresKikapcsolas(); });
    QAction *frissitAct = muvelet(u"FrissitAct"_s, u"Frissítés"_s, Qt::Key_F5, [this] { Frissites(); });
    QAction *nyomtatasAct = muvelet(u"NyomtatasAct"_s, u"Nyomtatás"_s, Qt::Key_F9, [this] { nyomtatas(); });
    QAction *exportAct = muvelet(u"ExportAct"_s, u"Exportálás"_s, QKeySequence(Qt::SHIFT | Qt::Key_F9),
                                 [this] { m_exportMenu->popup(QCursor::pos()); });
    QAction *nezetAct = muvelet(u"NezetAct"_s, u"Nézet"_s, QKeySequence(Qt::ALT | Qt::Key_N),
                                [this] { m_nezetMenu->popup(QCursor::pos()); });
    // Alt+T and Ctrl+F4 have no strip button; they open their menus just below the "…" button or
    // the quick filter label.
    muvelet(u"TargyevAct"_s, u"További opciók"_s, QKeySequence(Qt::ALT | Qt::Key_T),
            [this] { m_targyevMenu->popup(m_targyevBtn->mapToGlobal(QPoint(0, m_targyevBtn->height()))); });
    muvelet(u"VillamszuresAct"_s, u"Egyszerűsített szűrés típusa"_s, QKeySequence(Qt::CTRL | Qt::Key_F4),
            [this] { m_villamMenu->popup(m_villamCimke->mapToGlobal(QPoint(0, m_villamCimke->height()))); });
    // A strip button only triggers its action, so the key and the button run the same code; the
    // button's text comes from the action.
    const auto gombhoz = [this](const QString &nev, QAction *a, const QString &jel) {
        gomb(nev, a->text(), jel, {}, [a] { a->trigger(); });
    };
    gombhoz(u"SzuresBtn"_s, szuresAct, u"[ F4 ]"_s);
    gombhoz(u"FrissitBtn"_s, frissitAct, u"[ F5 ]"_s);
    gombhoz(u"NyomtatasBtn"_s, nyomtatasAct, u"[ F9 ]"_s);
    gombhoz(u"ExportBtn"_s, exportAct, u"[ Shift+F9 ]"_s);
    gombhoz(u"NezetBtn"_s, nezetAct, u"[ Alt+N ]"_s);
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);
    // The link label and Shift+F4 reach the same action.
    connect(m_szuresKi, &TLinkLabel::clicked, szuresKiAct, &QAction::trigger);
    connect(m_targyevBtn, &QToolButton::clicked, this,
            [this] { m_targyevMenu->popup(m_targyevBtn->mapToGlobal(QPoint(0, m_targyevBtn->height()))); });
}

// The export, view, comparison and quick filter menus.
void TGrafikonKimutForm::menukKeszitese()
{
    m_exportMenu = new QMenu(this);
    m_exportMenu->setObjectName(u"ExportMenu"_s);
    QAction *masol = m_exportMenu->addAction(u"Grafikon másolása vágólapra"_s, this,
                                             &TGrafikonKimutForm::VagolapraMasolas);
    masol->setObjectName(u"MasolasAct"_s);
    masol->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Added to the window as well, so Ctrl+C copies even while the export menu is closed.
    addAction(masol);
    m_exportMenu->addAction(u"Grafikon mentése képként"_s, this, &TGrafikonKimutForm::KepMentes)
        ->setObjectName(u"KepMentesAct"_s);

    m_nezetMenu = new QMenu(this);
    m_nezetMenu->setObjectName(u"NezetMenu"_s);
    QMenu *tipus = m_nezetMenu->addMenu(u"Eredmény típusa"_s);
    tipus->addAction(u"Érték"_s, this, [this] { setSzazalek(false); })->setObjectName(u"ErtekAct"_s);
    tipus->addAction(u"Százalék"_s, this, [this] { setSzazalek(true); })->setObjectName(u"SzazalekAct"_s);
    QMenu *stilus = m_nezetMenu->addMenu(u"Stílus"_s);
    const QStringList stilusNevek{u"Oszlop"_s, u"Vonal"_s, u"Terület"_s, u"Kör"_s};
    for (int i = 0; i < 4; ++i)
        stilus->addAction(stilusNevek[i], this, [this, i] { setStilus(Stilus(i)); })
            ->setObjectName(u"Stilus"_s + StilusKodok()[i] + u"Act"_s);
    // A full recompute rather than a redraw, because resetting the comparison to 0 changes the
    // figures that have to be fetched.
    m_nezetMenu
        ->addAction(u"Alapértelmezett beállítások visszaállítása"_s, this,
                    [this] {
                        m_elozo = 0;
                        m_jelLathato = {true, true, true, true};
                        for (int i = 0; i < 4; ++i)
                            m_szinek[size_t(i)] = AlapSzin(i);
                        m_szazalek = false;
                        m_pontonkent = true;
                        m_stilus = Stilus::Oszlop;
                        ujraszamolas();
                    })
        ->setObjectName(u"AlapertelmezettAct"_s);

    m_targyevMenu = new QMenu(this);
    m_targyevMenu->setObjectName(u"TargyevMenu"_s);
    const QStringList hasonlitas{u"Összehasonlítás kikapcsolása"_s, u"Előző tárgyév megjelenítése"_s,
                                 u"Előző 2 tárgyév megjelenítése"_s, u"Előző 3 tárgyév megjelenítése"_s};
    // "Off" goes last in the menu; each action's name carries its number of years, which
    // menukFrissitese() matches against m_elozo to set the check mark.
    for (int i : {1, 2, 3, 0}) {
        QAction *a = m_targyevMenu->addAction(hasonlitas[i], this, [this, i] { setOsszehasonlitas(i); });
        a->setObjectName(u"Osszehasonlitas"_s + QString::number(i) + u"Act"_s);
        a->setCheckable(true);
    }

    m_villamMenu = new QMenu(this);
    m_villamMenu->setObjectName(u"VillamszuresMenu"_s);
    MenuCim(m_villamMenu, u"Egyszerűsített szűrés típusa:"_s);
    // Each type's action name is built from its code with spaces replaced, and
    // villamszuresBetoltes() checks the current type by the same name.
    for (const VillamszuresTipus t :
         {VillamszuresTipus::Partner, VillamszuresTipus::Jogcim, VillamszuresTipus::Szoveg}) {
        QAction *a =
            m_villamMenu->addAction(VillamszuresSzoveg(t), this, [this, t] { setVillamszuresTipus(t); });
        a->setObjectName(u"Villamszures_"_s + VillamszuresKod(t).replace(u' ', u'_'));
        a->setCheckable(true);
    }
    connect(m_villamCimke, &TLinkLabel::clicked, this,
            [this] { m_villamMenu->popup(m_villamCimke->mapToGlobal(QPoint(0, m_villamCimke->height()))); });
}

// A choice changed by the user recomputes or reloads; none while the settings are loaded.
void TGrafikonKimutForm::valasztokBekotese()
{
    // While m_betoltes is set, code that fills or selects in these lists triggers nothing.
    connect(m_lista, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betoltes)
            fajtaValtas();
    });
    connect(m_bontasCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betoltes)
            bontasValtas();
    });
    connect(m_evCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betoltes)
            ujraszamolas();
    });
    // A quick filter choice goes through Frissites(), which first passes it to the filter window.
    connect(m_villamszures, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betoltes)
            Frissites();
    });
    // Going back to index 0 fires the change signal above, so the cleared filter takes effect at
    // once.
    connect(m_villamTorles, &QToolButton::clicked, this, [this] { m_villamszures->setCurrentIndex(0); });
}

// Makes an action named `nev` with key `billentyu`, connected to `fv` and owned by the window.
QAction *TGrafikonKimutForm::muvelet(const QString &nev, const QString &szoveg, const QKeySequence &billentyu,
                                     const std::function<void()> &fv)
{
    auto *a = new QAction(szoveg, this);
    a->setObjectName(nev);
    a->setShortcut(billentyu);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, fv);
    addAction(a);
    return a;
}

// The kind from the selected item's data; with nothing selected, Forgalom.
GrafikonFajta TGrafikonKimutForm::fajta() const
{
    return m_lista->currentIndex() < 0 ? GrafikonFajta::Forgalom
                                       : GrafikonFajta(m_lista->currentData().toInt());
}

// The breakdown from the selected item's data; with nothing selected, Havi.
GrafikonBontas TGrafikonKimutForm::bontas() const
{
    return m_bontasCombo->currentIndex() < 0 ? GrafikonBontas::Havi
                                             : GrafikonBontas(m_bontasCombo->currentData().toInt());
}

// Does its work once, on the first show sent by the program; m_betoltes false or a show from the
// window system returns at once. Order matters: size, years, settings, then fajtaValtas() while
// the flag is still set, so that its call to bontasValtas() does not compute; only the
// ujraszamolas() after clearing the flag does.
void TGrafikonKimutForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    if (event->spontaneous() || !m_betoltes)
        return;
    AblakMeretBetoltes(this, context());
    try {
        m_evek = GrafikonEvek(context().adatModul().MainConnection(), context().ora().today());
    } catch (const SqlError &) {
        // Without the database's years, the list holds just the current year.
        m_evek = {context().ora().today().year()};
    }
    for (const int ev : m_evek)
        m_evCombo->addItem(QString::number(ev), ev);
    // The last year in the list is selected.
    m_evCombo->setCurrentIndex(m_evCombo->count() - 1);
    beallitasokBetoltese();
    fajtaValtas();
    m_betoltes = false;
    ujraszamolas();
    m_lista->setFocus();
}

// Kind and breakdown are found by display text, as beallitasokMentese() stored them; an unknown
// kind text selects position int(GrafikonFajta::Forgalom). The selection changes here fire no
// fajtaValtas(), since m_betoltes is still set.
void TGrafikonKimutForm::beallitasokBetoltese()
{
    const RegistryStore &r = context().registry();
    const int fajtaIndex = m_lista->findText(r.read(beallitas::GrafikonKimutatas));
    m_lista->setCurrentIndex(fajtaIndex >= 0 ? fajtaIndex : int(GrafikonFajta::Forgalom));
    m_szazalek = r.read(beallitas::GrafikonFelirat) == u"smsPercent"_s;
    for (int i = 0; i < 4; ++i) {
        m_jelLathato[size_t(i)] = r.get(JelKulcsok()[size_t(i)]);
        m_szinek[size_t(i)] = WindowsSzin(r.get(SzinKulcsok()[size_t(i)]).szam);
    }
    m_stilus = Stilus(qMax(0, StilusKodok().indexOf(r.read(beallitas::GrafikonStilus))));
    m_pontonkent = r.get(beallitas::GrafikonPontonkentiSzin);
    m_villamTipus = VillamszuresKodbol(r.read(beallitas::GrafikonVillamszures));
    // A stored pie style always starts without comparison, the rule setStilus() and
    // setOsszehasonlitas() keep too; an unknown code also gives 0.
    m_elozo = m_stilus == Stilus::Kor
                  ? 0
                  : qMax(0, OsszehasonlitasKodok().indexOf(r.read(beallitas::GrafikonOsszehasonlitas)));
    // The breakdown is restored when the kind's list is filled.
    m_bontasCombo->setProperty("tarolt", r.read(beallitas::GrafikonBontas));
}

// Writes back every choice that beallitasokBetoltese() reads, as display texts and codes rather
// than positions.
void TGrafikonKimutForm::beallitasokMentese()
{
    RegistryStore &r = context().registry();
    r.write(beallitas::GrafikonKimutatas, m_lista->currentText());
    r.write(beallitas::GrafikonBontas, m_bontasCombo->currentText());
    r.write(beallitas::GrafikonFelirat, m_szazalek ? u"smsPercent"_s : u"smsValue"_s);
    for (int i = 0; i < 4; ++i) {
        r.set(JelKulcsok()[size_t(i)], m_jelLathato[size_t(i)]);
        r.set(SzinKulcsok()[size_t(i)], beallitas::Szinszam{WindowsSzinSzam(m_szinek[size_t(i)])});
    }
    r.write(beallitas::GrafikonStilus, StilusKodok()[int(m_stilus)]);
    r.set(beallitas::GrafikonPontonkentiSzin, m_pontonkent);
    r.write(beallitas::GrafikonVillamszures, VillamszuresKod(m_villamTipus));
    // m_elozo is always 0-3 here: it is set only to 0, to qBound(0, …, 3), or to a clamped
    // indexOf.
    r.write(beallitas::GrafikonOsszehasonlitas, OsszehasonlitasKodok()[m_elozo]);
}

void TGrafikonKimutForm::done(int result)
{
    {
        // The size and the chart's choices go into the settings file in one write.
        RegistryKoteg koteg(context().registry());
        AblakMeretMentes(this, context());
        beallitasokMentese();
    }
    TAlapDialog::done(result);
}

// Refills the breakdowns for the current kind, keeping the old choice when its text is still
// offered, and falls back to Havi's text otherwise. If Havi is missing too, findText gives -1,
// nothing is selected and bontas() still answers Havi. On the first call the list is empty, so the
// stored text is used. The flag is raised while the list is rebuilt and put back before
// bontasValtas(), which then computes once.
void TGrafikonKimutForm::fajtaValtas()
{
    const bool regiBetoltes = m_betoltes;
    m_betoltes = true;
    const QString korabbi = m_bontasCombo->count() > 0 ? m_bontasCombo->currentText()
                                                       : m_bontasCombo->property("tarolt").toString();
    m_bontasCombo->clear();
    for (const GrafikonBontas b : GrafikonBontasok(fajta()))
        m_bontasCombo->addItem(GrafikonBontasSzoveg(b), int(b));
    const int i = m_bontasCombo->findText(korabbi);
    m_bontasCombo->setCurrentIndex(
        i >= 0 ? i : m_bontasCombo->findText(GrafikonBontasSzoveg(GrafikonBontas::Havi)));
    // The balance chart has no quick filter: its controls are hidden, and szures() and
    // szuresKikapcsolas() refuse it.
    const bool egyenleg = fajta() == GrafikonFajta::Egyenlegek;
    m_villamCimke->setVisible(!egyenleg);
    m_villamszures->setVisible(!egyenleg);
    m_villamTorles->setVisible(!egyenleg);
    villamszuresBetoltes();
    m_betoltes = regiBetoltes;
    bontasValtas();
}

// A yearly breakdown has no target year or comparison, so the year controls hide and m_elozo drops
// to 0.
void TGrafikonKimutForm::bontasValtas()
{
    const bool eves = bontas() == GrafikonBontas::Eves;
    m_evCombo->setVisible(!eves);
    m_evCimke->setVisible(!eves);
    m_targyevBtn->setVisible(!eves);
    if (eves)
        m_elozo = 0;
    if (!m_betoltes)
        ujraszamolas();
}

// Refills the quick filter names for the current type and kind under the flag, so no Frissites()
// runs. The "tipus" property remembers which type the list was filled for, and the old selection
// is kept only when that type is unchanged. On an SQL error the list holds only NincsMegadva. A
// type change alone does not recompute.
void TGrafikonKimutForm::villamszuresBetoltes()
{
    const bool regiBetoltes = m_betoltes;
    m_betoltes = true;
    const QString valasztott = m_villamszures->currentIndex() > 0 ? m_villamszures->currentText() : QString();
    const bool ugyanaz = m_villamszures->property("tipus").toInt() == int(m_villamTipus);
    m_villamszures->clear();
    m_villamszures->addItem(NincsMegadva);
    try {
        m_villamszures->addItems(VillamszuresNevek(
            context().adatModul().engine(), context().adatModul().MainConnection(), m_villamTipus, fajta()));
    } catch (const SqlError &) {
    }
    m_villamszures->setProperty("tipus", int(m_villamTipus));
    // For example, a name chosen under the partner type falls back to index 0 after switching to
    // another type; a name no longer in the list gives -1, clamped to 0.
    const int i = ugyanaz && !valasztott.isEmpty() ? m_villamszures->findText(valasztott) : 0;
    m_villamszures->setCurrentIndex(qMax(0, i));
    QString tipus = VillamszuresSzoveg(m_villamTipus);
    tipus.remove(u" szerint"_s);
    // The label shows the type's text without " szerint".
    m_villamCimke->setText(u"Villámszűrés: "_s + tipus + u':');
    for (QAction *a : m_villamMenu->actions())
        if (a->isCheckable())
            a->setChecked(a->objectName() ==
                          u"Villamszures_"_s + VillamszuresKod(m_villamTipus).replace(u' ', u'_'));
    m_betoltes = regiBetoltes;
}

void TGrafikonKimutForm::setVillamszuresTipus(VillamszuresTipus tipus)
{
    m_villamTipus = tipus;
    villamszuresBetoltes();
}

// Writes the quick filter choice into the filter window's field for the current type; index 0
// writes an empty name, which clears that field.
void TGrafikonKimutForm::villamszuresAtvitel()
{
    if (fajta() == GrafikonFajta::Egyenlegek)
        return;
    const QString nev = m_villamszures->currentIndex() > 0 ? m_villamszures->currentText() : QString();
    const auto mezo = m_villamTipus == VillamszuresTipus::Partner  ? TGrafikonSzuresForm::Mezo::Partner
                      : m_villamTipus == VillamszuresTipus::Jogcim ? TGrafikonSzuresForm::Mezo::Jogcim
                                                                   : TGrafikonSzuresForm::Mezo::Szoveg;
    m_szuro.setMezo(mezo, nev);
}

// After the filter window is accepted, the quick list shows that field's value only when its mode
// is SzovegPontosan and the name is in the list; any other case selects index 0. The flag is
// needed: without it, the change would run Frissites() and overwrite the field just set in the
// filter window with the combo box's value.
void TGrafikonKimutForm::villamszuresSzinkron()
{
    const GrafikonSzures s = m_szuro.szures();
    const std::pair<QString, int> mezo =
        m_villamTipus == VillamszuresTipus::Partner  ? std::pair{s.ugyfelnev, s.ugyfelnevMod}
        : m_villamTipus == VillamszuresTipus::Jogcim ? std::pair{s.jogcim, s.jogcimMod}
                                                     : std::pair{s.szoveg, s.szovegMod};
    const bool regiBetoltes = m_betoltes;
    m_betoltes = true;
    const int i =
        mezo.second == SzovegPontosan && !mezo.first.isEmpty() ? m_villamszures->findText(mezo.first) : 0;
    m_villamszures->setCurrentIndex(qMax(0, i));
    m_betoltes = regiBetoltes;
}

void TGrafikonKimutForm::szures()
{
    if (fajta() == GrafikonFajta::Egyenlegek) {
        context().FigyelmeztetoUzenet(u"Ennél a grafikonnál a Szűrés funkció nem elérhető!"_s);
        return;
    }
    // The quick list and the figures follow the filter window only when it is accepted.
    if (m_szuro.exec() == QDialog::Accepted) {
        villamszuresSzinkron();
        ujraszamolas();
    }
}

// Clears the filter window and the quick selection, with the flag keeping the selection change
// from running Frissites(), then computes once.
void TGrafikonKimutForm::szuresKikapcsolas()
{
    if (fajta() == GrafikonFajta::Egyenlegek)
        return;
    m_szuro.SzuresTorlese();
    const bool regiBetoltes = m_betoltes;
    m_betoltes = true;
    m_villamszures->setCurrentIndex(0);
    m_betoltes = regiBetoltes;
    ujraszamolas();
}

void TGrafikonKimutForm::Frissites()
{
    if (m_betoltes)
        return;
    villamszuresAtvitel();
    ujraszamolas();
}

// Builds the request from the current choices; the balance chart is computed without the filter.
// The result's szurt() shows or hides the filtered-list marks, and its leiras lines form their
// tooltip.
void TGrafikonKimutForm::ujraszamolas()
{
    if (m_betoltes)
        return;
    WaitCursor varakozas(context().cursor());
    GrafikonKeres k;
    k.fajta = fajta();
    k.bontas = bontas();
    k.ev = m_evCombo->currentData().toInt();
    k.elozoEvek = m_elozo;
    if (k.fajta != GrafikonFajta::Egyenlegek)
        k.szures = m_szuro.szures();
    m_eredmeny = GrafikonAdatok(context().adatModul().engine(), context().adatModul().MainConnection(), k,
                                m_evek, context().ora().today());
    m_szurtJel->setVisible(m_eredmeny.szurt());
    m_szuresKi->setVisible(m_eredmeny.szurt());
    m_szurtJel->setToolTip(u"Szűrőfeltételek:\n"_s + m_eredmeny.leiras.join(u'\n'));
    menukFrissitese();
    rajzolas();
}

// Checks only the comparison action whose name carries m_elozo.
void TGrafikonKimutForm::menukFrissitese()
{
    for (QAction *a : m_targyevMenu->actions())
        a->setChecked(a->objectName() == u"Osszehasonlitas"_s + QString::number(m_elozo) + u"Act"_s);
}

// Switching to pie with a comparison drops the comparison, which changes the data and needs a
// recompute; any other change only redraws m_eredmeny. Pie style always makes series 3 visible.
void TGrafikonKimutForm::setStilus(Stilus stilus)
{
    if (stilus == Stilus::Kor && m_elozo > 0) {
        m_elozo = 0;
        m_jelLathato[3] = true;
        m_stilus = stilus;
        ujraszamolas();
        return;
    }
    if (stilus == Stilus::Kor)
        m_jelLathato[3] = true;
    m_stilus = stilus;
    rajzolas();
}

// Out-of-range values are clamped to 0-3. The early returns still refresh the check marks, because
// a checkable action toggles its own mark when it is chosen.
void TGrafikonKimutForm::setOsszehasonlitas(int elozo)
{
    elozo = qBound(0, elozo, 3);
    if (elozo > 0 && m_stilus == Stilus::Kor) {
        context().FigyelmeztetoUzenet(u"Ez a funkció kördiagram esetén nem elérhető!"_s);
        menukFrissitese();
        return;
    }
    if (elozo == m_elozo) {
        menukFrissitese();
        return;
    }
    m_elozo = elozo;
    ujraszamolas();
}

void TGrafikonKimutForm::setSzazalek(bool szazalek)
{
    m_szazalek = szazalek;
    rajzolas();
}

// Draws m_eredmeny with the view choices and no database work; a click on a series calls
// sorozatMenu() with that series' index.
void TGrafikonKimutForm::rajzolas()
{
    m_rajz->rajzolas(m_eredmeny,
                     GrafikonRajzMod{m_stilus, m_szazalek, m_pontonkent, m_elozo, m_jelLathato, m_szinek},
                     [this](int index) { sorozatMenu(index); });
}

QStringList TGrafikonKimutForm::jelek() const
{
    return m_rajz->jelek();
}

// `index` selects the entry in m_jelLathato and m_szinek, so it must be 0-3. Pie style gets only
// the hide/show entry.
void TGrafikonKimutForm::sorozatMenu(int index)
{
    // The click was on a series: not one on the background.
    m_sorozatKattintas = true;
    QMenu menu(this);
    menu.setObjectName(u"SorozatMenu"_s);
    const bool lathato = m_jelLathato[size_t(index)];
    menu.addAction(lathato ? u"Eredmény elrejtése"_s : u"Eredmény megjelenítése"_s, this,
                   [this, index, lathato] {
                       m_jelLathato[size_t(index)] = !lathato;
                       rajzolas();
                   });
    if (m_stilus != Stilus::Kor) {
        const auto szinValasztas = [this, index] {
            const QColor c = QColorDialog::getColor(m_szinek[size_t(index)], this, u"Szín választása"_s);
            if (c.isValid()) {
                m_szinek[size_t(index)] = c;
                // Without comparison, a chosen colour turns off per-point colouring, so the single
                // colour shows.
                if (m_elozo == 0)
                    m_pontonkent = false;
                rajzolas();
            }
        };
        if (m_elozo == 0) {
            QMenu *szin = menu.addMenu(u"Szín választása"_s);
            szin->addAction(u"Automatikus (több szín használata)"_s, this, [this] {
                m_pontonkent = true;
                rajzolas();
            });
            szin->addAction(u"Egy megadott szín használata"_s, this, szinValasztas);
        } else {
            menu.addAction(u"Szín választása"_s, this, szinValasztas);
        }
    }
    menu.exec(QCursor::pos());
}

void TGrafikonKimutForm::elrendezesKeszre() const
{
    // The chart lays itself out on a posted request and drops the items of removed axes later:
    // a picture taken right after a change waits for both, so that it shows what the window
    // will show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// An empty `meret` means the view's size. The scene keeps its aspect ratio, so with another shape
// the unfilled part stays white: a 800x400 view into 800x800 leaves white margins.
QImage TGrafikonKimutForm::kep(QSize meret, bool hatterNelkul) const
{
    elrendezesKeszre();
    const QSize alap = m_view->size();
    if (meret.isEmpty())
        meret = alap;
    QImage kep(meret, QImage::Format_ARGB32_Premultiplied);
    kep.fill(Qt::white);
    const QBrush hatter = m_chart->backgroundBrush();
    if (hatterNelkul)
        m_chart->setBackgroundBrush(Qt::white);
    {
        QPainter festo(&kep);
        festo.setRenderHint(QPainter::Antialiasing);
        festo.setRenderHint(QPainter::TextAntialiasing);
        m_view->scene()->render(&festo, QRectF(QPointF(0, 0), QSizeF(meret)), m_view->sceneRect(),
                                Qt::KeepAspectRatio);
    }
    if (hatterNelkul)
        m_chart->setBackgroundBrush(hatter);
    // Drops the alpha channel of the picture.
    return kep.convertToFormat(QImage::Format_RGB32);
}

// Same size as the view; if the painter cannot start on the generator, the result is empty.
QByteArray TGrafikonKimutForm::svg() const
{
    elrendezesKeszre();
    QByteArray bajtok;
    QBuffer puffer(&bajtok);
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&puffer);
    gen.setSize(m_view->size());
    gen.setViewBox(QRect(QPoint(0, 0), m_view->size()));
    gen.setTitle(m_eredmeny.cim);
    gen.setDescription(u"KORVELLINE Tallerbox"_s);
    QPainter festo;
    // An empty array is returned when the painter cannot begin.
    if (!festo.begin(&gen))
        return {};
    m_view->scene()->render(&festo, QRectF(QPointF(0, 0), QSizeF(m_view->size())), m_view->sceneRect());
    festo.end();
    return bajtok;
}

// The folder is remembered as soon as a name is chosen, before writing. The file's extension picks
// SVG or a raster format; a failed write shows a warning instead of the success message.
void TGrafikonKimutForm::KepMentes()
{
    const QString mappa = KepMappa(context().registry().read(beallitas::GrafikonPath));
    const QString fajl = context().fajlDialogus().saveFileName(
        this, u"Fájlnév megadása"_s, KepFajlnevJavaslat(mappa, m_eredmeny.cim), KepSzuro());
    if (fajl.isEmpty())
        return;
    context().registry().write(beallitas::GrafikonPath, KepMappaFajlbol(fajl));
    const KepFormatum formatum = KepFormatumFajlnevbol(fajl);
    const QByteArray tartalom = formatum == KepFormatum::Svg ? svg() : KepKodolas(kep(), formatum);
    if (!KepFajlIras(fajl, tartalom)) {
        context().FigyelmeztetoUzenet(u"A kép mentése nem sikerült!"_s);
        return;
    }
    context().InformaciosUzenet(u"A kép mentése sikeresen befejeződött!"_s);
}

void TGrafikonKimutForm::VagolapraMasolas()
{
    // The picture has the view's size and the chart's own background.
    QGuiApplication::clipboard()->setImage(kep());
}

// The print window calls back into kep(), so it can render at the size and background it chooses.
void TGrafikonKimutForm::nyomtatas()
{
    TGrafikonKimutNyomtForm nyomt(
        context(), [this](QSize meret, bool hatterNelkul) { return kep(meret, hatterNelkul); },
        m_view->size(), m_eredmeny.cim, this);
    nyomt.exec();
}

// The filter window is made first and cleared, so it outlives the chart window that holds a
// reference to it.
void GrafikonMeghivasa(AppContext &context, QWidget *parent, const QString &mod)
{
    TGrafikonSzuresForm szuro(context, parent);
    szuro.SzuresTorlese();
    TGrafikonKimutForm ablak(context, szuro, mod, parent);
    ablak.exec();
}

} // namespace tb
