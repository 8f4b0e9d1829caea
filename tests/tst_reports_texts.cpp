// Amounts in Hungarian words, month and weekday names and the small text helpers of printed
// documents.

#include "szovegek.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Tests for amounts in words, month and weekday names and small text helpers.
class TestReportsTexts : public QObject
{
    Q_OBJECT

private slots:
    void amountInWords_data();
    void amountInWords();
    void threeDigits_data();
    void threeDigits();
    void monthNames();
    void dayNames();
    void helpers();
};

void TestReportsTexts::amountInWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    // The voucher's line: one blank before "forint", also after " milliárd ".
    QTest::addColumn<QString>("withForint");
    // Each row is "amount|words|with forint"; thousands and millions join the rest with a hyphen,
    // milliárd with blanks, and a milliárd with nothing after it leaves a trailing blank.
    const QStringList rows{
        u"0|nulla|nulla forint"_s,
        u"7|hét|hét forint"_s,
        u"10|tíz|tíz forint"_s,
        u"22|huszonkettő|huszonkettő forint"_s,
        u"100|egyszáz|egyszáz forint"_s,
        u"205|kettőszázöt|kettőszázöt forint"_s,
        u"310|háromszáztíz|háromszáztíz forint"_s,
        u"1000|egyezer|egyezer forint"_s,
        u"1500|egyezer-ötszáz|egyezer-ötszáz forint"_s,
        u"2000|kettőezer|kettőezer forint"_s,
        u"12345|tizenkettőezer-háromszáznegyvenöt|tizenkettőezer-háromszáznegyvenöt forint"_s,
        u"1001000|egymillió-egyezer|egymillió-egyezer forint"_s,
        u"1234567|egymillió-kettőszázharmincnégyezer-ötszázhatvanhét|egymillió-kettőszázharmincnégyezer-ötszázhatvanhét forint"_s,
        u"2500000|kettőmillió-ötszázezer|kettőmillió-ötszázezer forint"_s,
        u"3000000007|három milliárd hét|három milliárd hét forint"_s,
        u"1000000000|egy milliárd |egy milliárd forint"_s,
        u"2000000000|kettő milliárd |kettő milliárd forint"_s,
        u"5001000000|öt milliárd egymillió|öt milliárd egymillió forint"_s,
        u"-1500|egyezer-ötszáz|egyezer-ötszáz forint"_s,
        u"2.5|kettő egész öt tized|kettő egész öt tized forint"_s,
        u"2.05|kettő egész öt század|kettő egész öt század forint"_s,
        u"2.25|kettő egész huszonöt|kettő egész huszonöt forint"_s,
        u"0.5| egész öt tized| egész öt tized forint"_s,
        u"1.005|egy|egy forint"_s, // half a hundredth goes to the even neighbour: 0
        u"1.015|egy egész kettő század|egy egész kettő század forint"_s, // 1.5 hundredths: 2
        u"1000000000000|| forint"_s, // only the last twelve digits are spoken: none is left
        u"1000000000007|hét|hét forint"_s,
    };
    // Each row becomes a data row named by its amount.
    for (const QString &r : rows) {
        const QStringList p = r.split(u'|');
        QTest::newRow(qPrintable(p[0])) << p[0] << p[1] << p[2];
    }
}

void TestReportsTexts::amountInWords()
{
    QFETCH(QString, amount);
    // Every amount in the table must parse; a failed parse stops the row before any text is
    // compared.
    const std::optional<tb::Money> m = tb::Money::parse(amount);
    QVERIFY(m);
    // The sign is dropped, so -1500 reads like 1500.
    QTEST(tb::OsszegSzoveggel(*m), "expected");
    QTEST(tb::OsszegSzoveggelForint(*m), "withForint");
}

void TestReportsTexts::threeDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    // The helper takes the digits as text, one to three of them.
    QTest::newRow("one digit") << u"9"_s << u"kilenc"_s;
    QTest::newRow("twenty") << u"20"_s << u"húsz"_s;
    QTest::newRow("thirty") << u"30"_s << u"harminc"_s;
    QTest::newRow("ninety-nine") << u"99"_s << u"kilencvenkilenc"_s;
    QTest::newRow("hundreds, zero tens") << u"900"_s << u"kilencszáz"_s;
    // Hundreds use the same form as the amounts above, "kettő" and not a shorter one.
    QTest::newRow("two hundred and twelve") << u"212"_s << u"kettőszáztizenkettő"_s;
    // All-zero digits give an empty text, which is how empty groups vanish from whole amounts.
    QTest::newRow("00 is empty") << u"00"_s << QString();
}

void TestReportsTexts::threeDigits()
{
    QFETCH(QString, digits);
    QTEST(tb::HaromjegySzoveggel(digits), "expected");
}

void TestReportsTexts::monthNames()
{
    QCOMPARE(tb::HonapNev(1), u"január"_s);
    QCOMPARE(tb::HonapNev(12), u"december"_s);
    // Out-of-range months give an empty text in both the full and the short form.
    QCOMPARE(tb::HonapNev(0), QString());
    QCOMPARE(tb::HonapNev(13, true), QString());
    QStringList rovid;
    for (int h = 1; h <= 12; ++h)
        rovid << tb::HonapNev(h, true);
    // Short forms keep their abbreviation dots.
    QCOMPARE(rovid, (QStringList{u"jan."_s, u"febr."_s, u"márc."_s, u"ápr."_s, u"máj."_s, u"jún."_s,
                                 u"júl."_s, u"aug."_s, u"szept."_s, u"okt."_s, u"nov."_s, u"dec."_s}));
}

void TestReportsTexts::dayNames()
{
    QStringList nevek;
    for (int n = 0; n <= 9; ++n)
        nevek << tb::NapNev(n);
    // 1 is Sunday through 7 for Saturday; 8 also gives Sunday, while 0 and 9 give empty texts.
    QCOMPARE(nevek, (QStringList{QString(), u"vasárnap"_s, u"hétfő"_s, u"kedd"_s, u"szerda"_s, u"csütörtök"_s,
                                 u"péntek"_s, u"szombat"_s, u"vasárnap"_s, QString()}));
}

void TestReportsTexts::helpers()
{
    // A leap day still yields its own year.
    QCOMPARE(tb::EvSzama(QDate(2024, 2, 29)), 2024);
    // Uppercases the first letter, accented ones included; an empty text stays empty.
    QCOMPARE(tb::NagyKezdobetu(u"árvíz"_s), u"Árvíz"_s);
    QCOMPARE(tb::NagyKezdobetu(u"őszi"_s), u"Őszi"_s);
    QCOMPARE(tb::NagyKezdobetu(QString()), QString());
    // The returned folder path ends with a slash and the folder exists after the call.
    QVERIFY(tb::TempKonyvtar(u"/opt/tallerbox"_s).endsWith(u'/'));
    QVERIFY(QDir(tb::TempKonyvtar(u"/opt/tallerbox"_s)).exists());
    // A fixed program label is put before the version text, separated by a blank.
    QCOMPARE(tb::ProgramAzonositoSor(u"1.0.0.20"_s), u"KORVELLINE Tallerbox 1.0.0.20"_s);
}

QTEST_GUILESS_MAIN(TestReportsTexts)
#include "tst_reports_texts.moc"
