#include "hungarian.h"

#include <algorithm>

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
enum : quint32
{
    A = 0x10000,
    B,
    C,
    CS,
    D,
    DZ,
    DZS,
    E,
    F,
    G,
    GY,
    H,
    I,
    J,
    K,
    L,
    LY,
    M,
    N,
    NY,
    O,
    OE,
    P,
    Q,
    R,
    S,
    SZ,
    T,
    TY,
    U,
    UE,
    V,
    W,
    X,
    Y,
    Z,
    ZS
};

quint32 singlePlace(char16_t c, quint8 &accent)
{
    accent = 0;
    switch (c) {
    case u'á':
        accent = 1;
        return A;
    case u'é':
        accent = 1;
        return E;
    case u'í':
        accent = 1;
        return I;
    case u'ó':
        accent = 1;
        return O;
    case u'ö':
        return OE;
    case u'ő':
        accent = 1;
        return OE;
    case u'ú':
        accent = 1;
        return U;
    case u'ü':
        return UE;
    case u'ű':
        accent = 1;
        return UE;
    default:
        break;
    }
    static constexpr quint32 latin[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M,
                                          N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
    if (c >= u'a' && c <= u'z')
        return latin[c - u'a'];
    if (c < 0x80)
        return c; // digits, spaces and punctuation come before the letters
    return 0x20000u + c;
}

// Reads the letters of a text one by one, folding letter case on the way (no copies).
class LetterReader
{
public:
    explicit LetterReader(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    Letter next()
    {
        const char16_t c = at(m_pos);
        const char16_t n = at(m_pos + 1);
        const char16_t m = at(m_pos + 2);
        Letter l{0, 0, 1};
        if (c == u'd' && n == u'z' && m == u's') {
            l = {DZS, 0, 3};
        } else {
            quint32 digraph = 0;
            if (c == u'c' && n == u's')
                digraph = CS;
            else if (c == u'd' && n == u'z')
                digraph = DZ;
            else if (c == u'g' && n == u'y')
                digraph = GY;
            else if (c == u'l' && n == u'y')
                digraph = LY;
            else if (c == u'n' && n == u'y')
                digraph = NY;
            else if (c == u's' && n == u'z')
                digraph = SZ;
            else if (c == u't' && n == u'y')
                digraph = TY;
            else if (c == u'z' && n == u's')
                digraph = ZS;
            if (digraph) {
                l = {digraph, 0, 2};
            } else {
                quint8 accent = 0;
                l.primary = singlePlace(c, accent);
                l.secondary = accent;
            }
        }
        m_pos += l.length;
        return l;
    }

private:
    char16_t at(qsizetype i) const
    {
        return i < m_text.size() ? char16_t(QChar::toCaseFolded(m_text[i].unicode())) : char16_t(0);
    }
    QStringView m_text;
    qsizetype m_pos = 0;
};

bool hasSurrogates(QStringView t)
{
    for (QChar c : t)
        if (c.isSurrogate())
            return true;
    return false;
}

int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Alphabet places first, then the accents, then (only to keep distinct texts apart) the
// folded code units themselves.
int compareLetters(QStringView a, QStringView b)
{
    {
        LetterReader ra(a), rb(b);
        while (!ra.atEnd() && !rb.atEnd()) {
            const quint32 pa = ra.next().primary;
            const quint32 pb = rb.next().primary;
            if (pa != pb)
                return pa < pb ? -1 : 1;
        }
        if (ra.atEnd() != rb.atEnd())
            return ra.atEnd() ? -1 : 1;
    }
    {
        LetterReader ra(a), rb(b);
        while (!ra.atEnd()) {
            const quint8 sa = ra.next().secondary;
            const quint8 sb = rb.next().secondary;
            if (sa != sb)
                return sa < sb ? -1 : 1;
        }
    }
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = char16_t(QChar::toCaseFolded(a[i].unicode()));
        const char16_t cb = char16_t(QChar::toCaseFolded(b[i].unicode()));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return sign(a.size() - b.size());
}

} // namespace

QString fold(QStringView text)
{
    return text.toString().toCaseFolded();
}

int compare(QStringView a, QStringView b, bool)
{
    return compare(a, b);
}

int compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    // Characters outside the basic plane fold only as whole texts.
    if (hasSurrogates(a) || hasSurrogates(b)) {
        const QString fa = fold(a);
        const QString fb = fold(b);
        return compareLetters(fa, fb);
    }
    return compareLetters(a, b);
}

void sort(QStringList &texts)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

} // namespace tb::hungarian
