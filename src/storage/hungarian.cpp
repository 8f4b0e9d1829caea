#include "hungarian.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace tb::hungarian {

namespace {

// The Hungarian collation of ICU (the one the server engine's hu_cs is made from) at secondary
// strength: letters in the Hungarian alphabet with its digraphs and trigraph, a doubled digraph
// counted as two letters ("kassza" = k-a-sz-sz-a), accents breaking ties (a < á), letter case
// ignored. One collator per thread: ICU collators are not shared between threads without locks.
const QCollator &collator()
{
    thread_local const QCollator c = [] {
        QCollator k(QLocale(QLocale::Hungarian, QLocale::Hungary));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        k.setIgnorePunctuation(false);
        return k;
    }();
    return c;
}

int sign(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Texts the collator holds equal that differ after folding (other ignorable characters, other
// forms of a letter) still have to be kept apart: by their folded code units.
int compareFolded(QStringView a, QStringView b)
{
    for (QChar c : a)
        if (c.isSurrogate())
            return sign(fold(a).compare(fold(b)));
    for (QChar c : b)
        if (c.isSurrogate())
            return sign(fold(a).compare(fold(b)));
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
    if (const int r = collator().compare(a, b))
        return r < 0 ? -1 : 1;
    return compareFolded(a, b);
}

void sort(QStringList &texts)
{
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

} // namespace tb::hungarian
