#include "hungarian.h"

namespace tb::hungarian {

namespace {

constexpr char16_t Alphabet[] = u"aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyz";

// An injective ranking of folded characters: punctuation and digits first, then the letters of
// the alphabet in Hungarian order, then everything else by code.
quint32 rank(char16_t c)
{
    for (quint32 i = 0; Alphabet[i] != 0; ++i)
        if (Alphabet[i] == c)
            return 0x10000u + i;
    if (c < 0x80)
        return c;
    return 0x20000u + c;
}

} // namespace

QString fold(QStringView text)
{
    return text.toString().toCaseFolded();
}

int compare(QStringView a, QStringView b)
{
    const QString fa = fold(a);
    const QString fb = fold(b);
    const qsizetype n = std::min(fa.size(), fb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 ra = rank(fa[i].unicode());
        const quint32 rb = rank(fb[i].unicode());
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (fa.size() == fb.size())
        return 0;
    return fa.size() < fb.size() ? -1 : 1;
}

} // namespace tb::hungarian
