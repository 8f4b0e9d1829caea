// Texts of the journal that need no database: date literals for logs, printed voucher numbers,
// day counts of the settings and the text store of the journal list.

#include "nyilvantartasnezet.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "szovegtar.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks the journal's text helpers with Qt Test data-driven slots: each *_data slot fills rows
// that QTest runs through the matching slot, which fetches the columns by name and compares them
// with QCOMPARE or QTEST. Dates are tested as quoted month/day/year literals and as day counts
// from 30 December 1899. Voucher numbers are tested as year, prefix, type letter and padded
// serial. The text store maps each text to an id, and the tests close it with lezar before reading
// ids back with szoveg. The journal list's column table, captions, grid key and summary texts are
// checked last, along with the reading of the three-line mode from two temporary ini files.
class TestJournalTexts : public QObject
{
    Q_OBJECT

private slots:
    void sqlDate_data();
    void sqlDate();
    void voucherNumber_data();
    void voucherNumber();
    void dayCount_data();
    void dayCount();
    void textStoreKeepsEachTextOnce();
    void textStoreLongAndMany();
    void textStoreFromUtf8_data();
    void textStoreFromUtf8();
    void textStoreSeldomRepeated();
    void registerColumns_data();
    void registerColumns();
    void registerTexts();
};

void TestJournalTexts::sqlDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The literal is month/day/year in single quotes, with no zero padding: 5 March 2024 gives
    // '3/5/2024'.
    QTest::newRow("no leading zeros") << QDate(2024, 3, 5) << u"'3/5/2024'"_s;
    QTest::newRow("two-digit month and day") << QDate(2023, 12, 31) << u"'12/31/2023'"_s;
    // A null QDate is written as day 0 of the count that dayCount checks, 30 December 1899, not as
    // an empty literal.
    QTest::newRow("no date is day 0") << QDate() << u"'12/30/1899'"_s;
}

void TestJournalTexts::sqlDate()
{
    QFETCH(QDate, date);
    // QTEST compares with the row's column named expected, so the name must match the addColumn
    // string exactly.
    QTEST(tb::SQLDatum(date), "expected");
}

void TestJournalTexts::voucherNumber_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<int>("sorszam");
    QTest::addColumn<QString>("expected");
    // Only the year of the date passed in voucherNumber appears, the serial is padded to five
    // digits, and the type letter is shown only when kulon is true.
    QTest::newRow("common, no prefix") << QString() << false << QChar(u'B') << 17 << u"2024-00017"_s;
    // Traced: year 2024, prefix HP, kulon true adds B, serial 17 padded to 00017, all joined with
    // hyphens: 2024-HP-B00017.
    QTest::newRow("separate with prefix") << u"HP"_s << true << QChar(u'B') << 17 << u"2024-HP-B00017"_s;
    // An empty prefix leaves out both the prefix and its hyphen, while the type letter still
    // stands before the serial.
    QTest::newRow("separate, expense") << QString() << true << QChar(u'K') << 1 << u"2024-K00001"_s;
    QTest::newRow("common with prefix") << u"P1"_s << false << QChar(u'K') << 99999 << u"2024-P1-99999"_s;
    // The padding only sets a minimum width, so 123456 keeps all six digits.
    QTest::newRow("above five digits shows every digit")
        << QString() << false << QChar(u'B') << 123456 << u"2024-123456"_s;
}

void TestJournalTexts::voucherNumber()
{
    QFETCH(QString, prefix);
    QFETCH(bool, kulon);
    QFETCH(QChar, tipus);
    QFETCH(int, sorszam);
    // The prefix and kulon are passed together as one braced value; the date is fixed, so every
    // expected text starts with 2024.
    QTEST(tb::BizonylatSorszamSzoveg({prefix, kulon}, tipus, sorszam, QDate(2024, 6, 30)), "expected");
}

void TestJournalTexts::dayCount_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("days");
    // Day 0 is 30 December 1899, so 31 December 1899 is day 1 and the days of 2024 continue the
    // same unbroken count.
    QTest::newRow("end of 2023") << QDate(2023, 12, 31) << qint64(45291);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << qint64(45351);
    QTest::newRow("day 1") << QDate(1899, 12, 31) << qint64(1);
}

void TestJournalTexts::dayCount()
{
    QFETCH(QDate, date);
    QFETCH(qint64, days);
    QCOMPARE(tb::DatumNapszam(date), days);
    // Converting the count back must give the same date, so the two functions are tested as exact
    // inverses on every row.
    QCOMPARE(tb::NapszamDatum(days), date);
}

void TestJournalTexts::textStoreKeepsEachTextOnce()
{
    tb::SzovegTar store;
    // Both an empty literal and a null view map to the reserved id Ures.
    QCOMPARE(store.felvesz(u""), tb::SzovegTar::Ures);
    QCOMPARE(store.felvesz(QStringView()), tb::SzovegTar::Ures);
    const auto a = store.felvesz(u"Árvíztűrő Kft.");
    const auto b = store.felvesz(u"árvíztűrő kft.");
    QVERIFY(a != b); // letter case is kept
    // Adding an equal text again, here as a QString instead of a literal view, returns the id it
    // already has.
    QCOMPARE(store.felvesz(u"Árvíztűrő Kft."_s), a);
    // The count is three after one empty and two distinct non-empty texts; the repeated text adds
    // nothing.
    QCOMPARE(store.darab(), std::size_t(3));
    // In these tests szoveg is used only after lezar, while felvesz, darab and nezet are used
    // before it.
    store.lezar();
    QCOMPARE(store.szoveg(a), u"Árvíztűrő Kft."_s);
    QCOMPARE(store.szoveg(b), u"árvíztűrő kft."_s);
    // Ures reads back as a null QString.
    QCOMPARE(store.szoveg(tb::SzovegTar::Ures), QString());
}

void TestJournalTexts::textStoreLongAndMany()
{
    tb::SzovegTar store;
    // The 20000-character text is far longer than any numbered one, so a single entry of that size
    // is checked as well.
    const QString longText = u"x"_s.repeated(20000);
    std::vector<tb::SzovegTar::Azonosito> ids;
    // Enough texts to fill several blocks and grow the lookup table many times.
    for (int i = 0; i < 60000; ++i)
        ids.push_back(store.felvesz(u"Bizonylat %1"_s.arg(i)));
    const auto longId = store.felvesz(longText);
    // Every text is found again after the table grew, also those the recent texts no longer hold.
    for (int i = 0; i < 60000; ++i)
        QCOMPARE(store.felvesz(u"Bizonylat %1"_s.arg(i)), ids[std::size_t(i)]);
    QCOMPARE(store.felvesz(longText), longId);
    store.lezar();
    // The sampled ids include the first, the last and those just below 4096 and 32768.
    for (int i : {0, 1, 4095, 32767, 59999})
        QCOMPARE(store.szoveg(ids[std::size_t(i)]), u"Bizonylat %1"_s.arg(i));
    QCOMPARE(store.szoveg(longId), longText);
}

void TestJournalTexts::textStoreFromUtf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("expected"); // empty: as QString::fromUtf8 decodes it
    QTest::newRow("ASCII") << QByteArray("SZ-2024/000123") << QString();
    QTest::newRow("two-byte letters") << QByteArray("Árvíztűrő Tükörfúrógép Kft.") << QString();
    QTest::newRow("three-byte sign") << QByteArray("Kávé €") << QString();
    QTest::newRow("four-byte sign") << QByteArray("Zöld \xF0\x9F\x8C\xBF Bt.") << QString();
    // The expected text starts with U+FEFF, so the stored text keeps the mark instead of dropping
    // it.
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF"
                                                         "első")
                                           << u"\uFEFFelső"_s; // the mark is kept as stored
    // Invalid rows expect whatever QString::fromUtf8 produces, so the store must decode bad bytes
    // exactly as Qt does.
    QTest::newRow("invalid: lone continuation") << QByteArray("ab\x80"
                                                              "cd")
                                                << QString();
    QTest::newRow("mark after ASCII") << QByteArray("ab\xEF\xBB\xBF"
                                                    "cd")
                                      << QString();
    QTest::newRow("invalid: cut short") << QByteArray("ab\xC3") << QString();
    QTest::newRow("invalid: overlong") << QByteArray("\xC0\xAF") << QString();
    QTest::newRow("invalid: surrogate") << QByteArray("x\xED\xA0\x80y") << QString();
    // 6000 two-byte letters give 12000 bytes of multi-byte input.
    QTest::newRow("long, accented") << QByteArray("ő").repeated(6000) << QString();
}

// A text given as UTF-8 bytes is stored as Qt decodes it, once, and found again both ways.
void TestJournalTexts::textStoreFromUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, expected);
    // An empty expected column stands for Qt's own decoding of the bytes, computed here.
    if (expected.isEmpty())
        expected = QString::fromUtf8(utf8);
    // The view points into utf8, which lives for the whole slot, so it stays valid for every
    // lookup below.
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    tb::SzovegTar store;
    // Texts sharing the hash table's neighbourhood and a prefix with the one looked up.
    for (int i = 0; i < 2000; ++i)
        store.felvesz(QString(expected.left(expected.size() / 2) + QString::number(i)));
    // felveszUtf8 takes raw bytes; even for invalid rows the decoded text is not empty, so the id
    // must not be Ures.
    const auto id = store.felveszUtf8(bytes);
    QVERIFY(id != tb::SzovegTar::Ures);
    QCOMPARE(store.nezet(id), QStringView(expected));
    QCOMPARE(store.felveszUtf8(bytes), id);
    // The QString path reaches the same id only when re-encoding gives back the input bytes, which
    // the invalid rows do not.
    if (expected.toUtf8() == utf8)
        QCOMPARE(store.felvesz(expected), id);
    // Dropping the last byte must give a different id; for a multi-byte ending this also cuts a
    // character in half.
    QCOMPARE(store.felveszUtf8(std::string_view(bytes).substr(0, bytes.size() - 1)) == id, false);
    const std::size_t count = store.darab();
    QCOMPARE(store.felveszUtf8(bytes), id);
    // Looking up the same bytes a third time must not add an entry.
    QCOMPARE(store.darab(), count);
    store.lezar();
    QCOMPARE(store.szoveg(id), expected);

    // Kept as a seldom repeated text, the bytes read the same.
    tb::SzovegTar ritkak;
    const auto ritka = ritkak.felveszRitkaUtf8(bytes);
    QVERIFY(ritka != tb::SzovegTar::Ures);
    QCOMPARE(ritkak.nezet(ritka), QStringView(expected));
    // Met again straight after, the same bytes give back the same id on this path too.
    QCOMPARE(ritkak.felveszRitkaUtf8(bytes), ritka);
    ritkak.lezar();
    QCOMPARE(ritkak.szoveg(ritka), expected);
}

// Document numbers kept where they are met, among repeating texts sharing their blocks: every one
// reads back, across block ends, and one met again right after is not stored again.
void TestJournalTexts::textStoreSeldomRepeated()
{
    tb::SzovegTar store;
    // Empty bytes map to Ures on the seldom-repeated path as well.
    QCOMPARE(store.felveszRitkaUtf8({}), tb::SzovegTar::Ures);
    const QStringList nevek{u"Kovács és Társa Kft."_s, u"Őszi Ödön"_s, u"Posta"_s};
    std::vector<std::pair<tb::SzovegTar::Azonosito, QString>> tarolt;
    // Each round adds one document number through the seldom path and one of three repeating names
    // through felvesz, so both kinds interleave in one store.
    for (int i = 0; i < 30000; ++i) {
        // Every seventh number has an accented prefix, putting multi-byte texts among the ASCII
        // ones; the others are zero-padded to six digits, e.g. SZ-2024/000042.
        const QString szam =
            i % 7 == 0 ? u"Számla-ő/%1"_s.arg(i) : u"SZ-2024/%1"_s.arg(i, 6, 10, QChar(u'0'));
        const QByteArray utf8 = szam.toUtf8();
        const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
        const auto id = store.felveszRitkaUtf8(bytes);
        // nezet is checked at once, before later texts are added.
        QCOMPARE(store.nezet(id), QStringView(szam));
        // Every third number is looked up again immediately, the case in which it must not be
        // stored twice.
        if (i % 3 == 0)
            QCOMPARE(store.felveszRitkaUtf8(bytes), id);
        // Each id is kept with its text so that all can be checked after lezar.
        tarolt.emplace_back(id, szam);
        const QString &nev = nevek[i % nevek.size()];
        tarolt.emplace_back(store.felvesz(nev), nev);
    }
    store.lezar();
    for (const auto &[id, szoveg] : tarolt)
        QCOMPARE(store.szoveg(id), szoveg);
}

void TestJournalTexts::registerColumns_data()
{
    QTest::addColumn<bool>("teljes");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("captions");
    // Each row lists the visible columns in order, by the names NaploOszlopNev gives them, and
    // their captions; hidden columns are only counted.
    QTest::newRow("one line") << false << QStringList{u"DATUM"_s,     u"CALCSORSZAM"_s,    u"UGYFELNEV"_s,
                                                      u"JOGCIM1"_s,   u"BIZONYLATSZAM1"_s, u"SZOVEG1"_s,
                                                      u"BEVETEL"_s,   u"KIADAS"_s,         u"EGYENLEG"_s,
                                                      u"KEREKITES"_s, u"MELLEKLET"_s}
                              << QStringList{u"Dátum"_s,         u"Sorszám"_s,   u"Név"_s,     u"Jogcím"_s,
                                             u"Bizonylatszám"_s, u"Szöveg"_s,    u"Bevétel"_s, u"Kiadás"_s,
                                             u"Egyenleg"_s,      u"Kerekítés"_s, u"Mell."_s};
    // In three-line mode the captions of the repeated fields carry the line number in parentheses,
    // and each line gets its own Összeg column.
    QTest::newRow("three lines")
        << true << QStringList{u"DATUM"_s,   u"CALCSORSZAM"_s,    u"UGYFELNEV"_s, u"BEVETEL"_s,
                               u"KIADAS"_s,  u"EGYENLEG"_s,       u"JOGCIM1"_s,   u"BIZONYLATSZAM1"_s,
                               u"SZOVEG1"_s, u"KEREKITES"_s,      u"MELLEKLET"_s, u"OSSZEG1"_s,
                               u"JOGCIM2"_s, u"BIZONYLATSZAM2"_s, u"SZOVEG2"_s,   u"OSSZEG2"_s,
                               u"JOGCIM3"_s, u"BIZONYLATSZAM3"_s, u"SZOVEG3"_s,   u"OSSZEG3"_s}
        << QStringList{u"Dátum"_s,      u"Sorszám"_s,           u"Név"_s,        u"Bevétel"_s,
                       u"Kiadás"_s,     u"Egyenleg"_s,          u"Jogcím (1)"_s, u"Bizonylatszám (1)"_s,
                       u"Szöveg (1)"_s, u"Kerekítés"_s,         u"Mell."_s,      u"Összeg (1)"_s,
                       u"Jogcím (2)"_s, u"Bizonylatszám (2)"_s, u"Szöveg (2)"_s, u"Összeg (2)"_s,
                       u"Jogcím (3)"_s, u"Bizonylatszám (3)"_s, u"Szöveg (3)"_s, u"Összeg (3)"_s};
}

void TestJournalTexts::registerColumns()
{
    QFETCH(bool, teljes);
    QStringList visible;
    QStringList captions;
    int hidden = 0;
    for (const tb::NaploOszlopLeiras &o :
         tb::NaploOszlopok(teljes ? tb::NaploMod::Teljes : tb::NaploMod::Egyszeru)) {
        // Once a hidden column is met, no visible one may follow.
        if (o.lathato) {
            QVERIFY2(hidden == 0, "visible columns come first");
            visible << tb::NaploOszlopNev(o.oszlop);
            captions << o.felirat;
            // A column flagged as an amount must be right-aligned, and a column that is not
            // flagged must not be.
            QCOMPARE(o.osszeg, o.igazitas.testFlag(Qt::AlignRight));
        } else {
            ++hidden;
        }
    }
    QTEST(visible, "visible");
    QTEST(captions, "captions");
    // Every column of the list appears once.
    QCOMPARE(tb::NaploOszlopok(tb::NaploMod::Egyszeru).size(), 27);
    // Each mode has its own grid key text.
    QCOMPARE(tb::NaploRacsKulcs(teljes ? tb::NaploMod::Teljes : tb::NaploMod::Egyszeru),
             teljes ? u"Hazipenztar V2 FULL"_s : u"Hazipenztar V2 SIMPLE"_s);
}

void TestJournalTexts::registerTexts()
{
    // Amounts print in whole forints, grouped by three with no-break spaces and followed by Ft,
    // with a plain hyphen as the minus sign.
    QCOMPARE(tb::NaploOsszegSzoveg(tb::Money::fromForint(-1234567)), u"-1\u00A0234\u00A0567 Ft"_s);
    // The item count appears in the title even when it is zero.
    QCOMPARE(tb::NaploCimSzoveg(0), u"Házipénztár áttekintése (0 tétel)"_s);
    QCOMPARE(tb::LezartIdoszakSzoveg(QDate(2024, 3, 31)), u"Pénztár lezárva 2024.03.31.-ig!"_s);
    // A null date gives an empty text rather than a message.
    QCOMPARE(tb::LezartIdoszakSzoveg(QDate()), QString());
    // The filter lines are joined under a heading, each on its own line.
    QCOMPARE(tb::SzurtListaTipp({u"a név \"X\" részlettel kezdődik,"_s, u"a dátum 2024.01.01. dátumtól."_s}),
             u"Szűrőfeltételek:\na név \"X\" részlettel kezdődik,\na dátum 2024.01.01. dátumtól."_s);
    QCOMPARE(tb::RendezesSzoveg(u"Dátum"_s, Qt::AscendingOrder), u"Dátum szerint növekvő"_s);
    QCOMPARE(tb::RendezesSzoveg(u"Név"_s, Qt::DescendingOrder), u"Név szerint csökkenő"_s);

    QTemporaryDir dir;
    // Two ini files in a temporary directory keep the test away from any real settings; they go
    // away with dir.
    tb::RegistryStore registry(dir.filePath(u"u.ini"_s), dir.filePath(u"m.ini"_s));
    // With nothing stored, the mode read back is the one-line mode.
    QCOMPARE(tb::NaploModBeolvasas(registry), tb::NaploMod::Egyszeru);
    // Storing 1 under this section and key switches the mode read back to three lines.
    registry.RegistryIras(true, u"Beállítások"_s, u"3 soros rögzítés"_s, u"1"_s);
    QCOMPARE(tb::NaploModBeolvasas(registry), tb::NaploMod::Teljes);
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestJournalTexts)
#include "tst_journal_texts.moc"
