#pragma once

// Rows of the tables that hold names, written directly (as another workstation or an earlier run
// leaves them), with the key columns that the program keeps beside the names. Each returns the
// new row's ID and throws SqlError when the database refuses the row.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tb::test {

// A CEGEK row; `utolsoMentes` is the time of the last backup, none when invalid.
int cegSor(QSqlDatabase db, const QString &cegnev, const QString &adatbazis,
           const QVariant &utolsoMentes = {});
// A FELHASZNALOK row; `jelszo` is stored as given (a hash, or empty for no password).
int felhasznaloSor(QSqlDatabase db, const QString &login, const QString &jelszo, const QString &teljesNev);
// A row of UGYFEL, JOGCIM or SZOVEGTORZS; `alapertelmezett` marks the default item of its type.
int torzsSor(QSqlDatabase db, const QString &tabla, const QString &tipus, const QString &nev,
             bool alapertelmezett = false);

} // namespace tb::test
