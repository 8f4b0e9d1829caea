// The voucher editor's rules that need no database: the proposed date, totals after cash
// rounding and their texts, the day's balance before and after the voucher, the names offered to
// the master data and the daily-limit warning.

#include "beallitasertek.h"
#include "bizonylatszerkeszto.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using tb::Money;

namespace {

// Checks the voucher editor's helper functions by feeding each one table-driven rows and comparing
// its result with the row's expected column, so every rule is exercised through plain values and
// no database or widget is involved. Ma fixes the current day at 14 March 2026 and is passed as
// today to every helper that takes one, which makes the date rules repeatable. ft builds
// whole-forint Money values for the amounts. Each data function only adds columns and rows, and
// its paired slot fetches the same columns by name and calls the helper under test.
const QDate Ma{2026, 3, 14};

// Wraps Money::fromForint so the rows can give amounts as plain whole numbers of forints.
Money ft(qint64 forint)
{
    return Money::fromForint(forint);
}

} // namespace

// Each slot with a _data partner runs once per row added there, and QFETCH and QTEST find values
// by the column names given to addColumn.
class TestJournalEditor : public QObject
{
    Q_OBJECT

private slots:
    void proposedDate_data();
    void proposedDate();
    void totals_data();
    void totals();
    void storedRounding_data();
    void storedRounding();
    void balance_data();
    void balance();
    void balanceText();
    void masterDataNames_data();
    void masterDataNames();
    void dailyLimit_data();
    void dailyLimit();
    void lookupText();
};

// The rows show the choice in order: a disabled date field gives Ma whatever the mode; "Aktuális"
// and any unrecognised mode give Ma; "Utolsó dátum" takes the latest voucher date and "Utolsó
// rögzítés" the remembered day, each falling back to Ma when it is missing, unreadable, before 1
// January 1980 or after Ma.
void TestJournalEditor::proposedDate_data()
{
    QTest::addColumn<bool>("szerkesztheto");
    QTest::addColumn<QString>("mod");
    QTest::addColumn<QDate>("utolso");
    QTest::addColumn<QString>("rogzitett");
    QTest::addColumn<QDate>("expected");

    // Both the latest voucher date and the remembered text "46000" yield this day, so rows can
    // expect tavaly from either source.
    const QDate tavaly{2025, 12, 9};
    QTest::newRow("today") << true << u"Aktuális"_s << tavaly << u"46000"_s << Ma;
    QTest::newRow("unknown mode: today") << true << u"Holnap"_s << tavaly << u"46000"_s << Ma;
    QTest::newRow("latest voucher date") << true << u"Utolsó dátum"_s << tavaly << QString() << tavaly;
    QTest::newRow("empty journal: today") << true << u"Utolsó dátum"_s << QDate() << QString() << Ma;
    QTest::newRow("latest voucher in the future: today")
        << true << u"Utolsó dátum"_s << QDate(2026, 3, 20) << QString() << Ma;
    QTest::newRow("last recorded day count")
        << true << u"Utolsó rögzítés"_s << QDate() << u"46000"_s << tavaly;
    // Blanks around the stored number are ignored: " 46083 " gives 2 March 2026, so the 46096 of
    // the after-today row is thirteen days later, 15 March, one day past Ma.
    QTest::newRow("last recorded, blanks around")
        << true << u"Utolsó rögzítés"_s << QDate() << u" 46083 "_s << QDate(2026, 3, 2);
    QTest::newRow("nothing recorded yet") << true << u"Utolsó rögzítés"_s << QDate() << QString() << Ma;
    QTest::newRow("unreadable record") << true << u"Utolsó rögzítés"_s << QDate() << u"tegnap"_s << Ma;
    // Only days from 1980 on are accepted; the 1 January 1980 row below shows that the first day
    // itself passes.
    QTest::newRow("record before 1980") << true << u"Utolsó rögzítés"_s << QDate() << u"29220"_s << Ma;
    QTest::newRow("record after today") << true << u"Utolsó rögzítés"_s << QDate() << u"46096"_s << Ma;
    QTest::newRow("1 January 1980 is allowed")
        << true << u"Utolsó dátum"_s << QDate(1980, 1, 1) << QString() << QDate(1980, 1, 1);
    // With szerkesztheto false, neither the mode nor either stored date is looked at.
    QTest::newRow("date field disabled: always today")
        << false << u"Utolsó dátum"_s << tavaly << u"46000"_s << Ma;
}

void TestJournalEditor::proposedDate()
{
    QFETCH(bool, szerkesztheto);
    QFETCH(QString, mod);
    QFETCH(QDate, utolso);
    QFETCH(QString, rogzitett);
    // The remembered date as the settings read its stored text.
    const QDate rogzitettNap = tb::beallitas::Ertek(tb::beallitas::UtoljaraRogzitettDatum(1), rogzitett);
    // DatumFelajanlasbol gets both candidate dates at once and picks one by the mode, with Ma
    // serving as both the fallback and the upper bound.
    QTEST(tb::DatumFelajanlasbol(szerkesztheto, mod, utolso, rogzitettNap, Ma), "expected");
}

// Totals go to the nearest multiple of 5 forints, and the rounding is the rounded total minus the
// exact sum: 101 + 1 = 102 gives 100 and -2, 103 gives 105 and +2, 1998 gives 2000 and +2, 1007
// gives 1005 and -2, and 2 falls to 0.
void TestJournalEditor::totals_data()
{
    QTest::addColumn<qint64>("a1");
    QTest::addColumn<qint64>("a2");
    QTest::addColumn<qint64>("a3");
    QTest::addColumn<qint64>("osszesen");
    QTest::addColumn<QString>("kerekites");
    QTest::addColumn<QString>("egySoros");

    // A zero rounding still prints as "0 Ft", but EgySorosKerekitesSzoveg gives an empty string
    // for it.
    QTest::newRow("100, 0, 0") << 100LL << 0LL << 0LL << 100LL << u"0 Ft"_s << QString();
    QTest::newRow("101 and 1") << 101LL << 1LL << 0LL << 100LL << u"-2 Ft"_s << u"(Kerekítés: -2 Ft)"_s;
    QTest::newRow("1 and 1 round to nothing")
        << 1LL << 1LL << 0LL << 0LL << u"-2 Ft"_s << u"(Kerekítés: -2 Ft)"_s;
    QTest::newRow("3 rounds up") << 100LL << 2LL << 1LL << 105LL << u"2 Ft"_s << u"(Kerekítés: 2 Ft)"_s;
    QTest::newRow("8 goes to the next ten")
        << 1990LL << 5LL << 3LL << 2000LL << u"2 Ft"_s << u"(Kerekítés: 2 Ft)"_s;
    QTest::newRow("7 goes down to 5")
        << 1000LL << 3LL << 4LL << 1005LL << u"-2 Ft"_s << u"(Kerekítés: -2 Ft)"_s;
}

void TestJournalEditor::totals()
{
    QFETCH(qint64, a1);
    QFETCH(qint64, a2);
    QFETCH(qint64, a3);
    QFETCH(qint64, osszesen);
    const tb::Osszesites o = tb::OsszegSzamolas({ft(a1), ft(a2), ft(a3)});
    QCOMPARE(o.osszesen, ft(osszesen));
    // Holds the invariant that the total minus its rounding is the exact sum of the three amounts.
    QCOMPARE(o.osszesen - o.kerekites, ft(a1 + a2 + a3));
    QTEST(tb::OsszegSzoveg(o.kerekites), "kerekites");
    QTEST(tb::EgySorosKerekitesSzoveg(o.kerekites), "egySoros");
}

// Here the rounding comes from a stored voucher as its stored total minus the sum of its item
// amounts, cut toward zero to whole forints: 1500 against 1000 + 498 gives 2, 100 against 101 + 1
// gives -2, 1005 against 1002.6 gives 2.4 cut to 2, and 1000 against 1000.6 gives -0.6 cut to 0.
void TestJournalEditor::storedRounding_data()
{
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<qint64>("osszesenRaw"); // the stored total, ten-thousandths
    QTest::addColumn<QList<qint64>>("tetelekRaw");
    QTest::addColumn<qint64>("kerekites"); // forints

    // One forint in raw units, so 1002 * F + 6000 is 1002.6 forints in the column's
    // ten-thousandths.
    constexpr qint64 F = tb::Money::Scale;
    QTest::newRow("income rounded up") << tb::Bevetel << 1500 * F << QList<qint64>{1000 * F, 498 * F} << 2LL;
    QTest::newRow("income not rounded") << tb::Bevetel << 1500 * F << QList<qint64>{1000 * F, 500 * F} << 0LL;
    QTest::newRow("expense rounded down") << tb::Kiadas << 100 * F << QList<qint64>{101 * F, 1 * F} << -2LL;
    QTest::newRow("parts of a forint are cut, not rounded")
        << tb::Bevetel << 1005 * F << QList<qint64>{1002 * F + 6000} << 2LL;
    QTest::newRow("less than a forint is none")
        << tb::Kiadas << 1000 * F << QList<qint64>{1000 * F + 6000} << 0LL;
}

void TestJournalEditor::storedRounding()
{
    QFETCH(QChar, tipus);
    QFETCH(qint64, osszesenRaw);
    QFETCH(QList<qint64>, tetelekRaw);
    tb::Bizonylat b;
    b.tipus = tipus;
    (tipus == tb::Bevetel ? b.bevetel : b.kiadas) = Money::fromRaw(osszesenRaw);
    // Only the first tetelekRaw.size() items get an amount; the others are not touched.
    for (qsizetype n = 0; n < tetelekRaw.size(); ++n)
        b.tetelek[std::size_t(n)].osszeg = Money::fromRaw(tetelekRaw[n]);
    QTEST(b.kerekites().wholePart(), "kerekites");
    // Checks that no fraction is left at all: kerekites() itself must equal a whole number of
    // forints, not just have the expected wholePart.
    QCOMPARE(b.kerekites(), Money::fromForint(b.kerekites().wholePart()));
}

// In every row the last argument of EgyenlegSzamolas is 500, the amount the changed voucher had
// when it was loaded. elotte is the day's balance without this voucher, and utana adds an income
// total to it or subtracts an expense total.
void TestJournalEditor::balance_data()
{
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<bool>("modositas");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QDate>("betoltottDatum");
    QTest::addColumn<qint64>("egyenlegDatumig");
    QTest::addColumn<qint64>("osszesen");
    QTest::addColumn<qint64>("elotte");
    QTest::addColumn<qint64>("utana");

    const QDate nap{2026, 3, 10};
    // New vouchers: the stored balance is the balance before them.
    QTest::newRow("new income") << tb::Bevetel << false << nap << QDate() << 1000LL << 300LL << 1000LL
                                << 1300LL;
    QTest::newRow("new expense") << tb::Kiadas << false << nap << QDate() << 1000LL << 300LL << 1000LL
                                 << 700LL;
    // The balance has no floor at zero: 100 - 300 gives -200.
    QTest::newRow("new expense below zero")
        << tb::Kiadas << false << nap << QDate() << 100LL << 300LL << 100LL << -200LL;
    // A changed income of 500 on its loaded day is in the stored balance: taken out first.
    QTest::newRow("changed income, same day")
        << tb::Bevetel << true << nap << nap << 1500LL << 700LL << 1000LL << 1700LL;
    // Moved to a later day, the stored balance up to the new date still holds the loaded 500, so
    // 1500 - 500 gives elotte 1000 and the new 500 brings utana back to 1500.
    QTest::newRow("changed income, moved later")
        << tb::Bevetel << true << nap.addDays(2) << nap << 1500LL << 500LL << 1000LL << 1500LL;
    // Moved before its loaded day, the voucher is not counted yet.
    QTest::newRow("changed income, moved earlier")
        << tb::Bevetel << true << nap.addDays(-1) << nap << 1000LL << 500LL << 1000LL << 1500LL;
    // A changed expense of 500 is added back.
    QTest::newRow("changed expense, same day")
        << tb::Kiadas << true << nap << nap << 500LL << 200LL << 1000LL << 800LL;
}

void TestJournalEditor::balance()
{
    QFETCH(QChar, tipus);
    QFETCH(bool, modositas);
    QFETCH(QDate, datum);
    QFETCH(QDate, betoltottDatum);
    QFETCH(qint64, egyenlegDatumig);
    QFETCH(qint64, osszesen);
    const tb::NapiEgyenleg e = tb::EgyenlegSzamolas(tipus, ft(egyenlegDatumig), ft(osszesen), modositas,
                                                    datum, betoltottDatum, ft(500));
    QTEST(e.elotte.wholePart(), "elotte");
    QTEST(e.utana.wholePart(), "utana");
}

void TestJournalEditor::balanceText()
{
    // Thousands are grouped with a no-break space.
    QCOMPARE(tb::EgyenlegSzoveg(tb::Bevetel, {ft(1000), ft(1250)}),
             u"napi záróegyenleg: 1\u00A0000 Ft, befizetés után: 1\u00A0250 Ft."_s);
    // Expenses get their own wording after the comma, and a negative balance keeps its minus sign.
    QCOMPARE(tb::EgyenlegSzoveg(tb::Kiadas, {ft(100), ft(-200)}),
             u"napi záróegyenleg: 100 Ft, kiadás után: -200 Ft."_s);
}

// The setting lists tokens, each ended by ';': NEV offers the customer name to UGYFEL, JOGCIM
// offers the item titles to JOGCIM, and SZOVEG offers the item texts to SZOVEGTORZS. The output
// keeps that table order and the item order, and an empty setting offers nothing.
void TestJournalEditor::masterDataNames_data()
{
    QTest::addColumn<QString>("beallitas");
    QTest::addColumn<QStringList>("expected"); // table "/" name

    QTest::newRow("everything") << u"NEV;JOGCIM;SZOVEG;"_s
                                << QStringList{u"UGYFEL/Minta Bt."_s, u"JOGCIM/Kölcsön"_s, u"JOGCIM/Előleg"_s,
                                               u"SZOVEGTORZS/Áru"_s, u"SZOVEGTORZS/Fuvar"_s};
    QTest::newRow("nothing") << QString() << QStringList{};
    QTest::newRow("titles only") << u"JOGCIM;"_s << QStringList{u"JOGCIM/Kölcsön"_s, u"JOGCIM/Előleg"_s};
    QTest::newRow("names and texts") << u"NEV;SZOVEG;"_s
                                     << QStringList{u"UGYFEL/Minta Bt."_s, u"SZOVEGTORZS/Áru"_s,
                                                    u"SZOVEGTORZS/Fuvar"_s};
}

void TestJournalEditor::masterDataNames()
{
    QFETCH(QString, beallitas);
    tb::Bizonylat b;
    b.ugyfelnev = u"Minta Bt."_s;
    b.tetelek[0] = {u"SZ-1"_s, u"Kölcsön"_s, u"Áru"_s, ft(100)};
    // Blank names are never offered; line 3 is empty.
    b.tetelek[1] = {u"SZ-2"_s, u"Előleg"_s, u"  "_s, ft(50)};
    // This item's text is still offered although its amount is a default Money, so an item counts
    // by its names alone.
    b.tetelek[2] = {QString(), QString(), u"Fuvar"_s, Money()};
    QStringList kapott;
    for (const tb::TorzsadatJelolt &j : tb::AutomataTorzsadatok(beallitas, b))
        kapott << j.tabla + u'/' + j.nev;
    QTEST(kapott, "expected");
}

// A limit of 0 turns the check off. A warning comes only when the closing balance is above the
// limit, not when it equals it, and the second sentence is added only when the voucher date is Ma.
void TestJournalEditor::dailyLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("zaro");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("mondatok"); // sentences of the warning; 0: no warning

    QTest::newRow("no limit") << 0LL << 1000000LL << Ma << 0;
    QTest::newRow("at the limit") << 1500LL << 1500LL << Ma << 0;
    QTest::newRow("above the limit today") << 1500LL << 1501LL << Ma << 2;
    QTest::newRow("above the limit on an earlier day") << 1500LL << 1501LL << Ma.addDays(-3) << 1;
}

void TestJournalEditor::dailyLimit()
{
    QFETCH(qint64, limit);
    QFETCH(qint64, zaro);
    QFETCH(QDate, datum);
    QFETCH(int, mondatok);
    const QString szoveg = tb::NapiLimitFigyelmeztetes(limit, ft(zaro), datum, Ma);
    const QString elso =
        u"FIGYELEM! A pénztár napi záró egyenlege meghaladta a beállításokban megadott határértéket!"_s;
    const QString masodik =
        u"Legkésőbb a nap végén vételezze ki a pénztárból a felesleges készpénz mennyiséget és "
        u"fizesse be azt a cég bankszámlájára!"_s;
    // The expected text is built from the sentence count: the first sentence alone, or both joined
    // by a single newline.
    if (mondatok == 0)
        QCOMPARE(szoveg, QString());
    else if (mondatok == 1)
        QCOMPARE(szoveg, elso);
    else
        QCOMPARE(szoveg, elso + u'\n' + masodik);
}

// With "a\r\rb" each lone carriage return becomes its own space, while a \r\n pair in the first
// case becomes only one; a string of only line breaks ends up empty.
void TestJournalEditor::lookupText()
{
    // Pasted names lose their line breaks and surrounding blanks; inner blanks stay.
    QCOMPARE(tb::KeresoMezoTisztitas(u"  Minta\r\nBt.\n"_s), u"Minta Bt."_s);
    QCOMPARE(tb::KeresoMezoTisztitas(u"a\r\rb"_s), u"a  b"_s);
    QCOMPARE(tb::KeresoMezoTisztitas(u"\r\n"_s), QString());
}

// Runs the tests with a core application object only, with no GUI.
QTEST_GUILESS_MAIN(TestJournalEditor)
#include "tst_journal_editor.moc"
