#pragma once

// Reading the first worksheet of a spreadsheet file (.xls, .xlsx, .ods).
//
// A spreadsheet comes from anywhere, so the program never parses one itself: `ElkulonitettOlvaso`
// runs the reader program (tallerbox-tablazatolvaso, installed beside the program) in a child
// process with limits on memory, processor time and the input's size, and takes back only the
// cells asked for, encoded by `MunkalapKodolas`. A crafted file that exhausts the limits or
// crashes the reader ends the child process, never the program.
//
// Everything here is QtCore only; the readers of the formats themselves (FreeXL, liborcus) are
// linked into the reader program alone.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>

namespace tb::tablazat {

// One cell's value as the workbook holds it.
struct Cella
{
    enum class Tipus : quint8
    {
        Ures,    // no value
        Szam,    // a number (a date-formatted number of a workbook without date cells too)
        Szoveg,  // text
        Datum,   // a date (a date cell, or a number formatted as a date where the format says so)
        Logikai, // true / false
        Hiba,    // an error value (#DIV/0! ...); `szoveg` names it
    };
    Tipus tipus = Tipus::Ures;
    double szam = 0;
    QString szoveg;
    QDate datum;
    bool logikai = false;

    friend bool operator==(const Cella &, const Cella &) = default;
};

// Which cells to read: rows `elsoSor` .. `utolsoSor` (1-based, inclusive; none when `utolsoSor`
// is smaller) of the columns `oszlopok` (0 is column A).
struct Keres
{
    int elsoSor = 1;
    int utolsoSor = 0;
    QList<int> oszlopok;
};

// The first worksheet: its used size and the cells asked for.
struct Munkalap
{
    int sorok = 0;                               // rows up to the last one holding a value
    int oszlopok = 0;                            // columns up to the last one holding a value
    bool datum1904 = false;                      // serial day numbers count from 1 January 1904
    std::map<std::pair<int, int>, Cella> cellak; // (row, column) -> value; empty cells left out

    Cella cella(int sor, int oszlop) const;
};

enum class OlvasasHiba : quint8
{
    Nincs,
    Ures,          // the file is empty
    NemMunkafuzet, // not a workbook of a known format, damaged, or without a worksheet
    TulNagyFajl,   // the file is larger than the limit
    Korlat,        // reading would take more memory or cells than allowed
    Idotullepes,   // reading took longer than allowed
    Osszeomlas,    // the reader stopped abnormally
    NemIndithato,  // the reader program could not be started
    NemTalalhato,  // the file does not exist
    NemOlvashato,  // the file is there but cannot be read (no right to read it)
};

struct OlvasasEredmeny
{
    OlvasasHiba hiba = OlvasasHiba::Nincs;
    Munkalap lap;
    bool ok() const { return hiba == OlvasasHiba::Nincs; }
};

// The user's message for a failed reading.
QString OlvasasHibaUzenet(OlvasasHiba hiba);

// The one interface the import reads through; it does not know the file's format.
class TablazatOlvaso
{
public:
    virtual ~TablazatOlvaso() = default;
    virtual OlvasasEredmeny olvas(const QString &fajl, const Keres &keres) = 0;
};

// The limits of one reading.
struct Korlatok
{
    qint64 fajlMeret = 64LL * 1024 * 1024; // bytes of the input file
    qint64 memoria = 512LL * 1024 * 1024;  // address space of the reader process
    int idoMp = 60;                        // wall-clock and processor seconds
    qint64 cellak = 2'000'000;             // cells handed back
    int szovegHossz = 32767;               // characters of one text cell (the longer is cut)
};

// The reading's result as the reader program writes it, and read back. The decoder trusts
// nothing: a short, long or inconsistent input gives nullopt, and it keeps only cells inside
// `keres`, at most `korlatok.cellak` of them, with texts no longer than `korlatok.szovegHossz`.
QByteArray MunkalapKodolas(const OlvasasEredmeny &eredmeny);
std::optional<OlvasasEredmeny> MunkalapDekodolas(const QByteArray &adat, const Keres &keres,
                                                 const Korlatok &korlatok = {});

// The reader program's arguments for a request, and the request read back from them.
struct OlvasoKeres
{
    QString fajl;
    Keres keres;
    Korlatok korlatok;
};
QStringList OlvasoArgumentumok(const OlvasoKeres &k);
std::optional<OlvasoKeres> OlvasoArgumentumokbol(const QStringList &argumentumok);

// Reads through the reader program in a child process.
class ElkulonitettOlvaso final : public TablazatOlvaso
{
public:
    explicit ElkulonitettOlvaso(QString program = OlvasoProgram(), Korlatok korlatok = {});
    OlvasasEredmeny olvas(const QString &fajl, const Keres &keres) override;

    // The installed reader program: <program folder>/../libexec/tallerbox/tallerbox-tablazatolvaso,
    // or, for a program in its build folder, the one beside it.
    static QString OlvasoProgram();

private:
    QString m_program;
    Korlatok m_korlatok;
};

inline constexpr const char *OlvasoProgramNev = "tallerbox-tablazatolvaso";

} // namespace tb::tablazat
