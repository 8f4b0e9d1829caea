// What every print run shares: the printer setup from the user's settings, the print font, the
// PDF file name and saving, and sending pages to a printer or to the built-in PDF output.

#include "beallitasok.h"
#include "nyomtatvany.h"
#include "pdfoldalak.h"
#include "recordingprinter.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using tb::test::PdfOldalak;
using namespace tb;
using Answer = MessageService::Answer;

namespace {

// A document of `oldalak` A4 pages, one numbered band on each.
Nyomtatvany Dokumentum(int oldalak, QPageLayout::Orientation tajolas = QPageLayout::Portrait)
{
    // Builds a document whose layout is produced later, when Generalas calls the closure with the
    // page setup.
    Nyomtatvany ny;
    ny.dokumentumNev = u"Próba"_s;
    ny.oldal.tajolas = tajolas;
    // The page count is captured by value, so the closure stays valid after this function returns.
    ny.osszeallitas = [oldalak](const Oldalbeallitas &oldal) {
        Jelentes j;
        // Each band is exactly as tall as the printable area, so a document of N bands breaks into
        // N pages; pdfMentes expects two pages from two bands.
        const double magassag = oldal.meret().height() - oldal.margok.top() - oldal.margok.bottom();
        for (int i = 1; i <= oldalak; ++i) {
            Sav sav;
            sav.magassag = magassag;
            Cella c;
            c.szoveg = u"Oldal %1"_s.arg(i);
            c.hely = QRectF(20, 10, 80, 10);
            sav.cellak << c;
            j.torzs << sav;
        }
        return j;
    };
    return ny;
}

} // namespace

// Tests for the shared printing helpers: printer setup from stored settings, font resolution, PDF
// naming and saving, and routing pages to printers or to PDF.
class TestReportsPrinting : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before each test function, so every test starts from a fresh environment
    // and fresh output doubles.
    void init();
    void alapertelmezettCsere();
    void listaBeallitas_data();
    void listaBeallitas();
    void betutipusFeloldas_data();
    void betutipusFeloldas();
    void listaBetutipus();
    void pdfFajlnev_data();
    void pdfFajlnev();
    void pdfMentes();
    void pdfMentesHiba();
    void nyomtatoFeloldas();
    void kuldesek_data();
    void kuldesek();
    void pdfNyomtato();
    void nyomtatoHiba();

private:
    // Every helper under test takes this context; it is valid only after init has built m_env.
    AppContext &ctx() { return m_env->context(); }
    std::unique_ptr<test::TestEnv> m_env;
    // Raw pointers to the output doubles installed by init; they are re-read after each new
    // environment is built.
    test::RecordingPrinters *m_nyomtatok = nullptr;
    test::ScriptedFileDialogs *m_dialogusok = nullptr;
    test::RecordingDesktop *m_asztal = nullptr;
    // Created once per test object, so all test functions share this one folder.
    QTemporaryDir m_mappa;
};

void TestReportsPrinting::init()
{
    // The old environment is released here and replaced, which drops any queued answers and
    // recorded sends from the previous test.
    m_env = std::make_unique<test::TestEnv>();
    const test::KimenetiDuplak duplak = test::kimenetiDuplakTelepitese(ctx());
    m_nyomtatok = duplak.nyomtatok;
    m_dialogusok = duplak.fajlok;
    m_asztal = duplak.asztal;
}

void TestReportsPrinting::alapertelmezettCsere()
{
    // The two labels swap both ways; other names pass unchanged, and the match is case-sensitive,
    // as the lowercase row shows.
    QCOMPARE(AlapertelmezettCsere(u"Default"_s), u"Alapértelmezett"_s);
    QCOMPARE(AlapertelmezettCsere(u"Alapértelmezett"_s), u"Default"_s);
    QCOMPARE(AlapertelmezettCsere(u"Irodai lézer"_s), u"Irodai lézer"_s);
    QCOMPARE(AlapertelmezettCsere(u"default"_s), u"default"_s);
}

void TestReportsPrinting::listaBeallitas_data()
{
    // Landscape or portrait layout, which picks between the ALLO and FEKVO side margin keys.
    QTest::addColumn<bool>("fekvo");
    // The flag passed to ListaNyomtatoBeallitas; when true, the BIZONYLAT keys set the top and
    // bottom margins.
    QTest::addColumn<bool>("bizonylatMargok");
    QTest::addColumn<QStringList>("ertekek"); // name=value pairs written first
    QTest::addColumn<QMarginsF>("margok");    // left, top, right, bottom
    QTest::addColumn<bool>("duplex");
    // With nothing stored, portrait gets 7 left and right, 8 top and bottom; landscape gets 8 on
    // every side.
    QTest::newRow("defaults, portrait") << false << false << QStringList{} << QMarginsF(7, 8, 7, 8) << false;
    QTest::newRow("defaults, landscape") << true << false << QStringList{} << QMarginsF(8, 8, 8, 8) << false;
    // Portrait reads only the ALLO left key, so the FEKVO value 30 is ignored and the right margin
    // keeps its default 7.
    QTest::newRow("own values") << false << false
                                << QStringList{u"Margó felső=12"_s, u"Margó alsó=15"_s,
                                               u"Margó bal (ALLO)=20"_s, u"Margó bal (FEKVO)=30"_s,
                                               u"Duplex=1"_s}
                                << QMarginsF(20, 12, 7, 15) << true;
    // Duplex stored as 2 also turns duplex on, just as 1 does.
    QTest::newRow("landscape sides") << true << false
                                     << QStringList{u"Margó bal (FEKVO)=30"_s, u"Margó jobb (FEKVO)=31"_s,
                                                    u"Duplex=2"_s}
                                     << QMarginsF(30, 8, 31, 8) << true;
    // A non-numeric value and a negative value both fall back to the defaults.
    QTest::newRow("not numbers") << false << false << QStringList{u"Margó felső=sok"_s, u"Margó alsó=-3"_s}
                                 << QMarginsF(7, 8, 7, 8) << false;
    // With the flag set, the BIZONYLAT top 3 wins over the plain top 12, and bottom becomes 4.
    QTest::newRow("voucher margins") << false << true
                                     << QStringList{u"Margó felső=12"_s, u"BIZONYLAT Margó felső=3"_s,
                                                    u"BIZONYLAT Margó alsó=4"_s}
                                     << QMarginsF(7, 3, 7, 4) << false;
}

void TestReportsPrinting::listaBeallitas()
{
    QFETCH(bool, fekvo);
    QFETCH(bool, bizonylatMargok);
    QFETCH(QStringList, ertekek);
    QFETCH(QMarginsF, margok);
    QFETCH(bool, duplex);
    RegistryStore &reg = ctx().registry();
    for (const QString &ertek : ertekek) {
        // Splits on the first and only '=', since no value in the rows contains one.
        const QStringList nv = ertek.split(u'=');
        reg.RegistryIras(true, u"Beállítások"_s, nv.at(0), nv.at(1));
    }
    // The printer name is copied as stored, with no resolution against installed printers.
    reg.write(beallitas::Nyomtato, u"Pénztári mátrix"_s);
    Nyomtatvany ny = Dokumentum(1, fekvo ? QPageLayout::Landscape : QPageLayout::Portrait);
    // These values are set beforehand so the checks below prove the call resets them to one copy
    // with collation on.
    ny.nyomtato.peldany = 4;
    ny.nyomtato.levalogatas = false;
    ListaNyomtatoBeallitas(reg, ny, bizonylatMargok);
    QCOMPARE(ny.oldal.margok, margok);
    QCOMPARE(ny.nyomtato.duplex, duplex);
    QCOMPARE(ny.nyomtato.peldany, 1);
    QVERIFY(ny.nyomtato.levalogatas);
    QCOMPARE(ny.nyomtato.nyomtato, u"Pénztári mátrix"_s);
    // The tray is always reset to the "Default" label.
    QCOMPARE(ny.nyomtato.talca, u"Default"_s);
}

void TestReportsPrinting::betutipusFeloldas_data()
{
    const QString figyelmeztetes =
        u"A beállításokban megadott Nincs Ilyen Betű betűtípus nincs telepítve ezen a "
        u"gépen!\nA nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype"_s;
    QTest::addColumn<QString>("beallitott");
    QTest::addColumn<QStringList>("telepitett");
    QTest::addColumn<QString>("csalad");
    QTest::addColumn<QString>("figyelmeztetes");
    // Installed families can carry a bracketed suffix; both P052 entries resolve to the bare
    // family name.
    const QStringList gep{u"DejaVu Sans"_s, u"P052 [urw]"_s, u"P052 [UKWN]"_s};
    // When the configured Palatino family is not installed, its clone stands in without a warning.
    QTest::newRow("Palatino by its clone") << u"Palatino Linotype"_s << gep << u"P052"_s << QString();
    QTest::newRow("Palatino itself") << u"Palatino Linotype"_s
                                     << QStringList{u"Palatino Linotype"_s, u"P052"_s}
                                     << u"Palatino Linotype"_s << QString();
    QTest::newRow("installed font") << u"DejaVu Sans"_s << gep << u"DejaVu Sans"_s << QString();
    // An unknown configured font falls back to the clone, and the warning names both the missing
    // and the substitute family.
    QTest::newRow("missing font") << u"Nincs Ilyen Betű"_s << gep << u"P052"_s << figyelmeztetes;
    // An empty setting resolves to the clone silently.
    QTest::newRow("empty setting") << QString() << gep << u"P052"_s << QString();
}

void TestReportsPrinting::betutipusFeloldas()
{
    QFETCH(QString, beallitott);
    QFETCH(QStringList, telepitett);
    const BetutipusValasztas v = BetutipusFeloldas(beallitott, telepitett);
    QTEST(v.csalad, "csalad");
    QTEST(v.figyelmeztetes, "figyelmeztetes");
}

// The list font from the user's settings: warned once per printing when missing.
void TestReportsPrinting::listaBetutipus()
{
    // Fails early unless the clone family is installed on the test machine, since every later
    // check expects it.
    QVERIFY2(PalatinoCsalad(QFontDatabase::families()) == u"P052"_s,
             "fonts-urw-base35 is needed for the print font");
    RegistryStore &reg = ctx().registry();
    Nyomtatvany ny = Dokumentum(1);
    // With the fourth argument true and nothing stored, betutipus stays empty; with false it
    // becomes the clone family, and neither call shows a message.
    NyomtatasiBetutipusBeallitas(ctx(), ny, false, true);
    QCOMPARE(ny.betutipus, QString());
    NyomtatasiBetutipusBeallitas(ctx(), ny, false, false);
    QCOMPARE(ny.betutipus, u"P052"_s);
    QCOMPARE(m_env->messages().texts(), QStringList{});

    reg.write(beallitas::ListaBetutipus, u"Nincs Ilyen Betű"_s);
    Nyomtatvany masik = Dokumentum(1);
    // With a missing font stored, even the call that left betutipus empty above now sets the clone
    // family and shows exactly one warning.
    NyomtatasiBetutipusBeallitas(ctx(), masik, false, true);
    QCOMPARE(masik.betutipus, u"P052"_s);
    QCOMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().first().startsWith(u"A beállításokban megadott Nincs Ilyen Betű"_s));
    // Generation carries the chosen family into every cell's font on the first page.
    const TordeltJelentes oldalak = masik.Generalas();
    for (const Cella &c : oldalak.oldalak.first().cellak())
        QCOMPARE(c.betu.family(), u"P052"_s);
}

void TestReportsPrinting::pdfFajlnev_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("javaslat");
    // Parentheses and hyphens survive; only ".pdf" is appended.
    QTest::newRow("voucher") << u"Bevételi pénztárbizonylat (B00001-2026)"_s
                             << u"Bevételi pénztárbizonylat (B00001-2026).pdf"_s;
    // Every dot in the name is removed before ".pdf" is appended.
    QTest::newRow("dots dropped") << u"Pénztárjelentés 2026.01.01.-2026.01.31."_s
                                  << u"Pénztárjelentés 20260101-20260131.pdf"_s;
}

void TestReportsPrinting::pdfFajlnev()
{
    QFETCH(QString, nev);
    QTEST(PdfFajlnevJavaslat(nev), "javaslat");
}

void TestReportsPrinting::pdfMentes()
{
    RegistryStore &reg = ctx().registry();
    const Nyomtatvany ny = Dokumentum(2);
    const TordeltJelentes oldalak = ny.Generalas();

    // The default "C:\" is no folder here: the dialog starts in the home folder. Cancel: nothing.
    QVERIFY(!PDFMentes(ctx(), oldalak, u"Kiadási pénztárbizonylat (K00002-2026)"_s, nullptr));
    QCOMPARE(m_dialogusok->asked.last().pathOrFolder,
             QDir::home().filePath(u"Kiadási pénztárbizonylat (K00002-2026).pdf"_s));
    // A cancelled save leaves the stored folder untouched.
    QCOMPARE(reg.read(beallitas::PdfPath), u"C:\\"_s);

    // The stored folder ends with a slash, as the default value does.
    reg.write(beallitas::PdfPath, m_mappa.path() + u'/');
    // The answer has no extension and runs through "..", so the "alma" folder must exist for the
    // path to resolve.
    const QString fajl = m_mappa.filePath(u"alma/../kiadas"_s);
    QVERIFY(QDir(m_mappa.path()).mkpath(u"alma"_s));
    m_dialogusok->answers << fajl;
    // Queues Yes for the question about opening the saved file.
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(PDFMentes(ctx(), oldalak, u"Kiadás"_s, nullptr));
    // The dialog now starts in the stored folder with the suggested name.
    QCOMPARE(m_dialogusok->asked.last().pathOrFolder, m_mappa.filePath(u"Kiadás.pdf"_s));
    // ".pdf" is appended to the chosen path, and both pages are written.
    QCOMPARE(PdfOldalak(m_mappa.filePath(u"kiadas.pdf"_s)), (QStringList{u"Oldal 1"_s, u"Oldal 2"_s}));
    QCOMPARE(reg.read(beallitas::PdfPath), m_mappa.path() + u'/');
    QCOMPARE(m_env->messages().texts(), QStringList{u"Szeretné most megnyitni a PDF dokumentumot?"_s});
    // The desktop double is asked to open the chosen path as given, with ".." still in it, plus
    // ".pdf".
    QCOMPARE(m_asztal->urls, QList<QUrl>{QUrl::fromLocalFile(m_mappa.filePath(u"alma/../kiadas.pdf"_s))});
}

void TestReportsPrinting::pdfMentesHiba()
{
    const TordeltJelentes oldalak = Dokumentum(1).Generalas();
    // The answer points into folders that do not exist, so writing fails.
    m_dialogusok->answers << m_mappa.filePath(u"nincs/ilyen/mappa.pdf"_s);
    QVERIFY(!PDFMentes(ctx(), oldalak, u"Próba"_s, nullptr));
    // Only the error is shown: the open question is not asked after a failed save.
    QCOMPARE(
        m_env->messages().texts(),
        QStringList{u"A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a "
                    u"fájlhoz, vagy nincs jogosultsága a mentéshez!"_s});
    QVERIFY(m_asztal->urls.isEmpty());
}

void TestReportsPrinting::nyomtatoFeloldas()
{
    // "Default" resolves to the double's default printer, and an installed name resolves to
    // itself.
    QCOMPARE(NyomtatoFeloldas(ctx(), u"Default"_s), u"Irodai lézer"_s);
    QCOMPARE(NyomtatoFeloldas(ctx(), u"Pénztári mátrix"_s), u"Pénztári mátrix"_s);
    // A printer removed since it was chosen: the default one prints.
    QCOMPARE(NyomtatoFeloldas(ctx(), u"Régi tintasugaras"_s), u"Irodai lézer"_s);
    // The built-in PDF output name passes through even though no printer of that name is listed.
    QCOMPARE(NyomtatoFeloldas(ctx(), PdfNyomtatoNev), PdfNyomtatoNev);
    m_nyomtatok->defaultName.clear();
    // Without a default name, "Default" still resolves to a listed printer.
    QCOMPARE(NyomtatoFeloldas(ctx(), u"Default"_s), u"Irodai lézer"_s);
    m_nyomtatok->names.clear();
    // With no printers at all, everything falls back to the built-in PDF output.
    QCOMPARE(NyomtatoFeloldas(ctx(), u"Default"_s), PdfNyomtatoNev);
}

void TestReportsPrinting::kuldesek_data()
{
    QTest::addColumn<int>("peldany");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<QString>("duplexBeallitas");
    QTest::addColumn<QString>("oldalLista");
    // The "d" suffix appears only for sends marked two-sided.
    QTest::addColumn<QStringList>("vart"); // per send: "pages x copies d" (d: duplex)
    QTest::newRow("one-sided") << 2 << false << u"0"_s << QString() << QStringList{u"1,2,3 x2"_s};
    // Duplex setting 1 lets the printer collate, so all three copies go in one send.
    QTest::newRow("printer collates") << 3 << true << u"1"_s << QString() << QStringList{u"1,2,3 x3 d"_s};
    // Setting 2 with duplex repeats the whole page list once per copy, each send asking for a
    // single copy.
    QTest::newRow("simulated collation")
        << 3 << true << u"2"_s << QString() << QStringList{u"1,2,3 x1 d"_s, u"1,2,3 x1 d"_s, u"1,2,3 x1 d"_s};
    // A page list selects only page 2; one copy, one send.
    QTest::newRow("one page") << 1 << false << u"0"_s << u"2"_s << QStringList{u"2 x1"_s};
    // Simulated collation applies to a page range too: two copies give two sends of pages 2 and 3.
    QTest::newRow("range") << 2 << true << u"2"_s << u"2-3"_s << QStringList{u"2,3 x1 d"_s, u"2,3 x1 d"_s};
}

void TestReportsPrinting::kuldesek()
{
    QFETCH(int, peldany);
    QFETCH(bool, duplex);
    QFETCH(QString, duplexBeallitas);
    QFETCH(QString, oldalLista);
    // The duplex setting is written as text under the key's string form, just as the user's
    // settings hold it.
    ctx().registry().write(beallitas::Duplex.szovegkent(), duplexBeallitas);
    Nyomtatvany ny = Dokumentum(3);
    ny.nyomtato.peldany = peldany;
    ny.nyomtato.duplex = duplex;
    ny.nyomtato.talca = u"Kézi adagoló"_s;
    // The printer double renders the pages, so each recorded send carries page images.
    m_nyomtatok->render = true;
    QVERIFY(Nyomtatas(ctx(), ny, ny.Generalas(), oldalLista, nullptr));
    QStringList kuldesek;
    for (const test::RecordingPrinters::Sent &s : m_nyomtatok->jobs) {
        QStringList oldalak;
        for (int o : s.job.pages)
            oldalak << QString::number(o);
        kuldesek << oldalak.join(u',') + u" x"_s + QString::number(s.job.copies) +
                        (s.job.duplex ? u" d"_s : u""_s);
        // The document sets no printer, so every send goes to the resolved default.
        QCOMPARE(s.job.printer, u"Irodai lézer"_s);
        QCOMPARE(s.job.tray, u"Kézi adagoló"_s);
        QCOMPARE(s.job.documentName, u"Próba"_s);
        // One image per page sent.
        QCOMPARE(s.images.size(), s.job.pages.size());
    }
    QTEST(kuldesek, "vart");
    // The document keeps its copies.
    QCOMPARE(ny.nyomtato.peldany, peldany);
}

// Without printers the pages go into a PDF file, each copy in full.
void TestReportsPrinting::pdfNyomtato()
{
    // With no printers and no default, Nyomtatas routes the output to a PDF file.
    m_nyomtatok->names.clear();
    m_nyomtatok->defaultName.clear();
    Nyomtatvany ny = Dokumentum(2);
    ny.dokumentumNev = u"Napi jelentés 2026.03.09."_s;
    ny.nyomtato.peldany = 2;
    // No dialog answer is queued, so the save is cancelled: the run fails and nothing reaches a
    // printer.
    QVERIFY(!Nyomtatas(ctx(), ny, ny.Generalas(), QString(), nullptr));
    QVERIFY(m_nyomtatok->jobs.isEmpty());

    const QString fajl = m_mappa.filePath(u"nyomtatas.pdf"_s);
    m_dialogusok->answers << fajl;
    QVERIFY(Nyomtatas(ctx(), ny, ny.Generalas(), QString(), nullptr));
    QCOMPARE(m_dialogusok->asked.last().title, u"Nyomtatás PDF fájlba"_s);
    // The proposed file name is built from the document name with dots removed.
    QVERIFY(m_dialogusok->asked.last().pathOrFolder.endsWith(u"/Napi jelentés 20260309.pdf"_s));
    // Two copies write the full page sequence twice, not each page twice in a row.
    QCOMPARE(PdfOldalak(fajl), (QStringList{u"Oldal 1"_s, u"Oldal 2"_s, u"Oldal 1"_s, u"Oldal 2"_s}));
    // Printing to PDF asks no open question and shows no message.
    QCOMPARE(m_env->messages().texts(), QStringList{});

    m_dialogusok->answers << fajl;
    // The page list also applies here: two copies of page 2 only.
    QVERIFY(Nyomtatas(ctx(), ny, ny.Generalas(), u"2"_s, nullptr));
    QCOMPARE(PdfOldalak(fajl), (QStringList{u"Oldal 2"_s, u"Oldal 2"_s}));
}

void TestReportsPrinting::nyomtatoHiba()
{
    // The printer double refuses every send.
    m_nyomtatok->answer = false;
    Nyomtatvany ny = Dokumentum(1);
    ny.nyomtato.peldany = 2;
    ny.nyomtato.duplex = true;
    // Setting 2 with duplex and two copies plans two sends, which makes the early stop visible.
    ctx().registry().write(beallitas::Duplex.szovegkent(), u"2"_s);
    QVERIFY(!Nyomtatas(ctx(), ny, ny.Generalas(), QString(), nullptr));
    // The first refused send stops the run.
    QCOMPARE(m_nyomtatok->jobs.size(), 1);
    // The error names the resolved printer.
    QCOMPARE(
        m_env->messages().texts(),
        QStringList{u"A dokumentum nyomtatása nem sikerült! Ellenőrizze, hogy a(z) Irodai lézer nyomtató be "
                    u"van-e kapcsolva és elérhető-e!"_s});
}

QTEST_MAIN(TestReportsPrinting)
#include "tst_reports_printing.moc"
