// A restore or a backup killed at any moment. A child process (this program started again with
// "--gyerek") restores two backups in turn, or writes a backup over and over, until it is killed
// at a random moment; afterwards the database opens, passes its integrity check and holds one of
// the two backups entirely, and the backup file is either the earlier one or a complete new one.

#include "ceges.h"
#include "datamodule.h"
#include "mentesfajl.h"
#include "schema.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace tb;
using namespace tb::test;

namespace {

const QString Adatbazis = u"kv_tallerbox_Kill"_s;
constexpr int Ismetles = 20;

// The child: "--gyerek betoltes|mentes <engine> <folder> <database> <file> [<file>]". Loads the
// files in turn, or writes the first one, for ever; a line on stdout after each.
int gyerek(const QStringList &args)
{
    // args[0] is the program itself.
    if (args.size() < 7)
        return 2;
    ServerLocation hely;
    Credentials belepes;
    if (args[3] == u"postgresql"_s) {
        hely.kind = EngineKind::PostgreSQL;
        hely.host = qEnvironmentVariable("TALLERBOX_PG_HOST");
        hely.port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
        belepes = {qEnvironmentVariable("TALLERBOX_PG_USER"), qEnvironmentVariable("TALLERBOX_PG_PASSWORD")};
    } else {
        hely.folder = args[4];
    }
    const std::unique_ptr<Engine> engine = Engine::create(hely);
    QString hiba;
    if (!engine->open(u"gyerek"_s, args[5], belepes, &hiba)) {
        std::fprintf(stderr, "%s\n", qPrintable(hiba));
        return 3;
    }
    QSqlDatabase db = QSqlDatabase::database(u"gyerek"_s, false);
    const QStringList fajlok = args.mid(6);
    for (qint64 i = 0;; ++i) {
        const QString &fajl = fajlok[i % fajlok.size()];
        const bool ok = args[2] == u"mentes"_s
                            ? MentesFajlIras(*engine, db, MentesFajta::Ceg, fajl, 1000) == MentesIras::Rendben
                            : MentesFajlBetoltes(*engine, db, MentesFajta::Ceg, fajl, &hiba);
        if (!ok) {
            std::fprintf(stderr, "%s\n", qPrintable(hiba));
            return 4;
        }
        std::printf("%lld\n", i);
        std::fflush(stdout);
    }
}

} // namespace

class BackupKillTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    QTemporaryDir m_mappa;
    QString m_regi;
    QString m_uj;

    QString fajl(const QString &nev) const { return QDir(m_mappa.path()).filePath(nev); }

    QStringList gyerekArgumentumok(const QString &mod, const QStringList &fajlok)
    {
        return QStringList{u"--gyerek"_s, mod, TestEnv::engineName(),
                           m_env->context().allapot.Tarhely().folder, Adatbazis} +
               fajlok;
    }

    // Starts the child and kills it after a random time (after its first run when `elsoUtan`);
    // returns how many runs it finished.
    int megolve(const QStringList &argumentumok, QRandomGenerator &veletlen, bool elsoUtan = false)
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), argumentumok);
        if (!p.waitForStarted())
            return -1;
        while (elsoUtan && !p.canReadLine() && p.state() == QProcess::Running)
            p.waitForReadyRead(100);
        // The first runs take long enough to meet every phase: opening, reading, writing, commit.
        QTest::qWait(veletlen.bounded(40, 700));
        p.kill();
        p.waitForFinished();
        if (p.exitStatus() == QProcess::NormalExit) {
            qWarning("child ended by itself: %s", p.readAllStandardError().constData());
            return -1;
        }
        return int(p.readAllStandardOutput().count('\n'));
    }

    // The database as the program opens it: its integrity check passes and it holds either backup.
    void ellenorzes(const QStringList &vart)
    {
        QSqlDatabase db = cegesAdatbazis(*m_env, Adatbazis);
        QVERIFY(db.isOpen());
        if (m_env->engineKind() == EngineKind::SQLite) {
            QSqlQuery q(db);
            QVERIFY(q.exec(u"PRAGMA integrity_check"_s) && q.next());
            QCOMPARE(q.value(0).toString(), u"ok"_s);
        }
        const QString most = tablakTartalma(db, {&schema::Penzmozgasok(), &schema::Ugyfel()});
        QVERIFY2(vart.contains(most), qPrintable(most.left(300)));
        m_env->context().adatModul().close(TDataModule1::Kapcsolat::Main);
    }

private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        TB_REQUIRE_ENV(*m_env);
        QSqlDatabase db = cegesAdatbazis(*m_env, Adatbazis);
        QVERIFY(db.isOpen());
        Engine &engine = m_env->context().adatModul().engine();
        QList<TesztBizonylat> bizonylatok;
        for (int i = 1; i <= 1500; ++i)
            bizonylatok << TesztBizonylat{u'B', i, QDate(2026, 1, 1).addDays(i / 10), i};
        beszuras(db, bizonylatok);
        m_regi = tablakTartalma(db, {&schema::Penzmozgasok(), &schema::Ugyfel()});
        QCOMPARE(MentesFajlIras(engine, db, MentesFajta::Ceg, fajl(u"regi.grm"_s), 1000),
                 MentesIras::Rendben);
        uresNaplo(db);
        beszuras(db, bizonylatok.mid(0, 700));
        m_uj = tablakTartalma(db, {&schema::Penzmozgasok(), &schema::Ugyfel()});
        QCOMPARE(MentesFajlIras(engine, db, MentesFajta::Ceg, fajl(u"uj.grm"_s), 1000), MentesIras::Rendben);
        m_env->context().adatModul().close(TDataModule1::Kapcsolat::Main);
    }
    void cleanupTestCase() { m_env.reset(); }

    void visszatoltesKozben()
    {
        const quint32 mag = QRandomGenerator::global()->generate();
        qInfo("seed %u", mag);
        QRandomGenerator veletlen(mag);
        int kesz = 0;
        for (int i = 0; i < Ismetles; ++i) {
            const int futas =
                megolve(gyerekArgumentumok(u"betoltes"_s, {fajl(u"regi.grm"_s), fajl(u"uj.grm"_s)}), veletlen,
                        i % 4 == 3);
            QVERIFY(futas >= 0);
            kesz += futas;
            ellenorzes({m_uj, m_regi});
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d restores finished in %d runs", kesz, Ismetles);
    }

    void mentesKozben()
    {
        const quint32 mag = QRandomGenerator::global()->generate();
        qInfo("seed %u", mag);
        QRandomGenerator veletlen(mag);
        const QString cel = fajl(u"cel.grm"_s);
        for (int i = 0; i < Ismetles; ++i) {
            // The first child writes the file once, so that the later ones are killed while
            // they replace it.
            QVERIFY(megolve(gyerekArgumentumok(u"mentes"_s, {cel}), veletlen, i == 0) >= 0);
            if (QFileInfo::exists(cel))
                QCOMPARE(MentesFajlEllenorzes(cel, MentesFajta::Ceg, 1000), MentesFajlAllapot::Rendben);
        }
        QVERIFY(QFileInfo::exists(cel));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--gyerek") == 0)
        return gyerek(app.arguments());
    BackupKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db_admin_backupkill.moc"
