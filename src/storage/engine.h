#pragma once

// One interface over the two storage engines. The embedded engine keeps each database in a
// file "<name>.sqlite" of an instance folder; the server engine keeps it as a PostgreSQL
// database of the same name. Everything above this layer speaks to the engine through this
// interface and through bound-parameter SQL that both engines understand.

#include "rowreader.h"
#include "schema.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tb {

enum class EngineKind
{
    SQLite,
    PostgreSQL
};

// Where the databases live.
struct ServerLocation
{
    EngineKind kind = EngineKind::SQLite;
    QString folder; // SQLite: the instance folder
    QString host;   // PostgreSQL
    int port = 5432;
    QString sslMode = QStringLiteral("prefer"); // PostgreSQL: libpq's sslmode
    QString caFile;                             // PostgreSQL: the CA certificate file, if any
};

// The encryption modes of a server connection, weakest first (libpq's sslmode values).
const QStringList &TlsModok();
// The mode as the user reads it, in Hungarian ("titkosítás, a kiszolgáló tanúsítványa és neve
// ellenőrizve" ...).
QString TlsModLeiras(const QString &sslMode);

struct Credentials
{
    QString login;
    QString password; // never logged or shown
};

// Who writes, from where and when: what each change-log row records of its writer.
struct NaploSzerzo
{
    QString felhasznalo;  // login name; empty for none
    QString munkaallomas; // computer name
    QDateTime ido;
};

class Engine
{
public:
    virtual ~Engine() = default;

    // The writer that change-log rows written through this engine name, asked at each row. Until
    // set: no user, this computer and the system time.
    void setNaploSzerzo(std::function<NaploSzerzo()> szerzo) { m_naploSzerzo = std::move(szerzo); }
    NaploSzerzo naploSzerzo() const;

    static std::unique_ptr<Engine> create(const ServerLocation &location);

    virtual EngineKind kind() const = 0;
    const ServerLocation &location() const { return m_location; }

    // The Qt SQL driver name (QSQLITE or QPSQL).
    virtual QString driverName() const = 0;
    // The database that the server connection opens for server-wide work.
    virtual QString serverDatabase() const = 0;

    // Opens the connection `connectionName` on `database`, closing it first. A database that
    // does not exist is not created: the call fails. Sets up the session (collations, timeouts,
    // journal mode). The embedded engine first checks the file and refuses an empty, damaged or
    // foreign file without writing to it: every page is read (quick integrity check) unless the
    // file is as this program left it at its last clean close (closeConnection()). On failure `error`
    // receives the reason, in Hungarian where the engine knows it (read-only, disk full,
    // locked, damaged, a login the server refused), else the driver's text.
    virtual bool open(const QString &connectionName, const QString &database, const Credentials &credentials,
                      QString *error) = 0;
    // Closes a connection that open() opened. The embedded engine notes a file whose last
    // connection closed cleanly, so that its next opening need not read it through.
    virtual void closeConnection(QSqlDatabase &db) { db.close(); }
    // Reads the whole database through for damage (the embedded engine's full check, which
    // open() makes only after a crash or a change made while the program was closed); the
    // server checks its own pages.
    virtual bool checkDatabase(QSqlDatabase &, QString *) { return true; }
    // Why the last open() failed as the server's SQLSTATE (class 28: the server refused the
    // login), empty when it succeeded, when the failure has none (the server not reached) or
    // on the embedded engine.
    const QString &openSqlState() const { return m_openSqlState; }
    static bool loginRefused(const QString &sqlState) { return sqlState.startsWith(u"28"); }
    // Whether the last open() failed on the encryption: the server's certificate not accepted
    // (unknown CA, another name), the CA file missing, or a server without TLS where TLS is
    // required.
    bool openTlsFailed() const { return m_openTlsFailed; }

    // Where a database is kept, for messages: the embedded engine's file, the server's
    // "host:port" and the database's name.
    virtual QString databaseLocation(const QString &database) const = 0;
    // The server, for messages: the embedded engine's instance folder, or "host:port".
    virtual QString serverName() const = 0;
    // The company databases of the instance (names this program makes, the system database
    // aside). `anyConnection` is any open connection to the server (unused by the embedded
    // engine, which lists its folder).
    virtual QStringList companyDatabases(QSqlDatabase &anyConnection) = 0;

    // Server-wide work, on the server connection.
    virtual bool databaseExists(QSqlDatabase &server, const QString &database) = 0;
    virtual bool createDatabase(QSqlDatabase &server, const QString &database, QString *error) = 0;
    virtual bool dropDatabase(QSqlDatabase &server, const QString &database, QString *error) = 0;
    // Ends the other sessions that use the database; true unless the lookup or an end failed.
    virtual bool terminateSessions(QSqlDatabase &server, const QString &database) = 0;
    // How many sessions of others use the database (other workstations, other programs), the
    // connections in `own` (this program's, at least one of them open) aside, and the sessions
    // `closed` (sessionId() of this program's connections closed since, which the server may
    // still list for a moment while it ends them). Always 0 on the embedded engine, where every
    // program waits for the others' writes through its busy timeout.
    virtual int otherSessions(const QString &database, const QList<QSqlDatabase> &own,
                              const QStringList &closed = {}) = 0;
    // The server's name for the open connection's session, unique for the server's run; empty
    // on the embedded engine or when it cannot be read.
    virtual QString sessionId(QSqlDatabase &db) = 0;
    // A version text of the database, empty when it does not exist or cannot be read.
    virtual QString databaseVersion(QSqlDatabase &server, const QString &database) = 0;
    // The folder that holds the database files, empty when unknown.
    virtual QString dataFolder(QSqlDatabase &server) = 0;
    // True when a database of this instance uses the file, or when that cannot be told.
    virtual bool fileInUse(QSqlDatabase &server, const QString &path) = 0;
    // The decimal separator of the server's own number output.
    virtual QChar decimalSeparator(QSqlDatabase &server) = 0;
    // Whether database files live on this computer, so that leftover files can be checked.
    virtual bool hasLocalFiles() const = 0;
    // Files that an earlier database of this name left behind although the database itself is
    // gone (an embedded database's journal files), which a new database of the name would take
    // over. Empty when there are none, and always on a server.
    virtual QStringList leftoverFiles(const QString &database) = 0;
    // Removes those files; true when none is left.
    virtual bool removeLeftoverFiles(const QString &database) = 0;

    // Makes an opened database ready for the schema (collations on PostgreSQL). Repeatable.
    virtual bool prepareDatabase(QSqlDatabase &db, QString *error) = 0;

    // Catalogue lookups on an open database. Names compare case-insensitively.
    virtual bool tableExists(QSqlDatabase &db, const QString &table) = 0;
    virtual QStringList columnNames(QSqlDatabase &db, const QString &table) = 0;
    // The declared length of a text column, -1 when the table or column is not there.
    virtual int columnLength(QSqlDatabase &db, const QString &table, const QString &column) = 0;
    virtual QStringList userTables(QSqlDatabase &db) = 0;
    virtual bool indexExists(QSqlDatabase &db, const QString &index) = 0;

    // DDL for the schema's tables. Statements without values, run in order.
    QStringList createTable(const TableDef &table) const;
    QStringList createIndex(const TableDef &table, const IndexDef &index) const;
    QStringList addColumn(const TableDef &table, const QString &column) const;
    // Brings the lengths of the named text columns to those of `table`, keeping every row.
    virtual QStringList widenColumns(QSqlDatabase &db, const TableDef &table, const QStringList &columns) = 0;

    // Whether a text column of the table still carries the collation that earlier builds gave
    // every text column (a file or database that standard tools cannot filter on).
    virtual bool carriesOwnCollation(QSqlDatabase &db, const QString &table) = 0;
    // Brings an existing table to the current layout of its text columns, keeping every row:
    // no collation of the program's own, every key column present and filled from its name
    // column, the unique indexes on the keys. Runs inside the caller's writing transaction;
    // repeatable.
    virtual bool relayout(QSqlDatabase &db, const TableDef &table, QString *error) = 0;

    // Backup files. A backup file is a self-contained SQLite database holding the tables of one
    // database. writeBackup() makes the new file `file` (which must not exist yet) from the open
    // database `db`, as one consistent state of it; the caller flushes, checks and renames it.
    virtual bool writeBackup(QSqlDatabase &db, const QString &file, const QList<const TableDef *> &tables,
                             QString *error) = 0;
    // Replaces the tables of `db` with the rows of the backup file's tables, in one writing
    // transaction: each table is dropped and made anew from its definition here (the file's own
    // layout, triggers and views are never taken over), the columns of the definition that the
    // file holds are copied (key columns made from their names), then the identity counters
    // follow the largest ID. On failure nothing has changed. The file must have been checked.
    // A lock held by another session (another workstation's open transaction) is waited for
    // at most RestoreLockWait milliseconds; then the load fails rather than waiting on.
    static constexpr int RestoreLockWait = 5000;
    virtual bool loadBackup(QSqlDatabase &db, const QString &file, const QList<const TableDef *> &tables,
                            QString *error);
    // Reads every row of the backup file's table (`backup`, open) as loadBackup() would load it,
    // without writing anything: each value must take its column's type, fit its length (texts)
    // or the range both engines take (whole numbers), be there where the column takes no NULL,
    // and the primary key and unique columns (keys made from their names) must not repeat.
    // False with the first value that does not fit in `error` (naming table.column).
    static bool checkBackupRows(QSqlDatabase &backup, const TableDef &table, QString *error);
    // Opens a backup file on its own connection `connectionName` with the embedded engine's
    // collations. Read-only opening treats it as untrusted input (no trusted schema, cell size
    // checks, no memory mapping). The caller closes it and removes the connection.
    static bool openBackupFile(const QString &connectionName, const QString &file, bool readOnly,
                               QString *error);

    // The yearly turnover (schema::EvesForgalom()) kept by the database's own triggers on
    // PENZMOZGASOK, so that every write of a voucher (by this program, an earlier build or a
    // standard tool) keeps it right. keepYearlyTurnover() makes the table when it is missing,
    // makes the triggers anew and fills the table from the journal; it runs inside the caller's
    // writing transaction and is repeatable. yearlyTurnoverKept() tells whether the table and
    // every trigger are there (a table made anew from its definition has lost its triggers).
    bool keepYearlyTurnover(QSqlDatabase &db, QString *error);
    bool yearlyTurnoverKept(QSqlDatabase &db);

    // Transactions. A writing transaction is serialised against the other writers of the same
    // database (other processes and workstations too), so that numbering done inside it is
    // right at commit.
    virtual bool beginWrite(QSqlDatabase &db, QString *error) = 0;
    virtual bool begin(QSqlDatabase &db, QString *error) = 0;
    bool commit(QSqlDatabase &db, QString *error);
    bool rollback(QSqlDatabase &db);

    // Runs the statement (values bound to its "?" placeholders in order) and reads its rows through
    // the engine's own client library on the connection's native handle. Throws SqlError when the
    // statement fails, here or at the latest on the first next(). The connection must not be used
    // for anything else until the reader is gone.
    virtual std::unique_ptr<RowReader> readRows(QSqlDatabase &db, const QString &sql,
                                                const QVariantList &values) = 0;

    // Many new rows written into `table` at once, inside the caller's writing transaction, where
    // the engine has a cheaper way than INSERT statements (the server: COPY on the connection's
    // own handle, the values in COPY's text form). `values(n)` gives row n: every column but the
    // identity, in the order of TableDef::columnList({}, true), as an INSERT would bind them.
    // Each row gets the table's next identity value, rising in the order of the rows; the IDs
    // are handed back in that order. nullopt when the engine has no such way: nothing was
    // written, and the caller inserts the rows itself. Throws SqlError; the caller then rolls
    // back.
    using NewRowValues = std::function<QVariantList(qsizetype row)>;
    virtual std::optional<std::vector<qint64>> streamNewRows(QSqlDatabase &db, const TableDef &table,
                                                             qsizetype count, const NewRowValues &values);

    // The most rows one multi-row INSERT carries (the import's vouchers): on the server each
    // statement is a round trip, so many; on the embedded engine a statement's cost grows faster
    // than its count of bound values, so a few dozen.
    virtual int rowsPerInsert() const = 0;

    // SQL expressions that differ between the engines.
    virtual QString yearOf(const QString &dateExpression) const = 0;
    // The text expression case-folded the way names compare (Á = á, a != á), for LIKE patterns:
    // compare caseFold(column) LIKE caseFold(?) ESCAPE '\', and for equality of texts that
    // have no key column: caseFold(column) = caseFold(?).
    virtual QString caseFold(const QString &textExpression) const = 0;
    // The text expression for ORDER BY in Hungarian alphabetical order, letter case aside.
    virtual QString nameOrder(const QString &textExpression) const = 0;

    // Accepts only database names that this program makes: "kv_tallerbox_" and letters, digits
    // (a company's database), or the system database's name exactly.
    // Database names are identifiers and cannot be bound, so nothing else ever reaches DDL.
    static bool isSafeDatabaseName(const QString &database);
    // A name that may be a company's database: one that this program makes, and never the
    // system database's name in any letter case (a case-insensitive file system or server
    // would take it for the system database). Every path that turns a name into a company's
    // database (the name made for a new company, opening, creating and dropping a company's
    // database, a restore target) asks this.
    static bool isCompanyDatabaseName(const QString &database);

protected:
    // One column's declaration: name, type, nullability, default and constraints.
    virtual QString columnDdl(const ColumnDef &column) const = 0;
    // Whether an identity column declares the primary key itself.
    virtual bool identityHoldsPrimaryKey() const = 0;

    explicit Engine(ServerLocation location) : m_location(std::move(location)) {}
    static bool exec(QSqlDatabase &db, const QString &sql, QString *error = nullptr);
    // Writes every key column of every row from its name column.
    static bool fillKeys(QSqlDatabase &db, const TableDef &table, QString *error);
    // Copies every row of `table` from `from` into the same (empty) table of `to`: the columns of
    // the definition that `from` holds, each value checked against its column's type, key
    // columns made from their names. Writes in batches; runs inside the caller's transactions.
    static bool copyRows(QSqlDatabase &from, const QStringList &fromColumns, QSqlDatabase &to,
                         const TableDef &table, QString *error);
    // The columns of `table` that a copy from a table with the columns `fromColumns` writes, each
    // with the column it reads: its own, or for a key column its name column. Empty when `from`
    // holds none of them.
    struct CopiedColumn
    {
        const ColumnDef *target;
        QString source;
    };
    static QList<CopiedColumn> copiedColumns(const TableDef &table, const QStringList &fromColumns);
    // The body of loadBackup() once the backup file can be read: in one writing transaction each
    // table is dropped, made anew from its definition, filled by `copy` (its rows from the file,
    // each value checked against its column), given its indexes after the rows and its identity
    // counter; the kept yearly turnover follows the journal's new rows. On failure nothing has
    // changed.
    using TableCopy = std::function<bool(const TableDef &table, QString *error)>;
    bool replaceTables(QSqlDatabase &db, const QList<const TableDef *> &tables, const TableCopy &copy,
                       QString *error);
    // The columns a copy writes: each column of the definition whose source (the column itself,
    // a key column's name column) `fromColumns` holds, in table order, with the place of its
    // source among the columns read (each read once). No target: the table has no known column.
    struct CopyColumns
    {
        QList<const ColumnDef *> targets;
        QList<int> sourceOf;
        QStringList read;
    };
    static CopyColumns copyColumns(const TableDef &table, const QStringList &fromColumns);
    // Where copyRows() puts the rows it read and checked: the values of each row in the order
    // of `columns`, as the columns take them (copyRows() above writes them with INSERTs).
    class RowTarget
    {
    public:
        virtual ~RowTarget() = default;
        virtual bool begin(const QList<const ColumnDef *> &columns, QString *error) = 0;
        virtual bool row(const QVariantList &values, QString *error) = 0;
        virtual bool end(QString *error) = 0;
    };
    static bool copyRows(QSqlDatabase &from, const QStringList &fromColumns, RowTarget &to,
                         const TableDef &table, QString *error);
    // Inside loadBackup()'s transaction: the rows of the backup file's table (`backup`, holding
    // `backupColumns`) into the table of `db` just made anew, every value checked as copyRows()
    // checks it. copyRows() unless the engine has a faster way.
    virtual bool loadRows(QSqlDatabase &backup, const QStringList &backupColumns, QSqlDatabase &db,
                          const TableDef &table, QString *error);
    // The statements making the triggers that keep the yearly turnover, dropping any earlier
    // ones first; and whether every one of them is there.
    virtual QStringList yearlyTurnoverTriggers() const = 0;
    virtual bool yearlyTurnoverTriggersExist(QSqlDatabase &db) = 0;
    // For the triggers' bodies: the statement moving the amount of the trigger's row `row` into
    // the turnover of its year ("OLD": taken out, "NEW": put in), and the columns whose change
    // moves the turnover.
    QString yearlyTurnoverChange(const QString &row) const;
    static QString yearlyTurnoverColumns();
    // The statement dropping the table of the database itself when it is there.
    virtual QString dropTable(const TableDef &table) const;
    // What a voucher moves into its year's turnover: its income less its expense, the reverse
    // when taken out (`out`); the columns of `rows` (a row or a table), unqualified when empty.
    static QString yearlyTurnoverAmount(const QString &rows, bool out);
    // The query of each year (EV) and the sum (FORGALOM) of what the vouchers of `rows` (a table
    // or a trigger's transition table) move into it, voided vouchers left out.
    QString yearlyTurnoverSums(const QString &rows, bool out) const;
    // The statement adding the amounts of `yearsAndAmounts` (a VALUES or a query of year and
    // amount, each year once) to the turnover of their years.
    QString yearlyTurnoverAdd(const QString &yearsAndAmounts) const;
    // After rows were written with their IDs: the next generated ID follows the largest.
    virtual bool followIdentity(QSqlDatabase &db, const TableDef &table, QString *error) = 0;
    // How long a statement of `db` waits for a lock that another session holds before it fails;
    // 0: as long as it takes. The embedded engine's writers keep their busy timeout.
    virtual bool setLockWait(QSqlDatabase &db, int milliseconds, QString *error) = 0;

    void setOpenSqlState(const QString &sqlState, bool tlsFailed = false)
    {
        m_openSqlState = sqlState;
        m_openTlsFailed = tlsFailed;
    }

private:
    ServerLocation m_location;
    std::function<NaploSzerzo()> m_naploSzerzo;
    QString m_openSqlState;
    bool m_openTlsFailed = false;
};

} // namespace tb
