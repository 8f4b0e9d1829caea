/*
 * Finds the error values of the first sheet of an .xls workbook by reading the file itself, since
 * FreeXL reports them only as numbers or not at all. Dokumentum walks the compound document:
 * fejlec() reads the header, fat() builds the sector table from the DIFAT, and lanc() and
 * kisLanc() follow sector chains to return the Workbook or Book stream. XlsHibaErtekek then walks
 * that stream's BIFF records and reaches the first sheet through the first BOUNDSHEET record. It
 * collects BOOLERR error cells and formula results that are errors, keyed by 0-based row and
 * column. Byte reads go through Bajtok, whose lookups answer nullopt outside the data, and a
 * stream that cannot be found or does not start with a BOF record gives an empty map.
 */
#include "xlshibak.h"

#include <cstdint>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tb::tablazat {

namespace {

// Marks the end of a chain in a sector table; SzabadSzektor marks an unused entry.
constexpr quint32 LancVege = 0xFFFFFFFE;
constexpr quint32 SzabadSzektor = 0xFFFFFFFF;
constexpr qsizetype FejlecMeret = 512;
// Each directory entry takes this many bytes, and every offset read in folyam() falls within one
// entry.
constexpr qsizetype KonyvtarBejegyzes = 128;
// The DIFAT entries held in the header.
constexpr int FejlecDifat = 109;

// BIFF record types.
constexpr quint16 BofRekord = 0x0809;
constexpr quint16 EofRekord = 0x000A;
constexpr quint16 LapRekord = 0x0085; // BOUNDSHEET
constexpr quint16 BoolErrRekord = 0x0205;
constexpr quint16 KepletRekord = 0x0006;

// Reads little-endian numbers within a byte array; nothing outside it.
class Bajtok
{
public:
    explicit Bajtok(const QByteArray &adat) : m_adat(adat) {}
    qsizetype meret() const { return m_adat.size(); }
    bool van(qsizetype hol, qsizetype hossz) const
    {
        // The test is written as hossz <= size - hol so that hol + hossz cannot overflow. For size
        // 10, hol 8 and hossz 4 it gives 4 <= 2, false.
        return hol >= 0 && hossz >= 0 && hol <= m_adat.size() && hossz <= m_adat.size() - hol;
    }
    std::optional<quint32> u32(qsizetype hol) const
    {
        if (!van(hol, 4))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_adat.constData() + hol);
        // Little-endian: the bytes 01 02 03 04 give 0x04030201.
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    std::optional<quint16> u16(qsizetype hol) const
    {
        if (!van(hol, 2))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_adat.constData() + hol);
        return quint16(p[0] | p[1] << 8);
    }
    std::optional<quint8> u8(qsizetype hol) const
    {
        if (!van(hol, 1))
            return std::nullopt;
        return quint8(m_adat[hol]);
    }
    // mid() clips at the end, so a range that runs past the data comes back shorter.
    QByteArray resz(qsizetype hol, qsizetype hossz) const { return m_adat.mid(hol, hossz); }

private:
    // Only a reference is kept, so the array must outlive the Bajtok.
    const QByteArray &m_adat;
};

// A compound document (the container of an .xls workbook) read as far as its streams.
class Dokumentum
{
public:
    explicit Dokumentum(const QByteArray &tartalom) : m_b(tartalom) {}

    // The content of the stream named `nev` or `masikNev` in it; nullopt when there is none or
    // the document does not add up.
    std::optional<QByteArray> folyam(QStringView nev, QStringView masikNev)
    {
        // The order matters: fat() needs the sector size and count that fejlec() sets.
        if (!fejlec() || !fat())
            return std::nullopt;
        const std::optional<QByteArray> konyvtar = lanc(m_konyvtarKezdet, m_fat);
        if (!konyvtar)
            return std::nullopt;
        const Bajtok k(*konyvtar);
        std::optional<std::pair<quint32, quint64>> gyoker, talalt;
        // The loop only takes entries that fit whole, and every field offset below is under the
        // entry size, so the dereferences stay inside a checked entry.
        for (qsizetype hol = 0; k.van(hol, KonyvtarBejegyzes); hol += KonyvtarBejegyzes) {
            const quint8 tipus = *k.u8(hol + 66);
            const quint32 kezdet = *k.u32(hol + 116);
            const quint64 meret = *k.u32(hol + 120);
            // The first entry of type 5 is taken as the root, whose stream holds the mini stream.
            // Only entries of type 2 are matched by name, and the first match wins.
            if (tipus == 5 && !gyoker)
                gyoker = {kezdet, meret};
            if (tipus != 2 || talalt)
                continue;
            // The name length is given in bytes, including the terminating character, and is
            // capped at the 64-byte name field. "Workbook" has 18, giving 18 / 2 - 1 = 8
            // characters.
            const int nevHossz = std::min<int>(*k.u16(hol + 64), 64) / 2 - 1;
            if (nevHossz <= 0)
                continue;
            QString s;
            for (int i = 0; i < nevHossz; ++i)
                s += QChar(*k.u16(hol + 2 * i));
            if (s.compare(nev, Qt::CaseInsensitive) == 0 || s.compare(masikNev, Qt::CaseInsensitive) == 0)
                talalt = {kezdet, meret};
        }
        if (!talalt)
            return std::nullopt;
        std::optional<QByteArray> adat;
        if (talalt->second < m_kisFolyamHatar) {
            // Small streams live in the mini stream, the root entry's stream, in mini sectors.
            if (!gyoker)
                return std::nullopt;
            const std::optional<QByteArray> kisFolyam = lanc(gyoker->first, m_fat);
            const std::optional<QByteArray> miniFatAdat = lanc(m_miniFatKezdet, m_fat);
            if (!kisFolyam || !miniFatAdat)
                return std::nullopt;
            std::vector<quint32> miniFat;
            const Bajtok mf(*miniFatAdat);
            // The mini sector table is read as consecutive 32-bit entries; a trailing partial
            // entry is dropped.
            for (qsizetype i = 0; mf.van(i, 4); i += 4)
                miniFat.push_back(*mf.u32(i));
            adat = kisLanc(*kisFolyam, talalt->first, miniFat);
        } else {
            adat = lanc(talalt->first, m_fat);
        }
        // Chains consist of whole sectors, so the data must reach the stated size and is then cut
        // to it. A shorter chain means the document does not add up.
        if (!adat || quint64(adat->size()) < talalt->second)
            return std::nullopt;
        adat->truncate(qsizetype(talalt->second));
        return adat;
    }

private:
    bool fejlec()
    {
        // The whole header must be present before any of its fields is dereferenced.
        if (!m_b.van(0, FejlecMeret) || m_b.resz(0, 8) != QByteArray::fromHex("d0cf11e0a1b11ae1"))
            return false;
        const quint16 eltolas = *m_b.u16(0x1E);
        const quint16 kisEltolas = *m_b.u16(0x20);
        // Only sector shifts 9 and 12, giving sectors of 512 or 4096 bytes, and mini shift 6,
        // giving 64-byte mini sectors, are accepted.
        if ((eltolas != 9 && eltolas != 12) || kisEltolas != 6)
            return false;
        m_szektorMeret = qsizetype(1) << eltolas;
        m_kisSzektorMeret = qsizetype(1) << kisEltolas;
        // The header takes the place of a first sector; a short last sector still counts.
        m_szektorok = m_b.meret() > m_szektorMeret ? (m_b.meret() - 1) / m_szektorMeret : 0;
        m_konyvtarKezdet = *m_b.u32(0x30);
        m_kisFolyamHatar = *m_b.u32(0x38);
        m_miniFatKezdet = *m_b.u32(0x3C);
        return true;
    }

    // The sector table: the sectors the DIFAT (in the header and its own chain) names.
    bool fat()
    {
        std::vector<quint32> fatSzektorok;
        // The list in the header ends at the first free or end marker.
        for (int i = 0; i < FejlecDifat; ++i) {
            const quint32 s = *m_b.u32(0x4C + 4 * i);
            if (s == SzabadSzektor || s == LancVege)
                break;
            fatSzektorok.push_back(s);
        }
        quint32 difat = *m_b.u32(0x44);
        const qsizetype perSzektor = m_szektorMeret / 4;
        // Each DIFAT sector holds perSzektor - 1 more FAT sector numbers, and its last slot names
        // the next DIFAT sector. The step count stops a cycle once it passes the number of
        // sectors.
        for (qsizetype lepes = 0; difat != LancVege && difat != SzabadSzektor; ++lepes) {
            if (lepes > m_szektorok || !szektorVan(difat))
                return false;
            const qsizetype hol = szektorHelye(difat);
            for (qsizetype i = 0; i + 1 < perSzektor; ++i) {
                const quint32 s = *m_b.u32(hol + 4 * i);
                if (s != SzabadSzektor && s != LancVege)
                    fatSzektorok.push_back(s);
            }
            difat = *m_b.u32(hol + 4 * (perSzektor - 1));
        }
        // More FAT sectors than the file has sectors cannot add up.
        if (qsizetype(fatSzektorok.size()) > m_szektorok)
            return false;
        for (const quint32 s : fatSzektorok) {
            if (!szektorVan(s))
                return false;
            const qsizetype hol = szektorHelye(s);
            // Each FAT sector adds perSzektor entries; the entry at index s names the sector that
            // follows sector s.
            for (qsizetype i = 0; i < perSzektor; ++i)
                m_fat.push_back(*m_b.u32(hol + 4 * i));
        }
        return true;
    }

    bool szektorVan(quint32 s) const { return qsizetype(s) < m_szektorok; }
    // Sector 0 starts right after the header, so with 512-byte sectors sector 3 is at 4 * 512 =
    // 2048.
    qsizetype szektorHelye(quint32 s) const { return (qsizetype(s) + 1) * m_szektorMeret; }

    // The sectors of a chain, joined; no longer than the file has sectors.
    std::optional<QByteArray> lanc(quint32 kezdet, const std::vector<quint32> &tabla) const
    {
        QByteArray adat;
        quint32 s = kezdet;
        // A chain longer than the file's sector count must loop and is rejected, as is a sector
        // outside the file or outside the table.
        for (qsizetype lepes = 0; s != LancVege; ++lepes) {
            if (lepes >= m_szektorok || !szektorVan(s) || s >= tabla.size())
                return std::nullopt;
            adat += m_b.resz(szektorHelye(s), m_szektorMeret);
            s = tabla[s];
        }
        return adat;
    }

    std::optional<QByteArray> kisLanc(const QByteArray &kisFolyam, quint32 kezdet,
                                      const std::vector<quint32> &miniFat) const
    {
        QByteArray adat;
        // The number of whole mini sectors in the mini stream: 4096 bytes of 64-byte mini sectors
        // give 64.
        const qsizetype darab = kisFolyam.size() / m_kisSzektorMeret;
        quint32 s = kezdet;
        for (qsizetype lepes = 0; s != LancVege; ++lepes) {
            if (lepes >= darab || qsizetype(s) >= darab || s >= miniFat.size())
                return std::nullopt;
            adat += kisFolyam.mid(qsizetype(s) * m_kisSzektorMeret, m_kisSzektorMeret);
            s = miniFat[s];
        }
        return adat;
    }

    Bajtok m_b;
    qsizetype m_szektorMeret = 512;
    qsizetype m_kisSzektorMeret = 64;
    qsizetype m_szektorok = 0;
    quint32 m_konyvtarKezdet = LancVege;
    quint32 m_kisFolyamHatar = 4096;
    quint32 m_miniFatKezdet = LancVege;
    std::vector<quint32> m_fat;
};

QString hibaSzoveg(quint8 kod)
{
    // Any code not listed gives "#N/A".
    switch (kod) {
    case 0x00:
        return u"#NULL!"_s;
    case 0x07:
        return u"#DIV/0!"_s;
    case 0x0F:
        return u"#VALUE!"_s;
    case 0x17:
        return u"#REF!"_s;
    case 0x1D:
        return u"#NAME?"_s;
    case 0x24:
        return u"#NUM!"_s;
    default:
        return u"#N/A"_s;
    }
}

} // namespace

std::map<std::pair<int, int>, QString> XlsHibaErtekek(const QByteArray &tartalom)
{
    std::map<std::pair<int, int>, QString> hibak;
    // Either stream name is accepted, matched without regard to case.
    const std::optional<QByteArray> konyv = Dokumentum(tartalom).folyam(u"Workbook", u"Book");
    if (!konyv)
        return hibak;
    const Bajtok b(*konyv);
    // The stream must open with a BOF record.
    if (b.u16(0) != BofRekord)
        return hibak;
    // The workbook's own records up to its EOF: the first sheet's BOUNDSHEET names where the
    // sheet's records start.
    std::optional<qsizetype> lap;
    qsizetype hol = 0;
    // Each record is a 16-bit type and a 16-bit data length, followed by that many bytes. The walk
    // stops at the first BOUNDSHEET, which makes it the first sheet's, or at the workbook's own
    // EOF.
    while (!lap && b.van(hol, 4)) {
        const quint16 tipus = *b.u16(hol);
        const quint16 hossz = *b.u16(hol + 2);
        if (tipus == EofRekord)
            break;
        if (tipus == LapRekord && hossz >= 4 && b.van(hol + 4, 4))
            lap = qsizetype(*b.u32(hol + 4));
        hol += 4 + hossz;
    }
    // Unless that offset lands on a BOF record, nothing is reported.
    if (!lap || b.u16(*lap) != BofRekord)
        return hibak;
    for (hol = *lap; b.van(hol, 4);) {
        const quint16 tipus = *b.u16(hol);
        const quint16 hossz = *b.u16(hol + 2);
        const qsizetype adat = hol + 4;
        // A record whose data runs past the stream ends the walk.
        if (tipus == EofRekord || !b.van(adat, hossz))
            break;
        // Cell records start with their row and column. Shorter records get 0, 0 but are too short
        // to match either case below.
        const int sor = hossz >= 4 ? int(*b.u16(adat)) : 0;
        const int oszlop = hossz >= 4 ? int(*b.u16(adat + 2)) : 0;
        // In a BOOLERR record, data byte 7 set to 1 marks an error, and its code is data byte 6.
        if (tipus == BoolErrRekord && hossz >= 8 && *b.u8(adat + 7) == 1)
            hibak[{sor, oszlop}] = hibaSzoveg(*b.u8(adat + 6));
        // A formula's kept result: an error is marked by 0xFFFF in its last two bytes and 2 in
        // its first.
        else if (tipus == KepletRekord && hossz >= 14 && *b.u16(adat + 12) == 0xFFFF && *b.u8(adat + 6) == 2)
            hibak[{sor, oszlop}] = hibaSzoveg(*b.u8(adat + 8));
        hol = adat + hossz;
    }
    // The keys are 0-based rows and columns; the caller adds 1 to the row.
    return hibak;
}

} // namespace tb::tablazat
