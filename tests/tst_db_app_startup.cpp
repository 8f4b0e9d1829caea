// The real program started offscreen on a prepared instance, on the engine named by
// TALLERBOX_TEST_ENGINE: what it says and how it ends when its databases are damaged, missing or
// cannot be opened, and that it leaves them as they were. The program runs as an ordinary user
// (started as "nobody" when the test runs as root), so the machine settings' folder is not
// writable for it, as on a real workstation. Its message boxes are recorded and closed by the
// probe plugin (tests/install/tallerboxprobe.cpp).

#include "beallitasok.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "registry.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SystemDatabase = QString::fromLatin1(tb::schema::SystemDatabase);
const QString CompanyDatabase = u"kv_tallerbox_Indulas"_s;
constexpr uid_t OrdinaryUser = 65534; // nobody

bool runAsRoot()
{
    return ::geteuid() == 0;
}

// Hands a file tree to the ordinary user that the program runs as.
void handOver(const QString &path)
{
    if (!runAsRoot())
        return;
    QVERIFY(::chown(QFile::encodeName(path).constData(), OrdinaryUser, OrdinaryUser) == 0);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY(::chown(QFile::encodeName(it.next()).constData(), OrdinaryUser, OrdinaryUser) == 0);
}

// The database files of a folder with a digest of each one's contents.
QMap<QString, QByteArray> databaseFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &fi : QDir(folder).entryInfoList({u"*.sqlite"_s}, QDir::Files)) {
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly))
            files.insert(fi.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

// A started program: its machine settings name the test's engine and instance; everything else
// (home, user settings) is its own.
class Program
{
public:
    struct Run
    {
        int exitCode = -1;
        bool crashed = false;
        bool mainWindow = false;
        QStringList messages; // "<title>: <text>", line breaks as "\n"
        QString output;
        QString messagesText() const { return messages.join(u"\n---\n"_s); }
    };

    explicit Program(tb::test::TestEnv &env) : m_env(env)
    {
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther |
                                                        QFile::ReadGroup | QFile::ExeGroup));
        QVERIFY(QDir().mkpath(home()) && QDir().mkpath(runtime()) && QDir().mkpath(machineFolder()));
        const tb::RunState &st = env.context().allapot;
        tb::RegistryStore settings(m_dir.filePath(u"unused.ini"_s), machineFile());
        if (env.engineKind() == tb::EngineKind::SQLite) {
            settings.write(tb::beallitas::AdatbazisMappa, st.Tarhely().folder);
        } else {
            settings.write(tb::beallitas::AdatbazisMotor, u"PostgreSQL"_s);
            settings.write(tb::beallitas::Adatforras, st.Tarhely().host);
            settings.write(tb::beallitas::AdatbazisPort.szovegkent(), QString::number(st.Tarhely().port));
            settings.write(tb::beallitas::SQLUser, st.SQLFelhasznalo());
            settings.write(tb::beallitas::SQLPass, st.SQLJelszo());
        }
        if (env.engineKind() == tb::EngineKind::SQLite) {
            // The test's own folder is private to it: the instance inside is the program's.
            QFile::setPermissions(env.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther);
            handOver(st.Tarhely().folder);
        }
        // A screen large enough that the first show warns of nothing.
        QFile screen(m_dir.filePath(u"screen.json"_s));
        QVERIFY(screen.open(QIODevice::WriteOnly));
        screen.write("{\"screens\":[{\"name\":\"probe\",\"x\":0,\"y\":0,\"width\":1280,\"height\":1024,"
                     "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}");
    }

    QString home() const { return m_dir.filePath(u"home"_s); }
    QString machineFolder() const { return m_dir.filePath(u"etc-xdg/KORVELLINE"_s); }
    QString machineFile() const { return machineFolder() + u"/Tallerbox.conf"_s; }
    QString userFile() const { return home() + u"/.config/KORVELLINE/Tallerbox.conf"_s; }

    Run run(const QStringList &arguments = {})
    {
        Run r;
        handOver(home());
        handOver(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env;
        env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        env.insert(u"HOME"_s, home());
        env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, home() + u"/.config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home() + u"/.local/share"_s);
        env.insert(u"XDG_CACHE_HOME"_s, home() + u"/.cache"_s);
        env.insert(u"XDG_CONFIG_DIRS"_s, m_dir.filePath(u"etc-xdg"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + m_dir.filePath(u"screen.json"_s));
        env.insert(u"QT_PLUGIN_PATH"_s, QStringLiteral(TALLERBOX_PROBE_PLUGINS));
        env.insert(u"QT_QPA_GENERIC_PLUGINS"_s, u"tallerboxprobe:messages"_s);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args = arguments;
        QString program = QStringLiteral(TALLERBOX_PROGRAM);
        if (runAsRoot()) {
            args = QStringList{u"--reuid=%1"_s.arg(OrdinaryUser), u"--regid=%1"_s.arg(OrdinaryUser),
                               u"--clear-groups"_s, u"--"_s, program} +
                   args;
            program = u"/usr/bin/setpriv"_s;
        }
        p.start(program, args);
        if (!p.waitForFinished(150'000)) {
            p.kill();
            p.waitForFinished();
        }
        r.output = QString::fromUtf8(p.readAll());
        r.crashed = p.exitStatus() == QProcess::CrashExit;
        r.exitCode = p.exitCode();
        const QString messagePrefix = u"tallerbox-probe: message: "_s;
        for (const QString &line : r.output.split(u'\n')) {
            if (line.startsWith(messagePrefix))
                r.messages << line.mid(messagePrefix.size());
            else if (line.startsWith(u"tallerbox-probe: main window shown"_s))
                r.mainWindow = true;
        }
        return r;
    }

private:
    QString runtime() const { return m_dir.filePath(u"run"_s); }

    tb::test::TestEnv &m_env;
    QTemporaryDir m_dir;
};

} // namespace

class TestDbAppStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preparedInstanceStarts();
    void userSettingsKeptBesideMachineSettings();
    void errorBeforeTheMainWindowEndsTheProgram();
    void damagedOrMissingDatabasesAreReported_data();
    void damagedOrMissingDatabasesAreReported();
    void databaseDamagedWhileClosedIsRefused_data();
    void databaseDamagedWhileClosedIsRefused();
    void unwritableInstanceFolderIsExplained();
    void unreadableMachineSettingsAreNamed();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QString folder() const { return m_env->context().allapot.Tarhely().folder; }
    QString fileOf(const QString &database) const { return folder() + u'/' + database + u".sqlite"_s; }
    // The system database with its administrator and one company with its database, all closed.
    void prepareInstance();
    void closeDatabases() { ctx().resetDataModule(); }

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbAppStartup::init()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
}

void TestDbAppStartup::cleanup()
{
    m_env.reset();
}

void TestDbAppStartup::prepareInstance()
{
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    tb::test::cegSor(ctx().adatModul().RendszerConnection(), u"Indulás Kft."_s, CompanyDatabase);
    tb::test::cegesAdatbazis(*m_env, CompanyDatabase);
    closeDatabases();
}

void TestDbAppStartup::preparedInstanceStarts()
{
    prepareInstance();
    Program program(*m_env);
    const Program::Run r = program.run();
    QVERIFY2(r.mainWindow, qPrintable(r.output));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.messages.isEmpty(), qPrintable(r.messagesText()));
}

// The machine file names the instance (as on every workstation joined to a server): what the
// program stores for the user at a start, the day of the update check, is in the user's file
// afterwards, beside what was there before, and the machine file is as it was.
void TestDbAppStartup::userSettingsKeptBesideMachineSettings()
{
    prepareInstance();
    Program program(*m_env);
    {
        // A server on this computer that takes no connection: the check fails, quietly.
        tb::RegistryStore machine(m_env->folder() + u"/unused.ini"_s, program.machineFile());
        QVERIFY(machine.write(tb::beallitas::FrissitesAlapUrl, u"http://127.0.0.1:9/"_s));
    }
    QVERIFY(QDir().mkpath(QFileInfo(program.userFile()).path()));
    {
        tb::RegistryStore user(program.userFile(), m_env->folder() + u"/unused-machine.ini"_s);
        QVERIFY(user.write(tb::beallitas::Navigalas.szovegkent(), u"Tab"_s));
    }
    QFile machineFile(program.machineFile());
    QVERIFY(machineFile.open(QIODevice::ReadOnly));
    const QByteArray machineBefore = machineFile.readAll();
    machineFile.close();

    const Program::Run r = program.run();
    QVERIFY2(r.mainWindow, qPrintable(r.output));
    QCOMPARE(r.exitCode, 0);

    tb::RegistryStore after(program.userFile(), program.machineFile());
    QCOMPARE(after.get(tb::beallitas::UtolsoOnlineEllenorzes), QDate::currentDate());
    QCOMPARE(after.read(tb::beallitas::Navigalas.szovegkent()), u"Tab"_s);
    QVERIFY(!after.contains(true, QString(), tb::beallitas::FrissitesAlapUrl.nev.toString()));
    QVERIFY(machineFile.open(QIODevice::ReadOnly));
    QCOMPARE(machineFile.readAll(), machineBefore);
}

void TestDbAppStartup::errorBeforeTheMainWindowEndsTheProgram()
{
    prepareInstance();
    {
        // The rights table loses its columns: choosing the company fails with a database error.
        QVERIFY(tb::test::rendszerAdatbazis(*m_env));
        QSqlDatabase db = ctx().adatModul().RendszerConnection();
        tb::execBound(db, u"DROP TABLE JOGOSULTSAGOK"_s);
        tb::execBound(db, u"CREATE TABLE JOGOSULTSAGOK (ID integer)"_s);
    }
    closeDatabases();
    const auto before = databaseFiles(folder());
    Program program(*m_env);
    const Program::Run r = program.run();
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY2(r.exitCode != 0 && r.exitCode != 134, qPrintable(r.output));
    QVERIFY(!r.mainWindow);
    QCOMPARE(r.messages.size(), 1);
    QVERIFY2(r.messages.first().startsWith(
                 u"Hibaüzenet: A program indítása közben adatbázis-hiba történt, a program leáll!"_s),
             qPrintable(r.messagesText()));
    QVERIFY2(r.messages.first().contains(u"CEGID"_s, Qt::CaseInsensitive), qPrintable(r.messagesText()));
    QVERIFY(!r.output.contains(u"terminate called"_s));
    QCOMPARE(databaseFiles(folder()), before);
}

void TestDbAppStartup::damagedOrMissingDatabasesAreReported_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("server"); // also on the server engine
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("expected");

    const QString restore = u"legutóbbi biztonsági mentésből"_s;
    QTest::newRow("random bytes in the middle")
        << u"bytes"_s << false << SystemDatabase << QStringList{u"sérült"_s, restore};
    QTest::newRow("truncated to 0 bytes")
        << u"empty file"_s << false << SystemDatabase << QStringList{u"üres (0 bájt)"_s, restore};
    QTest::newRow("not a database") << u"text"_s << false << CompanyDatabase
                                    << QStringList{u"nem a program adatbázisa"_s, restore};
    // Another program's database (one table of its own, in its own journal mode) where the
    // program's is looked for: refused, whether company databases are there or not.
    const QStringList foreign{u"nem a program adatbázisa"_s};
    QTest::newRow("foreign system database beside a company's")
        << u"foreign"_s << false << SystemDatabase << foreign;
    QTest::newRow("foreign system database, no company's")
        << u"foreign, alone"_s << false << SystemDatabase << foreign;
    QTest::newRow("foreign company database") << u"foreign"_s << false << CompanyDatabase << foreign;
    QTest::newRow("empty system database beside a company's")
        << u"no tables"_s << true << SystemDatabase << QStringList{u"A rendszeradatbázis üres"_s, restore};
    QTest::newRow("system database missing beside a company's")
        << u"missing"_s << true << SystemDatabase
        << QStringList{u"A rendszeradatbázis nem található"_s, restore};
    QTest::newRow("company database missing")
        << u"missing"_s << false << CompanyDatabase << QStringList{u"A céges adatbázis nem található!"_s};
}

// Each damage is reported by name, the program ends with a non-zero exit code, and nothing is
// written: no file changes, none is made, no table is created.
void TestDbAppStartup::damagedOrMissingDatabasesAreReported()
{
    QFETCH(QString, damage);
    QFETCH(bool, server);
    QFETCH(QString, database);
    QFETCH(QStringList, expected);
    const bool embedded = m_env->engineKind() == tb::EngineKind::SQLite;
    if (!embedded && !server)
        QSKIP("A file of the embedded engine.");
    prepareInstance();

    const QString file = fileOf(database);
    if (damage == u"bytes"_s) {
        // A whole page in the middle of the file overwritten with random bytes.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        const qint64 pages = f.size() / page;
        QVERIFY(pages >= 3);
        QByteArray junk(page, Qt::Uninitialized);
        QRandomGenerator gen(1234);
        for (char &c : junk)
            c = char(gen.bounded(256));
        QVERIFY(f.seek(pages / 2 * page));
        QCOMPARE(f.write(junk), page);
    } else if (damage == u"empty file"_s) {
        QVERIFY(QFile::resize(file, 0));
    } else if (damage == u"text"_s) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Ez egy szöveges fájl, nem adatbázis.\n");
    } else if (damage.startsWith(u"foreign"_s)) {
        for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(file + suffix);
        if (damage == u"foreign, alone"_s)
            QVERIFY(QFile::remove(fileOf(CompanyDatabase)));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(u"CREATE TABLE vasarlok (id INTEGER PRIMARY KEY, nev TEXT)"_s));
            QVERIFY(q.exec(u"INSERT INTO vasarlok (nev) VALUES ('Kiss Anna')"_s));
            other.close();
        }
        QSqlDatabase::removeDatabase(u"foreign"_s);
    } else if (damage == u"no tables"_s || damage == u"missing"_s) {
        tb::test::OtherConnection admin(*m_env, ctx().adatModul().engine().serverDatabase());
        if (embedded) {
            QVERIFY(QFile::remove(file));
        } else {
            QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
            QSqlQuery q(admin.db());
            QVERIFY2(q.exec(u"DROP DATABASE \""_s + database + u'"'), qPrintable(q.lastError().text()));
        }
        if (damage == u"no tables"_s) {
            QSqlDatabase s = admin.db();
            QString error;
            QVERIFY2(ctx().adatModul().engine().createDatabase(s, database, &error), qPrintable(error));
        }
    }
    const auto before = databaseFiles(folder());

    Program program(*m_env);
    const Program::Run r = program.run();
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY2(r.exitCode != 0, qPrintable(r.output));
    QVERIFY(!r.mainWindow);
    QVERIFY2(!r.messages.isEmpty(), qPrintable(r.output));
    const QString shown = r.messagesText();
    for (const QString &text : expected)
        QVERIFY2(shown.contains(text), qPrintable(shown));
    // The damaged or missing database is named.
    const QString location = ctx().adatModul().engine().databaseLocation(database);
    QVERIFY2(shown.contains(location), qPrintable(shown));

    if (embedded) {
        QCOMPARE(databaseFiles(folder()), before);
        // Not even a journal was started beside it.
        QVERIFY(!QFile::exists(file + u"-wal"_s));
    } else {
        // Nothing was made on the server: the empty system database still has no tables.
        tb::test::OtherConnection admin(*m_env, ctx().adatModul().engine().serverDatabase());
        QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
        QSqlDatabase s = admin.db();
        QCOMPARE(ctx().adatModul().engine().databaseExists(s, database), damage != u"missing"_s);
        if (damage == u"no tables"_s) {
            tb::test::OtherConnection sys(*m_env, database);
            QSqlDatabase d = sys.db();
            QCOMPARE(ctx().adatModul().engine().userTables(d), QStringList());
        }
    }
}

void TestDbAppStartup::databaseDamagedWhileClosedIsRefused_data()
{
    QTest::addColumn<QString>("database");
    // The table whose root page is overwritten; none: every page after the first.
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("timeKept"); // the file's size and modification time put back
    QTest::newRow("system database, every page") << SystemDatabase << QString() << false;
    // A table that the start-up does not read: only the full check finds the damage.
    QTest::newRow("company database, titles' root page") << CompanyDatabase << u"JOGCIM"_s << false;
    // As after a crash: only the write-ahead log left beside the file tells that it changed.
    QTest::newRow("company database, titles' root page, time kept, log left behind")
        << CompanyDatabase << u"JOGCIM"_s << true;
}

// The program ran and closed cleanly; then a page of a database is overwritten while the
// program is not running. The next start refuses the file and writes nothing to it.
void TestDbAppStartup::databaseDamagedWhileClosedIsRefused()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(bool, timeKept);
    if (m_env->engineKind() != tb::EngineKind::SQLite)
        QSKIP("A file of the embedded engine.");
    prepareInstance();
    Program program(*m_env);
    const Program::Run clean = program.run();
    QVERIFY2(clean.mainWindow && clean.exitCode == 0, qPrintable(clean.output));
    const QString file = fileOf(database);
    // The premise: the program found its last close clean and noted the file as it left it.
    QVERIFY(QFile::exists(file + u"-lezarva"_s));
    QVERIFY(!QFile::exists(file + u"-wal"_s));

    const qint64 page = 4096;
    qint64 from = page; // the file header left as it was
    qint64 length = QFileInfo(file).size() - page;
    if (!table.isEmpty()) {
        QSqlDatabase raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"raw"_s);
        raw.setDatabaseName(file);
        raw.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        QVERIFY(raw.open());
        {
            QSqlQuery q(raw);
            QVERIFY(q.prepare(u"SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"_s));
            q.addBindValue(table);
            QVERIFY(q.exec() && q.next());
            from = (q.value(0).toLongLong() - 1) * page;
            length = page;
        }
        raw.close();
        QSqlDatabase::removeDatabase(u"raw"_s);
        QVERIFY(from > 0);
    }
    struct stat closed
    {
    };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &closed), 0);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() >= 3 * page);
        QByteArray junk(length, Qt::Uninitialized);
        QRandomGenerator gen(4321);
        for (char &c : junk)
            c = char(gen.bounded(256));
        QVERIFY(f.seek(from));
        QCOMPARE(f.write(junk), junk.size());
    }
    if (timeKept) {
        const struct timespec times[2] = {closed.st_atim, closed.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        QFile wal(file + u"-wal"_s);
        QVERIFY(wal.open(QIODevice::WriteOnly));
        QCOMPARE(wal.write(QByteArray(32, '\0')), 32);
        wal.close();
        handOver(wal.fileName());
    }
    const auto before = databaseFiles(folder());

    const Program::Run r = program.run();
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY2(r.exitCode != 0, qPrintable(r.output));
    QVERIFY(!r.mainWindow);
    const QString shown = r.messagesText();
    QVERIFY2(shown.contains(u"sérült"_s), qPrintable(shown));
    QVERIFY2(shown.contains(ctx().adatModul().engine().databaseLocation(database)), qPrintable(shown));
    QCOMPARE(databaseFiles(folder()), before);
    if (!timeKept)
        QVERIFY(!QFile::exists(file + u"-wal"_s));
}

// A folder the program may read but not write: the reason is told, not a failed creation.
void TestDbAppStartup::unwritableInstanceFolderIsExplained()
{
    if (m_env->engineKind() != tb::EngineKind::SQLite)
        QSKIP("The embedded engine's instance folder.");
    prepareInstance();
    Program program(*m_env);
    // Handed to the ordinary user (the program does), then taken back as read-only.
    QVERIFY(::chown(QFile::encodeName(folder()).constData(), 0, 0) == 0 || !runAsRoot());
    QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const auto before = databaseFiles(folder());

    const Program::Run r = program.run();
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY(r.exitCode != 0);
    const QString shown = r.messagesText();
    QVERIFY2(shown.contains(u"csak olvasható"_s), qPrintable(shown));
    QVERIFY2(!shown.contains(u"létrehozása"_s), qPrintable(shown));
    QCOMPARE(databaseFiles(folder()), before);
}

// The machine settings file is there but the program's user may not read it (outside its
// group): the program names the file and ends, instead of starting on new, empty embedded books.
void TestDbAppStartup::unreadableMachineSettingsAreNamed()
{
    prepareInstance();
    Program program(*m_env);
    QVERIFY(QFile::setPermissions(program.machineFile(), QFile::ReadOwner | QFile::WriteOwner));
    if (!runAsRoot())
        QVERIFY(QFile::setPermissions(program.machineFile(), QFileDevice::Permissions()));
    const QString appData = program.home() + u"/.local/share"_s;

    const Program::Run r = program.run();
    QFile::setPermissions(program.machineFile(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY2(!r.crashed, qPrintable(r.output));
    QVERIFY(r.exitCode != 0);
    QVERIFY(!r.mainWindow);
    QCOMPARE(r.messages.size(), 1);
    const QString shown = r.messagesText();
    QVERIFY2(shown.contains(u"A gép beállításait tartalmazó fájl nem olvasható:"_s) &&
                 shown.contains(program.machineFile()),
             qPrintable(shown));
    // No embedded books were begun in the user's folders.
    QDirIterator it(appData, {u"*.sqlite"_s}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

QTEST_GUILESS_MAIN(TestDbAppStartup)
#include "tst_db_app_startup.moc"
