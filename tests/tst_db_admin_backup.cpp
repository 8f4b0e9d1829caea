// Backups and restores of a company and of the whole system, on the test's engine and across
// both engines: what comes back, what is refused before anything changes, what a failed backup
// leaves, and the automatic backup's daily files and pruning.

#include "beallitastar.h"
#include "bizonylat.h"
#include "cegek.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "inifajl.h"
#include "mentes.h"
#include "mentesfajl.h"
#include "otherconnection.h"
#include "runstatefixture.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "testenv.h"
#include "valtozasnaplo.h"
#include "visszatoltes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <beallitasok.h>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using namespace tb;
using namespace tb::test;
using Kapcsolat = TDataModule1::Kapcsolat;

namespace {

// Serialises every company table of the database into one text through tablakTartalma, so that two
// states of a company database can be compared with a single QCOMPARE; the tests take it before a
// change and again after a restore.
QString cegTartalom(QSqlDatabase db)
{
    return tablakTartalma(db, schema::CegesTablak());
}

// Same as the company snapshot, over the system tables; rendszerKorbe and rendszerElutasitas
// compare the system database before and after a restore with it.
QString rendszerTartalom(QSqlDatabase db)
{
    return tablakTartalma(db, schema::RendszerTablak());
}

// A company with its database: vouchers, partners, settings.
struct TesztCeg
{
    // Stays 0, with an empty adatbazis, when ujCeg cannot create the company's database; otherwise
    // the id CegRogzites returned.
    int id = 0;
    // The database name CegBetoltes reports for the company; every later helper opens the company
    // through this name.
    QString adatbazis;
};

// Opens the Forras connection on the named database with the run state's credentials and data
// source and hands it back. When Kapcsolodas fails the result is a default QSqlDatabase, which is
// not open, so callers such as cegTartalom test isOpen. The helpers that use it close Forras
// again, so the next call starts from a closed connection.
QSqlDatabase forras(TestEnv &env, const QString &adatbazis)
{
    TDataModule1 &dm = env.context().adatModul();
    const RunState &st = env.context().allapot;
    if (!dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                        adatbazis))
        return {};
    return dm.connection(Kapcsolat::Forras);
}

// Records a company, creates its database and fills it with vouchers, one partner and one setting,
// then closes the connection. An empty TesztCeg comes back when the database cannot be created.
TesztCeg ujCeg(TestEnv &env, const QString &nev, int bizonylatok)
{
    AppContext &ctx = env.context();
    const int id = CegRogzites(ctx, 0, nev, 0);
    const QString adatbazis = CegBetoltes(ctx, id)->adatbazis;
    NullStatusSink status;
    if (!UjCegAdatbazis(ctx, adatbazis, 0, {}, status))
        return {};
    QSqlDatabase db = forras(env, adatbazis);
    QList<TesztBizonylat> lista;
    for (int i = 1; i <= bizonylatok; ++i)
        lista << TesztBizonylat{i % 2 ? u'B' : u'K', (i + 1) / 2, QDate(2026, 1, 1).addDays(i), 1000 + i};
    beszuras(db, lista);
    // The key column is filled through schema::nevKulcs, as the program would; cegElutasitas shows
    // that a file whose key disagrees with its name is refused.
    execBound(db, u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES (?, ?, ?)"_s,
              {u"U"_s, u"Árvíztűrő Kft."_s, schema::nevKulcs(u"Árvíztűrő Kft.")});
    // The setting's value holds a comma, a double quote, an equals sign and brackets, so every
    // backup and restore that compares the company's content also checks that these characters
    // come back unchanged.
    tb::test::beallitas(env, db, u"Bizonylat elotag"_s, u"HP, \"=[x]"_s);
    // Closed here so that the next forras call, or the backup and restore functions, find the
    // Forras connection free.
    ctx.adatModul().close(Kapcsolat::Forras);
    return {id, adatbazis};
}

// Snapshot of a company through a fresh connection; when the database cannot be opened the marker
// text comes back instead, which rendszerKorbe expects for a company created after the system
// backup.
QString cegTartalom(TestEnv &env, const QString &adatbazis)
{
    QSqlDatabase db = forras(env, adatbazis);
    const QString s = db.isOpen() ? cegTartalom(db) : u"(nincs adatbázis)"_s;
    env.context().adatModul().close(Kapcsolat::Forras);
    return s;
}

// A change of the company's data after its backup: one voucher more, the partners gone.
void valtoztatas(QSqlDatabase db)
{
    beszuras(db, {TesztBizonylat{u'B', 99, QDate(2026, 2, 1), 5}});
    execBound(db, u"DELETE FROM UGYFEL"_s);
}

// Opens the company, applies the change through the connection overload and closes Forras again.
void valtoztatas(TestEnv &env, const QString &adatbazis)
{
    valtoztatas(forras(env, adatbazis));
    env.context().adatModul().close(Kapcsolat::Forras);
}

// A user and a permission row beside the administrator.
void felhasznalo(TestEnv &env, int cegId)
{
    // The users and permissions live in the system database, not in the company's.
    QSqlDatabase db = env.context().adatModul().RendszerConnection();
    execBound(
        db,
        u"INSERT INTO FELHASZNALOK (LOGINNAME, LOGINNAME_KULCS, PASSWORD, FULLNAME) VALUES (?, ?, ?, ?)"_s,
        {u"Éva"_s, schema::nevKulcs(u"Éva"), u"x"_s, u"Kiss Éva"_s});
    // User id 2 is the row just inserted beside the administrator, whose id is 1 (other tests
    // update ID 1); rendszerKorbe later deletes ID 2 to have a difference for the restore to undo.
    execBound(db, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
              {cegId, 2, u"HAZIPENZTAR_UJB"_s});
}

// A file that cannot be opened reads as an empty array, so the checks after a failed backup
// compare the former bytes directly.
QByteArray olvas(const QString &fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates before writing, so a shorter content fully replaces the old one; the corruption cases
// rely on this when they write half a file.
void ir(const QString &fajl, const QByteArray &adat)
{
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(adat);
}

// Runs SQL on a backup file as anybody could, outside the program: the statements in turn, on
// one connection.
void fajlbaIr(const QString &fajl, const QStringList &utasitasok)
{
    {
        // Its own connection name keeps it apart from the program's connections; the inner scope
        // ends every QSqlDatabase handle before removeDatabase, which Qt expects when a connection
        // is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"kulso"_s);
        db.setDatabaseName(fajl);
        QVERIFY(db.open());
        for (const QString &sql : utasitasok) {
            QSqlQuery q(db);
            // Each statement must succeed; on failure the message carries the statement and the
            // driver's error text.
            QVERIFY2(q.exec(sql), qPrintable(sql + u": "_s + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"kulso"_s);
}

// Single-statement form of the helper above, for the cases that need only one change in the file.
void fajlbaIr(const QString &fajl, const QString &sql)
{
    fajlbaIr(fajl, QStringList{sql});
}

// Texts that pass between the engines in COPY's text form, each in its own voucher's SZOVEG1:
// NULL and the empty text apart, the characters that form escapes, and letters beyond ASCII.
const QList<QVariant> &KulonlegesSzovegek()
{
    // The first element is a null QString variant, that is NULL, kept apart from the empty text
    // that follows. Element i goes into the voucher inserted i-th and is read back in ID order, so
    // the order of this list is what the comparison relies on.
    static const QList<QVariant> szovegek = {QVariant(QMetaType::fromType<QString>()),
                                             u""_s,
                                             u"\t"_s,
                                             u"a\tb\nc\r\nd"_s,
                                             u"\\"_s,
                                             u"\\N"_s,
                                             u"\\."_s,
                                             u"C:\\mappa\\új\\"_s,
                                             u"NULL"_s,
                                             u" szóköz \t"_s,
                                             u"Árvíztűrő tükörfúrógép ŐŰ őű"_s,
                                             u"\"idéző\" 'jel' |;,"_s,
                                             u"€ 😀"_s};
    return szovegek;
}

// The engine other than the test's, with the connection `nev` open on a new database
// `adatbazis`; nothing when it cannot be reached.
struct MasikMotor
{
    // Created by nyit for whichever engine is the other one; the caller reaches it through the
    // connection names and not through this pointer alone.
    std::unique_ptr<Engine> engine;
    // Holds the embedded engine's files when the other engine is SQLite; they are removed together
    // with the struct.
    QTemporaryDir mappa;
    // Filled from the environment only for PostgreSQL; for SQLite it stays empty.
    Credentials belepes;

    // With SQLite as the test's engine the other one is PostgreSQL at the host, port and
    // credentials from the environment; otherwise SQLite in the temporary folder. It opens a
    // server connection named with the "-szerver" suffix, drops any database of that name, creates
    // an empty one and then opens nev on it. Callers remove both connection names once they are
    // done.
    bool nyit(EngineKind sajat, const QString &nev, const QString &adatbazis)
    {
        ServerLocation hely;
        if (sajat == EngineKind::SQLite) {
            hely.kind = EngineKind::PostgreSQL;
            hely.host = qEnvironmentVariable("TALLERBOX_PG_HOST");
            hely.port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
            belepes = {qEnvironmentVariable("TALLERBOX_PG_USER"),
                       qEnvironmentVariable("TALLERBOX_PG_PASSWORD")};
            // Without a host there is no server to reach; both callers turn this false into QFAIL.
            if (hely.host.isEmpty())
                return false;
        } else {
            hely.folder = mappa.path();
        }
        engine = Engine::create(hely);
        QString hiba;
        if (!engine->open(nev + u"-szerver"_s, engine->serverDatabase(), belepes, &hiba))
            return false;
        {
            // Fetches the connection open() just made, without asking Qt to open it a second time.
            QSqlDatabase szerver = QSqlDatabase::database(nev + u"-szerver"_s, false);
            // A database of that name, if present, is dropped first, so the load that follows
            // starts from an empty database.
            if (engine->databaseExists(szerver, adatbazis))
                engine->dropDatabase(szerver, adatbazis, nullptr);
            if (!engine->createDatabase(szerver, adatbazis, &hiba))
                return false;
            szerver.close();
        }
        return engine->open(nev, adatbazis, belepes, &hiba);
    }
};

} // namespace

// Each test function gets a fresh TestEnv and a fresh backup folder from init; cleanup drops both,
// so no file or connection passes from one test to the next.
class BackupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The folder the tests write their backups into; fajl builds paths in it and fajlok lists it.
    std::unique_ptr<QTemporaryDir> m_mappa;

    TestEnv &env() { return *m_env; }
    AppContext &ctx() { return m_env->context(); }
    ScriptedMessageService &uzenetek() { return m_env->messages(); }
    QString fajl(const QString &nev) const { return QDir(m_mappa->path()).filePath(nev); }
    // The backup folder's files, hidden ones too, in code-point order.
    QStringList fajlok() const
    {
        // Hidden files are listed too, so a temporary file left by a backup (its name starts with
        // a dot) would show up in the comparison.
        QStringList f = QDir(m_mappa->path()).entryList(QDir::Files | QDir::Hidden);
        f.sort();
        return f;
    }

private slots:
    // A system database is needed by every test, since companies are recorded in it.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_mappa = std::make_unique<QTemporaryDir>();
        TB_REQUIRE_ENV(env());
        QVERIFY(rendszerAdatbazis(env()));
    }
    void cleanup()
    {
        m_env.reset();
        m_mappa.reset();
    }

    // The information file is compared only up to the SQL Version section; the date shown is the
    // test clock's time, 14 March 2026 10:00, and not the wall clock's.
    void informaciosFajl()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa, Béta & Társa Kft."_s, 4);
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        QCOMPARE(uzenetek().texts(), QStringList());
        const QString gri = QString::fromUtf8(olvas(fajl(u"a.gri"_s)));
        const QString vart = u"[Mentés információ]\n"
                             u"Program típus=H1\n"
                             u"Program neve=KORVELLINE Tallerbox\n"
                             u"Program verzió="_s +
                             ctx().allapot.ProgramVerzio() +
                             u"\nMentett cég neve=Alfa, Béta & Társa Kft.\n"
                             u"Adatbázis eredeti neve="_s +
                             a.adatbazis + u"\nMentés dátuma=2026.03.14. 10:00:00\n\n[SQL Version]\n"_s;
        // startsWith rather than equality, because the section after SQL Version is not checked
        // here.
        QVERIFY2(gri.startsWith(vart), qPrintable(gri));
        // Read back literally: the comma is no list, the accented key no escape.
        QCOMPARE(IniFajl::elemzes(gri.toUtf8()).ertek(u"Mentés információ"_s, u"Mentett cég neve"_s),
                 u"Alfa, Béta & Társa Kft."_s);
        // The backup counts: its time is recorded and the row's change counter raised.
        const Ceg ceg = *CegBetoltes(ctx(), a.id);
        // A fresh company's first backup gives build number 1 and stores the clock's time as its
        // last backup.
        QCOMPARE(ceg.utolsoMentes, QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        QCOMPARE(ceg.buildNo, 1);
        // Only the backup and its information file are left; no temporary file stays behind.
        QCOMPARE(fajlok(), QStringList({u"a.gri"_s, u"a.grm"_s}));
    }

    // Two companies: a is backed up, changed and restored, while b only shows that a restore
    // touches no other company's database.
    void cegKorbe()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 30);
        const TesztCeg b = ujCeg(env(), u"Béta Kft."_s, 3);
        const QString elotte = cegTartalom(env(), a.adatbazis);
        const QString masik = cegTartalom(env(), b.adatbazis);
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        valtoztatas(env(), a.adatbazis);
        // Confirms that the change is visible, so that equality after the restore proves the
        // restore took place.
        QVERIFY(cegTartalom(env(), a.adatbazis) != elotte);

        bool lezarva = false;
        // The callback runs only when the restored company is the one in use; no current company
        // is set here, so it must not run.
        QVERIFY(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), fajl(u"a.grm"_s), [&] { lezarva = true; }));
        QCOMPARE(uzenetek().texts(), QStringList());
        QCOMPARE(cegTartalom(env(), a.adatbazis), elotte);
        QCOMPARE(cegTartalom(env(), b.adatbazis), masik);
        QVERIFY(!lezarva); // not the company in use
        // What was replaced is kept.
        QCOMPARE(QDir(BiztonsagiMentesMappa(ctx())).entryList({u"*.grm"_s}).size(), 1);
    }

    // The backup carries the change log; a restore keeps the database's own log and adds its row.
    void valtozasnaploVisszatolteskor()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 3);
        // The change log as text rows of operation, voucher id and note, in ID order, so whole
        // logs compare as lists.
        const auto naplo = [&] {
            QSqlDatabase db = forras(env(), a.adatbazis);
            QStringList sorok;
            QSqlQuery q =
                execBound(db, u"SELECT MUVELET, BIZONYLATID, MEGJEGYZES FROM VALTOZASNAPLO ORDER BY ID"_s);
            while (q.next())
                sorok << q.value(0).toString() + u'|' + QString::number(q.value(1).toLongLong()) + u'|' +
                             q.value(2).toString();
            return sorok;
        };
        // Steps to the voucher at position n in ID order (n + 1 calls of next: n = 0 is the first
        // voucher, n = 1 the second) and voids it. The query is finished before the voiding, and 0
        // stands for a failed voiding.
        const auto rontas = [&](int n) {
            QSqlDatabase db = forras(env(), a.adatbazis);
            QSqlQuery q = execBound(db, u"SELECT ID FROM PENZMOZGASOK ORDER BY ID"_s);
            for (int i = 0; i <= n; ++i)
                q.next();
            const qint64 id = q.value(0).toLongLong();
            q.finish();
            return BizonylatRontas(ctx().adatModul().engine(), db, id).ok() ? id : qint64(0);
        };
        // The first voiding comes before the backup, so the file holds one log row; the second
        // comes after it.
        const qint64 elso = rontas(0);
        QVERIFY(elso > 0);
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        {
            // The file holds the log as it was.
            QSqlDatabase f = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"naplomentes"_s);
            f.setDatabaseName(fajl(u"a.grm"_s));
            QVERIFY(f.open());
            QSqlQuery q = execBound(f, u"SELECT MUVELET, BIZONYLATID FROM VALTOZASNAPLO"_s);
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), u"Rontás"_s);
            QCOMPARE(q.value(1).toLongLong(), elso);
            QVERIFY(!q.next());
        }
        QSqlDatabase::removeDatabase(u"naplomentes"_s);
        const qint64 masodik = rontas(1);
        QVERIFY(masodik > 0);
        const QStringList elotte = naplo();
        QCOMPARE(elotte.size(), 2);

        QVERIFY(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), fajl(u"a.grm"_s), {}));
        QCOMPARE(uzenetek().texts(), QStringList());
        const QStringList utana = naplo();
        // Three rows: both voidings stay in the database's own log, and the restore adds a row
        // with voucher id 0 and the file's path as its note.
        QCOMPARE(utana.size(), 3);
        QCOMPARE(utana.mid(0, 2), elotte);
        QCOMPARE(utana.last(), u"Visszatöltés|0|Mentésállomány: "_s + fajl(u"a.grm"_s));
        // The second voiding is undone by the restore; after the restore's row nothing differs.
        QSqlDatabase db = forras(env(), a.adatbazis);
        // The restored data come from before the second voiding, so that voucher is no longer
        // voided, while the log still records the voiding.
        QVERIFY(!BizonylatBetoltes(db, masodik)->rontott);
        const NaploEllenorzesEredmeny e = NaploEllenorzes(db);
        QVERIFY2(e.rendben, qPrintable(e.uzenet));
    }

    void masikCegbeKerdez_data()
    {
        QTest::addColumn<MessageService::Answer>("valasz");
        QTest::newRow("igen") << MessageService::Answer::Yes;
        QTest::newRow("nem") << MessageService::Answer::No;
    }
    // Alfa's backup is offered to Béta while Béta is the current company, so the warning is shown
    // in both rows. The answer alone decides the result, whether the closing callback runs, and
    // whether Béta's data become Alfa's.
    void masikCegbeKerdez()
    {
        QFETCH(MessageService::Answer, valasz);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 5);
        const TesztCeg b = ujCeg(env(), u"Béta Kft."_s, 2);
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        const QString alfa = cegTartalom(env(), a.adatbazis);
        const QString beta = cegTartalom(env(), b.adatbazis);
        tb::RunStateFixture::cegAzonosito(ctx().allapot, b.id);
        bool lezarva = false;
        uzenetek().answerNext(valasz);
        const bool igen = valasz == MessageService::Answer::Yes;
        QCOMPARE(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), b.id), fajl(u"a.grm"_s), [&] { lezarva = true; }),
                 igen);
        QCOMPARE(uzenetek().texts(),
                 QStringList(u"Figyelem! A mentésállomány \"Alfa Kft.\" adatait tartalmazza!\r"
                             u"Biztos folytatni kívánja az adatok visszatöltését?"_s));
        QCOMPARE(lezarva, igen);
        QCOMPARE(cegTartalom(env(), b.adatbazis), igen ? alfa : beta);
    }

    // Two companies and an extra user; the system backup writes one part file per company beside
    // its own file, and the restore must bring back the system and both companies while removing a
    // company created after the backup.
    void rendszerKorbe()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 12);
        const TesztCeg b = ujCeg(env(), u"Béta Kft."_s, 4);
        felhasznalo(env(), a.id);
        const QList<Ceg> cegek = CegekListaja(ctx());
        // The system database as it is backed up, before the parts record their backup times.
        QSqlDatabase rendszer = ctx().adatModul().RendszerConnection();
        const QString rendszerElotte = rendszerTartalom(rendszer);
        QList<int> lepesek;
        QVERIFY(RendszerMentes(ctx(), fajl(u"r.grs"_s), cegek, u"_20260314"_s,
                               [&](int ertek, int) { lepesek << ertek; }));
        // With the two companies the progress callback got the values 1 and then 2.
        QCOMPARE(lepesek, QList<int>({1, 2}));
        // Each company's part gets a file named from its company and the suffix passed in, with an
        // information file beside it; r.gri lists the parts, with the second company under Fajl2.
        QCOMPARE(fajlok(),
                 QStringList({u"mentés_kv_tallerbox_Alfa Kft._20260314.gri"_s,
                              u"mentés_kv_tallerbox_Alfa Kft._20260314.grm"_s,
                              u"mentés_kv_tallerbox_Béta Kft._20260314.gri"_s,
                              u"mentés_kv_tallerbox_Béta Kft._20260314.grm"_s, u"r.gri"_s, u"r.grs"_s}));
        const IniFajl gri = *IniFajl::olvasas(fajl(u"r.gri"_s));
        QCOMPARE(gri.ertek(u"Mentés információ"_s, u"Rendszeradatbázis"_s), u"1"_s);
        QCOMPARE(gri.ertek(u"Mentés információ"_s, u"Cégek száma"_s), u"2"_s);
        QCOMPARE(gri.ertek(u"Cégek"_s, u"Fajl2"_s), u"mentés_kv_tallerbox_Béta Kft._20260314.grm"_s);

        const QString alfa = cegTartalom(env(), a.adatbazis);
        const QString beta = cegTartalom(env(), b.adatbazis);

        // Afterwards: a voucher, a user gone, and a company the backup does not know.
        valtoztatas(env(), b.adatbazis);
        execBound(rendszer, u"DELETE FROM FELHASZNALOK WHERE ID = 2"_s);
        const TesztCeg c = ujCeg(env(), u"Gamma Kft."_s, 1);
        // The current company is set to a, so the closing callback must run during the system
        // restore.
        tb::RunStateFixture::cegAzonosito(ctx().allapot, a.id);

        bool lezarva = false;
        RecordingStatus status;
        QVERIFY(RendszerVisszatoltes(
            ctx(), fajl(u"r.grs"_s), [&] { lezarva = true; }, status));
        QCOMPARE(uzenetek().texts(), QStringList());
        QVERIFY(lezarva);
        QCOMPARE(rendszerTartalom(rendszer), rendszerElotte);
        QCOMPARE(cegTartalom(env(), a.adatbazis), alfa);
        QCOMPARE(cegTartalom(env(), b.adatbazis), beta);
        // Gamma was created after the backup; the restored system does not know it and its
        // database is gone.
        QCOMPARE(cegTartalom(env(), c.adatbazis), u"(nincs adatbázis)"_s);
        // Safety backups: the system and the three companies of before.
        QCOMPARE(QDir(BiztonsagiMentesMappa(ctx())).entryList(QDir::Files).size(), 4);
    }

    void biztonsagiRitkitas_data()
    {
        QTest::addColumn<bool>("rendszer");
        QTest::newRow("company restore") << false;
        QTest::newRow("system restore") << true;
    }
    // Each restore keeps a safety backup of every database it replaces and of those keeps the
    // newest five per database; the files of a database not replaced, files that only resemble a
    // safety backup's name and other files stay.
    void biztonsagiRitkitas()
    {
        QFETCH(bool, rendszer);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 3);
        const QString rendszerNev = QString::fromLatin1(schema::SystemDatabase);
        const QDir mappa(BiztonsagiMentesMappa(ctx()));
        QVERIFY(mappa.mkpath(u"."_s));
        // Names the dated files adatbazis_202603DD_090000.ext for the days elso to 6; with elso =
        // 1 that is six files, days 01 to 06.
        const auto napok = [](const QString &adatbazis, const QString &kiterjesztes, int elso) {
            QStringList f;
            for (int nap = elso; nap <= 6; ++nap)
                f << adatbazis + u"_202603%1_090000."_s.arg(nap, 2, 10, QChar(u'0')) + kiterjesztes;
            return f;
        };
        // Names that differ from a real safety backup by one character, extension, suffix or date
        // length, and a plain file: none may be pruned.
        const QStringList hasonlok{a.adatbazis + u"2_20260301_090000.grm"_s,
                                   a.adatbazis + u"_20260301_090000.grs"_s,
                                   a.adatbazis + u"_20260301_090000.grm.bak"_s,
                                   a.adatbazis + u"_2026030_090000.grm"_s, u"jegyzet.txt"_s};
        for (const QString &f : napok(a.adatbazis, u"grm"_s, 1) + napok(rendszerNev, u"grs"_s, 1) + hasonlok)
            ir(mappa.filePath(f), "x");

        if (rendszer) {
            QVERIFY(RendszerMentes(ctx(), fajl(u"r.grs"_s), CegekListaja(ctx()), u"_20260314"_s));
            RecordingStatus status;
            QVERIFY(RendszerVisszatoltes(ctx(), fajl(u"r.grs"_s), {}, status));
        } else {
            QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
            QVERIFY(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), fajl(u"a.grm"_s), {}));
        }
        QCOMPARE(uzenetek().texts(), QStringList());

        const QString most = u"_20260314_100000."_s;
        // The restore adds one file at the clock's time, 14 March 10:00. The newest five for a
        // company are that file and days 03 to 06, so days 01 and 02 go. The system's six files
        // are pruned the same way only when the system was restored.
        QStringList vart =
            hasonlok + napok(a.adatbazis, u"grm"_s, 3) + QStringList(a.adatbazis + most + u"grm"_s);
        if (rendszer)
            vart << napok(rendszerNev, u"grs"_s, 3) << rendszerNev + most + u"grs"_s;
        else
            vart << napok(rendszerNev, u"grs"_s, 1);
        vart.sort();
        QCOMPARE(mappa.entryList(QDir::Files, QDir::Name), vart);
    }

    // A session that the program itself has just closed is not another workstation's, even
    // while the server is still ending it: a restore right afterwards asks nothing. The server
    // lists a closed session for a moment, so the check is repeated.
    void sajatLezartKapcsolat()
    {
        // Thirty rounds, because a server may still list a just-closed session for a moment; each
        // count must already be 0.
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1);
        TDataModule1 &dm = ctx().adatModul();
        for (int i = 0; i < 30; ++i) {
            QVERIFY(forras(env(), a.adatbazis).isOpen());
            dm.close(Kapcsolat::Forras);
            QCOMPARE(dm.MasKapcsolatokSzama(a.adatbazis), 0);
        }
        // Another workstation's session still counts.
        OtherConnection masik(env(), a.adatbazis);
        QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
        // The expected count is the bool turned into a number: 1 on PostgreSQL, where the other
        // session is seen, 0 on the embedded engine.
        QCOMPARE(dm.MasKapcsolatokSzama(a.adatbazis),
                 ctx().adatModul().engine().kind() == EngineKind::PostgreSQL);
    }

    void masikMunkaallomas_data()
    {
        QTest::addColumn<bool>("rendszer");
        QTest::addColumn<MessageService::Answer>("valasz");
        QTest::addColumn<QString>("kinek");
        const QString ceg = u"A(z) Alfa Kft. cég adatbázisát"_s;
        const QString rendszer = u"A rendszer adatbázisait"_s;
        QTest::newRow("company: end their connections") << false << MessageService::Answer::Yes << ceg;
        QTest::newRow("company: cancel") << false << MessageService::Answer::No << ceg;
        QTest::newRow("system: end their connections") << true << MessageService::Answer::Yes << rendszer;
        QTest::newRow("system: cancel") << true << MessageService::Answer::No << rendszer;
    }
    // Another workstation is in the middle of a transaction on the company: the restore (of the
    // company, or of the whole system) asks before anything changes and neither waits for it nor
    // ends it unasked.
    void masikMunkaallomas()
    {
        if (env().engineKind() != EngineKind::PostgreSQL)
            QSKIP("Only a server has other workstations' sessions.");
        QFETCH(bool, rendszer);
        QFETCH(MessageService::Answer, valasz);
        QFETCH(QString, kinek);
        const bool igen = valasz == MessageService::Answer::Yes;
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 8);
        if (rendszer)
            QVERIFY(RendszerMentes(ctx(), fajl(u"r.grs"_s), CegekListaja(ctx()), u"_20260314"_s));
        else
            QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        const QString mentett = cegTartalom(env(), a.adatbazis);
        valtoztatas(env(), a.adatbazis);
        const QString elotte = cegTartalom(env(), a.adatbazis);

        OtherConnection masik(env(), a.adatbazis);
        QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
        QSqlQuery q(masik.db());
        // The open transaction keeps the other session busy; the restore must neither wait for it
        // nor end it before the question is answered.
        QVERIFY(q.exec(u"BEGIN"_s) && q.exec(u"SELECT count(*) FROM PENZMOZGASOK"_s) && q.next());
        q.finish();

        uzenetek().answerNext(valasz);
        RecordingStatus status;
        // The restore succeeds exactly when the user agrees to end the other connections.
        QCOMPARE(rendszer ? RendszerVisszatoltes(ctx(), fajl(u"r.grs"_s), {}, status)
                          : CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), fajl(u"a.grm"_s), {}),
                 igen);
        // The question names the database (the company's or the system's) and the one other
        // connection.
        const QString kerdes =
            kinek + u" jelenleg más munkaállomások is használják (1 kapcsolat)!\r\r"
                    u"A visszatöltéshez a program bontja ezeket a kapcsolatokat, a rajtuk még el nem "
                    u"mentett munka elvész.\r\rBontja a kapcsolatokat, és folytatja a visszatöltést?"_s;
        if (igen) {
            QCOMPARE(uzenetek().texts(), QStringList(kerdes));
            QCOMPARE(cegTartalom(env(), a.adatbazis), mentett);
            // The other workstation's session is gone; its error handler connects anew.
            QVERIFY(!q.exec(u"SELECT count(*) FROM PENZMOZGASOK"_s));
        } else {
            QCOMPARE(uzenetek().texts(), QStringList({kerdes, u"Visszatöltési folyamat megszakítva!"_s}));
            QCOMPARE(cegTartalom(env(), a.adatbazis), elotte);
            // On cancel the database is unchanged and not even the safety backup folder has been
            // made.
            QVERIFY(!QDir(BiztonsagiMentesMappa(ctx())).exists());
            // The other workstation goes on with its work.
            QVERIFY(q.exec(u"SELECT count(*) FROM PENZMOZGASOK"_s) && q.next());
            QVERIFY(q.exec(u"COMMIT"_s));
        }
        q.finish();
    }

    // From the test's engine into the other one and back: every row equal, and new vouchers are
    // numbered and identified after the restored ones on both.
    void motorokKozott()
    {
        // Twenty-five vouchers, so a voucher saved after the restore must get ID 26 on all three
        // databases.
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 25);
        const QString elotte = cegTartalom(env(), a.adatbazis);
        Engine &sajat = ctx().adatModul().engine();
        // The build number stamped into the file that the other engine writes.
        const int build = ctx().allapot.buildSzam();
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"oda.grm"_s), false));

        MasikMotor masik;
        if (!masik.nyit(sajat.kind(), u"masik"_s, u"kv_tallerbox_Masik"_s))
            QFAIL("the other engine cannot be reached");
        {
            QSqlDatabase m = QSqlDatabase::database(u"masik"_s, false);
            QString hiba;
            QVERIFY2(MentesFajlBetoltes(*masik.engine, m, MentesFajta::Ceg, fajl(u"oda.grm"_s), &hiba),
                     qPrintable(hiba));
            QCOMPARE(cegTartalom(m), elotte);
            QCOMPARE(MentesFajlIras(*masik.engine, m, MentesFajta::Ceg, fajl(u"vissza.grm"_s), build),
                     MentesIras::Rendben);
        }
        // The restore refuses a backup without its information file (the nincsGri case), so the
        // first backup's file is copied beside the one the other engine wrote.
        QVERIFY(QFile::copy(fajl(u"oda.gri"_s), fajl(u"vissza.gri"_s)));
        const TesztCeg b = ujCeg(env(), u"Béta Kft."_s, 0);
        // The file holds Alfa's data and is restored into Béta, so the other-company question
        // comes and is answered yes.
        uzenetek().answerNext(MessageService::Answer::Yes);
        QVERIFY(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), b.id), fajl(u"vissza.grm"_s), {}));
        QCOMPARE(cegTartalom(env(), b.adatbazis), elotte);

        // The same new voucher in the original, in the other engine's copy and in the copy
        // brought back: the same ID after the restored ones, the same number, the same rows.
        const auto ujBizonylat = [](Engine &engine, QSqlDatabase db) {
            Bizonylat uj;
            uj.tipus = u'K';
            uj.datum = QDate(2026, 1, 9);
            uj.ugyfelnev = u"Új"_s;
            uj.kiadas = Money::fromForint(10);
            uj.tetelek[0] = {u"X"_s, u"Y"_s, {}, Money::fromForint(10)};
            const bool ok = BizonylatMentes(engine, db, uj).ok();
            return ok ? std::pair(uj.id, uj.sorszam) : std::pair(qint64(-1), -1);
        };
        const auto eredeti = ujBizonylat(sajat, forras(env(), a.adatbazis));
        QCOMPARE(eredeti.first, 26);
        const QString utana = cegTartalom(env(), a.adatbazis);
        QCOMPARE(ujBizonylat(sajat, forras(env(), b.adatbazis)), eredeti);
        QCOMPARE(cegTartalom(env(), b.adatbazis), utana);
        {
            QSqlDatabase m = QSqlDatabase::database(u"masik"_s, false);
            QCOMPARE(ujBizonylat(*masik.engine, m), eredeti);
            QCOMPARE(cegTartalom(m), utana);
            m.close();
        }
        // Removed only after the scope above has ended, so that no QSqlDatabase handle to these
        // connections remains.
        QSqlDatabase::removeDatabase(u"masik"_s);
        QSqlDatabase::removeDatabase(u"masik-szerver"_s);
    }

    // Texts, NULLs, dates and amounts at their edges: from the test's engine into the other one
    // and back, each value as it was.
    void kulonlegesErtekekMotorokKozott()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 0);
        {
            QSqlDatabase db = forras(env(), a.adatbazis);
            // Dates at the edges: year 1, the last day of February 1900, a leap day and the last
            // day of 9999, used in turn by voucher index modulo 4.
            const QList<QDate> datumok = {QDate(1, 1, 1), QDate(1900, 2, 28), QDate(2024, 2, 29),
                                          QDate(9999, 12, 31)};
            QList<TesztBizonylat> lista;
            for (int i = 0; i < KulonlegesSzovegek().size(); ++i)
                lista << TesztBizonylat{u'B', i + 1, datumok[i % datumok.size()], 1};
            const QList<qint64> idk = beszuras(db, lista);
            // Amounts used in turn by index modulo 5. For i = 5, for example: the 1900 date,
            // amount 0 and an empty text in BIZONYLATSZAM2 (odd index), whereas even indexes get
            // NULL there.
            const QList<qint64> osszegek = {0, 1, -1, 99999999999999, -123456789012345};
            for (int i = 0; i < idk.size(); ++i)
                execBound(
                    db,
                    u"UPDATE PENZMOZGASOK SET SZOVEG1 = ?, OSSZEG2 = ?, BIZONYLATSZAM2 = ? WHERE ID = ?"_s,
                    {KulonlegesSzovegek()[i], osszegek[i % osszegek.size()],
                     i % 2 ? QVariant(u""_s) : QVariant(QMetaType::fromType<QString>()), idk[i]});
            // A partner name with a tab and a backslash, characters that a text transfer format
            // has to escape.
            execBound(db, u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES (?, ?, ?)"_s,
                      {u"U"_s, u"Ő\tű\\ ÁRVÍZ"_s, schema::nevKulcs(u"Ő\tű\\ ÁRVÍZ")});
            // An empty setting value and a NULL one side by side, so the snapshot comparison tells
            // them apart.
            tb::test::beallitas(env(), db, u"Üres"_s, u""_s);
            execBound(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?)"_s,
                      {u"Semmi"_s, QVariant(QMetaType::fromType<QString>())});
            ctx().adatModul().close(Kapcsolat::Forras);
        }
        const QString elotte = cegTartalom(env(), a.adatbazis);
        // The snapshot holds the raw text with its tab and CR LF, so the comparisons below check
        // these characters as well.
        QVERIFY(elotte.contains(u"a\tb\nc\r\nd"_s));
        Engine &sajat = ctx().adatModul().engine();
        const int build = ctx().allapot.buildSzam();
        QString hiba;
        QSqlDatabase eredeti = forras(env(), a.adatbazis);
        QCOMPARE(MentesFajlIras(sajat, eredeti, MentesFajta::Ceg, fajl(u"oda.grm"_s), build, nullptr, &hiba),
                 MentesIras::Rendben);
        ctx().adatModul().close(Kapcsolat::Forras);

        MasikMotor masik;
        if (!masik.nyit(sajat.kind(), u"masik"_s, u"kv_tallerbox_Masik"_s))
            QFAIL("the other engine cannot be reached");
        {
            QSqlDatabase m = QSqlDatabase::database(u"masik"_s, false);
            QVERIFY2(MentesFajlBetoltes(*masik.engine, m, MentesFajta::Ceg, fajl(u"oda.grm"_s), &hiba),
                     qPrintable(hiba));
            QCOMPARE(cegTartalom(m), elotte);
            QCOMPARE(MentesFajlIras(*masik.engine, m, MentesFajta::Ceg, fajl(u"vissza.grm"_s), build, nullptr,
                                    &hiba),
                     MentesIras::Rendben);
            m.close();
        }
        QSqlDatabase::removeDatabase(u"masik"_s);
        QSqlDatabase::removeDatabase(u"masik-szerver"_s);

        const TesztCeg b = ujCeg(env(), u"Béta Kft."_s, 0);
        {
            QSqlDatabase db = forras(env(), b.adatbazis);
            QVERIFY2(MentesFajlBetoltes(sajat, db, MentesFajta::Ceg, fajl(u"vissza.grm"_s), &hiba),
                     qPrintable(hiba));
            // NULL and the empty text stay apart, every text as it was written.
            QSqlQuery q = execBound(db, u"SELECT SZOVEG1 FROM PENZMOZGASOK ORDER BY ID"_s);
            // One row per special text, in the same order as they were written, checking both
            // nullness and text.
            for (const QVariant &vart : KulonlegesSzovegek()) {
                QVERIFY(q.next());
                QCOMPARE(q.value(0).isNull(), vart.isNull());
                QCOMPARE(q.value(0).toString(), vart.toString());
            }
            ctx().adatModul().close(Kapcsolat::Forras);
        }
        QCOMPARE(cegTartalom(env(), b.adatbazis), elotte);
    }

    void ervenytelenErtek_data()
    {
        QTest::addColumn<bool>("rendszer");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("hibaban");
        // The table made anew without any constraint.
        const auto korlatokNelkul = [](const char *nev, const QString &oszlop, const QString &ertek) {
            QTest::newRow(nev) << false << u"PENZMOZGASOK"_s
                               << u"UPDATE PENZMOZGASOK SET "_s + oszlop + u" = "_s + ertek +
                                      u" WHERE ID = 3"_s
                               << oszlop;
        };
        korlatokNelkul("text in an amount", u"BEVETEL"_s, u"'sok'"_s);
        korlatokNelkul("fraction in an amount", u"KIADAS"_s, u"1.5"_s);
        korlatokNelkul("text in a number", u"SORSZAM"_s, u"'1a'"_s);
        korlatokNelkul("impossible date", u"DATUM"_s, u"'2026-02-30'"_s);
        korlatokNelkul("date as a number", u"DATUM"_s, u"20260102"_s);
        // zeroblob(60) is 60 zero bytes, and hex gives 120 characters; substr keeps the first 101
        // of them.
        korlatokNelkul("text too long", u"UGYFELNEV"_s, u"substr(hex(zeroblob(60)), 1, 101)"_s);
        korlatokNelkul("NULL where not allowed", u"TIPUS"_s, u"NULL"_s);
        // No table named: the file's own CHECK constraints set aside while it was edited. A file
        // opened read-only, as every offered file is, has its integrity check skip the CHECK
        // constraints, so this file too passes its check.
        const QString hosszu = u"'x' || printf('%0100d', 0)"_s;
        QTest::newRow("name longer than its column")
            << false << QString() << u"UPDATE UGYFEL SET MEGNEVEZES = "_s + hosszu + u" WHERE TIPUS = 'U'"_s
            << u"MEGNEVEZES"_s;
        // The file's own key says the names differ; the names themselves are equal.
        QTest::newRow("names equal by their keys")
            << false << QString()
            << u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES ('U', 'ÁRVÍZTŰRŐ KFT.', 'mas')"_s
            << u"MEGNEVEZES_KULCS"_s;
        QTest::newRow("no such day in a time")
            << true << QString() << u"UPDATE CEGEK SET UTOLSOMENTES = '2026-02-30 10:00:00'"_s
            << u"UTOLSOMENTES"_s;
        QTest::newRow("time in another form")
            << true << QString() << u"UPDATE CEGEK SET UTOLSOMENTES = '2026-03-14T10:00:00'"_s
            << u"UTOLSOMENTES"_s;
        QTest::newRow("login name longer than its column")
            << true << QString() << u"UPDATE FELHASZNALOK SET LOGINNAME = "_s + hosszu + u" WHERE ID = 1"_s
            << u"LOGINNAME"_s;
        // The system's CEGEK table copied without constraints, with the same impossible date as in
        // the earlier row.
        QTest::newRow("system table without constraints")
            << true << u"CEGEK"_s << u"UPDATE CEGEK SET UTOLSOMENTES = '2026-02-30 10:00:00'"_s
            << u"UTOLSOMENTES"_s;
    }
    // A backup file edited outside the program, a value put into it that does not fit its
    // column: the file's check refuses it and names the column, before anything is changed; the
    // load itself refuses the value too and names its column, the database stays as it was
    // (changed since the backup, so that a half-done load would show), and the same connection
    // then writes a backup and loads sound files.
    void ervenytelenErtek()
    {
        QFETCH(bool, rendszer);
        QFETCH(QString, tabla);
        QFETCH(QString, sql);
        QFETCH(QString, hibaban);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 6);
        QSqlDatabase rendszerDb = ctx().adatModul().RendszerConnection();
        // Gives every company a valid last-backup time, so the system rows have a value to spoil.
        execBound(rendszerDb, u"UPDATE CEGEK SET UTOLSOMENTES = '2026-03-14 10:00:00'"_s);
        const MentesFajta fajta = rendszer ? MentesFajta::Rendszer : MentesFajta::Ceg;
        QSqlDatabase db = rendszer ? rendszerDb : forras(env(), a.adatbazis);
        const auto tartalom = [&] {
            return rendszer ? rendszerTartalom(db) : cegTartalom(db);
        };
        Engine &engine = ctx().adatModul().engine();
        const int build = ctx().allapot.buildSzam();
        const QString jo = fajl(u"jo.grm"_s);
        const QString rossz = fajl(u"rossz.grm"_s);
        QCOMPARE(MentesFajlIras(engine, db, fajta, jo, build), MentesIras::Rendben);
        const QString mentett = tartalom();
        QVERIFY(QFile::copy(jo, rossz));
        // Either the file's CHECK constraints are switched off for the edit, or the table is
        // rebuilt without them; in both cases the bad value reaches the file.
        if (tabla.isEmpty())
            fajlbaIr(rossz, {u"PRAGMA ignore_check_constraints=ON"_s, sql});
        else
            fajlbaIr(rossz, {u"CREATE TABLE X AS SELECT * FROM "_s + tabla, u"DROP TABLE "_s + tabla,
                             u"ALTER TABLE X RENAME TO "_s + tabla, sql});
        QString ellenorzes;
        // The check refuses the edited file and names the column, while the untouched copy passes.
        QCOMPARE(MentesFajlEllenorzes(rossz, fajta, build, &ellenorzes), MentesFajlAllapot::ErvenytelenErtek);
        QVERIFY2(ellenorzes.contains(hibaban, Qt::CaseInsensitive), qPrintable(ellenorzes));
        QCOMPARE(MentesFajlEllenorzes(jo, fajta, build), MentesFajlAllapot::Rendben);
        // The database is changed since the backup, so that a partly done load would show as a
        // difference.
        if (rendszer)
            felhasznalo(env(), a.id);
        else
            valtoztatas(db);
        const QString elotte = tartalom();
        QVERIFY(elotte != mentett);
        // What the embedded engine's backup and load set on the connection for their duration.
        const auto kapcsolat = [&] {
            QStringList ertekek;
            for (const QString &pragma :
                 {u"secure_delete"_s, u"cache_size"_s, u"cell_size_check"_s, u"mmap_size"_s}) {
                QSqlQuery q(db);
                if (engine.kind() == EngineKind::SQLite && q.exec(u"PRAGMA "_s + pragma) && q.next())
                    ertekek << pragma + u'=' + q.value(0).toString();
            }
            return ertekek;
        };
        const QStringList beallitasok = kapcsolat();

        QString hiba;
        QVERIFY(!MentesFajlBetoltes(engine, db, fajta, rossz, &hiba));
        QVERIFY2(hiba.contains(hibaban, Qt::CaseInsensitive), qPrintable(hiba));
        QCOMPARE(tartalom(), elotte);
        QCOMPARE(kapcsolat(), beallitasok);
        if (!rendszer)
            QVERIFY(engine.yearlyTurnoverKept(db));
        // The same connection keeps working after the refusal: it writes a backup of the current
        // state, loads the sound backup and then its own new backup, each giving the expected
        // content.
        const QString ujra = fajl(u"ujra.grm"_s);
        QCOMPARE(MentesFajlIras(engine, db, fajta, ujra, build), MentesIras::Rendben);
        QVERIFY2(MentesFajlBetoltes(engine, db, fajta, jo, &hiba), qPrintable(hiba));
        QCOMPARE(tartalom(), mentett);
        QVERIFY2(MentesFajlBetoltes(engine, db, fajta, ujra, &hiba), qPrintable(hiba));
        QCOMPARE(tartalom(), elotte);
        QCOMPARE(kapcsolat(), beallitasok);
        if (!rendszer)
            QVERIFY(engine.yearlyTurnoverKept(db));
    }

    void cegElutasitas_data()
    {
        QTest::addColumn<QString>("eset");
        QTest::addColumn<QString>("uzenet");
        const QString nemKompatibilis = u"nem kompatilibis ezzel a programmal!"_s;
        const QString frissebb = u"nem tölthető be, mert a program egy frissebb verziójával készült!"_s;
        const QString serult = u"nem tölthető be, mert a fájl sérült, vagy nem a program mentésállománya!"_s;
        QTest::newRow("garbage") << u"szemet"_s << serult;
        QTest::newRow("truncated") << u"csonka"_s << serult;
        QTest::newRow("value longer than its column")
            << u"hosszu"_s
            << u"nem tölthető be, mert érvénytelen adatot tartalmaz!\r(Érvénytelen érték: BEALLITASOK.ERTEK)"_s;
        QTest::newRow("names equal by their keys")
            << u"kulcs"_s << u"érvénytelen adatot tartalmaz!\r(Érvénytelen érték: UGYFEL.MEGNEVEZES_KULCS)"_s;
        QTest::newRow("system backup as company") << u"rendszer"_s << nemKompatibilis;
        QTest::newRow("system information")
            << u"rendszerGri"_s << u"az adatbázis eredeti neve érvénytelen!"_s;
        QTest::newRow("newer build in .gri") << u"griBuild"_s << frissebb;
        QTest::newRow("newer build stamped") << u"belyeg"_s << frissebb;
        QTest::newRow("newer build stored") << u"tarolt"_s << frissebb;
        QTest::newRow("extra trigger") << u"trigger"_s << nemKompatibilis;
        QTest::newRow("view") << u"nezet"_s << nemKompatibilis;
        QTest::newRow("other program") << u"tipus"_s << nemKompatibilis;
        QTest::newRow("no .gri") << u"nincsGri"_s << u"GRI kiterjesztésű információs fájl hiányzik"_s;
        QTest::newRow("no backup file") << u"nincsFajl"_s << u"nem található vagy nem olvasható!"_s;
    }
    // Each refusal is told, and the company's data stay as they were: not even a safety backup.
    void cegElutasitas()
    {
        QFETCH(QString, eset);
        QFETCH(QString, uzenet);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 6);
        const QString grm = fajl(u"a.grm"_s);
        const QString gri = fajl(u"a.gri"_s);
        QVERIFY(CegMentes(ctx(), a.id, grm, false));
        valtoztatas(env(), a.adatbazis);
        const QString elotte = cegTartalom(env(), a.adatbazis);
        const QByteArray adat = olvas(grm);
        // Replaces text in the information file in place, for the cases that change only that
        // file.
        const auto griCsere = [&](const QString &mit, const QString &mire) {
            ir(gri, QString::fromUtf8(olvas(gri)).replace(mit, mire).toUtf8());
        };
        if (eset == u"szemet") {
            // A file of the same length whose bytes are computed from their position, none of them
            // copied from the backup.
            QByteArray szemet(adat.size(), '\0');
            for (qsizetype i = 0; i < szemet.size(); ++i)
                szemet[i] = char((i * 7919 + 13) % 251);
            ir(grm, szemet);
        } else if (eset == u"csonka") {
            ir(grm, adat.left(adat.size() / 2));
        } else if (eset == u"rendszer" || eset == u"rendszerGri") {
            // A system backup with no companies takes the place of the company's backup; in the
            // rendszerGri case its information file does as well.
            QVERIFY(RendszerMentes(ctx(), fajl(u"r.grs"_s), {}, {}));
            ir(grm, olvas(fajl(u"r.grs"_s)));
            if (eset == u"rendszerGri")
                ir(gri, olvas(fajl(u"r.gri"_s)));
        } else if (eset == u"griBuild") {
            // The information file claims a newer program version than the running one.
            griCsere(u"Program verzió="_s + ctx().allapot.ProgramVerzio(), u"Program verzió=1.0.0.999"_s);
        } else if (eset == u"hosszu") {
            // Edited outside the program, its own constraints set aside.
            fajlbaIr(grm, {u"PRAGMA ignore_check_constraints=ON"_s,
                           u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Hosszú', printf('%0256d', 0))"_s});
        } else if (eset == u"kulcs") {
            fajlbaIr(
                grm,
                {u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES ('B', 'Kovács Bt.', 'a')"_s,
                 u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES ('B', 'KOVÁCS BT.', 'b')"_s});
        } else if (eset == u"belyeg") {
            // The file's own stamp claims build 999.
            fajlbaIr(grm, u"PRAGMA user_version=999"_s);
        } else if (eset == u"tarolt") {
            // The build stored among the settings claims 999.
            fajlbaIr(grm, u"UPDATE BEALLITASOK SET ERTEK = '999' WHERE CIM = 'Build'"_s);
        } else if (eset == u"trigger") {
            fajlbaIr(grm, u"CREATE TRIGGER t AFTER INSERT ON UGYFEL BEGIN DELETE FROM PENZMOZGASOK; END"_s);
        } else if (eset == u"nezet") {
            fajlbaIr(grm, u"CREATE VIEW v AS SELECT * FROM UGYFEL"_s);
        } else if (eset == u"tipus") {
            griCsere(u"Program típus=H1"_s, u"Program típus=H2"_s);
        } else if (eset == u"nincsGri") {
            QVERIFY(QFile::remove(gri));
        } else if (eset == u"nincsFajl") {
            QVERIFY(QFile::remove(grm));
        }
        // Only the restore's messages are counted below.
        uzenetek().clear();
        bool lezarva = false;
        // The company is in use, so the closing callback would run if the restore went ahead; it
        // must stay false.
        tb::RunStateFixture::cegAzonosito(ctx().allapot, a.id);
        QVERIFY(!CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), grm, [&] { lezarva = true; }));
        QCOMPARE(uzenetek().texts().size(), 1);
        QVERIFY2(uzenetek().texts().first().contains(uzenet), qPrintable(uzenetek().texts().first()));
        // A file refused by its check is not blamed on another user.
        QVERIFY2(!uzenetek().texts().first().contains(u"más felhasználó"_s),
                 qPrintable(uzenetek().texts().first()));
        QVERIFY(!lezarva);
        QCOMPARE(cegTartalom(env(), a.adatbazis), elotte);
        QVERIFY(!QDir(BiztonsagiMentesMappa(ctx())).exists());
    }

    // A backup loads into a database that holds none of its tables yet, the file's tables of the
    // same names aside.
    void uresAdatbazisba()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 5);
        const QString elotte = cegTartalom(env(), a.adatbazis);
        const QString grm = fajl(u"a.grm"_s);
        QVERIFY(CegMentes(ctx(), a.id, grm, false));
        const QString ures = u"kv_tallerbox_Ures"_s;
        // A company whose database holds no table at all, as the next line confirms.
        cegUresAdatbazissal(env(), u"Üres Kft."_s, ures);
        QSqlDatabase db = forras(env(), ures);
        QVERIFY(db.isOpen());
        Engine &engine = ctx().adatModul().engine();
        QCOMPARE(engine.userTables(db), QStringList());
        QString hiba;
        QVERIFY2(MentesFajlBetoltes(engine, db, MentesFajta::Ceg, grm, &hiba), qPrintable(hiba));
        QCOMPARE(cegTartalom(db), elotte);
        QVERIFY(engine.yearlyTurnoverKept(db));
    }

    // What a file carries beyond the tables' rows (its own tables, indexes, triggers and views)
    // stays in the file: the load makes the tables from the program's definitions alone.
    void idegenSemaNemKerulAt()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 4);
        QSqlDatabase db = forras(env(), a.adatbazis);
        Engine &engine = ctx().adatModul().engine();
        const QStringList tablak = engine.userTables(db);
        const QString grm = fajl(u"a.grm"_s);
        QCOMPARE(MentesFajlIras(engine, db, MentesFajta::Ceg, grm, ctx().allapot.buildSzam()),
                 MentesIras::Rendben);
        // An index, a table, a view and a trigger added to the file; the trigger would empty the
        // vouchers on any partner insert.
        fajlbaIr(
            grm,
            {u"CREATE INDEX IX_IDEGEN ON UGYFEL (MEGNEVEZES)"_s, u"CREATE TABLE IDEGEN (X INTEGER)"_s,
             u"CREATE VIEW IDEGEN_NEZET AS SELECT * FROM UGYFEL"_s,
             u"CREATE TRIGGER IDEGEN_TRIGGER AFTER INSERT ON UGYFEL BEGIN DELETE FROM PENZMOZGASOK; END"_s});
        QString hiba;
        QVERIFY2(MentesFajlBetoltes(engine, db, MentesFajta::Ceg, grm, &hiba), qPrintable(hiba));
        QCOMPARE(engine.userTables(db), tablak);
        QVERIFY(!engine.indexExists(db, u"IX_IDEGEN"_s));
        QSqlQuery q(db);
        QVERIFY(!q.exec(u"SELECT 1 FROM IDEGEN_NEZET"_s));
        const auto bizonylatok = [&] {
            QSqlQuery n(db);
            return n.exec(u"SELECT COUNT(*) FROM PENZMOZGASOK"_s) && n.next() ? n.value(0).toInt() : -1;
        };
        // Four vouchers before the partner insert and after it, so the trigger did not come along.
        QCOMPARE(bizonylatok(), 4);
        execBound(db, u"INSERT INTO UGYFEL (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES (?, ?, ?)"_s,
                  {u"U"_s, u"Új"_s, schema::nevKulcs(u"Új")});
        QCOMPARE(bizonylatok(), 4);
    }

    void rendszerElutasitas_data()
    {
        QTest::addColumn<QString>("eset");
        QTest::addColumn<QString>("uzenet");
        QTest::newRow("part outside the folder")
            << u"../x.grm"_s << u"a cégmentések között érvénytelen fájlnév szerepel (../x.grm)!"_s;
        QTest::newRow("part by full path")
            << u"/tmp/x.grm"_s << u"érvénytelen fájlnév szerepel (/tmp/x.grm)"_s;
        QTest::newRow("part not a company backup") << u"x.grs"_s << u"érvénytelen fájlnév szerepel (x.grs)"_s;
        QTest::newRow("part names the system database")
            << u"reszRendszer"_s << u"az adatbázis eredeti neve érvénytelen!"_s;
        QTest::newRow("company database is the system's")
            << u"cegRendszer"_s << u"a cégek adatbázisneve érvénytelen!"_s;
        QTest::newRow("part missing") << u"reszHianyzik"_s << u"nem található vagy nem olvasható!"_s;
        QTest::newRow("part damaged")
            << u"reszSerult"_s << u"a fájl sérült, vagy nem a program mentésállománya!"_s;
        QTest::newRow("part of another company") << u"reszIdegen"_s << u"a rendszermentés nem tartalmazza"_s;
    }
    // Nothing changes when any file of the set is refused, the parts included.
    void rendszerElutasitas()
    {
        QFETCH(QString, eset);
        QFETCH(QString, uzenet);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 3);
        QVERIFY(RendszerMentes(ctx(), fajl(u"r.grs"_s), CegekListaja(ctx()), u"_1"_s));
        const QString resz = fajl(u"mentés_kv_tallerbox_Alfa Kft._1.grm"_s);
        const QString reszGri = fajl(u"mentés_kv_tallerbox_Alfa Kft._1.gri"_s);
        const QString rgri = fajl(u"r.gri"_s);
        const auto csere = [&](const QString &f, const QString &mit, const QString &mire) {
            ir(f, QString::fromUtf8(olvas(f)).replace(mit, mire).toUtf8());
        };
        // Part names ending in .grm or .grs replace the first part's entry in r.gri, for example
        // ../x.grm.
        if (eset.endsWith(u".grm") || eset.endsWith(u".grs"))
            csere(rgri, u"Fajl1=mentés_kv_tallerbox_Alfa Kft._1.grm"_s, u"Fajl1="_s + eset);
        else if (eset == u"reszRendszer")
            csere(reszGri, u"eredeti neve="_s + a.adatbazis, u"eredeti neve=kv_tallerbox_rendszer"_s);
        else if (eset == u"cegRendszer")
            fajlbaIr(fajl(u"r.grs"_s), u"UPDATE CEGEK SET ADATBAZIS = 'kv_tallerbox_rendszer'"_s);
        else if (eset == u"reszHianyzik")
            QVERIFY(QFile::remove(resz));
        else if (eset == u"reszSerult")
            ir(resz, olvas(resz).left(1000));
        else if (eset == u"reszIdegen")
            csere(reszGri, u"eredeti neve="_s + a.adatbazis, u"eredeti neve=kv_tallerbox_Masik"_s);

        // Both the company and the system are changed after the backup, so any partial restore
        // would show.
        valtoztatas(env(), a.adatbazis);
        QSqlDatabase rendszer = ctx().adatModul().RendszerConnection();
        execBound(rendszer, u"UPDATE FELHASZNALOK SET FULLNAME = 'Más' WHERE ID = 1"_s);
        const QString rendszerElotte = rendszerTartalom(rendszer);
        const QString elotte = cegTartalom(env(), a.adatbazis);
        uzenetek().clear();
        bool lezarva = false;
        RecordingStatus status;
        QVERIFY(!RendszerVisszatoltes(
            ctx(), fajl(u"r.grs"_s), [&] { lezarva = true; }, status));
        QCOMPARE(uzenetek().texts().size(), 1);
        QVERIFY2(uzenetek().texts().first().contains(uzenet), qPrintable(uzenetek().texts().first()));
        QVERIFY(!lezarva);
        QCOMPARE(rendszerTartalom(rendszer), rendszerElotte);
        QCOMPARE(cegTartalom(env(), a.adatbazis), elotte);
    }

    // A backup that cannot be written completely leaves the earlier backup of the name as it was,
    // with its information file, and nothing else.
    void teliLemez()
    {
        // With 1500 vouchers the backup grows beyond the 64 KiB limit set below.
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1500);
        const QString grm = fajl(u"a.grm"_s);
        QVERIFY(CegMentes(ctx(), a.id, grm, false));
        const QByteArray regi = olvas(grm);
        const QByteArray regiGri = olvas(fajl(u"a.gri"_s));
        valtoztatas(env(), a.adatbazis);
        // The clock moves a day, so a successful backup would change the last-backup time; the
        // last check shows that it stayed on the 14th.
        env().clock().set(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));

        // A disk that fills up: no file may grow beyond a few pages.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit eredeti{};
        getrlimit(RLIMIT_FSIZE, &eredeti);
        rlimit kicsi = eredeti;
        // 64 * 1024 = 65536 bytes per file.
        kicsi.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &kicsi);
        const bool ok = CegMentes(ctx(), a.id, grm, false);
        // The limit is lifted before the checks, so the test's own reads and writes are not
        // affected.
        setrlimit(RLIMIT_FSIZE, &eredeti);

        QVERIFY(!ok);
        QCOMPARE(
            uzenetek().texts(),
            QStringList(
                u"A Alfa Kft. adatainak mentése során hiba lépett fel, a mentés nem sikerült!\r\r"
                u"Lehetséges okok:\r- a megadott mappába nem lehet írni, vagy nincs elég hely a lemezen"_s));
        QVERIFY(olvas(grm) == regi);
        QVERIFY(olvas(fajl(u"a.gri"_s)) == regiGri);
        // The earlier backup and its information file are unchanged, and no temporary file is
        // left.
        QCOMPARE(fajlok(), QStringList({u"a.gri"_s, u"a.grm"_s}));
        QCOMPARE(CegBetoltes(ctx(), a.id)->utolsoMentes, QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    }

    void nemIrhatoMappa()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 2);
        // A regular file named fajl, so the backup path below has a file where a folder should be.
        ir(fajl(u"fajl"_s), "x");
        QVERIFY(!CegMentes(ctx(), a.id, fajl(u"fajl/a.grm"_s), false));
        QCOMPARE(uzenetek().texts().size(), 1);
        // A failed backup records no backup time.
        QVERIFY(!CegBetoltes(ctx(), a.id)->utolsoMentes.isValid());
    }

    void griFajl_data()
    {
        QTest::addColumn<QString>("mentes");
        QTest::addColumn<QString>("gri");
        QTest::newRow("company") << u"/m/a.grm"_s << u"/m/a.gri"_s;
        QTest::newRow("system") << u"/m/r.grs"_s << u"/m/r.gri"_s;
        // The extension is mapped by its last letters: grm and grs become gri, and a leading
        // underscore is kept.
        QTest::newRow("underscored") << u"/m/a._grm"_s << u"/m/a._gri"_s;
        // An upper-case extension gives a lower-case gri.
        QTest::newRow("upper case") << u"/m/A._GRM"_s << u"/m/A._gri"_s;
    }
    void griFajl()
    {
        QFETCH(QString, mentes);
        QFETCH(QString, gri);
        QCOMPARE(MentesGriFajl(mentes), gri);
    }

    void nevResz_data()
    {
        QTest::addColumn<QString>("elso");
        QTest::addColumn<QString>("masodik");
        QTest::addColumn<QString>("varhatoMasodik");
        // Fifty letters: names that differ only after them clash in the first 50 characters.
        const QString hosszu = QString(50, u'A');
        QTest::newRow("different") << u"Alfa"_s << u"Béta"_s << u"Béta"_s;
        QTest::newRow("same first 50") << hosszu + u"1"_s << hosszu + u"2"_s << hosszu + u"_2"_s;
        // Both names clean to A_B, so the second one gets _2.
        QTest::newRow("same after cleaning") << u"A/B"_s << u"A:B"_s << u"A_B_2"_s;
        // Names that differ only in letter case also clash.
        QTest::newRow("letter case") << u"alfa"_s << u"ALFA"_s << u"ALFA_2"_s;
    }
    void nevResz()
    {
        QFETCH(QString, elso);
        QFETCH(QString, masodik);
        QFETCH(QString, varhatoMasodik);
        const QList<Ceg> cegek{{1, elso, {}, 0, {}}, {2, masodik, {}, 0, {}}};
        // The first company's part is the cleaned first 50 characters of its name, with no number
        // added.
        QCOMPARE(MentesNevResz(cegek, cegek[0]), FajlnevTisztitas(elso.left(50)));
        QCOMPARE(MentesNevResz(cegek, cegek[1]), varhatoMasodik);
    }

    void automataMentes_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("maiVolt");
        QTest::addColumn<bool>("keszul");
        QTest::newRow("off") << 0 << false << false;
        QTest::newRow("once a day, first") << 1 << false << true;
        QTest::newRow("once a day, again") << 1 << true << false;
        QTest::newRow("every time, again") << 2 << true << true;
    }
    void automataMentes()
    {
        QFETCH(int, mod);
        QFETCH(bool, maiVolt);
        QFETCH(bool, keszul);
        // The slash in the company name is cleaned, giving Alfa_Kft. in the file name.
        const TesztCeg a = ujCeg(env(), u"Alfa/Kft."_s, 2);
        const QString mappa = fajl(u"Automatikus mentés"_s);
        Beallitasok b = ctx().beallitasok();
        b.write(beallitas::AutomataMentesUtvonal({}), mappa);
        b.set(beallitas::AutomataMentes, beallitas::AutomataMentesMod(mod));
        // Today's file name, at the test clock's date of 14 March 2026.
        const QString mai = QDir(mappa).filePath(u"automata_mentés_kv_tallerbox_Alfa_Kft._20260314.grm"_s);
        if (maiVolt) {
            QVERIFY(QDir().mkdir(mappa));
            ir(mai, "régi");
        }
        QCOMPARE(AutomataMentes(ctx(), a.id), keszul);
        QCOMPARE(uzenetek().texts(), QStringList());
        // In the once-a-day-again row the old file stays, with its content "régi", and no
        // information file is written.
        QCOMPARE(QFileInfo::exists(mai), keszul || maiVolt);
        QCOMPARE(olvas(mai) == "régi", maiVolt && !keszul);
        QCOMPARE(QFileInfo::exists(MentesGriFajl(mai)), keszul);
        if (keszul)
            QCOMPARE(MentesFajlEllenorzes(mai, MentesFajta::Ceg, ctx().allapot.buildSzam()),
                     MentesFajlAllapot::Rendben);
    }

    // What killed backups left in the folders they write into is cleared by the next backup (in
    // its folder) and the next restore (in the folder of the safety backups): the program's own
    // hidden new files whose writer is gone or that were not written for a day. Never another
    // file, nor the new file of a backup still being written by another process.
    void maradvanyok_data()
    {
        // Names with a process-id slot and a unique-id slot, filled in by the test.
        QTest::addColumn<QString>("nev"); // %1: a process id, %2: a unique id
        QTest::addColumn<bool>("fut");    // the process of %1 runs
        QTest::addColumn<int>("ora");     // hours since the file was last written
        QTest::addColumn<bool>("torlodik");
        const QString grm = u".a.grm.tmp-%1-%2"_s;
        QTest::newRow("killed backup") << grm << false << 0 << true;
        QTest::newRow("its journal") << grm + u"-journal"_s << false << 0 << true;
        QTest::newRow("its write-ahead log") << grm + u"-wal"_s << false << 0 << true;
        QTest::newRow("killed information file") << u".a.gri.tmp-%1-%2"_s << false << 0 << true;
        QTest::newRow("backup still running") << grm << true << 0 << false;
        QTest::newRow("running, untouched for two days") << grm << true << 48 << true;
        QTest::newRow("earlier version's, fresh") << u".a.grm.tmp-%2"_s << true << 0 << false;
        QTest::newRow("earlier version's, a day old") << u".a.grm.tmp-%2"_s << true << 25 << true;
        QTest::newRow("not hidden") << u"a.grm.tmp-%1-%2"_s << false << 48 << false;
        QTest::newRow("no unique id") << u".a.grm.tmp-%1-12345"_s << false << 48 << false;
        QTest::newRow("something after") << grm + u".bak"_s << false << 48 << false;
        QTest::newRow("another suffix") << grm + u"-mentes"_s << false << 48 << false;
        QTest::newRow("a hidden backup") << u".a.grm"_s << false << 48 << false;
        QTest::newRow("a backup") << u"b.grm"_s << false << 48 << false;
    }
    void maradvanyok()
    {
        QFETCH(QString, nev);
        QFETCH(bool, fut);
        QFETCH(int, ora);
        QFETCH(bool, torlodik);
        // The id of a process that has already finished, used as the writer of a leftover that is
        // gone.
        qint64 halott = 0;
        {
            QProcess p;
            p.start(u"true"_s, {});
            QVERIFY(p.waitForStarted());
            halott = p.processId();
            QVERIFY(p.waitForFinished());
        }
        const qint64 folyamat = fut ? 1 : halott; // the first process runs as long as the computer
        QString fajlnev = nev;
        fajlnev.replace(u"%1"_s, QString::number(folyamat))
            .replace(u"%2"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 2);
        const auto ultet = [&](const QString &mappa) {
            QVERIFY(QDir().mkpath(mappa));
            QFile f(QDir(mappa).filePath(fajlnev));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("maradvány");
            QVERIFY(f.flush());
            // The file's modification time is set back by ora hours; 48, for example, makes it two
            // days old.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ora * 3600),
                                  QFileDevice::FileModificationTime));
        };
        // The same leftover goes into the backup folder and into the safety backup folder.
        ultet(m_mappa->path());
        ultet(BiztonsagiMentesMappa(ctx()));

        // The backup clears its own folder, so a leftover to be removed is gone from the listing.
        QVERIFY(CegMentes(ctx(), a.id, fajl(u"a.grm"_s), false));
        QStringList vart{u"a.gri"_s, u"a.grm"_s};
        if (!torlodik)
            vart << fajlnev;
        vart.sort();
        QCOMPARE(fajlok(), vart);

        // The restore clears the safety backup folder.
        QVERIFY(CegVisszatoltes(ctx(), *CegBetoltes(ctx(), a.id), fajl(u"a.grm"_s), [] {}));
        QCOMPARE(uzenetek().texts(), QStringList());
        const QDir biztonsagi(BiztonsagiMentesMappa(ctx()));
        QCOMPARE(biztonsagi.exists(fajlnev), !torlodik);
        // Nothing hidden is left beside the safety backups but what is not a leftover.
        QCOMPARE(biztonsagi.entryList({u".*"_s}, QDir::Files | QDir::Hidden),
                 torlodik || !fajlnev.startsWith(u'.') ? QStringList() : QStringList{fajlnev});
    }

    // With five kept and dated backups on each of the six days before: the fifth and sixth days'
    // go with their information files; other companies' and other files stay.
    void automataRitkitas()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1);
        const QString mappa = fajl(u"auto"_s);
        QVERIFY(QDir().mkdir(mappa));
        ctx().beallitasok().write(beallitas::AutomataMentesUtvonal({}), mappa);
        const QDir dir(mappa);
        // The automatic backup's file name for the company on the day nap days before 14 March
        // 2026.
        const auto nev = [](const QString &ceg, int nap) {
            return AutomataMentesFajlNev(ceg, QDate(2026, 3, 14).addDays(-nap));
        };
        // Six days each for Alfa Kft. and for a company whose name begins with the same text.
        for (int nap = 1; nap <= 6; ++nap)
            for (const QString &f : {nev(u"Alfa Kft."_s, nap), nev(u"Alfa Kft. Bt"_s, nap)}) {
                ir(dir.filePath(f), "x");
                ir(dir.filePath(MentesGriFajl(f)), "x");
            }
        // A file from 400 days before, without an information file.
        ir(dir.filePath(nev(u"Alfa Kft."_s, 400)), "x");
        ir(dir.filePath(u"mentés_kv_tallerbox_Alfa Kft..grm"_s), "x");
        QVERIFY(AutomataMentes(ctx(), a.id));
        for (int nap = 0; nap <= 6; ++nap) {
            const QString f = dir.filePath(nev(u"Alfa Kft."_s, nap));
            // Today (day 0) and days 1 to 4 stay, five backups in all; days 5 and 6 go with their
            // information files.
            QCOMPARE(QFileInfo::exists(f), nap < 5);
            QCOMPARE(QFileInfo::exists(MentesGriFajl(f)), nap < 5);
            if (nap > 0)
                QVERIFY(QFileInfo::exists(dir.filePath(nev(u"Alfa Kft. Bt"_s, nap))));
        }
        QVERIFY(QFileInfo::exists(dir.filePath(nev(u"Alfa Kft."_s, 400))));
        QVERIFY(QFileInfo::exists(dir.filePath(u"mentés_kv_tallerbox_Alfa Kft..grm"_s)));
    }

    // A folder that cannot take the backup is told: the company, the folder and why; a chosen
    // folder is made one level deep only.
    void automataHelye_data()
    {
        QTest::addColumn<QString>("mappa");
        QTest::addColumn<QString>("ok"); // empty: the backup is made
        QTest::newRow("made one level deep") << u"uj"_s << QString();
        QTest::newRow("parent missing") << u"nincs/uj"_s << u"a mappa nem létezik, és nem is hozható létre"_s;
        QTest::newRow("a file") << u"fajl"_s << u"ezen a néven egy fájl van, nem mappa"_s;
        // A regular file is never a folder, not even for the administrator: nothing is writable
        // beneath it.
        QTest::newRow("not writable") << u"fajl/uj"_s << u"a mappa nem létezik, és nem is hozható létre"_s;
    }
    void automataHelye()
    {
        QFETCH(QString, mappa);
        QFETCH(QString, ok);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1);
        // A regular file that the fajl and fajl/uj rows use as the chosen folder and as a parent
        // folder.
        ir(fajl(u"fajl"_s), "x");
        ctx().beallitasok().write(beallitas::AutomataMentesUtvonal({}), fajl(mappa));
        QCOMPARE(AutomataMentes(ctx(), a.id), ok.isEmpty());
        // The folder exists afterwards exactly when the backup was made.
        QCOMPARE(QFileInfo(fajl(mappa)).isDir(), ok.isEmpty());
        QCOMPARE(uzenetek().texts(),
                 ok.isEmpty() ? QStringList()
                              : QStringList{AutomataMentesHibaUzenet(u"Alfa Kft."_s, fajl(mappa), ok)});
        if (!ok.isEmpty()) {
            const QString szoveg = uzenetek().texts().constFirst();
            QVERIFY(szoveg.contains(u"nem sikerült"_s));
            QVERIFY(szoveg.contains(u"Alfa Kft."_s));
            QVERIFY(szoveg.contains(QDir::toNativeSeparators(fajl(mappa))));
        }
    }

    // A disk that fills up while the automatic backup is written: the user is told, and the
    // backup made earlier that day (every exit backs up) stays whole, with nothing beside it.
    void automataTeliLemez()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1500);
        const QString mappa = fajl(u"auto"_s);
        ctx().beallitasok().write(beallitas::AutomataMentesUtvonal({}), mappa);
        // Every exit backs up, so the second call writes today's file again.
        ctx().beallitasok().set(beallitas::AutomataMentes, beallitas::AutomataMentesMod::MindenKilepeskor);
        QVERIFY(AutomataMentes(ctx(), a.id));
        const QString mai = QDir(mappa).filePath(AutomataMentesFajlNev(u"Alfa Kft."_s, QDate(2026, 3, 14)));
        const QByteArray regi = olvas(mai);
        QVERIFY(!regi.isEmpty());
        valtoztatas(env(), a.adatbazis);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit eredeti{};
        getrlimit(RLIMIT_FSIZE, &eredeti);
        rlimit kicsi = eredeti;
        kicsi.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &kicsi);
        const bool ok = AutomataMentes(ctx(), a.id);
        setrlimit(RLIMIT_FSIZE, &eredeti);

        QVERIFY(!ok);
        QCOMPARE(uzenetek().texts().size(), 1);
        const QString szoveg = uzenetek().texts().constFirst();
        QVERIFY2(szoveg.startsWith(u"Az automatikus biztonsági mentés nem sikerült!"_s), qPrintable(szoveg));
        QVERIFY(szoveg.contains(u"Alfa Kft."_s));
        QVERIFY(szoveg.contains(QDir::toNativeSeparators(mappa)));
        QVERIFY2(szoveg.contains(u"nincs elég hely a lemezen"_s), qPrintable(szoveg));
        QVERIFY(szoveg.contains(u"A korábbi mentések változatlanok maradtak."_s));
        QVERIFY(olvas(mai) == regi);
        // Only today's earlier backup and its information file stay in the folder.
        QCOMPARE(QDir(mappa).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({QFileInfo(MentesGriFajl(mai)).fileName(), QFileInfo(mai).fileName()}));
    }

    // A folder stored by an earlier version, derived from the program's folder, is used while it
    // works; one that cannot be written (the installed program's folder) gives way to the
    // default in the data folder.
    void automataProgrambolSzarmazoMappa_data()
    {
        QTest::addColumn<bool>("irhato");
        QTest::newRow("program folder writable") << true;
        QTest::newRow("program folder not writable") << false;
    }
    void automataProgrambolSzarmazoMappa()
    {
        QFETCH(bool, irhato);
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1);
        RunState &st = ctx().allapot;
        // Puts the program folder inside the test folder, keeping the data folder.
        st.programMappakRogzitese(fajl(u"program"_s), st.AdatMappa());
        if (irhato)
            QVERIFY(QDir().mkdir(st.ProgramUtvonal()));
        else
            ir(st.ProgramUtvonal(), "x"); // nothing can be made beneath a regular file
        const QString programbol = st.ProgramUtvonal() + u"/Automatikus mentés"_s;
        const QString alap = st.AdatMappa() + u"/Automatikus mentés"_s;
        // The stored folder is the one derived from the program folder.
        ctx().beallitasok().write(beallitas::AutomataMentesUtvonal(st.AdatMappa()), programbol);
        QCOMPARE(AutomataMentesMappa(ctx()), irhato ? programbol : alap);
        QVERIFY(AutomataMentes(ctx(), a.id));
        QCOMPARE(uzenetek().texts(), QStringList());
        QCOMPARE(QDir(irhato ? programbol : alap).entryList({u"*.grm"_s}).size(), 1);
        // A folder the user chose is kept, also when it does not work: the exit tells.
        const QString valasztott = fajl(u"program/mentes"_s);
        ctx().beallitasok().write(beallitas::AutomataMentesUtvonal(st.AdatMappa()), valasztott);
        QCOMPARE(AutomataMentesMappa(ctx()), valasztott);
    }

    // Without a data folder nothing is derived from the empty path (it would be the root of the
    // file system): no backup, and the user is told.
    void automataAdatmappaNelkul()
    {
        const TesztCeg a = ujCeg(env(), u"Alfa Kft."_s, 1);
        // What an earlier run may have left there is not this run's doing.
        const QString gyoker = u"/Automatikus mentés"_s;
        const bool volt = QFileInfo::exists(gyoker);
        const QStringList elotte = QDir(gyoker).entryList(QDir::Files | QDir::Hidden);
        // Empty program and data folders.
        ctx().allapot.programMappakRogzitese(QString(), QString());
        QCOMPARE(AutomataMentesMappa(ctx()), QString());
        QVERIFY(!AutomataMentes(ctx(), a.id));
        QCOMPARE(uzenetek().texts(), QStringList{AutomataMentesHibaUzenet(
                                         u"Alfa Kft."_s, {}, u"nincs megadva a mentések mappája"_s)});
        QCOMPARE(QFileInfo::exists(gyoker), volt);
        QCOMPARE(QDir(gyoker).entryList(QDir::Files | QDir::Hidden), elotte);
    }

    // The default folder is in the program's data folder; a company that is gone, or two
    // companies of the same name part, never make one overwrite the other.
    void automataAlapertelmezes()
    {
        // Two names that share their first 50 characters, so the backups' names have to differ
        // some other way.
        const TesztCeg a = ujCeg(env(), QString(50, u'N') + u"1"_s, 1);
        const TesztCeg b = ujCeg(env(), QString(50, u'N') + u"2"_s, 1);
        // The data folder itself is made too when missing.
        ctx().allapot.programMappakRogzitese(ctx().allapot.ProgramUtvonal(),
                                             fajl(u"adat/KORVELLINE/Tallerbox"_s));
        QVERIFY(AutomataMentes(ctx(), a.id));
        QVERIFY(AutomataMentes(ctx(), b.id));
        // No company has id 9999, so no backup is made; no message is expected for it.
        QVERIFY(!AutomataMentes(ctx(), 9999));
        const QDir dir(QDir(ctx().allapot.AdatMappa()).filePath(u"Automatikus mentés"_s));
        // One backup for each of the two companies, neither overwriting the other.
        QCOMPARE(dir.entryList({u"*.grm"_s}).size(), 2);
        QCOMPARE(uzenetek().texts(), QStringList());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(BackupTest)
#include "tst_db_admin_backup.moc"
