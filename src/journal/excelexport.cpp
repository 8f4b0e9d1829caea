/*
 * Writes the cash journal list to an .xlsx file with libxlsxwriter. NaploExcelExport checks the
 * row order and the sheet limits, then MunkafuzetIras builds the workbook in a temporary file and
 * copies it over the chosen file only when it is complete. lapIras writes a bold header row, the
 * data rows in the given order with each row's colour, and a totals row for the amount columns.
 * Formatumok creates one format per column, colour case and weight and reuses it.
 * MunkafuzetMentese wraps the export with the file dialog, the remembered folder, the wait cursor,
 * the error message and the offer to open the file.
 */
#include "excelexport.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "services.h"
#include "sorszin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// How a column's values are written: amount, date and number cells become spreadsheet numbers,
// text becomes strings.
enum class Tipus
{
    Szoveg,
    Osszeg,
    Datum,
    Szam
};

Tipus oszlopTipus(NaploOszlop mezo)
{
    switch (mezo) {
    case NaploOszlop::BEVETEL:
    case NaploOszlop::KIADAS:
    case NaploOszlop::EGYENLEG:
    case NaploOszlop::KEREKITES:
    case NaploOszlop::OSSZEG1:
    case NaploOszlop::OSSZEG2:
    case NaploOszlop::OSSZEG3:
        return Tipus::Osszeg;
    case NaploOszlop::DATUM:
        return Tipus::Datum;
    case NaploOszlop::MELLEKLET:
    case NaploOszlop::SORSZAM:
    case NaploOszlop::ID:
    case NaploOszlop::BUILDNO:
        return Tipus::Szam;
    // Every column not listed above is written as text.
    default:
        return Tipus::Szoveg;
    }
}

// Windows colour number (blue-green-red) to the spreadsheet's red-green-blue.
lxw_color_t rgb(qint64 windowsSzin)
{
    // Values outside 0..0xFFFFFF give 0. Otherwise the low and high bytes swap, e.g. 0x123456
    // becomes 0x563412.
    if (windowsSzin < 0 || windowsSzin > 0xFFFFFF)
        return 0;
    const auto n = static_cast<std::uint32_t>(windowsSzin);
    return ((n & 0xFFu) << 16) | (n & 0xFF00u) | ((n >> 16) & 0xFFu);
}

uint8_t lxwIgazitas(Qt::Alignment a)
{
    // Centre is tested before right, so a value with both flags centres; justify and left fall
    // back to left.
    if (a.testFlag(Qt::AlignHCenter))
        return LXW_ALIGN_CENTER;
    if (a.testFlag(Qt::AlignRight))
        return LXW_ALIGN_RIGHT;
    return LXW_ALIGN_LEFT;
}

// The amount as a spreadsheet number: whole forints exactly, a fraction as the nearest double.
double osszegSzam(Money m)
{
    // Whole amounts go through wholePart() and stay exact; only a fraction is divided by Scale.
    if (m.raw() % Money::Scale == 0)
        return static_cast<double>(m.wholePart());
    return static_cast<double>(m.raw()) / static_cast<double>(Money::Scale);
}

QString osszegKep(Money m)
{
    // This text is used only to measure the column width; the cell holds the number with
    // ExcelOsszegFormatum.
    return OsszegFormazas(m, 0) + u" Ft"_s;
}

// The formats of the sheet, made once for each column, colour and weight.
class Formatumok
{
public:
    // m_szinek is kept in the order lezart, rontott, negativ, limit, and format() indexes it with
    // int(eset) − 1. The four colour cases must therefore follow Nincs in that order.
    Formatumok(lxw_workbook *munkafuzet, const QList<ExcelOszlop> &oszlopok, const NaploSorSzinek &szinek)
        : m_munkafuzet(munkafuzet), m_oszlopok(oszlopok), m_szinek{rgb(szinek.lezart), rgb(szinek.rontott),
                                                                   rgb(szinek.negativ), rgb(szinek.limit)}
    {
    }

    // Returns the cached format for the key, otherwise creates one owned by the workbook. nullptr
    // means the library could not add it, and callers treat that as failure.
    lxw_format *format(qsizetype oszlop, NaploSorSzinEset eset, bool felkover)
    {
        const auto kulcs = std::make_tuple(oszlop, int(eset), felkover);
        if (auto it = m_formatumok.find(kulcs); it != m_formatumok.end())
            return it->second;
        lxw_format *f = workbook_add_format(m_munkafuzet);
        if (!f)
            return nullptr;
        const ExcelOszlop &o = m_oszlopok.at(oszlop);
        format_set_align(f, lxwIgazitas(o.igazitas));
        switch (oszlopTipus(o.mezo)) {
        case Tipus::Osszeg:
            format_set_num_format(f, ExcelOsszegFormatum);
            break;
        case Tipus::Datum:
            format_set_num_format(f, ExcelDatumFormatum);
            break;
        default:
            break;
        }
        // Only a coloured case gets a solid fill, so ordinary rows keep the sheet's default
        // background.
        if (eset != NaploSorSzinEset::Nincs) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, m_szinek[std::size_t(int(eset) - 1)]);
        }
        if (felkover)
            format_set_bold(f);
        m_formatumok.emplace(kulcs, f);
        return f;
    }

private:
    lxw_workbook *m_munkafuzet;
    // A reference to the caller's list, so this object must not outlive it; lapIras keeps both in
    // the same scope.
    const QList<ExcelOszlop> &m_oszlopok;
    std::array<lxw_color_t, 4> m_szinek;
    std::map<std::tuple<qsizetype, int, bool>, lxw_format *> m_formatumok;
};

// Writes one value; the text shown for it goes to `kep` (for the column width).
lxw_error cellaIras(lxw_worksheet *lap, lxw_row_t sor, lxw_col_t oszlop, const QVariant &ertek, Tipus tipus,
                    lxw_format *f, QString &kep)
{
    // A null value is written as a blank cell with the format, so the row colour still shows;
    // `kep` is cleared so it does not widen the column.
    if (ertek.isNull()) {
        kep.clear();
        return worksheet_write_blank(lap, sor, oszlop, f);
    }
    switch (tipus) {
    case Tipus::Osszeg: {
        const Money m = ertek.value<Money>();
        kep = osszegKep(m);
        return worksheet_write_number(lap, sor, oszlop, osszegSzam(m), f);
    }
    case Tipus::Datum: {
        const QDate d = ertek.toDate();
        kep = d.toString(u"yyyy.MM.dd."_s);
        // Time is zero, so the cell holds a date only and ExcelDatumFormatum decides how it shows.
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(lap, sor, oszlop, &dt, f);
    }
    case Tipus::Szam: {
        const qint64 n = ertek.toLongLong();
        kep = QString::number(n);
        return worksheet_write_number(lap, sor, oszlop, static_cast<double>(n), f);
    }
    case Tipus::Szoveg:
        break;
    }
    // Text columns, and any value not handled above; an empty text becomes a blank cell rather
    // than an empty string.
    kep = ertek.toString();
    if (kep.isEmpty())
        return worksheet_write_blank(lap, sor, oszlop, f);
    return worksheet_write_string(lap, sor, oszlop, kep.toUtf8().constData(), f);
}

// `sorrend` must list each row index 0..darab−1 exactly once. For three rows {2,0,1} passes,
// {0,0,1} fails on the duplicate and {0,3,1} fails on the range.
bool ervenyesSorrend(const std::vector<std::int32_t> &sorrend, qsizetype darab)
{
    if (sorrend.size() != static_cast<std::size_t>(darab))
        return false;
    std::vector<bool> latott(sorrend.size(), false);
    for (const std::int32_t i : sorrend) {
        if (i < 0 || i >= darab || latott[std::size_t(i)])
            return false;
        latott[std::size_t(i)] = true;
    }
    return true;
}

// Only these four columns get a value in the totals row; the balance column's total is the list's
// difference.
std::optional<Money> osszesen(const NaploLista &lista, NaploOszlop mezo)
{
    switch (mezo) {
    case NaploOszlop::BEVETEL:
        return lista.bevetelOsszesen();
    case NaploOszlop::KIADAS:
        return lista.kiadasOsszesen();
    case NaploOszlop::EGYENLEG:
        return lista.osszesenKulonbseg();
    case NaploOszlop::KEREKITES:
        return lista.kerekitesOsszesen();
    default:
        return std::nullopt;
    }
}

// Writes the sheet into `munkafuzet`; false when the library refused something.
bool lapIras(lxw_workbook *munkafuzet, const NaploLista &lista, const QList<ExcelOszlop> &oszlopok,
             const std::vector<std::int32_t> &sorrend, const NaploSorSzinek &szinek)
{
    lxw_worksheet *lap = workbook_add_worksheet(munkafuzet, "Munka1");
    if (!lap)
        return false;
    Formatumok formatumok(munkafuzet, oszlopok, szinek);
    std::vector<qsizetype> szelesseg(std::size_t(oszlopok.size()), 0);
    QString kep;

    // Row 0 holds the bold, uncoloured headers, and each column's width starts from its header's
    // length.
    for (qsizetype c = 0; c < oszlopok.size(); ++c) {
        lxw_format *f = formatumok.format(c, NaploSorSzinEset::Nincs, true);
        if (!f || worksheet_write_string(lap, 0, lxw_col_t(c), oszlopok[c].felirat.toUtf8().constData(), f) !=
                      LXW_NO_ERROR)
            return false;
        szelesseg[std::size_t(c)] = oszlopok[c].felirat.size();
    }

    lxw_row_t sor = 1;
    // Data starts at row 1 in the order of `sorrend`; the constant-memory mode needs rows written
    // in increasing order, which this loop keeps.
    for (const std::int32_t i : sorrend) {
        const NaploSorSzinEset eset = NaploSorSzine(lista, i);
        for (qsizetype c = 0; c < oszlopok.size(); ++c) {
            const NaploOszlop mezo = oszlopok[c].mezo;
            lxw_format *f = formatumok.format(c, eset, false);
            if (!f || cellaIras(lap, sor, lxw_col_t(c), lista.ertek(i, mezo), oszlopTipus(mezo), f, kep) !=
                          LXW_NO_ERROR)
                return false;
            szelesseg[std::size_t(c)] = std::max(szelesseg[std::size_t(c)], kep.size());
        }
        ++sor;
    }

    // The totals row follows directly after the last data row; columns without a total are left
    // empty.
    for (qsizetype c = 0; c < oszlopok.size(); ++c) {
        const std::optional<Money> osszeg = osszesen(lista, oszlopok[c].mezo);
        if (!osszeg)
            continue;
        lxw_format *f = formatumok.format(c, NaploSorSzinEset::Nincs, true);
        if (!f || cellaIras(lap, sor, lxw_col_t(c), QVariant::fromValue(*osszeg), Tipus::Osszeg, f, kep) !=
                      LXW_NO_ERROR)
            return false;
        szelesseg[std::size_t(c)] = std::max(szelesseg[std::size_t(c)], kep.size());
    }

    // Column widths count characters of the default font; bold and the cell margins take about
    // two more.
    for (qsizetype c = 0; c < oszlopok.size(); ++c) {
        // Widths are capped at 100 characters plus 2, e.g. a longest text of 12 gives 14.
        const double w = static_cast<double>(std::min<qsizetype>(szelesseg[std::size_t(c)], 100) + 2);
        if (worksheet_set_column(lap, lxw_col_t(c), lxw_col_t(c), w,
                                 formatumok.format(c, NaploSorSzinEset::Nincs, false)) != LXW_NO_ERROR)
            return false;
    }
    return true;
}

} // namespace

NaploSorSzinEset NaploSorSzine(const NaploLista &lista, qsizetype sor)
{
    // The register's rule; the warning colour is told apart by its reason.
    switch (NaploSorSzinSzabaly(lista, sor)) {
    case NaploSorSzin::Zaras:
        return NaploSorSzinEset::Lezart;
    case NaploSorSzin::Rontott:
        return NaploSorSzinEset::Rontott;
    case NaploSorSzin::Figyelmeztetes:
        // A warning row with a negative balance gets the negative colour; any other warning row
        // gets the limit colour.
        return lista.egyenleg(sor).isNegative() ? NaploSorSzinEset::Negativ : NaploSorSzinEset::Limit;
    case NaploSorSzin::Nincs:
        break;
    }
    return NaploSorSzinEset::Nincs;
}

QString ExcelExportUzenet(ExcelEredmeny eredmeny)
{
    switch (eredmeny) {
    case ExcelEredmeny::Sikeres:
        return {};
    case ExcelEredmeny::MentesHiba:
        return u"Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a "
               u"fájlhoz, "
               u"vagy nincs jogosultsága a mentéshez!"_s;
    case ExcelEredmeny::KeszitesHiba:
        break;
    }
    // KeszitesHiba and any other result share the generic creation message.
    return u"Hiba történt az Excel fájl elkészítése közben!"_s;
}

double ExcelOsszegSzam(Money m)
{
    return osszegSzam(m);
}

ExcelEredmeny MunkafuzetIras(const QString &fajl, const std::function<bool(lxw_workbook *)> &tartalom)
{
    // The library writes the workbook under a name of its own; only a complete file replaces
    // the chosen one, so a failed export leaves an earlier file of that name as it was.
    QTemporaryFile munka;
    // The temporary file only supplies a unique name. It is closed so the library can write to
    // that path, and QTemporaryFile still removes it when this function returns.
    if (!munka.open())
        return ExcelEredmeny::KeszitesHiba;
    const QByteArray munkaNev = QFile::encodeName(munka.fileName());
    munka.close();

    lxw_workbook_options opciok{};
    // In constant-memory mode the library rejects writing to a row above one already written, so
    // content callbacks must go row by row.
    opciok.constant_memory = LXW_TRUE; // rows are written in order and leave memory at once
    lxw_workbook *munkafuzet = workbook_new_opt(munkaNev.constData(), &opciok);
    if (!munkafuzet)
        return ExcelEredmeny::KeszitesHiba;
    // The workbook is closed even when the content failed, which frees it; a failure in either
    // step gives KeszitesHiba.
    const bool irva = tartalom(munkafuzet);
    const lxw_error lezaras = workbook_close(munkafuzet);
    if (!irva || lezaras != LXW_NO_ERROR)
        return ExcelEredmeny::KeszitesHiba;

    QFile kesz(munka.fileName());
    if (!kesz.open(QIODevice::ReadOnly))
        return ExcelEredmeny::KeszitesHiba;
    QSaveFile cel(fajl);
    if (!cel.open(QIODevice::WriteOnly))
        return ExcelEredmeny::MentesHiba;
    // The copy goes in 64 KiB pieces into a QSaveFile, which replaces the target only on commit();
    // cancelWriting() leaves any earlier file untouched.
    while (!kesz.atEnd()) {
        const QByteArray darab = kesz.read(1 << 16);
        if (darab.isEmpty() || cel.write(darab) != darab.size()) {
            cel.cancelWriting();
            // A read error on the temporary file counts as a creation failure, and a write error
            // on the target as a saving failure.
            return kesz.error() != QFileDevice::NoError ? ExcelEredmeny::KeszitesHiba
                                                        : ExcelEredmeny::MentesHiba;
        }
    }
    return cel.commit() ? ExcelEredmeny::Sikeres : ExcelEredmeny::MentesHiba;
}

// Returns true only when the file was written; a cancelled dialog or a failed export gives false
// after the warning.
bool MunkafuzetMentese(AppContext &context, QObject *ablak, const QString &javasoltNev,
                       const std::function<ExcelEredmeny(const QString &fajl)> &iras)
{
    RegistryStore &reg = context.registry();
    QString mappa = reg.read(beallitas::XlsPath);
    if (!QFileInfo(mappa).isDir())
        mappa = QDir::homePath();
    const QString fajl = context.fajlDialogus().saveFileName(
        ablak, u"Fájlnév megadása"_s, QDir(mappa).filePath(javasoltNev), u"Excel fájlok (*.xlsx)"_s);
    if (fajl.isEmpty())
        return false;
    // The extension is checked case-insensitively: "naplo.XLSX" is kept, and "naplo" becomes
    // "naplo.xlsx".
    const QString cel = fajl.endsWith(u".xlsx"_s, Qt::CaseInsensitive) ? fajl : fajl + u".xlsx"_s;
    // The folder is remembered before writing, so a failed export still offers the same folder
    // next time.
    reg.write(beallitas::XlsPath, QFileInfo(cel).absolutePath() + u'/');
    ExcelEredmeny eredmeny;
    {
        // The wait cursor covers only the writing and is restored before any message appears.
        WaitCursor wait(context.cursor());
        eredmeny = iras(cel);
    }
    if (eredmeny != ExcelEredmeny::Sikeres) {
        context.FigyelmeztetoUzenet(ExcelExportUzenet(eredmeny));
        return false;
    }
    if (context.uzenetek().question(u"Szeretné most megnyitni az XLS táblázatot?"_s, u"Kérdés"_s,
                                    MessageService::Answer::Yes) == MessageService::Answer::Yes)
        context.asztal().openUrl(QUrl::fromLocalFile(cel));
    return true;
}

ExcelEredmeny NaploExcelExport(const NaploLista &lista, const QList<ExcelOszlop> &oszlopok,
                               const std::vector<std::int32_t> &sorrend, const NaploSorSzinek &szinek,
                               const QString &fajl)
{
    // Two rows are reserved for the header and totals. An invalid order, no columns, or more
    // columns or rows than the library allows fail before any file is touched.
    if (!ervenyesSorrend(sorrend, lista.size()) || oszlopok.isEmpty() || oszlopok.size() > LXW_COL_MAX ||
        lista.size() + 2 > qsizetype(LXW_ROW_MAX))
        return ExcelEredmeny::KeszitesHiba;
    return MunkafuzetIras(fajl, [&](lxw_workbook *munkafuzet) {
        return lapIras(munkafuzet, lista, oszlopok, sorrend, szinek);
    });
}

} // namespace tb
