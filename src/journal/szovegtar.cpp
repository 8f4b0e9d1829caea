/*
 * Interns UTF-8 texts and hands out 32-bit numbers that give each text back as a UTF-16 view.
 * Ordinary texts are decoded into shared blocks (very long ones into a block of their own) and
 * described by an entry. They are found again through an open-addressing table whose slots hold a
 * hash tag and the entry index, confirmed against a copy of the bytes. A direct-mapped cache of
 * recent hashes answers repeats before any probing. Seldom repeated texts skip entry and table:
 * their number is their place in a block. lezar() frees the lookup structures but keeps the views.
 */
#include "szovegtar.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstring>

namespace tb {

namespace {

// An offset below 32768 fits the 15 offset bits of a rare text's number and the upper half of an
// entry's hely, whose lower 16 bits hold a length of at most NagySzoveg.
constexpr std::size_t BlokkMeret = 32768;          // characters; an offset fits in 15 bits
constexpr std::size_t NagySzoveg = BlokkMeret / 4; // longer texts get a block of their own
constexpr std::uint32_t NagyJel = 0x80000000u;     // the entry's block is one of the long texts'
constexpr std::size_t FrissMeret = 4096;           // entries of the recent texts' table (32 KiB)
// A number with this bit is a seldom repeated text's place: block << 15 | offset of its length.
constexpr std::uint32_t RitkaJel = 0x80000000u;
constexpr int HelyBitek = 15;
constexpr std::size_t RitkaBlokkok = std::size_t(1) << 16; // blocks such a number can name

// A hash of the bytes, eight at a time (the texts are short: names, titles, document numbers).
std::uint32_t hasitas(std::string_view b)
{
    constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t K2 = 0xBF58476D1CE4E5B9ull;
    const auto keveres = [](std::uint64_t h) {
        h ^= h >> 31;
        h *= K2;
        return h ^ (h >> 29);
    };
    const auto szo = [](const char *p, std::size_t bajtok) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, bajtok);
        return w;
    };
    std::uint64_t h = K1 ^ b.size();
    const char *p = b.data();
    const std::size_t n = b.size();
    // The last word is read whole, overlapping the one before it (or, below eight bytes, from
    // two or three overlapping reads): the length, hashed first, tells the texts apart, and no
    // byte is copied one at a time.
    std::uint64_t utolso;
    // Example: 12 bytes mix bytes 0–7 in the loop and read bytes 4–11 as the last word. 8 bytes
    // skip the loop. 3 bytes combine bytes 0, 1 and 2. One byte is read three times, so "a" and
    // "aaa" differ only by the length.
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            h = keveres((h ^ szo(p + i, 8)) * K1);
        utolso = szo(p + n - 8, 8);
    } else if (n >= 4) {
        utolso = szo(p, 4) | szo(p + n - 4, 4) << 32;
    } else if (n > 0) {
        utolso = szo(p, 1) | szo(p + n / 2, 1) << 8 | szo(p + n - 1, 1) << 16;
    } else {
        utolso = 0;
    }
    h = keveres((h ^ utolso) * K1);
    return std::uint32_t(h ^ (h >> 32));
}

// Whether the UTF-8 bytes read as the UTF-16 text, compared without converting; -1 when the bytes
// are not valid UTF-8 before a difference shows.
int utf8Egyezik(std::string_view utf8, QStringView text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const vege = p + utf8.size();
    const char16_t *t = text.utf16();
    const char16_t *const tVege = t + text.size();
    const auto folytatas = [](unsigned char c) {
        return (c & 0xC0) == 0x80;
    };
    // Each sequence is decoded by hand. It is rejected (-1) when overlong, a surrogate code, above
    // U+10FFFF or cut short. The result is 0 as soon as a unit differs or the text runs out.
    while (p < vege) {
        char32_t c = *p;
        if (c < 0x80) {
            ++p;
        } else if ((c & 0xE0) == 0xC0 && vege - p >= 2 && folytatas(p[1])) {
            c = ((c & 0x1F) << 6) | (p[1] & 0x3F);
            if (c < 0x80)
                return -1;
            p += 2;
        } else if ((c & 0xF0) == 0xE0 && vege - p >= 3 && folytatas(p[1]) && folytatas(p[2])) {
            c = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return -1;
            p += 3;
        } else if ((c & 0xF8) == 0xF0 && vege - p >= 4 && folytatas(p[1]) && folytatas(p[2]) &&
                   folytatas(p[3])) {
            c = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return -1;
            p += 4;
        } else {
            return -1;
        }
        if (c < 0x10000) {
            if (t == tVege || *t != c)
                return 0;
            ++t;
        } else {
            if (tVege - t < 2 || t[0] != QChar::highSurrogate(c) || t[1] != QChar::lowSurrogate(c))
                return 0;
            t += 2;
        }
    }
    return t == tVege ? 1 : 0;
}

bool egyezik(std::string_view utf8, QStringView text)
{
    // UTF-16 never takes more units than UTF-8 takes bytes.
    if (text.size() > qsizetype(utf8.size()))
        return false;
    if (text.size() == qsizetype(utf8.size())) {
        // As many units as bytes: equal when every byte is ASCII and its unit's match.
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
        const char16_t *t = text.utf16();
        unsigned bajtok = 0;
        unsigned kulonbseg = 0;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            bajtok |= p[i];
            kulonbseg |= unsigned(t[i]) ^ p[i];
        }
        // A byte at or above 0x80 falls through to the general comparison, which also handles
        // invalid bytes.
        if (bajtok < 0x80)
            return kulonbseg == 0;
    }
    const int e = utf8Egyezik(utf8, text);
    if (e >= 0)
        return e == 1;
    // Bytes that are not valid UTF-8 are decoded by Qt and then compared, so a stored text with
    // bad bytes can still match.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())) == text;
}

// Decodes the bytes into `cel`, which has room for utf8.size() characters; the characters written.
std::size_t dekodolas(std::string_view utf8, char16_t *cel)
{
    // The ASCII beginning (all of most texts) is widened; the rest decoded as Qt decodes it.
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    std::size_t i = 0;
    for (; i < utf8.size() && p[i] < 0x80; ++i)
        cel[i] = p[i];
    if (i == utf8.size())
        return i;
    QStringDecoder dekoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    auto *kezdet = reinterpret_cast<QChar *>(cel + i);
    const QChar *vege =
        dekoder.appendToBuffer(kezdet, QByteArrayView(utf8.data() + i, qsizetype(utf8.size() - i)));
    return i + std::size_t(vege - kezdet);
}

} // namespace

SzovegTar::SzovegTar()
{
    // Entry 0 and the byte end 0 are placeholders. Numbers start at 1, a table slot of 0 means
    // empty, and bajtokEgyeznek can read m_utf8Vege[id - 1] for id 1. The table size stays a power
    // of two for its mask.
    m_bejegyzesek.push_back({0, 0, 0});
    m_utf8Vege.push_back(0);
    m_tabla.assign(1024, 0);
    m_friss.assign(FrissMeret, 0);
}

SzovegTar::SzovegTar(SzovegTar &&) noexcept = default;
SzovegTar &SzovegTar::operator=(SzovegTar &&) noexcept = default;
SzovegTar::~SzovegTar() = default;

QStringView SzovegTar::nezet(Azonosito id) const
{
    // A rare text's number is block << 15 | offset. The unit at that offset is the text's length,
    // and its characters follow.
    if (id & RitkaJel) {
        const std::size_t blokk = (id & ~RitkaJel) >> HelyBitek;
        if (blokk >= m_blokkok.size())
            return {};
        const char16_t *hossz = m_blokkok[blokk].get() + (id & ((1u << HelyBitek) - 1));
        return QStringView(hossz + 1, qsizetype(*hossz));
    }
    if (id == Ures || id >= m_bejegyzesek.size())
        return {};
    const Bejegyzes &b = m_bejegyzesek[id];
    // Long texts start at their block's beginning, and hely is their length. Ordinary texts keep
    // the offset in hely's upper 16 bits and the length in its lower 16.
    if (b.blokk & NagyJel)
        return QStringView(m_nagyBlokkok[b.blokk & ~NagyJel].get(), qsizetype(b.hely));
    return QStringView(m_blokkok[b.blokk].get() + (b.hely >> 16), qsizetype(b.hely & 0xFFFF));
}

void SzovegTar::novelTabla()
{
    std::vector<std::uint32_t> uj(m_tabla.size() * 2, 0);
    const std::uint32_t maszk = std::uint32_t(uj.size() - 1);
    // Entries are reinserted from their stored full hash. The slot comes from the wider mask, and
    // the tag keeps only the hash bits above it.
    for (Azonosito id = 1; id < m_bejegyzesek.size(); ++id) {
        const std::uint32_t h = m_bejegyzesek[id].hasit;
        std::uint32_t i = h & maszk;
        while (uj[i] != 0)
            i = (i + 1) & maszk;
        uj[i] = (h & ~maszk) | id;
    }
    m_tabla.swap(uj);
}

char16_t *SzovegTar::hely(std::size_t egysegek)
{
    // A text that does not fit starts a fresh block and leaves the old one's tail unused. The
    // caller advances m_blokkHasznalt by what it actually wrote.
    if (m_blokkok.empty() || m_blokkHasznalt + egysegek > BlokkMeret) {
        m_blokkok.push_back(std::make_unique_for_overwrite<char16_t[]>(BlokkMeret));
        m_blokkHasznalt = 0;
    }
    return m_blokkok.back().get() + m_blokkHasznalt;
}

SzovegTar::Bejegyzes SzovegTar::tarol(std::string_view utf8)
{
    const std::size_t bajtok = utf8.size();
    // Example: a 10000-byte text exceeds NagySzoveg (8192), so it gets an exact-size block,
    // counted in m_nagyHossz for memoria().
    if (bajtok > NagySzoveg) {
        auto blokk = std::make_unique_for_overwrite<char16_t[]>(bajtok);
        const std::size_t hossz = dekodolas(utf8, blokk.get());
        m_nagyBlokkok.push_back(std::move(blokk));
        m_nagyHossz += bajtok;
        return {NagyJel | std::uint32_t(m_nagyBlokkok.size() - 1), std::uint32_t(hossz), 0};
    }
    const std::size_t hossz = dekodolas(utf8, hely(bajtok));
    const Bejegyzes b{std::uint32_t(m_blokkok.size() - 1), std::uint32_t(m_blokkHasznalt << 16 | hossz), 0};
    m_blokkHasznalt += hossz;
    return b;
}

bool SzovegTar::bajtokEgyeznek(Azonosito id, std::string_view utf8) const
{
    // Entry id's original bytes lie between m_utf8Vege[id - 1] and m_utf8Vege[id].
    const std::size_t kezdet = m_utf8Vege[id - 1];
    return m_utf8Vege[id] - kezdet == utf8.size() &&
           std::memcmp(m_utf8.data() + kezdet, utf8.data(), utf8.size()) == 0;
}

std::uint64_t &SzovegTar::frissHely(std::uint32_t hasit)
{
    // Folding the upper half into the index spreads hashes that differ only in high bits. Each
    // slot holds hash << 32 | number and is overwritten by the next text that lands there.
    return m_friss[(hasit ^ (hasit >> 16)) & (FrissMeret - 1)];
}

SzovegTar::Azonosito SzovegTar::frissbol(std::uint64_t friss, std::uint32_t hasit,
                                         std::string_view utf8) const
{
    if (friss == 0 || std::uint32_t(friss >> 32) != hasit)
        return Ures;
    const auto id = Azonosito(friss);
    return (id & RitkaJel ? egyezik(utf8, nezet(id)) : bajtokEgyeznek(id, utf8)) ? id : Ures;
}

SzovegTar::Elokereses SzovegTar::elokereses(std::string_view utf8)
{
    Elokereses e;
    Q_ASSERT(utf8.empty() || !m_lezarva);
    // The empty text, and every text after lezar(), get Ures without touching the freed
    // structures.
    if (utf8.empty() || m_lezarva) {
        e.kesz = Ures;
        return e;
    }
    e.hasit = hasitas(utf8);
    e.friss = &frissHely(e.hasit);
    if (const Azonosito id = frissbol(*e.friss, e.hasit, utf8); id != Ures)
        e.kesz = id;
    return e;
}

SzovegTar::Azonosito SzovegTar::felveszUtf8(std::string_view utf8)
{
    const Elokereses e = elokereses(utf8);
    if (e.kesz)
        return *e.kesz;
    const std::uint32_t h = e.hasit;
    std::uint64_t &friss = *e.friss;
    const auto maszk = std::uint32_t(m_tabla.size() - 1);
    const std::uint32_t cimke = h & ~maszk;
    std::uint32_t i = h & maszk;
    // Linear probing runs until an empty slot. A tag match is confirmed by the bytes, because two
    // texts can share a hash.
    for (std::uint32_t rekesz; (rekesz = m_tabla[i]) != 0; i = (i + 1) & maszk) {
        const Azonosito id = rekesz & maszk;
        if ((rekesz & ~maszk) == cimke && bajtokEgyeznek(id, utf8)) {
            friss = std::uint64_t(h) << 32 | id;
            return id;
        }
    }

    Bejegyzes b = tarol(utf8);
    b.hasit = h;
    const auto id = Azonosito(m_bejegyzesek.size());
    m_bejegyzesek.push_back(b);
    m_utf8.insert(m_utf8.end(), utf8.begin(), utf8.end());
    m_utf8Vege.push_back(m_utf8.size());
    // The slot where probing stopped is empty, so the new entry goes there. Growing once entries
    // pass half the table keeps every number below the table size, so it fits the slot's low bits.
    m_tabla[i] = cimke | id;
    friss = std::uint64_t(h) << 32 | id;
    if (m_bejegyzesek.size() * 2 > m_tabla.size())
        novelTabla();
    return id;
}

SzovegTar::Azonosito SzovegTar::felveszRitkaUtf8(std::string_view utf8)
{
    // A long text, or one the number cannot place, is kept as an ordinary one.
    if (utf8.size() > NagySzoveg || m_blokkok.size() >= RitkaBlokkok)
        return felveszUtf8(utf8);
    const Elokereses e = elokereses(utf8);
    if (e.kesz)
        return *e.kesz;
    // One unit is reserved for the length, then up to one unit per byte. These texts never enter
    // the table or m_utf8, so a repeat is found only while its cache slot still holds it;
    // otherwise a new copy is stored.
    char16_t *hossz = hely(1 + utf8.size());
    *hossz = char16_t(dekodolas(utf8, hossz + 1));
    const Azonosito id =
        RitkaJel | std::uint32_t(m_blokkok.size() - 1) << HelyBitek | std::uint32_t(m_blokkHasznalt);
    m_blokkHasznalt += 1 + *hossz;
    *e.friss = std::uint64_t(e.hasit) << 32 | id;
    return id;
}

SzovegTar::Azonosito SzovegTar::felvesz(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return felveszUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void SzovegTar::lezar()
{
    // Later additions return Ures. Blocks and entries are kept, so earlier views stay readable.
    m_lezarva = true;
    std::vector<std::uint32_t>().swap(m_tabla);
    std::vector<std::uint64_t>().swap(m_friss);
    std::vector<char>().swap(m_utf8);
    std::vector<std::size_t>().swap(m_utf8Vege);
    m_bejegyzesek.shrink_to_fit();
}

std::size_t SzovegTar::memoria() const
{
    return (m_blokkok.size() * BlokkMeret + m_nagyHossz) * sizeof(char16_t) +
           m_bejegyzesek.capacity() * sizeof(Bejegyzes) + m_tabla.capacity() * sizeof(std::uint32_t) +
           m_friss.capacity() * sizeof(std::uint64_t) + m_utf8.capacity() +
           m_utf8Vege.capacity() * sizeof(std::size_t) +
           (m_blokkok.capacity() + m_nagyBlokkok.capacity()) * sizeof(void *);
}

} // namespace tb
