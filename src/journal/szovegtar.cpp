#include "szovegtar.h"

#include <QHashFunctions>
#include <algorithm>
#include <cstring>

namespace tb {

namespace {

constexpr std::size_t BlokkMeret = 32768;      // characters
constexpr std::uint32_t NagyJel = 0x80000000u; // the entry's block is one of the long texts'

std::size_t hasitas(QStringView text)
{
    return qHash(text, 0);
}

} // namespace

SzovegTar::SzovegTar()
{
    m_bejegyzesek.push_back({0, 0, 0});
    m_tabla.assign(1024, Ures);
}

SzovegTar::SzovegTar(SzovegTar &&) noexcept = default;
SzovegTar &SzovegTar::operator=(SzovegTar &&) noexcept = default;
SzovegTar::~SzovegTar() = default;

QStringView SzovegTar::nezet(Azonosito id) const
{
    if (id == Ures || id >= m_bejegyzesek.size())
        return {};
    const Bejegyzes &b = m_bejegyzesek[id];
    const char16_t *blokk =
        (b.blokk & NagyJel) ? m_nagyBlokkok[b.blokk & ~NagyJel].get() : m_blokkok[b.blokk].get();
    return QStringView(blokk + b.kezdet, qsizetype(b.hossz));
}

bool SzovegTar::egyezik(Azonosito id, QStringView text) const
{
    return nezet(id) == text;
}

void SzovegTar::novelTabla()
{
    std::vector<Azonosito> uj(m_tabla.size() * 2, Ures);
    const std::size_t maszk = uj.size() - 1;
    for (Azonosito id : m_tabla) {
        if (id == Ures)
            continue;
        std::size_t i = hasitas(nezet(id)) & maszk;
        while (uj[i] != Ures)
            i = (i + 1) & maszk;
        uj[i] = id;
    }
    m_tabla.swap(uj);
}

SzovegTar::Azonosito SzovegTar::felvesz(QStringView text)
{
    if (text.isEmpty())
        return Ures;
    Q_ASSERT(!m_lezarva);
    if (m_lezarva)
        return Ures;

    std::size_t maszk = m_tabla.size() - 1;
    std::size_t i = hasitas(text) & maszk;
    while (m_tabla[i] != Ures) {
        if (egyezik(m_tabla[i], text))
            return m_tabla[i];
        i = (i + 1) & maszk;
    }

    const auto hossz = std::size_t(text.size());
    Bejegyzes b{};
    if (hossz > BlokkMeret / 4) {
        // A long text gets a block of its own, so that ordinary blocks stay well filled.
        auto blokk = std::make_unique<char16_t[]>(hossz);
        std::memcpy(blokk.get(), text.utf16(), hossz * sizeof(char16_t));
        m_nagyBlokkok.push_back(std::move(blokk));
        m_nagyHossz += hossz;
        b = {NagyJel | std::uint32_t(m_nagyBlokkok.size() - 1), 0, std::uint32_t(hossz)};
    } else {
        if (m_blokkok.empty() || m_blokkHasznalt + hossz > BlokkMeret) {
            m_blokkok.push_back(std::make_unique<char16_t[]>(BlokkMeret));
            m_blokkHasznalt = 0;
        }
        std::memcpy(m_blokkok.back().get() + m_blokkHasznalt, text.utf16(), hossz * sizeof(char16_t));
        b = {std::uint32_t(m_blokkok.size() - 1), std::uint32_t(m_blokkHasznalt), std::uint32_t(hossz)};
        m_blokkHasznalt += hossz;
    }
    const auto id = Azonosito(m_bejegyzesek.size());
    m_bejegyzesek.push_back(b);
    m_tabla[i] = id;
    if (m_bejegyzesek.size() * 2 > m_tabla.size())
        novelTabla();
    return id;
}

void SzovegTar::lezar()
{
    m_lezarva = true;
    std::vector<Azonosito>().swap(m_tabla);
    m_bejegyzesek.shrink_to_fit();
}

std::size_t SzovegTar::memoria() const
{
    return (m_blokkok.size() * BlokkMeret + m_nagyHossz) * sizeof(char16_t) +
           m_bejegyzesek.capacity() * sizeof(Bejegyzes) + m_tabla.capacity() * sizeof(Azonosito) +
           (m_blokkok.capacity() + m_nagyBlokkok.capacity()) * sizeof(void *);
}

} // namespace tb
