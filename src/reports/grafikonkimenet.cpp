/*
 * Turns the chart window's rendered picture into output. Print settings go to and from the
 * registry and become an A4 page and a picture box. The picture is wrapped into a one-band
 * printable document, and picture files are named, located, encoded and written. Loading clamps
 * what the registry holds, while saving stores values unchanged, so ranges are enforced on the way
 * in.
 */
#include "grafikonkimenet.h"

#include "beallitasok.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

int Margo(int mm)
{
    // Keeps a margin in 0..50 mm: -5 reads as 0, 80 as 50.
    return qBound(0, mm, 50);
}

} // namespace

GrafikonNyomtatasBeallitas GrafikonNyomtatasBetoltes(const RegistryStore &registry)
{
    GrafikonNyomtatasBeallitas b;
    // Copies outside 1..999 are pulled to the nearest end, so 0 prints once and 1500 prints 999
    // times.
    b.peldany = qBound(1, registry.get(beallitas::GrafikonPeldanyszam), 999);
    b.balMargo = Margo(registry.get(beallitas::GrafikonMargoBal));
    b.jobbMargo = Margo(registry.get(beallitas::GrafikonMargoJobb));
    b.felsoMargo = Margo(registry.get(beallitas::GrafikonMargoFelso));
    b.alsoMargo = Margo(registry.get(beallitas::GrafikonMargoAlso));
    b.fekvo = registry.get(beallitas::GrafikonFekvo);
    b.kozepre = registry.get(beallitas::GrafikonKozepre);
    b.hatterNelkul = registry.get(beallitas::GrafikonHatterszinEltavolitas);
    return b;
}

void GrafikonNyomtatasMentes(RegistryStore &registry, const GrafikonNyomtatasBeallitas &b)
{
    // Values are stored as given; only GrafikonNyomtatasBetoltes clamps them when they are read
    // back.
    registry.set(beallitas::GrafikonPeldanyszam, b.peldany);
    registry.set(beallitas::GrafikonMargoBal, b.balMargo);
    registry.set(beallitas::GrafikonMargoJobb, b.jobbMargo);
    registry.set(beallitas::GrafikonMargoFelso, b.felsoMargo);
    registry.set(beallitas::GrafikonMargoAlso, b.alsoMargo);
    registry.set(beallitas::GrafikonFekvo, b.fekvo);
    registry.set(beallitas::GrafikonKozepre, b.kozepre);
    registry.set(beallitas::GrafikonHatterszinEltavolitas, b.hatterNelkul);
}

Oldalbeallitas GrafikonOldal(const GrafikonNyomtatasBeallitas &b)
{
    Oldalbeallitas o;
    o.papir = QPageSize::A4;
    o.tajolas = b.fekvo ? QPageLayout::Landscape : QPageLayout::Portrait;
    o.margok = QMarginsF(b.balMargo, b.felsoMargo, b.jobbMargo, b.alsoMargo);
    return o;
}

QRectF GrafikonKepHely(const GrafikonNyomtatasBeallitas &b)
{
    // On landscape A4 with 15 mm margins the paper is 297 x 210, so the box sits at (15, 15) and
    // is 266 x 179 mm.
    const QSizeF papir = GrafikonOldal(b).meret();
    return {double(b.balMargo), double(b.felsoMargo), papir.width() - b.balMargo - b.jobbMargo - 1,
            papir.height() - b.felsoMargo - b.alsoMargo - 1};
}

Nyomtatvany GrafikonNyomtatvany(const QImage &kep, const QString &cim,
                                const GrafikonNyomtatasBeallitas &beallitas)
{
    Nyomtatvany n;
    // Only the title's first line names the document: a title "Sales\nYearly" is named from
    // "Sales" after cleaning.
    n.dokumentumNev = FajlnevTisztitas(cim.section(u'\n', 0, 0));
    n.oldal = GrafikonOldal(beallitas);
    n.nyomtato.peldany = beallitas.peldany;
    // The builder keeps copies of the picture, settings and name, then takes orientation and
    // margins from the page it is given, so a changed printer setup moves the box; int() truncates
    // margins to whole millimetres.
    n.osszeallitas = [kep, beallitas, nev = n.dokumentumNev](const Oldalbeallitas &oldal) {
        GrafikonNyomtatasBeallitas b = beallitas;
        b.fekvo = oldal.tajolas == QPageLayout::Landscape;
        b.balMargo = int(oldal.margok.left());
        b.felsoMargo = int(oldal.margok.top());
        b.jobbMargo = int(oldal.margok.right());
        b.alsoMargo = int(oldal.margok.bottom());
        const QRectF hely = GrafikonKepHely(b);
        Jelentes j;
        j.dokumentumNev = nev;
        j.oldal = oldal;
        Cella c;
        // Top is 0 because cell positions are relative to their band; the band is as tall as the
        // box, so the picture gets all of it.
        c.hely = QRectF(hely.left(), 0, hely.width(), hely.height());
        c.kep = kep;
        c.kepKozepre = b.kozepre;
        j.cim.magassag = hely.height();
        j.cim.fajta = SavFajta::Cim;
        j.cim.cellak << c;
        return j;
    };
    return n;
}

KepFormatum KepFormatumFajlnevbol(const QString &fajlnev)
{
    const QString kit = QFileInfo(fajlnev).suffix().toLower();
    // suffix() is the text after the last dot, so "a.tar.SVG" is Svg, and a name without an
    // extension falls through to Bmp.
    if (kit == u"svg"_s)
        return KepFormatum::Svg;
    if (kit == u"png"_s)
        return KepFormatum::Png;
    return KepFormatum::Bmp;
}

QString KepSzuro()
{
    return u"Bitmap kép fájlok (*.bmp);;PNG kép fájlok (*.png);;SVG vektoros kép fájlok (*.svg)"_s;
}

QString KepFajlnevJavaslat(const QString &mappa, const QString &cim)
{
    return QDir(mappa).filePath(FajlnevTisztitas(cim.section(u'\n', 0, 0)) + u".bmp"_s);
}

QString KepMappa(const QString &tarolt)
{
    if (!tarolt.isEmpty() && QFileInfo(tarolt).isDir())
        return tarolt;
    return QDir::homePath();
}

QString KepMappaFajlbol(const QString &fajlnev)
{
    return QFileInfo(fajlnev).absolutePath();
}

bool KepFajlIras(const QString &fajlnev, const QByteArray &tartalom)
{
    QSaveFile fajl(fajlnev);
    // Empty content is refused before the file is opened, so a failed encoding leaves no empty
    // picture file behind.
    if (tartalom.isEmpty() || !fajl.open(QIODevice::WriteOnly))
        return false;
    if (fajl.write(tartalom) != tartalom.size()) {
        fajl.cancelWriting();
        return false;
    }
    return fajl.commit();
}

QByteArray KepKodolas(const QImage &kep, KepFormatum formatum)
{
    QByteArray bajtok;
    QBuffer puffer(&bajtok);
    puffer.open(QIODevice::WriteOnly);
    if (kep.isNull() || !kep.save(&puffer, formatum == KepFormatum::Png ? "PNG" : "BMP"))
        return {};
    return bajtok;
}

} // namespace tb
