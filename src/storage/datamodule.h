#pragma once

// The data module: the run's three connections, its scratch queries and the small server-side
// operations that company maintenance, backup and start-up use.
//   MainConnection      the open company's database
//   RendszerConnection  the system database "kv_tallerbox_rendszer"
//   SzerverConnection   the server's own database, only while databases are made or restored
//   CegLetrehozConnection  a new company's database while its tables are made and filled
//   ForrasConnection    another company's database that a new company takes data over from

#include "engine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace tb {

class AppContext;

class TDataModule1
{
public:
    enum class Kapcsolat
    {
        Main,
        Rendszer,
        Szerver,
        CegLetrehoz,
        Forras
    };

    explicit TDataModule1(AppContext &context);
    ~TDataModule1();
    TDataModule1(const TDataModule1 &) = delete;
    TDataModule1 &operator=(const TDataModule1 &) = delete;

    Engine &engine() { return *m_engine; }

    QSqlDatabase connection(Kapcsolat which) const;
    QSqlDatabase MainConnection() const { return connection(Kapcsolat::Main); }
    QSqlDatabase RendszerConnection() const { return connection(Kapcsolat::Rendszer); }
    QSqlDatabase SzerverConnection() const { return connection(Kapcsolat::Szerver); }
    // Scratch queries. Each call gives a fresh query, so one routine can never leave another's
    // query open or pointed at the wrong connection.
    QSqlQuery CommonQuery() const { return QSqlQuery(MainConnection()); }
    QSqlQuery CommonRendszerQuery() const { return QSqlQuery(RendszerConnection()); }

    // Opens the connection on the database. On failure, unless `silent`, tells the user why;
    // the engine's reason stays in kapcsolodasiHiba() until the next attempt.
    bool Kapcsolodas(Kapcsolat which, const QString &password, const QString &login, bool silent,
                     const QString &dataSource, const QString &database);
    const QString &kapcsolodasiHiba() const { return m_kapcsolodasiHiba; }
    // The server as messages name it: "host:port" of a PostgreSQL server, else the data source.
    QString szerverMegnevezes() const;
    void close(Kapcsolat which);
    // The end of the run: the system connection first, then the company's.
    void closeAll();

    // Tells the user why the last Kapcsolodas() on `which` failed, as a non-silent one does.
    void KapcsolodasiHibaKozlese(Kapcsolat which, const QString &dataSource, const QString &database);
    // The warning about an unreachable server, with its likely reasons.
    void SzerverElerhetetlenUzenet(const QString &dataSource);
    static QString szerverElerhetetlenSzoveg(const QString &dataSource, const QString &computerName,
                                             bool oldPasswordKnown);
    // Probes the server's decimal separator into the run state.
    void TizedesJelLekerdezes(Kapcsolat which = Kapcsolat::Szerver);

    // A new, unused database name made from a company name.
    QString AdatbazisNevKeszites(const QString &companyName);
    // The kept letters and digits of a company name (at most 15), before uniqueness.
    static QString adatbazisNevAlap(const QString &companyName);

    QString CegNev(int companyId);
    QString TeljesNev(const QString &loginName);

    bool AdatbazisFolyamatokLeallitasa(Kapcsolat which, const QString &database);
    // How many sessions other than this program's connections use the database (other
    // workstations); 0 on the embedded engine.
    int MasKapcsolatokSzama(const QString &database);
    QString AdatbazisVerzio(Kapcsolat which, const QString &database);
    QString MasterUtvonal(Kapcsolat which);
    bool FajlHasznalatban(Kapcsolat which, const QString &path);
    bool OsszesTablaTorlese(Kapcsolat which);

private:
    QString connectionName(Kapcsolat which) const;
    // Remembers the session of the connection, when it is open, as one about to be closed.
    void lezarandoMunkamenet(Kapcsolat which);

    AppContext &m_context;
    std::unique_ptr<Engine> m_engine;
    QString m_prefix;
    QString m_kapcsolodasiHiba;
    // The sessions of this program's connections closed last (Engine::sessionId), which the
    // server may still list while it ends them.
    QStringList m_lezartMunkamenetek;
};

} // namespace tb
