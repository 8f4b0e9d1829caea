/*
 * Checks an .xlsx zip archive, rewrites it into an uncompressed copy for liborcus, and reads what
 * liborcus misses from the package. EllenorzottZip parses the central directory itself, unpacks
 * and verifies every part, and hands the survivors to TaroltZip, which writes the new archive.
 * XlsxCsomag then opens an archive through orcus's zip reader. Its constructor follows the root
 * relationships to the workbook part, and the workbook's relationships to the first sheet's part
 * name. OrcusnakValo and lapCellai both depend on what the constructor found. lapCellai walks that
 * sheet's cells for BeirtSzovegek and HibaErtekek, which are both callback based.
 */
#include "xlsxcsomag.h"

#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <expat.h>
#include <map>
#include <new>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace tb::tablazat {

namespace {

// Counts of rows and columns in a sheet, used inclusively: a row is valid from 1 to UtolsoSor, and
// a column index from 0 to UtolsoOszlop - 1.
constexpr int UtolsoSor = 1048576;
constexpr int UtolsoOszlop = 16384;

// One Relationship element. The target is kept as written and is resolved later by feloldas. kulso
// is set when TargetMode equals "External", compared case-insensitively.
struct Kapcsolat
{
    QString id;
    QString cel;
    QString tipus;
    bool kulso = false;
};

// The relationships of a .rels part.
QList<Kapcsolat> kapcsolatok(const QByteArray &xml)
{
    QList<Kapcsolat> ki;
    QXmlStreamReader x(xml);
    // On malformed XML the loop ends at the Invalid token, and the relationships read up to that
    // point are still returned.
    while (x.readNext() != QXmlStreamReader::Invalid && !x.atEnd()) {
        if (x.tokenType() != QXmlStreamReader::StartElement || x.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes a = x.attributes();
        ki.append({a.value(u"Id"_s).toString(), a.value(u"Target"_s).toString(),
                   a.value(u"Type"_s).toString(),
                   a.value(u"TargetMode"_s).compare(u"External", Qt::CaseInsensitive) == 0});
    }
    return ki;
}

// The folder of a part name, with its trailing slash: "xl/workbook.xml" gives "xl/". A name
// without a slash gives "", because lastIndexOf returns -1 and -1 + 1 = 0.
QString mappa(const QString &resz)
{
    return resz.left(resz.lastIndexOf(u'/') + 1);
}

// The part name a relationship's target names: from the package root when it starts with "/",
// else from the folder of the part naming it; "." and ".." resolved.
QString feloldas(const QString &alap, const QString &cel)
{
    const QString ut = cel.startsWith(u'/') ? cel.mid(1) : alap + cel;
    QStringList ki;
    // Example: base "xl/" and target "../docProps/app.xml" give "xl", "..", "docProps", "app.xml".
    // The ".." removes "xl", so the result is "docProps/app.xml". A ".." that would climb above
    // the root is dropped instead.
    for (const QString &tag : ut.split(u'/')) {
        if (tag == u".." && !ki.isEmpty())
            ki.removeLast();
        else if (tag != u"." && tag != u"..")
            ki.append(tag);
    }
    return ki.join(u'/');
}

// The .rels part of a part: a/b.xml -> a/_rels/b.xml.rels.
QString kapcsolatResz(const QString &resz)
{
    // A name without a slash gives per = -1, so "b.xml" maps to "_rels/b.xml.rels".
    const qsizetype per = resz.lastIndexOf(u'/');
    return resz.left(per + 1) + u"_rels/"_s + resz.mid(per + 1) + u".rels"_s;
}

// The targets named from the package root in a .rels part, made relative to the folder of the
// part it belongs to (external targets are left alone). Null when none is.
QByteArray relativCelok(const QString &relsNev, const QByteArray &xml)
{
    // Works on the text with regular expressions instead of a parser, so everything between the
    // matched start tags is copied through unchanged. An optional namespace prefix on the element
    // is accepted.
    static const QRegularExpression elem(u"<(?:[\\w.-]+:)?Relationship\\s[^>]*>"_s);
    static const QRegularExpression kulso(u"\\sTargetMode\\s*=\\s*[\"']External[\"']"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cel(u"(\\sTarget\\s*=\\s*[\"'])/"_s);
    // "a/_rels/b.xml.rels" belongs to "a/b.xml", whose folder is "a/".
    QString alap = mappa(relsNev);
    // Only a .rels part inside a "_rels/" folder belongs to a part and can be rewritten.
    if (!alap.endsWith(u"_rels/"_s))
        return {};
    // Removes the trailing "_rels/", which is 6 characters long.
    alap.chop(6);
    const QString eredeti = QString::fromUtf8(xml);
    QString ki;
    qsizetype hol = 0;
    bool valtozott = false;
    for (QRegularExpressionMatchIterator it = elem.globalMatch(eredeti); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString e = m.captured();
        const QRegularExpressionMatch c = cel.match(e);
        if (!c.hasMatch() || kulso.match(e).hasMatch())
            continue;
        // "/a/x.xml" from "a/" is "x.xml"; from elsewhere it climbs to the root first.
        const qsizetype ertekEleje = c.capturedEnd(1) + 1;
        const QStringView ertek = QStringView(e).mid(ertekEleje);
        QString elotag;
        // Example with base "xl/": "/xl/worksheets/a.xml" starts with the base, so the "/" and
        // "xl/" (4 characters) are replaced by nothing, giving "worksheets/a.xml".
        // "/docProps/b.xml" does not start with it, so only the "/" is replaced by "../" once per
        // slash in the base, giving "../docProps/b.xml". For the root "_rels/.rels" the base is
        // "", and only the slash goes.
        if (!ertek.startsWith(alap))
            elotag = u"../"_s.repeated(alap.count(u'/'));
        e.replace(c.capturedEnd(1), ertek.startsWith(alap) ? alap.size() + 1 : 1, elotag);
        // Copies the unmatched text between the previous tag and this one.
        ki += QStringView(eredeti).mid(hol, m.capturedStart() - hol);
        ki += e;
        hol = m.capturedEnd();
        valtozott = true;
    }
    // A null array tells OrcusnakValo to keep the part as it is.
    if (!valtozott)
        return {};
    ki += QStringView(eredeti).mid(hol);
    return ki.toUtf8();
}

// Writes a value little-endian, low byte first. le32 writes the low 16 bits first, then the high
// 16 bits.
void le16(QByteArray &ki, quint32 v)
{
    ki.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

void le32(QByteArray &ki, quint32 v)
{
    le16(ki, v & 0xffff);
    le16(ki, v >> 16);
}

// Whether the part is well-formed XML 1.0 with every namespace prefix it uses declared, read by
// expat with its namespace processing on; an XML declaration of another version is refused.
bool jolFormalt(const QByteArray &xml)
{
    // Creating the parser with a namespace separator turns on namespace processing, so a prefix
    // without a declaration is a parse error.
    const XML_Parser p = XML_ParserCreateNS(nullptr, '\n');
    if (!p)
        throw std::bad_alloc();
    // Makes the parser itself the handler's user data. This lets the capture-free lambda stop the
    // parser.
    XML_UseParserAsHandlerArg(p);
    XML_SetXmlDeclHandler(p, [](void *parser, const XML_Char *verzio, const XML_Char *, int) {
        // A non-resumable stop makes XML_Parse return an error, so st is no longer OK and the part
        // is refused.
        if (verzio && std::strcmp(verzio, "1.0") != 0)
            XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
    });
    // Feeds the data in chunks of 16 MiB, marking only the last one as final. An empty array is
    // never parsed and counts as well-formed.
    constexpr qsizetype Darab = qsizetype(1) << 24; // XML_Parse takes an int
    XML_Status st = XML_STATUS_OK;
    for (qsizetype hol = 0; st == XML_STATUS_OK && hol < xml.size(); hol += Darab) {
        const qsizetype n = std::min(Darab, xml.size() - hol);
        st = XML_Parse(p, xml.constData() + hol, int(n), hol + n == xml.size() ? XML_TRUE : XML_FALSE);
    }
    // The error code is read before the parser is freed. Running out of memory is thrown as
    // bad_alloc instead of being reported as malformed XML.
    const XML_Error hiba = XML_GetErrorCode(p);
    XML_ParserFree(p);
    if (hiba == XML_ERROR_NO_MEMORY)
        throw std::bad_alloc();
    return st == XML_STATUS_OK;
}

} // namespace

QByteArray TaroltZip(const std::vector<std::pair<QByteArray, QByteArray>> &reszek)
{
    // The part count goes into 16-bit fields of the end record.
    if (reszek.size() >= 0xffff)
        throw std::bad_alloc();
    QByteArray ki, jegyzek;
    for (const auto &resz : reszek) {
        const QByteArray &nev = resz.first, &adat = resz.second;
        // Keeps every offset and size written into the 32-bit fields below their limit, with 64
        // bytes of room for the header.
        if (quint64(ki.size()) + quint64(adat.size()) + quint64(nev.size()) + 64 >= 0xffffffffULL)
            throw std::bad_alloc();
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef *>(adat.constData()), uInt(adat.size())));
        const quint32 hely = quint32(ki.size());
        // The fields that the local header and the central directory entry share, in the same
        // order in both.
        const auto fej = [&](QByteArray &b) {
            le16(b, 20);     // version needed: 2.0
            le16(b, 0x0800); // names in UTF-8
            le16(b, 0);      // stored
            le16(b, 0);      // time
            le16(b, 0x21);   // date: 1 January 1980
            le32(b, crc);
            le32(b, quint32(adat.size()));
            le32(b, quint32(adat.size()));
            le16(b, quint32(nev.size()));
            le16(b, 0); // extra field
        };
        le32(ki, 0x04034b50);
        fej(ki);
        ki += nev;
        ki += adat;
        le32(jegyzek, 0x02014b50);
        le16(jegyzek, 20); // made by: 2.0
        fej(jegyzek);
        le16(jegyzek, 0); // comment
        le16(jegyzek, 0); // disk
        le16(jegyzek, 0); // internal attributes
        le32(jegyzek, 0); // external attributes
        // Offset of this part's local header, which the directory entry points back to.
        le32(jegyzek, hely);
        jegyzek += nev;
    }
    // The central directory follows the last part's data. Its offset and size go into the end
    // record.
    const quint32 jegyzekHelye = quint32(ki.size());
    ki += jegyzek;
    le32(ki, 0x06054b50);
    // Disk numbers, then the entry counts on this disk and in total. Both counts are the same
    // because there is a single disk.
    le16(ki, 0);
    le16(ki, 0);
    le16(ki, quint32(reszek.size()));
    le16(ki, quint32(reszek.size()));
    le32(ki, quint32(jegyzek.size()));
    le32(ki, jegyzekHelye);
    // Length of the archive comment: none is written.
    le16(ki, 0);
    return ki;
}

namespace {

// The text of an inline-string cell, the reader on its <c>: every <t> of its <is>, without the
// phonetic runs (<rPh>); the reader is left on the cell's end.
QString beirtSzoveg(QXmlStreamReader &x)
{
    // Example: `<c><is><r><t>a</t></r><rPh><t>x</t></rPh></is></c>` gives "a". readElementText
    // consumes each `<t>` together with its end tag, so a `<t>` never enters utvonal. An end tag
    // met while utvonal is empty is the cell's own `</c>`.
    QString ki;
    QStringList utvonal; // the elements open inside the cell
    while (x.readNext() != QXmlStreamReader::Invalid && !x.atEnd()) {
        if (x.tokenType() == QXmlStreamReader::EndElement) {
            if (utvonal.isEmpty())
                break;
            utvonal.removeLast();
        } else if (x.tokenType() == QXmlStreamReader::StartElement) {
            if (x.name() == u"t" && utvonal.contains(u"is"_s) && !utvonal.contains(u"rPh"_s))
                ki += x.readElementText(QXmlStreamReader::SkipChildElements);
            else
                utvonal.append(x.name().toString());
        }
    }
    return ki;
}

} // namespace

UjZip EllenorzottZip(const QByteArray &tartalom, qint64 legfeljebb)
{
    const auto *d = reinterpret_cast<const uchar *>(tartalom.constData());
    const qsizetype n = tartalom.size();
    // Reads outside the data return 0. A bogus offset therefore fails the signature comparisons
    // that follow it, instead of reading out of bounds.
    const auto u16 = [&](qsizetype i) -> quint32 {
        return i >= 0 && i + 2 <= n ? qFromLittleEndian<quint16>(d + i) : 0;
    };
    const auto u32 = [&](qsizetype i) -> quint32 {
        return i >= 0 && i + 4 <= n ? qFromLittleEndian<quint32>(d + i) : 0;
    };
    // The end of the central directory: its signature within the last 64 KiB.
    qsizetype vege = n - 22;
    // The end record is at least 22 bytes long and may be followed by a comment of up to 0xffff
    // bytes. The search runs backwards from n - 22 over that window. Data shorter than 22 bytes
    // makes vege negative and is not a zip archive.
    while (vege >= 0 && vege >= n - 22 - 0xffff && u32(vege) != 0x06054b50)
        --vege;
    if (vege < 0 || vege < n - 22 - 0xffff)
        return {OlvasasHiba::NemMunkafuzet, {}};
    const auto elfer = [&](quint32 tomoritett, quint32 kibontott) {
        return qint64(tomoritett) <= qint64(n) && qint64(kibontott) <= legfeljebb;
    };
    struct Resz
    {
        QByteArray nev;
        quint32 modszer, crc, tomoritett, kibontott;
        qsizetype adat;
    };
    std::vector<Resz> reszek;
    qsizetype hol = u32(vege + 16);
    // The directory offset is at +16 of the end record and the entry count at +10. The loop stops
    // at the count, or at the first entry without a directory signature. The entries read before
    // that one are kept.
    for (quint32 i = 0, db = u16(vege + 10); i < db && u32(hol) == 0x02014b50; ++i) {
        const qsizetype helyi = u32(hol + 42);
        const quint32 nevHossz = u16(hol + 28);
        // Checks the packed and unpacked sizes of the directory entry (+20, +24). It also checks
        // those of the local header (+18, +22) when a local header signature stands at the given
        // offset.
        if (!elfer(u32(hol + 20), u32(hol + 24)) ||
            (u32(helyi) == 0x04034b50 && !elfer(u32(helyi + 18), u32(helyi + 22))))
            return {OlvasasHiba::Korlat, {}};
        // The data starts after the 30-byte local header plus that header's own name and extra
        // lengths. These can differ from the lengths in the directory.
        reszek.push_back({tartalom.mid(hol + 46, nevHossz), u16(hol + 10), u32(hol + 16), u32(hol + 20),
                          u32(hol + 24),
                          helyi + 30 + qsizetype(u16(helyi + 26)) + qsizetype(u16(helyi + 28))});
        // The next directory entry follows 46 fixed bytes plus the name, extra field and comment
        // lengths.
        hol += 46 + qsizetype(nevHossz) + qsizetype(u16(hol + 30)) + qsizetype(u16(hol + 32));
    }
    std::vector<std::pair<QByteArray, QByteArray>> ellenorzott;
    qint64 osszesen = 0;
    for (const Resz &r : reszek) {
        if (r.adat + qsizetype(r.tomoritett) > n)
            return {OlvasasHiba::NemMunkafuzet, {}};
        QByteArray ki;
        if (r.modszer == 0) {
            if (r.tomoritett != r.kibontott)
                return {OlvasasHiba::NemMunkafuzet, {}};
            // fromRawData shares tartalom's buffer. The bytes are copied only when TaroltZip
            // appends them.
            ki = QByteArray::fromRawData(tartalom.constData() + r.adat, qsizetype(r.kibontott));
        } else if (r.modszer == 8) {
            // The running total is checked before the output buffer is allocated, so a claimed
            // size never allocates beyond the limit.
            if (osszesen + qint64(r.kibontott) > legfeljebb)
                return {OlvasasHiba::Korlat, {}};
            ki.resize(qsizetype(r.kibontott) + 1); // one byte more shows a part longer than claimed
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                throw std::bad_alloc();
            z.next_in = const_cast<Bytef *>(d + r.adat);
            z.avail_in = uInt(r.tomoritett);
            z.next_out = reinterpret_cast<Bytef *>(ki.data());
            z.avail_out = uInt(ki.size());
            // One inflate call with Z_FINISH. Stopping short of the stream's end, or filling the
            // spare byte, makes the size test below fail.
            const int rc = inflate(&z, Z_FINISH);
            const uLong kibontva = z.total_out;
            inflateEnd(&z);
            if (rc != Z_STREAM_END || kibontva != r.kibontott)
                return {OlvasasHiba::NemMunkafuzet, {}};
            // Drops the spare byte.
            ki.truncate(qsizetype(kibontva));
        } else {
            continue; // liborcus cannot unpack it either
        }
        // Stored parts count toward the total as well.
        osszesen += ki.size();
        if (osszesen > legfeljebb)
            return {OlvasasHiba::Korlat, {}};
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION // the fuzzer's changes keep their parts' checksums
        if (quint32(crc32(0, reinterpret_cast<const Bytef *>(ki.constData()), uInt(ki.size()))) != r.crc)
            return {OlvasasHiba::NemMunkafuzet, {}};
#endif
        // LibreOffice leaves empty parts named .xml in its packages.
        const bool xmlNev = r.nev.endsWith(".xml") || r.nev.endsWith(".rels");
        // Empty parts skip the check. A part is treated as XML by its name, by a first non-blank
        // character of "<", or by a UTF-8 byte order mark.
        if (!ki.isEmpty() && (xmlNev || ki.trimmed().startsWith('<') || ki.startsWith("\xef\xbb\xbf")) &&
            !jolFormalt(ki))
            return {OlvasasHiba::NemMunkafuzet, {}};
        ellenorzott.emplace_back(r.nev, std::move(ki));
    }
    return {OlvasasHiba::Nincs, TaroltZip(ellenorzott)};
}

std::optional<std::pair<int, int>> CellaCim(std::string_view cim)
{
    std::size_t i = 0;
    const auto dollar = [&] {
        if (i < cim.size() && cim[i] == '$')
            ++i;
    };
    dollar();
    long oszlop = 0;
    const std::size_t betuk = i;
    // The loop stops once the value passes the last column, so that long arithmetic cannot
    // overflow on a long run of letters. The range test after it rejects such a value. Example:
    // "XFD" gives 24*676 + 6*26 + 4 = 16384, which is column index 16383.
    while (i < cim.size() && cim[i] >= 'A' && cim[i] <= 'Z' && oszlop <= UtolsoOszlop)
        oszlop = oszlop * 26 + (cim[i++] - 'A' + 1);
    const std::size_t betukVege = i;
    dollar();
    long sor = 0;
    const std::size_t szamok = i;
    while (i < cim.size() && cim[i] >= '0' && cim[i] <= '9' && sor <= UtolsoSor)
        sor = sor * 10 + (cim[i++] - '0');
    // The address needs letters and digits and nothing after them. Lowercase letters leave the
    // letter run empty. Example: "$B$3" gives (2, 1).
    if (betukVege == betuk || i == szamok || i != cim.size() || oszlop < 1 || oszlop > UtolsoOszlop ||
        sor < 1 || sor > UtolsoSor)
        return std::nullopt;
    return std::pair{int(sor - 1), int(oszlop - 1)};
}

// The members are built in declaration order: m_folyam reads tartalom's bytes and m_zip reads
// m_folyam. load throws on an archive it cannot read.
XlsxCsomag::XlsxCsomag(const QByteArray &tartalom)
    : m_tartalom(tartalom),
      m_folyam(std::make_unique<orcus::zip_archive_stream_blob>(
          reinterpret_cast<const uint8_t *>(tartalom.constData()), std::size_t(tartalom.size()))),
      m_zip(std::make_unique<orcus::zip_archive>(m_folyam.get()))
{
    m_zip->load();
    QString munkafuzet;
    // The first non-external relationship whose type ends in "/officeDocument" names the workbook
    // part, resolved from the package root.
    for (const Kapcsolat &k : kapcsolatok(resz("_rels/.rels")))
        if (!k.kulso && k.tipus.endsWith(u"/officeDocument"_s)) {
            munkafuzet = feloldas(QString(), k.cel);
            break;
        }
    if (munkafuzet.isEmpty())
        munkafuzet = u"xl/workbook.xml"_s;

    QString elsoLapId;
    // Reading stops at the first sheet element. Only a workbookPr before it sets the 1904 flag.
    QXmlStreamReader x(resz(munkafuzet.toStdString()));
    while (x.readNext() != QXmlStreamReader::Invalid && !x.atEnd()) {
        if (x.tokenType() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"workbookPr") {
            const QStringView d = x.attributes().value(u"date1904"_s);
            m_datum1904 = d == u"1" || d == u"true";
        } else if (x.name() == u"sheet") {
            // Takes the id attribute in any namespace, whatever its prefix, and ignores a plain id
            // without a namespace.
            for (const QXmlStreamAttribute &a : x.attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    elsoLapId = a.value().toString();
            break;
        }
    }
    // Without a sheet id m_elsoLap stays empty. resz then returns nothing for it, and lapCellai
    // reads no cells.
    if (elsoLapId.isEmpty())
        return;
    // The sheet's target is looked up in the workbook's own .rels part and resolved against the
    // workbook's folder.
    for (const Kapcsolat &k : kapcsolatok(resz(kapcsolatResz(munkafuzet).toStdString())))
        if (k.id == elsoLapId && !k.kulso) {
            m_elsoLap = feloldas(mappa(munkafuzet), k.cel).toUtf8();
            break;
        }
}

XlsxCsomag::~XlsxCsomag() = default;

QByteArray XlsxCsomag::resz(std::string_view nev) const
{
    std::vector<unsigned char> adat;
    // An empty name and a missing entry both give an empty array.
    if (nev.empty() || !m_zip->read_file_entry(nev, adat))
        return {};
    return QByteArray(reinterpret_cast<const char *>(adat.data()), qsizetype(adat.size()));
}

QByteArray XlsxCsomag::OrcusnakValo(qint64 legfeljebb) const
{
    // First pass: rewrite every .rels part that has root-based targets, keyed by entry index. When
    // none changes, the given bytes are returned as they are.
    const std::size_t n = m_zip->get_file_entry_count();
    std::map<std::size_t, QByteArray> ujKapcsolatok;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view nev = m_zip->get_file_entry_name(i);
        if (nev.ends_with(".rels"))
            if (QByteArray uj = relativCelok(QString::fromUtf8(nev.data(), qsizetype(nev.size())), resz(nev));
                !uj.isNull())
                ujKapcsolatok.emplace(i, std::move(uj));
    }
    if (ujKapcsolatok.empty())
        return m_tartalom;
    std::vector<std::pair<QByteArray, QByteArray>> reszek;
    reszek.reserve(n);
    qint64 osszesen = 0;
    // Second pass: every entry in its original order, with the rewritten .rels content in place of
    // the old content.
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view nev = m_zip->get_file_entry_name(i);
        const auto uj = ujKapcsolatok.find(i);
        QByteArray adat = uj != ujKapcsolatok.end() ? uj->second : resz(nev);
        osszesen += adat.size();
        if (osszesen > legfeljebb)
            throw std::bad_alloc();
        reszek.emplace_back(QByteArray(nev.data(), qsizetype(nev.size())), std::move(adat));
    }
    return TaroltZip(reszek);
}

void XlsxCsomag::lapCellai(const QByteArray &jel,
                           const std::function<void(int, int, QStringView, QXmlStreamReader &)> &cella) const
{
    // The byte search skips parsing a sheet that cannot hold the cells wanted. A match elsewhere
    // in the sheet only costs a full walk.
    const QByteArray lap = resz(m_elsoLap.toStdString());
    if (!lap.contains(jel))
        return;
    QXmlStreamReader x(lap);
    // Before any row, sor is 0 and the cell test below rejects every cell.
    int sor = 0, oszlop = -1;
    while (x.readNext() != QXmlStreamReader::Invalid && !x.atEnd()) {
        if (x.tokenType() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = x.attributes();
        if (x.name() == u"row") {
            bool ok = false;
            const int r = a.value(u"r"_s).toInt(&ok);
            // A row without a valid r attribute follows the previous row. Either way the column
            // restarts before the first cell.
            sor = ok && r >= 1 && r <= UtolsoSor ? r : sor + 1;
            oszlop = -1;
        } else if (x.name() == u"c") {
            // Without an address a cell follows the previous one.
            if (a.hasAttribute(u"r"_s)) {
                const QByteArray r = a.value(u"r"_s).toLatin1();
                const auto cim = CellaCim(std::string_view(r.constData(), std::size_t(r.size())));
                // A cell with an unreadable address is skipped, and the position stays where the
                // previous cell left it.
                if (!cim)
                    continue;
                sor = cim->first + 1;
                oszlop = cim->second;
            } else {
                ++oszlop;
            }
            if (sor >= 1 && sor <= UtolsoSor && oszlop >= 0 && oszlop < UtolsoOszlop)
                cella(sor, oszlop, a.value(u"t"_s), x);
        }
    }
}

void XlsxCsomag::BeirtSzovegek(const std::function<void(int, int, QString)> &cella) const
{
    lapCellai("inlineStr", [&](int sor, int oszlop, QStringView tipus, QXmlStreamReader &x) {
        // lapCellai passes every cell. Only the ones typed inlineStr whose text is not empty reach
        // cella.
        if (tipus == u"inlineStr")
            if (QString s = beirtSzoveg(x); !s.isEmpty())
                cella(sor, oszlop, std::move(s));
    });
}

void XlsxCsomag::HibaErtekek(const std::function<void(int, int, QString)> &cella) const
{
    lapCellai("t=\"e\"", [&](int sor, int oszlop, QStringView tipus, QXmlStreamReader &x) {
        if (tipus != u"e")
            return;
        // The value follows the formula, if there is one: <c t="e"><f>1/0</f><v>#DIV/0!</v></c>.
        QString ertek;
        // Reads to the cell's end tag. When several `<v>` elements appear, the last one is kept.
        while (x.readNext() != QXmlStreamReader::Invalid && !x.atEnd()) {
            if (x.tokenType() == QXmlStreamReader::EndElement && x.name() == u"c")
                break;
            if (x.tokenType() == QXmlStreamReader::StartElement && x.name() == u"v")
                ertek = x.readElementText().trimmed();
        }
        // An error cell without a value, or with a blank one, is reported as "#VALUE!".
        cella(sor, oszlop, ertek.isEmpty() ? u"#VALUE!"_s : ertek);
    });
}

} // namespace tb::tablazat
