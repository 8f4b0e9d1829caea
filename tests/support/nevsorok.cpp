/*
 * Inserts rows into CEGEK, FELHASZNALOK and the name tables with bound values, fills each *_KULCS
 * column from schema::nevKulcs of its name, and returns the new ID read back through a RETURNING
 * clause.
 */
#include "nevsorok.h"

#include "dbhelpers.h"
#include "schema.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

namespace {

int beszurtId(QSqlDatabase db, const QString &sql, const QVariantList &values)
{
    // RETURNING ID is appended, so `sql` must be a single INSERT without one of its own; 0 comes
    // back when no row is returned.
    QSqlQuery q = execBound(db, sql + u" RETURNING ID"_s, values);
    return q.next() ? q.value(0).toInt() : 0;
}

QVariant nullSzoveg()
{
    // A typed null string, so the driver binds a NULL of text type.
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

int cegSor(QSqlDatabase db, const QString &cegnev, const QString &adatbazis, const QVariant &utolsoMentes)
{
    return beszurtId(db,
                     u"INSERT INTO CEGEK (CEGNEV, CEGNEV_KULCS, ADATBAZIS, ADATBAZIS_KULCS, UTOLSOMENTES) "
                     u"VALUES (?, ?, ?, ?, ?)"_s,
                     {cegnev, schema::nevKulcs(cegnev), adatbazis, schema::nevKulcs(adatbazis),
                      utolsoMentes.isValid() ? utolsoMentes : QVariant(QMetaType::fromType<QDateTime>())});
}

int felhasznaloSor(QSqlDatabase db, const QString &login, const QString &jelszo, const QString &teljesNev)
{
    return beszurtId(db,
                     u"INSERT INTO FELHASZNALOK (LOGINNAME, LOGINNAME_KULCS, PASSWORD, FULLNAME) "
                     u"VALUES (?, ?, ?, ?)"_s,
                     {login, schema::nevKulcs(login), jelszo.isNull() ? u""_s : jelszo, teljesNev});
}

int torzsSor(QSqlDatabase db, const QString &tabla, const QString &tipus, const QString &nev,
             bool alapertelmezett)
{
    // The table is one of the test's own names.
    return beszurtId(db,
                     u"INSERT INTO "_s + tabla +
                         u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS, ALAPERTELMEZETT) VALUES (?, ?, ?, ?)"_s,
                     {tipus, nev, schema::nevKulcs(nev), alapertelmezett ? QVariant(u"T"_s) : nullSzoveg()});
}

} // namespace tb::test
