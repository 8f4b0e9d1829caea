/*
 * Builds the system and company databases for tests, enters a company as the administrator, writes
 * vouchers straight into PENZMOZGASOK, and reads numbering and table contents back as text that
 * tests can compare. cegbeBelepve chains the steps in order: the system database, then the company
 * database, then its CEGEK row through cegSor, and only then the run state. Failures are reported
 * through QTest::qFail rather than returned, so callers that get a value back must still check
 * QTest::currentTestFailed(). The registry variant of alapertekre groups its writes in one
 * RegistryKoteg and closes it once at the end.
 */
#include "ceges.h"

#include "adatbazis.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "money.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "registry.h"
#include "runstatefixture.h"
#include "schema.h"
#include "scriptedmessages.h"

#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

bool rendszerAdatbazis(TestEnv &env)
{
    // Status messages are discarded here; the result comes only from the two boolean steps.
    NullStatusSink status;
    AdatbazisKarbantartas k(env.context(), status);
    // The && short-circuits, so the system tables are checked only after the database itself could
    // be ensured.
    return k.AdatbazisBiztositas(TDataModule1::Kapcsolat::Rendszer,
                                 QString::fromLatin1(schema::SystemDatabase)) &&
           k.RendszerTablakEllenorzese();
}

QSqlDatabase cegesAdatbazis(TestEnv &env, const QString &name)
{
    RecordingStatus status;
    AdatbazisKarbantartas k(env.context(), status);
    if (!k.AdatbazisBiztositas(TDataModule1::Kapcsolat::Main, name)) {
        QTest::qFail(qPrintable(u"company database not created: "_s + k.hibak().join(u' ')), __FILE__,
                     __LINE__);
        // An invalid QSqlDatabase goes back after the failure is recorded.
        return {};
    }
    QSqlDatabase db = env.context().adatModul().MainConnection();
    // A table failure still returns the open connection; the caller learns of it only through
    // QTest::currentTestFailed().
    if (!k.CegesAdatbazisEllenorzes(db, true))
        QTest::qFail(qPrintable(u"company tables not created: "_s + k.hibak().join(u' ')), __FILE__,
                     __LINE__);
    return db;
}

int cegUresAdatbazissal(TestEnv &env, const QString &cegnev, const QString &adatbazis)
{
    TDataModule1 &dm = env.context().adatModul();
    // createDatabase runs on a separate connection to the engine's server database, which closes
    // when `server` goes out of scope at return.
    OtherConnection server(env, dm.engine().serverDatabase());
    QSqlDatabase s = server.db();
    QString error;
    if (!dm.engine().createDatabase(s, adatbazis, &error))
        QTest::qFail(qPrintable(u"company database not created: "_s + error), __FILE__, __LINE__);
    // The CEGEK row is written even when creation failed, so the test still gets an ID alongside
    // the recorded failure.
    return cegSor(dm.RendszerConnection(), cegnev, adatbazis);
}

int cegbeBelepve(TestEnv &env, const QString &cegnev, const QString &adatbazis)
{
    // The locale is set before anything else, so locale-dependent formatting in the steps that
    // follow matches the program's.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    if (!rendszerAdatbazis(env)) {
        QTest::qFail("system database not created", __FILE__, __LINE__);
        return 0;
    }
    // The returned connection is not needed; a failure is seen only through
    // QTest::currentTestFailed().
    cegesAdatbazis(env, adatbazis);
    if (QTest::currentTestFailed())
        return 0;
    RunState &allapot = env.context().allapot;
    // The new CEGEK row's ID is recorded as the open company without going through company entry;
    // the database name in the run state stays as it was.
    tb::RunStateFixture::cegAzonosito(
        allapot, cegSor(env.context().adatModul().RendszerConnection(), cegnev, adatbazis));
    // The user is ID 1 named "Rendszergazda", and the run state's current full name is passed back
    // in unchanged.
    allapot.bejelentkezes(1, u"Rendszergazda"_s, allapot.AktualisTeljesNev());
    return allapot.AktualisCegID();
}

QList<qint64> beszuras(QSqlDatabase db, const QList<TesztBizonylat> &bizonylatok)
{
    QList<qint64> ids;
    for (const TesztBizonylat &t : bizonylatok) {
        Bizonylat b;
        b.tipus = t.tipus;
        b.sorszam = t.sorszam;
        b.datum = t.datum;
        const Money osszeg = Money::fromForint(t.osszeg);
        // Example: bevetelTetel(1, d, 1000) gives bevetel 1000 Ft and kiadas zero; any type other
        // than 'B' puts the amount into kiadas instead.
        b.bevetel = t.tipus == u'B' ? osszeg : Money();
        b.kiadas = t.tipus == u'B' ? Money() : osszeg;
        b.ugyfelnev = t.ugyfelnev;
        // Item 1 gets the reference "SZ-<sorszam>", e.g. "SZ-7", and the whole total when tetel1
        // is negative (the default -1).
        b.tetelek[0] = {u"SZ-"_s + QString::number(t.sorszam),
                        u"Vásárlás"_s,
                        {},
                        Money::fromForint(t.tetel1 < 0 ? t.osszeg : t.tetel1)};
        b.tetelek[1].osszeg = Money::fromForint(t.tetel2);
        b.tetelek[2].osszeg = Money::fromForint(t.tetel3);
        b.rontott = t.rontott;
        // The IDs come back in the same order as the input list.
        ids << BizonylatBeszuras(db, b);
    }
    return ids;
}

void uresNaplo(QSqlDatabase db)
{
    execBound(db, u"DELETE FROM PENZMOZGASOK"_s);
}

QList<Sorszamozas> sorszamok(QSqlDatabase db)
{
    QList<Sorszamozas> list;
    QSqlQuery q = execBound(db, u"SELECT ID, TIPUS, SORSZAM, DATUM, BUILDNO FROM PENZMOZGASOK ORDER BY ID"_s);
    while (q.next())
        list << Sorszamozas{q.value(0).toLongLong(), q.value(1).toString().at(0), q.value(2).toInt(),
                            q.value(3).toDate(), q.value(4).toInt()};
    return list;
}

QString sorszamKep(QSqlDatabase db, bool kulon)
{
    // QMap keeps its keys sorted, so the summary lists years (and types) in ascending key order
    // whatever order the rows arrive in.
    QMap<QString, QStringList> sequences;
    QSqlQuery q = execBound(
        db, kulon ? u"SELECT TIPUS, SORSZAM, DATUM FROM PENZMOZGASOK ORDER BY DATUM, TIPUS, SORSZAM"_s
                  : u"SELECT TIPUS, SORSZAM, DATUM FROM PENZMOZGASOK ORDER BY DATUM, SORSZAM"_s);
    while (q.next()) {
        // Example: voucher 'B' number 3 dated in 2024 goes under "2024 B" when kulon is set, and
        // under "2024" when it is not.
        QString key = QString::number(q.value(2).toDate().year());
        if (kulon)
            key += u' ' + q.value(0).toString();
        sequences[key] << q.value(1).toString();
    }
    QStringList parts;
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it)
        parts << it.key() + u": "_s + it.value().join(u' ');
    // Example result: "2024 B: 1 2 | 2024 K: 1".
    return parts.join(u" | "_s);
}

TesztBizonylat bevetelTetel(int sorszam, const QDate &datum, qint64 osszeg)
{
    // The other fields keep the TesztBizonylat defaults: not voided, the default customer, and
    // tetel1 of -1, so item 1 equals the total.
    return {u'B', sorszam, datum, osszeg};
}

TesztBizonylat kiadasTetel(int sorszam, const QDate &datum, qint64 osszeg)
{
    return {u'K', sorszam, datum, osszeg};
}

// The voucher is taken by value, so the caller's copy stays unvoided.
TesztBizonylat rontva(TesztBizonylat v)
{
    v.rontott = true;
    return v;
}

QString tablakTartalma(QSqlDatabase db, const QList<const TableDef *> &tablak)
{
    QString s;
    for (const TableDef *t : tablak) {
        s += t->name + u":\n"_s;
        // Values are read by position, so columnList() must list the columns in the same order as
        // t->columns.
        QSqlQuery q = execBound(db, u"SELECT "_s + t->columnList() + u" FROM "_s + t->name + u" ORDER BY "_s +
                                        t->primaryKeyColumn);
        while (q.next()) {
            QStringList sor;
            for (int i = 0; i < t->columns.size(); ++i) {
                const QVariant v = q.value(i);
                const ColumnType tipus = t->columns[i].type;
                // A date that the driver returns as QDate is formatted in ISO form, and a datetime
                // as "yyyy-MM-dd HH:mm:ss"; a value that comes back as text is kept as it is.
                if (v.isNull())
                    sor << u"NULL"_s;
                else if (tipus == ColumnType::Date)
                    sor << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                                  : v.toString());
                else if (tipus == ColumnType::DateTime)
                    sor << (v.metaType().id() == QMetaType::QDateTime
                                ? v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                                : v.toString());
                else
                    sor << v.toString();
            }
            s += sor.join(u'|') + u'\n';
        }
    }
    return s;
}

// The TestEnv is not used; the failure message is the error text from BeallitasMentes.
void beallitas(TestEnv &, QSqlDatabase db, const QString &key, const QString &value)
{
    QString hiba;
    if (!BeallitasMentes(db, key, value, &hiba))
        QTest::qFail(qPrintable(hiba), __FILE__, __LINE__);
}

void beallitas(TestEnv &env, QSqlDatabase db, const beallitas::Kulcs &key, const QString &value)
{
    // The key's nev is used as the setting's name.
    beallitas(env, db, key.nev.toString(), value);
}

void alapertekre(TestEnv &env, QSqlDatabase db, std::initializer_list<beallitas::CegKulcs> kulcsok)
{
    // Each key is written with its catalogue default converted to text.
    for (const beallitas::CegKulcs &key : kulcsok)
        beallitas(env, db, key, key.alapertek.toString());
}

void alapertekre(RegistryStore &tar, std::initializer_list<beallitas::FelhasznaloKulcs> kulcsok)
{
    // Writes go through the bundle and are committed by lezaras(); a failed write does not stop
    // the loop, so every failing key gets reported.
    RegistryKoteg koteg(tar);
    for (const beallitas::FelhasznaloKulcs &key : kulcsok) {
        if (!tar.write(key, key.alapertek.toString()))
            QTest::qFail(qPrintable(u"setting not written: "_s + key.nev.toString()), __FILE__, __LINE__);
    }
    if (!koteg.lezaras())
        QTest::qFail("settings file not written", __FILE__, __LINE__);
}

} // namespace tb::test
