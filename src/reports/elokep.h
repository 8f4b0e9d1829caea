#pragma once

// What the print preview and its printer settings window decide without widgets: the zoom modes
// with their stored names, the zoom steps, the percentage at which a fitting mode shows the page,
// the remembered zoom per orientation, and the settings window's values: the field rules, the
// page list they give and how they change a document.

#include "nyomtatvany.h"

#include <QSizeF>
#include <QString>

namespace tb {

class RegistryStore;

enum class ZoomMod
{
    EgeszOldal,     // "zsWholePage": the whole page fits the viewer
    OldalSzelesseg, // "zsPageWidth": the page's width fills the viewer
    Szazszazalek,   // "zs100Percent": the paper's real size
    Szazalek,       // "zsPercentage": the chosen percentage of the real size
};

// The stored name of a mode, and the mode of a stored name (an unknown name: 100 %).
QString ZoomModNev(ZoomMod mod);
ZoomMod ZoomModErtelmezes(const QString &nev);

inline constexpr int ZoomMinimum = 10;
inline constexpr int ZoomMaximum = 500;
inline constexpr int ZoomLepes = 10;

struct Zoom
{
    ZoomMod mod = ZoomMod::Szazszazalek;
    int szazalek = 100; // used in percentage mode only

    friend bool operator==(const Zoom &, const Zoom &) = default;
};

// The percentage of the paper's real size at which the page shows. The fitting modes use the
// room of the viewer (pixels) and the screen's dots per inch.
double HatalyosSzazalek(const Zoom &zoom, const QSizeF &papirMm, const QSizeF &hely, double dpi);

// Zooming in and out by one step. The fitting modes start from their effective percentage
// rounded to a whole number; nothing changes at the limit (500 % in, 10 % out).
Zoom Nagyitas(const Zoom &zoom, double hatalyos);
Zoom Kicsinyites(const Zoom &zoom, double hatalyos);

// The remembered zoom of portrait or landscape documents ("PreviewForm Zoomsetting (ALLO)" /
// "(FEKVO)"; the percentage only in percentage mode).
Zoom ZoomBetoltes(const RegistryStore &registry, bool fekvo);
void ZoomMentes(RegistryStore &registry, bool fekvo, const Zoom &zoom);

// Which pages the printer settings window prints.
enum class OldalTartomany
{
    Osszes,
    Aktualis,
    Resz
};

// The printer settings window's values. Printer and tray are stored names ("Default" for the
// system's default); the page numbers are the fields' texts.
struct NyomtatasiBeallitasok
{
    QString nyomtato = AlapertelmezettNev;
    QString talca = AlapertelmezettNev;
    bool duplex = false;
    int peldany = 1;
    int felsoMargo = 8; // mm
    int alsoMargo = 8;  // mm
    OldalTartomany tartomany = OldalTartomany::Osszes;
    QString oldaltol;
    QString oldalig;

    friend bool operator==(const NyomtatasiBeallitasok &, const NyomtatasiBeallitasok &) = default;
};

// The values the window opens with: the document's printer setup and top and bottom margins, and
// the range of the page list ("" all pages, "a-b" a range with its trimmed ends, anything else
// the current page).
NyomtatasiBeallitasok BeallitasKezdoErtekek(const Nyomtatvany &nyomtatvany, const QString &oldalLista);

// Leaving the copies field: a number below 1, or no number, gives "1".
QString PeldanyszamKilepes(const QString &szoveg);
// Leaving a page number field: an empty field stays empty, 0 or less gives "1".
QString OldalszamKilepes(const QString &szoveg);

// What "&Rendben" makes of the values: a page number "0" is emptied, and a range with both ends
// empty prints every page.
void RendbenIgazitas(NyomtatasiBeallitasok &ertekek);
// Top and bottom margins that leave too little of the paper: the window asks before accepting.
bool SzelsosegesMargok(const NyomtatasiBeallitasok &ertekek);

// The page list the values print: "" every page, the current page's number, or "from-to".
QString OldalListaSzoveg(const NyomtatasiBeallitasok &ertekek, int aktualisOldal);

// Puts the values into the document's printer setup (copies, printer, tray, duplex, collation
// on) and, when the top or bottom margin differs from the document's, both margins. True when the
// margins changed, so that the pages have to be generated again.
bool BeallitasokAlkalmazasa(const NyomtatasiBeallitasok &ertekek, Nyomtatvany &nyomtatvany);

} // namespace tb
