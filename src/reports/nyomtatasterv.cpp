/*
 * Turns a page-list text and the copy and duplex options into print sends. OldalListaErtelmezes
 * yields the 1-based pages. NyomtatasTervezes packs them into one send for all copies, or into one
 * single-copy send per copy when simulated collation applies.
 */
#include "nyomtatasterv.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

QList<int> OldalListaErtelmezes(const QString &oldalLista, int oldalSzam)
{
    int tol = 1;
    int ig = oldalSzam;
    const QString t = oldalLista.trimmed();
    if (!t.isEmpty()) {
        const QStringList reszek = t.split(u'-');
        // A range with an empty end is open on that side: "-3" the first three pages, "2-" from
        // the second to the last.
        const auto vege = [](const QString &resz, int ures, bool *ok) {
            if (resz.trimmed().isEmpty()) {
                *ok = true;
                return ures;
            }
            return resz.trimmed().toInt(ok);
        };
        bool okTol = false;
        // Only a lone number needs no end, so okIg starts true in that case alone.
        bool okIg = reszek.size() == 1;
        // Examples: "2-5" gives a=2, b=5; "-3" gives a=1, b=3; "7" gives a=b=7; "5-2" is ordered
        // to 2..5 below.
        const int a =
            reszek.size() == 2 ? vege(reszek.at(0), 1, &okTol) : reszek.value(0).trimmed().toInt(&okTol);
        const int b = reszek.size() == 2 ? vege(reszek.at(1), oldalSzam, &okIg) : a;
        // Text with two dashes, such as "1-2-3", or any non-number keeps the default of every
        // page.
        if (okTol && okIg && reszek.size() <= 2) {
            tol = std::min(a, b);
            ig = std::max(a, b);
        }
    }
    QList<int> oldalak;
    // The range is clamped to the document. With 10 pages, "0-99" gives 1..10, and "15" gives an
    // empty list.
    for (int p = std::max(tol, 1); p <= std::min(ig, oldalSzam); ++p)
        oldalak << p;
    return oldalak;
}

QList<NyomtatasiKuldes> NyomtatasTervezes(int peldany, bool duplex, beallitas::DuplexMod duplexBeallitas,
                                          const QString &oldalLista, int oldalSzam)
{
    const QList<int> oldalak = OldalListaErtelmezes(oldalLista, oldalSzam);
    // Zero or negative copy counts print one copy.
    const int p = std::max(peldany, 1);
    // Simulated collation applies only to several copies of a two-sided document; otherwise the
    // printer gets all copies in one send.
    if (p > 1 && duplex && duplexBeallitas == beallitas::DuplexMod::SzimulaltLevalogatas) {
        // Simulated collation: the whole document once per copy.
        return QList<NyomtatasiKuldes>(p, NyomtatasiKuldes{oldalak, 1, true});
    }
    return {NyomtatasiKuldes{oldalak, p, duplex}};
}

} // namespace tb
