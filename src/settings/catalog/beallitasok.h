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
// Keys with fixed names and defaults are `inline constexpr Kulcs` constants and are all listed by
// osszes(). Keys whose name or default is known only at run time (a company ID, a window name, the
// installation folder) are made by the functions near the end and come back as KulcsPeldany.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace tb::beallitas {

enum class Tar
{
    Ceg,         // BEALLITASOK of the company database
    Felhasznalo, // per-user registry / user-scope QSettings
    Gep,         // per-machine registry / system-scope QSettings
};

// A stored setting with owned texts, for keys built at run time.
struct KulcsPeldany
{
    Tar tar = Tar::Felhasznalo;
    QString alkulcs;   // subkey (QSettings group); empty for none and for company settings
    QString nev;       // value name or BEALLITASOK key, exactly as stored
    QString alapertek; // text used while the value is absent

    friend bool operator==(const KulcsPeldany &, const KulcsPeldany &) = default;
};

// A stored setting whose texts are string literals.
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
inline constexpr Kulcs Build{Tar::Ceg, NincsAlkulcs, u"Build", u"-1"};
// Last day of the closed period as a day count; "0" when nothing is closed. Written by period
// closing, read by numbering, the register, the voucher editor, the import and the settings window.
inline constexpr Kulcs LezartIdoszak{Tar::Ceg, NincsAlkulcs, u"Lezart idoszak", u"0"};
// "1" shows the first-use notice on the main window until the settings window is first opened.
inline constexpr Kulcs ElsoIndulasFigyelmeztetes{Tar::Ceg, NincsAlkulcs, u"Elso indulas figyelmeztetes",
                                                 u"1"};
// Read only, by the system messages' NAVBEKOT_1 / NAVBEKOT_0 conditions; nothing here writes it.
inline constexpr Kulcs NavOnlineUser{Tar::Ceg, NincsAlkulcs, u"NAVONLINE-USER", u""};
// "1": company entry switches the Windows "scroll inactive windows" feature off. The settings
// window ticks its check box when this is "0".
inline constexpr Kulcs MouseWheelRoutingCheck{Tar::Ceg, NincsAlkulcs, u"MOUSEWHEELROUTINGCHECK", u"1"};

// Address block, printed on vouchers and reports.
inline constexpr Kulcs CegOrszag{Tar::Ceg, NincsAlkulcs, u"CEG_ORSZAG", u"Magyarország"};
inline constexpr Kulcs CegIranyitoszam{Tar::Ceg, NincsAlkulcs, u"CEG_IRSZ", u""};
inline constexpr Kulcs CegVaros{Tar::Ceg, NincsAlkulcs, u"CEG_VAROS", u""};
inline constexpr Kulcs CegCim{Tar::Ceg, NincsAlkulcs, u"CEG_CIM", u""};
inline constexpr Kulcs CegAdoszam{Tar::Ceg, NincsAlkulcs, u"CEG_ADOSZAM", u""};
// Two header lines printed in the top-left corner of lists and reports.
inline constexpr Kulcs ListaSor1{Tar::Ceg, NincsAlkulcs, u"Lista 1.sor", u""};
inline constexpr Kulcs ListaSor2{Tar::Ceg, NincsAlkulcs, u"Lista 2.sor", u""};
// "1" prints the recording user's full name on the cash voucher.
inline constexpr Kulcs KeszitoNyomtatasa{Tar::Ceg, NincsAlkulcs, u"Keszito nyomtatása a bizonylaton", u"0"};

// Numbering and balances.
inline constexpr Kulcs AltalanosElotag{Tar::Ceg, NincsAlkulcs, u"Általános előtag", u""};
inline constexpr Kulcs KulonSorszam{Tar::Ceg, NincsAlkulcs, u"Bevétel és kiadás külön sorszámon", u"1"};
inline constexpr Kulcs InduloSorszamBevetel{Tar::Ceg, NincsAlkulcs, u"Induló sorszám bevétel", u"1"};
inline constexpr Kulcs InduloSorszamKiadas{Tar::Ceg, NincsAlkulcs, u"Induló sorszám kiadás", u"1"};
// Item index of the settings window: "0" free mode, "1" strict mode (void instead of delete).
inline constexpr Kulcs SzigoruUzemmod{Tar::Ceg, NincsAlkulcs, u"Szigorú üzemmód", u"0"};
// Opening cash balance before the first voucher, a decimal number.
inline constexpr Kulcs NyitoEgyenleg{Tar::Ceg, NincsAlkulcs, u"Házipénztár nyitó egyenleg", u"0"};
// Highest allowed daily closing balance in whole forints; "0" means no limit.
inline constexpr Kulcs MaxNapiZaro{Tar::Ceg, NincsAlkulcs, u"Max napi záró", u"0"};
// Which new names the voucher editor and the import add to the master data: the words
// "NEV;", "JOGCIM;", "SZOVEG;" in this order, empty for none.
inline constexpr Kulcs AutomataTorzsfelvitel{Tar::Ceg, NincsAlkulcs, u"Automata törzsfelvitel",
                                             u"NEV;JOGCIM;SZOVEG;"};

// Cash voucher printing.
inline constexpr Kulcs PapirTipus{Tar::Ceg, NincsAlkulcs, u"Házipénztár papírtípus", u"A4"};
inline constexpr Kulcs BizonylatokEgyLapon{Tar::Ceg, NincsAlkulcs, u"Bizonylatok száma egy lapon", u"3"};
inline constexpr Kulcs BevetelPeldanyszam{Tar::Ceg, NincsAlkulcs, u"Házipénztár bevételi példány", u"3"};
inline constexpr Kulcs KiadasPeldanyszam{Tar::Ceg, NincsAlkulcs, u"Házipénztár kiadási példány", u"2"};
inline constexpr Kulcs BizonylatBetutipus{Tar::Ceg, NincsAlkulcs, u"Bizonylat font name",
                                          u"Palatino Linotype"};

// ---------------------------------------------------------------------------------------------
// Per-machine values, no subkey. Written by the installation (or by hand); the program itself
// writes only SQLPASS, OLDSQLPASS and Adatforrás.
//
// The two built-in server passwords below are secrets: never write them, or the value read for
// SQLPASS, into a log, a message box or a window.

inline constexpr Kulcs ProgramUtvonala{Tar::Gep, NincsAlkulcs, u"Program útvonala", u""};
inline constexpr Kulcs SQLUser{Tar::Gep, NincsAlkulcs, u"SQLUSER", u"sa"};
// Default for the usual case; when OLDSQLPASS is "1" the default is the older password instead,
// see SQLPassAlapertek().
inline constexpr Kulcs SQLPass{Tar::Gep, NincsAlkulcs, u"SQLPASS", u"Qxmeplodrivk7"};
// "1": the older built-in password is in use; "0": the current one works; empty: not yet known.
inline constexpr Kulcs OldSQLPass{Tar::Gep, NincsAlkulcs, u"OLDSQLPASS", u""};
// Data source: machine and instance separated by a backslash; empty means this computer with the
// instance KORVELLINE. Also written by the about window.
inline constexpr Kulcs Adatforras{Tar::Gep, NincsAlkulcs, u"Adatforrás", u""};

// Storage engine: "SQLite" (embedded, the default) or "PostgreSQL".
inline constexpr Kulcs AdatbazisMotor{Tar::Gep, NincsAlkulcs, u"Adatbázis motor", u"SQLite"};
inline constexpr QStringView MotorSQLite = u"SQLite";
inline constexpr QStringView MotorPostgreSQL = u"PostgreSQL";
// Folder of the embedded engine's database files; empty means the standard application data
// folder + "/" + the instance name.
inline constexpr Kulcs AdatbazisMappa{Tar::Gep, NincsAlkulcs, u"Adatbázis mappa", u""};
// TCP port of the PostgreSQL server.
inline constexpr Kulcs AdatbazisPort{Tar::Gep, NincsAlkulcs, u"Port", u"5432"};
// The older built-in server password, tried when the current one is refused.
inline constexpr Kulcs SQLPassRegi{Tar::Gep, NincsAlkulcs, u"SQLPASS régi", u"wepkolimbrux"};
// Base URL of the update server; empty switches the online check off.
inline constexpr Kulcs FrissitesAlapUrl{Tar::Gep, NincsAlkulcs, u"Frissítés alap URL", u""};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Beállítások".

// Start-up and main window.
inline constexpr Kulcs Navigalas{Tar::Felhasznalo, AlkulcsBeallitasok, u"Navigálás", u"Enter"};
inline constexpr Kulcs TablazatBetumeret{Tar::Felhasznalo, AlkulcsBeallitasok, u"Táblázat betűméret", u"8"};
inline constexpr Kulcs FelbontasEllenorzes{Tar::Felhasznalo, AlkulcsBeallitasok, u"Felbontás ellenőrzés",
                                           u"1"};
inline constexpr Kulcs DpiEllenorzes{Tar::Felhasznalo, AlkulcsBeallitasok, u"DPI ellenőrzés", u"1"};
inline constexpr Kulcs DatumformatumVizsgalat{Tar::Felhasznalo, AlkulcsBeallitasok,
                                              u"Dátumformátum vizsgálat induláskor", u"1"};
// Checked by the database creation: does the server keep the letter ő?
inline constexpr Kulcs EkezetVizsgalat{Tar::Felhasznalo, AlkulcsBeallitasok, u"Ékezet vizsgálat induláskor",
                                       u"1"};
inline constexpr Kulcs LegutolsoFelhasznalo{Tar::Felhasznalo, AlkulcsBeallitasok, u"Legutolsó felhasználó",
                                            u"Rendszergazda"};
inline constexpr Kulcs LegutolsoCeg{Tar::Felhasznalo, AlkulcsBeallitasok, u"Legutolsó cég", u"0"};
// Picture file of the main window's background; empty means "hatter-kv-uj.jpg" of the program folder.
inline constexpr Kulcs Hatterkep{Tar::Felhasznalo, AlkulcsBeallitasok, u"Háttérkép", u""};
inline constexpr Kulcs FrissitesekKeresese{Tar::Felhasznalo, AlkulcsBeallitasok, u"Frissítések keresése",
                                           u"1"};
// Day count of the last online check, so that it runs at most once a day.
inline constexpr Kulcs UtolsoOnlineEllenorzes{Tar::Felhasznalo, AlkulcsBeallitasok,
                                              u"LastTryConnectToKorvelline", u"0"};

// Folders last used by the file dialogs ("Mentés path" has a run-time default: MentesPath()).
inline constexpr Kulcs PdfPath{Tar::Felhasznalo, AlkulcsBeallitasok, u"PDF path", u"C:\\"};
inline constexpr Kulcs XlsPath{Tar::Felhasznalo, AlkulcsBeallitasok, u"XLS path", u"C:\\"};

// Voucher editor and filters.
// "Aktuális", "Utolsó dátum" or "Utolsó rögzítés".
inline constexpr Kulcs DatumFelajanlas{Tar::Felhasznalo, AlkulcsBeallitasok, u"Dátum felajánlás",
                                       u"Aktuális"};
inline constexpr Kulcs FigyelmeztetesElteroTargyev{Tar::Felhasznalo, AlkulcsBeallitasok,
                                                   u"Figyelmeztetés eltérő tárgyév esetén", u"1"};
// Item index: "0" one-line, "1" three-line entry (also picks the register's column layout).
inline constexpr Kulcs HaromSorosRogzites{Tar::Felhasznalo, AlkulcsBeallitasok, u"3 soros rögzítés", u"0"};
// "OFF", "AUTO" or "AUTO+POPUP".
inline constexpr Kulcs TorzsKeresesModja{Tar::Felhasznalo, AlkulcsBeallitasok, u"Törzs keresés módja",
                                         u"AUTO+POPUP"};
inline constexpr Kulcs NyomtatasiElokep{Tar::Felhasznalo, AlkulcsBeallitasok, u"Nyomtatási előkép", u"1"};
inline constexpr Kulcs FolyamatosRogzites{Tar::Felhasznalo, AlkulcsBeallitasok, u"Folyamatos rögzítés", u"0"};
inline constexpr Kulcs FolyamatosRogzitesUzenet{Tar::Felhasznalo, AlkulcsBeallitasok,
                                                u"Folyamatos rögzítés közben üzenet", u"0"};
inline constexpr Kulcs BizonylatnyomtatasKerdes{Tar::Felhasznalo, AlkulcsBeallitasok,
                                                u"Bizonylatnyomtatás kérdés", u"1"};
inline constexpr Kulcs KilepesKerdes{Tar::Felhasznalo, AlkulcsBeallitasok, u"Program kilépéskor üzenet",
                                     u"1"};
inline constexpr Kulcs KimutatasElottSzures{Tar::Felhasznalo, AlkulcsBeallitasok,
                                            u"Kimutatások előtt mindig legyen szűrés", u"0"};
// "-", "EV", "HO", "HET" or "NAP".
inline constexpr Kulcs SzuresDatumIntervallum{Tar::Felhasznalo, AlkulcsBeallitasok,
                                              u"Szűrés dátum intervallum", u"EV"};

// Backup reminders and automatic backup ("Automatamentés útvonal" has a run-time default:
// AutomataMentesUtvonal()).
inline constexpr Kulcs MentesFigyelmeztetesNap{Tar::Felhasznalo, AlkulcsBeallitasok,
                                               u"Mentés figyelmeztetés nap", u"7"};
// "0" off, "1" once a day, "2" at every exit.
inline constexpr Kulcs AutomataMentes{Tar::Felhasznalo, AlkulcsBeallitasok, u"Automatamentés programból",
                                      u"1"};
// How many daily automatic backups of a company to keep; "0" keeps all.
inline constexpr Kulcs AutomataMentesMaxFajlok{Tar::Felhasznalo, AlkulcsBeallitasok,
                                               u"Automatamentés max fájlok", u"5"};

// Printing.
inline constexpr Kulcs Nyomtato{Tar::Felhasznalo, AlkulcsBeallitasok, u"Nyomtató", u"Default"};
inline constexpr Kulcs Talca{Tar::Felhasznalo, AlkulcsBeallitasok, u"Tálca", u"Default"};
inline constexpr Kulcs PdfBetukBeagyazasa{Tar::Felhasznalo, AlkulcsBeallitasok, u"PDF AutoEmbedFonts", u"1"};
// "0" one-sided, "1" printer collation, "2" simulated collation.
inline constexpr Kulcs Duplex{Tar::Felhasznalo, AlkulcsBeallitasok, u"Duplex", u"0"};
// List report margins in millimetres. The left and right ones are only read, never written.
inline constexpr Kulcs MargoFelso{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó felső", u"8"};
inline constexpr Kulcs MargoAlso{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó alsó", u"8"};
inline constexpr Kulcs MargoBalAllo{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó bal (ALLO)", u"7"};
inline constexpr Kulcs MargoJobbAllo{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó jobb (ALLO)", u"7"};
inline constexpr Kulcs MargoBalFekvo{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó bal (FEKVO)", u"8"};
inline constexpr Kulcs MargoJobbFekvo{Tar::Felhasznalo, AlkulcsBeallitasok, u"Margó jobb (FEKVO)", u"8"};
// Top and bottom margins of the printer set-up's voucher form; no document uses that form today.
inline constexpr Kulcs BizonylatMargoFelso{Tar::Felhasznalo, AlkulcsBeallitasok, u"BIZONYLAT Margó felső",
                                           u"8"};
inline constexpr Kulcs BizonylatMargoAlso{Tar::Felhasznalo, AlkulcsBeallitasok, u"BIZONYLAT Margó alsó",
                                          u"8"};
// Zoom of the print preview, separately for portrait and landscape documents: mode
// "zsWholePage", "zsPageWidth", "zs100Percent" or "zsPercentage", and the percentage.
inline constexpr Kulcs ElokepZoomAllo{Tar::Felhasznalo, AlkulcsBeallitasok, u"PreviewForm Zoomsetting (ALLO)",
                                      u"zs100Percent"};
inline constexpr Kulcs ElokepZoomFekvo{Tar::Felhasznalo, AlkulcsBeallitasok,
                                       u"PreviewForm Zoomsetting (FEKVO)", u"zs100Percent"};
inline constexpr Kulcs ElokepZoomSzazalekAllo{Tar::Felhasznalo, AlkulcsBeallitasok,
                                              u"PreviewForm ZoomPercentage (ALLO)", u"100"};
inline constexpr Kulcs ElokepZoomSzazalekFekvo{Tar::Felhasznalo, AlkulcsBeallitasok,
                                               u"PreviewForm ZoomPercentage (FEKVO)", u"100"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Nyomtatás": options remembered by the print windows.

inline constexpr Kulcs ListaBetutipus{Tar::Felhasznalo, AlkulcsNyomtatas, u"Lista font name",
                                      u"Palatino Linotype"};

// Voucher list. Type "E" simple, "R" detailed.
inline constexpr Kulcs BizonylatlistaTipus{Tar::Felhasznalo, AlkulcsNyomtatas, u"Bizonylatnyomtatás_tipus",
                                           u"E"};
inline constexpr Kulcs BizonylatlistaDatum{Tar::Felhasznalo, AlkulcsNyomtatas, u"Bizonylatnyomtatás_dátum",
                                           u"1"};
inline constexpr Kulcs BizonylatlistaSatirozas{Tar::Felhasznalo, AlkulcsNyomtatas,
                                               u"Bizonylatnyomtatás_satírozás", u"1"};
inline constexpr Kulcs BizonylatlistaRacsozas{Tar::Felhasznalo, AlkulcsNyomtatas,
                                              u"Bizonylatnyomtatás_rácsozás", u"0"};

// Cash report.
inline constexpr Kulcs PenztarjelentesBizonylatszammal{Tar::Felhasznalo, AlkulcsNyomtatas,
                                                       u"Pénztárjelentés bizonylatszámmal", u"1"};
inline constexpr Kulcs PenztarjelentesSatirozas{Tar::Felhasznalo, AlkulcsNyomtatas,
                                                u"Pénztárjelentés_satírozás", u"1"};
inline constexpr Kulcs PenztarjelentesAutomatikusCimletezes{Tar::Felhasznalo, AlkulcsNyomtatas,
                                                            u"Pénztárjelentés automatikus címletezés", u"0"};
inline constexpr Kulcs PenztarjelentesCimletezesNelkul{Tar::Felhasznalo, AlkulcsNyomtatas,
                                                       u"Pénztárjelentés címletezés nélkül", u"0"};
inline constexpr Kulcs PenztarjelentesRacsozas{Tar::Felhasznalo, AlkulcsNyomtatas,
                                               u"Pénztárjelentés_rácsozás", u"0"};

// Monthly average balance.
inline constexpr Kulcs HaviatlagDatum{Tar::Felhasznalo, AlkulcsNyomtatas, u"Haviátlag_dátum", u"1"};
inline constexpr Kulcs HaviatlagSatirozas{Tar::Felhasznalo, AlkulcsNyomtatas, u"Haviátlag_satírozás", u"1"};
inline constexpr Kulcs HaviatlagRacsozas{Tar::Felhasznalo, AlkulcsNyomtatas, u"Haviátlag_rácsozás", u"0"};

// Chart printing. Margins in millimetres.
inline constexpr Kulcs GrafikonFekvo{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon fekvo", u"1"};
inline constexpr Kulcs GrafikonKozepre{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon középre", u"1"};
inline constexpr Kulcs GrafikonPeldanyszam{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon példányszám", u"1"};
inline constexpr Kulcs GrafikonHatterszinEltavolitas{Tar::Felhasznalo, AlkulcsNyomtatas,
                                                     u"Grafikon hatterszin eltavolitas", u"0"};
inline constexpr Kulcs GrafikonMargoBal{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon margó bal", u"15"};
inline constexpr Kulcs GrafikonMargoJobb{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon margó jobb", u"15"};
inline constexpr Kulcs GrafikonMargoFelso{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon margó felso", u"15"};
inline constexpr Kulcs GrafikonMargoAlso{Tar::Felhasznalo, AlkulcsNyomtatas, u"Grafikon margó alsó", u"15"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Színek": the user-adjustable part of the colour scheme.

inline constexpr Kulcs SzinAktualisSor{Tar::Felhasznalo, AlkulcsSzinek, u"Aktuális sor", u"16777215"};
inline constexpr Kulcs SzinFigyelmeztetes{Tar::Felhasznalo, AlkulcsSzinek, u"Házipénztár figyelmeztetés",
                                          u"8421631"};
inline constexpr Kulcs SzinZaras{Tar::Felhasznalo, AlkulcsSzinek, u"Házipénztár zárás", u"12632256"};
inline constexpr Kulcs SzinRontott{Tar::Felhasznalo, AlkulcsSzinek, u"Házipénztár rontott", u"8421631"};
inline constexpr Kulcs SzinListaSatir{Tar::Felhasznalo, AlkulcsSzinek, u"Lista nyomtatás brush", u"14474460"};
inline constexpr Kulcs SzinBevetelBizonylat{Tar::Felhasznalo, AlkulcsSzinek, u"Bevétel bizonylat brush",
                                            u"0"};
inline constexpr Kulcs SzinKiadasBizonylat{Tar::Felhasznalo, AlkulcsSzinek, u"Kiadás bizonylat brush", u"0"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "AblakMeret": remembered window sizes, "MAX" or width "x" height, one
// value per window named after the window's object name. Other windows: AblakMeret().

inline constexpr Kulcs AblakMeretFoablak{Tar::Felhasznalo, AlkulcsAblakMeret, u"MainForm", u"800x720"};
// The print preview stores "MAX" here before its first restore when the value is absent.
inline constexpr Kulcs AblakMeretElokep{Tar::Felhasznalo, AlkulcsAblakMeret, u"PreviewForm", u""};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "GridParameter": column layouts of the list windows, as
// name "&" width "|" for each visible column. Master-data grids: GridTorzsadatok().

inline constexpr Kulcs GridHazipenztarHaromSoros{Tar::Felhasznalo, AlkulcsGridParameter,
                                                 u"Hazipenztar V2 FULL", u""};
inline constexpr Kulcs GridHazipenztarEgySoros{Tar::Felhasznalo, AlkulcsGridParameter,
                                               u"Hazipenztar V2 SIMPLE", u""};
inline constexpr Kulcs GridCegek{Tar::Felhasznalo, AlkulcsGridParameter, u"Cégek karbantartása V2", u""};
inline constexpr Kulcs GridFelhasznalok{Tar::Felhasznalo, AlkulcsGridParameter,
                                        u"Felhasználói fiókok karbantartása", u""};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkey "Grafikon": choices of the charts window. The window appends its mode
// to most names; "NORMAL" is the only mode it is ever opened with.

inline constexpr Kulcs GrafikonKimutatas{Tar::Felhasznalo, AlkulcsGrafikon, u"Lista NORMAL",
                                         u"Időszaki forgalom"};
inline constexpr Kulcs GrafikonBontas{Tar::Felhasznalo, AlkulcsGrafikon, u"Bontás NORMAL", u"Havi"};
inline constexpr Kulcs Grafikon3D{Tar::Felhasznalo, AlkulcsGrafikon, u"3D NORMAL", u"1"};
// "smsValue" values, "smsPercent" percentages.
inline constexpr Kulcs GrafikonFelirat{Tar::Felhasznalo, AlkulcsGrafikon, u"Mark NORMAL", u"smsValue"};
inline constexpr Kulcs GrafikonFeliratTargyev3{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-3 MarkOn NORMAL",
                                               u"1"};
inline constexpr Kulcs GrafikonFeliratTargyev2{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-2 MarkOn NORMAL",
                                               u"1"};
inline constexpr Kulcs GrafikonFeliratTargyev1{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-1 MarkOn NORMAL",
                                               u"1"};
inline constexpr Kulcs GrafikonFeliratTargyev{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev MarkOn NORMAL",
                                              u"1"};
// Series colours (no mode suffix); defaults are palette entries 1, 2, 6 and 12 of the charts window.
inline constexpr Kulcs GrafikonSzinTargyev3{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-3 Color",
                                            u"11796479"};
inline constexpr Kulcs GrafikonSzinTargyev2{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-2 Color",
                                            u"11337177"};
inline constexpr Kulcs GrafikonSzinTargyev1{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev-1 Color",
                                            u"15576423"};
inline constexpr Kulcs GrafikonSzinTargyev{Tar::Felhasznalo, AlkulcsGrafikon, u"Targyev Color", u"5728247"};
// "OSZLOP", "VONAL", "TERULET" or "KOR".
inline constexpr Kulcs GrafikonStilus{Tar::Felhasznalo, AlkulcsGrafikon, u"Stilus NORMAL", u"OSZLOP"};
inline constexpr Kulcs GrafikonPontonkentiSzin{Tar::Felhasznalo, AlkulcsGrafikon, u"ColorEachPoint NORMAL",
                                               u"1"};
// "PARTNER NEVE", "JOGCIM" or "SZOVEG".
inline constexpr Kulcs GrafikonVillamszures{Tar::Felhasznalo, AlkulcsGrafikon, u"Villamszures NORMAL",
                                            u"JOGCIM"};
// "Targyev" (no comparison), "Targyev-1", "Targyev-2" or "Targyev-3".
inline constexpr Kulcs GrafikonOsszehasonlitas{Tar::Felhasznalo, AlkulcsGrafikon, u"Hason targyevek NORMAL",
                                               u"Targyev"};
// Folder last used for saving a chart picture.
inline constexpr Kulcs GrafikonPath{Tar::Felhasznalo, AlkulcsGrafikon, u"Grafikon path", u"C:\\"};

// ---------------------------------------------------------------------------------------------
// Per-user values, subkeys "Running" and "Rendszeruzenet".

// "1" lets start-up try to start a local database server service; "0" after that failed once.
inline constexpr Kulcs SzerverSzolgaltatasInditas{Tar::Felhasznalo, AlkulcsRunning, u"SQLAgent", u"1"};
inline constexpr Kulcs RendszeruzenetekEngedelyezese{Tar::Felhasznalo, AlkulcsRendszeruzenet,
                                                     u"Rendszeruzenetek engedelyezese", u"1"};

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
constexpr Kulcs AdatimportFajl(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"XLSutvonal-file", u""};
}
// First and last spreadsheet rows to read.
constexpr Kulcs AdatimportInduloSor(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"Indulosor", u"2"};
}
constexpr Kulcs AdatimportZaroSor(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"Zarosor", u"2"};
}
// Column letters; empty means no column.
constexpr Kulcs AdatimportOszlopDatum(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopDatum", u""};
}
constexpr Kulcs AdatimportOszlopPartner(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopPartner", u""};
}
constexpr Kulcs AdatimportOszlopBizonylatszam(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopBizonylatszam", u""};
}
constexpr Kulcs AdatimportOszlopBrutto(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopBrutto", u""};
}
constexpr Kulcs AdatimportOszlopJogcim(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopJogcim", u""};
}
constexpr Kulcs AdatimportOszlopSzoveg(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopSzoveg", u""};
}
constexpr Kulcs AdatimportOszlopMelleklet(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"OszlopMelleklet", u""};
}
// "1" skips rows that already exist as vouchers.
constexpr Kulcs AdatimportAutomatikusKihagyas(ImportFajta f)
{
    return {Tar::Felhasznalo, adatimportAlkulcs(f), u"Automatikus kihagyás", u"1"};
}

// ---------------------------------------------------------------------------------------------
// Keys whose name or default is known only at run time.

// Default of SQLPASS: the older built-in password (the value of "SQLPASS régi", passed in as
// regiJelszo) when OLDSQLPASS is exactly "1", otherwise the current one. The result is a secret.
QString SQLPassAlapertek(const QString &oldSqlPass, QStringView regiJelszo = SQLPassRegi.alapertek);

// "Beállítások"/"Mentés path": folder last used for manual backup and restore; defaults to the
// program folder.
KulcsPeldany MentesPath(const QString &programUtvonal);
// "Beállítások"/"Automatamentés útvonal": folder of the automatic backups; defaults to the
// program folder + "/Automatikus mentés".
KulcsPeldany AutomataMentesUtvonal(const QString &programUtvonal);

// "Beállítások"/"Utoljára rögzített dátum CÉGID" + company ID: day count of the last voucher
// date recorded in that company, for the voucher editor's "Utolsó rögzítés" date proposal.
// Absent (empty) until the first voucher is recorded.
KulcsPeldany UtoljaraRogzitettDatum(int cegId);

// "AblakMeret"/window name: the remembered size of that window. Only the main window ("MainForm",
// compared without regard to letter case) has a default, "800x720".
KulcsPeldany AblakMeret(const QString &ablakNev);

// "GridParameter"/layout key: the column layout of one grid; empty while none is stored.
KulcsPeldany GridParameter(const QString &racsNev);
// Layout of a master-data grid: "Torzsadatok_" + the name of the query behind the grid.
KulcsPeldany GridTorzsadatok(const QString &lekerdezesNev);

// "Rendszeruzenet"/"Olvasott uzenet_" + message number: "1" once the user asked not to see that
// system message again.
KulcsPeldany OlvasottUzenet(QStringView uzenetSzam);
KulcsPeldany OlvasottUzenet(int uzenetSzam);

// ---------------------------------------------------------------------------------------------

// Every fixed key above, the import keys of both kinds included, in the order of this file.
const QList<Kulcs> &osszes();

} // namespace tb::beallitas
