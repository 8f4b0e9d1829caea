// The accountant's hand-off of a period on the engine named by TALLERBOX_TEST_ENGINE: a line per
// item (and per cash rounding) with the debit and credit account, voided vouchers left out or
// marked, written as CSV and .xlsx and read back (the CSV parsed here, the workbook through the
// import's reader), with totals equal to the cash report's income and expense of the period.

#include "appcontext.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "fokonyviatadas.h"
#include "munkafuzet.h"
#include "penztarjelentes.h"
#include "penztarkonyv.h"
#include "testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;

Q_DECLARE_METATYPE(tb::RontottKezeles)

namespace {

// Name of the company database this test creates; every test reads the same journal through db().
const QString CompanyDb = u"kv_tallerbox_Atadas"_s;
// The hand-off period, inclusive at both ends: the vouchers of 29 February and 1 April fall
// outside it, the one of 31 March falls inside.
const QDate Tol{2024, 3, 1};
const QDate Ig{2024, 3, 31};

// One CSV record: fields split at ";" outside quotes, "" inside quotes standing for one quote.
QStringList csvSor(const QString &sor)
{
    // Walks the record character by character with one quote flag. Inside quotes, a doubled quote
    // adds one quote and skips the second, and a single quote closes the quotes. Outside quotes,
    // ';' ends a field. Example: a;"b;""c""" gives a and b;"c".
    QStringList mezok;
    QString mezo;
    bool idezet = false;
    for (qsizetype i = 0; i < sor.size(); ++i) {
        const QChar c = sor.at(i);
        if (idezet) {
            if (c == u'"' && i + 1 < sor.size() && sor.at(i + 1) == u'"') {
                mezo += u'"';
                ++i;
            } else if (c == u'"') {
                idezet = false;
            } else {
                mezo += c;
            }
        } else if (c == u'"') {
            idezet = true;
        } else if (c == u';') {
            mezok << mezo;
            mezo.clear();
        } else {
            mezo += c;
        }
    }
    // The last field is pushed after the loop, so an empty record gives one empty field and a
    // trailing ';' gives an empty last field.
    mezok << mezo;
    return mezok;
}

// A line as read back from either file.
struct Sor
{
    // Filled by position from columns 0 to 6 of either file. Column 7 becomes osszeg and column 8
    // the voided mark.
    QString datum, bizonylatszam, partner, szoveg, jogcim, tartozik, kovetel;
    Money osszeg;
    // Set only when the ninth column reads "rontott". Such lines are left out of the totals in
    // filesReadBack.
    bool rontott = false;
};

} // namespace

// initTestCase writes the vouchers once and keeps the cash report's totals in m_jelentes, which
// every test compares against. A test that changes a setting puts it back before the next one
// runs.
class TestDbJournalHandoff : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lines_data();
    void lines();
    void filesReadBack_data();
    void filesReadBack();
    void csvAmounts_data();
    void csvAmounts();

private:
    // Valid only after initTestCase has created m_env.
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    // Builds a new cash book on each call, so the hand-off reads the settings current at that
    // moment. This is why lines() changes the cash account before it calls this.
    tb::FokonyviAtadas atadas(tb::RontottKezeles r)
    {
        tb::Penztarkonyv konyv(m_env->context().adatModul().engine(), db());
        return tb::FokonyviAtadasOsszeallitas(konyv, Tol, Ig, r);
    }
    // Writes one voucher whose items are numbered D-<sorszam> and carry the texts "Tétel 1",
    // "Tétel 2" and so on, with whole-forint amounts.
    void bizonylat(QChar tipus, int sorszam, const QDate &datum, const QString &partner,
                   const QList<std::pair<QString, qint64>> &tetelek, bool rontott = false);

    std::unique_ptr<tb::test::TestEnv> m_env;
    tb::PenztarjelentesOsszesen m_jelentes;
};

void TestDbJournalHandoff::bizonylat(QChar tipus, int sorszam, const QDate &datum, const QString &partner,
                                     const QList<std::pair<QString, qint64>> &tetelek, bool rontott)
{
    tb::Bizonylat b;
    b.tipus = tipus;
    b.sorszam = sorszam;
    b.datum = datum;
    b.ugyfelnev = partner;
    // Item slots are filled from 0 upward, one for each pair in tetelek.
    for (qsizetype i = 0; i < tetelek.size(); ++i)
        b.tetelek[std::size_t(i)] = {u"D-%1"_s.arg(sorszam), tetelek[i].first, u"Tétel %1"_s.arg(i + 1),
                                     Money::fromForint(tetelek[i].second)};
    // Totals are derived from the items before the voided flag is set and before the insert.
    b.osszesenBeallitas();
    b.rontott = rontott;
    QSqlDatabase d = db();
    tb::BizonylatBeszuras(d, b);
}

void TestDbJournalHandoff::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    tb::test::uresNaplo(db());
    namespace b = tb::beallitas;
    // Puts the five listed settings back to their defaults, so values left by earlier runs do not
    // change the voucher numbers or the cash account (381) expected in lines_data.
    tb::test::alapertekre(
        *m_env, db(),
        {b::KulonSorszam, b::AltalanosElotag, b::LezartIdoszak, b::NyitoEgyenleg, b::PenztarFokonyviSzam});
    // Ledger accounts of three seeded titles; "Bérfizetés" has none.
    QSqlDatabase d = db();
    // These accounts appear as the credit side of income lines and the debit side of expense
    // lines. "Bérfizetés" has no account, so its line has an empty debit account.
    for (const auto &[jogcim, szamla] :
         {std::pair{u"Egyéb kp. bevét"_s, u"9690"_s}, std::pair{u"Kimenő számla kiegy."_s, u"311"_s},
          std::pair{u"Bejövő számla kiegy."_s, u"454"_s}})
        tb::execBound(d, u"UPDATE JOGCIM SET FOKONYVISZAM = ? WHERE MEGNEVEZES = ?"_s, {szamla, jogcim});

    // Outside the period on both sides.
    bizonylat(tb::Bevetel, 1, {2024, 2, 29}, u"Február Kft."_s, {{u"Kimenő számla kiegy."_s, 7000}});
    // Both vouchers are numbered 1 and lie one day outside the period on either side. Neither may
    // show up in the lines or in the totals.
    bizonylat(tb::Bevetel, 1, {2024, 4, 1}, u"Április Kft."_s, {{u"Kimenő számla kiegy."_s, 9000}});
    // In the period: two item lines cash-rounded up (1 001 + 502 = 1 503 -> 1 505), a partner whose
    // name needs quoting, a voided income, an expense by a title without account.
    bizonylat(tb::Bevetel, 2, {2024, 3, 5}, u"Kovács; \"Társa\" Bt."_s,
              {{u"Kimenő számla kiegy."_s, 1001}, {u"Egyéb kp. bevét"_s, 502}});
    // The voided income is left out of the report totals and appears in the lines only under
    // RontottKezeles::Jelol.
    bizonylat(tb::Bevetel, 3, {2024, 3, 6}, u"Rontott Kft."_s, {{u"Egyéb kp. bevét"_s, 4000}}, true);
    bizonylat(tb::Kiadas, 1, {2024, 3, 7}, u"Beszállító Zrt."_s, {{u"Bejövő számla kiegy."_s, 2500}});
    // The last day of the period, so it must be included.
    bizonylat(tb::Kiadas, 2, {2024, 3, 31}, u"Dolgozó Béla"_s, {{u"Bérfizetés"_s, 1200}});

    // Computed once here; lines() and filesReadBack() compare the hand-off's totals with these.
    m_jelentes =
        tb::PenztarjelentesOsszesites(tb::PenztarjelentesAdatBetoltes(m_env->context(), Tol, Ig, true));
    // 1505 is voucher 2 after rounding. The voided 4000 and the vouchers outside the period do not
    // count.
    QCOMPARE(m_jelentes.bevetel, Money::fromForint(1505));
    // 2500 + 1200; the expense without an account still counts.
    QCOMPARE(m_jelentes.kiadas, Money::fromForint(3700));
}

void TestDbJournalHandoff::cleanupTestCase()
{
    // Destroys the environment and its connections at the end of the test case.
    m_env.reset();
}

void TestDbJournalHandoff::lines_data()
{
    QTest::addColumn<tb::RontottKezeles>("rontottak");
    // An empty value leaves the setting at its default, which gives the 381 seen in the expected
    // lines.
    QTest::addColumn<QString>("penztar");  // the cash account setting; empty: the default
    QTest::addColumn<QStringList>("vart"); // per line: number | debit | credit | amount | text

    // Income voucher 2 becomes one line per item, with the cash account as debit. The 2-forint
    // rounding (1505 − 1503) is a separate "Kerekítés" line on 311, the account of the first item.
    const QStringList kozos{u"2024-B00002|381|311|1001|Tétel 1"_s, u"2024-B00002|381|9690|502|Tétel 2"_s,
                            u"2024-B00002|381|311|2|Kerekítés"_s};
    // K00002 has an empty debit account because its title has no ledger account.
    const QStringList kiadas{u"2024-K00001|454|381|2500|Tétel 1"_s, u"2024-K00002||381|1200|Tétel 1"_s};
    QTest::newRow("voided left out") << tb::RontottKezeles::Kihagy << QString() << kozos + kiadas;
    // The marked voided line comes after the B00002 lines and before the expenses, ending in
    // "|rontott".
    QTest::newRow("voided marked") << tb::RontottKezeles::Jelol << QString()
                                   << kozos + QStringList{u"2024-B00003|381|9690|4000|Tétel 1|rontott"_s} +
                                          kiadas;
    // s is a copy, so replace() leaves kozos and kiadas unchanged. The bars around 381 match the
    // cash account on either side, including "||381|".
    QStringList masSzamla;
    for (const QStringList &l : {kozos, kiadas})
        for (QString s : l)
            masSzamla << s.replace(u"|381|"_s, u"|3811|"_s);
    QTest::newRow("another cash account") << tb::RontottKezeles::Kihagy << u"3811"_s << masSzamla;
}

void TestDbJournalHandoff::lines()
{
    QFETCH(tb::RontottKezeles, rontottak);
    QFETCH(QString, penztar);
    QFETCH(QStringList, vart);
    // Only a non-empty value is written, so the default rows run on the default account.
    if (!penztar.isEmpty())
        tb::test::beallitas(*m_env, db(), tb::beallitas::PenztarFokonyviSzam, penztar);
    // Restores the cash account even when a QCOMPARE returns early, so later rows and
    // filesReadBack, which expects 381, see the default.
    const auto vissza =
        qScopeGuard([&] { tb::test::alapertekre(*m_env, db(), {tb::beallitas::PenztarFokonyviSzam}); });

    const tb::FokonyviAtadas a = atadas(rontottak);
    QStringList sorok;
    for (const tb::FokonyviTetel &t : a.tetelek)
        sorok << QStringList{t.bizonylatszam, t.tartozik, t.kovetel, tb::CsvOsszeg(t.osszeg), t.szoveg}.join(
                     u'|') +
                     (t.rontott ? u"|rontott"_s : QString());
    QCOMPARE(sorok, vart);
    // The totals match the report under both voided modes, so a marked voided line is not counted.
    QCOMPARE(a.bevetelOsszesen, m_jelentes.bevetel);
    QCOMPARE(a.kiadasOsszesen, m_jelentes.kiadas);
    QCOMPARE(a.szamlaNelkuliJogcimek, QStringList{u"Bérfizetés"_s});
    // The question text lists each title on its own line.
    QVERIFY(tb::SzamlaNelkuliJogcimekKerdes(a.szamlaNelkuliJogcimek).contains(u"\nBérfizetés\n"_s));
}

void TestDbJournalHandoff::filesReadBack_data()
{
    QTest::addColumn<tb::RontottKezeles>("rontottak");
    QTest::addColumn<int>("sorok");
    // Three income lines plus two expense lines, with one more when the voided voucher is marked.
    QTest::newRow("voided left out") << tb::RontottKezeles::Kihagy << 5;
    QTest::newRow("voided marked") << tb::RontottKezeles::Jelol << 6;
}

void TestDbJournalHandoff::filesReadBack()
{
    QFETCH(tb::RontottKezeles, rontottak);
    QFETCH(int, sorok);
    const tb::FokonyviAtadas a = atadas(rontottak);
    // The directory and both files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString csv = dir.filePath(u"atadas.csv"_s);
    const QString xlsx = dir.filePath(u"atadas.xlsx"_s);
    QVERIFY(tb::FokonyviCsvIras(a, csv));
    QCOMPARE(tb::FokonyviXlsxIras(a, xlsx), tb::ExcelEredmeny::Sikeres);

    // Both files read back as lines; then the totals by the cash account's side.
    const auto osszegzes = [&](const QList<Sor> &l, const QString &forras) {
        // Every line must have 381 on one side. Lines that are not voided are summed by that side:
        // debit gives income, credit gives expense.
        QCOMPARE(l.size(), sorok);
        Money tartozik, kovetel;
        for (const Sor &s : l) {
            QVERIFY2(s.tartozik == u"381"_s || s.kovetel == u"381"_s, qPrintable(forras));
            if (s.rontott)
                continue;
            (s.tartozik == u"381"_s ? tartozik : kovetel) += s.osszeg;
        }
        QCOMPARE(tartozik, m_jelentes.bevetel);
        QCOMPARE(kovetel, m_jelentes.kiadas);
        // The first line is income voucher 2, whose partner needs quoting because of ';' and '"'.
        QCOMPARE(l.first().partner, u"Kovács; \"Társa\" Bt."_s);
        QCOMPARE(l.first().datum, u"2024.03.05."_s);
    };

    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tartalom = f.readAll();
    // The file starts with the three-byte UTF-8 mark, which mid(3) drops before decoding.
    QVERIFY(tartalom.startsWith("\xEF\xBB\xBF"));
    // Records end in CRLF, so the final one leaves an empty element after the split. That element
    // is checked and removed next.
    QStringList csvSorok = QString::fromUtf8(tartalom.mid(3)).split(u"\r\n"_s);
    QCOMPARE(csvSorok.takeLast(), QString());
    // The first record is the heading, which must match FokonyviFejlec field by field.
    QCOMPARE(csvSor(csvSorok.takeFirst()), tb::FokonyviFejlec(a));
    QList<Sor> l;
    for (const QString &s : std::as_const(csvSorok)) {
        const QStringList m = csvSor(s);
        // Nine fields per record; a partner split at its ';' would give more.
        QCOMPARE(m.size(), 9);
        const std::optional<Money> osszeg = Money::parse(m[7]);
        // The amount must parse and use a decimal comma rather than a dot, as csvAmounts shows
        // with "12,5".
        QVERIFY2(osszeg && !m[7].contains(u'.'), qPrintable(m[7]));
        l << Sor{m[0], m[1], m[2], m[3], m[4], m[5], m[6], *osszeg, m[8] == u"rontott"_s};
    }
    osszegzes(l, u"csv"_s);

    // Asks for rows 1 to sorok + 3 in columns 0 to 8: the heading, the lines, then two total rows.
    // With 5 lines that is rows 1 to 8.
    tb::tablazat::Keres keres{1, sorok + 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    const tb::tablazat::OlvasasEredmeny e = tb::tablazat::MunkafuzetOlvaso().olvas(xlsx, keres);
    QVERIFY(e.ok());
    const tb::tablazat::Munkalap &lap = e.lap;
    QCOMPARE(lap.sorok, sorok + 3);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(lap.cella(1, c).szoveg, tb::FokonyviFejlec(a).at(c));
    l.clear();
    // Data rows start under the heading at row 2.
    for (int r = 2; r < sorok + 2; ++r) {
        const auto sz = [&](int c) {
            return lap.cella(r, c).szoveg;
        };
        // A date cell: a day number formatted as a date, read as a date or as the number.
        const tb::tablazat::Cella d = lap.cella(r, 0);
        QVERIFY(d.tipus == tb::tablazat::Cella::Tipus::Datum || d.tipus == tb::tablazat::Cella::Tipus::Szam);
        // A number cell is a day count from 30 December 1899: 45356 gives 5 March 2024.
        const QDate datum = d.tipus == tb::tablazat::Cella::Tipus::Datum
                                ? d.datum
                                : QDate(1899, 12, 30).addDays(qint64(d.szam));
        // The amount must be stored as a number, not as text.
        QCOMPARE(lap.cella(r, 7).tipus, tb::tablazat::Cella::Tipus::Szam);
        l << Sor{datum.toString(u"yyyy.MM.dd."_s),
                 sz(1),
                 sz(2),
                 sz(3),
                 sz(4),
                 sz(5),
                 sz(6),
                 Money::fromForint(qint64(lap.cella(r, 7).szam)),
                 sz(8) == u"rontott"_s};
    }
    osszegzes(l, u"xlsx"_s);
    // The totals under the lines.
    QCOMPARE(Money::fromForint(qint64(lap.cella(sorok + 2, 7).szam)), m_jelentes.bevetel);
    QCOMPARE(Money::fromForint(qint64(lap.cella(sorok + 3, 7).szam)), m_jelentes.kiadas);
}

void TestDbJournalHandoff::csvAmounts_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("vart");
    // Raw values carry four decimal places: 125000 is 12,5. Trailing zeros are dropped, and whole
    // amounts have no comma.
    QTest::newRow("whole") << qint64(123450000) << u"12345"_s;
    QTest::newRow("fraction") << qint64(125000) << u"12,5"_s;
    QTest::newRow("negative") << qint64(-10001) << u"-1,0001"_s;
    QTest::newRow("zero") << qint64(0) << u"0"_s;
}

void TestDbJournalHandoff::csvAmounts()
{
    QFETCH(qint64, raw);
    QFETCH(QString, vart);
    QCOMPARE(tb::CsvOsszeg(Money::fromRaw(raw)), vart);
    // Parsing the formatted text must give back the same raw value.
    QCOMPARE(Money::parse(vart), std::optional<Money>(Money::fromRaw(raw)));
}

QTEST_GUILESS_MAIN(TestDbJournalHandoff)
#include "tst_db_journal_handoff.moc"
