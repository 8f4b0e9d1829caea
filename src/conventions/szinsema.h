#pragma once

// The colour scheme of every window: eleven fixed colours and the user-adjustable ones from the
// per-user subkey "Színek". Colours are stored as Windows colour numbers
// (red + 256 * green + 65536 * blue).

#include <QColor>

namespace tb {

class RegistryStore;

// A Windows colour number as a colour; numbers outside 0..0xFFFFFF give black.
QColor WindowsSzin(qint64 szam);
// And back.
qint64 WindowsSzinSzam(const QColor &szin);

struct Szinsema
{
    QColor hatter{228, 235, 252};     // background of windows and panels
    QColor fejlec{Qt::white};         // heading strip
    QColor fejlecSzoveg{Qt::black};   // heading text
    QColor link{0, 84, 198};          // clickable labels
    QColor elvalaszto{255, 128, 0};   // separator under the heading
    QColor gomb{228, 235, 252};       // face of the shape buttons
    QColor gombsav{211, 219, 248};    // button strip and 75-pixel main buttons
    QColor infoHatter{255, 255, 213}; // information boxes
    QColor infoKeret{60, 114, 171};   // border of information boxes
    QColor sotetPanel{45, 45, 46};    // dark notice panel of the main window
    QColor sotetPanelSzoveg{195, 195, 195};
    // From the settings.
    QColor aktualisSor;
    QColor figyelmeztetes;
    QColor zaras;
    QColor rontott;
    QColor listaSatir;
    QColor bevetelBizonylat;
    QColor kiadasBizonylat;
};

// The scheme with the user's colours read from "Színek" (defaults where a value is missing or
// not a number).
Szinsema SzinsemaBetoltes(const RegistryStore &registry);

} // namespace tb
