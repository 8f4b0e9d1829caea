#pragma once

// What leaves the chart window: the printed page with the chart as its one picture, and the
// picture files. No widgets: the window renders the chart into an image or an SVG painter and
// hands it over.

#include "nyomtatvany.h"

#include <QImage>
#include <QRectF>
#include <QString>

namespace tb {

class RegistryStore;

// The chart print window's settings, per user in "Nyomtatás".
struct GrafikonNyomtatasBeallitas
{
    int peldany = 1;   // 1-999
    int balMargo = 15; // mm, 0-50
    int jobbMargo = 15;
    int felsoMargo = 15;
    int alsoMargo = 15;
    bool fekvo = true;
    bool kozepre = true;
    bool hatterNelkul = false; // "Háttérszín eltávolítása": the chart printed on white

    friend bool operator==(const GrafikonNyomtatasBeallitas &, const GrafikonNyomtatasBeallitas &) = default;
};

// Reads the settings; copies below 1 read as 1, margins are kept between 0 and 50.
GrafikonNyomtatasBeallitas GrafikonNyomtatasBetoltes(const RegistryStore &registry);
void GrafikonNyomtatasMentes(RegistryStore &registry, const GrafikonNyomtatasBeallitas &beallitas);

// The page of the settings: A4 in the chosen orientation with the chosen margins.
Oldalbeallitas GrafikonOldal(const GrafikonNyomtatasBeallitas &beallitas);
// The picture's box on that page, in mm from the paper's corner: the paper less the margins,
// less 1 mm each way (179 x 266 mm on portrait A4 with 15 mm margins).
QRectF GrafikonKepHely(const GrafikonNyomtatasBeallitas &beallitas);

// The document: one title band holding the chart picture, proportions kept, centred in its box
// when asked. The document name is the chart's title made fit for a file name.
Nyomtatvany GrafikonNyomtatvany(const QImage &kep, const QString &cim,
                                const GrafikonNyomtatasBeallitas &beallitas);

// The resolution a chart is rendered at for the printed page and the PDF.
inline constexpr int GrafikonNyomtatasDpi = 200;

// The picture formats of "Grafikon mentése képként", chosen by the file name's extension in any
// letter case: ".svg" a vector picture, ".png" PNG, anything else a bitmap (BMP).
enum class KepFormatum
{
    Png,
    Bmp,
    Svg
};
KepFormatum KepFormatumFajlnevbol(const QString &fajlnev);
// The save dialog's filter, the bitmap first as the default.
QString KepSzuro();
// The proposed file name in `mappa`: the title's first line made fit for a file name, ".bmp".
QString KepFajlnevJavaslat(const QString &mappa, const QString &cim);
// The folder the save dialog starts in: the remembered one when it exists, else the home folder.
QString KepMappa(const QString &tarolt);
// The folder part of a chosen file, as it is remembered.
QString KepMappaFajlbol(const QString &fajlnev);

// Writes the bytes through a file that takes the name only when complete; false on failure.
bool KepFajlIras(const QString &fajlnev, const QByteArray &tartalom);
// The image as PNG or BMP bytes; empty when it cannot be encoded.
QByteArray KepKodolas(const QImage &kep, KepFormatum formatum);

} // namespace tb
