// The print preview and its printer settings window: the zoom rules and the settings values
// without widgets; the preview's paging, zoom keys, remembered zoom and size; printing through a
// printer double with copies, simulated collation and page lists; the settings window's fields,
// its range and its margin question; saving as PDF.

#include "ablakteszt.h"
#include "beallitasok.h"
#include "elokep.h"
#include "kepernyokep.h"
#include "nyomtatvany.h"
#include "nyomtbeallform.h"
#include "previewform.h"
#include "recordingprinter.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::NyomtatasiBeallitasok;
using tb::OldalTartomany;
using tb::TNyomtBeallForm;
using tb::TPreviewForm;
using tb::Zoom;
using tb::ZoomMod;
using tb::test::amikorMegnyilik;
using tb::test::elem;
using tb::test::kattint;
using Answer = tb::MessageService::Answer;
using Oldalak = QList<int>;
namespace beallitas = tb::beallitas;

Q_DECLARE_METATYPE(tb::ZoomMod)
Q_DECLARE_METATYPE(tb::OldalTartomany)

namespace {

// The document's name; every print job must carry it unchanged, and the PDF export builds its
// suggested file name from it with the dot before the closing parenthesis dropped, so
// "(B00001-2026.)" becomes "(B00001-2026).pdf".
const QString DokumentumNev = u"Bevételi pénztárbizonylat (B00001-2026.)"_s;
// The exact text the settings window must ask before accepting extreme margins; marginQuestion
// expects it at 51 + 50 mm and not at 50 + 50 mm.
const QString MargoKerdes = u"A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy "
                            u"elfogadja a beállításokat?"_s;

// The printer double; each send can run a step first (pressing print again, say).
class Nyomtatok final : public tb::PrinterService
{
public:
    QStringList printers() const override { return felvevo.printers(); }
    QString defaultPrinter() const override { return felvevo.defaultPrinter(); }
    QStringList trays(const QString &nyomtato) const override { return felvevo.trays(nyomtato); }
    // Runs the optional step before handing the job to the recorder, so a step can act while a
    // send is in progress; the recorder's answer is returned as the print result.
    bool print(const Job &job, const PagePainter &festes) override
    {
        if (kuldeskor)
            kuldeskor();
        return felvevo.print(job, festes);
    }

    // Records every job it is given and supplies the printer and tray lists; setting its answer to
    // false makes the next print report failure.
    tb::test::RecordingPrinters felvevo;
    // Empty by default, in which case print goes straight to the recorder.
    std::function<void()> kuldeskor;
};

// Builds a band of the given height holding one 24 pt text cell at x 20, 120 wide, that fills the
// band's full height.
tb::Sav CimkeSav(double magassag, const QString &szoveg)
{
    tb::Sav sav;
    sav.magassag = magassag;
    tb::Cella cella;
    cella.szoveg = szoveg;
    cella.hely = QRectF(20, 0, 120, magassag);
    cella.betu.setPointSize(24);
    sav.cellak << cella;
    return sav;
}

// The run environment with printer, file dialog and desktop doubles, and a document of twelve
// numbered 60 mm rows above a 10 mm page footer: three A4 pages with 8 mm margins (four rows a
// page), four pages once the top or bottom margin passes 37 mm.
struct Kornyezet
{
    // Installs the printer, file dialog and desktop doubles into the context before any window is
    // built, keeping raw pointers so tests can script and inspect them while the context owns
    // them.
    Kornyezet()
    {
        auto nyomtatoSzolgaltatas = std::make_unique<Nyomtatok>();
        // The pointer is taken before the move, because after std::move the unique_ptr is null.
        nyomtatok = nyomtatoSzolgaltatas.get();
        env.context().setPrinterService(std::move(nyomtatoSzolgaltatas));
        auto fajlSzolgaltatas = std::make_unique<tb::test::ScriptedFileDialogs>();
        fajlok = fajlSzolgaltatas.get();
        env.context().setFileDialogService(std::move(fajlSzolgaltatas));
        auto asztalSzolgaltatas = std::make_unique<tb::test::RecordingDesktop>();
        asztal = asztalSzolgaltatas.get();
        env.context().setDesktopService(std::move(asztalSzolgaltatas));

        dokumentum.dokumentumNev = DokumentumNev;
        // Left and right 7 mm, top and bottom 8 mm: 297 - 16 leaves 281 mm, which holds the 10 mm
        // footer plus four 60 mm rows (250 mm) but not five, giving three pages for twelve rows.
        dokumentum.oldal.margok = QMarginsF(7, 8, 7, 8);
        // Counts each generation, so tests can tell whether a settings change made the document be
        // built again; the page setup passed in is not used by the lambda.
        dokumentum.osszeallitas = [this](const tb::Oldalbeallitas &) {
            ++osszeallitasok;
            tb::Jelentes jelentes;
            jelentes.lablec = CimkeSav(10, u"{oldal}/{összes}"_s);
            for (int i = 1; i <= 12; ++i)
                jelentes.torzs << CimkeSav(60, u"Sor %1"_s.arg(i));
            return jelentes;
        };
    }
    // The generating lambda captures this, so a copy or move would leave it pointing at the old
    // object; copying is therefore removed.
    Kornyezet(const Kornyezet &) = delete;
    Kornyezet &operator=(const Kornyezet &) = delete;

    tb::RegistryStore &registry() { return env.context().registry(); }
    // One entry per send that reached the recorder, failed ones included.
    QList<tb::test::RecordingPrinters::Sent> &kuldesek() { return nyomtatok->felvevo.jobs; }

    // A preview of the document, shown and active; null when it did not become active.
    std::unique_ptr<TPreviewForm> elokep()
    {
        // The window works on the shared context and the document; the caller owns the returned
        // window.
        auto ablak = std::make_unique<TPreviewForm>(env.context(), dokumentum);
        ablak->show();
        // Keyboard steps need the window focused; returning null lets the caller's QVERIFY stop
        // the test instead of sending keys to no window.
        if (!QTest::qWaitForWindowActive(ablak.get()))
            return nullptr;
        return ablak;
    }

    tb::test::TestEnv env;
    Nyomtatok *nyomtatok = nullptr;
    tb::test::ScriptedFileDialogs *fajlok = nullptr;
    tb::test::RecordingDesktop *asztal = nullptr;
    tb::Nyomtatvany dokumentum;
    int osszeallitasok = 0;
};

// Opens the printer settings from the preview, runs `lepes` in them and confirms with "&Rendben";
// false when they did not open.
bool beallitasokkal(TPreviewForm *elokep, const std::function<void(TNyomtBeallForm *)> &lepes)
{
    // Set by amikorMegnyilik once the settings window has appeared; stays false when the button
    // opened nothing.
    bool megnyilt = false;
    // The handler is registered before the click because the click is what opens the window, and
    // the step has to run inside it before "OKBtn" confirms.
    amikorMegnyilik<TNyomtBeallForm>(
        [&lepes](TNyomtBeallForm *ablak) {
            lepes(ablak);
            kattint(ablak, u"OKBtn"_s);
        },
        &megnyilt, elokep);
    // Opens the settings window; the registered handler fills it and confirms it.
    kattint(elokep, u"BeallitasokBtn"_s);
    // The offscreen platform hands the focus back to no window by itself.
    elokep->activateWindow();
    return megnyilt && QTest::qWaitForWindowActive(elokep);
}

void szoveg(QWidget *ablak, const QString &nev, const QString &ertek)
{
    // Sets the text directly, without key events, so no validator or focus-out handling of the
    // field runs.
    elem<QLineEdit>(ablak, nev)->setText(ertek);
}

void valaszt(QWidget *ablak, const QString &nev, const QString &tetel)
{
    auto *lista = elem<QComboBox>(ablak, nev);
    // findText gives -1 for an item not in the list, and setCurrentIndex(-1) leaves the combo box
    // with no current item.
    lista->setCurrentIndex(lista->findText(tetel));
}

QStringList tetelek(QWidget *ablak, const QString &nev)
{
    auto *lista = elem<QComboBox>(ablak, nev);
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->itemText(i);
    return t;
}

// A button by its name ("...Btn"), otherwise a key sequence ("PgDown", "Num++").
void muvelet(QWidget *ablak, const QString &nev)
{
    // "PgDown" parses to the Page Down key and "Num++" to the keypad plus, so one step list can
    // mix buttons and keys.
    if (nev.endsWith(u"Btn"_s))
        kattint(ablak, nev);
    else
        QTest::keySequence(ablak, QKeySequence(nev));
}

void gorgetes(TPreviewForm *ablak, int irany, Qt::KeyboardModifiers billentyuk)
{
    // The wheel event goes to the scroll area's viewport, where QScrollArea receives wheel input,
    // at its centre.
    QWidget *nezet = elem<QScrollArea>(ablak, u"ppViewer1"_s)->viewport();
    const QPointF hely = QRectF(nezet->rect()).center();
    // An angle delta of 120 is one notch; positive scrolls up or zooms in, negative down or out;
    // the pixel delta is left empty.
    QWheelEvent esemeny(hely, nezet->mapToGlobal(hely), QPoint(), QPoint(0, irany), Qt::NoButton, billentyuk,
                        Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the zoom or scroll position can be checked right after the
    // call.
    QApplication::sendEvent(nezet, &esemeny);
}

// The page image on screen, in logical pixels.
QSize kepMeret(TPreviewForm *ablak)
{
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the size compares with
    // a4Szelesseg, which is in logical pixels.
    return elem<QLabel>(ablak, u"OldalKep"_s)->pixmap().deviceIndependentSize().toSize();
}

// The width of A4 at `szazalek` percent of its real size on the window's screen.
int a4Szelesseg(TPreviewForm *ablak, double szazalek)
{
    // At 96 dpi and 100 %, 210 / 25.4 * 96 = 793.7 rounds to 794; at 110 % it is 873.07, rounded
    // to 873.
    return qRound(210 / 25.4 * ablak->logicalDpiX() * szazalek / 100);
}

// Writes the mode and percentage under the keys that zoomRememberedPerOrientation shows the
// portrait preview saving to and reading from.
void zoomTarolas(tb::RegistryStore &registry, const QString &mod, const QString &szazalek)
{
    registry.write(beallitas::ElokepZoomAllo, mod);
    registry.write(beallitas::ElokepZoomSzazalekAllo.szovegkent(), szazalek);
}

} // namespace

class TestReportsPreview : public QObject
{
    Q_OBJECT

private slots:
    // The rules without widgets.
    void zoomSteps_data();
    void zoomSteps();
    void fittingPercent_data();
    void fittingPercent();
    void storedZoom_data();
    void storedZoom();
    void startingRange_data();
    void startingRange();
    void leavingFields_data();
    void leavingFields();
    void pageListOnOk_data();
    void pageListOnOk();
    void applyingSettings();

    // The preview window.
    void openingState();
    void paging_data();
    void paging();
    void zoomKeys();
    void zoomLimits_data();
    void zoomLimits();
    void wheelScrolls();
    void zoomRememberedPerOrientation();
    void windowSize_data();
    void windowSize();
    void printing_data();
    void printing();
    void pageListFromSettings_data();
    void pageListFromSettings();
    void settingsChangePages_data();
    void settingsChangePages();
    void printFailureKeepsPreviewOpen();
    void noSecondPrintWhilePrinting();
    void pdfExport_data();
    void pdfExport();
    void previewFunction_data();
    void previewFunction();

    // The printer settings window.
    void settingsWindowFields();
    void marginQuestion_data();
    void marginQuestion();
    void enterMovesOn();
};

void TestReportsPreview::zoomSteps_data()
{
    QTest::addColumn<ZoomMod>("mod");
    QTest::addColumn<int>("szazalek");
    QTest::addColumn<double>("hatalyos");
    QTest::addColumn<bool>("nagyit");
    QTest::addColumn<ZoomMod>("vartMod");
    QTest::addColumn<int>("vartSzazalek");

    // One step moves the percentage by 10 in either direction.
    QTest::newRow("percentage in") << ZoomMod::Szazalek << 100 << 100.0 << true << ZoomMod::Szazalek << 110;
    QTest::newRow("percentage out") << ZoomMod::Szazalek << 100 << 100.0 << false << ZoomMod::Szazalek << 90;
    // 495 + 10 = 505 is clamped to the 500 ceiling.
    QTest::newRow("in up to 500") << ZoomMod::Szazalek << 495 << 495.0 << true << ZoomMod::Szazalek << 500;
    QTest::newRow("no further in at 500")
        << ZoomMod::Szazalek << 500 << 500.0 << true << ZoomMod::Szazalek << 500;
    // 15 - 10 = 5 is raised to the 10 floor.
    QTest::newRow("out down to 10") << ZoomMod::Szazalek << 15 << 15.0 << false << ZoomMod::Szazalek << 10;
    QTest::newRow("no further out at 10")
        << ZoomMod::Szazalek << 10 << 10.0 << false << ZoomMod::Szazalek << 10;
    // Real size leaves its mode for a plain percentage, starting from 100.
    QTest::newRow("real size in") << ZoomMod::Szazszazalek << 100 << 100.0 << true << ZoomMod::Szazalek
                                  << 110;
    // The fitting modes start from their effective percentage, rounded.
    QTest::newRow("whole page in") << ZoomMod::EgeszOldal << 100 << 63.5 << true << ZoomMod::Szazalek << 74;
    QTest::newRow("page width out") << ZoomMod::OldalSzelesseg << 100 << 128.4 << false << ZoomMod::Szazalek
                                    << 118;
    // The effective 9.6 % is already under the 10 % floor, so zooming out returns the zoom
    // unchanged, its mode and stored 100 included.
    QTest::newRow("tiny whole page stays out")
        << ZoomMod::EgeszOldal << 100 << 9.6 << false << ZoomMod::EgeszOldal << 100;
}

void TestReportsPreview::zoomSteps()
{
    QFETCH(ZoomMod, mod);
    QFETCH(int, szazalek);
    QFETCH(double, hatalyos);
    QFETCH(bool, nagyit);
    const Zoom z{mod, szazalek};
    // The effective percentage only matters for the fitting modes; percentage rows pass the same
    // value as the stored one.
    const Zoom uj = nagyit ? tb::Nagyitas(z, hatalyos) : tb::Kicsinyites(z, hatalyos);
    QTEST(uj.mod, "vartMod");
    QTEST(uj.szazalek, "vartSzazalek");
}

void TestReportsPreview::fittingPercent_data()
{
    QTest::addColumn<ZoomMod>("mod");
    QTest::addColumn<QSizeF>("papir");
    QTest::addColumn<QSizeF>("hely");
    QTest::addColumn<double>("vart");

    // A4 at 96 dpi is 793.7 x 1122.5 pixels.
    const QSizeF a4(210, 297);
    // A4 at 96 dpi is 1122.5 pixels tall; 561.26 / 1122.5 is 50 %, while the width would allow
    // 1000 / 793.7 = 126 %, so the smaller, the height, wins.
    QTest::newRow("whole page: the height decides")
        << ZoomMod::EgeszOldal << a4 << QSizeF(1000, 561.26) << 50.0;
    // 396.85 / 793.7 = 50 % for the width, far below what the 2000 pixel height allows.
    QTest::newRow("whole page: the width decides")
        << ZoomMod::EgeszOldal << a4 << QSizeF(396.85, 2000) << 50.0;
    // 1587.4 / 793.7 = 200 %; the 100 pixel height plays no part for page width.
    QTest::newRow("page width") << ZoomMod::OldalSzelesseg << a4 << QSizeF(1587.4, 100) << 200.0;
    // Transposed, the landscape page is 1122.5 pixels wide, so 1122.5 pixels of room is exactly
    // 100 %.
    QTest::newRow("landscape page width")
        << ZoomMod::OldalSzelesseg << a4.transposed() << QSizeF(1122.5, 100) << 100.0;
    QTest::newRow("real size ignores the room") << ZoomMod::Szazszazalek << a4 << QSizeF(10, 10) << 100.0;
    // With no room the result does not fall below 1 %.
    QTest::newRow("no room at all: 1 %") << ZoomMod::EgeszOldal << a4 << QSizeF(0, 0) << 1.0;
}

void TestReportsPreview::fittingPercent()
{
    QFETCH(ZoomMod, mod);
    QFETCH(QSizeF, papir);
    QFETCH(QSizeF, hely);
    QFETCH(double, vart);
    // 96 dpi is passed explicitly, so the rows do not depend on the screen; the tolerance is a
    // hundredth of a percentage point.
    QVERIFY(std::abs(tb::HatalyosSzazalek({mod, 100}, papir, hely, 96) - vart) < 0.01);
}

void TestReportsPreview::storedZoom_data()
{
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QString>("szazalek");
    QTest::addColumn<ZoomMod>("vartMod");
    QTest::addColumn<int>("vartSzazalek");

    // Values are stored as text; 900 is clamped to 500, an unparsable "sok" gives 100, a fitting
    // mode reports 100 whatever percentage is stored, and an unknown mode falls back to real size.
    QTest::newRow("percentage") << u"zsPercentage"_s << u"130"_s << ZoomMod::Szazalek << 130;
    QTest::newRow("percentage beyond the limit") << u"zsPercentage"_s << u"900"_s << ZoomMod::Szazalek << 500;
    QTest::newRow("unreadable percentage") << u"zsPercentage"_s << u"sok"_s << ZoomMod::Szazalek << 100;
    QTest::newRow("whole page ignores the percentage")
        << u"zsWholePage"_s << u"130"_s << ZoomMod::EgeszOldal << 100;
    QTest::newRow("page width") << u"zsPageWidth"_s << QString() << ZoomMod::OldalSzelesseg << 100;
    QTest::newRow("unknown mode: real size") << u"zsValami"_s << u"130"_s << ZoomMod::Szazszazalek << 100;
}

void TestReportsPreview::storedZoom()
{
    QFETCH(QString, mod);
    QFETCH(QString, szazalek);
    tb::test::TestEnv env;
    tb::RegistryStore &registry = env.context().registry();
    // Only the landscape keys are written, and loading with true reads those.
    registry.write(beallitas::ElokepZoomFekvo, mod);
    registry.write(beallitas::ElokepZoomSzazalekFekvo.szovegkent(), szazalek);

    const Zoom z = tb::ZoomBetoltes(registry, true);
    QTEST(z.mod, "vartMod");
    QTEST(z.szazalek, "vartSzazalek");
    // The portrait documents keep their own.
    QCOMPARE(tb::ZoomBetoltes(registry, false), Zoom{});
}

void TestReportsPreview::startingRange_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<OldalTartomany>("tartomany");
    QTest::addColumn<QString>("tol");
    QTest::addColumn<QString>("ig");

    QTest::newRow("all pages") << QString() << OldalTartomany::Osszes << QString() << QString();
    // Surrounding spaces are trimmed and the two sides of the dash become the from and to fields.
    QTest::newRow("a range, trimmed") << u" 2 - 5 "_s << OldalTartomany::Resz << u"2"_s << u"5"_s;
    QTest::newRow("a range without its start") << u"-4"_s << OldalTartomany::Resz << QString() << u"4"_s;
    // A single page number opens on the current page option with both fields empty.
    QTest::newRow("one page: the current one")
        << u"3"_s << OldalTartomany::Aktualis << QString() << QString();
}

void TestReportsPreview::startingRange()
{
    QFETCH(QString, lista);
    tb::Nyomtatvany dokumentum;
    // The margins 12.4 and 9.6 mm come out as whole millimetres, 12 and 10, as the checks below
    // expect.
    dokumentum.oldal.margok = QMarginsF(7, 12.4, 7, 9.6);
    // Printer, tray, copies and duplex are filled in this order, and the settings start from them.
    dokumentum.nyomtato = {u"Pénztári mátrix"_s, u"Kézi adagoló"_s, 2, true, false};

    // The page list decides the range option and fields; the printer fields are copied from the
    // document.
    const NyomtatasiBeallitasok b = tb::BeallitasKezdoErtekek(dokumentum, lista);
    QTEST(b.tartomany, "tartomany");
    QTEST(b.oldaltol, "tol");
    QTEST(b.oldalig, "ig");
    QCOMPARE(b.nyomtato, u"Pénztári mátrix"_s);
    QCOMPARE(b.talca, u"Kézi adagoló"_s);
    QCOMPARE(b.peldany, 2);
    QVERIFY(b.duplex);
    QCOMPARE(b.felsoMargo, 12);
    QCOMPARE(b.alsoMargo, 10);
}

void TestReportsPreview::leavingFields_data()
{
    QTest::addColumn<bool>("peldanyszam");
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<QString>("vart");

    // Leaving the copies field never yields less than 1: empty and zero become 1, leading zeros
    // are dropped, and 999 stays.
    QTest::newRow("copies: empty") << true << QString() << u"1"_s;
    QTest::newRow("copies: zero") << true << u"0"_s << u"1"_s;
    QTest::newRow("copies: leading zeros") << true << u"007"_s << u"7"_s;
    QTest::newRow("copies: the most") << true << u"999"_s << u"999"_s;
    // A page field left empty stays empty, unlike the copies field; zero still becomes 1.
    QTest::newRow("page: empty stays empty") << false << QString() << QString();
    QTest::newRow("page: zero") << false << u"0"_s << u"1"_s;
    QTest::newRow("page: a number") << false << u"12"_s << u"12"_s;
}

void TestReportsPreview::leavingFields()
{
    QFETCH(bool, peldanyszam);
    QFETCH(QString, beirt);
    QTEST(peldanyszam ? tb::PeldanyszamKilepes(beirt) : tb::OldalszamKilepes(beirt), "vart");
}

void TestReportsPreview::pageListOnOk_data()
{
    QTest::addColumn<OldalTartomany>("tartomany");
    QTest::addColumn<QString>("tol");
    QTest::addColumn<QString>("ig");
    QTest::addColumn<QString>("lista");

    // With all pages chosen the from and to fields are ignored and the list is empty.
    QTest::newRow("all pages") << OldalTartomany::Osszes << u"2"_s << u"3"_s << QString();
    QTest::newRow("the current page") << OldalTartomany::Aktualis << QString() << QString() << u"2"_s;
    QTest::newRow("a range") << OldalTartomany::Resz << u"2"_s << u"3"_s << u"2-3"_s;
    // A range of zeros, like an empty range, ends up as the empty list, meaning all pages.
    QTest::newRow("a range of zeros: all pages") << OldalTartomany::Resz << u"0"_s << u"0"_s << QString();
    QTest::newRow("an empty range: all pages") << OldalTartomany::Resz << QString() << QString() << QString();
}

void TestReportsPreview::pageListOnOk()
{
    QFETCH(OldalTartomany, tartomany);
    QFETCH(QString, tol);
    QFETCH(QString, ig);
    NyomtatasiBeallitasok b;
    b.tartomany = tartomany;
    b.oldaltol = tol;
    b.oldalig = ig;
    // The adjustment the OK button makes runs first, and the list text is built from its result
    // with page 2 as the current page.
    tb::RendbenIgazitas(b);
    QTEST(tb::OldalListaSzoveg(b, 2), "lista");
}

void TestReportsPreview::applyingSettings()
{
    tb::Nyomtatvany dokumentum;
    dokumentum.oldal.margok = QMarginsF(7, 8, 7, 8);
    // Starts false so the check below shows applying the settings turns it on.
    dokumentum.nyomtato.levalogatas = false;
    // An empty page list starts from all pages, with the document's margins.
    NyomtatasiBeallitasok b = tb::BeallitasKezdoErtekek(dokumentum, {});
    b.peldany = 4;
    b.nyomtato = u"Pénztári mátrix"_s;
    b.duplex = true;

    // Same margins: the pages stay.
    QVERIFY(!tb::BeallitasokAlkalmazasa(b, dokumentum));
    QCOMPARE(dokumentum.nyomtato.peldany, 4);
    QCOMPARE(dokumentum.nyomtato.nyomtato, u"Pénztári mátrix"_s);
    QVERIFY(dokumentum.nyomtato.duplex);
    QVERIFY(dokumentum.nyomtato.levalogatas);

    b.alsoMargo = 20;
    // Changing only the bottom margin to 20 reports a change and writes it into the document's
    // margins.
    QVERIFY(tb::BeallitasokAlkalmazasa(b, dokumentum));
    QCOMPARE(dokumentum.oldal.margok, QMarginsF(7, 8, 7, 20));
}

void TestReportsPreview::openingState()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // The context takes ownership of the help double; the raw pointer stays valid while the
    // context lives and lets the test read the topics asked for.
    auto *sugo = new tb::test::RecordingHelp;
    k.env.context().setHelpService(std::unique_ptr<tb::HelpService>(sugo));
    // A stored size keeps the window from opening maximised.
    k.registry().write(beallitas::AblakMeretElokep, u"1180x760"_s);
    auto f = k.elokep();
    QVERIFY(f);

    QCOMPARE(f->windowTitle(), u"Nyomtatási előkép"_s);
    QCOMPARE(elem<QLabel>(f.get(), u"AblakFejFelirat"_s)->text(), u"Nyomtatási előkép"_s);
    QCOMPARE(elem<QLabel>(f.get(), u"OldalszamLabel"_s)->text(), u"1. oldal / 3"_s);
    // Focus arrives through the event loop after activation, so the check retries.
    QTRY_COMPARE(QApplication::focusWidget(), elem<QWidget>(f.get(), u"NyomtatasBtn"_s));
    // Opening the preview generates the document exactly once.
    QCOMPARE(k.osszeallitasok, 1);
    // Real size: the paper's width on the screen's logical dots per inch.
    QCOMPARE(kepMeret(f.get()).width(), a4Szelesseg(f.get(), 100));
    // F1 asks the help service for the preview's own topic.
    QTest::keyClick(f.get(), Qt::Key_F1);
    QCOMPARE(sugo->topics, QStringList{u"nyomtatasielokep.htm"_s});
    tb::test::kepernyokep(f.get(), u"TPreviewForm"_s);
}

void TestReportsPreview::paging_data()
{
    QTest::addColumn<QStringList>("lepesek");
    QTest::addColumn<int>("oldal");

    QTest::newRow("next page") << QStringList{u"HatraLapozBtn"_s} << 2;
    // Each Page Down moves one page forward: 1 to 2 to 3.
    QTest::newRow("PgDn twice") << QStringList{u"PgDown"_s, u"PgDown"_s} << 3;
    // End jumps to page 3, and neither Page Down nor the next button goes past the last page.
    QTest::newRow("no page after the last") << QStringList{u"End"_s, u"PgDown"_s, u"HatraLapozBtn"_s} << 3;
    QTest::newRow("no page before the first") << QStringList{u"PgUp"_s, u"EloreLapozBtn"_s} << 1;
    QTest::newRow("last, then back one") << QStringList{u"UtolsoOldalBtn"_s, u"PgUp"_s} << 2;
    QTest::newRow("last, then previous by button") << QStringList{u"End"_s, u"EloreLapozBtn"_s} << 2;
    QTest::newRow("last, then first") << QStringList{u"End"_s, u"Home"_s} << 1;
    QTest::newRow("first by button") << QStringList{u"PgDown"_s, u"ElsoOldalBtn"_s} << 1;
}

void TestReportsPreview::paging()
{
    QFETCH(QStringList, lepesek);
    QFETCH(int, oldal);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    auto f = k.elokep();
    QVERIFY(f);
    // The first page's picture is kept to tell later whether the shown picture changed.
    const QImage elso = elem<QLabel>(f.get(), u"OldalKep"_s)->pixmap().toImage();
    for (const QString &lepes : std::as_const(lepesek))
        muvelet(f.get(), lepes);

    QCOMPARE(f->aktualisOldal(), oldal);
    QCOMPARE(elem<QLabel>(f.get(), u"OldalszamLabel"_s)->text(), QString::number(oldal) + u". oldal / 3"_s);
    // The picture is that page's.
    QCOMPARE(elem<QLabel>(f.get(), u"OldalKep"_s)->pixmap().toImage() == elso, oldal == 1);
}

void TestReportsPreview::zoomKeys()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // A fixed window size gives the fitting modes a known room.
    k.registry().write(beallitas::AblakMeretElokep, u"1100x900"_s);
    auto f = k.elokep();
    QVERIFY(f);
    TPreviewForm *a = f.get();
    QCOMPARE(f->zoom(), Zoom{});

    // Checks both the stored zoom and the width of the picture actually shown, so a zoom value not
    // applied to the image fails.
    const auto szazalek = [a](int vart) {
        return a->zoom() == Zoom{ZoomMod::Szazalek, vart} && kepMeret(a).width() == a4Szelesseg(a, vart);
    };
    QTest::keyClick(a, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(szazalek(110));
    kattint(a, u"NagyitBtn"_s);
    QVERIFY(szazalek(120));
    // The wheel with Ctrl held zooms one step per notch instead of scrolling.
    gorgetes(a, 120, Qt::ControlModifier);
    QVERIFY(szazalek(130));
    gorgetes(a, -120, Qt::ControlModifier);
    QVERIFY(szazalek(120));
    QTest::keyClick(a, Qt::Key_Minus, Qt::KeypadModifier);
    QVERIFY(szazalek(110));
    kattint(a, u"KicsinyitBtn"_s);
    QVERIFY(szazalek(100));

    // Alt+H: the whole page shows.
    QWidget *nezet = elem<QScrollArea>(a, u"ppViewer1"_s)->viewport();
    QTest::keyClick(a, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(f->zoom().mod, ZoomMod::EgeszOldal);
    QVERIFY(kepMeret(a).width() <= nezet->width() && kepMeret(a).height() <= nezet->height());
    // The whole page must fit and still fill the viewer's height to within 40 pixels.
    QVERIFY(kepMeret(a).height() > nezet->height() - 40);
    // "+" goes on from the percentage the whole page showed at.
    const int egeszOldal = int(std::lround(f->hatalyosSzazalek()));
    QTest::keyClick(a, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(f->zoom(), (Zoom{ZoomMod::Szazalek, egeszOldal + 10}));

    // Alt+S: the page's width fills the viewer.
    QTest::keyClick(a, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(f->zoom().mod, ZoomMod::OldalSzelesseg);
    QVERIFY(kepMeret(a).width() <= nezet->width());
    // The page width must fit and fill the viewer's width to within 60 pixels.
    QVERIFY(kepMeret(a).width() > nezet->width() - 60);
    const int oldalSzelesseg = int(std::lround(f->hatalyosSzazalek()));
    gorgetes(a, -120, Qt::ControlModifier);
    // One notch out from page width leaves the fitting mode and goes 10 below its rounded
    // percentage.
    QCOMPARE(f->zoom(), (Zoom{ZoomMod::Szazalek, oldalSzelesseg - 10}));
}

void TestReportsPreview::zoomLimits_data()
{
    QTest::addColumn<int>("kezdet");
    QTest::addColumn<bool>("nagyit");
    QTest::addColumn<int>("vart");

    // 480 goes to 490, then 500, and the remaining three presses leave it there; 30 goes to 20,
    // then 10, and stays.
    QTest::newRow("+ stops at 500") << 480 << true << 500;
    QTest::newRow("- stops at 10") << 30 << false << 10;
}

void TestReportsPreview::zoomLimits()
{
    QFETCH(int, kezdet);
    QFETCH(bool, nagyit);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    zoomTarolas(k.registry(), u"zsPercentage"_s, QString::number(kezdet));
    auto f = k.elokep();
    QVERIFY(f);
    // The stored percentage is used as it is on opening.
    QCOMPARE(f->zoom().szazalek, kezdet);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(f.get(), nagyit ? Qt::Key_Plus : Qt::Key_Minus, Qt::KeypadModifier);
    QTEST(f->zoom().szazalek, "vart");
}

void TestReportsPreview::wheelScrolls()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // At 200 % the page is taller than the viewer, so the vertical scroll bar has a range to move
    // in.
    zoomTarolas(k.registry(), u"zsPercentage"_s, u"200"_s);
    auto f = k.elokep();
    QVERIFY(f);
    QScrollBar *sav = elem<QScrollArea>(f.get(), u"ppViewer1"_s)->verticalScrollBar();
    QCOMPARE(sav->value(), 0);
    gorgetes(f.get(), -120, Qt::NoModifier);
    // One notch down without modifiers scrolls by 20.
    QCOMPARE(sav->value(), 20);
    gorgetes(f.get(), -120, Qt::NoModifier);
    gorgetes(f.get(), 120, Qt::NoModifier);
    // A notch down and a notch up cancel each other.
    QCOMPARE(sav->value(), 20);
    // Without Ctrl the wheel never touches the zoom.
    QCOMPARE(f->zoom().szazalek, 200);
    // A new page starts at its top.
    QTest::keyClick(f.get(), Qt::Key_PageDown);
    QCOMPARE(sav->value(), 0);
}

void TestReportsPreview::zoomRememberedPerOrientation()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // Sets the document's orientation before each opening, so each window reads the zoom stored
    // for that orientation.
    const auto nyitas = [&k](bool fekvo) {
        k.dokumentum.oldal.tajolas = fekvo ? QPageLayout::Landscape : QPageLayout::Portrait;
        return k.elokep();
    };
    {
        auto f = nyitas(false);
        QVERIFY(f);
        // Three steps from real size give 130 %.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.get(), Qt::Key_Plus, Qt::KeypadModifier);
        // Cancelling still saves the zoom; the values are read after the window is destroyed at
        // the end of the block.
        kattint(f.get(), u"MegseBtn"_s);
        QCOMPARE(f->result(), int(QDialog::Rejected));
    }
    QCOMPARE(k.registry().read(beallitas::ElokepZoomAllo), u"zsPercentage"_s);
    QCOMPARE(k.registry().read(beallitas::ElokepZoomSzazalekAllo.szovegkent()), u"130"_s);
    {
        auto f = nyitas(true);
        QVERIFY(f);
        QCOMPARE(f->zoom(), Zoom{});
        QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(f->zoom().mod, ZoomMod::OldalSzelesseg);
        // Escape closes the landscape preview, which saves page width under the landscape keys and
        // leaves the portrait ones as they were.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    }
    QCOMPARE(k.registry().read(beallitas::ElokepZoomFekvo), u"zsPageWidth"_s);
    QCOMPARE(k.registry().read(beallitas::ElokepZoomAllo), u"zsPercentage"_s);

    // Reopening each orientation gets back what it saved: 130 % for portrait, page width for
    // landscape.
    auto allo = nyitas(false);
    QVERIFY(allo);
    QCOMPARE(allo->zoom(), (Zoom{ZoomMod::Szazalek, 130}));
    // The portrait window is closed before the landscape one opens.
    allo->reject();
    auto fekvo = nyitas(true);
    QVERIFY(fekvo);
    QCOMPARE(fekvo->zoom().mod, ZoomMod::OldalSzelesseg);
}

void TestReportsPreview::windowSize_data()
{
    QTest::addColumn<QString>("tarolt");
    QTest::addColumn<QString>("vart");
    QTest::addColumn<bool>("maximalt");

    // With no stored size the window opens maximised and writes "MAX" at once; closing writes the
    // same value again.
    QTest::newRow("nothing stored: maximised") << QString() << u"MAX"_s << true;
    QTest::newRow("a stored size") << u"1100x700"_s << u"1100x700"_s << false;
}

void TestReportsPreview::windowSize()
{
    QFETCH(QString, tarolt);
    QFETCH(QString, vart);
    QFETCH(bool, maximalt);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // A null string means nothing is written at all, which differs from writing an empty value.
    if (!tarolt.isNull())
        k.registry().write(beallitas::AblakMeretElokep, tarolt);

    auto f = k.elokep();
    QVERIFY(f);
    QCOMPARE(k.registry().read(beallitas::AblakMeretElokep), vart);
    QCOMPARE(f->isMaximized(), maximalt);
    if (!maximalt)
        QCOMPARE(f->size(), QSize(1100, 700));
    f->reject();
    QCOMPARE(k.registry().read(beallitas::AblakMeretElokep), vart);
}

void TestReportsPreview::printing_data()
{
    QTest::addColumn<QString>("duplexBeallitas");
    QTest::addColumn<QString>("duplex");
    QTest::addColumn<int>("kuldes");
    QTest::addColumn<int>("peldany");

    // With the duplex setting "2" and duplex on, collation is simulated by sending one copy three
    // times; with "1" the printer collates one job of three copies; one-sided printing is one job
    // of three copies either way.
    QTest::newRow("simulated collation: one copy three times") << u"2"_s << u"Engedélyezve"_s << 3 << 1;
    QTest::newRow("the printer collates: three copies once") << u"1"_s << u"Engedélyezve"_s << 1 << 3;
    QTest::newRow("one-sided: three copies once") << u"2"_s << u"Letiltva"_s << 1 << 3;
}

void TestReportsPreview::printing()
{
    QFETCH(QString, duplexBeallitas);
    QFETCH(QString, duplex);
    QFETCH(int, peldany);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // The duplex setting is stored as text before the preview opens and reads it.
    k.registry().write(beallitas::Duplex.szovegkent(), duplexBeallitas);
    auto f = k.elokep();
    QVERIFY(f);
    QVERIFY(beallitasokkal(f.get(), [&duplex](TNyomtBeallForm *d) {
        szoveg(d, u"EditPeldanyszam"_s, u"3"_s);
        valaszt(d, u"ComboDuplex"_s, duplex);
    }));
    // F9 prints and closes the preview as accepted.
    QTest::keyClick(f.get(), Qt::Key_F9);

    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QTEST(int(k.kuldesek().size()), "kuldes");
    for (const auto &kuldes : std::as_const(k.kuldesek())) {
        QCOMPARE(kuldes.job.printer, u"Irodai lézer"_s);
        QCOMPARE(kuldes.job.documentName, DokumentumNev);
        // No page list was chosen, so every send holds all three pages.
        QCOMPARE(kuldes.job.pages, (Oldalak{1, 2, 3}));
        QCOMPARE(kuldes.job.copies, peldany);
        QCOMPARE(kuldes.job.duplex, duplex == u"Engedélyezve"_s);
        // Every send is marked as collated, whether the copies are simulated or not.
        QVERIFY(kuldes.job.collate);
    }
    // The copies chosen in the settings window are written back into the document.
    QCOMPARE(k.dokumentum.nyomtato.peldany, 3);
}

void TestReportsPreview::pageListFromSettings_data()
{
    QTest::addColumn<QString>("lapozas");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("tol");
    QTest::addColumn<QString>("ig");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<Oldalak>("oldalak");

    // The range 2 to 3 gives the list "2-3"; zeros give all pages; the current page and all pages
    // rows page forward first so the current page is 2.
    QTest::newRow("pages 2 to 3") << QString() << u"RBResz"_s << u"2"_s << u"3"_s << u"2-3"_s
                                  << Oldalak{2, 3};
    QTest::newRow("range of zeros: all pages")
        << QString() << u"RBResz"_s << u"0"_s << u"0"_s << QString() << Oldalak{1, 2, 3};
    QTest::newRow("the current page")
        << u"PgDown"_s << u"RBAktualis"_s << QString() << QString() << u"2"_s << Oldalak{2};
    QTest::newRow("all pages") << u"PgDown"_s << u"RBOsszes"_s << QString() << QString() << QString()
                               << Oldalak{1, 2, 3};
}

void TestReportsPreview::pageListFromSettings()
{
    QFETCH(QString, lapozas);
    QFETCH(QString, radio);
    QFETCH(QString, tol);
    QFETCH(QString, ig);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    auto f = k.elokep();
    QVERIFY(f);
    // An empty step leaves the preview on page 1.
    if (!lapozas.isEmpty())
        muvelet(f.get(), lapozas);
    QVERIFY(beallitasokkal(f.get(), [&](TNyomtBeallForm *d) {
        elem<QRadioButton>(d, radio)->click();
        szoveg(d, u"EditOldaltol"_s, tol);
        szoveg(d, u"EditOldalig"_s, ig);
    }));
    // The list is the text the preview keeps after OK, and the F9 send prints exactly those pages.
    QTEST(f->oldalLista(), "lista");
    QTest::keyClick(f.get(), Qt::Key_F9);
    QCOMPARE(k.kuldesek().size(), 1);
    QTEST(k.kuldesek().first().job.pages, "oldalak");
}

void TestReportsPreview::settingsChangePages_data()
{
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<int>("ertek");
    QTest::addColumn<int>("osszeallitas");
    QTest::addColumn<int>("oldal");
    QTest::addColumn<int>("oldalSzam");
    QTest::addColumn<QString>("lista");

    // The preview is on page 2 with the pages 2-3 chosen.
    QTest::newRow("copies only: the pages stay") << u"EditPeldanyszam"_s << 2 << 1 << 2 << 3 << u"2-3"_s;
    QTest::newRow("top margin: generated again, all pages")
        << u"FelsoMargo"_s << 40 << 2 << 1 << 4 << QString();
    QTest::newRow("bottom margin: generated again, all pages")
        << u"Alsomargo"_s << 40 << 2 << 1 << 4 << QString();
}

void TestReportsPreview::settingsChangePages()
{
    QFETCH(QString, mezo);
    QFETCH(int, ertek);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    auto f = k.elokep();
    QVERIFY(f);
    // Sets the list directly, so the settings window must open on the range option.
    f->OldalListaBeallitas(u"2-3"_s);
    QTest::keyClick(f.get(), Qt::Key_PageDown);
    QVERIFY(beallitasokkal(f.get(), [&](TNyomtBeallForm *d) {
        QVERIFY(elem<QRadioButton>(d, u"RBResz"_s)->isChecked());
        // The margins are spin boxes; the copies field is a line edit, which gets the value as
        // text.
        if (auto *margo = d->findChild<QSpinBox *>(mezo))
            margo->setValue(ertek);
        else
            szoveg(d, mezo, QString::number(ertek));
    }));
    QTEST(k.osszeallitasok, "osszeallitas");
    QTEST(f->aktualisOldal(), "oldal");
    QTEST(f->oldalSzam(), "oldalSzam");
    QTEST(f->oldalLista(), "lista");
    const QMarginsF m = k.dokumentum.oldal.margok;
    // Only the edited margin changes in the document; the other stays at its 8 mm.
    QCOMPARE(m.top(), mezo == u"FelsoMargo"_s ? 40.0 : 8.0);
    QCOMPARE(m.bottom(), mezo == u"Alsomargo"_s ? 40.0 : 8.0);
}

void TestReportsPreview::printFailureKeepsPreviewOpen()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    auto f = k.elokep();
    QVERIFY(f);
    // The recorder now reports failure for the next print.
    k.nyomtatok->felvevo.answer = false;
    QTest::keyClick(f.get(), Qt::Key_F9);

    // After a failed print the preview stays open, shows the message naming the printer, and its
    // print button is enabled again.
    QVERIFY(f->isVisible());
    QCOMPARE(
        k.env.messages().texts(),
        QStringList{
            u"A dokumentum nyomtatása nem sikerült! Ellenőrizze, hogy a(z) Irodai lézer nyomtató be van-e "
            u"kapcsolva és elérhető-e!"_s});
    auto *nyomtatas = elem<QToolButton>(f.get(), u"NyomtatasBtn"_s);
    QVERIFY(nyomtatas->isEnabled());
    // Once the printer answers, the same window prints.
    k.nyomtatok->felvevo.answer = true;
    kattint(f.get(), u"NyomtatasBtn"_s);
    // The failed send was recorded too, so the successful retry makes two.
    QCOMPARE(k.kuldesek().size(), 2);
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TestReportsPreview::noSecondPrintWhilePrinting()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    auto f = k.elokep();
    QVERIFY(f);
    auto *nyomtatas = elem<QToolButton>(f.get(), u"NyomtatasBtn"_s);
    bool tiltott = false;
    // Runs during the send: records whether the print button is disabled, then tries the button
    // and F9 again.
    k.nyomtatok->kuldeskor = [&] {
        tiltott = !nyomtatas->isEnabled();
        nyomtatas->click();
        QTest::keyClick(f.get(), Qt::Key_F9);
    };
    QTest::keyClick(f.get(), Qt::Key_F9);
    QVERIFY(tiltott);
    // Neither attempt made during the send starts a second one.
    QCOMPARE(k.kuldesek().size(), 1);
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TestReportsPreview::pdfExport_data()
{
    QTest::addColumn<QString>("fajlNev"); // within the temporary folder
    QTest::addColumn<bool>("irva");

    QTest::newRow("saved") << u"elokep.pdf"_s << true;
    // A file in a folder that does not exist cannot be written, and the export reports failure
    // instead.
    QTest::newRow("folder missing: not written") << u"nincs/elokep.pdf"_s << false;
}

void TestReportsPreview::pdfExport()
{
    QFETCH(QString, fajlNev);
    QFETCH(bool, irva);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    QTemporaryDir mappa;
    QVERIFY(mappa.isValid());
    // The stored PDF folder is where the file dialog's suggestion points.
    k.registry().write(beallitas::PdfPath, mappa.path());
    const QString fajl = mappa.filePath(fajlNev);
    // The file dialog double answers with this path, in place of a user's choice.
    k.fajlok->answers << fajl;
    // Answers No to the question whether to open the PDF now.
    k.env.messages().answerNext(Answer::No);
    auto f = k.elokep();
    QVERIFY(f);

    // Alt+P starts the export; the check retries until the file dialog has been asked.
    QTest::keyClick(f.get(), Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(k.fajlok->asked.size(), 1);
    QCOMPARE(k.fajlok->asked.first().pathOrFolder,
             QDir(mappa.path()).filePath(u"Bevételi pénztárbizonylat (B00001-2026).pdf"_s));
    // Exporting leaves the preview open in both rows.
    QVERIFY(f->isVisible());
    QCOMPARE(QFile::exists(fajl), irva);
    if (irva) {
        QCOMPARE(k.env.messages().texts(), QStringList{u"Szeretné most megnyitni a PDF dokumentumot?"_s});
        QPdfDocument pdf(nullptr);
        QCOMPARE(pdf.load(fajl), QPdfDocument::Error::None);
        // The PDF has the same three pages as the preview.
        QCOMPARE(pdf.pageCount(), 3);
    } else {
        QVERIFY(k.env.messages().texts().value(0).startsWith(u"A PDF fájl mentése nem sikerült!"_s));
    }
}

void TestReportsPreview::previewFunction_data()
{
    QTest::addColumn<int>("billentyu");
    QTest::addColumn<bool>("nyomtatott");

    // F9 prints, so the function reports true and one send is made; Escape closes, so it reports
    // false and nothing is sent.
    QTest::newRow("printed") << int(Qt::Key_F9) << true;
    QTest::newRow("closed") << int(Qt::Key_Escape) << false;
}

void TestReportsPreview::previewFunction()
{
    QFETCH(int, billentyu);
    QFETCH(bool, nyomtatott);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    bool megnyilt = false;
    // The handler is registered before the call because the call opens the preview and returns
    // only after the preview closes; the handler presses the key from inside.
    amikorMegnyilik<TPreviewForm>(
        [billentyu](TPreviewForm *f) {
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTest::keyClick(f, Qt::Key(billentyu));
        },
        &megnyilt, this);
    QCOMPARE(tb::NyomtatasiElokep(k.env.context(), k.dokumentum, nullptr), nyomtatott);
    QVERIFY(megnyilt);
    QCOMPARE(k.kuldesek().size(), nyomtatott ? 1 : 0);
}

void TestReportsPreview::settingsWindowFields()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    NyomtatasiBeallitasok kezdet;
    kezdet.nyomtato = u"Irodai lézer"_s;
    kezdet.talca = u"Kézi adagoló"_s;
    kezdet.duplex = true;
    kezdet.peldany = 2;
    kezdet.felsoMargo = 12;
    kezdet.alsoMargo = 9;
    // Built directly with its opening values, without a preview.
    TNyomtBeallForm d(k.env.context(), kezdet);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.windowTitle(), u"Nyomtató beállítások"_s);
    tb::test::kepernyokep(&d, u"TNyomtBeallForm"_s);

    // Opening values, shown as the window's own.
    QCOMPARE(tetelek(&d, u"NyomtatoCombo"_s), (QStringList{u"Alapértelmezett"_s, u"Irodai lézer"_s,
                                                           u"Pénztári mátrix"_s, u"PDF fájlba nyomtatás"_s}));
    QCOMPARE(elem<QComboBox>(&d, u"NyomtatoCombo"_s)->currentText(), u"Irodai lézer"_s);
    QCOMPARE(tetelek(&d, u"TalcaCombo"_s),
             (QStringList{u"Alapértelmezett"_s, u"Tálca 1"_s, u"Kézi adagoló"_s}));
    QCOMPARE(elem<QComboBox>(&d, u"TalcaCombo"_s)->currentText(), u"Kézi adagoló"_s);
    QCOMPARE(elem<QComboBox>(&d, u"ComboDuplex"_s)->currentText(), u"Engedélyezve"_s);
    // Opening and reading back without changes gives the very same values.
    QCOMPARE(d.ertekek(), kezdet);

    // Every field is reached through its label.
    for (const QString &nev : {u"NyomtatoCombo"_s, u"TalcaCombo"_s, u"ComboDuplex"_s, u"EditPeldanyszam"_s,
                               u"FelsoMargo"_s, u"Alsomargo"_s, u"EditOldaltol"_s, u"EditOldalig"_s}) {
        // Each field must be the buddy of some label, so its label's mnemonic reaches it.
        QWidget *mezo = elem<QWidget>(&d, nev);
        bool van = false;
        for (QLabel *l : d.findChildren<QLabel *>())
            van = van || l->buddy() == mezo;
        QVERIFY2(van, qPrintable(nev));
    }

    // The trays follow the printer; the default printer's trays are offered for "Alapértelmezett".
    valaszt(&d, u"NyomtatoCombo"_s, u"Pénztári mátrix"_s);
    QCOMPARE(tetelek(&d, u"TalcaCombo"_s), QStringList{u"Alapértelmezett"_s});
    valaszt(&d, u"NyomtatoCombo"_s, u"Alapértelmezett"_s);
    QCOMPARE(tetelek(&d, u"TalcaCombo"_s),
             (QStringList{u"Alapértelmezett"_s, u"Tálca 1"_s, u"Kézi adagoló"_s}));
    // Choosing "Alapértelmezett" for printer and tray stores tb::AlapertelmezettNev for both.
    QCOMPARE(d.ertekek().nyomtato, tb::AlapertelmezettNev);
    QCOMPARE(d.ertekek().talca, tb::AlapertelmezettNev);

    // Digits only, three of them; leaving an empty or zero copies field gives 1.
    auto *peldany = elem<QLineEdit>(&d, u"EditPeldanyszam"_s);
    peldany->setFocus();
    peldany->clear();
    // Letters and the dash are refused and only three digits fit, so "1a2-34" becomes "123".
    QTest::keyClicks(peldany, u"1a2-34"_s);
    QCOMPARE(peldany->text(), u"123"_s);
    peldany->clear();
    QTest::keyClicks(peldany, u"0"_s);
    // Leaving the field with a lone zero changes it to 1.
    QTest::keyClick(peldany, Qt::Key_Tab);
    QCOMPARE(peldany->text(), u"1"_s);

    // The page fields open only for "Rész:"; leaving one at 0 gives 1, empty stays empty.
    auto *tol = elem<QLineEdit>(&d, u"EditOldaltol"_s);
    auto *ig = elem<QLineEdit>(&d, u"EditOldalig"_s);
    // The page fields stay disabled until the range option is chosen.
    QVERIFY(!tol->isEnabled() && !ig->isEnabled());
    elem<QRadioButton>(&d, u"RBResz"_s)->click();
    QVERIFY(tol->isEnabled() && ig->isEnabled());
    tol->setFocus();
    // "00" is a zero, which leaving the field changes to 1, and the Tab moves on to the to field.
    QTest::keyClicks(tol, u"00"_s);
    QTest::keyClick(tol, Qt::Key_Tab);
    QCOMPARE(tol->text(), u"1"_s);
    QCOMPARE(QApplication::focusWidget(), ig);
    QTest::keyClick(ig, Qt::Key_Tab);
    QCOMPARE(ig->text(), QString());

    // The arrows keep a margin within 1..50; two digits may be typed.
    auto *felso = elem<QSpinBox>(&d, u"FelsoMargo"_s);
    // The arrows stop at 50 on the way up and at 1 on the way down.
    felso->setValue(50);
    felso->stepUp();
    QCOMPARE(felso->value(), 50);
    felso->setValue(1);
    felso->stepDown();
    QCOMPARE(felso->value(), 1);
    felso->selectAll();
    // Of the three typed digits the third is refused, leaving 75.
    QTest::keyClicks(felso, u"753"_s);
    QCOMPARE(felso->value(), 75);

    // A margin edited: the whole document only.
    QVERIFY(elem<QRadioButton>(&d, u"RBOsszes"_s)->isChecked());
    QVERIFY(!elem<QRadioButton>(&d, u"RBAktualis"_s)->isEnabled());
    QVERIFY(!elem<QRadioButton>(&d, u"RBResz"_s)->isEnabled());
    QVERIFY(!tol->isEnabled());
}

void TestReportsPreview::marginQuestion_data()
{
    QTest::addColumn<int>("felso");
    QTest::addColumn<int>("also");
    QTest::addColumn<bool>("kerdez");
    QTest::addColumn<int>("valasz");
    QTest::addColumn<bool>("elfogadva");

    // 50 + 50 = 100 mm together asks nothing; 51 + 50 and 60 + 50 exceed 100 and ask the question.
    QTest::newRow("100 mm together: no question") << 50 << 50 << false << int(Answer::Yes) << true;
    QTest::newRow("more, accepted") << 51 << 50 << true << int(Answer::Yes) << true;
    QTest::newRow("more, refused: the window stays") << 60 << 50 << true << int(Answer::No) << false;
}

void TestReportsPreview::marginQuestion()
{
    QFETCH(int, felso);
    QFETCH(int, also);
    QFETCH(bool, kerdez);
    QFETCH(int, valasz);
    QFETCH(bool, elfogadva);
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // Opens with default settings, without a preview.
    TNyomtBeallForm d(k.env.context(), {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    elem<QSpinBox>(&d, u"FelsoMargo"_s)->setValue(felso);
    elem<QSpinBox>(&d, u"Alsomargo"_s)->setValue(also);
    // The answer is queued before F10 confirms the window, which asks the question.
    k.env.messages().answerNext(Answer(valasz));
    QTest::keyClick(&d, Qt::Key_F10);

    QCOMPARE(k.env.messages().texts(), kerdez ? QStringList{MargoKerdes} : QStringList{});
    if (kerdez)
        QCOMPARE(k.env.messages().shown().first().title, u"Figyelmeztetés"_s);
    // A refused question keeps the window open and not accepted; with no question, or Yes, it
    // closes as accepted.
    QCOMPARE(d.isVisible(), !elfogadva);
    QCOMPARE(d.result(), elfogadva ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestReportsPreview::enterMovesOn()
{
    Kornyezet k;
    TB_REQUIRE_ENV(k.env);
    // Turns on Enter navigation, under which Return moves to the next field instead of confirming
    // the window.
    k.env.context().allapot.enterNavigacioRogzitese(true);
    NyomtatasiBeallitasok kezdet;
    // Opening on the range option keeps the page fields enabled, so Return on it can move into the
    // from field.
    kezdet.tartomany = OldalTartomany::Resz;
    TNyomtBeallForm d(k.env.context(), kezdet);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));

    QWidget *nyomtato = elem<QWidget>(&d, u"NyomtatoCombo"_s);
    QTRY_COMPARE(QApplication::focusWidget(), nyomtato);
    // Return on the printer list moves the focus to the tray list.
    QTest::keyClick(nyomtato, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), elem<QWidget>(&d, u"TalcaCombo"_s));
    auto *resz = elem<QRadioButton>(&d, u"RBResz"_s);
    resz->setFocus();
    QTest::keyClick(resz, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), elem<QWidget>(&d, u"EditOldaltol"_s));
    // None of the Return presses closed the window.
    QVERIFY(d.isVisible());
}

// Creates the application object and runs every private slot in order; the included moc file is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestReportsPreview)
#include "tst_reports_preview.moc"
