/*
 * Holds the preview's zoom and print-dialog logic, without widgets. It stores zoom modes by name
 * in the settings, with separate keys for landscape and portrait, computes the effective
 * percentage of each mode and steps the zoom in and out. It also converts a Nyomtatvany's printer
 * setup into the dialog's editable values and back. BeallitasKezdoErtekek fills the dialog, the
 * *Kilepes functions normalize fields as they are left, RendbenIgazitas tidies the values on OK,
 * and BeallitasokAlkalmazasa writes them back.
 */
#include "elokep.h"

#include "beallitasok.h"
#include "registry.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

struct ZoomNev
{
    ZoomMod mod;
    QStringView nev;
};

// These names are what the settings store; ZoomModErtelmezes reads an unknown name as 100 %.
constexpr ZoomNev ZoomNevek[] = {
    {ZoomMod::EgeszOldal, u"zsWholePage"},
    {ZoomMod::OldalSzelesseg, u"zsPageWidth"},
    {ZoomMod::Szazszazalek, u"zs100Percent"},
    {ZoomMod::Szazalek, u"zsPercentage"},
};

// The percentage a step starts from: the chosen one, or the effective one of the other modes.
int KiindulasiSzazalek(const Zoom &zoom, double hatalyos)
{
    // Stepping from a fitting mode starts at its rounded effective percentage, and the result is
    // always percentage mode.
    return zoom.mod == ZoomMod::Szazalek ? zoom.szazalek : int(std::lround(hatalyos));
}

// A whole number, or nothing.
std::optional<int> Szam(const QString &szoveg)
{
    bool ok = false;
    // Surrounding spaces are ignored, and any non-integer text gives nothing.
    const int n = szoveg.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QString ZoomModNev(ZoomMod mod)
{
    for (const ZoomNev &z : ZoomNevek) {
        if (z.mod == mod)
            return z.nev.toString();
    }
    return {};
}

ZoomMod ZoomModErtelmezes(const QString &nev)
{
    for (const ZoomNev &z : ZoomNevek) {
        if (z.nev == nev)
            return z.mod;
    }
    return ZoomMod::Szazszazalek;
}

double HatalyosSzazalek(const Zoom &zoom, const QSizeF &papirMm, const QSizeF &hely, double dpi)
{
    // Converts paper millimetres to pixels at 100 %: for example, 210 mm at 96 dpi is about 793.7
    // px.
    const double szelesseg = papirMm.width() / 25.4 * dpi; // pixels at 100 %
    const double magassag = papirMm.height() / 25.4 * dpi;
    switch (zoom.mod) {
    case ZoomMod::Szazszazalek:
        return 100;
    case ZoomMod::Szazalek:
        return zoom.szazalek;
    case ZoomMod::OldalSzelesseg:
        // Fit to width: 600 px of space on 793.7 px of paper gives about 75.6 %. The result is at
        // least 1 %, and a paper of zero width falls back to 100.
        return szelesseg > 0 ? std::max(1.0, 100 * hely.width() / szelesseg) : 100;
    case ZoomMod::EgeszOldal:
        if (szelesseg <= 0 || magassag <= 0)
            return 100;
        // Whole page takes the smaller of the two ratios, so both the width and the height fit.
        return std::max(1.0, 100 * std::min(hely.width() / szelesseg, hely.height() / magassag));
    }
    return 100;
}

Zoom Nagyitas(const Zoom &zoom, double hatalyos)
{
    const int p = KiindulasiSzazalek(zoom, hatalyos);
    // At or above the limit the zoom is returned unchanged, keeping its mode.
    if (p >= ZoomMaximum)
        return zoom;
    return {ZoomMod::Szazalek, std::min(p + ZoomLepes, ZoomMaximum)};
}

Zoom Kicsinyites(const Zoom &zoom, double hatalyos)
{
    const int p = KiindulasiSzazalek(zoom, hatalyos);
    if (p <= ZoomMinimum)
        return zoom;
    return {ZoomMod::Szazalek, std::max(p - ZoomLepes, ZoomMinimum)};
}

Zoom ZoomBetoltes(const RegistryStore &registry, bool fekvo)
{
    Zoom zoom;
    zoom.mod =
        ZoomModErtelmezes(registry.read(fekvo ? beallitas::ElokepZoomFekvo : beallitas::ElokepZoomAllo));
    // A percentage is read only in percentage mode, and a stored value outside the limits is
    // clamped.
    if (zoom.mod == ZoomMod::Szazalek) {
        const int p =
            registry.get(fekvo ? beallitas::ElokepZoomSzazalekFekvo : beallitas::ElokepZoomSzazalekAllo);
        zoom.szazalek = std::clamp(p, ZoomMinimum, ZoomMaximum);
    }
    return zoom;
}

void ZoomMentes(RegistryStore &registry, bool fekvo, const Zoom &zoom)
{
    // The percentage is written only in percentage mode; otherwise the stored one is left as it
    // was.
    registry.write(fekvo ? beallitas::ElokepZoomFekvo : beallitas::ElokepZoomAllo, ZoomModNev(zoom.mod));
    if (zoom.mod == ZoomMod::Szazalek)
        registry.set(fekvo ? beallitas::ElokepZoomSzazalekFekvo : beallitas::ElokepZoomSzazalekAllo,
                     zoom.szazalek);
}

NyomtatasiBeallitasok BeallitasKezdoErtekek(const Nyomtatvany &nyomtatvany, const QString &oldalLista)
{
    NyomtatasiBeallitasok b;
    const NyomtatoBeallitas &ny = nyomtatvany.nyomtato;
    // An empty printer or tray shows as the default entry.
    b.nyomtato = ny.nyomtato.isEmpty() ? AlapertelmezettNev : ny.nyomtato;
    b.talca = ny.talca.isEmpty() ? AlapertelmezettNev : ny.talca;
    b.duplex = ny.duplex;
    b.peldany = std::max(ny.peldany, 1);
    // The margins are rounded to whole numbers for the dialog's fields.
    b.felsoMargo = int(std::lround(nyomtatvany.oldal.margok.top()));
    b.alsoMargo = int(std::lround(nyomtatvany.oldal.margok.bottom()));
    // The page list decides the range. Empty means all pages. Text with a dash is a range: "3-5"
    // gives 3 to 5, and "-5" leaves the start empty. Anything else means the current page.
    if (oldalLista.isEmpty()) {
        b.tartomany = OldalTartomany::Osszes;
    } else if (const qsizetype kotojel = oldalLista.indexOf(u'-'); kotojel >= 0) {
        b.tartomany = OldalTartomany::Resz;
        b.oldaltol = oldalLista.left(kotojel).trimmed();
        b.oldalig = oldalLista.mid(kotojel + 1).trimmed();
    } else {
        b.tartomany = OldalTartomany::Aktualis;
    }
    return b;
}

QString PeldanyszamKilepes(const QString &szoveg)
{
    const std::optional<int> n = Szam(szoveg);
    // Blank, non-numeric, zero or negative copies become "1"; " 7 " becomes "7".
    return !n || *n < 1 ? u"1"_s : QString::number(*n);
}

QString OldalszamKilepes(const QString &szoveg)
{
    // A page field may stay blank, but text, zero or a negative number becomes "1".
    if (szoveg.trimmed().isEmpty())
        return {};
    const std::optional<int> n = Szam(szoveg);
    return !n || *n <= 0 ? u"1"_s : QString::number(*n);
}

void RendbenIgazitas(NyomtatasiBeallitasok &ertekek)
{
    // A "0" in either page field clears it; if a range then has both sides blank, it becomes all
    // pages.
    for (QString *mezo : {&ertekek.oldaltol, &ertekek.oldalig}) {
        if (mezo->trimmed() == u"0"_s)
            mezo->clear();
    }
    if (ertekek.tartomany == OldalTartomany::Resz && ertekek.oldaltol.trimmed().isEmpty() &&
        ertekek.oldalig.trimmed().isEmpty())
        ertekek.tartomany = OldalTartomany::Osszes;
}

bool SzelsosegesMargok(const NyomtatasiBeallitasok &ertekek)
{
    return ertekek.felsoMargo + ertekek.alsoMargo > 100;
}

QString OldalListaSzoveg(const NyomtatasiBeallitasok &ertekek, int aktualisOldal)
{
    switch (ertekek.tartomany) {
    case OldalTartomany::Osszes:
        return {};
    case OldalTartomany::Aktualis:
        return QString::number(aktualisOldal);
    case OldalTartomany::Resz:
        // Rebuilds the "from-to" form that BeallitasKezdoErtekek parses, and either side may be
        // empty.
        return ertekek.oldaltol.trimmed() + u'-' + ertekek.oldalig.trimmed();
    }
    return {};
}

bool BeallitasokAlkalmazasa(const NyomtatasiBeallitasok &ertekek, Nyomtatvany &nyomtatvany)
{
    NyomtatoBeallitas &ny = nyomtatvany.nyomtato;
    ny.peldany = std::max(ertekek.peldany, 1);
    ny.nyomtato = ertekek.nyomtato;
    ny.talca = ertekek.talca;
    ny.duplex = ertekek.duplex;
    // Collation is always turned on.
    ny.levalogatas = true;
    QMarginsF &m = nyomtatvany.oldal.margok;
    // Comparing the rounded margins returns true only when a margin was actually set.
    if (ertekek.felsoMargo == int(std::lround(m.top())) && ertekek.alsoMargo == int(std::lround(m.bottom())))
        return false;
    m.setTop(ertekek.felsoMargo);
    m.setBottom(ertekek.alsoMargo);
    return true;
}

} // namespace tb
