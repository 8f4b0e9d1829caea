#pragma once

// What the settings window does with data, without widgets: its categories with their
// permissions and help topics, the values of each panel read from their stores, the choices of
// its lists, the checks before saving (each answering with its message and the field to focus)
// and the saves. The window (windows/beallitasfoform.*) only moves values between its controls
// and these routines.
//
// Company values are read and written through the open company's settings (BEALLITASOK on the
// run's MainConnection), per-user values through the registry store, each by its catalogue key.

#include "money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tb {

class AppContext;

namespace beallitasfo {

enum class Panel
{
    Fo,
    Cimadatok,
    Altalanos,
    Bizonylat,
    Kezeles,
    Nyomtato,
    Szinek
};

// A category button of the start panel and the panel it opens.
struct Kategoria
{
    Panel panel;
    QString gomb;     // object name of the button
    QString felirat;  // its caption, also the panel's heading
    QString jog;      // function code checked before the panel opens
    QString panelNev; // object name of the panel
    QString sugo;     // help topic of the panel
};
// The six categories in the order of the start panel.
const QList<Kategoria> &Kategoriak();
const Kategoria *KategoriaPanel(Panel panel);
// May the current user open the category's panel? A refusal has been shown.
bool KategoriaMegnyithato(AppContext &context, Panel panel);
inline const QString FoSugoTema = QStringLiteral("beallitasok.htm");

// A failed check: the warning (title "Figyelmeztetés") and the object name of the field to focus.
// An empty message means the save went through.
struct Eredmeny
{
    QString uzenet;
    QString mezo;
    bool sikeres = true;

    static Eredmeny Hiba(QString uzenet, QString mezo) { return {std::move(uzenet), std::move(mezo), false}; }
    // Stopped without a message: a question answered No, or a failed write already warned about.
    static Eredmeny Megallt() { return {{}, {}, false}; }
};

// The items of a drop-down list and the stored text of each.
struct Valasztek
{
    QStringList feliratok;
    QStringList ertekek;
    int ervenytelenIndex = 0; // shown for a stored text without an item

    int index(const QString &tarolt) const;
    QString ertek(int index) const;
};

// ---------------------------------------------------------------------------------------------
// "Céges címadatok"

struct CimAdatok
{
    QString cegnev; // the company's name, shown only
    QString orszag;
    QString iranyitoszam;
    QString varos;
    QString cim;
    QString adoszam;
    QString listaSor1;
    QString listaSor2;
    bool keszitoNyomtatasa = false;
};
CimAdatok CimadatokBetoltes(AppContext &context);
// Writes the trimmed texts; always succeeds apart from a company value that cannot be written
// (warned about; the others are still written).
Eredmeny CimadatokMentes(AppContext &context, const CimAdatok &adatok);

// ---------------------------------------------------------------------------------------------
// "Általános beállítások"

struct AltalanosAdatok
{
    bool szamozasModosithato = true; // the company had no voucher when the panel was read
    QString elotag;
    bool kulonSorszam = true;
    QString induloBevetel; // as typed
    QString induloKiadas;
    bool szigoru = false;
    QString nyitoEgyenleg; // as typed; empty is 0
    QString maxNapiZaro;   // as typed; empty is 0
    bool torzsNev = true;
    bool torzsJogcim = true;
    bool torzsSzoveg = true;
};
AltalanosAdatok AltalanosBetoltes(AppContext &context);
Valasztek SorszamozasValasztek();
Valasztek UzemmodValasztek();
// The text of the "Automata törzsfelvitel" setting for the ticked boxes.
QString AutomataTorzsfelvitelSzoveg(bool nev, bool jogcim, bool szoveg);

// The checks in their order, then one writing transaction that checks again what another
// workstation may have changed since the panel was read (a first voucher, a closed period, a
// negative day) and writes the values. `betoltott` is what the panel showed when it opened.
// The question about a changed opening balance is asked through the context's messages.
Eredmeny AltalanosMentes(AppContext &context, const AltalanosAdatok &betoltott, const AltalanosAdatok &uj);
// The opening balance alone, as typed (`nyitoEgyenleg`), through the same checks and writes; the
// panel's other values stay as stored.
Eredmeny NyitoEgyenlegMentes(AppContext &context, const QString &nyitoEgyenleg);

// ---------------------------------------------------------------------------------------------
// "Bizonylat beállításai"

struct BizonylatAdatok
{
    QString papirTipus;     // "A4", "A5"
    QString egyLapon;       // "1", "3"
    QString bevetelPeldany; // "1".."9"
    QString kiadasPeldany;
    QString betutipus;
    qint64 bevetelSzin = 0; // Windows colour numbers
    qint64 kiadasSzin = 0;
};
BizonylatAdatok BizonylatBetoltes(AppContext &context);
Eredmeny BizonylatMentes(AppContext &context, const BizonylatAdatok &adatok);
inline const QStringList PapirTipusok{QStringLiteral("A4"), QStringLiteral("A5")};
// "1" and "3"; on A5 paper only "1".
QStringList EgyLaponValasztek(const QString &papirTipus);
inline constexpr qint64 SzinesBevetel = 235;    // RGB 235, 0, 0
inline constexpr qint64 SzinesKiadas = 9532226; // RGB 66, 115, 145

// The print fonts offered: the families of the list that are installed, in its order, and the
// default print font always (printed in its metric-compatible stand-in where it is missing).
QStringList BetutipusKinalat(const QStringList &telepitett);
// The offered font that shows a stored name: itself, else the default print font, else the first.
QString BetutipusValasztott(const QString &tarolt, const QStringList &kinalat);

// ---------------------------------------------------------------------------------------------
// "Kezelési beállítások"

struct KezelesAdatok
{
    bool enterNavigacio = true;
    QString datumFelajanlas;
    bool elteroTargyev = true;
    int rogzitesMod = 0;
    QString torzsKereses;
    bool nyomtatasiElokep = true;
    bool folyamatos = false;
    bool folyamatosUzenet = false;
    bool nyomtatasKerdes = true;
    bool gorgetes = false; // "MOUSEWHEELROUTINGCHECK" is "0"
    bool kilepesKerdes = true;
    bool szuroAblak = false;
    QString szuresIdoszak;
    int mentesFigyelmeztetes = 7; // 0 off, 1..31 days
    int automataMentes = 1;       // item index
    QString megtartottMentesek;   // stored text: "3", "5", ..., "0" for all
    QString automataMentesHelye;
};
KezelesAdatok KezelesBetoltes(AppContext &context);
Valasztek DatumFelajanlasValasztek();
Valasztek RogzitesModValasztek();
Valasztek TorzsKeresesValasztek();
Valasztek SzuresIdoszakValasztek();
Valasztek MentesFigyelmeztetesValasztek();
Valasztek AutomataMentesValasztek();
Valasztek MegtartottMentesekValasztek();
// The warning asked before the scrolling of inactive windows is allowed.
QString GorgetesFigyelmeztetes();
// The refusal of an automatic-backup folder `mappa` that backups cannot be written into, for
// the reason `ok` (AutomataMentesMappaHiba).
QString AutomataMentesHelyeHiba(const QString &mappa, const QString &ok);
// Newly ticked scrolling asks first; No saves nothing (the caller unticks the box). A folder of
// the automatic backups that cannot be written into is refused (while they are on), and nothing
// is saved. The run state follows the written values through the context
// (AppContext::beallitasValtozott).
Eredmeny KezelesMentes(AppContext &context, const KezelesAdatok &betoltott, const KezelesAdatok &uj);

// ---------------------------------------------------------------------------------------------
// "Nyomtató beállítások"

struct NyomtatoAdatok
{
    QString nyomtato; // stored name, "Default" for the default printer
    QString talca;
    int pdfBeagyazas = 1;
    int duplex = 0;
    QString margoFelso; // as typed
    QString margoAlso;
    qint64 listaSatir = 0;
    QString listaBetutipus;
};
NyomtatoAdatok NyomtatoBetoltes(AppContext &context);
Valasztek PdfValasztek();
Valasztek DuplexValasztek();
// "Default" first, then the printers of the computer.
QStringList NyomtatoKinalat(AppContext &context);
// "Default" first, then the trays of the printer.
QStringList TalcaKinalat(AppContext &context, const QString &nyomtato);
// Margins over 100 mm together ask first; No saves nothing.
Eredmeny NyomtatoMentes(AppContext &context, const NyomtatoAdatok &adatok);

// ---------------------------------------------------------------------------------------------
// "Színek testre szabása"

struct SzinAdatok
{
    qint64 aktualisSor = 0;
    qint64 figyelmeztetes = 0;
    qint64 zaras = 0;
    qint64 rontott = 0;
    QString betumeret; // as typed
};
SzinAdatok SzinekBetoltes(AppContext &context);
// The grid font size from 7 to 14.
Eredmeny SzinekMentes(AppContext &context, const SzinAdatok &adatok);

} // namespace beallitasfo
} // namespace tb
