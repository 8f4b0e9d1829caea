#include "ceges.h"

#include "adatbazis.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "money.h"
#include "schema.h"
#include "scriptedmessages.h"

#include <QMap>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

bool rendszerAdatbazis(TestEnv &env)
{
    NullStatusSink status;
    AdatbazisKarbantartas k(env.context(), status);
    return k.AdatbazisBiztositas(TDataModule1::Kapcsolat::Rendszer,
                                 QString::fromLatin1(schema::SystemDatabase)) &&
           k.RendszerTablakEllenorzese();
}

QSqlDatabase cegesAdatbazis(TestEnv &env, const QString &name)
{
    RecordingStatus status;
    AdatbazisKarbantartas k(env.context(), status);
    if (!k.AdatbazisBiztositas(TDataModule1::Kapcsolat::Main, name)) {
        QTest::qFail("company database not created", __FILE__, __LINE__);
        return {};
    }
    QSqlDatabase db = env.context().adatModul().MainConnection();
    if (!k.CegesAdatbazisEllenorzes(db, true))
        QTest::qFail("company tables not created", __FILE__, __LINE__);
    return db;
}

QList<qint64> beszuras(QSqlDatabase db, const QList<TesztBizonylat> &bizonylatok)
{
    QList<qint64> ids;
    for (const TesztBizonylat &b : bizonylatok) {
        const qint64 osszeg = Money::fromForint(b.osszeg).raw();
        const qint64 tetel1 = Money::fromForint(b.tetel1 < 0 ? b.osszeg : b.tetel1).raw();
        QSqlQuery q = execBound(
            db,
            u"INSERT INTO PENZMOZGASOK (TIPUS, SORSZAM, BEVETEL, KIADAS, DATUM, UGYFELNEV, BIZONYLATSZAM1, "
            u"JOGCIM1, OSSZEG1, OSSZEG2, OSSZEG3, RONTOTT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ID"_s,
            {QString(b.tipus), b.sorszam, b.tipus == u'B' ? osszeg : 0, b.tipus == u'B' ? 0 : osszeg, b.datum,
             b.ugyfelnev, QString(u"SZ-"_s + QString::number(b.sorszam)), u"Vásárlás"_s, tetel1,
             Money::fromForint(b.tetel2).raw(), Money::fromForint(b.tetel3).raw(),
             b.rontott ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>())});
        q.next();
        ids << q.value(0).toLongLong();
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
    QMap<QString, QStringList> sequences;
    QSqlQuery q = execBound(
        db, kulon ? u"SELECT TIPUS, SORSZAM, DATUM FROM PENZMOZGASOK ORDER BY DATUM, TIPUS, SORSZAM"_s
                  : u"SELECT TIPUS, SORSZAM, DATUM FROM PENZMOZGASOK ORDER BY DATUM, SORSZAM"_s);
    while (q.next()) {
        QString key = QString::number(q.value(2).toDate().year());
        if (kulon)
            key += u' ' + q.value(0).toString();
        sequences[key] << q.value(1).toString();
    }
    QStringList parts;
    for (auto it = sequences.cbegin(); it != sequences.cend(); ++it)
        parts << it.key() + u": "_s + it.value().join(u' ');
    return parts.join(u" | "_s);
}

void beallitas(TestEnv &env, QSqlDatabase db, const QString &key, const QString &value)
{
    if (!BeallitasMentes(db, env.messages(), key, value))
        QTest::qFail("setting not written", __FILE__, __LINE__);
}

} // namespace tb::test
