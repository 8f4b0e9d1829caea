/*
 * Converts between QColor and the Windows colour number, and builds the colour scheme. The fixed
 * colours come from Szinsema's defaults, and the seven user colours are read from the per-user
 * colour settings in the registry.
 */
#include "szinsema.h"

#include "beallitasok.h"
#include "registry.h"

namespace tb {

QColor WindowsSzin(qint64 szam)
{
    if (szam < 0 || szam > 0xFFFFFF)
        return QColor(Qt::black);
    // The low byte is red and the high byte is blue. Worked example: 0x0000FF gives pure red, and
    // 0xFF0000 gives pure blue.
    return QColor(int(szam & 0xFF), int((szam >> 8) & 0xFF), int((szam >> 16) & 0xFF));
}

qint64 WindowsSzinSzam(const QColor &szin)
{
    // Alpha is dropped, so WindowsSzin(WindowsSzinSzam(c)) returns c as an opaque colour.
    return qint64(szin.red()) + 256 * qint64(szin.green()) + 65536 * qint64(szin.blue());
}

Szinsema SzinsemaBetoltes(const RegistryStore &registry)
{
    const auto szin = [&](const beallitas::FelhasznaloBeallitas<beallitas::Szinszam> &kulcs) {
        return WindowsSzin(registry.get(kulcs).szam);
    };
    namespace b = beallitas;
    Szinsema s;
    s.aktualisSor = szin(b::SzinAktualisSor);
    s.figyelmeztetes = szin(b::SzinFigyelmeztetes);
    s.zaras = szin(b::SzinZaras);
    s.rontott = szin(b::SzinRontott);
    s.listaSatir = szin(b::SzinListaSatir);
    s.bevetelBizonylat = szin(b::SzinBevetelBizonylat);
    s.kiadasBizonylat = szin(b::SzinKiadasBizonylat);
    return s;
}

} // namespace tb
