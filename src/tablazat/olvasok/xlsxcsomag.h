#pragma once

// What liborcus 0.17 does not read of an .xlsx package, read here with its zip reader and
// QXmlStreamReader:
//   - a relationship whose target is named from the package root (Target="/xl/worksheets/..."),
//     as openpyxl and other writers write them: liborcus looks such a part up in the wrong
//     place and reads no cell of it, so the package is handed to it with these targets made
//     relative to the part that names them (`OrcusnakValo`);
//   - cells holding their text in themselves (<c t="inlineStr"><is><t>..</t></is></c>):
//     liborcus leaves them out, they are read from the first worksheet (`BeirtSzovegek`);
//   - the 1904 date system of the workbook (`Datum1904`).
// A damaged package throws (orcus::zip_error), as liborcus does on it.

#include "tablazat.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orcus {
class zip_archive;
class zip_archive_stream_blob;
} // namespace orcus

class QXmlStreamReader;

namespace tb::tablazat {

// A cell address in the A1 form, "$" signs allowed: (row, column), both from 0; nullopt for
// anything else or beyond the last row (1 048 576) and column (XFD).
std::optional<std::pair<int, int>> CellaCim(std::string_view cim);

// The parts (name, content) in a zip archive of their own, stored uncompressed. Throws
// std::bad_alloc for more than a zip archive without its 64-bit extension holds.
QByteArray TaroltZip(const std::vector<std::pair<QByteArray, QByteArray>> &reszek);

// A zip archive as liborcus is given it. liborcus trusts what an archive claims, and it finds the
// directory and the parts its own way: it reads on past the number of parts the directory gives,
// and it can miss the directory's end record found here and take another one further back. So
// it never reads the original: every part the directory names is unpacked and checked here, and
// the checked parts are written into a new archive (stored uncompressed), which liborcus reads.
// The checks: every part claims (in the central directory and in its own header) at most
// `legfeljebb` bytes unpacked and packed no more than the archive holds, and all the parts
// together unpack to at most `legfeljebb` bytes (else Korlat); each unpacks to exactly its claimed
// size and checksum, and, when it is XML (named .xml or .rels, or starting as XML does), is
// well-formed XML 1.0 with its namespace prefixes declared (checked by expat; else
// NemMunkafuzet: liborcus's XML parser stops the process on some malformed input). What is no
// zip archive is NemMunkafuzet; parts packed by other methods than stored and deflated are left
// out.
struct UjZip
{
    OlvasasHiba hiba = OlvasasHiba::Nincs;
    QByteArray zip;
};
UjZip EllenorzottZip(const QByteArray &tartalom, qint64 legfeljebb);

class XlsxCsomag
{
public:
    // `tartalom` must outlive the object.
    explicit XlsxCsomag(const QByteArray &tartalom);
    ~XlsxCsomag();

    // The package liborcus can read: the one given when no relationship names a part from the
    // root, else a copy with those targets made relative (its parts stored uncompressed).
    // Throws std::bad_alloc when the unpacked parts would exceed `legfeljebb` bytes.
    QByteArray OrcusnakValo(qint64 legfeljebb) const;

    bool Datum1904() const { return m_datum1904; }

    // Hands every non-empty inline-string cell of the first worksheet to `cella` (row from 1,
    // column from 0, its text).
    void BeirtSzovegek(const std::function<void(int, int, QString)> &cella) const;
    // Hands every error cell of the first worksheet (t="e": an error value, or a formula's error
    // result) to `cella` with its value ("#DIV/0!"); liborcus leaves them empty or takes them
    // for texts.
    void HibaErtekek(const std::function<void(int, int, QString)> &cella) const;

private:
    QByteArray resz(std::string_view nev) const;
    // Walks the cells of the first worksheet when its XML holds `jel` at all: `cella` gets each
    // cell's row (from 1), column (from 0) and type attribute, the reader standing on the cell.
    void lapCellai(const QByteArray &jel,
                   const std::function<void(int, int, QStringView, QXmlStreamReader &)> &cella) const;

    const QByteArray &m_tartalom;
    std::unique_ptr<orcus::zip_archive_stream_blob> m_folyam;
    std::unique_ptr<orcus::zip_archive> m_zip;
    QByteArray m_elsoLap; // the part name of the first worksheet, empty when none is named
    bool m_datum1904 = false;
};

} // namespace tb::tablazat
