/*
 * Turns a document description into pages and sends them to a printer or a PDF file. Generalas
 * asks the document's assembler for bands in its page setup, rewrites the font family when one is
 * set, and paginates. Nyomtatas plans the sends and resolves the printer name. It then hands each
 * send to the printer service with a painting callback, or gathers the pages into one PDF file.
 * The setup helpers fill a document's printer, margins and font from per-user settings, and the
 * PDF path remembers its folder between runs.
 */
#include "nyomtatvany.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nyomtatasterv.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString PdfHibaUzenet =
    u"A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a fájlhoz, vagy "
    u"nincs jogosultsága a mentéshez!"_s;

int MmErtek(int ertek, int alap)
{
    // A negative stored value means unset and gives the default; 0 is kept. For example, -1 gives
    // 8 and 0 gives 0.
    return ertek >= 0 ? ertek : alap;
}

// The remembered PDF folder, or the home folder when it is not an existing folder here.
QString PdfMappa(const RegistryStore &registry)
{
    const QString mappa = registry.read(beallitas::PdfPath);
    return QFileInfo(mappa).isDir() ? mappa : QDir::homePath();
}

void PdfMappaMentes(RegistryStore &registry, const QString &fajl)
{
    QString mappa = QFileInfo(fajl).absolutePath();
    // The folder is stored with a trailing slash.
    if (!mappa.endsWith(u'/'))
        mappa += u'/';
    registry.write(beallitas::PdfPath, mappa);
}

// Writes the pages given in `oldalak` (from 1, repeats allowed) into one PDF file; an existing
// file is replaced only by a complete new one.
bool PdfOldalakIrasa(const TordeltJelentes &tordelt, const QList<int> &oldalak, const QString &fajlnev)
{
    // QSaveFile writes aside and replaces the target only on commit(), so every early return below
    // leaves an existing file untouched.
    QSaveFile fajl(fajlnev);
    if (!fajl.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter iro(&fajl);
        iro.setTitle(tordelt.dokumentumNev);
        iro.setCreator(u"KORVELLINE Tallerbox"_s);
        // A layout without margins puts the painter's origin at the paper's corner, as OldalFestes
        // expects.
        if (!iro.setPageLayout(QPageLayout(QPageSize(tordelt.oldal.papir), tordelt.oldal.tajolas, QMarginsF(),
                                           QPageLayout::Millimeter)))
            return false;
        QPainter festo;
        if (!festo.begin(&iro))
            return false;
        // For example, a writer reporting 1200 dpi gives about 47.2 device units per millimetre.
        const double egysegPerMm = iro.resolution() / 25.4;
        bool elso = true;
        for (const int oldal : oldalak) {
            // Out-of-range pages are skipped silently, and repeated numbers are painted again.
            if (oldal < 1 || oldal > tordelt.oldalak.size())
                continue;
            // The writer starts on a page, so a new page is opened only before the second and
            // later pages.
            if (!elso && !iro.newPage())
                return false;
            elso = false;
            OldalFestes(festo, tordelt.oldalak.at(oldal - 1), egysegPerMm);
        }
        if (!festo.end())
            return false;
    }
    return fajl.commit();
}

// Whether the family is installed; the font database names families that several foundries
// make with the foundry in brackets ("P052 [urw]").
bool Telepitett(const QStringList &telepitett, const QString &csalad)
{
    for (const QString &t : telepitett) {
        const qsizetype zarojel = t.indexOf(u" ["_s);
        // The name is compared up to the bracket, ignoring case. For example, "p052 [urw]" matches
        // "P052", and a name without a bracket is compared whole.
        if (QStringView(t).first(zarojel < 0 ? t.size() : zarojel).compare(csalad, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Asks for the PDF file in the remembered folder, remembers its folder and writes the pages
// there; the warning when writing fails. The file written, or empty when cancelled or failed.
QString PdfKivalasztasEsIras(AppContext &context, const TordeltJelentes &tordelt, const QList<int> &oldalak,
                             const QString &dokumentumNev, const QString &cim, QObject *szulo,
                             const IrasKeret &keret = {})
{
    RegistryStore &registry = context.registry();
    const QString javaslat = QDir(PdfMappa(registry)).filePath(PdfFajlnevJavaslat(dokumentumNev));
    QString fajl = context.fajlDialogus().saveFileName(szulo, cim, javaslat, u"PDF dokumentumok (*.pdf)"_s);
    if (fajl.isEmpty())
        return {};
    // The extension is appended when missing, so "lista" becomes "lista.pdf".
    if (!fajl.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        fajl += u".pdf"_s;
    // The folder is remembered before writing, so it is kept even when the write fails.
    PdfMappaMentes(registry, fajl);
    bool sikeres = false;
    {
        WaitCursor varakozas(context.cursor());
        const auto iras = [&] {
            return PdfOldalakIrasa(tordelt, oldalak, fajl);
        };
        // keret receives the write as a callable and returns its result, so a caller can wrap the
        // write.
        sikeres = keret ? keret(iras) : iras();
    }
    if (!sikeres) {
        context.FigyelmeztetoUzenet(PdfHibaUzenet);
        return {};
    }
    return fajl;
}

QList<int> OsszesOldal(int oldalSzam)
{
    QList<int> oldalak;
    for (int i = 1; i <= oldalSzam; ++i)
        oldalak << i;
    return oldalak;
}

} // namespace

QString AlapertelmezettCsere(const QString &nev)
{
    // The internal name and the displayed label are swapped both ways, so one function converts in
    // either direction.
    if (nev == AlapertelmezettNev)
        return AlapertelmezettFelirat;
    if (nev == AlapertelmezettFelirat)
        return AlapertelmezettNev;
    return nev;
}

TordeltJelentes Nyomtatvany::Generalas() const
{
    // Without an assembler the document is empty, yet pagination still gives one page.
    Jelentes jelentes = osszeallitas ? osszeallitas(oldal) : Jelentes{};
    jelentes.dokumentumNev = dokumentumNev;
    jelentes.oldal = oldal;
    if (!betutipus.isEmpty()) {
        // Bands repeated as copies share their cells, and cells of a band share their fonts: each
        // list and each font is changed once, so that the copies stay shared.
        QHash<const Cella *, QList<Cella>> atirtSavok;
        // Keeping the originals alive stops a freed list's address from being reused by another
        // list and giving a false hit.
        QList<QList<Cella>> eredetiek; // keeps the keys' lists alive
        QHash<QFont, QFont> betuk;
        const auto csere = [&](QList<Cella> &cellak) {
            if (cellak.isEmpty())
                return;
            if (const auto kesz = atirtSavok.constFind(cellak.constData()); kesz != atirtSavok.cend()) {
                cellak = *kesz;
                return;
            }
            eredetiek.append(cellak);
            // The key is taken before the loop, whose non-const access detaches cellak from its
            // copies.
            const Cella *kulcs = cellak.constData();
            for (Cella &cella : cellak) {
                // Fonts are keyed by their original value, so equal fonts map to one rewritten
                // font object.
                auto uj = betuk.find(cella.betu);
                if (uj == betuk.end()) {
                    QFont betu = cella.betu;
                    betu.setFamily(betutipus);
                    uj = betuk.insert(cella.betu, betu);
                }
                cella.betu = *uj;
            }
            atirtSavok.insert(kulcs, cellak);
        };
        for (Sav *sav : {&jelentes.cim, &jelentes.fejlec, &jelentes.osszesito, &jelentes.lablec})
            csere(sav->cellak);
        for (Sav &sav : jelentes.torzs)
            csere(sav.cellak);
    }
    return Tordeles(jelentes);
}

void ListaNyomtatoBeallitas(const RegistryStore &registry, Nyomtatvany &nyomtatvany, bool bizonylatMargok)
{
    NyomtatoBeallitas &ny = nyomtatvany.nyomtato;
    ny.peldany = 1;
    ny.nyomtato = registry.read(beallitas::Nyomtato);
    ny.talca = registry.read(beallitas::Talca);
    // Two-sided printing is on unless the user's mode is one-sided.
    ny.duplex = registry.get(beallitas::Duplex) != beallitas::DuplexMod::Egyoldalas;
    ny.levalogatas = true;
    QMarginsF &m = nyomtatvany.oldal.margok;
    // Vouchers have their own top and bottom margins; the side margins depend only on orientation.
    if (bizonylatMargok) {
        m.setTop(MmErtek(registry.get(beallitas::BizonylatMargoFelso), 8));
        m.setBottom(MmErtek(registry.get(beallitas::BizonylatMargoAlso), 8));
    } else {
        m.setTop(MmErtek(registry.get(beallitas::MargoFelso), 8));
        m.setBottom(MmErtek(registry.get(beallitas::MargoAlso), 8));
    }
    if (nyomtatvany.fekvo()) {
        m.setLeft(MmErtek(registry.get(beallitas::MargoBalFekvo), 8));
        m.setRight(MmErtek(registry.get(beallitas::MargoJobbFekvo), 8));
    } else {
        m.setLeft(MmErtek(registry.get(beallitas::MargoBalAllo), 7));
        m.setRight(MmErtek(registry.get(beallitas::MargoJobbAllo), 7));
    }
}

QString PalatinoCsalad(const QStringList &telepitett)
{
    // The candidates are tried in order, and the first installed one wins. If none is installed,
    // the configured name is returned anyway.
    for (const QString &csalad :
         {PalatinoBetutipus, u"P052"_s, u"TeX Gyre Pagella"_s, u"URW Palladio L"_s, u"Palatino"_s}) {
        if (Telepitett(telepitett, csalad))
            return csalad;
    }
    return PalatinoBetutipus;
}

BetutipusValasztas BetutipusFeloldas(const QString &beallitott, const QStringList &telepitett)
{
    // A blank setting means the default Palatino choice.
    const QString nev = beallitott.trimmed().isEmpty() ? PalatinoBetutipus : beallitott.trimmed();
    if (nev == PalatinoBetutipus)
        return {PalatinoCsalad(telepitett), {}};
    if (Telepitett(telepitett, nev))
        return {nev, {}};
    // A family that is not installed falls back to the Palatino choice and carries a warning for
    // the user.
    return {PalatinoCsalad(telepitett),
            u"A beállításokban megadott "_s + nev + u" betűtípus nincs telepítve ezen a gépen!\n"_s +
                u"A nyomtatáshoz használt helyettesítő betűtípus: "_s + PalatinoBetutipus};
}

void NyomtatasiBetutipusBeallitas(AppContext &context, Nyomtatvany &nyomtatvany, bool bizonylat,
                                  bool kihagyhato)
{
    QString beallitott;
    if (bizonylat) {
        beallitott = context.beallitasok().read(beallitas::BizonylatBetutipus);
    } else {
        beallitott = context.beallitasok().read(beallitas::ListaBetutipus);
    }
    const BetutipusValasztas valasztas = BetutipusFeloldas(beallitott, QFontDatabase::families());
    if (!valasztas.figyelmeztetes.isEmpty())
        context.FigyelmeztetoUzenet(valasztas.figyelmeztetes);
    // This is true only when the setting names the default family and no warning was raised.
    const bool palatino = valasztas.figyelmeztetes.isEmpty() && beallitott.trimmed() == PalatinoBetutipus;
    // Leaving betutipus empty makes Generalas keep the cells' fonts as built.
    if (kihagyhato && palatino && nyomtatvany.betutipus.isEmpty())
        return;
    nyomtatvany.betutipus = valasztas.csalad;
}

QString PdfFajlnevJavaslat(const QString &dokumentumNev)
{
    QString nev = dokumentumNev;
    // Dots are removed, so "a.b" becomes "ab.pdf".
    nev.remove(u'.');
    return nev + u".pdf"_s;
}

bool PDFMentes(AppContext &context, const TordeltJelentes &oldalak, const QString &dokumentumNev,
               QObject *szulo, const IrasKeret &keret)
{
    const QString fajl = PdfKivalasztasEsIras(context, oldalak, OsszesOldal(int(oldalak.oldalak.size())),
                                              dokumentumNev, u"PDF fájl mentése"_s, szulo, keret);
    if (fajl.isEmpty())
        return false;
    // The open question comes only after a successful write. A failure to open only warns, and the
    // save still counts as done.
    if (context.uzenetek().question(u"Szeretné most megnyitni a PDF dokumentumot?"_s, u"Kérdés"_s,
                                    MessageService::Answer::Yes) == MessageService::Answer::Yes &&
        !context.asztal().openUrl(QUrl::fromLocalFile(fajl)))
        context.FigyelmeztetoUzenet(u"A PDF dokumentumot nem sikerült megnyitni, mert nincs hozzá társítva "
                                    u"megjelenítő alkalmazás!"_s);
    return true;
}

QString NyomtatoFeloldas(AppContext &context, const QString &nyomtato)
{
    const PrinterService &szolgaltatas = context.nyomtatok();
    // The PDF pseudo-printer passes through unchanged.
    if (nyomtato == PdfNyomtatoNev)
        return PdfNyomtatoNev;
    // An installed printer named explicitly is used first, then the system default, then the first
    // printer, then PDF.
    if (nyomtato != AlapertelmezettNev && szolgaltatas.printers().contains(nyomtato))
        return nyomtato;
    const QString alap = szolgaltatas.defaultPrinter();
    if (!alap.isEmpty())
        return alap;
    const QStringList nyomtatok = szolgaltatas.printers();
    return nyomtatok.isEmpty() ? PdfNyomtatoNev : nyomtatok.first();
}

QStringList TalcaFeliratok(AppContext &context, const QString &nyomtatoFelirat)
{
    // The default label is always the first entry.
    QStringList talcak{AlapertelmezettFelirat};
    const QString nyomtato = AlapertelmezettCsere(nyomtatoFelirat);
    if (nyomtato != PdfNyomtatoNev) {
        const QString feloldott = NyomtatoFeloldas(context, nyomtato);
        // Trays are listed only when a real printer resolves.
        if (feloldott != PdfNyomtatoNev)
            talcak << context.nyomtatok().trays(feloldott);
    }
    return talcak;
}

bool Nyomtatas(AppContext &context, const Nyomtatvany &nyomtatvany, const TordeltJelentes &oldalak,
               const QString &oldalLista, QObject *szulo)
{
    const NyomtatoBeallitas &ny = nyomtatvany.nyomtato;
    const QList<NyomtatasiKuldes> kuldesek =
        NyomtatasTervezes(ny.peldany, ny.duplex, context.beallitasok().get(beallitas::Duplex), oldalLista,
                          int(oldalak.oldalak.size()));
    const QString nyomtato = NyomtatoFeloldas(context, ny.nyomtato);

    // For example, two copies of pages 1..3 become the order 1,2,3,1,2,3 in one file.
    if (nyomtato == PdfNyomtatoNev) {
        // The PDF output makes the copies itself: each send's pages, once per copy, collated.
        QList<int> sorrend;
        for (const NyomtatasiKuldes &k : kuldesek) {
            for (int p = 0; p < k.peldany; ++p)
                sorrend += k.oldalak;
        }
        return !PdfKivalasztasEsIras(context, oldalak, sorrend, FajlnevTisztitas(nyomtatvany.dokumentumNev),
                                     u"Nyomtatás PDF fájlba"_s, szulo)
                    .isEmpty();
    }

    PrinterService::Job feladat;
    feladat.printer = nyomtato;
    feladat.tray = ny.talca;
    feladat.documentName = nyomtatvany.dokumentumNev;
    feladat.paperMm = QPageSize(oldalak.oldal.papir).size(QPageSize::Millimeter);
    feladat.landscape = oldalak.oldal.tajolas == QPageLayout::Landscape;
    feladat.collate = ny.levalogatas;
    // The callback ignores page numbers outside the document.
    const auto festes = [&oldalak](int oldal, QPainter &festo, double egysegPerMm) {
        if (oldal >= 1 && oldal <= oldalak.oldalak.size())
            OldalFestes(festo, oldalak.oldalak.at(oldal - 1), egysegPerMm);
    };
    WaitCursor varakozas(context.cursor());
    // Each send is one job. The first failure warns and stops, and later sends are not submitted.
    for (const NyomtatasiKuldes &k : kuldesek) {
        feladat.pages = k.oldalak;
        feladat.copies = k.peldany;
        feladat.duplex = k.duplex;
        if (!context.nyomtatok().print(feladat, festes)) {
            context.FigyelmeztetoUzenet(u"A dokumentum nyomtatása nem sikerült! Ellenőrizze, hogy a(z) "_s +
                                        nyomtato + u" nyomtató be van-e kapcsolva és elérhető-e!"_s);
            return false;
        }
    }
    return true;
}

} // namespace tb
