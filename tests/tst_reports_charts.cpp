// What the chart window shows and writes, without a database: the pie's slices and its note on
// negative values, the marks in Hungarian number format, the stored colours, the picture formats
// by extension, the printed page's picture box, and the picture cell of the report layer.

#include "grafikon.h"
#include "grafikonkimenet.h"
#include "jelentes.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using tb::GrafikonPont;
using tb::Money;

namespace {

// A no-break space, used as the thousands separator in the expected number texts.
const QString Sp = QString(QChar(0x00A0));

// Turns (label, whole forints) pairs into chart points numbered 1, 2, 3 and so on, in the order
// given.
QList<GrafikonPont> pontok(const QList<std::pair<QString, qint64>> &ertekek)
{
    QList<GrafikonPont> l;
    int x = 0;
    for (const auto &[felirat, ertek] : ertekek)
        l << GrafikonPont{++x, felirat, Money::fromForint(ertek)};
    return l;
}

} // namespace

// Chart tests that work on pure functions and in-memory images, so no database or window is
// needed.
class TestReportsCharts : public QObject
{
    Q_OBJECT

private slots:
    void pieSlices_data();
    void pieSlices();
    void titles_data();
    void titles();
    void marks();
    void storedColours();
    void pictureFormatByExtension();
    void pictureFolder();
    void printedPictureBox();
    void pictureCell_data();
    void pictureCell();
};

void TestReportsCharts::pieSlices_data()
{
    QTest::addColumn<QList<GrafikonPont>>("be");
    QTest::addColumn<QStringList>("szeletek"); // label share
    QTest::addColumn<QString>("megjegyzes");
    // Shares are taken of the positive total only: 300 + 100 = 400, giving 75,0% and 25,0%. A zero
    // value gets no slice and no note.
    QTest::newRow("shares of the positive values")
        << pontok({{u"jan."_s, 300}, {u"febr."_s, 0}, {u"márc."_s, 100}})
        << QStringList({u"jan. 75,0%"_s, u"márc. 25,0%"_s}) << QString();
    // Negative values are left out of the pie and listed by label, in order and comma-separated,
    // in one note sentence.
    QTest::newRow("a negative value gets no slice and is named")
        << pontok({{u"hétfő"_s, 500}, {u"kedd"_s, -200}, {u"szerda"_s, -1}})
        << QStringList({u"hétfő 100,0%"_s})
        << u"Negatív érték nem ábrázolható kördiagramon, kimaradt: kedd, szerda."_s;
    // A label ending in "." ends the note itself, so no second full stop is added.
    QTest::newRow("an abbreviation ends the sentence once")
        << pontok({{u"ápr."_s, -2000}}) << QStringList()
        << u"Negatív érték nem ábrázolható kördiagramon, kimaradt: ápr."_s;
    // When nothing positive remains, the note says there is nothing to draw and there are no
    // slices.
    QTest::newRow("nothing to draw") << pontok({{u"1. negyedév"_s, 0}}) << QStringList()
                                     << u"Nincs ábrázolható érték."_s;
    // Slices under 2 % each, when there are two or more, make one rest slice after the others.
    QTest::newRow("small slices make the rest slice")
        << pontok({{u"jan."_s, 9700}, {u"febr."_s, 150}, {u"márc."_s, 0}, {u"ápr."_s, 100}, {u"máj."_s, 50}})
        << QStringList({u"jan. 97,0%"_s, u"Egyéb 3,0%"_s}) << QString();
    QTest::newRow("one small slice keeps its name")
        << pontok({{u"hétfő"_s, 990}, {u"kedd"_s, 10}}) << QStringList({u"hétfő 99,0%"_s, u"kedd 1,0%"_s})
        << QString();
    // The 2 % limit is strict: a share of exactly 2,0% keeps its own slice.
    QTest::newRow("2 % is not small")
        << pontok({{u"1. "_s, 96}, {u"2. "_s, 2}, {u"3. "_s, 2}})
        << QStringList({u"1.  96,0%"_s, u"2.  2,0%"_s, u"3.  2,0%"_s}) << QString();
    // The negative value is not counted in the total: 990 + 5 + 5 = 1000, so the two 0,5% slices
    // merge into "Egyéb 1,0%".
    QTest::newRow("rest slice beside a left-out negative value")
        << pontok({{u"jan."_s, 990}, {u"febr."_s, -500}, {u"márc."_s, 5}, {u"ápr."_s, 5}})
        << QStringList({u"jan. 99,0%"_s, u"Egyéb 1,0%"_s})
        << u"Negatív érték nem ábrázolható kördiagramon, kimaradt: febr."_s;
}

void TestReportsCharts::pieSlices()
{
    QFETCH(QList<GrafikonPont>, be);
    QFETCH(QStringList, szeletek);
    QFETCH(QString, megjegyzes);
    // Each slice is rendered as its label and its percentage text, so both the order and the
    // rounding are checked.
    const tb::Kordiagram k = tb::KordiagramSzeletek(be);
    QStringList l;
    for (const tb::KorSzelet &sz : k.szeletek)
        l << sz.pont.felirat + u' ' + tb::GrafikonSzazalekSzoveg(sz.szazalek);
    QCOMPARE(l, szeletek);
    QCOMPARE(k.megjegyzes, megjegyzes);
}

// The title shown over a chart and printed with it: a date range of the filter reads after the
// title as a person says it, the filter's other conditions on the lines under it.
void TestReportsCharts::titles_data()
{
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("evCimke");
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    QTest::addColumn<QStringList>("leiras");
    QTest::addColumn<QString>("teljes");

    const QString jogcim = u"a jogcím: \"Posta\" ."_s;
    // Without dates the title stays exactly as given.
    QTest::newRow("no filter") << u"Havi bevétel (2026)"_s << u"2026"_s << QDate() << QDate() << QStringList()
                               << u"Havi bevétel (2026)"_s;
    // A range inside the labelled year drops the "(2026)" label and follows the title as "from–to"
    // with an en dash; the filter lines go after a newline.
    QTest::newRow("a range within the year")
        << u"Havi bevétel (2026)"_s << u"2026"_s << QDate(2026, 12, 1) << QDate(2026, 12, 31)
        << QStringList{u"a dátum 2026.12.01. - 2026.12.31."_s} << u"Havi bevétel, 2026.12.01.–2026.12.31."_s;
    QTest::newRow("a range and a title")
        << u"Havi kiadás (2026)"_s << u"2026"_s << QDate(2026, 3, 1) << QDate(2026, 3, 31)
        << QStringList{u"a dátum 2026.03.01. - 2026.03.31.,"_s, jogcim}
        << u"Havi kiadás, 2026.03.01.–2026.03.31.\n"_s + jogcim;
    // With only one end given, the year label stays and "-tól" or "-ig" is attached to the date.
    QTest::newRow("a start only keeps the year")
        << u"Havi bevétel (2026)"_s << u"2026"_s << QDate(2026, 3, 1) << QDate()
        << QStringList{u"a dátum 2026.03.01. dátumtól."_s} << u"Havi bevétel (2026), 2026.03.01.-tól"_s;
    QTest::newRow("an end only keeps the year")
        << u"Negyedéves forgalom (2026)"_s << u"2026"_s << QDate() << QDate(2026, 9, 30)
        << QStringList{u"a dátum 2026.09.30. dátumig."_s} << u"Negyedéves forgalom (2026), 2026.09.30.-ig"_s;
    QTest::newRow("years compared keep their label")
        << u"Havi bevétel (2024-2026)"_s << u"2024-2026"_s << QDate(2026, 12, 1) << QDate(2026, 12, 31)
        << QStringList{u"a dátum 2026.12.01. - 2026.12.31."_s}
        << u"Havi bevétel (2024-2026), 2026.12.01.–2026.12.31."_s;
    // A range crossing the labelled year keeps the label, and so does a label covering several
    // years.
    QTest::newRow("a range over two years keeps the label")
        << u"Havi bevétel (2026)"_s << u"2026"_s << QDate(2025, 12, 1) << QDate(2026, 1, 31)
        << QStringList{u"a dátum 2025.12.01. - 2026.01.31."_s}
        << u"Havi bevétel (2026), 2025.12.01.–2026.01.31."_s;
    QTest::newRow("yearly, no label") << u"Éves kiadás"_s << QString() << QDate(2023, 7, 1) << QDate()
                                      << QStringList{u"a dátum 2023.07.01. dátumtól,"_s, jogcim}
                                      << u"Éves kiadás, 2023.07.01.-tól\n"_s + jogcim;
    QTest::newRow("a title only") << u"Havi kiadás (2026)"_s << u"2026"_s << QDate() << QDate()
                                  << QStringList{jogcim} << u"Havi kiadás (2026)\n"_s + jogcim;
}

void TestReportsCharts::titles()
{
    tb::GrafikonEredmeny e;
    QFETCH(QString, cim);
    QFETCH(QString, evCimke);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    QFETCH(QStringList, leiras);
    e.cim = cim;
    e.evCimke = evCimke;
    e.datumtol = tol;
    e.datumig = ig;
    e.leiras = leiras;
    // QTEST fetches the "teljes" column and compares it with the computed full title.
    QTEST(e.teljesCim(), "teljes");
}

void TestReportsCharts::marks()
{
    const QList<GrafikonPont> p = pontok({{u"jan."_s, 1234567}, {u"febr."_s, -2469134}, {u"márc."_s, 0}});
    // Amounts are grouped in threes with the no-break space, and a minus sign stays in front of
    // the first group.
    QCOMPARE(tb::PontFelirat(p[0], p, false), u"1"_s + Sp + u"234"_s + Sp + u"567"_s);
    QCOMPARE(tb::PontFelirat(p[1], p, false), u"-2"_s + Sp + u"469"_s + Sp + u"134"_s);
    // Shares of the values without their sign: a third and two thirds.
    QCOMPARE(tb::PontFelirat(p[0], p, true), u"33,3%"_s);
    QCOMPARE(tb::PontFelirat(p[1], p, true), u"-66,7%"_s);
    // When every value is zero, the share reads 0,0% instead of failing on a zero total.
    QCOMPARE(tb::PontFelirat(p[2], pontok({{u"x"_s, 0}}), true), u"0,0%"_s);
    // Amounts with fillér are shown in whole forints.
    QCOMPARE(tb::GrafikonErtekSzoveg(Money::fromRaw(15'005'000)), u"1"_s + Sp + u"501"_s);
}

void TestReportsCharts::storedColours()
{
    // The stored defaults of the four series are the palette's 1, 2, 6 and 12.
    const QList<QColor> paletta = tb::GrafikonPaletta();
    QCOMPARE(paletta.size(), 16);
    // Colours are stored as decimal text, and these four stored defaults must map back to exact
    // palette entries.
    QCOMPARE(tb::TaroltSzin(u"11796479"_s, {}), paletta[1]);
    QCOMPARE(tb::TaroltSzin(u"11337177"_s, {}), paletta[2]);
    QCOMPARE(tb::TaroltSzin(u"15576423"_s, {}), paletta[6]);
    QCOMPARE(tb::TaroltSzin(u"5728247"_s, {}), paletta[12]);
    QCOMPARE(tb::SzinTarolas(paletta[12]), u"5728247"_s);
    // Empty text, non-numbers, negatives and 16777216 (one past the largest 24-bit value) all give
    // the caller's fallback colour.
    for (const QString &rossz : {u""_s, u"szín"_s, u"-1"_s, u"16777216"_s})
        QCOMPARE(tb::TaroltSzin(rossz, Qt::red), QColor(Qt::red));
}

void TestReportsCharts::pictureFormatByExtension()
{
    using F = tb::KepFormatum;
    // The extension is matched without regard to case, and only the last one counts; anything
    // other than svg or png, including wmf and no extension at all, gives Bmp.
    const QList<std::pair<QString, F>> esetek{
        {u"a.svg"_s, F::Svg}, {u"a.SVG"_s, F::Svg}, {u"a.Png"_s, F::Png},    {u"a.bmp"_s, F::Bmp},
        {u"a.wmf"_s, F::Bmp}, {u"a"_s, F::Bmp},     {u"a.svg.bmp"_s, F::Bmp}};
    for (const auto &[fajl, formatum] : esetek)
        QVERIFY2(tb::KepFormatumFajlnevbol(fajl) == formatum, qPrintable(fajl));

    QImage kep(40, 20, QImage::Format_RGB32);
    kep.fill(Qt::blue);
    // PNG and BMP bytes must decode back to an image of the same size, and a null image encodes to
    // nothing.
    for (const F f : {F::Png, F::Bmp}) {
        QImage vissza;
        QVERIFY(vissza.loadFromData(tb::KepKodolas(kep, f), f == F::Png ? "PNG" : "BMP"));
        QCOMPARE(vissza.size(), kep.size());
    }
    QVERIFY(tb::KepKodolas(QImage(), F::Png).isEmpty());
}

void TestReportsCharts::pictureFolder()
{
    QTemporaryDir dir;
    // An existing folder is kept, while "C:\" and an empty path both fall back to the home folder.
    QCOMPARE(tb::KepMappa(dir.path()), dir.path());
    QCOMPARE(tb::KepMappa(u"C:\\"_s), QDir::homePath());
    QCOMPARE(tb::KepMappa({}), QDir::homePath());
    QCOMPARE(tb::KepMappaFajlbol(dir.filePath(u"a.png"_s)), dir.path());
    // The title's first line, made fit for a file name.
    QCOMPARE(tb::KepFajlnevJavaslat(dir.path(), u"Havi bevétel (2024/25)\na név: \"X\" ."_s),
             dir.filePath(u"Havi bevétel (2024_25).bmp"_s));
    // Nothing written where the folder is missing, and no empty file for empty content.
    QVERIFY(!tb::KepFajlIras(dir.filePath(u"nincs/a.png"_s), "x"));
    QVERIFY(!tb::KepFajlIras(dir.filePath(u"ures.png"_s), {}));
    QVERIFY(!QFile::exists(dir.filePath(u"ures.png"_s)));
}

void TestReportsCharts::printedPictureBox()
{
    tb::GrafikonNyomtatasBeallitas b;
    b.fekvo = false;
    // A4 portrait less 15 mm on each side and 1 mm more: 210 - 15 - 15 - 1 = 179 wide and 297 - 15
    // - 15 - 1 = 266 high. Landscape swaps the paper, with a 10 mm left and 0 mm bottom margin
    // here.
    QCOMPARE(tb::GrafikonKepHely(b), QRectF(15, 15, 179, 266));
    b.fekvo = true;
    b.balMargo = 10;
    b.alsoMargo = 0;
    QCOMPARE(tb::GrafikonKepHely(b), QRectF(10, 15, 297 - 10 - 15 - 1, 210 - 15 - 1));
}

void TestReportsCharts::pictureCell_data()
{
    QTest::addColumn<bool>("kozepre");
    QTest::addColumn<QRect>("festett"); // where the 2:1 picture lands on the page, in mm
    // A 100 × 50 mm picture centred in a 100 mm high cell is shifted down by (100 - 50) / 2 = 25,
    // so its top is 20 + 25 = 45.
    QTest::newRow("centred") << true << QRect(20, 45, 100, 50);
    QTest::newRow("top left") << false << QRect(20, 20, 100, 50);
}

// A picture 2:1 in a 100 x 100 mm cell at (20, 20) keeps its proportions: 100 x 50 mm.
void TestReportsCharts::pictureCell()
{
    QFETCH(bool, kozepre);
    QFETCH(QRect, festett);
    QImage kep(200, 100, QImage::Format_RGB32);
    kep.fill(Qt::red);
    tb::Jelentes j;
    j.oldal.margok = QMarginsF(20, 20, 20, 20);
    tb::Cella c;
    c.hely = QRectF(20, 0, 100, 100);
    c.kep = kep;
    c.kepKozepre = kozepre;
    j.cim.magassag = 100;
    j.cim.fajta = tb::SavFajta::Cim;
    j.cim.cellak << c;
    // One dot per mm.
    const QImage oldal = tb::OldalKep(tb::Tordeles(j), 0, 25.4);
    const auto piros = [&](int x, int y) {
        return oldal.pixelColor(x, y) == QColor(Qt::red);
    };
    QVERIFY(piros(festett.center().x(), festett.center().y()));
    QVERIFY(piros(festett.left() + 1, festett.top() + 1));
    QVERIFY(piros(festett.right() - 1, festett.bottom() - 1));
    // Points 2 mm outside the picture box must not be red, which shows the picture is not
    // stretched to fill the whole cell.
    QVERIFY(!piros(festett.left() - 2, festett.center().y()));
    QVERIFY(!piros(festett.center().x(), festett.top() - 2));
    QVERIFY(!piros(festett.center().x(), festett.bottom() + 2));
}

QTEST_GUILESS_MAIN(TestReportsCharts)
#include "tst_reports_charts.moc"
