#pragma once

// A company database for journal tests: created empty with its tables on the test's engine,
// filled with vouchers written directly (bypassing the numbering), and read back.

#include "beallitasok.h"
#include "schema.h"
#include "testenv.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <initializer_list>

namespace tb {
class RegistryStore;
}

namespace tb::test {

// A voucher as the tests write it straight into PENZMOZGASOK.
struct TesztBizonylat
{
    QChar tipus = u'B';
    int sorszam = 0;
    QDate datum;
    qint64 osszeg = 0; // whole forints: BEVETEL of an income, KIADAS of an expense voucher
    bool rontott = false;
    QString ugyfelnev = QStringLiteral("Teszt Kft.");
    qint64 tetel1 = -1; // item line 1's amount in forints; -1: the same as the total
    qint64 tetel2 = 0;
    qint64 tetel3 = 0;
};

// An income / expense voucher of `osszeg` forints with that number and date, and the same voucher
// voided.
TesztBizonylat bevetelTetel(int sorszam, const QDate &datum, qint64 osszeg = 1000);
TesztBizonylat kiadasTetel(int sorszam, const QDate &datum, qint64 osszeg = 1000);
TesztBizonylat rontva(TesztBizonylat v);

// What a test reads back: the numbering columns of a voucher.
struct Sorszamozas
{
    qint64 id;
    QChar tipus;
    int sorszam;
    QDate datum;
    int buildNo;
    friend bool operator==(const Sorszamozas &, const Sorszamozas &) = default;
};

// The system database with its tables on the data module's system connection, as start-up makes
// it. False when it could not be created.
bool rendszerAdatbazis(TestEnv &env);

// Creates the company database `name` (tables and seed rows) on the data module's main
// connection and returns that connection. Fails the test on error (check QTest::currentTestFailed()).
QSqlDatabase cegesAdatbazis(TestEnv &env, const QString &name);

// A company as its creation leaves it: its CEGEK row on the system connection and its database,
// made empty (company entry does not make a listed company's missing database file). Returns
// the company's ID; fails the test when the database cannot be made.
int cegUresAdatbazissal(TestEnv &env, const QString &cegnev, const QString &adatbazis);

// The open company of a window test, as company entry leaves it: the system database, the
// company's database (tables and seed rows) with its CEGEK row, and the run state of the
// administrator (user 1, "Rendszergazda") entered into that company; the default locale
// Hungarian, as the program sets it. Returns the company's ID; fails the test on error (check
// QTest::currentTestFailed()).
int cegbeBelepve(TestEnv &env, const QString &cegnev, const QString &adatbazis);

// Writes the vouchers as they are and returns their ids in order. Throws SqlError.
QList<qint64> beszuras(QSqlDatabase db, const QList<TesztBizonylat> &bizonylatok);

// Removes every voucher.
void uresNaplo(QSqlDatabase db);

// Every voucher's numbering columns, by ID.
QList<Sorszamozas> sorszamok(QSqlDatabase db);

// "2024 B: 1 2 3 | 2024 K: 1 2" style summary of the numbers per year and sequence in
// numbering order (DATUM, SORSZAM), for readable comparisons. With `kulon` false the types
// share one sequence ("2024: ...").
QString sorszamKep(QSqlDatabase db, bool kulon);

// Every row of the tables, each value as its column's type reads on either engine, in ID order:
// equal texts mean equal contents. Throws SqlError.
QString tablakTartalma(QSqlDatabase db, const QList<const TableDef *> &tablak);

// Writes a company setting (fails the test on error).
void beallitas(TestEnv &env, QSqlDatabase db, const QString &key, const QString &value);
void beallitas(TestEnv &env, QSqlDatabase db, const beallitas::Kulcs &key, const QString &value);

// Puts each company setting (of the database) or per-user setting (of the store) back to its
// catalogue default, so that a test starts from what an earlier one changed.
void alapertekre(TestEnv &env, QSqlDatabase db, std::initializer_list<beallitas::CegKulcs> kulcsok);
void alapertekre(RegistryStore &tar, std::initializer_list<beallitas::FelhasznaloKulcs> kulcsok);

} // namespace tb::test
