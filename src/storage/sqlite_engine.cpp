// The embedded engine: one SQLite file per database in the instance folder.

#include "engine_p.h"
#include "hungarian.h"
#include "sqlerror.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <iterator>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace tb::detail {

namespace {

const QString MemoryDatabase = u":memory:"_s;
// The name under which a backup file being loaded is attached to the database's connection.
const QString BackupSchema = u"tb_mentes"_s;
// The most of a database file that its backup reads through a memory map (SQLite's own
// default upper bound).
constexpr qint64 BackupMapBytes = 2147418112;
// The page cache of a connection loading a backup, in the negative KiB form of cache_size.
constexpr int RestoreCacheKiB = -65536;
// The stamp (user_version) of a database file that createDatabase() made.
constexpr int CreatedStamp = 1;

// The triggers keeping the yearly turnover: insert, delete, the old and the new row of an update.
const QString ForgalomTriggerek[] = {u"TR_EVES_FORGALOM_BESZURAS"_s, u"TR_EVES_FORGALOM_TORLES"_s,
                                     u"TR_EVES_FORGALOM_REGI"_s, u"TR_EVES_FORGALOM_UJ"_s};

int huCollation(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    const QStringView va(static_cast<const char16_t *>(a), lengthA / 2);
    const QStringView vb(static_cast<const char16_t *>(b), lengthB / 2);
    return hungarian::compare(va, vb);
}

void huFold(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString folded = hungarian::fold(QStringView(data, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

// The program's collation and folding function, on every connection to an SQLite file.
bool registerFunctions(sqlite3 *h)
{
    return h &&
           sqlite3_create_collation_v2(h, "HU_CI", SQLITE_UTF16, nullptr, huCollation, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function_v2(h, "hu_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, huFold,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool registerFunctions(const QSqlDatabase &db)
{
    return registerFunctions(handleOf(db));
}

bool onNetworkShare(const QString &folder)
{
    const QByteArray type = QStorageInfo(folder).fileSystemType().toLower();
    static const QList<QByteArray> network = {"nfs",   "nfs4",       "cifs", "smb3",
                                              "smbfs", "fuse.sshfs", "9p",   "afs"};
    return network.contains(type);
}

// What the program notes beside a database file when its last connection closed cleanly: the
// file's size and modification time, the latter set by the program itself to the nanosecond
// (a later write by anyone takes the file system's coarser clock). A file that no longer matches
// its note, or that has a write-ahead log left behind (a crash, or another connection still
// open), was changed by something else and is read through before anything is written to it.
QString closeNoteOf(const QString &path)
{
    return path + u"-lezarva"_s;
}

#ifdef Q_OS_UNIX
QByteArray fileStamp(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) +
           ' ' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(quint64(st.st_ino));
}

// Stamps a file closed cleanly and notes it; a file that cannot be stamped gets no note.
void noteCleanClose(const QString &path)
{
    const QString note = closeNoteOf(path);
    QFile::remove(note);
    struct timespec now[2]{};
    if (::clock_gettime(CLOCK_REALTIME, &now[1]) != 0)
        return;
    now[0].tv_nsec = UTIME_OMIT;
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), now, 0) != 0)
        return;
    const QByteArray stamp = fileStamp(path);
    QFile f(note);
    if (stamp.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(stamp) != stamp.size())
        QFile::remove(note);
}

bool closedCleanly(const QString &path)
{
    QFile f(closeNoteOf(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray note = f.read(256);
    return !note.isEmpty() && note == fileStamp(path) && QFileInfo(path + u"-wal"_s).size() == 0;
}
#else
void noteCleanClose(const QString &) {}
bool closedCleanly(const QString &)
{
    return false;
}
#endif

// Why SQLite refused, as the user reads it; the driver's own text when there is no better word.
QString sqliteReason(int code, const QString &driverText)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return u"Az adatbázisfájl sérült, vagy nem a program adatbázisa. Állítsa vissza a legutóbbi "
               u"biztonsági mentésből!"_s;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return u"Az adatbázisfájl vagy a mappája csak olvasható, vagy nincs hozzá írási joga."_s;
    case SQLITE_FULL:
        return u"Megtelt a lemez, az adatbázisba nem lehet írni."_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"Az adatbázist egy másik program zárolja."_s;
    case SQLITE_IOERR:
        return u"Lemezhiba: az adatbázisfájl nem olvasható vagy nem írható."_s;
    default:
        return driverText;
    }
}

QString reasonOf(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric ? sqliteReason(code, error.text()) : error.text();
}

QString constraintsFor(const ColumnDef &c)
{
    const QString n = c.name;
    switch (c.type) {
    case ColumnType::Identity:
        return {};
    case ColumnType::Int:
    case ColumnType::Money:
        return c.nullable ? u" CHECK (typeof("_s + n + u") IN ('integer', 'null'))"_s
                          : u" CHECK (typeof("_s + n + u") = 'integer')"_s;
    // A day that the calendar has: SQLite's date functions take "2026-02-30" as it is written
    // unless a modifier makes them count the day, which gives "2026-03-02".
    case ColumnType::Date:
        return u" CHECK ("_s + n + u" IS date("_s + n + u", '+0 days'))"_s;
    case ColumnType::DateTime:
        return u" CHECK ("_s + n + u" IS datetime("_s + n + u", '+0 days'))"_s;
    case ColumnType::Varchar:
    case ColumnType::Char:
        return u" CHECK (length("_s + n + u") <= "_s + QString::number(c.length) + u')';
    }
    return {};
}

QString columnDefinition(const ColumnDef &c)
{
    if (c.type == ColumnType::Identity)
        return c.name + u" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"_s;
    QString def = c.name + u' ' + sqliteType(c) + (c.nullable ? u" NULL"_s : u" NOT NULL"_s);
    if (!c.defaultValue.isEmpty())
        def += u" DEFAULT "_s + c.defaultValue;
    return def + constraintsFor(c);
}

// The rows of one statement, read with sqlite3_step on the connection's own handle.
class SqliteRowReader final : public RowReader
{
public:
    SqliteRowReader(sqlite3 *handle, const QString &sql, const QVariantList &values) : m_handle(handle)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) !=
            SQLITE_OK)
            fail();
        for (int i = 0; i < values.size(); ++i) {
            if (bind(i + 1, values.at(i)) != SQLITE_OK)
                fail();
        }
    }
    ~SqliteRowReader() override { sqlite3_finalize(m_statement); }

    bool next() override
    {
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        m_done = true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }

    bool isNull(int column) const override { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

    std::int64_t integer(int column) const override { return sqlite3_column_int64(m_statement, column); }

    std::string_view text(int column) const override
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        if (!data)
            return {};
        return {data, std::size_t(sqlite3_column_bytes(m_statement, column))};
    }

    // Dates are stored as "yyyy-MM-dd" texts.
    std::int32_t julianDay(int column) const override
    {
        const std::string_view s = text(column);
        const auto digits = [&s](std::size_t from, std::size_t count) {
            int n = 0;
            for (std::size_t i = from; i < from + count; ++i) {
                if (s[i] < '0' || s[i] > '9')
                    return -1;
                n = n * 10 + (s[i] - '0');
            }
            return n;
        };
        if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
            const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
            if (date.isValid())
                return std::int32_t(date.toJulianDay());
        }
        throw invalidDate(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }

private:
    // The value as Qt's SQLite driver binds it, so that both read the same rows.
    int bind(int place, const QVariant &v)
    {
        if (v.isNull())
            return sqlite3_bind_null(m_statement, place);
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(m_statement, place, v.toLongLong());
        case QMetaType::Double:
            return sqlite3_bind_double(m_statement, place, v.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob64(m_statement, place, b.constData(), sqlite3_uint64(b.size()),
                                       SQLITE_TRANSIENT);
        }
        case QMetaType::QDateTime:
            return bindText(place, v.toDateTime().toString(Qt::ISODateWithMs));
        default:
            return bindText(place, v.toString());
        }
    }
    int bindText(int place, const QString &text)
    {
        const QByteArray b = text.toUtf8();
        return sqlite3_bind_text64(m_statement, place, b.constData(), sqlite3_uint64(b.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    [[noreturn]] void fail() const
    {
        const int code = sqlite3_extended_errcode(m_handle);
        const QString driverText = QString::fromUtf8(sqlite3_errmsg(m_handle));
        throw SqlError(QSqlError(sqliteReason(code, driverText), driverText, QSqlError::StatementError,
                                 QString::number(code)));
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    bool m_done = false;
};

class SqliteEngine final : public Engine
{
public:
    explicit SqliteEngine(const ServerLocation &location) : Engine(location) {}

    EngineKind kind() const override { return EngineKind::SQLite; }
    QString driverName() const override { return u"QSQLITE"_s; }
    QString serverDatabase() const override { return MemoryDatabase; }
    // Measured on 20 000 vouchers (bench_import): 16 to 64 rows a statement insert fastest; one
    // row a statement takes about 1.4 times as long, 400 rows (8 800 bound values) about 2.5 times.
    int rowsPerInsert() const override { return 32; }
    bool hasLocalFiles() const override { return true; }

    QString pathOf(const QString &database) const
    {
        return QDir(location().folder).filePath(database + u".sqlite"_s);
    }

    QString databaseLocation(const QString &database) const override
    {
        return QDir::toNativeSeparators(pathOf(database));
    }

    QString serverName() const override { return QDir::toNativeSeparators(location().folder); }

    QStringList companyDatabases(QSqlDatabase &) override
    {
        QStringList names;
        const QStringList files = QDir(location().folder).entryList({u"*.sqlite"_s}, QDir::Files);
        for (const QString &file : files) {
            const QString name = file.chopped(7);
            if (Engine::isCompanyDatabaseName(name))
                names << name;
        }
        return names;
    }

    bool open(const QString &connectionName, const QString &database, const Credentials &,
              QString *error) override
    {
        QSqlDatabase db = QSqlDatabase::contains(connectionName)
                              ? QSqlDatabase::database(connectionName, false)
                              : QSqlDatabase::addDatabase(driverName(), connectionName);
        db.close();
        const QString folder = location().folder;
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            setError(error, u"Az adatbázisok mappája nem hozható létre: "_s + folder);
            return false;
        }
        if (onNetworkShare(folder)) {
            setError(error, u"Az adatbázisok mappája hálózati meghajtón van ("_s + folder +
                                u"), ahol a beágyazott adatbázis nem használható biztonságosan!"_s);
            return false;
        }
        if (database == MemoryDatabase) {
            db.setDatabaseName(MemoryDatabase);
        } else {
            const QString path = pathOf(database);
            if (!Engine::isSafeDatabaseName(database)) {
                setError(error, u"Érvénytelen adatbázisnév: "_s + database);
                return false;
            }
            if (!QFileInfo(path).isFile()) {
                setError(error, u"Az adatbázis nem létezik: "_s + path);
                return false;
            }
            // Pages not yet written back may wait in the write-ahead log beside an empty file.
            if (QFileInfo(path).size() == 0 && QFileInfo(path + u"-wal"_s).size() == 0) {
                setError(error, u"Az adatbázisfájl üres (0 bájt). Állítsa vissza a legutóbbi biztonsági "
                                u"mentésből!"_s);
                return false;
            }
            db.setDatabaseName(path);
        }
        // Decided before opening: reading a file in write-ahead mode starts a log beside it.
        const bool fullCheck = database != MemoryDatabase && !closedCleanly(pathOf(database));
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=15000"_s);
        if (!db.open()) {
            setError(error, reasonOf(db.lastError()));
            return false;
        }
        // Checked before the session's settings, which would write to the file.
        if (!registerFunctions(db, error) || (fullCheck && !quickCheck(db, error)) ||
            (database != MemoryDatabase && !ownDatabase(db, database, error)) || !setUpSession(db, error)) {
            db.close();
            return false;
        }
        return true;
    }

    void closeConnection(QSqlDatabase &db) override
    {
        const QString path = db.databaseName();
        const bool file = db.isOpen() && path != MemoryDatabase;
        db.close();
        // The last connection of a file in write-ahead mode takes its log away when it closes.
        if (file && !QFileInfo::exists(path + u"-wal"_s))
            noteCleanClose(path);
    }

    bool checkDatabase(QSqlDatabase &db, QString *error) override { return quickCheck(db, error); }

    // Reads every page: a file damaged anywhere is refused before anything is written to it.
    static bool quickCheck(QSqlDatabase &db, QString *error)
    {
        QSqlQuery q(db);
        if (!q.exec(u"PRAGMA quick_check"_s)) {
            setError(error, reasonOf(q.lastError()));
            return false;
        }
        if (q.next() && q.value(0).toString() == u"ok"_s)
            return true;
        setError(error, sqliteReason(SQLITE_CORRUPT, {}));
        return false;
    }

    // Whether the file is this program's database of its kind, read only: it holds one of the
    // kind's tables, or no table at all and the stamp that createDatabase() writes (made, its
    // tables not yet). Another program's database is refused before anything writes to it.
    static bool ownDatabase(QSqlDatabase &db, const QString &database, QString *error)
    {
        QSqlQuery q(db);
        if (!q.exec(
                u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"_s)) {
            setError(error, reasonOf(q.lastError()));
            return false;
        }
        const QList<const TableDef *> own = database == QLatin1StringView(schema::SystemDatabase)
                                                ? schema::RendszerTablak()
                                                : schema::CegesTablak();
        bool anyTable = false;
        while (q.next()) {
            anyTable = true;
            const QString name = q.value(0).toString();
            if (std::any_of(own.begin(), own.end(), [&](const TableDef *t) {
                    return t->name.compare(name, Qt::CaseInsensitive) == 0;
                }))
                return true;
        }
        if (!anyTable) {
            QSqlQuery stamp(db);
            if (!stamp.exec(u"PRAGMA user_version"_s) || !stamp.next()) {
                setError(error, reasonOf(stamp.lastError()));
                return false;
            }
            if (stamp.value(0).toLongLong() == CreatedStamp)
                return true;
        }
        setError(error, sqliteReason(SQLITE_NOTADB, {}));
        return false;
    }

    static bool registerFunctions(QSqlDatabase &db, QString *error)
    {
        if (!detail::registerFunctions(db)) {
            setError(error, u"Az adatbázis-kapcsolat beállítása nem sikerült."_s);
            return false;
        }
        return true;
    }

    static bool setUpSession(QSqlDatabase &db, QString *error)
    {
        // A committed voucher must survive a power cut; several processes share a file safely.
        for (const QString &pragma : {u"PRAGMA journal_mode=WAL"_s, u"PRAGMA synchronous=FULL"_s,
                                      u"PRAGMA foreign_keys=OFF"_s, u"PRAGMA trusted_schema=OFF"_s}) {
            QSqlQuery q(db);
            if (!q.exec(pragma)) {
                setError(error, reasonOf(q.lastError()));
                return false;
            }
        }
        return true;
    }

    static void setError(QString *error, const QString &text)
    {
        if (error)
            *error = text;
    }

    bool databaseExists(QSqlDatabase &, const QString &database) override
    {
        return QFileInfo(pathOf(database)).isFile();
    }

    bool createDatabase(QSqlDatabase &, const QString &database, QString *error) override
    {
        if (!Engine::isSafeDatabaseName(database)) {
            setError(error, u"Érvénytelen adatbázisnév: "_s + database);
            return false;
        }
        const QString path = pathOf(database);
        if (QFileInfo::exists(path)) {
            setError(error, u"Az adatbázisfájl már létezik: "_s + path);
            return false;
        }
        if (!QDir().mkpath(location().folder)) {
            setError(error, u"Az adatbázisok mappája nem hozható létre: "_s + location().folder);
            return false;
        }
        const QString name = u"tallerbox-create-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(driverName(), name);
            db.setDatabaseName(path);
            ok = db.open();
            if (ok) {
                QSqlQuery q(db);
                ok = q.exec(u"PRAGMA journal_mode=WAL"_s) &&
                     q.exec(u"PRAGMA user_version="_s + QString::number(CreatedStamp));
                if (!ok)
                    setError(error, q.lastError().text());
            } else {
                setError(error, db.lastError().text());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok)
            removeFiles(path);
        return ok;
    }

    // The journal files that SQLite keeps beside a database file.
    static QStringList journalFiles(const QString &path)
    {
        return {path + u"-wal"_s, path + u"-shm"_s, path + u"-journal"_s};
    }

    static bool removeFiles(const QStringList &paths)
    {
        bool ok = true;
        for (const QString &f : paths)
            if (QFileInfo::exists(f))
                ok = QFile::remove(f) && ok;
        return ok;
    }

    static bool removeFiles(const QString &path)
    {
        return removeFiles(QStringList{path} + journalFiles(path) + QStringList{closeNoteOf(path)});
    }

    QStringList leftoverFiles(const QString &database) override
    {
        const QString path = pathOf(database);
        QStringList found;
        if (QFileInfo::exists(path))
            return found; // they belong to the database
        for (const QString &f : journalFiles(path))
            if (QFileInfo::exists(f))
                found << f;
        return found;
    }

    bool removeLeftoverFiles(const QString &database) override
    {
        return removeFiles(leftoverFiles(database));
    }

    // Only a company's database is ever dropped here.
    bool dropDatabase(QSqlDatabase &, const QString &database, QString *error) override
    {
        if (!Engine::isCompanyDatabaseName(database)) {
            setError(error, u"Érvénytelen adatbázisnév: "_s + database);
            return false;
        }
        if (!removeFiles(pathOf(database))) {
            setError(error, u"Az adatbázisfájl nem törölhető: "_s + pathOf(database));
            return false;
        }
        return true;
    }

    // Each process opens its files itself; there are no server sessions to end.
    bool terminateSessions(QSqlDatabase &, const QString &) override { return true; }
    int otherSessions(const QString &, const QList<QSqlDatabase> &, const QStringList &) override
    {
        return 0;
    }
    QString sessionId(QSqlDatabase &) override { return {}; }

    QString databaseVersion(QSqlDatabase &, const QString &database) override
    {
        if (database != u"master"_s && !QFileInfo(pathOf(database)).isFile())
            return {};
        return QString::number(sqlite3_libversion_number());
    }

    QString dataFolder(QSqlDatabase &) override { return QDir::cleanPath(location().folder); }

    // The database file is in use when it exists: each database is exactly its file. The files
    // left beside it (-wal, -shm) are in use only together with it.
    bool fileInUse(QSqlDatabase &, const QString &path) override { return QFileInfo::exists(path); }

    QChar decimalSeparator(QSqlDatabase &server) override
    {
        QSqlQuery q(server);
        if (q.exec(u"SELECT printf('%.1f', 1.0)"_s) && q.next()) {
            const QString s = q.value(0).toString();
            if (s.size() >= 2)
                return s.at(1);
        }
        return u'.';
    }

    bool prepareDatabase(QSqlDatabase &, QString *) override { return true; }

    bool tableExists(QSqlDatabase &db, const QString &table) override
    {
        QSqlQuery q(db);
        q.prepare(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"_s);
        q.addBindValue(table);
        return q.exec() && q.next();
    }

    QStringList columnNames(QSqlDatabase &db, const QString &table) override
    {
        QStringList names;
        QSqlQuery q(db);
        q.prepare(u"SELECT name FROM pragma_table_info(?)"_s);
        q.addBindValue(table);
        if (q.exec())
            while (q.next())
                names << q.value(0).toString();
        return names;
    }

    int columnLength(QSqlDatabase &db, const QString &table, const QString &column) override
    {
        QSqlQuery q(db);
        q.prepare(u"SELECT type FROM pragma_table_info(?) WHERE lower(name) = lower(?)"_s);
        q.addBindValue(table);
        q.addBindValue(column);
        if (!q.exec() || !q.next())
            return -1;
        static const QRegularExpression re(u"\\((\\d+)\\)"_s);
        const auto m = re.match(q.value(0).toString());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    QStringList userTables(QSqlDatabase &db) override
    {
        QStringList names;
        QSqlQuery q(db);
        if (q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                   u"ESCAPE '\\' "
                   u"ORDER BY name"_s))
            while (q.next())
                names << q.value(0).toString();
        return names;
    }

    bool indexExists(QSqlDatabase &db, const QString &index) override
    {
        QSqlQuery q(db);
        q.prepare(u"SELECT 1 FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)"_s);
        q.addBindValue(index);
        return q.exec() && q.next();
    }

    // One trigger for each kind of change, as a trigger here cannot ask which one fired it: an
    // update takes the old row's amount out and puts the new row's in.
    QStringList yearlyTurnoverTriggers() const override
    {
        const QString modositas = u"UPDATE OF "_s + yearlyTurnoverColumns();
        const struct
        {
            const QString &nev;
            QString esemeny;
            QString sor;
        } triggerek[] = {
            {ForgalomTriggerek[0], u"INSERT"_s, u"NEW"_s},
            {ForgalomTriggerek[1], u"DELETE"_s, u"OLD"_s},
            {ForgalomTriggerek[2], modositas, u"OLD"_s},
            {ForgalomTriggerek[3], modositas, u"NEW"_s},
        };
        QStringList ddl;
        for (const auto &t : triggerek) {
            ddl << u"DROP TRIGGER IF EXISTS "_s + t.nev;
            ddl << u"CREATE TRIGGER "_s + t.nev + u" AFTER "_s + t.esemeny + u" ON "_s +
                       schema::Penzmozgasok().name + u" WHEN "_s + t.sor + u".RONTOTT IS NULL BEGIN "_s +
                       yearlyTurnoverChange(t.sor) + u"; END"_s;
        }
        return ddl;
    }

    bool yearlyTurnoverTriggersExist(QSqlDatabase &db) override
    {
        QSqlQuery q(db);
        q.prepare(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = lower(?) "
                  u"AND lower(name) IN (lower(?), lower(?), lower(?), lower(?))"_s);
        q.addBindValue(schema::Penzmozgasok().name);
        for (const QString &nev : ForgalomTriggerek)
            q.addBindValue(nev);
        return q.exec() && q.next() && q.value(0).toInt() == int(std::size(ForgalomTriggerek));
    }

    // SQLite cannot change a column's declaration in place: the table is rebuilt under the
    // current definition and every row copied, with its indexes and its identity counter.
    QStringList widenColumns(QSqlDatabase &db, const TableDef &table, const QStringList &) override
    {
        return rebuild(db, table);
    }

    bool carriesOwnCollation(QSqlDatabase &db, const QString &table) override
    {
        QSqlQuery q(db);
        q.prepare(u"SELECT 1 FROM sqlite_master WHERE lower(tbl_name) = lower(?) AND sql LIKE ?"_s);
        q.addBindValue(table);
        q.addBindValue(u"%COLLATE HU_CI%"_s);
        return q.exec() && q.next();
    }

    bool relayout(QSqlDatabase &db, const TableDef &table, QString *error) override
    {
        for (const QString &sql : rebuild(db, table))
            if (!exec(db, sql, error))
                return false;
        return true;
    }

    // The statements that rebuild the table under its current definition. Columns that the old
    // table lacks get their defaults, key columns are made from their name columns; indexes of
    // the definition are made anew, other indexes (added by later checks) as they were.
    QStringList rebuild(QSqlDatabase &db, const TableDef &table)
    {
        const QStringList existing = columnNames(db, table.name);
        QStringList targets;
        QStringList sources;
        for (const ColumnDef &c : table.columns) {
            const QString &from = c.keyOf.isEmpty() ? c.name : c.keyOf;
            if (!existing.contains(from, Qt::CaseInsensitive))
                continue;
            targets << c.name;
            sources << (c.keyOf.isEmpty() ? c.name : caseFold(c.keyOf));
        }
        QStringList indexSql;
        {
            QSqlQuery q(db);
            q.prepare(
                u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND lower(tbl_name) = lower(?) "
                u"AND sql IS NOT NULL"_s);
            q.addBindValue(table.name);
            if (q.exec())
                while (q.next())
                    if (std::none_of(table.indexes.begin(), table.indexes.end(), [&](const IndexDef &i) {
                            return i.name.compare(q.value(0).toString(), Qt::CaseInsensitive) == 0;
                        }))
                        indexSql << q.value(1).toString();
        }
        qint64 sequence = 0;
        {
            QSqlQuery q(db);
            q.prepare(u"SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"_s);
            q.addBindValue(table.name);
            if (q.exec() && q.next())
                sequence = q.value(0).toLongLong();
        }
        TableDef rebuilt = table;
        rebuilt.name = table.name + u"_UJ"_s;
        rebuilt.indexes.clear();
        QStringList statements = createTable(rebuilt);
        statements << u"INSERT INTO "_s + rebuilt.name + u" ("_s + targets.join(u", "_s) + u") SELECT "_s +
                          sources.join(u", "_s) + u" FROM "_s + table.name;
        statements << u"DROP TABLE "_s + table.name;
        statements << u"ALTER TABLE "_s + rebuilt.name + u" RENAME TO "_s + table.name;
        // The counter is a number read from the file itself, never user input.
        statements << u"UPDATE sqlite_sequence SET seq = max(seq, "_s + QString::number(sequence) +
                          u") WHERE name = '"_s + table.name + u'\'';
        statements << indexSql;
        for (const IndexDef &index : table.indexes)
            statements << createIndex(table, index);
        return statements;
    }

    // One consistent copy of the database's pages: the online backup reads them in one read
    // transaction, while other connections go on writing. The copy leaves the kept yearly
    // turnover behind (a backup holds tables alone, and a restore fills the turnover again from
    // the journal) and keeps the rollback journal of a file on its own. The new file writes no
    // journal meanwhile: the caller removes it when anything fails, and flushes it afterwards.
    bool writeBackup(QSqlDatabase &db, const QString &file, const QList<const TableDef *> &,
                     QString *error) override
    {
        sqlite3 *source = handleOf(db);
        if (!source) {
            setError(error, u"Az adatbázis nincs megnyitva."_s);
            return false;
        }
        sqlite3 *target = nullptr;
        QString reason;
        const QByteArray path = file.toUtf8();
        bool ok = sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr) == SQLITE_OK &&
                  detail::registerFunctions(target) &&
                  sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
        if (ok) {
            // For the copy the source's pages are read through a memory map rather than one
            // read call each into the connection's buffers (about a sixth of the backup's CPU
            // time on a 100 000-voucher company). The file is the program's own local database,
            // not an offered one; the map is dropped again right after the copy.
            const auto map = [source](qint64 bytes) {
                const QByteArray sql = "PRAGMA main.mmap_size=" + QByteArray::number(bytes);
                sqlite3_exec(source, sql.constData(), nullptr, nullptr, nullptr);
            };
            const qint64 mapped = pragmaValue(source, "PRAGMA main.mmap_size");
            map(BackupMapBytes);
            sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
            ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            const qint64 pages = backup ? sqlite3_backup_pagecount(backup) : 0;
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
            map(mapped);
            // Every page of the source is in the file.
            if (ok && QFileInfo(file).size() != pages * pageSize(target)) {
                reason = u"A mentésállomány nem teljes: "_s + file;
                ok = false;
            }
        }
        if (ok) {
            // The pages carry the database's write-ahead log mode; the copy is a file on its own.
            QString ddl;
            for (const QString &trigger : ForgalomTriggerek)
                ddl += u"DROP TRIGGER IF EXISTS "_s + trigger + u"; "_s;
            ddl +=
                u"DROP TABLE IF EXISTS "_s + schema::EvesForgalom().name + u"; PRAGMA journal_mode=DELETE"_s;
            ok = sqlite3_exec(target, ddl.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        // The copy is read through: a database damaged since it was last checked (its opening
        // reads it through only after a crash or a change from outside) gives no backup.
        if (ok && !pageCheck(target)) {
            reason = sqliteReason(SQLITE_CORRUPT, {});
            ok = false;
        }
        if (!ok && reason.isEmpty())
            reason = target ? QString::fromUtf8(sqlite3_errmsg(target))
                            : u"A mentésállomány nem hozható létre: "_s + file;
        if (sqlite3_close(target) != SQLITE_OK && ok) {
            reason = u"A mentésállomány nem zárható le: "_s + file;
            ok = false;
        }
        if (!ok)
            setError(error, reason);
        return ok;
    }

    // The number a pragma reads, `fallback` when it cannot be read.
    static qint64 pragmaValue(sqlite3 *handle, const char *sql, qint64 fallback = 0)
    {
        sqlite3_stmt *statement = nullptr;
        qint64 value = fallback;
        if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return value;
    }

    // PRAGMA quick_check on a handle: whether every page reads as a sound database.
    static bool pageCheck(sqlite3 *handle)
    {
        sqlite3_stmt *statement = nullptr;
        bool sound = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
                     sqlite3_step(statement) == SQLITE_ROW;
        if (sound) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            sound = text && qstrcmp(text, "ok") == 0;
        }
        sqlite3_finalize(statement);
        return sound;
    }

    static qint64 pageSize(sqlite3 *handle) { return pragmaValue(handle, "PRAGMA page_size"); }

    // The checked backup file attached read-only to the database's own connection, and each
    // table filled from it with one INSERT ... SELECT.
    bool loadBackup(QSqlDatabase &db, const QString &file, const QList<const TableDef *> &tables,
                    QString *error) override
    {
        if (!QFileInfo(file).isFile()) {
            setError(error, u"A fájl nem található: "_s + file);
            return false;
        }
        // Untrusted input: read-only, cells checked, no memory mapping; the connection's schema
        // is trusted by nothing (trusted_schema is off for the session).
        QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        uri.setQuery(u"mode=ro"_s);
        bool ok = false;
        {
            QSqlQuery attach(db);
            ok = attach.prepare(u"ATTACH DATABASE ? AS "_s + BackupSchema);
            attach.addBindValue(uri.toString(QUrl::FullyEncoded));
            ok = ok && attach.exec();
            if (!ok)
                setError(error, attach.lastError().text());
        }
        if (!ok)
            return false;
        // The whole new content stays in memory until the commit, rather than going to the log
        // page by page while the tables and their indexes are made.
        const qint64 cache = pragmaValue(handleOf(db), "PRAGMA main.cache_size");
        // The pages that the replaced tables free are not overwritten with zeros first (this
        // SQLite is built with secure_delete on, which would read every page of the old
        // journal and write it once more): the restore keeps all that they hold in its safety
        // backup before replacing them, and the new tables take the freed pages over at once.
        const qint64 secureDelete = pragmaValue(handleOf(db), "PRAGMA main.secure_delete", 1);
        ok = exec(db, u"PRAGMA cell_size_check=ON"_s, error) &&
             exec(db, u"PRAGMA "_s + BackupSchema + u".mmap_size=0"_s, error) &&
             exec(db, u"PRAGMA main.cache_size="_s + QString::number(RestoreCacheKiB), error) &&
             exec(db, u"PRAGMA main.secure_delete=OFF"_s, error);
        ok = ok && replaceTables(
                       db, tables,
                       [&](const TableDef &table, QString *copyError) {
                           return insertFromBackup(db, table, copyError);
                       },
                       error);
        exec(db, u"PRAGMA cell_size_check=OFF"_s);
        exec(db, u"PRAGMA main.cache_size="_s + QString::number(cache));
        exec(db, u"PRAGMA main.secure_delete="_s + QString::number(secureDelete));
        if (!exec(db, u"DETACH DATABASE "_s + BackupSchema) && ok) {
            setError(error, u"A mentésállomány nem zárható le: "_s + file);
            ok = false;
        }
        return ok;
    }

    // The known columns of the attached file's table copied into the database's new, empty
    // table. Every value passes the table's own constraints on the way in (the types, dates and
    // lengths of its definition, NOT NULL, the primary key), key columns are made from their
    // names, texts stay texts: a value that does not fit stops the load.
    bool insertFromBackup(QSqlDatabase &db, const TableDef &table, QString *error)
    {
        QStringList fromColumns;
        {
            QSqlQuery q(db);
            q.prepare(u"SELECT name FROM pragma_table_info(?, ?)"_s);
            q.addBindValue(table.name);
            q.addBindValue(BackupSchema);
            if (q.exec())
                while (q.next())
                    fromColumns << q.value(0).toString();
        }
        const QList<CopiedColumn> columns = copiedColumns(table, fromColumns);
        if (columns.isEmpty()) {
            setError(error, noKnownColumn(table));
            return false;
        }
        QStringList targets;
        QStringList sources;
        for (const CopiedColumn &c : columns) {
            const bool text = c.target->type == ColumnType::Varchar || c.target->type == ColumnType::Char;
            targets << c.target->name;
            sources << (!c.target->keyOf.isEmpty() ? caseFold(c.source)
                        : text                     ? u"CAST("_s + c.source + u" AS TEXT)"_s
                                                   : c.source);
        }
        // Names are the definition's own identifiers, found among the file's columns above.
        QSqlQuery q(db);
        if (q.exec(u"INSERT INTO main."_s + table.name + u" ("_s + targets.join(u", "_s) + u") SELECT "_s +
                   sources.join(u", "_s) + u" FROM "_s + BackupSchema + u'.' + table.name))
            return true;
        bool numeric = false;
        const int code = q.lastError().nativeErrorCode().toInt(&numeric) & 0xff;
        setError(error, numeric && (code == SQLITE_CONSTRAINT || code == SQLITE_MISMATCH)
                            ? invalidValue(table.name + u" ("_s + q.lastError().databaseText() + u')')
                            : q.lastError().text());
        return false;
    }

    // Never a table of an attached backup file of the same name.
    QString dropTable(const TableDef &table) const override
    {
        return u"DROP TABLE IF EXISTS main."_s + table.name;
    }

    // Rows written with their IDs move the AUTOINCREMENT counter themselves.
    bool followIdentity(QSqlDatabase &, const TableDef &, QString *) override { return true; }
    bool setLockWait(QSqlDatabase &, int, QString *) override { return true; }

    QString columnDdl(const ColumnDef &column) const override { return columnDefinition(column); }
    // An identity column carries its primary key inline (AUTOINCREMENT needs that).
    bool identityHoldsPrimaryKey() const override { return true; }

    bool beginWrite(QSqlDatabase &db, QString *error) override
    {
        return exec(db, u"BEGIN IMMEDIATE"_s, error);
    }
    bool begin(QSqlDatabase &db, QString *error) override { return exec(db, u"BEGIN"_s, error); }

    std::unique_ptr<RowReader> readRows(QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values) override
    {
        sqlite3 *h = handleOf(db);
        if (!h)
            throw SqlError(u"Az adatbázis nincs megnyitva."_s);
        return std::make_unique<SqliteRowReader>(h, sql, values);
    }

    QString yearOf(const QString &dateExpression) const override
    {
        return u"CAST(strftime('%Y', "_s + dateExpression + u") AS INTEGER)"_s;
    }

    QString caseFold(const QString &textExpression) const override
    {
        return u"hu_fold("_s + textExpression + u')';
    }

    // The collation is the program's, registered on its connections; no stored schema names it.
    QString nameOrder(const QString &textExpression) const override
    {
        return textExpression + u" COLLATE HU_CI"_s;
    }
};

} // namespace

QString sqliteType(const ColumnDef &c)
{
    switch (c.type) {
    case ColumnType::Identity:
    case ColumnType::Int:
        return u"INTEGER"_s;
    case ColumnType::Money:
        return u"BIGINT"_s;
    case ColumnType::Date:
        return u"DATE"_s;
    case ColumnType::DateTime:
        return u"DATETIME"_s;
    case ColumnType::Varchar:
        return u"VARCHAR("_s + QString::number(c.length) + u')';
    case ColumnType::Char:
        return u"CHAR("_s + QString::number(c.length) + u')';
    }
    return {};
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return handleOf(db);
}

std::unique_ptr<Engine> makeSqliteEngine(const ServerLocation &location)
{
    return std::make_unique<SqliteEngine>(location);
}

} // namespace tb::detail

namespace tb {

bool Engine::openBackupFile(const QString &connectionName, const QString &file, bool readOnly, QString *error)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
    db.close();
    if (readOnly && !QFileInfo(file).isFile()) {
        detail::SqliteEngine::setError(error, u"A fájl nem található: "_s + file);
        return false;
    }
    db.setDatabaseName(file);
    db.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY"_s : QString());
    if (!db.open()) {
        detail::SqliteEngine::setError(error, db.lastError().text());
        return false;
    }
    bool ok = detail::registerFunctions(db);
    const QStringList pragmas =
        readOnly ? QStringList{u"PRAGMA trusted_schema=OFF"_s, u"PRAGMA cell_size_check=ON"_s,
                               u"PRAGMA mmap_size=0"_s, u"PRAGMA query_only=1"_s}
                 : QStringList{u"PRAGMA trusted_schema=OFF"_s};
    for (const QString &pragma : pragmas) {
        QSqlQuery q(db);
        if (ok && !q.exec(pragma)) {
            detail::SqliteEngine::setError(error, q.lastError().text());
            ok = false;
        }
    }
    if (!ok) {
        if (error && error->isEmpty())
            *error = u"A mentésállomány nem nyitható meg."_s;
        db.close();
    }
    return ok;
}

} // namespace tb
