// Two workstations saving vouchers into one company database at the same time, on the engine
// named by TALLERBOX_TEST_ENGINE. Two writer processes save new vouchers of both types over the
// same days around a year boundary, move some of their own vouchers to other days and delete a
// few. Afterwards, with no renumbering run, every serial-number sequence must be gap-free and
// unique and rise with the date, and no voucher may be lost or doubled.
//
// The executable is its own writer: started with "--writer" it saves vouchers instead of
// running the tests (see runWriter()).

#include "adatbazis.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "money.h"
#include "penztarkonyv.h"
#include "sqlerror.h"
#include "testenv.h"
#include "valtozasnaplo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <array>
#include <memory>
#include <optional>
#include <random>

using namespace Qt::Literals::StringLiterals;
using Kapcsolat = tb::TDataModule1::Kapcsolat;

namespace {

const QString WriterSwitch = u"--writer"_s;

// Voucher dates: six weeks from the middle of December, so that both writers hit the same days
// and both sides of the new year.
const QDate FirstDay(2025, 12, 8);
constexpr int DaySpan = 42;

// New vouchers per writer. Each new voucher is followed, by chance, by a move (one in four) or
// a delete (one in ten) of one of the writer's own vouchers.
constexpr int VouchersPerWriter = 500;

// What a writer did, as it reports it on its last line of output.
struct WriterCounts
{
    int inserted = 0;
    int deleted = 0;
    int moved = 0;
    int refused = 0; // moves refused with Modositva or Torolve
};

QString countsLine(const WriterCounts &c)
{
    return u"inserted %1 deleted %2 moved %3 refused %4"_s.arg(c.inserted)
        .arg(c.deleted)
        .arg(c.moved)
        .arg(c.refused);
}

std::optional<WriterCounts> parseCounts(const QString &output)
{
    static const QRegularExpression re(u"^inserted (\\d+) deleted (\\d+) moved (\\d+) refused (\\d+)$"_s,
                                       QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(output);
    if (!m.hasMatch())
        return std::nullopt;
    return WriterCounts{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                        m.captured(4).toInt()};
}

QString stateName(tb::MentesAllapot a)
{
    switch (a) {
    case tb::MentesAllapot::Rendben:
        return u"Rendben"_s;
    case tb::MentesAllapot::Torolve:
        return u"Torolve"_s;
    case tb::MentesAllapot::Modositva:
        return u"Modositva"_s;
    case tb::MentesAllapot::Lezart:
        return u"Lezart"_s;
    case tb::MentesAllapot::TulSokSorszam:
        return u"TulSokSorszam"_s;
    case tb::MentesAllapot::DatumTartomanyKivul:
        return u"DatumTartomanyKivul"_s;
    case tb::MentesAllapot::Megtagadva:
        return u"Megtagadva"_s;
    case tb::MentesAllapot::NincsJog:
        return u"NincsJog"_s;
    case tb::MentesAllapot::Hiba:
        return u"Hiba"_s;
    }
    return u"?"_s;
}

// ---------------------------------------------------------------------------------------------
// The writer process.
//
//   --writer <engine> <folder> <database> <name> <seed> <count>
//
// Connects to the company database (SQLite: the instance folder; PostgreSQL: the server and
// login from TALLERBOX_PG_*), prints "ready", waits for a line "go" on its standard input, then
// saves `count` new vouchers signed with `name`, moving and deleting some of its own on the way.
// Prints its counts and exits with 0; on any failed save it exits with 1 and says why on stderr.

int runWriter(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() != 6) {
        err << "usage: --writer <engine> <folder> <database> <name> <seed> <count>\n";
        return 2;
    }
    const QString &engineName = args.at(0);
    const QString &database = args.at(2);
    const QString &name = args.at(3);
    const auto seed = static_cast<std::mt19937::result_type>(args.at(4).toUInt());
    const int count = args.at(5).toInt();

    tb::ServerLocation location;
    tb::Credentials credentials;
    if (engineName == u"sqlite"_s) {
        location.kind = tb::EngineKind::SQLite;
        location.folder = args.at(1);
    } else if (engineName == u"postgresql"_s) {
        location.kind = tb::EngineKind::PostgreSQL;
        location.host = qEnvironmentVariable("TALLERBOX_PG_HOST");
        location.port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
        credentials = {qEnvironmentVariable("TALLERBOX_PG_USER"),
                       qEnvironmentVariable("TALLERBOX_PG_PASSWORD")};
    } else {
        err << "unknown engine: " << engineName << '\n';
        return 2;
    }
    const std::unique_ptr<tb::Engine> engine = tb::Engine::create(location);
    const QString connection = u"iro-"_s + name;
    QString error;
    if (!engine->open(connection, database, credentials, &error)) {
        err << name << ": cannot open " << database << ": " << error << '\n';
        return 2;
    }

    out << "ready\n";
    out.flush();
    if (QTextStream(stdin).readLine() != u"go"_s) {
        err << name << ": no start signal\n";
        return 2;
    }

    int result = 0;
    WriterCounts counts;
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        std::mt19937 rng(seed);
        const auto pick = [&rng](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(rng);
        };
        const auto randomDay = [&] {
            return FirstDay.addDays(pick(0, DaySpan - 1));
        };
        QList<qint64> own;

        const auto fail = [&](const QString &what, const tb::MentesEredmeny &r) {
            err << name << ": " << what << ": " << stateName(r.allapot) << ' ' << r.hiba << '\n';
            result = 1;
        };

        try {
            for (int i = 0; i < count && result == 0; ++i) {
                tb::Bizonylat b;
                b.tipus = pick(0, 1) == 0 ? tb::Bevetel : tb::Kiadas;
                b.datum = randomDay();
                b.ugyfelnev = u"Ügyfél %1"_s.arg(pick(1, 20));
                b.tetelek[0] = {u"%1-%2"_s.arg(name).arg(i), u"Teszt"_s, u"Párhuzamos mentés"_s,
                                tb::Money::fromForint(pick(1, 500) * 10)};
                b.osszesenBeallitas();
                b.felhasznalonev = name;
                const QString what =
                    u"new %1 voucher on %2"_s.arg(b.tipus).arg(b.datum.toString(Qt::ISODate));
                const tb::MentesEredmeny r = tb::BizonylatMentes(*engine, db, b);
                if (!r.ok()) {
                    fail(what, r);
                    break;
                }
                own << b.id;
                ++counts.inserted;
                // A moment between two saves, as between two vouchers typed in: without it one
                // embedded-engine writer takes the lock again at once and the other only waits.
                QThread::usleep(static_cast<unsigned long>(pick(0, 3000)));

                const int dice = pick(0, 99);
                if (dice < 25 && !own.isEmpty()) {
                    const qint64 id = own.at(pick(0, int(own.size()) - 1));
                    std::optional<tb::Bizonylat> stored = tb::BizonylatBetoltes(db, id);
                    if (!stored) {
                        ++counts.refused; // the row count check tells whether it really vanished
                        continue;
                    }
                    const QDate from = stored->datum;
                    stored->datum = randomDay();
                    const tb::MentesEredmeny m = tb::BizonylatMentes(*engine, db, *stored);
                    if (m.allapot == tb::MentesAllapot::Modositva || m.allapot == tb::MentesAllapot::Torolve)
                        ++counts.refused;
                    else if (m.ok())
                        ++counts.moved;
                    else
                        fail(u"moving voucher %1 from %2 to %3"_s.arg(id).arg(
                                 from.toString(Qt::ISODate), stored->datum.toString(Qt::ISODate)),
                             m);
                } else if (dice < 35 && !own.isEmpty()) {
                    const qsizetype at = pick(0, int(own.size()) - 1);
                    const tb::MentesEredmeny d = tb::BizonylatTorles(*engine, db, own.at(at));
                    if (!d.ok()) {
                        fail(u"deleting voucher %1"_s.arg(own.at(at)), d);
                        break;
                    }
                    own.removeAt(at);
                    ++counts.deleted;
                }
            }
        } catch (const tb::SqlError &e) {
            err << name << ": " << e.text() << '\n';
            result = 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    out << countsLine(counts) << '\n';
    return result;
}

// ---------------------------------------------------------------------------------------------
// The test side.

struct StoredVoucher
{
    qint64 id;
    QChar tipus;
    QDate datum;
    int sorszam;
};

// Where the numbers of one sequence first differ from 1, 2, 3, ..., with the numbers around.
QString sequenceFault(const QString &sequence, const QList<StoredVoucher> &vouchers)
{
    for (qsizetype i = 0; i < vouchers.size(); ++i) {
        if (vouchers.at(i).sorszam == i + 1)
            continue;
        QStringList around;
        for (qsizetype j = qMax<qsizetype>(0, i - 3); j < qMin(vouchers.size(), i + 4); ++j)
            around << u"%1 %2 #%3"_s.arg(vouchers.at(j).datum.toString(Qt::ISODate))
                          .arg(vouchers.at(j).tipus)
                          .arg(vouchers.at(j).sorszam);
        return u"%1 (%2 vouchers): position %3 has number %4; by date: %5"_s.arg(sequence)
            .arg(vouchers.size())
            .arg(i + 1)
            .arg(vouchers.at(i).sorszam)
            .arg(around.join(u", "_s));
    }
    return {};
}

} // namespace

class TestDbJournalConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void twoWritersKeepSequences_data();
    void twoWritersKeepSequences();

private:
    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalConcurrency::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
}

void TestDbJournalConcurrency::cleanupTestCase()
{
    m_env.reset();
}

void TestDbJournalConcurrency::twoWritersKeepSequences_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("kulon");

    QTest::newRow("income and expense numbered apart") << u"kv_tallerbox_Kulon"_s << true;
    QTest::newRow("one common sequence") << u"kv_tallerbox_Kozos"_s << false;
}

void TestDbJournalConcurrency::twoWritersKeepSequences()
{
    QFETCH(QString, database);
    QFETCH(bool, kulon);

    tb::test::RecordingStatus status;
    tb::AdatbazisKarbantartas k(m_env->context(), status);
    QVERIFY(k.AdatbazisBiztositas(Kapcsolat::Main, database));
    QSqlDatabase db = m_env->context().adatModul().MainConnection();
    QVERIFY(k.CegesAdatbazisEllenorzes(db, true));
    QVERIFY(tb::BeallitasMentes(db, tb::beallitas::KulonSorszam.nev.toString(), kulon ? u"1"_s : u"0"_s));
    tb::Engine &engine = m_env->context().adatModul().engine();
    QCOMPARE(tb::Penztarkonyv(engine, db).kulonSorszam(), kulon);
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"PENZMOZGASOK"_s), qint64(0));

    const QStringList names{u"iro1"_s, u"iro2"_s};
    const QStringList seeds{u"1517"_s, u"90210"_s};
    const QString folder =
        m_env->engineKind() == tb::EngineKind::SQLite ? m_env->context().allapot.Tarhely().folder : QString();
    std::array<QProcess, 2> writers;
    for (int w = 0; w < 2; ++w) {
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {WriterSwitch, tb::test::TestEnv::engineName(), folder, database, names.at(w),
                          seeds.at(w), QString::number(VouchersPerWriter)});
        QVERIFY2(writers[w].waitForStarted(30000), qPrintable(writers[w].errorString()));
    }
    // Both connect first; then both start together.
    const QDeadlineTimer connectDeadline(60000);
    for (QProcess &p : writers) {
        while (!p.canReadLine() && p.state() == QProcess::Running && !connectDeadline.hasExpired())
            p.waitForReadyRead(1000);
        const QString line = QString::fromUtf8(p.readLine()).trimmed();
        QVERIFY2(line == u"ready"_s, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    }
    for (QProcess &p : writers) {
        p.write("go\n");
        QVERIFY(p.waitForBytesWritten(10000));
    }

    std::array<WriterCounts, 2> counts;
    for (int w = 0; w < 2; ++w) {
        QProcess &p = writers[w];
        QVERIFY2(p.waitForFinished(300000), qPrintable(names.at(w) + u" did not finish"_s));
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        const QString output = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable(names.at(w) + u" crashed: "_s + errors));
        QVERIFY2(p.exitCode() == 0, qPrintable(names.at(w) + u" failed: "_s + errors));
        const std::optional<WriterCounts> c = parseCounts(output);
        QVERIFY2(c, qPrintable(names.at(w) + u" reported no counts: "_s + output));
        counts[w] = *c;
        qInfo("%s: %s", qPrintable(names.at(w)), qPrintable(countsLine(*c)));
        // The scenario did what it is meant to: every kind of change happened.
        QCOMPARE(c->inserted, VouchersPerWriter);
        QVERIFY(c->moved > 0);
        QVERIFY(c->deleted > 0);
    }

    // Each writer's vouchers are all there, once: nothing was lost or doubled.
    QMap<QString, int> byWriter;
    QList<StoredVoucher> vouchers;
    QStringList writerOrder;
    try {
        QSqlQuery q =
            tb::execBound(db, u"SELECT FELHASZNALONEV, COUNT(*) FROM PENZMOZGASOK GROUP BY FELHASZNALONEV"_s);
        while (q.next())
            byWriter.insert(q.value(0).toString(), q.value(1).toInt());
        q = tb::execBound(
            db, u"SELECT ID, TIPUS, DATUM, SORSZAM FROM PENZMOZGASOK ORDER BY DATUM, SORSZAM, ID"_s);
        while (q.next())
            vouchers << StoredVoucher{q.value(0).toLongLong(), q.value(1).toString().at(0),
                                      q.value(2).toDate(), q.value(3).toInt()};
        q = tb::execBound(db, u"SELECT FELHASZNALONEV FROM PENZMOZGASOK ORDER BY ID"_s);
        while (q.next())
            writerOrder << q.value(0).toString();
    } catch (const tb::SqlError &e) {
        QFAIL(qPrintable(e.text()));
    }
    QCOMPARE(byWriter.keys(), names);
    for (int w = 0; w < 2; ++w)
        QCOMPARE(byWriter.value(names.at(w)), counts[w].inserted - counts[w].deleted);

    // Every change of both writers left one row of the change log, and the rows, written by two
    // processes at once, form one unbroken chain that agrees with the journal.
    qint64 valtozasok = 0;
    for (const WriterCounts &c : counts)
        valtozasok += c.inserted + c.moved + c.deleted;
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"VALTOZASNAPLO"_s), valtozasok);
    const tb::NaploEllenorzesEredmeny naplo = tb::NaploEllenorzes(db);
    QVERIFY2(naplo.rendben, qPrintable(naplo.uzenet));

    // The writers really ran at the same time: their rows, in the order they were made, interleave.
    int switches = 0;
    for (qsizetype i = 1; i < writerOrder.size(); ++i)
        switches += writerOrder.at(i) != writerOrder.at(i - 1) ? 1 : 0;
    qInfo("writer changes in insert order: %d", switches);
    QVERIFY2(switches >= 10, "the writers hardly overlapped");

    // Per calendar year and sequence, the vouchers in date order carry exactly 1, 2, ..., n: so
    // the numbers are unique, without gaps, and rise with the date.
    QMap<QString, QList<StoredVoucher>> sequences;
    for (const StoredVoucher &v : vouchers) {
        const QString sequence = QString::number(v.datum.year()) + (kulon ? u" "_s + v.tipus : u" common"_s);
        sequences[sequence] << v;
    }
    const QStringList expectedSequences =
        kulon ? QStringList{u"2025 B"_s, u"2025 K"_s, u"2026 B"_s, u"2026 K"_s}
              : QStringList{u"2025 common"_s, u"2026 common"_s};
    QCOMPARE(sequences.keys(), expectedSequences);
    QStringList faults;
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it) {
        const QString fault = sequenceFault(it.key(), it.value());
        if (!fault.isEmpty())
            faults << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments.at(1) == WriterSwitch)
        return runWriter(arguments.mid(2));
    TestDbJournalConcurrency test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_db_journal_concurrency.moc"
