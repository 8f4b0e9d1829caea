#include "ablakteszt.h"

#include "dbhelpers.h"

#include <QAbstractButton>
#include <QLineEdit>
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

void begepel(QWidget *ablak, const QString &mezo, const QString &szoveg)
{
    auto *e = elem<QLineEdit>(ablak, mezo);
    if (!e) {
        QTest::qFail(qPrintable(u"no edit "_s + mezo), __FILE__, __LINE__);
        return;
    }
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : szoveg) {
        if (c.unicode() < 128)
            QTest::keyClick(e, c.toLatin1());
        else // letters beyond ASCII (á, ő) have no key code of their own: the key's text counts
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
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
