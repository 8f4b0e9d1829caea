// The catalogue of every stored setting of Tallerbox: where it is stored, under which subkey and
// name, and the text that stands for it while it has never been written.
//
// Three stores hold settings:
//   - Tar::Ceg          company settings, rows of BEALLITASOK in the company database (key = nev);
//   - Tar::Felhasznalo  per-user values (HKEY_CURRENT_USER\Software\KORVELLINE\Tallerbox\<alkulcs>;
//                       QSettings user scope off Windows);
//   - Tar::Gep          per-machine values (HKEY_LOCAL_MACHINE\...; QSettings system scope).
// Every value is text. Booleans are "1" and "0"; colours are decimal Windows colour numbers
// (red + 256 * green + 65536 * blue); day counts are whole days since 30 December 1899.
//
// A value that exists but is empty counts as present: the store returns the empty text, not the
// default. The default applies only while the value is absent.
//
// Keys with fixed names and defaults are `inline constexpr` handles whose type names their store
// (CegKulcs, FelhasznaloKulcs, GepKulcs), so that the settings front end (src/storage/beallitastar.h)
// reads and writes each one in its own store, and a reader of one store does not compile with a key
// of another. osszes() lists them all as plain Kulcs records. Keys whose name or default is known
// only at run time (a company ID, a window name, the installation folder) are made by the functions
// near the end and come back as KulcsPeldany, whose store is chosen when the program runs.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace tb {
class Money;
}

namespace tb::beallitas {

enum class Tar
{
    Ceg,         // BEALLITASOK of the company database
    Felhasznalo, // per-user registry / user-scope QSettings
    Gep,         // per-machine registry / system-scope QSettings
};

// A stored setting with owned texts, for keys built at run time. Its value is text.
struct KulcsPeldany
{
    using Ertek = QString;

    Tar tar = Tar::Felhasznalo;
    QString alkulcs;   // subkey (QSettings group); empty for none and for company settings
    QString nev;       // value name or BEALLITASOK key, exactly as stored
    QString alapertek; // text used while the value is absent

    // The key whose value is the stored text as it is.
    const KulcsPeldany &szovegkent() const { return *this; }

    friend bool operator==(const KulcsPeldany &, const KulcsPeldany &) = default;
};

// A key built at run time whose value is of type E (see the value types below).
template <class E>
struct TipusosPeldany : KulcsPeldany
{
    using Ertek = E;
    explicit TipusosPeldany(KulcsPeldany kulcs) : KulcsPeldany(std::move(kulcs)) {}
};

// A stored setting whose texts are string literals, its store given as a value: the record that
// lists every key of every store (osszes()).
struct Kulcs
{
    Tar tar;
    QStringView alkulcs;
    QStringView nev;
    QStringView alapertek;

    KulcsPeldany peldany() const
    {
        return KulcsPeldany{tar, alkulcs.toString(), nev.toString(), alapertek.toString()};
    }
    // Lets every routine that takes a KulcsPeldany accept a catalogue constant as well.
    operator KulcsPeldany() const { return peldany(); }
};

// A catalogue key whose store is part of its type, and whose value is text. Every fixed key
// below is one of these or a typed key built on one; as a Kulcs it can be listed with keys of the
// other stores.
template <Tar T>
struct TaroltKulcs : Kulcs
{
    using Ertek = QString;

    constexpr TaroltKulcs(QStringView alkulcs_, QStringView nev_, QStringView alapertek_)
        : Kulcs{T, alkulcs_, nev_, alapertek_}
    {
    }
    // The same key read and written as its stored text, whatever its value type. Only code that
    // must see the text itself (the stores, a field that keeps a text it cannot read) uses it.
    constexpr const TaroltKulcs &szovegkent() const { return *this; }
};

using CegKulcs = TaroltKulcs<Tar::Ceg>;                 // BEALLITASOK of the company database
using FelhasznaloKulcs = TaroltKulcs<Tar::Felhasznalo>; // per-user registry / QSettings
using GepKulcs = TaroltKulcs<Tar::Gep>;                 // per-machine registry / QSettings

// ---------------------------------------------------------------------------------------------
// Value types. A key declared as CegKulcs, FelhasznaloKulcs or GepKulcs holds text; a key of
// another value type is declared with its store and its type, e.g.
//     inline constexpr CegBeallitas<bool> SzigoruUzemmod{NincsAlkulcs, u"Szigorú üzemmód", u"0"};
// and the settings stores' get() returns, and set() takes, that type (beallitasertek.h says how
// each type is stored). Types: bool, int, Money, QDate (a day count), Szinszam (a colour) and
// the enumerations below, each with the texts it is stored as (Irasmodok).

template <class Alap, class E>
struct TipusosKulcs : Alap
{
    using Ertek = E;
    using Alap::Alap;
};

template <class E>
using CegBeallitas = TipusosKulcs<CegKulcs, E>;
template <class E>
using FelhasznaloBeallitas = TipusosKulcs<FelhasznaloKulcs, E>;
template <class E>
using GepBeallitas = TipusosKulcs<GepKulcs, E>;

// A Windows colour number: red + 256 * green + 65536 * blue.
struct Szinszam
{
    qint64 szam = 0;
    friend bool operator==(const Szinszam &, const Szinszam &) = default;
};

// How the keyboard moves between fields ("Navigálás").
enum class NavigalasMod
{
    Enter, // Enter moves to the next field
    Tab,   // only Tab does
};
constexpr std::array<QStringView, 2> Irasmodok(NavigalasMod)
{
    return {u"Enter", u"Tab"};
}

// How the lookup fields help typing ("Törzs keresés módja").
enum class KeresesMod
{
    Ki,        // "OFF": the list only drops down to pick an entry
    Auto,      // "AUTO": typed text is completed from the list
    AutoPopup, // "AUTO+POPUP": as AUTO, and a key in an empty field drops the list down
};
constexpr std::array<QStringView, 3> Irasmodok(KeresesMod)
{
    return {u"OFF", u"AUTO", u"AUTO+POPUP"};
}

// When the program makes its automatic backup ("Automatamentés programból").
enum class AutomataMentesMod
{
    Ki,
    NapiEgyszer,
    MindenKilepeskor,
};
constexpr std::array<QStringView, 3> Irasmodok(AutomataMentesMod)
{
    return {u"0", u"1", u"2"};
}

// Two-sided printing ("Duplex").
enum class DuplexMod
{
    Egyoldalas,
    NyomtatoLevalogatas, // the printer collates
    SzimulaltLevalogatas,
};
constexpr std::array<QStringView, 3> Irasmodok(DuplexMod)
{
    return {u"0", u"1", u"2"};
}

// ---------------------------------------------------------------------------------------------
// Subkeys of the per-user and per-machine stores.

inline constexpr QStringView NincsAlkulcs = u"";
inline constexpr QStringView AlkulcsBeallitasok = u"Beállítások";
inline constexpr QStringView AlkulcsNyomtatas = u"Nyomtatás";
inline constexpr QStringView AlkulcsSzinek = u"Színek";
inline constexpr QStringView AlkulcsAblakMeret = u"AblakMeret";
inline constexpr QStringView AlkulcsGridParameter = u"GridParameter";
inline constexpr QStringView AlkulcsGrafikon = u"Grafikon";
inline constexpr QStringView AlkulcsRunning = u"Running";
inline constexpr QStringView AlkulcsRendszeruzenet = u"Rendszeruzenet";
inline constexpr QStringView AlkulcsAdatimportKimeno = u"Adatimport-KIMENO";
inline constexpr QStringView AlkulcsAdatimportBejovo = u"Adatimport-BEJOVO";

// ---------------------------------------------------------------------------------------------
// Company settings (BEALLITASOK).

// Build number of the program that last upgraded the company database; read by the database
// upgrade. A missing row reads as -1.
inline constexpr CegBeallitas<int> Build{NincsAlkulcs, u"Build", u"-1"};
// Last day of the closed period as a day count; "0" when nothing is closed. Written by period
// closing, read by numbering, the register, the voucher editor, the import and the settings window.
inline constexpr CegBeallitas<QDate> LezartIdoszak{NincsAlkulcs, u"Lezart idoszak", u"0"};
// "1" shows the first-use notice on the main window until the settings window is first opened.
inline constexpr CegBeallitas<bool> ElsoIndulasFigyelmeztetes{NincsAlkulcs, u"Elso indulas figyelmeztetes",
                                                              u"1"};
// Read only, by the system messages' NAVBEKOT_1 / NAVBEKOT_0 conditions; nothing here writes it.
inline constexpr CegKulcs NavOnlineUser{NincsAlkulcs, u"NAVONLINE-USER", u""};
// "1": company entry switches the Windows "scroll inactive windows" feature off. The settings
// window ticks its check box when this is "0".
inline constexpr CegBeallitas<bool> MouseWheelRoutingCheck{NincsAlkulcs, u"MOUSEWHEELROUTINGCHECK", u"1"};

// Address block, printed on vouchers and reports.
inline constexpr CegKulcs CegOrszag{NincsAlkulcs, u"CEG_ORSZAG", u"Magyarország"};
inline constexpr CegKulcs CegIranyitoszam{NincsAlkulcs, u"CEG_IRSZ", u""};
inline constexpr CegKulcs CegVaros{NincsAlkulcs, u"CEG_VAROS", u""};
inline constexpr CegKulcs CegCim{NincsAlkulcs, u"CEG_CIM", u""};
inline constexpr CegKulcs CegAdoszam{NincsAlkulcs, u"CEG_ADOSZAM", u""};
// Two header lines printed in the top-left corner of lists and reports.
inline constexpr CegKulcs ListaSor1{NincsAlkulcs, u"Lista 1.sor", u""};
inline constexpr CegKulcs ListaSor2{NincsAlkulcs, u"Lista 2.sor", u""};
// "1" prints the recording user's full name on the cash voucher.
inline constexpr CegBeallitas<bool> KeszitoNyomtatasa{NincsAlkulcs, u"Keszito nyomtatása a bizonylaton",
                                                      u"0"};

// Numbering and balances.
inline constexpr CegKulcs AltalanosElotag{NincsAlkulcs, u"Általános előtag", u""};
inline constexpr CegBeallitas<bool> KulonSorszam{NincsAlkulcs, u"Bevétel és kiadás külön sorszámon", u"1"};
inline constexpr CegBeallitas<int> InduloSorszamBevetel{NincsAlkulcs, u"Induló sorszám bevétel", u"1"};
inline constexpr CegBeallitas<int> InduloSorszamKiadas{NincsAlkulcs, u"Induló sorszám kiadás", u"1"};
// Item index of the settings window: "0" free mode, "1" strict mode (void instead of delete).
inline constexpr CegBeallitas<bool> SzigoruUzemmod{NincsAlkulcs, u"Szigorú üzemmód", u"0"};
// Opening cash balance before the first voucher, a decimal number.
inline constexpr CegBeallitas<Money> NyitoEgyenleg{NincsAlkulcs, u"Házipénztár nyitó egyenleg", u"0"};
// Highest allowed daily closing balance in whole forints; "0" means no limit.
inline constexpr CegBeallitas<Money> MaxNapiZaro{NincsAlkulcs, u"Max napi záró", u"0"};
inline constexpr CegKulcs PenztarFokonyviSzam{NincsAlkulcs, u"Pénztár főkönyvi számla", u"381"};
// Which new names the voucher editor and the import add to the master data: the words
// "NEV;", "JOGCIM;", "SZOVEG;" in this order, empty for none.
inline constexpr CegKulcs AutomataTorzsfelvitel{NincsAlkulcs, u"Automata törzsfelvitel",
                                                u"NEV;JOGCIM;SZOVEG;"};

// Cash voucher printing.
inline constexpr CegKulcs PapirTipus{NincsAlkulcs, u"Házipénztár papírtípus", u"A4"};
inline constexpr CegBeallitas<int> BizonylatokEgyLapon{NincsAlkulcs, u"Bizonylatok száma egy lapon", u"3"};
inline constexpr CegBeallitas<int> BevetelPeldanyszam{NincsAlkulcs, u"Házipénztár bevételi példány", u"3"};
inline constexpr CegBeallitas<int> KiadasPeldanyszam{NincsAlkulcs, u"Házipénztár kiadási példány", u"2"};
inline constexpr CegKulcs BizonylatBetutipus{NincsAlkulcs, u"Bizonylat font name", u"Palatino Linotype"};

// ---------------------------------------------------------------------------------------------
// Per-machine values, no subkey. Written by the installation (or by hand); the program itself
// writes only SQLPASS, OLDSQLPASS and Adatforrás.
//
// The two built-in server passwords below are secrets: never write them, or the value read for
// SQLPASS, into a log, a message box or a window.

inline constexpr GepKulcs ProgramUtvonala{NincsAlkulcs, u"Program útvonala", u""};
inline constexpr GepKulcs SQLUser{NincsAlkulcs, u"SQLUSER", u"sa"};
// Default for the usual case; when OLDSQLPASS is "1" the default is the older password instead,
// see SQLPassAlapertek().
inline constexpr GepKulcs SQLPass{NincsAlkulcs, u"SQLPASS", u"Qxmeplodrivk7"};
// "1": the older built-in password is in use; "0": the current one works; empty: not yet known.
inline constexpr GepKulcs OldSQLPass{NincsAlkulcs, u"OLDSQLPASS", u""};
// Data source: machine and instance separated by a backslash; empty means this computer with the
// instance KORVELLINE. Also written by the about window.
inline constexpr GepKulcs Adatforras{NincsAlkulcs, u"Adatforrás", u""};

// Storage engine: "SQLite" (embedded, the default) or "PostgreSQL".
inline constexpr GepKulcs AdatbazisMotor{NincsAlkulcs, u"Adatbázis motor", u"SQLite"};
inline constexpr QStringView MotorSQLite = u"SQLite";
inline constexpr QStringView MotorPostgreSQL = u"PostgreSQL";
// Folder of the embedded engine's database files; empty means the standard application data
// folder + "/" + the instance name.
inline constexpr GepKulcs AdatbazisMappa{NincsAlkulcs, u"Adatbázis mappa", u""};
// TCP port of the PostgreSQL server.
inline constexpr GepBeallitas<int> AdatbazisPort{NincsAlkulcs, u"Port", u"5432"};
// Encryption of the PostgreSQL connection: libpq's sslmode ("disable", "prefer", "require",
// "verify-ca", "verify-full").
inline constexpr GepKulcs TlsMod{NincsAlkulcs, u"TLS mód", u"prefer"};
// The CA certificate file that verify-ca and verify-full check the server's certificate with.
inline constexpr GepKulcs TlsCaFajl{NincsAlkulcs, u"TLS CA fájl", u""};
// The older built-in server password, tried when the current one is refused.
inline constexpr GepKulcs SQLPassRegi{NincsAlkulcs, u"SQLPASS régi", u"wepkolimbrux"};
// Base URL of the update server; empty switches the online check off.
inline constexpr GepKulcs FrissitesAlapUrl{NincsAlkulcs, u"Frissítés alap URL", u""};
// The scheduled backup of the command-line tool ("tallerbox-parancs mentes --utemezett"): the
// folder it writes into and how many of its backups are kept, the newest ("0" keeps all).
inline constexpr GepKulcs UtemezettMentesMappa{NincsAlkulcs, u"Ütemezett mentés mappa",
                                               u"/var/lib/tallerbox/mentesek"};
inline constexpr GepBeallitas<int> UtemezettMentesekSzama{NincsAlkulcs, u"Ütemezett mentések száma", u"30"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Beállítások".

// Start-up and main window.
inline constexpr FelhasznaloBeallitas<NavigalasMod> Navigalas{AlkulcsBeallitasok, u"Navigálás", u"Enter"};
inline constexpr FelhasznaloBeallitas<int> TablazatBetumeret{AlkulcsBeallitasok, u"Táblázat betűméret", u"8"};
inline constexpr FelhasznaloBeallitas<bool> FelbontasEllenorzes{AlkulcsBeallitasok, u"Felbontás ellenőrzés",
                                                                u"1"};
inline constexpr FelhasznaloBeallitas<bool> DpiEllenorzes{AlkulcsBeallitasok, u"DPI ellenőrzés", u"1"};
inline constexpr FelhasznaloBeallitas<bool> DatumformatumVizsgalat{
    AlkulcsBeallitasok, u"Dátumformátum vizsgálat induláskor", u"1"};
// Checked by the database creation: does the server keep the letter ő?
inline constexpr FelhasznaloBeallitas<bool> EkezetVizsgalat{AlkulcsBeallitasok,
                                                            u"Ékezet vizsgálat induláskor", u"1"};
inline constexpr FelhasznaloKulcs LegutolsoFelhasznalo{AlkulcsBeallitasok, u"Legutolsó felhasználó",
                                                       u"Rendszergazda"};
inline constexpr FelhasznaloBeallitas<int> LegutolsoCeg{AlkulcsBeallitasok, u"Legutolsó cég", u"0"};
// Picture file of the main window's background; empty means "hatter-kv-uj.jpg" of the program folder.
inline constexpr FelhasznaloKulcs Hatterkep{AlkulcsBeallitasok, u"Háttérkép", u""};
inline constexpr FelhasznaloBeallitas<bool> FrissitesekKeresese{AlkulcsBeallitasok, u"Frissítések keresése",
                                                                u"1"};
// Day count of the last online check, so that it runs at most once a day.
inline constexpr FelhasznaloBeallitas<QDate> UtolsoOnlineEllenorzes{AlkulcsBeallitasok,
                                                                    u"LastTryConnectToKorvelline", u"0"};

// Folders last used by the file dialogs ("Mentés path" has a run-time default: MentesPath()).
inline constexpr FelhasznaloKulcs PdfPath{AlkulcsBeallitasok, u"PDF path", u"C:\\"};
inline constexpr FelhasznaloKulcs XlsPath{AlkulcsBeallitasok, u"XLS path", u"C:\\"};

// Voucher editor and filters.
// "Aktuális", "Utolsó dátum" or "Utolsó rögzítés".
inline constexpr FelhasznaloKulcs DatumFelajanlas{AlkulcsBeallitasok, u"Dátum felajánlás", u"Aktuális"};
inline constexpr FelhasznaloBeallitas<bool> FigyelmeztetesElteroTargyev{
    AlkulcsBeallitasok, u"Figyelmeztetés eltérő tárgyév esetén", u"1"};
// Item index: "0" one-line, "1" three-line entry (also picks the register's column layout).
inline constexpr FelhasznaloBeallitas<bool> HaromSorosRogzites{AlkulcsBeallitasok, u"3 soros rögzítés", u"0"};
// "OFF", "AUTO" or "AUTO+POPUP".
inline constexpr FelhasznaloBeallitas<KeresesMod> TorzsKeresesModja{AlkulcsBeallitasok,
                                                                    u"Törzs keresés módja", u"AUTO+POPUP"};
inline constexpr FelhasznaloBeallitas<bool> NyomtatasiElokep{AlkulcsBeallitasok, u"Nyomtatási előkép", u"1"};
inline constexpr FelhasznaloBeallitas<bool> FolyamatosRogzites{AlkulcsBeallitasok, u"Folyamatos rögzítés",
                                                               u"0"};
inline constexpr FelhasznaloBeallitas<bool> FolyamatosRogzitesUzenet{
    AlkulcsBeallitasok, u"Folyamatos rögzítés közben üzenet", u"0"};
inline constexpr FelhasznaloBeallitas<bool> BizonylatnyomtatasKerdes{AlkulcsBeallitasok,
                                                                     u"Bizonylatnyomtatás kérdés", u"1"};
inline constexpr FelhasznaloBeallitas<bool> KilepesKerdes{AlkulcsBeallitasok, u"Program kilépéskor üzenet",
                                                          u"1"};
inline constexpr FelhasznaloBeallitas<bool> KimutatasElottSzures{
    AlkulcsBeallitasok, u"Kimutatások előtt mindig legyen szűrés", u"0"};
// "-", "EV", "HO", "HET" or "NAP".
inline constexpr FelhasznaloKulcs SzuresDatumIntervallum{AlkulcsBeallitasok, u"Szűrés dátum intervallum",
                                                         u"EV"};

// Backup reminders and automatic backup ("Automatamentés útvonal" has a run-time default:
// AutomataMentesUtvonal()).
inline constexpr FelhasznaloBeallitas<int> MentesFigyelmeztetesNap{AlkulcsBeallitasok,
                                                                   u"Mentés figyelmeztetés nap", u"7"};
// "0" off, "1" once a day, "2" at every exit.
inline constexpr FelhasznaloBeallitas<AutomataMentesMod> AutomataMentes{AlkulcsBeallitasok,
                                                                        u"Automatamentés programból", u"1"};
// How many daily automatic backups of a company to keep; "0" keeps all.
inline constexpr FelhasznaloBeallitas<int> AutomataMentesMaxFajlok{AlkulcsBeallitasok,
                                                                   u"Automatamentés max fájlok", u"5"};

// Printing.
inline constexpr FelhasznaloKulcs Nyomtato{AlkulcsBeallitasok, u"Nyomtató", u"Default"};
inline constexpr FelhasznaloKulcs Talca{AlkulcsBeallitasok, u"Tálca", u"Default"};
inline constexpr FelhasznaloBeallitas<bool> PdfBetukBeagyazasa{AlkulcsBeallitasok, u"PDF AutoEmbedFonts",
                                                               u"1"};
// "0" one-sided, "1" printer collation, "2" simulated collation.
inline constexpr FelhasznaloBeallitas<DuplexMod> Duplex{AlkulcsBeallitasok, u"Duplex", u"0"};
// List report margins in millimetres. The left and right ones are only read, never written.
inline constexpr FelhasznaloBeallitas<int> MargoFelso{AlkulcsBeallitasok, u"Margó felső", u"8"};
inline constexpr FelhasznaloBeallitas<int> MargoAlso{AlkulcsBeallitasok, u"Margó alsó", u"8"};
inline constexpr FelhasznaloBeallitas<int> MargoBalAllo{AlkulcsBeallitasok, u"Margó bal (ALLO)", u"7"};
inline constexpr FelhasznaloBeallitas<int> MargoJobbAllo{AlkulcsBeallitasok, u"Margó jobb (ALLO)", u"7"};
inline constexpr FelhasznaloBeallitas<int> MargoBalFekvo{AlkulcsBeallitasok, u"Margó bal (FEKVO)", u"8"};
inline constexpr FelhasznaloBeallitas<int> MargoJobbFekvo{AlkulcsBeallitasok, u"Margó jobb (FEKVO)", u"8"};
// Top and bottom margins of the printer set-up's voucher form; no document uses that form today.
inline constexpr FelhasznaloBeallitas<int> BizonylatMargoFelso{AlkulcsBeallitasok, u"BIZONYLAT Margó felső",
                                                               u"8"};
inline constexpr FelhasznaloBeallitas<int> BizonylatMargoAlso{AlkulcsBeallitasok, u"BIZONYLAT Margó alsó",
                                                              u"8"};
// Zoom of the print preview, separately for portrait and landscape documents: mode
// "zsWholePage", "zsPageWidth", "zs100Percent" or "zsPercentage", and the percentage.
inline constexpr FelhasznaloKulcs ElokepZoomAllo{AlkulcsBeallitasok, u"PreviewForm Zoomsetting (ALLO)",
                                                 u"zs100Percent"};
inline constexpr FelhasznaloKulcs ElokepZoomFekvo{AlkulcsBeallitasok, u"PreviewForm Zoomsetting (FEKVO)",
                                                  u"zs100Percent"};
inline constexpr FelhasznaloBeallitas<int> ElokepZoomSzazalekAllo{
    AlkulcsBeallitasok, u"PreviewForm ZoomPercentage (ALLO)", u"100"};
inline constexpr FelhasznaloBeallitas<int> ElokepZoomSzazalekFekvo{
    AlkulcsBeallitasok, u"PreviewForm ZoomPercentage (FEKVO)", u"100"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Nyomtatás": options remembered by the print windows.

inline constexpr FelhasznaloKulcs ListaBetutipus{AlkulcsNyomtatas, u"Lista font name", u"Palatino Linotype"};

// Voucher list. Type "E" simple, "R" detailed.
inline constexpr FelhasznaloKulcs BizonylatlistaTipus{AlkulcsNyomtatas, u"Bizonylatnyomtatás_tipus", u"E"};
inline constexpr FelhasznaloBeallitas<bool> BizonylatlistaDatum{AlkulcsNyomtatas, u"Bizonylatnyomtatás_dátum",
                                                                u"1"};
inline constexpr FelhasznaloBeallitas<bool> BizonylatlistaSatirozas{AlkulcsNyomtatas,
                                                                    u"Bizonylatnyomtatás_satírozás", u"1"};
inline constexpr FelhasznaloBeallitas<bool> BizonylatlistaRacsozas{AlkulcsNyomtatas,
                                                                   u"Bizonylatnyomtatás_rácsozás", u"0"};

// Cash report.
inline constexpr FelhasznaloBeallitas<bool> PenztarjelentesBizonylatszammal{
    AlkulcsNyomtatas, u"Pénztárjelentés bizonylatszámmal", u"1"};
inline constexpr FelhasznaloBeallitas<bool> PenztarjelentesSatirozas{AlkulcsNyomtatas,
                                                                     u"Pénztárjelentés_satírozás", u"1"};
inline constexpr FelhasznaloBeallitas<bool> PenztarjelentesAutomatikusCimletezes{
    AlkulcsNyomtatas, u"Pénztárjelentés automatikus címletezés", u"0"};
inline constexpr FelhasznaloBeallitas<bool> PenztarjelentesCimletezesNelkul{
    AlkulcsNyomtatas, u"Pénztárjelentés címletezés nélkül", u"0"};
inline constexpr FelhasznaloBeallitas<bool> PenztarjelentesRacsozas{AlkulcsNyomtatas,
                                                                    u"Pénztárjelentés_rácsozás", u"0"};

// Monthly average balance.
inline constexpr FelhasznaloBeallitas<bool> HaviatlagDatum{AlkulcsNyomtatas, u"Haviátlag_dátum", u"1"};
inline constexpr FelhasznaloBeallitas<bool> HaviatlagSatirozas{AlkulcsNyomtatas, u"Haviátlag_satírozás",
                                                               u"1"};
inline constexpr FelhasznaloBeallitas<bool> HaviatlagRacsozas{AlkulcsNyomtatas, u"Haviátlag_rácsozás", u"0"};

// Chart printing. Margins in millimetres.
inline constexpr FelhasznaloBeallitas<bool> GrafikonFekvo{AlkulcsNyomtatas, u"Grafikon fekvo", u"1"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonKozepre{AlkulcsNyomtatas, u"Grafikon középre", u"1"};
inline constexpr FelhasznaloBeallitas<int> GrafikonPeldanyszam{AlkulcsNyomtatas, u"Grafikon példányszám",
                                                               u"1"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonHatterszinEltavolitas{
    AlkulcsNyomtatas, u"Grafikon hatterszin eltavolitas", u"0"};
inline constexpr FelhasznaloBeallitas<int> GrafikonMargoBal{AlkulcsNyomtatas, u"Grafikon margó bal", u"15"};
inline constexpr FelhasznaloBeallitas<int> GrafikonMargoJobb{AlkulcsNyomtatas, u"Grafikon margó jobb", u"15"};
inline constexpr FelhasznaloBeallitas<int> GrafikonMargoFelso{AlkulcsNyomtatas, u"Grafikon margó felso",
                                                              u"15"};
inline constexpr FelhasznaloBeallitas<int> GrafikonMargoAlso{AlkulcsNyomtatas, u"Grafikon margó alsó", u"15"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Színek": the user-adjustable part of the colour scheme.

inline constexpr FelhasznaloBeallitas<Szinszam> SzinAktualisSor{AlkulcsSzinek, u"Aktuális sor", u"16777215"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinFigyelmeztetes{AlkulcsSzinek,
                                                                   u"Házipénztár figyelmeztetés", u"8421631"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinZaras{AlkulcsSzinek, u"Házipénztár zárás", u"12632256"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinRontott{AlkulcsSzinek, u"Házipénztár rontott",
                                                            u"8421631"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinListaSatir{AlkulcsSzinek, u"Lista nyomtatás brush",
                                                               u"14474460"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinBevetelBizonylat{AlkulcsSzinek,
                                                                     u"Bevétel bizonylat brush", u"0"};
inline constexpr FelhasznaloBeallitas<Szinszam> SzinKiadasBizonylat{AlkulcsSzinek, u"Kiadás bizonylat brush",
                                                                    u"0"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "AblakMeret": remembered window sizes, "MAX" or width "x" height, one
// value per window named after the window's object name. Other windows: AblakMeret().

inline constexpr FelhasznaloKulcs AblakMeretFoablak{AlkulcsAblakMeret, u"MainForm", u"800x720"};
// The print preview stores "MAX" here before its first restore when the value is absent.
inline constexpr FelhasznaloKulcs AblakMeretElokep{AlkulcsAblakMeret, u"PreviewForm", u""};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "GridParameter": column layouts of the list windows, as
// name "&" width "|" for each visible column. Master-data grids: GridTorzsadatok().

inline constexpr FelhasznaloKulcs GridHazipenztarHaromSoros{AlkulcsGridParameter, u"Hazipenztar V2 FULL",
                                                            u""};
inline constexpr FelhasznaloKulcs GridHazipenztarEgySoros{AlkulcsGridParameter, u"Hazipenztar V2 SIMPLE",
                                                          u""};
inline constexpr FelhasznaloKulcs GridCegek{AlkulcsGridParameter, u"Cégek karbantartása V2", u""};
inline constexpr FelhasznaloKulcs GridFelhasznalok{AlkulcsGridParameter, u"Felhasználói fiókok karbantartása",
                                                   u""};
inline constexpr FelhasznaloKulcs GridValtozasnaplo{AlkulcsGridParameter, u"Változásnapló", u""};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Grafikon": choices of the charts window. The window appends its mode
// to most names; "NORMAL" is the only mode it is ever opened with.

inline constexpr FelhasznaloKulcs GrafikonKimutatas{AlkulcsGrafikon, u"Lista NORMAL", u"Időszaki forgalom"};
inline constexpr FelhasznaloKulcs GrafikonBontas{AlkulcsGrafikon, u"Bontás NORMAL", u"Havi"};
// Stored by earlier builds; the charts are flat and nothing reads it any more.
inline constexpr FelhasznaloBeallitas<bool> Grafikon3D{AlkulcsGrafikon, u"3D NORMAL", u"1"};
// "smsValue" values, "smsPercent" percentages.
inline constexpr FelhasznaloKulcs GrafikonFelirat{AlkulcsGrafikon, u"Mark NORMAL", u"smsValue"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonFeliratTargyev3{AlkulcsGrafikon,
                                                                    u"Targyev-3 MarkOn NORMAL", u"1"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonFeliratTargyev2{AlkulcsGrafikon,
                                                                    u"Targyev-2 MarkOn NORMAL", u"1"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonFeliratTargyev1{AlkulcsGrafikon,
                                                                    u"Targyev-1 MarkOn NORMAL", u"1"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonFeliratTargyev{AlkulcsGrafikon, u"Targyev MarkOn NORMAL",
                                                                   u"1"};
// Series colours (no mode suffix); defaults are palette entries 1, 2, 6 and 12 of the charts window.
inline constexpr FelhasznaloBeallitas<Szinszam> GrafikonSzinTargyev3{AlkulcsGrafikon, u"Targyev-3 Color",
                                                                     u"11796479"};
inline constexpr FelhasznaloBeallitas<Szinszam> GrafikonSzinTargyev2{AlkulcsGrafikon, u"Targyev-2 Color",
                                                                     u"11337177"};
inline constexpr FelhasznaloBeallitas<Szinszam> GrafikonSzinTargyev1{AlkulcsGrafikon, u"Targyev-1 Color",
                                                                     u"15576423"};
inline constexpr FelhasznaloBeallitas<Szinszam> GrafikonSzinTargyev{AlkulcsGrafikon, u"Targyev Color",
                                                                    u"5728247"};
// "OSZLOP", "VONAL", "TERULET" or "KOR".
inline constexpr FelhasznaloKulcs GrafikonStilus{AlkulcsGrafikon, u"Stilus NORMAL", u"OSZLOP"};
inline constexpr FelhasznaloBeallitas<bool> GrafikonPontonkentiSzin{AlkulcsGrafikon, u"ColorEachPoint NORMAL",
                                                                    u"1"};
// "PARTNER NEVE", "JOGCIM" or "SZOVEG".
inline constexpr FelhasznaloKulcs GrafikonVillamszures{AlkulcsGrafikon, u"Villamszures NORMAL", u"JOGCIM"};
// "Targyev" (no comparison), "Targyev-1", "Targyev-2" or "Targyev-3".
inline constexpr FelhasznaloKulcs GrafikonOsszehasonlitas{AlkulcsGrafikon, u"Hason targyevek NORMAL",
                                                          u"Targyev"};
// Folder last used for saving a chart picture.
inline constexpr FelhasznaloKulcs GrafikonPath{AlkulcsGrafikon, u"Grafikon path", u"C:\\"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkeys "Running" and "Rendszeruzenet".

// "1" lets start-up try to start a local database server service; "0" after that failed once.
inline constexpr FelhasznaloBeallitas<bool> SzerverSzolgaltatasInditas{AlkulcsRunning, u"SQLAgent", u"1"};
inline constexpr FelhasznaloBeallitas<bool> RendszeruzenetekEngedelyezese{
    AlkulcsRendszeruzenet, u"Rendszeruzenetek engedelyezese", u"1"};

// ---------------------------------------------------------------------------------------------
// Per-user values of the spreadsheet import, one subkey per kind: "Adatimport-KIMENO" (outgoing
// invoices, income vouchers) and "Adatimport-BEJOVO" (incoming invoices, expense vouchers).

enum class ImportFajta
{
    Kimeno,
    Bejovo
};

// "KIMENO" or "BEJOVO".
constexpr QStringView importFajtaKod(ImportFajta fajta)
{
    return fajta == ImportFajta::Kimeno ? QStringView(u"KIMENO") : QStringView(u"BEJOVO");
}
// The kind named by "KIMENO" or "BEJOVO" (exact upper case); nothing for any other text.
std::optional<ImportFajta> importFajta(QStringView kod);

constexpr QStringView adatimportAlkulcs(ImportFajta fajta)
{
    return fajta == ImportFajta::Kimeno ? AlkulcsAdatimportKimeno : AlkulcsAdatimportBejovo;
}

// Last file read.
constexpr FelhasznaloKulcs AdatimportFajl(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"XLSutvonal-file", u""};
}
// First and last spreadsheet rows to read.
constexpr FelhasznaloBeallitas<int> AdatimportInduloSor(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"Indulosor", u"2"};
}
constexpr FelhasznaloBeallitas<int> AdatimportZaroSor(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"Zarosor", u"2"};
}
// Column letters; empty means no column.
constexpr FelhasznaloKulcs AdatimportOszlopDatum(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopDatum", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopPartner(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopPartner", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopBizonylatszam(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopBizonylatszam", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopBrutto(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopBrutto", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopJogcim(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopJogcim", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopSzoveg(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopSzoveg", u""};
}
constexpr FelhasznaloKulcs AdatimportOszlopMelleklet(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"OszlopMelleklet", u""};
}
// "1" skips rows that already exist as vouchers.
constexpr FelhasznaloBeallitas<bool> AdatimportAutomatikusKihagyas(ImportFajta f)
{
    return {adatimportAlkulcs(f), u"Automatikus kihagyás", u"1"};
}

// ---------------------------------------------------------------------------------------------
// Keys whose name or default is known only at run time.

// Default of SQLPASS: the older built-in password (the value of "SQLPASS régi", passed in as
// regiJelszo) when OLDSQLPASS is exactly "1", otherwise the current one. The result is a secret.
QString SQLPassAlapertek(const QString &oldSqlPass, QStringView regiJelszo = SQLPassRegi.alapertek);
// SQLPASS read with the given default (SQLPassAlapertek(), or empty to see whether one is stored).
KulcsPeldany SQLPassAlapertekkel(const QString &alapertek);

// "Beállítások"/"Mentés path": folder last used for manual backup and restore; defaults to the
// program folder.
KulcsPeldany MentesPath(const QString &programUtvonal);
// "Beállítások"/"Automatamentés útvonal": folder of the automatic backups; defaults to the
// program's data folder (RunState::AdatMappa) + "/Automatikus mentés", where the program may
// write, and to nothing when no data folder is known. The folder in use is AutomataMentesMappa
// (admin/mentes.h).
KulcsPeldany AutomataMentesUtvonal(const QString &adatMappa);

// "Beállítások"/"Utoljára rögzített dátum CÉGID" + company ID: day count of the last voucher
// date recorded in that company, for the voucher editor's "Utolsó rögzítés" date proposal.
// Absent (empty) until the first voucher is recorded.
TipusosPeldany<QDate> UtoljaraRogzitettDatum(int cegId);

// "AblakMeret"/window name: the remembered size of that window. Only the main window ("MainForm",
// compared without regard to letter case) has a default, "800x720".
KulcsPeldany AblakMeret(const QString &ablakNev);

// "GridParameter"/layout key: the column layout of one grid; empty while none is stored.
KulcsPeldany GridParameter(const QString &racsNev);
// Layout of a master-data grid: "Torzsadatok_" + the name of the query behind the grid.
KulcsPeldany GridTorzsadatok(const QString &lekerdezesNev);

// "Rendszeruzenet"/"Olvasott uzenet_" + message number: "1" once the user asked not to see that
// system message again.
TipusosPeldany<bool> OlvasottUzenet(QStringView uzenetSzam);
TipusosPeldany<bool> OlvasottUzenet(int uzenetSzam);

// ---------------------------------------------------------------------------------------------

// Every fixed key above, the import keys of both kinds included, in the order of this file.
const QList<Kulcs> &osszes();

} // namespace tb::beallitas
