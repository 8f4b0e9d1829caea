#include "szovegtar.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstring>

namespace tb {

namespace {

constexpr std::size_t BlokkMeret = 32768;          // characters; an offset fits in 16 bits
constexpr std::size_t NagySzoveg = BlokkMeret / 4; // longer texts get a block of their own
constexpr std::uint32_t NagyJel = 0x80000000u;
constexpr std::size_t FrissMeret =
    4096; // entries of the recent texts' table (32 KiB)     // the entry's block is one of the long texts'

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
    std::uint64_t h = K1 ^ b.size();
    const char *p = b.data();
    std::size_t n = b.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = keveres((h ^ w) * K1);
    }
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = keveres((h ^ w) * K1);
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
        if (bajtok < 0x80)
            return kulonbseg == 0;
    }
    const int e = utf8Egyezik(utf8, text);
    if (e >= 0)
        return e == 1;
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())) == text;
}

// Decodes the bytes into `cel`, which has room for utf8.size() characters; the characters written.
std::size_t dekodolas(std::string_view utf8, char16_t *cel)
{
    QStringDecoder dekoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    auto *kezdet = reinterpret_cast<QChar *>(cel);
    const QChar *vege = dekoder.appendToBuffer(kezdet, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    return std::size_t(vege - kezdet);
}

} // namespace

SzovegTar::SzovegTar()
{
    m_bejegyzesek.push_back({0, 0, 0});
    m_tabla.assign(1024, Ures);
    m_friss.assign(FrissMeret, 0);
}

SzovegTar::SzovegTar(SzovegTar &&) noexcept = default;
SzovegTar &SzovegTar::operator=(SzovegTar &&) noexcept = default;
SzovegTar::~SzovegTar() = default;

QStringView SzovegTar::nezet(Azonosito id) const
{
    if (id == Ures || id >= m_bejegyzesek.size())
        return {};
    const Bejegyzes &b = m_bejegyzesek[id];
    if (b.blokk & NagyJel)
        return QStringView(m_nagyBlokkok[b.blokk & ~NagyJel].get(), qsizetype(b.hely));
    return QStringView(m_blokkok[b.blokk].get() + (b.hely >> 16), qsizetype(b.hely & 0xFFFF));
}

void SzovegTar::novelTabla()
{
    std::vector<Azonosito> uj(m_tabla.size() * 2, Ures);
    const std::size_t maszk = uj.size() - 1;
    for (Azonosito id : m_tabla) {
        if (id == Ures)
            continue;
        std::size_t i = m_bejegyzesek[id].hasit & maszk;
        while (uj[i] != Ures)
            i = (i + 1) & maszk;
        uj[i] = id;
    }
    m_tabla.swap(uj);
}

SzovegTar::Bejegyzes SzovegTar::tarol(std::string_view utf8)
{
    const std::size_t bajtok = utf8.size();
    if (bajtok > NagySzoveg) {
        auto blokk = std::make_unique_for_overwrite<char16_t[]>(bajtok);
        const std::size_t hossz = dekodolas(utf8, blokk.get());
        m_nagyBlokkok.push_back(std::move(blokk));
        m_nagyHossz += bajtok;
        return {NagyJel | std::uint32_t(m_nagyBlokkok.size() - 1), std::uint32_t(hossz), 0};
    }
    if (m_blokkok.empty() || m_blokkHasznalt + bajtok > BlokkMeret) {
        m_blokkok.push_back(std::make_unique_for_overwrite<char16_t[]>(BlokkMeret));
        m_blokkHasznalt = 0;
    }
    const std::size_t hossz = dekodolas(utf8, m_blokkok.back().get() + m_blokkHasznalt);
    const Bejegyzes b{std::uint32_t(m_blokkok.size() - 1), std::uint32_t(m_blokkHasznalt << 16 | hossz), 0};
    m_blokkHasznalt += hossz;
    return b;
}

SzovegTar::Azonosito SzovegTar::felveszUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return Ures;
    Q_ASSERT(!m_lezarva);
    if (m_lezarva)
        return Ures;

    const std::uint32_t h = hasitas(utf8);
    std::uint64_t &friss = m_friss[(h ^ (h >> 16)) & (FrissMeret - 1)];
    if (std::uint32_t(friss >> 32) == h && friss != 0) {
        const auto id = Azonosito(friss);
        if (egyezik(utf8, nezet(id)))
            return id;
    }
    const std::size_t maszk = m_tabla.size() - 1;
    std::size_t i = h & maszk;
    for (Azonosito id; (id = m_tabla[i]) != Ures; i = (i + 1) & maszk) {
        if (m_bejegyzesek[id].hasit == h && egyezik(utf8, nezet(id))) {
            friss = std::uint64_t(h) << 32 | id;
            return id;
        }
    }

    Bejegyzes b = tarol(utf8);
    b.hasit = h;
    const auto id = Azonosito(m_bejegyzesek.size());
    m_bejegyzesek.push_back(b);
    m_tabla[i] = id;
    friss = std::uint64_t(h) << 32 | id;
    if (m_bejegyzesek.size() * 2 > m_tabla.size())
        novelTabla();
    return id;
}

SzovegTar::Azonosito SzovegTar::felvesz(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return felveszUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void SzovegTar::lezar()
{
    m_lezarva = true;
    std::vector<Azonosito>().swap(m_tabla);
    std::vector<std::uint64_t>().swap(m_friss);
    m_bejegyzesek.shrink_to_fit();
}

std::size_t SzovegTar::memoria() const
{
    return (m_blokkok.size() * BlokkMeret + m_nagyHossz) * sizeof(char16_t) +
           m_bejegyzesek.capacity() * sizeof(Bejegyzes) + m_tabla.capacity() * sizeof(Azonosito) +
           m_friss.capacity() * sizeof(std::uint64_t) +
           (m_blokkok.capacity() + m_nagyBlokkok.capacity()) * sizeof(void *);
}

} // namespace tb
