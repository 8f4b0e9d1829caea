#include "hungarian.h"

#include <QVarLengthArray>

namespace tb::hungarian {

namespace {

// One letter of the Hungarian alphabet as it sorts: its place in the alphabet (accented vowels
// share the place of their plain pair) and, to break ties, whether it carries the long accent.
struct Letter
{
    quint32 primary;
    quint8 secondary;
    quint8 length; // code units taken from the text
};

// The alphabet's places. Digraphs and the trigraph are letters of their own.
enum : quint32 {
    A = 0x10000, B, C, CS, D, DZ, DZS, E, F, G, GY, H, I, J, K, L, LY, M, N, NY, O, OE, P, Q, R, S, SZ, T, TY,
    U, UE, V, W, X, Y, Z, ZS
};

quint32 singlePlace(char16_t c, quint8 &accent)
{
    accent = 0;
    switch (c) {
    case u'á': accent = 1; return A;
    case u'é': accent = 1; return E;
    case u'í': accent = 1; return I;
    case u'ó': accent = 1; return O;
    case u'ö': return OE;
    case u'ő': accent = 1; return OE;
    case u'ú': accent = 1; return U;
    case u'ü': return UE;
    case u'ű': accent = 1; return UE;
    default: break;
    }
    static constexpr quint32 latin[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M,
                                          N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
    if (c >= u'a' && c <= u'z')
        return latin[c - u'a'];
    if (c < 0x80)
        return c; // digits, spaces and punctuation come before the letters
    return 0x20000u + c;
}

// The letter at `i` of a case-folded text.
Letter letterAt(QStringView t, qsizetype i)
{
    const char16_t c = t[i].unicode();
    const char16_t n = i + 1 < t.size() ? t[i + 1].unicode() : 0;
    const char16_t m = i + 2 < t.size() ? t[i + 2].unicode() : 0;
    if (c == u'd' && n == u'z' && m == u's')
        return {DZS, 0, 3};
    if (n != 0) {
        quint32 digraph = 0;
        if (c == u'c' && n == u's') digraph = CS;
        else if (c == u'd' && n == u'z') digraph = DZ;
        else if (c == u'g' && n == u'y') digraph = GY;
        else if (c == u'l' && n == u'y') digraph = LY;
        else if (c == u'n' && n == u'y') digraph = NY;
        else if (c == u's' && n == u'z') digraph = SZ;
        else if (c == u't' && n == u'y') digraph = TY;
        else if (c == u'z' && n == u's') digraph = ZS;
        if (digraph)
            return {digraph, 0, 2};
    }
    quint8 accent = 0;
    const quint32 place = singlePlace(c, accent);
    return {place, accent, 1};
}

using Letters = QVarLengthArray<Letter, 64>;

Letters letters(QStringView folded)
{
    Letters out;
    for (qsizetype i = 0; i < folded.size();) {
        const Letter l = letterAt(folded, i);
        out.append(l);
        i += l.length;
    }
    return out;
}

int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

QString fold(QStringView text)
{
    return text.toString().toCaseFolded();
}

int compare(QStringView a, QStringView b, bool folded)
{
    if (!folded)
        return compare(a, b);
    const Letters la = letters(a);
    const Letters lb = letters(b);
    const qsizetype n = std::min(la.size(), lb.size());
    // Alphabet places first, then the accents, then (only to keep distinct texts apart) the
    // code units themselves.
    for (qsizetype i = 0; i < n; ++i)
        if (la[i].primary != lb[i].primary)
            return la[i].primary < lb[i].primary ? -1 : 1;
    if (la.size() != lb.size())
        return la.size() < lb.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i)
        if (la[i].secondary != lb[i].secondary)
            return la[i].secondary < lb[i].secondary ? -1 : 1;
    return sign(a.compare(b, Qt::CaseSensitive));
}

int compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    return compare(fold(a), fold(b), true);
}

} // namespace tb::hungarian
