#include "ablakteszt.h"

#include "dbhelpers.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

void kattint(QWidget *ablak, const QString &gomb)
{
    QAbstractButton *b = elem<QAbstractButton>(ablak, gomb);
    if (!b) {
        QTest::qFail(qPrintable(u"no button "_s + gomb), __FILE__, __LINE__);
        return;
    }
    b->click();
}

QStringList oszlop(QSqlDatabase db, const QString &sql, const QVariantList &ertekek)
{
    QStringList l;
    QSqlQuery q = execBound(db, sql, ertekek);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

QString uzenetek(TestEnv &env)
{
    return env.messages().texts().join(u" | "_s);
}

void muveletTiltas(TestEnv &env, QSqlDatabase db, const QString &tabla, const QString &muvelet)
{
    const QString nev = u"tilt_"_s + tabla.toLower() + u'_' + muvelet.toLower();
    if (env.engineKind() == EngineKind::SQLite) {
        execBound(db, u"CREATE TRIGGER "_s + nev + u" BEFORE "_s + muvelet + u" ON "_s + tabla +
                          u" BEGIN SELECT RAISE(ABORT, 'tiltva'); END"_s);
    } else {
        execBound(db,
                  u"CREATE FUNCTION "_s + nev +
                      u"() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'tiltva'; END $$ LANGUAGE plpgsql"_s);
        execBound(db, u"CREATE TRIGGER "_s + nev + u" BEFORE "_s + muvelet + u" ON "_s + tabla +
                          u" FOR EACH ROW EXECUTE FUNCTION "_s + nev + u"()"_s);
    }
}

} // namespace tb::test
