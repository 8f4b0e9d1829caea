#include "hungarian.h"

#include <array>

namespace tb::hungarian {

namespace {

constexpr char16_t Alphabet[] = u"aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz";
constexpr char16_t TableSize = 0x180; // up to the end of Latin Extended-A (ő, ű)

// An injective ranking of folded characters: punctuation and digits first, then the letters of
// the alphabet in Hungarian order, then everything else by code.
constexpr quint32 slowRank(char16_t c)
{
    for (quint32 i = 0; Alphabet[i] != 0; ++i)
        if (Alphabet[i] == c)
            return 0x10000u + i;
    if (c < 0x80)
        return c;
    return 0x20000u + c;
}

constexpr std::array<quint32, TableSize> makeTable()
{
    std::array<quint32, TableSize> t{};
    for (char16_t c = 0; c < TableSize; ++c)
        t[c] = slowRank(c);
    return t;
}

constexpr std::array<quint32, TableSize> RankTable = makeTable();

quint32 rank(char16_t c)
{
    return c < TableSize ? RankTable[c] : slowRank(c);
}

} // namespace

QString fold(QStringView text)
{
    return text.toString().toCaseFolded();
}

int compare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ua = a[i].unicode();
        const char16_t ub = b[i].unicode();
        if (QChar::isSurrogate(ua) || QChar::isSurrogate(ub))
            return compare(fold(a.mid(i)), fold(b.mid(i)), true);
        if (ua == ub)
            continue;
        const quint32 ra = rank(char16_t(QChar::toCaseFolded(ua)));
        const quint32 rb = rank(char16_t(QChar::toCaseFolded(ub)));
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compare(QStringView a, QStringView b, bool folded)
{
    if (!folded)
        return compare(a, b);
    // Both texts already folded: compare the ranks of their code units.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 ra = rank(a[i].unicode());
        const quint32 rb = rank(b[i].unicode());
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace tb::hungarian
