#pragma once

// The permanent tables of the system database and of a company database, written once as data.
// Each engine renders these definitions into its own DDL, so both engines hold the same columns,
// lengths, defaults, keys and unique indexes.

#include <QList>
#include <QString>
#include <QVariant>
#include <array>

namespace tb {

enum class ColumnType
{
    Identity, // int, generated, the primary key
    Int,
    Money,    // exact amount: a 64-bit integer of ten-thousandths (see Money)
    Date,     // calendar date
    DateTime, // date and time to the second
    Varchar,  // text of at most `length` characters, compared as stored
    Char,     // one-character flag ("T" or NULL)
};

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Int;
    int length = 0; // Varchar and Char only
    bool nullable = false;
    QString defaultValue; // SQL literal, e.g. "0"; empty for none
    // A key column: the folded text (schema::nevKulcs) of the column named here, written by the
    // program beside it. Names compare and are unique through their keys (Á = á, a != á), so the
    // stored layout needs no collation of the program's own.
    QString keyOf = {};
};

struct IndexDef
{
    QString name;
    QString column;
    bool unique = false;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QString primaryKeyName;   // e.g. PK_CEGEK
    QString primaryKeyColumn; // ID, or CIM for BEALLITASOK
    QList<IndexDef> indexes;  // created with the table

    const ColumnDef *column(const QString &columnName) const;
    QStringList columnNames() const;
    // The key columns, in table order.
    QList<ColumnDef> keyColumns() const;
    // The column's place in `columns` (letter case ignored); -1 when there is no such column.
    int position(QStringView columnName) const;
    // "ID, TIPUS, ...": the column names in order, each after `prefix` ("hp."), without the
    // identity column when `withoutIdentity`.
    QString columnList(QStringView prefix = {}, bool withoutIdentity = false) const;
};

// One statement with its bound values, in the order of its "?" placeholders.
struct Statement
{
    QString sql;
    QVariantList values;
};
using Script = QList<Statement>;

namespace schema {

inline constexpr auto SystemDatabase = "kv_tallerbox_rendszer";
inline constexpr auto CompanyDatabasePrefix = "kv_tallerbox_";

// System database.
const TableDef &Cegek();
const TableDef &Felhasznalok();
const TableDef &Jogosultsagok();

// Company database.
const TableDef &Beallitasok();
const TableDef &Penzmozgasok();
const TableDef &Ugyfel();
const TableDef &Szovegtorzs();
const TableDef &Jogcim();
const TableDef &Cimletek();
// The vouchers' turnover (income minus expense, voided ones left out) of each year, kept by the
// database itself beside PENZMOZGASOK (Engine::keepYearlyTurnover). Derived from the journal: it
// is not backed up, and is filled again whenever its keeping is set up.
const TableDef &EvesForgalom();

// The change log of the company's book: one row per write of the journal, its closing, numbering
// and strict-mode settings, imports and restores, each chained to the one before by its hash
// (valtozasnaplo.h). Rows are only ever added.
const TableDef &Valtozasnaplo();

// The tables of each database, in the order they are checked; and one of them by name (any
// letter case), nullptr for a name that is not in the schema.
QList<const TableDef *> RendszerTablak();
QList<const TableDef *> CegesTablak();
const TableDef *tabla(const QString &name);

// The key of a name: names are equal exactly when their keys are. Key columns hold it, and
// lookups of a name bind it: "WHERE CEGNEV_KULCS = ?" with nevKulcs(cegnev).
QString nevKulcs(QStringView nev);

// The voucher row: where each column of PENZMOZGASOK stands in Penzmozgasok().columns, and so in
// a row read with its columnList(). Found by name once, from the table definition; item line n
// (0-2) has bizonylatszam[n], jogcim[n], szoveg[n] and osszeg[n].
struct BizonylatOszlopok
{
    int id;
    int tipus;
    int sorszam;
    int bevetel;
    int kiadas;
    int datum;
    int ugyfelnev;
    std::array<int, 3> bizonylatszam;
    std::array<int, 3> jogcim;
    std::array<int, 3> szoveg;
    std::array<int, 3> osszeg;
    int melleklet;
    int rontott;
    int felhasznalonev;
    int buildNo;
    int darab; // columns in the row

    // The length of the text column at `pozicio`.
    int hossz(int pozicio) const;
};
const BizonylatOszlopok &Bizonylatsor();

// The voucher indexes that the index check adds to every company database, old ones too.
QList<IndexDef> PenzmozgasokIndexek();

// Seed rows.
Script FeltoltesFelhasznalok(); // the administrator "Rendszergazda" with no password
Script FeltoltesJogcim();       // the eight standard titles
Script FeltoltesCimletek();     // the twelve forint denominations, largest first

// Maximum lengths that windows use for their edit fields.
inline constexpr int LoginNevHossz = 30;
inline constexpr int JelszoHossz = 30; // what a user may type; the stored hash is longer
inline constexpr int CegNevHossz = 100;

} // namespace schema
} // namespace tb
