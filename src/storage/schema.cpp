/*
 * Defines the program's tables as TableDef values built from small column helpers, and the rows
 * that seed a new database. Each table function keeps its definition in a function-local static,
 * built on first call and returned by reference, so pointers from column, tabla and the lists stay
 * valid for the whole run. A name column gets a companion _KULCS column marked by keyOf, which the
 * seed scripts fill through nevKulcs. Bizonylatsor turns PENZMOZGASOK's column names into
 * positions once, so readers address its columns by number.
 */
#include "schema.h"

#include "hungarian.h"
#include "money.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

const ColumnDef *TableDef::column(const QString &columnName) const
{
    // Case-insensitive, first match wins; the pointer is into this TableDef's columns, and nullptr
    // means no such column.
    for (const ColumnDef &c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef &c : columns)
        names << c.name;
    return names;
}

QList<ColumnDef> TableDef::keyColumns() const
{
    QList<ColumnDef> keys;
    // A column is a key column when keyOf names its source; for CEGEK this gives CEGNEV_KULCS then
    // ADATBAZIS_KULCS, in column order.
    for (const ColumnDef &c : columns)
        if (!c.keyOf.isEmpty())
            keys << c;
    return keys;
}

int TableDef::position(QStringView columnName) const
{
    // Counts every column, Identity included; a list made with withoutIdentity skips ID, so there
    // a column's place in the SELECT is one less than this value.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columnName.compare(columns[i].name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TableDef::columnList(QStringView prefix, bool withoutIdentity) const
{
    QString list;
    // For CIMLETEK with prefix "c." this gives "c.ID, c.CIMLET, c.DARAB", or "c.CIMLET, c.DARAB"
    // without the identity column; an empty prefix gives bare names.
    for (const ColumnDef &c : columns) {
        if (withoutIdentity && c.type == ColumnType::Identity)
            continue;
        if (!list.isEmpty())
            list += u", "_s;
        list += prefix;
        list += c.name;
    }
    return list;
}

namespace schema {

namespace {

ColumnDef id()
{
    return {u"ID"_s, ColumnType::Identity, 0, false, {}};
}
ColumnDef buildNo()
{
    return {u"BUILDNO"_s, ColumnType::Int, 0, false, u"0"_s};
}
ColumnDef text(const QString &name, int length, bool nullable = false)
{
    return {name, ColumnType::Varchar, length, nullable, {}};
}
ColumnDef flag(const QString &name)
{
    // Nullable one-character column; the JOGCIM seed script writes "T" into ALAPERTELMEZETT or
    // leaves it NULL.
    return {name, ColumnType::Char, 1, true, {}};
}
ColumnDef money(const QString &name)
{
    // Not nullable, with default "0", so an insert that leaves a money column out stores zero.
    return {name, ColumnType::Money, 0, false, u"0"_s};
}
// The key column of a name column, as long as the name (folding keeps the length).
ColumnDef key(const QString &of, int length)
{
    return {of + u"_KULCS"_s, ColumnType::Varchar, length, false, {}, of};
}

TableDef masterData(const QString &table, int nameLength)
{
    // Shared shape of UGYFEL, SZOVEGTORZS and JOGCIM: ID, TIPUS, MEGNEVEZES, ALAPERTELMEZETT,
    // BUILDNO, MEGNEVEZES_KULCS, with one index on the key column named IX_, the table, then
    // _MEGNEVEZES.
    return TableDef{table,
                    {id(),
                     {u"TIPUS"_s, ColumnType::Char, 1, false, {}},
                     text(u"MEGNEVEZES"_s, nameLength),
                     flag(u"ALAPERTELMEZETT"_s),
                     buildNo(),
                     key(u"MEGNEVEZES"_s, nameLength)},
                    u"PK_"_s + table,
                    u"ID"_s,
                    {{u"IX_"_s + table + u"_MEGNEVEZES"_s, u"MEGNEVEZES_KULCS"_s, true}}};
}

} // namespace

const TableDef &Cegek()
{
    // Built once on first call; C++ runs this first initialisation once even when several threads
    // call at the same time.
    static const TableDef t{u"CEGEK"_s,
                            {id(),
                             text(u"CEGNEV"_s, CegNevHossz),
                             text(u"ADATBAZIS"_s, 50),
                             buildNo(),
                             {u"UTOLSOMENTES"_s, ColumnType::DateTime, 0, true, {}},
                             key(u"CEGNEV"_s, CegNevHossz),
                             key(u"ADATBAZIS"_s, 50)},
                            u"PK_CEGEK"_s,
                            u"ID"_s,
                            {{u"IX_CEGEK_ADATBAZIS"_s, u"ADATBAZIS_KULCS"_s, true},
                             {u"IX_CEGEK_CEGNEV"_s, u"CEGNEV_KULCS"_s, true}}};
    return t;
}

const TableDef &Felhasznalok()
{
    // PASSWORD holds a salted hash (see password.h), hence longer than what a user may type.
    static const TableDef t{u"FELHASZNALOK"_s,
                            {id(), text(u"LOGINNAME"_s, LoginNevHossz), text(u"PASSWORD"_s, 200),
                             text(u"FULLNAME"_s, 50), buildNo(), key(u"LOGINNAME"_s, LoginNevHossz)},
                            u"PK_FELHASZNALOK"_s,
                            u"ID"_s,
                            {{u"IX_FELHASZNALOK_LOGINNAME"_s, u"LOGINNAME_KULCS"_s, true}}};
    return t;
}

const TableDef &Jogosultsagok()
{
    static const TableDef t{u"JOGOSULTSAGOK"_s,
                            {id(),
                             {u"CEGID"_s, ColumnType::Int, 0, false, {}},
                             {u"FELHASZNALOID"_s, ColumnType::Int, 0, false, {}},
                             text(u"LETILTOTTFUNKCIO"_s, 50)},
                            u"PK_JOGOSULTSAGOK"_s,
                            u"ID"_s,
                            {}};
    return t;
}

const TableDef &Beallitasok()
{
    // The one table keyed on a text column instead of an ID: CIM is the primary key column and
    // ERTEK may be NULL.
    static const TableDef t{u"BEALLITASOK"_s,
                            {text(u"CIM"_s, 50), text(u"ERTEK"_s, 255, true)},
                            u"PK_BEALLITASOK"_s,
                            u"CIM"_s,
                            {}};
    return t;
}

const TableDef &Penzmozgasok()
{
    // The numbered columns come in three groups suffixed 1 to 3, which Bizonylatsor finds by those
    // suffixes; in the first group BIZONYLATSZAM1 and JOGCIM1 are required, the later groups may
    // be NULL, and every OSSZEG defaults to 0.
    static const TableDef t{u"PENZMOZGASOK"_s,
                            {id(),
                             {u"TIPUS"_s, ColumnType::Char, 1, false, {}},
                             {u"SORSZAM"_s, ColumnType::Int, 0, false, {}},
                             money(u"BEVETEL"_s),
                             money(u"KIADAS"_s),
                             {u"DATUM"_s, ColumnType::Date, 0, false, {}},
                             text(u"UGYFELNEV"_s, 100),
                             text(u"BIZONYLATSZAM1"_s, 22),
                             text(u"JOGCIM1"_s, 20),
                             text(u"SZOVEG1"_s, 100, true),
                             money(u"OSSZEG1"_s),
                             text(u"BIZONYLATSZAM2"_s, 22, true),
                             text(u"JOGCIM2"_s, 20, true),
                             text(u"SZOVEG2"_s, 100, true),
                             money(u"OSSZEG2"_s),
                             text(u"BIZONYLATSZAM3"_s, 22, true),
                             text(u"JOGCIM3"_s, 20, true),
                             text(u"SZOVEG3"_s, 100, true),
                             money(u"OSSZEG3"_s),
                             {u"MELLEKLET"_s, ColumnType::Int, 0, false, u"0"_s},
                             flag(u"RONTOTT"_s),
                             text(u"FELHASZNALONEV"_s, LoginNevHossz, true),
                             buildNo()},
                            u"PK_PENZMOZGASOK"_s,
                            u"ID"_s,
                            {}};
    return t;
}

QList<const TableDef *> RendszerTablak()
{
    return {&Cegek(), &Jogosultsagok(), &Felhasznalok()};
}

QList<const TableDef *> CegesTablak()
{
    return {&Beallitasok(), &Szovegtorzs(), &Ugyfel(), &Penzmozgasok(), &Jogcim(), &Cimletek()};
}

const TableDef *tabla(const QString &name)
{
    // Searches the system tables, then the company tables, case-insensitively; EVES_FORGALOM and
    // VALTOZASNAPLO are in neither list, so their names give nullptr.
    for (const QList<const TableDef *> &tablak : {RendszerTablak(), CegesTablak()})
        for (const TableDef *t : tablak)
            if (t->name.compare(name, Qt::CaseInsensitive) == 0)
                return t;
    return nullptr;
}

QString nevKulcs(QStringView nev)
{
    return hungarian::fold(nev);
}

const BizonylatOszlopok &Bizonylatsor()
{
    // The lambda runs once, on the first call; each position comes from PENZMOZGASOK's column
    // list, so reordering that list moves these numbers with it.
    static const BizonylatOszlopok o = [] {
        const TableDef &t = Penzmozgasok();
        const auto hol = [&t](const QString &nev) {
            const int p = t.position(nev);
            // Only debug builds check this; elsewhere a misspelled name leaves -1 in the result.
            Q_ASSERT(p >= 0);
            return p;
        };
        const auto tetel = [&](const QString &nev) {
            // tetel("OSSZEG") gives the positions of OSSZEG1, OSSZEG2 and OSSZEG3, which are {10,
            // 14, 18} for the current column list.
            return std::array<int, 3>{hol(nev + u'1'), hol(nev + u'2'), hol(nev + u'3')};
        };
        BizonylatOszlopok r{};
        r.id = hol(u"ID"_s);
        r.tipus = hol(u"TIPUS"_s);
        r.sorszam = hol(u"SORSZAM"_s);
        r.bevetel = hol(u"BEVETEL"_s);
        r.kiadas = hol(u"KIADAS"_s);
        r.datum = hol(u"DATUM"_s);
        r.ugyfelnev = hol(u"UGYFELNEV"_s);
        r.bizonylatszam = tetel(u"BIZONYLATSZAM"_s);
        r.jogcim = tetel(u"JOGCIM"_s);
        r.szoveg = tetel(u"SZOVEG"_s);
        r.osszeg = tetel(u"OSSZEG"_s);
        r.melleklet = hol(u"MELLEKLET"_s);
        r.rontott = hol(u"RONTOTT"_s);
        r.felhasznalonev = hol(u"FELHASZNALONEV"_s);
        r.buildNo = hol(u"BUILDNO"_s);
        // The full column count, 23 for the current list, with ID at 0 and BUILDNO at 22.
        r.darab = int(t.columns.size());
        return r;
    }();
    return o;
}

int BizonylatOszlopok::hossz(int pozicio) const
{
    // Reads the declared length at a position from Bizonylatsor, so hossz(ugyfelnev) is 100;
    // columns without a length, such as money and dates, give 0.
    return Penzmozgasok().columns.at(pozicio).length;
}

QList<IndexDef> PenzmozgasokIndexek()
{
    // Kept apart from the PENZMOZGASOK definition, whose own index list is empty; both have false
    // as their last field, unlike the name-key indexes.
    return {{u"IX_PENZMOZGASOK_SORSZAM"_s, u"SORSZAM"_s, false},
            {u"IX_PENZMOZGASOK_DATUM"_s, u"DATUM"_s, false}};
}

const TableDef &Ugyfel()
{
    static const TableDef t = masterData(u"UGYFEL"_s, 100);
    return t;
}

const TableDef &Szovegtorzs()
{
    static const TableDef t = masterData(u"SZOVEGTORZS"_s, 100);
    return t;
}

const TableDef &Jogcim()
{
    // The same length as the title columns of PENZMOZGASOK; with the ledger account its items are
    // booked to in the accountant's hand-off.
    static const TableDef t = [] {
        TableDef d = masterData(u"JOGCIM"_s, 20);
        // Appended after MEGNEVEZES_KULCS, so it is the seventh column, at position 6, and may be
        // NULL.
        d.columns.append(text(u"FOKONYVISZAM"_s, 20, true));
        return d;
    }();
    return t;
}

const TableDef &Cimletek()
{
    // CIMLET has no default and DARAB defaults to 0, which is why the seed script inserts only
    // CIMLET.
    static const TableDef t{u"CIMLETEK"_s,
                            {id(),
                             {u"CIMLET"_s, ColumnType::Money, 0, false, {}},
                             {u"DARAB"_s, ColumnType::Int, 0, false, u"0"_s}},
                            u"PK_CIMLETEK"_s,
                            u"ID"_s,
                            {}};
    return t;
}

const TableDef &EvesForgalom()
{
    static const TableDef t{u"EVES_FORGALOM"_s,
                            {{u"EV"_s, ColumnType::Int, 0, false, {}}, money(u"FORGALOM"_s)},
                            u"PK_EVES_FORGALOM"_s,
                            u"EV"_s,
                            {}};
    return t;
}

const TableDef &Valtozasnaplo()
{
    // The only index is on BIZONYLATID, with false as its last field; every text column but
    // MUVELET and HASH may be NULL.
    static const TableDef t{u"VALTOZASNAPLO"_s,
                            {id(),
                             {u"IDOPONT"_s, ColumnType::DateTime, 0, false, {}},
                             text(u"FELHASZNALO"_s, LoginNevHossz, true),
                             text(u"MUNKAALLOMAS"_s, 100, true),
                             text(u"MUVELET"_s, 40),
                             {u"BIZONYLATID"_s, ColumnType::Int, 0, true, {}},
                             text(u"BIZONYLATSZAM"_s, 40, true),
                             text(u"ELOTTE"_s, 4000, true),
                             text(u"UTANA"_s, 4000, true),
                             text(u"MEGJEGYZES"_s, 500, true),
                             text(u"HASH"_s, 64)},
                            u"PK_VALTOZASNAPLO"_s,
                            u"ID"_s,
                            {{u"IX_VALTOZASNAPLO_BIZONYLATID"_s, u"BIZONYLATID"_s, false}}};
    return t;
}

Script FeltoltesFelhasznalok()
{
    return {
        {u"INSERT INTO FELHASZNALOK (LOGINNAME, LOGINNAME_KULCS, PASSWORD, FULLNAME) VALUES (?, ?, ?, ?)"_s,
         {u"Rendszergazda"_s, nevKulcs(u"Rendszergazda"), u""_s, u"Rendszergazda"_s}}};
}

Script FeltoltesJogcim()
{
    struct Row
    {
        const char16_t *tipus;
        const char16_t *nev;
        bool alapertelmezett;
    };
    // Eight rows, three each for B and K and two for M; exactly one B row and one K row is the
    // default.
    static constexpr Row rows[] = {
        {u"B", u"Egyéb kp. bevét", false},
        {u"B", u"Kp. felvét bankból", false},
        {u"B", u"Kimenő számla kiegy.", true},
        {u"K", u"Egyéb kp. kiadás", false},
        {u"K", u"Bérfizetés", false},
        {u"K", u"Bejövő számla kiegy.", true},
        {u"M", u"Kölcsön", false},
        {u"M", u"Előleg", false},
    };
    Script script;
    for (const Row &r : rows)
        script.append({u"INSERT INTO JOGCIM (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS, ALAPERTELMEZETT) "
                       u"VALUES (?, ?, ?, ?)"_s,
                       {QString::fromUtf16(r.tipus), QString::fromUtf16(r.nev), nevKulcs(r.nev),
                        r.alapertelmezett ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>())}});
    return script;
}

Script FeltoltesCimletek()
{
    // Twelve denominations, largest first; each is stored as Money's raw value, not as the forint
    // number itself.
    static constexpr qint64 forints[] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5};
    Script script;
    for (qint64 f : forints)
        script.append(
            {u"INSERT INTO CIMLETEK (CIMLET) VALUES (?)"_s, {QVariant(Money::fromForint(f).raw())}});
    return script;
}

} // namespace schema
} // namespace tb
