// The per-user and per-machine settings store over two private INI files.

#include "registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <beallitasok.h>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using tb::RegistryKoteg;
using tb::RegistryStore;
namespace beallitas = tb::beallitas;

namespace {

constexpr bool User = true;
constexpr bool Machine = false;

// Two settings files in a private folder; a store over them can be made again, as the next run
// of the program would.
class Files
{
public:
    QString user() const { return m_dir.filePath(u"user.ini"_s); }
    QString machine() const { return m_dir.filePath(u"machine.ini"_s); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }
    std::unique_ptr<RegistryStore> store() const
    {
        return std::make_unique<RegistryStore>(user(), machine());
    }

private:
    QTemporaryDir m_dir;
};

QByteArray tartalom(const QString &fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While it lives, no file this process writes may grow beyond `bajt` bytes: a write beyond it
// fails as on a full disk (the signal that would end the process is ignored).
class FajlmeretKorlat
{
public:
    explicit FajlmeretKorlat(rlim_t bajt)
    {
        getrlimit(RLIMIT_FSIZE, &m_regi);
        m_jel = std::signal(SIGXFSZ, SIG_IGN);
        rlimit uj = m_regi;
        uj.rlim_cur = bajt;
        m_ok = setrlimit(RLIMIT_FSIZE, &uj) == 0;
    }
    ~FajlmeretKorlat()
    {
        setrlimit(RLIMIT_FSIZE, &m_regi);
        std::signal(SIGXFSZ, m_jel);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_regi{};
    void (*m_jel)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void missingValueGivesTheDefault();
    void existingEmptyValueIsReturnedEmpty();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void userAndMachineScopesAreSeparate();
    void trailingBackslashOfTheSubkeyIsIgnored_data();
    void trailingBackslashOfTheSubkeyIsIgnored();
    void catalogueKeys();
    void removeSubkey();
    void unwritableMachineScopeKeepsProgramValuesForTheUser();
    void machineValueWinsOverTheKeptOne();
    void writtenValueIsOnDiskAtOnce();
    void batchWritesTheFileOnceAtItsEnd();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void otherFilesBesideTheSettingsAreLeftAlone_data();
    void otherFilesBesideTheSettingsAreLeftAlone();
    void standardFilesBesideMachineValues_data();
    void standardFilesBesideMachineValues();
};

void TestSettingsStore::missingValueGivesTheDefault()
{
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();

    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Navigálás"_s, u"Enter"_s), u"Enter"_s);
    QCOMPARE(store->RegistryOlvasas(Machine, QString(), u"SQLUSER"_s, u"sa"_s), u"sa"_s);
    QVERIFY(!store->contains(User, u"Beállítások"_s, u"Navigálás"_s));

    // A value of that name in another subkey, or a subkey of that name, is not the value.
    store->RegistryIras(User, u"AblakMeret"_s, u"Navigálás"_s, u"Tab"_s);
    store->RegistryIras(User, u"Navigálás"_s, u"Valami"_s, u"1"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Navigálás"_s, u"Enter"_s), u"Enter"_s);
    QCOMPARE(store->RegistryOlvasas(User, QString(), u"Navigálás"_s, u"Enter"_s), u"Enter"_s);
}

void TestSettingsStore::existingEmptyValueIsReturnedEmpty()
{
    Files files;
    QVERIFY(files.isValid());
    files.store()->RegistryIras(Machine, QString(), u"OLDSQLPASS"_s, QString());

    auto store = files.store();
    QVERIFY(store->contains(Machine, QString(), u"OLDSQLPASS"_s));
    const QString read = store->RegistryOlvasas(Machine, QString(), u"OLDSQLPASS"_s, u"alapérték"_s);
    QVERIFY(read.isEmpty());
}

void TestSettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("accented letters") << u"Árvíztűrő tükörfúrógép őŐűŰ"_s;
    QTest::newRow("list of words") << u"NEV;JOGCIM;SZOVEG;"_s;
    QTest::newRow("commas") << u"1,2, 3 ,4"_s;
    QTest::newRow("folder with a trailing backslash") << u"C:\\"_s;
    QTest::newRow("windows path") << u"C:\\Program Files\\Tallerbox\\mentes"_s;
    QTest::newRow("leading and trailing spaces") << u"  szóközök  "_s;
    QTest::newRow("quotes and equals") << u"a=\"b\" 'c'"_s;
    QTest::newRow("hash and semicolon first") << u"#nem megjegyzés; ;sem"_s;
    QTest::newRow("line break") << u"első\r\nmásodik"_s;
    QTest::newRow("number") << u"16777215"_s;
}

void TestSettingsStore::valuesRoundTrip()
{
    QFETCH(QString, value);

    Files files;
    QVERIFY(files.isValid());
    files.store()->RegistryIras(User, u"Beállítások"_s, u"PDF path"_s, value);
    files.store()->RegistryIras(Machine, QString(), u"Program útvonala"_s, value);

    auto store = files.store();
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"PDF path"_s, u"alap"_s), value);
    QCOMPARE(store->RegistryOlvasas(Machine, QString(), u"Program útvonala"_s, u"alap"_s), value);
}

void TestSettingsStore::userAndMachineScopesAreSeparate()
{
    Files files;
    QVERIFY(files.isValid());
    {
        auto store = files.store();
        store->RegistryIras(User, u"Beállítások"_s, u"Legutolsó cég"_s, u"felhasználói"_s);
        store->RegistryIras(Machine, u"Beállítások"_s, u"Legutolsó cég"_s, u"gépi"_s);
        store->RegistryIras(Machine, QString(), u"SQLUSER"_s, u"tallerbox"_s);
    }

    // Written through to the files: the next run reads them.
    auto store = files.store();
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Legutolsó cég"_s, u"0"_s), u"felhasználói"_s);
    QCOMPARE(store->RegistryOlvasas(Machine, u"Beállítások"_s, u"Legutolsó cég"_s, u"0"_s), u"gépi"_s);
    QCOMPARE(store->RegistryOlvasas(Machine, QString(), u"SQLUSER"_s, u"sa"_s), u"tallerbox"_s);
    QCOMPARE(store->RegistryOlvasas(User, QString(), u"SQLUSER"_s, u"sa"_s), u"sa"_s);

    // Overwriting one scope leaves the other.
    store->RegistryIras(User, u"Beállítások"_s, u"Legutolsó cég"_s, u"új"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Legutolsó cég"_s, u"0"_s), u"új"_s);
    QCOMPARE(store->RegistryOlvasas(Machine, u"Beállítások"_s, u"Legutolsó cég"_s, u"0"_s), u"gépi"_s);
}

void TestSettingsStore::trailingBackslashOfTheSubkeyIsIgnored_data()
{
    QTest::addColumn<QString>("writtenSubkey");
    QTest::addColumn<QString>("readSubkey");

    QTest::newRow("written with, read without") << u"Rendszeruzenet\\"_s << u"Rendszeruzenet"_s;
    QTest::newRow("written without, read with") << u"Rendszeruzenet"_s << u"Rendszeruzenet\\"_s;
    QTest::newRow("both with") << u"Rendszeruzenet\\"_s << u"Rendszeruzenet\\"_s;
    QTest::newRow("nested subkey") << u"Adatimport-KIMENO\\Oszlopok\\"_s << u"Adatimport-KIMENO\\Oszlopok"_s;
    QTest::newRow("only a backslash is the program's key") << u"\\"_s << QString();
}

void TestSettingsStore::trailingBackslashOfTheSubkeyIsIgnored()
{
    QFETCH(QString, writtenSubkey);
    QFETCH(QString, readSubkey);

    Files files;
    QVERIFY(files.isValid());
    files.store()->RegistryIras(User, writtenSubkey, u"Utolsó üzenet"_s, u"42"_s);

    auto store = files.store();
    QVERIFY(store->contains(User, readSubkey, u"Utolsó üzenet"_s));
    QCOMPARE(store->RegistryOlvasas(User, readSubkey, u"Utolsó üzenet"_s, u"0"_s), u"42"_s);
}

void TestSettingsStore::catalogueKeys()
{
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();

    // Never written: the catalogue's default.
    QCOMPARE(store->read(beallitas::Navigalas.szovegkent()), beallitas::Navigalas.alapertek.toString());
    QCOMPARE(store->read(beallitas::SQLUser), u"sa"_s);
    QCOMPARE(store->read(beallitas::OldSQLPass), QString());

    store->write(beallitas::Navigalas.szovegkent(), u"Tab"_s);
    store->write(beallitas::SQLUser, u"tallerbox"_s);
    store->write(beallitas::PdfPath, QString());

    auto next = files.store();
    QCOMPARE(next->read(beallitas::Navigalas.szovegkent()), u"Tab"_s);
    QCOMPARE(next->read(beallitas::SQLUser), u"tallerbox"_s);
    QVERIFY(next->read(beallitas::PdfPath).isEmpty());
    // Each key lands in its own scope and subkey.
    QVERIFY(
        next->contains(User, beallitas::AlkulcsBeallitasok.toString(), beallitas::Navigalas.nev.toString()));
    QVERIFY(!next->contains(Machine, beallitas::AlkulcsBeallitasok.toString(),
                            beallitas::Navigalas.nev.toString()));
    QVERIFY(next->contains(Machine, QString(), beallitas::SQLUser.nev.toString()));
    QVERIFY(!next->contains(User, QString(), beallitas::SQLUser.nev.toString()));
    // The raw interface sees the same values.
    QCOMPARE(next->RegistryOlvasas(User, beallitas::AlkulcsBeallitasok.toString(),
                                   beallitas::Navigalas.nev.toString(), u"Enter"_s),
             u"Tab"_s);
}

void TestSettingsStore::removeSubkey()
{
    Files files;
    QVERIFY(files.isValid());
    {
        auto store = files.store();
        store->RegistryIras(User, u"AblakMeret"_s, u"Fo ablak"_s, u"100;100;800;600"_s);
        store->RegistryIras(User, u"AblakMeret"_s, u"Penztar"_s, u"0;0;640;480"_s);
        store->RegistryIras(User, u"AblakMeret2"_s, u"Fo ablak"_s, u"szomszéd"_s);
        store->RegistryIras(User, u"Beállítások"_s, u"Navigálás"_s, u"Tab"_s);
        store->RegistryIras(Machine, u"AblakMeret"_s, u"Fo ablak"_s, u"gépi"_s);
        // A value named like the subkey, directly under the program's key.
        store->RegistryIras(User, QString(), u"AblakMeret"_s, u"érték"_s);

        store->removeSubkey(User, u"AblakMeret\\"_s);

        QVERIFY(!store->contains(User, u"AblakMeret"_s, u"Fo ablak"_s));
        QVERIFY(!store->contains(User, u"AblakMeret"_s, u"Penztar"_s));
    }

    auto store = files.store();
    QVERIFY(!store->contains(User, u"AblakMeret"_s, u"Fo ablak"_s));
    QVERIFY(!store->contains(User, u"AblakMeret"_s, u"Penztar"_s));
    QCOMPARE(store->RegistryOlvasas(User, u"AblakMeret"_s, u"Fo ablak"_s, u"alap"_s), u"alap"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"AblakMeret2"_s, u"Fo ablak"_s, u"alap"_s), u"szomszéd"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Navigálás"_s, u"Enter"_s), u"Tab"_s);
    QCOMPARE(store->RegistryOlvasas(Machine, u"AblakMeret"_s, u"Fo ablak"_s, u"alap"_s), u"gépi"_s);
    QCOMPARE(store->RegistryOlvasas(User, QString(), u"AblakMeret"_s, u"alap"_s), u"érték"_s);

    // Removing a subkey that is not there changes nothing.
    store->removeSubkey(User, u"Nincsilyen"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Beállítások"_s, u"Navigálás"_s, u"Enter"_s), u"Tab"_s);
}

void TestSettingsStore::unwritableMachineScopeKeepsProgramValuesForTheUser()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file can never be a folder, not even for root: the machine scope of an ordinary
    // user, who may not write the system configuration folder.
    const QString blocker = dir.filePath(u"fajl"_s);
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString user = dir.filePath(u"user.ini"_s);
    const QString machine = blocker + u"/machine.ini"_s;

    {
        RegistryStore store(user, machine);
        // The primitive says that it could not store the value, and keeps nothing.
        QVERIFY(!store.RegistryIras(Machine, u"Beállítások"_s, u"Adatforrás"_s, u"GEP\\PELDANY"_s));
        QCOMPARE(store.RegistryOlvasas(Machine, u"Beállítások"_s, u"Adatforrás"_s, u"alap"_s), u"alap"_s);
        // What the program records for itself is kept in the user's scope.
        QVERIFY(store.write(beallitas::OldSQLPass, u"1"_s));
        QVERIFY(store.write(beallitas::SQLPass, QString()));
        QVERIFY(store.write(beallitas::Navigalas.szovegkent(), u"Tab"_s));
    }

    QVERIFY(QFileInfo(blocker).isFile());
    RegistryStore next(user, machine);
    QCOMPARE(next.read(beallitas::OldSQLPass), u"1"_s);
    QCOMPARE(next.read(beallitas::SQLPass), QString());
    QCOMPARE(next.RegistryOlvasas(Machine, QString(), u"OLDSQLPASS"_s, u"alap"_s), u"1"_s);
    QCOMPARE(next.read(beallitas::Navigalas.szovegkent()), u"Tab"_s);
    // Not as the user's own value of that name.
    QCOMPARE(next.RegistryOlvasas(User, QString(), u"OLDSQLPASS"_s, u"alap"_s), u"alap"_s);
}

void TestSettingsStore::machineValueWinsOverTheKeptOne()
{
    Files files;
    QVERIFY(files.isValid());
    // An earlier run kept the value for the user; the administrator has since set it for the machine.
    files.store()->RegistryIras(User, u"Gépi beállítások"_s, u"OLDSQLPASS"_s, u"1"_s);
    files.store()->RegistryIras(Machine, QString(), u"OLDSQLPASS"_s, u"0"_s);
    QCOMPARE(files.store()->read(beallitas::OldSQLPass), u"0"_s);
}

// A value written outside a batch is in the file when the write returns: a second store over the
// same files (the next run after a crash, the first store never closed) reads it.
void TestSettingsStore::writtenValueIsOnDiskAtOnce()
{
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();
    QVERIFY(store->write(beallitas::Navigalas.szovegkent(), u"Tab"_s));
    QVERIFY(store->RegistryIras(Machine, QString(), u"SQLUSER"_s, u"kati"_s));
    store->RegistryIras(User, u"AblakMeret"_s, u"Elso"_s, u"1x1"_s);
    store->removeValue(User, u"AblakMeret"_s, u"Elso"_s);

    auto utana = files.store();
    QCOMPARE(utana->read(beallitas::Navigalas.szovegkent()), u"Tab"_s);
    QCOMPARE(utana->RegistryOlvasas(Machine, QString(), u"SQLUSER"_s, u"sa"_s), u"kati"_s);
    QVERIFY(!utana->contains(User, u"AblakMeret"_s, u"Elso"_s));
}

// Inside a batch the values read back at once but reach the file only when the outermost batch
// ends; then every one of them is there for the next run, and writes after the batch go to the
// file at once again.
void TestSettingsStore::batchWritesTheFileOnceAtItsEnd()
{
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();
    QVERIFY(store->write(beallitas::Navigalas.szovegkent(), u"Tab"_s));
    const QByteArray elotte = tartalom(files.user());
    const QList<std::pair<QString, QString>> ertekek{{u"GrafikonKimutatas"_s, u"Bevételek"_s},
                                                     {u"Grafikon3D"_s, u"1"_s},
                                                     {u"Szin1"_s, u"255"_s},
                                                     {u"Felirat"_s, u"pénz, forint"_s}};
    {
        RegistryKoteg kulso(*store);
        for (const auto &[nev, ertek] : ertekek)
            QVERIFY(store->RegistryIras(User, u"Grafikon"_s, nev, ertek));
        store->removeValue(User, beallitas::AlkulcsBeallitasok.toString(),
                           beallitas::Navigalas.nev.toString());
        {
            RegistryKoteg belso(*store);
            QVERIFY(store->RegistryIras(User, u"AblakMeret"_s, u"TGrafikonKimutForm"_s, u"800x600"_s));
            QVERIFY(belso.lezaras());
        }
        // Read back at once; the file is untouched until the outer batch ends.
        QCOMPARE(store->RegistryOlvasas(User, u"Grafikon"_s, u"Szin1"_s, {}), u"255"_s);
        QCOMPARE(store->read(beallitas::Navigalas.szovegkent()), beallitas::Navigalas.alapertek.toString());
        QCOMPARE(tartalom(files.user()), elotte);
        // The machine scope is written at once even inside a batch.
        QVERIFY(store->RegistryIras(Machine, QString(), u"SQLUSER"_s, u"kati"_s));
        QCOMPARE(files.store()->RegistryOlvasas(Machine, QString(), u"SQLUSER"_s, u"sa"_s), u"kati"_s);
    }
    QVERIFY(!store->kotegben());
    auto utana = files.store();
    for (const auto &[nev, ertek] : ertekek)
        QCOMPARE(utana->RegistryOlvasas(User, u"Grafikon"_s, nev, {}), ertek);
    QCOMPARE(utana->RegistryOlvasas(User, u"AblakMeret"_s, u"TGrafikonKimutForm"_s, {}), u"800x600"_s);
    QVERIFY(!utana->contains(User, beallitas::AlkulcsBeallitasok.toString(),
                             beallitas::Navigalas.nev.toString()));

    QVERIFY(store->write(beallitas::Navigalas.szovegkent(), u"Enter"_s));
    QCOMPARE(files.store()->read(beallitas::Navigalas.szovegkent()), u"Enter"_s);
}

// A write that the disk does not take whole (here: a file size limit, as a disk that fills up
// while the file is written) leaves the old file as it was, never the part of the new one that
// fitted, and nothing else in the folder; the values refused are not read back either, and the
// next write that fits stores the others.
void TestSettingsStore::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("koteg");
    QTest::newRow("one value") << false;
    QTest::newRow("a batch") << true;
}

void TestSettingsStore::failedWriteLeavesTheOldFile()
{
    QFETCH(bool, koteg);
    Files files;
    QVERIFY(files.isValid());
    auto store = files.store();
    QVERIFY(store->RegistryIras(User, u"Grafikon"_s, u"Szin1"_s, u"255"_s));
    const QByteArray elotte = tartalom(files.user());
    QVERIFY(!elotte.isEmpty());
    const QString hosszu(4000, u'x');
    {
        FajlmeretKorlat korlat(1024);
        QVERIFY(korlat.ok());
        if (koteg) {
            RegistryKoteg k(*store);
            QVERIFY(store->RegistryIras(User, u"Grafikon"_s, u"Szin2"_s, u"0"_s));
            QVERIFY(store->RegistryIras(User, u"Grafikon"_s, u"Cim"_s, hosszu));
            QVERIFY(!k.lezaras());
        } else {
            QVERIFY(!store->RegistryIras(User, u"Grafikon"_s, u"Cim"_s, hosszu));
        }
    }
    QCOMPARE(tartalom(files.user()), elotte);
    QCOMPARE(QDir(QFileInfo(files.user()).path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u"user.ini"_s}));
    QCOMPARE(files.store()->RegistryOlvasas(User, u"Grafikon"_s, u"Cim"_s, u"nincs"_s), u"nincs"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Grafikon"_s, u"Cim"_s, u"nincs"_s), u"nincs"_s);
    QCOMPARE(store->RegistryOlvasas(User, u"Grafikon"_s, u"Szin2"_s, u"nincs"_s), u"nincs"_s);

    QVERIFY(store->RegistryIras(User, u"Grafikon"_s, u"Szin3"_s, u"1"_s));
    auto utana = files.store();
    QCOMPARE(utana->RegistryOlvasas(User, u"Grafikon"_s, u"Szin1"_s, {}), u"255"_s);
    QCOMPARE(utana->RegistryOlvasas(User, u"Grafikon"_s, u"Szin3"_s, {}), u"1"_s);
    QCOMPARE(utana->RegistryOlvasas(User, u"Grafikon"_s, u"Cim"_s, u"nincs"_s), u"nincs"_s);
}

// Files beside the settings file under the names a write links it under for a moment (another
// instance of the program writing at the same time, or one that ended mid-write) are neither
// removed nor mistaken for a file system without links: a write the disk cuts short is still
// found out and the old file kept, and a write that fits goes through.
void TestSettingsStore::otherFilesBesideTheSettingsAreLeftAlone_data()
{
    QTest::addColumn<QString>("idegen");
    QTest::newRow("another instance's copy of the old file") << u"user.ini.elozo"_s;
    QTest::newRow("another instance reading the new file back") << u"user.ini.ellenorzes1"_s;
}

void TestSettingsStore::otherFilesBesideTheSettingsAreLeftAlone()
{
    QFETCH(QString, idegen);
    Files files;
    QVERIFY(files.isValid());
    QVERIFY(files.store()->RegistryIras(User, u"Grafikon"_s, u"Szin1"_s, u"255"_s));
    const QByteArray elotte = tartalom(files.user());
    auto store = files.store(); // the next run of the program
    const QByteArray idegenTartalom = "[General]\nmasik=1\n";
    {
        QFile f(files.path(idegen));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(idegenTartalom), idegenTartalom.size());
    }
    {
        FajlmeretKorlat korlat(1024);
        QVERIFY(korlat.ok());
        QVERIFY(!store->RegistryIras(User, u"Grafikon"_s, u"Cim"_s, QString(4000, u'x')));
    }
    QCOMPARE(tartalom(files.user()), elotte);
    QCOMPARE(tartalom(files.path(idegen)), idegenTartalom);

    QVERIFY(store->RegistryIras(User, u"Grafikon"_s, u"Szin3"_s, u"1"_s));
    QCOMPARE(files.store()->RegistryOlvasas(User, u"Grafikon"_s, u"Szin3"_s, {}), u"1"_s);
    QCOMPARE(tartalom(files.path(idegen)), idegenTartalom);
    QStringList vart{u"user.ini"_s, idegen};
    vart.sort();
    QCOMPARE(QDir(QFileInfo(files.user()).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), vart);
}

// The standard files of the installed program, with a machine file that holds values, as every
// workstation joined to a server has: what the user and the program store in either scope is
// there after a restart, and neither scope reads the other's values as its own.
void TestSettingsStore::standardFilesBesideMachineValues_data()
{
    QTest::addColumn<QVariantMap>("gepiErtekek");
    QTest::newRow("a value of its own") << QVariantMap{{u"Port"_s, u"5432"_s}};
    QTest::newRow("a value under the name of the user's")
        << QVariantMap{{u"Port"_s, u"5432"_s}, {u"Beállítások/Navigálás"_s, u"Enter"_s}};
}

void TestSettingsStore::standardFilesBesideMachineValues()
{
    QFETCH(QVariantMap, gepiErtekek);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString felhasznaloMappa = dir.filePath(u"home"_s);
    const QString gepMappa = dir.filePath(u"etc"_s);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, felhasznaloMappa);
        QSettings::setPath(format, QSettings::SystemScope, gepMappa);
    }
    const QString gepi = gepMappa + u"/KORVELLINE/Tallerbox.conf"_s;
    const QString sajat = felhasznaloMappa + u"/KORVELLINE/Tallerbox.conf"_s;
    {
        QSettings gepFajl(gepi, QSettings::IniFormat);
        for (auto it = gepiErtekek.cbegin(); it != gepiErtekek.cend(); ++it)
            gepFajl.setValue(it.key(), it.value());
        gepFajl.sync();
        QCOMPARE(gepFajl.status(), QSettings::NoError);
    }

    {
        RegistryStore store;
        QCOMPARE(store.gepiTarolo(), gepi);
        QCOMPARE(store.RegistryOlvasas(Machine, QString(), u"Port"_s, u"nincs"_s), u"5432"_s);
        QCOMPARE(store.RegistryOlvasas(User, QString(), u"Port"_s, u"nincs"_s), u"nincs"_s);
        QCOMPARE(store.read(beallitas::Navigalas.szovegkent()), beallitas::Navigalas.alapertek.toString());
        QVERIFY(store.write(beallitas::Navigalas.szovegkent(), u"Tab"_s));
        QVERIFY(store.set(beallitas::OlvasottUzenet(3), true));
        {
            RegistryKoteg koteg(store);
            QVERIFY(store.RegistryIras(User, u"AblakMeret"_s, u"MainForm"_s, u"900x700"_s));
            QVERIFY(koteg.lezaras());
        }
        QVERIFY(store.RegistryIras(Machine, QString(), u"SQLUSER"_s, u"kati"_s));
        QCOMPARE(store.RegistryOlvasas(User, QString(), u"SQLUSER"_s, u"nincs"_s), u"nincs"_s);
    }

    RegistryStore next; // the next start
    QCOMPARE(next.read(beallitas::Navigalas.szovegkent()), u"Tab"_s);
    QCOMPARE(next.read(beallitas::OlvasottUzenet(3).szovegkent()), u"1"_s);
    QCOMPARE(next.RegistryOlvasas(User, u"AblakMeret"_s, u"MainForm"_s, {}), u"900x700"_s);
    QCOMPARE(next.RegistryOlvasas(Machine, QString(), u"SQLUSER"_s, u"sa"_s), u"kati"_s);
    QCOMPARE(next.RegistryOlvasas(Machine, QString(), u"Port"_s, u"nincs"_s), u"5432"_s);
    // Each file holds its own scope's values only.
    QSettings felhasznaloFajl(sajat, QSettings::IniFormat);
    QVERIFY(!felhasznaloFajl.contains(u"Port"_s));
    QVERIFY(!felhasznaloFajl.contains(u"SQLUSER"_s));
    QSettings gepFajl(gepi, QSettings::IniFormat);
    QVERIFY(!gepFajl.contains(u"AblakMeret/MainForm"_s));
    QCOMPARE(QDir(QFileInfo(sajat).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"Tallerbox.conf"_s});
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
