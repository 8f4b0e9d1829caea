// Setting values: how stored texts become booleans, numbers, amounts and dates and back, the
// typed reads and writes of the per-user and per-machine store, and which store accepts which key.

#include "beallitasertek.h"
#include "beallitastar.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QTemporaryDir>
#include <QTest>
#include <beallitasok.h>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::RegistryStore;
namespace b = tb::beallitas;

namespace {

// A store takes a key when read(key) compiles for it.
template <class Tarolo, class Kulcs>
concept Olvashato = requires(const Tarolo &t, const Kulcs &k)
{
    // The expression is only checked, never run, so the concept holds whenever some read overload
    // accepts a const store and a const key of that type.
    t.read(k);
};
// Irhato is the writing twin of Olvashato: a store takes a key for writing when write(key,
// QString) compiles on a non-const store.
template <class Tarolo, class Kulcs>
concept Irhato = requires(Tarolo &t, const Kulcs &k)
{
    t.write(k, QString());
};

// RegistryStore takes both FelhasznaloKulcs and GepKulcs but neither reads nor writes a CegKulcs;
// an overload change that let a CegKulcs through would break the build here rather than fail at
// run time.
static_assert(Olvashato<RegistryStore, b::FelhasznaloKulcs> && Olvashato<RegistryStore, b::GepKulcs>);
static_assert(!Olvashato<RegistryStore, b::CegKulcs> && !Irhato<RegistryStore, b::CegKulcs>);
// tb::CegBeallitasok is the mirror case and reads CegKulcs only, while tb::Beallitasok reads all
// three key kinds and also writes CegKulcs.
static_assert(Olvashato<tb::CegBeallitasok, b::CegKulcs>);
static_assert(!Olvashato<tb::CegBeallitasok, b::FelhasznaloKulcs> &&
              !Olvashato<tb::CegBeallitasok, b::GepKulcs>);
static_assert(Olvashato<tb::Beallitasok, b::CegKulcs> && Olvashato<tb::Beallitasok, b::FelhasznaloKulcs> &&
              Olvashato<tb::Beallitasok, b::GepKulcs> && Irhato<tb::Beallitasok, b::CegKulcs>);
// Lekerdezheto and Beallithato test the typed interface in the same way: get(k) on a const store,
// and set(k, e) with a value of a chosen type.
template <class Tarolo, class Kulcs>
concept Lekerdezheto = requires(const Tarolo &t, const Kulcs &k)
{
    t.get(k);
};
template <class Tarolo, class Kulcs, class Ertek>
concept Beallithato = requires(Tarolo &t, const Kulcs &k, const Ertek &e)
{
    t.set(k, e);
};
// Typed keys follow the same split as untyped ones: RegistryStore gets a
// FelhasznaloBeallitas<bool> but not a CegBeallitas<bool>, and CegBeallitasok does not get a
// GepBeallitas<int>.
static_assert(Lekerdezheto<RegistryStore, b::FelhasznaloBeallitas<bool>>);
static_assert(!Lekerdezheto<RegistryStore, b::CegBeallitas<bool>> &&
              !Lekerdezheto<tb::CegBeallitasok, b::GepBeallitas<int>>);
// The catalogue's handles carry their store and their value type.
static_assert(std::is_same_v<decltype(b::KulonSorszam), const b::CegBeallitas<bool>>);
static_assert(std::is_same_v<decltype(b::SQLUser), const b::GepKulcs>);
static_assert(std::is_same_v<decltype(b::Navigalas), const b::FelhasznaloBeallitas<b::NavigalasMod>>);
// AdatimportInduloSor is called with an import kind and returns a non-const handle, unlike the
// const catalogue constants above.
static_assert(
    std::is_same_v<decltype(b::AdatimportInduloSor(b::ImportFajta::Kimeno)), b::FelhasznaloBeallitas<int>>);
// A key reads as its type and takes only a value of its type; its text only through szovegkent().
static_assert(std::is_same_v<decltype(std::declval<const tb::Beallitasok &>().get(b::SzigoruUzemmod)), bool>);
static_assert(
    std::is_same_v<decltype(std::declval<const RegistryStore &>().get(b::Navigalas)), b::NavigalasMod>);
static_assert(std::is_same_v<decltype(std::declval<const RegistryStore &>().get(b::SQLUser)), QString>);
// set accepts bool for SzigoruUzemmod but neither QString nor int, so a wrong value type is a
// compile error and never reaches the file as text.
static_assert(Beallithato<tb::Beallitasok, decltype(b::SzigoruUzemmod), bool>);
static_assert(!Beallithato<tb::Beallitasok, decltype(b::SzigoruUzemmod), QString> &&
              !Beallithato<tb::Beallitasok, decltype(b::SzigoruUzemmod), int>);
static_assert(!Beallithato<RegistryStore, decltype(b::Navigalas), bool> &&
              !Beallithato<RegistryStore, decltype(b::TablazatBetumeret), bool>);
// The typed handles themselves fail Olvashato and Irhato, while an untyped FelhasznaloKulcs still
// passes on the same store, so the refusal comes from the key type and not from the store.
static_assert(!Olvashato<tb::Beallitasok, decltype(b::SzigoruUzemmod)> &&
              !Irhato<tb::Beallitasok, decltype(b::SzigoruUzemmod)>);
static_assert(!Olvashato<RegistryStore, decltype(b::Navigalas)> &&
              Olvashato<RegistryStore, b::FelhasznaloKulcs>);

// Two INI files in a private temporary folder, removed along with the object; each store() call
// builds a fresh RegistryStore over the same paths, so a later store sees only what earlier ones
// put in the files.
class Files
{
public:
    bool isValid() const { return m_dir.isValid(); }
    std::unique_ptr<RegistryStore> store() const
    {
        return std::make_unique<RegistryStore>(m_dir.filePath(u"user.ini"_s),
                                               m_dir.filePath(u"machine.ini"_s));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestSettingsValues : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void canonicalTexts_data();
    void canonicalTexts();
    void typedReadsFallBackToTheDefault_data();
    void typedReadsFallBackToTheDefault();
    void typedWritesStoreCanonicalText();
    void runTimeKeysGoToTheStoreTheyName();
};

// Every kind over the same texts: the column is the value read, or nothing when the text is
// not a value of that kind (the reader then takes the catalogue default).
void TestSettingsValues::parsing_data()
{
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<bool>("logikai");
    QTest::addColumn<QVariant>("egesz");
    // Amounts are compared through this text, so a row can state the exact four-decimal form it
    // expects.
    QTest::addColumn<QVariant>("osszeg"); // Money::toPlainString of the amount
    QTest::addColumn<QVariant>("nap");

    // nincs is an invalid QVariant and means the parse fails; nincsDatum is valid but holds a null
    // QDate, so the parse succeeds and yields no date.
    const QVariant nincs;
    const QVariant nincsDatum = QVariant::fromValue(QDate());
    // "1" is day 1 and gives 1899-12-31, so "0", one day earlier, is read as the null QDate in the
    // next row rather than as 1899-12-30.
    QTest::newRow("one") << u"1"_s << true << QVariant(1) << QVariant(u"1.0000"_s)
                         << QVariant::fromValue(QDate(1899, 12, 31));
    QTest::newRow("zero") << u"0"_s << false << QVariant(0) << QVariant(u"0.0000"_s) << nincsDatum;
    // Spaces around the text are trimmed for every kind, even the boolean, since " 1 " is true.
    QTest::newRow("spaces around") << u" 1 "_s << true << QVariant(1) << QVariant(u"1.0000"_s)
                                   << QVariant::fromValue(QDate(1899, 12, 31));
    QTest::newRow("two") << u"2"_s << false << QVariant(2) << QVariant(u"2.0000"_s)
                         << QVariant::fromValue(QDate(1900, 1, 1));
    QTest::newRow("empty") << QString() << false << nincs << nincs << nincs;
    QTest::newRow("word") << u"igen"_s << false << nincs << nincs << nincs;
    // A negative count is a valid number and amount but no date, unlike "0", which gives the null
    // date.
    QTest::newRow("negative") << u"-5"_s << false << QVariant(-5) << QVariant(u"-5.0000"_s) << nincs;
    // No kind accepts a partial parse: "12x" is not read as 12.
    QTest::newRow("digits then letters") << u"12x"_s << false << nincs << nincs << nincs;
    // Grouping spaces, decimals and a decimal comma are accepted for amounts only; the integer and
    // day-count readers refuse these three rows.
    QTest::newRow("grouped amount") << u"1 500"_s << false << nincs << QVariant(u"1500.0000"_s) << nincs;
    QTest::newRow("decimals") << u"1500.50"_s << false << nincs << QVariant(u"1500.5000"_s) << nincs;
    QTest::newRow("decimal comma") << u"0,5"_s << false << nincs << QVariant(u"0.5000"_s) << nincs;
    QTest::newRow("day count") << u"45291"_s << false << QVariant(45291) << QVariant(u"45291.0000"_s)
                               << QVariant::fromValue(QDate(2023, 12, 31));
    // 2147483648 is one past the largest int, so EgeszErtek refuses it while the amount and
    // day-count readers still accept it; the expected date comes from NapszamDatum with a long
    // long.
    QTest::newRow("beyond int") << u"2147483648"_s << false << nincs << QVariant(u"2147483648.0000"_s)
                                << QVariant::fromValue(tb::NapszamDatum(2147483648LL));
}

void TestSettingsValues::parsing()
{
    QFETCH(QString, szoveg);
    QFETCH(bool, logikai);
    QFETCH(QVariant, egesz);
    QFETCH(QVariant, osszeg);
    QFETCH(QVariant, nap);

    // A boolean always parses: "1" is true, anything else false.
    QCOMPARE(b::LogikaiErtek(szoveg).value(), logikai);

    // Each parser's optional must be present exactly when its column is a valid QVariant, and only
    // then are the values compared.
    const std::optional<int> e = b::EgeszErtek(szoveg);
    QCOMPARE(e.has_value(), egesz.isValid());
    if (e)
        QCOMPARE(*e, egesz.toInt());

    const std::optional<Money> o = b::OsszegErtek(szoveg);
    QCOMPARE(o.has_value(), osszeg.isValid());
    if (o)
        QCOMPARE(o->toPlainString(), osszeg.toString());

    const std::optional<QDate> n = b::NapszamErtek(szoveg);
    QCOMPARE(n.has_value(), nap.isValid());
    if (n)
        QCOMPARE(*n, nap.toDate());
}

// Szovegkent is the writing direction and gives the shortest text: amounts drop trailing zeros
// ("1500", "12.5"), unlike toPlainString, and a null date writes "0", which NapszamErtek reads
// back as the null date.
void TestSettingsValues::canonicalTexts_data()
{
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<QString>("vart");

    QTest::newRow("true") << b::Szovegkent(true) << u"1"_s;
    QTest::newRow("false") << b::Szovegkent(false) << u"0"_s;
    QTest::newRow("number") << b::Szovegkent(9999) << u"9999"_s;
    QTest::newRow("negative number") << b::Szovegkent(-3) << u"-3"_s;
    QTest::newRow("whole amount") << b::Szovegkent(Money::fromForint(1500)) << u"1500"_s;
    QTest::newRow("amount with decimals") << b::Szovegkent(*Money::parse(u"12.5")) << u"12.5"_s;
    QTest::newRow("negative amount") << b::Szovegkent(*Money::parse(u"-0.25")) << u"-0.25"_s;
    QTest::newRow("zero amount") << b::Szovegkent(Money()) << u"0"_s;
    QTest::newRow("ten") << b::Szovegkent(Money::fromForint(10)) << u"10"_s;
    QTest::newRow("date") << b::Szovegkent(QDate(2023, 12, 31)) << u"45291"_s;
    QTest::newRow("no date") << b::Szovegkent(QDate()) << u"0"_s;
}

void TestSettingsValues::canonicalTexts()
{
    QFETCH(QString, szoveg);
    // QTEST compares szoveg with the current row's vart column.
    QTEST(szoveg, "vart");
}

void TestSettingsValues::typedReadsFallBackToTheDefault_data()
{
    QTest::addColumn<QVariant>("tarolt"); // invalid: never written
    QTest::addColumn<int>("betumeret");   // "Táblázat betűméret", default "8"
    QTest::addColumn<bool>("felbontas");  // "Felbontás ellenőrzés", default "1"
    QTest::addColumn<QDate>("utolso");    // "LastTryConnectToKorvelline", default "0"

    QTest::newRow("never written") << QVariant() << 8 << true << QDate();
    // "12" gives 12 for the size, false for the check because only "1" is true, and a date 12 days
    // after 1899-12-30.
    QTest::newRow("stored value") << QVariant(u"12"_s) << 12 << false << QDate(1899, 12, 30).addDays(12);
    QTest::newRow("one") << QVariant(u"1"_s) << 1 << true << QDate(1899, 12, 31);
    // Empty and unreadable texts fall back to the default 8 for the number, but the boolean still
    // parses to false instead of its default true, and the date is null.
    QTest::newRow("stored empty") << QVariant(QString()) << 8 << false << QDate();
    QTest::newRow("unreadable") << QVariant(u"sok"_s) << 8 << false << QDate();
}

void TestSettingsValues::typedReadsFallBackToTheDefault()
{
    QFETCH(QVariant, tarolt);
    Files files;
    QVERIFY(files.isValid());
    // The texts are written with the untyped write through szovegkent(), so even text no typed
    // reader accepts can be stored.
    if (tarolt.isValid()) {
        auto store = files.store();
        for (const b::FelhasznaloKulcs &k :
             {b::TablazatBetumeret.szovegkent(), b::FelbontasEllenorzes.szovegkent(),
              b::UtolsoOnlineEllenorzes.szovegkent()})
            store->write(k, tarolt.toString());
    }
    // A fresh store reads only what the first store left in the files.
    auto store = files.store();
    QTEST(store->get(b::TablazatBetumeret), "betumeret");
    QTEST(store->get(b::FelbontasEllenorzes), "felbontas");
    QTEST(store->get(b::UtolsoOnlineEllenorzes), "utolso");
    // A read never writes: the stored text (or its absence) stays.
    QCOMPARE(store->contains(true, b::AlkulcsBeallitasok.toString(), b::TablazatBetumeret.nev.toString()),
             tarolt.isValid());
    // read gives back the stored text unchanged even where get fell back to the default.
    if (tarolt.isValid())
        QCOMPARE(store->read(b::TablazatBetumeret.szovegkent()), tarolt.toString());
}

void TestSettingsValues::typedWritesStoreCanonicalText()
{
    Files files;
    QVERIFY(files.isValid());
    {
        auto store = files.store();
        store->set(b::FelbontasEllenorzes, false);
        store->set(b::FolyamatosRogzites, true);
        store->set(b::TablazatBetumeret, 11);
        store->set(b::UtolsoOnlineEllenorzes, QDate(2024, 3, 5));
        store->set(b::AdatbazisPort, 5433);
    }
    auto store = files.store();
    const QString beall = b::AlkulcsBeallitasok.toString();
    // Reads the raw text by scope, subkey and name; the default "hiányzik" is no valid value of
    // any key here, so it tells a missing value apart from a stored one.
    const auto raw = [&](bool user, const QString &alkulcs, const b::Kulcs &k) {
        return store->RegistryOlvasas(user, alkulcs, k.nev.toString(), u"hiányzik"_s);
    };
    QCOMPARE(raw(true, beall, b::FelbontasEllenorzes), u"0"_s);
    QCOMPARE(raw(true, beall, b::FolyamatosRogzites), u"1"_s);
    QCOMPARE(raw(true, beall, b::TablazatBetumeret), u"11"_s);
    // The expected text is derived with DatumNapszam, the same day count the typed set uses.
    QCOMPARE(raw(true, beall, b::UtolsoOnlineEllenorzes),
             QString::number(tb::DatumNapszam(QDate(2024, 3, 5))));
    // A machine key goes to the machine scope only.
    QCOMPARE(raw(false, QString(), b::AdatbazisPort), u"5433"_s);
    QCOMPARE(raw(true, QString(), b::AdatbazisPort), u"hiányzik"_s);

    // Reading the same texts through get gives back every typed value that set stored.
    QCOMPARE(store->get(b::FelbontasEllenorzes), false);
    QCOMPARE(store->get(b::FolyamatosRogzites), true);
    QCOMPARE(store->get(b::TablazatBetumeret), 11);
    QCOMPARE(store->get(b::UtolsoOnlineEllenorzes), QDate(2024, 3, 5));
    QCOMPARE(store->get(b::AdatbazisPort), 5433);
}

void TestSettingsValues::runTimeKeysGoToTheStoreTheyName()
{
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();
    // UtoljaraRogzitettDatum builds its key at run time from its argument; the check below looks
    // it up by datum.nev, a plain string here.
    const b::TipusosPeldany<QDate> datum = b::UtoljaraRogzitettDatum(7);
    QCOMPARE(store->get(datum), QDate()); // absent, and its default is absent too
    store->set(datum, QDate(2024, 1, 2));
    QCOMPARE(store->read(datum.szovegkent()), QString::number(tb::DatumNapszam(QDate(2024, 1, 2))));
    QVERIFY(store->contains(true, b::AlkulcsBeallitasok.toString(), datum.nev));

    // SQLPassAlapertekkel gives a machine-scope key with a caller-chosen default, which read
    // returns while nothing is stored.
    const b::KulcsPeldany jelszo = b::SQLPassAlapertekkel(u"alap"_s);
    QCOMPARE(jelszo.tar, b::Tar::Gep);
    QCOMPARE(store->read(jelszo), u"alap"_s);
    store->write(jelszo, u"titok"_s);
    // The default only matters for a missing value: a key built with an empty default reads the
    // stored "titok", which the raw read shows is stored under SQLPass's name at the machine
    // scope's top level.
    QCOMPARE(store->read(b::SQLPassAlapertekkel(QString())), u"titok"_s);
    QCOMPARE(store->RegistryOlvasas(false, QString(), b::SQLPass.nev.toString(), QString()), u"titok"_s);
}

// Provides main without a GUI; including the moc output is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSettingsValues)
#include "tst_settings_values.moc"
