/*
 * Reads the first worksheet of a workbook into a Munkalap and chooses the reader by the file's
 * content: a compound-document signature goes to FreeXL, anything else to liborcus after the
 * archive has been rebuilt and checked. Both readers feed their cells into one Gyujto, which
 * tracks the used size of the sheet and stores only the requested rows and columns, within the
 * cell and text limits. For liborcus, Gyar supplies a settings object, a shared string store, a
 * reference resolver and two Lap objects, the second taking in every sheet after the first and
 * keeping none of it. Error values and texts that the readers do not deliver are added afterwards
 * from separate parsers. vedett turns any exception into an OlvasasHiba.
 */
#include "munkafuzet.h"

#include "xlshibak.h"
#include "xlsxcsomag.h"

#include <QFile>
#include <QSet>
#include <QTemporaryFile>
#include <cmath>
#include <freexl.h>
#include <memory>
#include <new>
#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tb::tablazat {

namespace {

namespace ss = orcus::spreadsheet;

// Thrown by Gyujto::tesz when the cell limit is reached; vedett maps it to OlvasasHiba::Korlat.
struct KorlatTullepes
{
};

// Collects the cells asked for and the used size of the sheet.
class Gyujto
{
public:
    // The requested columns are copied into a set, so kell() looks them up without scanning the
    // list.
    Gyujto(const Keres &keres, const Korlatok &korlatok)
        : m_keres(keres), m_oszlopok(keres.oszlopok.begin(), keres.oszlopok.end()), m_korlatok(korlatok)
    {
    }

    // Rows are 1-based and both ends are inclusive; columns are 0-based.
    bool kell(int sor, int oszlop) const
    {
        return sor >= m_keres.elsoSor && sor <= m_keres.utolsoSor && m_oszlopok.contains(oszlop);
    }

    void tesz(int sor, int oszlop, Cella c)
    {
        // Addresses outside this numbering are dropped before they can grow the used size.
        if (sor < 1 || oszlop < 0)
            return;
        // An empty text counts as an empty cell, and empty cells neither extend the used size nor
        // get stored.
        if (c.tipus == Cella::Tipus::Szoveg && c.szoveg.isEmpty())
            c.tipus = Cella::Tipus::Ures;
        if (c.tipus == Cella::Tipus::Ures)
            return;
        // The used size grows for every non-empty cell, whether it was asked for or not. A text at
        // row 7, column 3 makes the sheet at least 7 rows by 4 columns.
        lap.sorok = std::max(lap.sorok, sor);
        lap.oszlopok = std::max(lap.oszlopok, oszlop + 1);
        if (!kell(sor, oszlop))
            return;
        // A text over szovegHossz characters is cut to that length, not rejected.
        if (c.szoveg.size() > m_korlatok.szovegHossz)
            c.szoveg.truncate(m_korlatok.szovegHossz);
        // The limit is checked before inserting, so the map never holds more than cellak entries.
        if (qint64(lap.cellak.size()) >= m_korlatok.cellak)
            throw KorlatTullepes{};
        lap.cellak[{sor, oszlop}] = std::move(c);
    }

    // The result, moved out by the readers once they finish.
    Munkalap lap;

private:
    Keres m_keres;
    QSet<int> m_oszlopok;
    Korlatok m_korlatok;
};

Cella szam(double v)
{
    Cella c;
    c.tipus = Cella::Tipus::Szam;
    c.szam = v;
    return c;
}

Cella szoveg(QString s, Cella::Tipus t = Cella::Tipus::Szoveg)
{
    Cella c;
    c.tipus = t;
    c.szoveg = std::move(s);
    return c;
}

// An invalid date yields a default-constructed Cella instead of a Datum.
Cella datum(const QDate &d)
{
    if (!d.isValid())
        return {};
    Cella c;
    c.tipus = Cella::Tipus::Datum;
    c.datum = d;
    return c;
}

// ---- .xls through FreeXL --------------------------------------------------------------------

OlvasasEredmeny xlsOlvasas(const QString &fajl, const QByteArray &tartalom, Gyujto &gy)
{
    // FreeXL opens by path, so the name is encoded for the file system. tartalom is only used for
    // the error values.
    const void *h = nullptr;
    const QByteArray ut = QFile::encodeName(fajl);
    const int rc = freexl_open(ut.constData(), &h);
    // Closes the handle on every return below, including the path of an exception thrown from
    // Gyujto::tesz.
    struct Zaro
    {
        const void *h;
        ~Zaro()
        {
            if (h)
                freexl_close(h);
        }
    } zaro{h};
    // Out of memory, FreeXL may answer success without a workbook.
    if (rc == FREEXL_INSUFFICIENT_MEMORY || (rc == FREEXL_OK && !h))
        return {OlvasasHiba::Korlat, {}};
    if (rc != FREEXL_OK)
        return {OlvasasHiba::NemMunkafuzet, {}};
    unsigned int lapok = 0, datummod = 0;
    // Only the first sheet is read, and a workbook that reports no sheets is treated as no
    // workbook.
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &lapok) != FREEXL_OK || lapok == 0 ||
        freexl_select_active_worksheet(h, 0) != FREEXL_OK)
        return {OlvasasHiba::NemMunkafuzet, {}};
    // When the date mode cannot be read, datum1904 keeps its previous value.
    if (freexl_get_info(h, FREEXL_BIFF_DATEMODE, &datummod) == FREEXL_OK)
        gy.lap.datum1904 = datummod == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sorok = 0;
    unsigned short oszlopok = 0;
    if (freexl_worksheet_dimensions(h, &sorok, &oszlopok) != FREEXL_OK)
        return {OlvasasHiba::NemMunkafuzet, {}};
    // FreeXL gives an error value as the number 1 and a formula's error result as nothing.
    const std::map<std::pair<int, int>, QString> hibak = XlsHibaErtekek(tartalom);
    // The error cells go in first. Their rows arrive 0-based and get their +1 here; the columns
    // stay 0-based.
    for (const auto &[hely, nev] : hibak)
        gy.tesz(hely.first + 1, hely.second, szoveg(nev, Cella::Tipus::Hiba));
    for (unsigned int r = 0; r < sorok; ++r) {
        for (unsigned short o = 0; o < oszlopok; ++o) {
            FreeXL_CellValue v;
            // Cells with a known error are skipped, so FreeXL's value does not overwrite them. A
            // cell FreeXL cannot read is skipped too.
            if (hibak.contains({int(r), int(o)}) || freexl_get_cell_value(h, r, o, &v) != FREEXL_OK)
                continue;
            // FreeXL's rows are 0-based, Gyujto's are 1-based.
            const int sor = int(r) + 1;
            switch (v.type) {
            case FREEXL_CELL_INT:
                gy.tesz(sor, o, szam(v.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                gy.tesz(sor, o, szam(v.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            // Times are kept as FreeXL's text, not as numbers.
            case FREEXL_CELL_TIME:
                if (v.value.text_value)
                    gy.tesz(sor, o, szoveg(QString::fromUtf8(v.value.text_value)));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                // FreeXL gives dates as text. Only the first ten characters, the yyyy-MM-dd part,
                // are parsed, so a date-time loses its time.
                if (v.value.text_value)
                    gy.tesz(sor, o,
                            datum(QDate::fromString(QString::fromLatin1(v.value.text_value).left(10),
                                                    u"yyyy-MM-dd"_s)));
                break;
            default:
                break;
            }
        }
    }
    // The sheet is moved out, so gy's sheet must not be used afterwards.
    return {OlvasasHiba::Nincs, std::move(gy.lap)};
}

// ---- .xlsx and .ods through liborcus --------------------------------------------------------

class Szovegtar final : public ss::iface::import_shared_strings
{
public:
    // Always adds a new entry, even for a repeated text. Its index is the id that later arrives in
    // set_string.
    std::size_t append(std::string_view s) override
    {
        m_szovegek.emplace_back(s);
        return m_szovegek.size() - 1;
    }
    // Deduplicates: a text already stored returns its earlier index.
    std::size_t add(std::string_view s) override
    {
        const auto it = m_index.find(std::string(s));
        if (it != m_index.end())
            return it->second;
        const std::size_t n = append(s);
        m_index.emplace(m_szovegek.back(), n);
        return n;
    }
    // The formatting of rich-text segments is ignored; only their text is kept.
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override
    {
    }
    void append_segment(std::string_view s) override { m_szegmens.append(s); }
    // The segments gathered since the last commit become one string, so segments "ab" and "cd"
    // give "abcd".
    std::size_t commit_segments() override
    {
        const std::size_t n = append(m_szegmens);
        m_szegmens.clear();
        return n;
    }

    const std::string *szoveg(std::size_t n) const
    {
        // An id past the end of the store gives null, and szovegekFeloldasa skips such an id.
        return n < m_szovegek.size() ? &m_szovegek[n] : nullptr;
    }

    // An .ods cell of several paragraphs arrives as one string per paragraph, the cell naming
    // the last: its text is every paragraph since the previous cell, one per line.
    bool bekezdesek = false;
    QString cellaSzovege(std::size_t n) const
    {
        if (n >= m_szovegek.size())
            return {};
        std::string s = m_szovegek[n];
        // Joining happens only when the id is the newest string and other strings arrived since
        // the previous cell. With m_cellaEleje at 3 and strings 3, 4 and 5 stored, id 5 gives
        // those three strings joined by line feeds.
        if (bekezdesek && n + 1 == m_szovegek.size() && m_cellaEleje < n) {
            s.clear();
            for (std::size_t i = m_cellaEleje; i <= n; ++i)
                s += (i > m_cellaEleje ? "\n" : "") + m_szovegek[i];
        }
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    // Called for every cell a sheet receives, so the next cell's paragraphs start after all the
    // strings stored so far.
    void cellaVege() { m_cellaEleje = m_szovegek.size(); }

private:
    std::vector<std::string> m_szovegek;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_szegmens;
    // Index of the first string stored since the previous cell.
    std::size_t m_cellaEleje = 0;
};

class Beallitasok final : public ss::iface::import_global_settings
{
public:
    // Only an origin of year 1904, month 1, day 1 sets datum1904; any other origin clears it.
    void set_origin_date(int ev, int ho, int nap) override { datum1904 = ev == 1904 && ho == 1 && nap == 1; }
    void set_default_formula_grammar(ss::formula_grammar_t g) override { m_g = g; }
    // Returns the grammar liborcus set, so liborcus reads back its own choice.
    ss::formula_grammar_t get_default_formula_grammar() const override { return m_g; }
    void set_character_set(orcus::character_set_t) override {}
    bool datum1904 = false;

private:
    ss::formula_grammar_t m_g = ss::formula_grammar_t::unknown;
};

class Lap;

// A formula cell counts with its cached result.
class Keplet final : public ss::iface::import_formula
{
public:
    explicit Keplet(Lap &lap) : m_lap(lap) {}
    // Each formula starts with an empty result, so a formula without a cached result does not
    // carry over the previous one's.
    void set_position(ss::row_t r, ss::col_t c) override
    {
        m_sor = r;
        m_oszlop = c;
        m_cella = {};
    }
    // The formula text is ignored; only the cached result reaches the sheet.
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view v) override
    {
        m_cella = szoveg(QString::fromUtf8(v.data(), qsizetype(v.size())));
    }
    void set_result_value(double v) override { m_cella = szam(v); }
    // set_position has already reset m_cella, so only the type and the flag change here.
    void set_result_bool(bool v) override
    {
        m_cella.tipus = Cella::Tipus::Logikai;
        m_cella.logikai = v;
    }
    void set_result_empty() override { m_cella = {}; }
    void commit() override;

private:
    Lap &m_lap;
    ss::row_t m_sor = 0;
    ss::col_t m_oszlop = 0;
    Cella m_cella;
};

class Lap final : public ss::iface::import_sheet
{
public:
    Lap(Gyujto *gy, Szovegtar &tar) : m_gy(gy), m_tar(tar), m_keplet(*this) {}

    // Sheets that are not read get no formula interface.
    ss::iface::import_formula *get_formula() override { return m_gy ? &m_keplet : nullptr; }
    void set_auto(ss::row_t r, ss::col_t c, std::string_view s) override
    {
        tesz(r, c, szoveg(QString::fromUtf8(s.data(), qsizetype(s.size()))));
    }
    void set_string(ss::row_t r, ss::col_t c, ss::string_id_t id) override
    {
        // In .ods mode the text is built now, before tesz moves the paragraph start. The argument
        // is evaluated before tesz calls cellaVege.
        if (m_tar.bekezdesek) {
            tesz(r, c, szoveg(m_tar.cellaSzovege(id)));
            return;
        }
        // A requested string is deferred, because its id may name a shared string that has not
        // been read yet. An unrequested string only needs some non-empty text so that it counts in
        // the used size.
        if (m_gy && m_gy->kell(r + 1, c))
            m_fuggo.push_back({r, c, id});
        else
            tesz(r, c, szoveg(u"x"_s)); // only the used size counts
    }
    void set_value(ss::row_t r, ss::col_t c, double v) override { tesz(r, c, szam(v)); }
    void set_bool(ss::row_t r, ss::col_t c, bool v) override
    {
        Cella cella;
        cella.tipus = Cella::Tipus::Logikai;
        cella.logikai = v;
        tesz(r, c, cella);
    }
    void set_date_time(ss::row_t r, ss::col_t c, int ev, int ho, int nap, int, int, double) override
    {
        // Hours, minutes and seconds are dropped. An impossible date becomes a default Cella
        // through datum().
        tesz(r, c, datum(QDate(ev, ho, nap)));
    }
    void set_format(ss::row_t, ss::col_t, std::size_t) override {}
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, std::size_t) override {}
    void fill_down_cells(ss::row_t, ss::col_t, ss::row_t) override {}
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    // Every cell, stored or not, ends the current run of .ods paragraphs. Rows arrive 0-based and
    // are made 1-based. The sheets after the first have no Gyujto, so they drop the cell.
    void tesz(ss::row_t r, ss::col_t c, Cella cella)
    {
        m_tar.cellaVege();
        if (m_gy)
            m_gy->tesz(r + 1, c, std::move(cella));
    }
    // Shared strings may come after the sheet: resolved once everything is read.
    void szovegekFeloldasa()
    {
        // Ids that name no stored string are dropped.
        for (const Fuggo &f : m_fuggo)
            if (const std::string *s = m_tar.szoveg(f.id))
                tesz(f.sor, f.oszlop, szoveg(QString::fromUtf8(s->data(), qsizetype(s->size()))));
        // Cleared, so a second call does not store the same cells again.
        m_fuggo.clear();
    }

private:
    struct Fuggo
    {
        ss::row_t sor;
        ss::col_t oszlop;
        ss::string_id_t id;
    };
    // Null for every sheet but the first.
    Gyujto *m_gy;
    Szovegtar &m_tar;
    Keplet m_keplet;
    std::vector<Fuggo> m_fuggo;
};

// Defined after Lap because it needs Lap::tesz, which also adds the +1 to the row.
void Keplet::commit()
{
    m_lap.tesz(m_sor, m_oszlop, m_cella);
}

// Cell addresses in the A1 form ("$" signs allowed), on the sheet being read.
class Hivatkozasok final : public ss::iface::import_reference_resolver
{
public:
    ss::src_address_t resolve_address(std::string_view cim) override
    {
        // CellaCim parses the address. On failure an exception is thrown, and vedett reports it as
        // NemMunkafuzet.
        const auto hely = CellaCim(cim);
        if (!hely)
            throw orcus::invalid_arg_error("érvénytelen cellahivatkozás");
        // The sheet is always 0: every reference is taken as pointing into the sheet being read.
        return {0, ss::row_t(hely->first), ss::col_t(hely->second)};
    }
    ss::src_range_t resolve_range(std::string_view tartomany) override
    {
        // A range without a colon is a single cell, so "B2" gives B2 to B2. "B2:C5" is split into
        // its two ends.
        const std::size_t kettospont = tartomany.find(':');
        if (kettospont == std::string_view::npos) {
            const ss::src_address_t a = resolve_address(tartomany);
            return {a, a};
        }
        return {resolve_address(tartomany.substr(0, kettospont)),
                resolve_address(tartomany.substr(kettospont + 1))};
    }
};

// Takes the first worksheet; every other one is read into nothing.
class Gyar final : public ss::iface::import_factory
{
public:
    // m_tar is declared before both sheets, so it is built before them and destroyed after them;
    // they keep a reference to it.
    explicit Gyar(Gyujto &gy) : m_elso(&gy, m_tar), m_tobbi(nullptr, m_tar) {}

    ss::iface::import_global_settings *get_global_settings() override { return &beallitasok; }
    ss::iface::import_shared_strings *get_shared_strings() override { return &m_tar; }
    ss::iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t) override
    {
        return &m_hivatkozasok;
    }
    // The first sheet's name is kept so that get_sheet by name can find that sheet again. vanLap
    // records that a first sheet was seen at all.
    ss::iface::import_sheet *append_sheet(ss::sheet_t index, std::string_view nev) override
    {
        if (index == 0) {
            m_elsoNev = std::string(nev);
            vanLap = true;
            return &m_elso;
        }
        return &m_tobbi;
    }
    ss::iface::import_sheet *get_sheet(std::string_view nev) override
    {
        // Unknown names, and every index but 0 below, go to the sheet that keeps nothing.
        return vanLap && nev == m_elsoNev ? &m_elso : &m_tobbi;
    }
    ss::iface::import_sheet *get_sheet(ss::sheet_t index) override { return index == 0 ? &m_elso : &m_tobbi; }
    void finalize() override {}

    // Must come after read_stream, once all shared strings are stored.
    void vege() { m_elso.szovegekFeloldasa(); }
    // Must be set before reading starts.
    void odsSzovegek() { m_tar.bekezdesek = true; }

    Beallitasok beallitasok;
    bool vanLap = false;

private:
    Szovegtar m_tar;
    Hivatkozasok m_hivatkozasok;
    Lap m_elso;
    Lap m_tobbi;
    std::string m_elsoNev;
};

OlvasasEredmeny zipOlvasas(const QByteArray &eredeti, Gyujto &gy, const Korlatok &korlatok)
{
    // liborcus reads only the checked parts, in an archive of our own making.
    const UjZip zip = EllenorzottZip(eredeti, korlatok.memoria);
    if (zip.hiba != OlvasasHiba::Nincs)
        return {zip.hiba, {}};
    const QByteArray &tartalom = zip.zip;
    const auto *adat = reinterpret_cast<const unsigned char *>(tartalom.constData());
    // The format is detected on the rebuilt archive, which is also what liborcus reads.
    const orcus::format_t f = orcus::detect(adat, std::size_t(tartalom.size()));
    if (f != orcus::format_t::xlsx && f != orcus::format_t::ods)
        return {OlvasasHiba::NemMunkafuzet, {}};
    Gyar gyar(gy);
    if (f == orcus::format_t::xlsx) {
        // What liborcus leaves out of the package: the parts named from its root, the cells
        // holding their own text and the error values.
        const XlsxCsomag csomag(tartalom);
        // liborcus reads the package that XlsxCsomag prepares, under the same memory limit.
        const QByteArray orcusnak = csomag.OrcusnakValo(korlatok.memoria);
        orcus::orcus_xlsx olvaso(&gyar);
        olvaso.read_stream(std::string_view(orcusnak.constData(), std::size_t(orcusnak.size())));
        // The deferred strings are resolved before the package's own texts are added.
        gyar.vege();
        // These are added after liborcus has finished, so where both give a cell at the same
        // address, the package's text or error value replaces liborcus's cell.
        csomag.BeirtSzovegek(
            [&](int sor, int oszlop, QString s) { gy.tesz(sor, oszlop, szoveg(std::move(s))); });
        csomag.HibaErtekek([&](int sor, int oszlop, QString s) {
            gy.tesz(sor, oszlop, szoveg(std::move(s), Cella::Tipus::Hiba));
        });
        // Either source marking the 1904 date system is enough.
        gy.lap.datum1904 = gyar.beallitasok.datum1904 || csomag.Datum1904();
    } else {
        gyar.odsSzovegek();
        orcus::orcus_ods olvaso(&gyar);
        olvaso.read_stream(std::string_view(tartalom.constData(), std::size_t(tartalom.size())));
        gyar.vege();
        gy.lap.datum1904 = gyar.beallitasok.datum1904;
    }
    // A stream that was read without error but had no first sheet is still no workbook.
    if (!gyar.vanLap)
        return {OlvasasHiba::NemMunkafuzet, {}};
    return {OlvasasHiba::Nincs, std::move(gy.lap)};
}

} // namespace

namespace {

// A reading whose limits or failures end in an exception: the cells beyond the limit and memory
// running out are Korlat, any other failure of a reader is a file that is no workbook.
template <class F>
OlvasasEredmeny vedett(F &&olvasas)
{
    try {
        return olvasas();
    } catch (const KorlatTullepes &) {
        return {OlvasasHiba::Korlat, {}};
    } catch (const std::bad_alloc &) {
        return {OlvasasHiba::Korlat, {}};
    } catch (...) {
        // Any other exception, such as a liborcus parse error or an invalid cell reference, counts
        // as no workbook.
        return {OlvasasHiba::NemMunkafuzet, {}};
    }
}

} // namespace

bool XlsFajl(const QByteArray &eleje)
{
    // Only the leading eight bytes are compared with the fixed signature, so shorter input is
    // never taken for an .xls.
    static const QByteArray ole = QByteArray::fromHex("d0cf11e0a1b11ae1");
    return eleje.startsWith(ole);
}

OlvasasEredmeny MunkafuzetOlvaso::olvas(const QString &fajl, const Keres &keres)
{
    QFile f(fajl);
    // Whether the file exists tells an unreadable file from a missing one.
    if (!f.open(QIODevice::ReadOnly))
        return {f.exists() ? OlvasasHiba::NemOlvashato : OlvasasHiba::NemTalalhato, {}};
    if (f.size() == 0)
        return {OlvasasHiba::Ures, {}};
    // The size is checked before anything is read into memory.
    if (f.size() > m_korlatok.fajlMeret)
        return {OlvasasHiba::TulNagyFajl, {}};
    return vedett([&]() -> OlvasasEredmeny {
        // Created inside the guarded call, so a limit reached while collecting is caught.
        Gyujto gy(keres, m_korlatok);
        const QByteArray tartalom = f.readAll();
        if (XlsFajl(tartalom))
            return xlsOlvasas(fajl, tartalom, gy);
        return zipOlvasas(tartalom, gy, m_korlatok);
    });
}

OlvasasEredmeny MunkafuzetOlvaso::olvasMemoriabol(const QByteArray &tartalom, const Keres &keres)
{
    if (tartalom.isEmpty())
        return {OlvasasHiba::Ures, {}};
    if (tartalom.size() > m_korlatok.fajlMeret)
        return {OlvasasHiba::TulNagyFajl, {}};
    return vedett([&]() -> OlvasasEredmeny {
        Gyujto gy(keres, m_korlatok);
        if (!XlsFajl(tartalom))
            return zipOlvasas(tartalom, gy, m_korlatok);
        // FreeXL reads files only.
        QTemporaryFile t;
        // The bytes must be flushed because FreeXL opens the file by name. Any failure here is
        // reported as NemTalalhato.
        if (!t.open() || t.write(tartalom) != tartalom.size() || !t.flush())
            return {OlvasasHiba::NemTalalhato, {}};
        // The temporary file exists until t goes out of scope, which is after xlsOlvasas has
        // returned.
        return xlsOlvasas(t.fileName(), tartalom, gy);
    });
}

} // namespace tb::tablazat
