#pragma once

// A printable document and what every print run shares: its printer setup, the per-user printer
// settings, the print font, sending the pages to a printer or to the built-in PDF output, and
// saving as PDF. No widgets: dialogs and messages go through the context's services.

#include "jelentes.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace tb {

class AppContext;
class RegistryStore;

// The name that means the system's default printer or tray; lists show it as "Alapértelmezett".
inline const QString AlapertelmezettNev = QStringLiteral("Default");
inline const QString AlapertelmezettFelirat = QStringLiteral("Alapértelmezett");
// The built-in PDF output, offered among the printers: printing to it writes a PDF file.
inline const QString PdfNyomtatoNev = QStringLiteral("PDF fájlba nyomtatás");
// The font every layout is designed in.
inline const QString PalatinoBetutipus = QStringLiteral("Palatino Linotype");

// "Default" gives "Alapértelmezett", "Alapértelmezett" gives "Default", any other name itself.
QString AlapertelmezettCsere(const QString &nev);

// A document's own printer setup; changes made in the preview last for that one document.
struct NyomtatoBeallitas
{
    QString nyomtato = AlapertelmezettNev;
    QString talca = AlapertelmezettNev;
    int peldany = 1;
    bool duplex = false;
    bool levalogatas = true;
};

// A document as the preview and the print routines see it: its bands are built anew for each
// page setup, so that changed margins paginate it again.
struct Nyomtatvany
{
    using Osszeallito = std::function<Jelentes(const Oldalbeallitas &oldal)>;

    QString dokumentumNev;
    Oldalbeallitas oldal;
    NyomtatoBeallitas nyomtato;
    QString betutipus; // when not empty, the font family of every cell
    Osszeallito osszeallitas;

    bool fekvo() const { return oldal.tajolas == QPageLayout::Landscape; }
    // The bands for the current page setup, in the chosen font, flowed into pages.
    TordeltJelentes Generalas() const;
};

// Loads the per-user printer, tray, duplex and margins into a list document: one copy,
// collation on, left and right margins by orientation. With `bizonylatMargok` the top and bottom
// margins come from the "BIZONYLAT " values.
void ListaNyomtatoBeallitas(const RegistryStore &registry, Nyomtatvany &nyomtatvany, bool bizonylatMargok);

// The installed family that prints Palatino Linotype: itself, or a metric-compatible clone.
QString PalatinoCsalad(const QStringList &telepitett);

struct BetutipusValasztas
{
    QString csalad;         // the family to print in
    QString figyelmeztetes; // not empty when the chosen font is missing
};
// Resolves the chosen font among the installed families: a missing font other than Palatino
// Linotype is replaced by Palatino Linotype with a warning.
BetutipusValasztas BetutipusFeloldas(const QString &beallitott, const QStringList &telepitett);

// Chooses the print font ("Bizonylat font name" of the company for vouchers, "Lista font name"
// of the user for lists), warns when it is missing and sets it on the document. With
// `kihagyhato` a document left in Palatino Linotype keeps its own families.
void NyomtatasiBetutipusBeallitas(AppContext &context, Nyomtatvany &nyomtatvany, bool bizonylat,
                                  bool kihagyhato);

// The proposed PDF file name: the document name without its dots, plus ".pdf".
QString PdfFajlnevJavaslat(const QString &dokumentumNev);

// What runs around the writing of a file once it was chosen (a please-wait window): it calls
// `iras` and returns its result.
using IrasKeret = std::function<bool(const std::function<bool()> &iras)>;

// Saves the pages as a PDF file: save dialog in the remembered folder, the folder remembered,
// the warning on failure, and the offer to open the file. True when the file was written.
// `keret`, when given, runs around the writing alone, not around the dialog and the questions.
bool PDFMentes(AppContext &context, const TordeltJelentes &oldalak, const QString &dokumentumNev,
               QObject *szulo, const IrasKeret &keret = {});

// Prints the pages on the document's printer ("Default": the system default, or the PDF output
// when the computer has none) with its copies, duplex and the page list. Two-sided copies are
// sent one by one when "Duplex" is "2". Printing to the PDF output asks for the file. True when
// every send was accepted.
bool Nyomtatas(AppContext &context, const Nyomtatvany &nyomtatvany, const TordeltJelentes &oldalak,
               const QString &oldalLista, QObject *szulo);

// The printer a document's printer name stands for: the system default for "Default" and for a
// printer that is no longer installed; the PDF output when there is no printer at all.
QString NyomtatoFeloldas(AppContext &context, const QString &nyomtato);

// The tray list of a printer list's entry (shown names): "Alapértelmezett", then the trays of the
// printer it stands for; the PDF output has none of its own.
QStringList TalcaFeliratok(AppContext &context, const QString &nyomtatoFelirat);

} // namespace tb
