// Which pages a print run sends, and how copies of two-sided documents are collated.

#include "beallitasertek.h"
#include "nyomtatasterv.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Pages = QList<int>;

// Tests for page list parsing and for splitting copies into sends.
class TestReportsPrintPlan : public QObject
{
    Q_OBJECT

private slots:
    void pageList_data();
    void pageList();
    void copiesAndDuplex_data();
    void copiesAndDuplex();
};

void TestReportsPrintPlan::pageList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Pages>("expected");
    // The total page count is 6, so an empty list means pages 1 to 6.
    QTest::newRow("empty: all pages") << QString() << Pages{1, 2, 3, 4, 5, 6};
    QTest::newRow("one page") << u"4"_s << Pages{4};
    QTest::newRow("a range") << u"2-5"_s << Pages{2, 3, 4, 5};
    QTest::newRow("spaces around") << u" 2 - 3 "_s << Pages{2, 3};
    // A reversed range is swapped, not rejected.
    QTest::newRow("reversed range") << u"5-2"_s << Pages{2, 3, 4, 5};
    // Ranges are clipped to the last page; a single page past the end gives an empty list.
    QTest::newRow("beyond the last page") << u"5-9"_s << Pages{5, 6};
    QTest::newRow("a page that does not exist") << u"9"_s << Pages{};
    // Page numbers below 1 are clipped to 1.
    QTest::newRow("zero is not a page") << u"0-2"_s << Pages{1, 2};
    QTest::newRow("open start: from the first page") << u"-3"_s << Pages{1, 2, 3};
    QTest::newRow("open end: to the last page") << u"4-"_s << Pages{4, 5, 6};
    QTest::newRow("only a dash: all pages") << u"-"_s << Pages{1, 2, 3, 4, 5, 6};
    // Comma lists are not parsed: the whole text falls back to all pages.
    QTest::newRow("not a page list: all pages") << u"2,4"_s << Pages{1, 2, 3, 4, 5, 6};
}

void TestReportsPrintPlan::pageList()
{
    QFETCH(QString, text);
    // The second argument is the total page count.
    QTEST(tb::OldalListaErtelmezes(text, 6), "expected");
}

void TestReportsPrintPlan::copiesAndDuplex_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("sends");
    QTest::addColumn<int>("copiesPerSend");
    QTest::newRow("one-sided, 3 copies: once") << 3 << false << u"0"_s << 1 << 3;
    QTest::newRow("two-sided, printer collates: once") << 3 << true << u"1"_s << 1 << 3;
    QTest::newRow("two-sided, simulated collation: three times") << 3 << true << u"2"_s << 3 << 1;
    // One copy needs no simulated collation, so it stays a single send.
    QTest::newRow("simulated collation, one copy: once") << 1 << true << u"2"_s << 1 << 1;
    // Simulated collation needs a two-sided run; one-sided copies stay in one send.
    QTest::newRow("simulated setting but one-sided run") << 3 << false << u"2"_s << 1 << 3;
    // Zero copies is raised to one.
    QTest::newRow("no copies asked: one") << 0 << false << u"0"_s << 1 << 1;
}

void TestReportsPrintPlan::copiesAndDuplex()
{
    QFETCH(int, copies);
    QFETCH(bool, duplex);
    QFETCH(QString, setting);
    // The plan is made for pages "2-3" of a 4-page document, so every send must carry exactly
    // pages 2 and 3.
    const QList<tb::NyomtatasiKuldes> plan = tb::NyomtatasTervezes(
        copies, duplex, tb::beallitas::Ertek(tb::beallitas::Duplex, setting), u"2-3"_s, 4);
    QTEST(int(plan.size()), "sends");
    for (const tb::NyomtatasiKuldes &k : plan) {
        QTEST(k.peldany, "copiesPerSend");
        QCOMPARE(k.oldalak, (Pages{2, 3}));
        // Each send keeps the run's duplex flag unchanged.
        QCOMPARE(k.duplex, duplex);
    }
}

QTEST_GUILESS_MAIN(TestReportsPrintPlan)
#include "tst_reports_printplan.moc"
