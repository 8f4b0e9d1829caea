#pragma once

// What a print run sends to the printer: which pages, how many copies, and how many times the
// whole document is sent. Copies of a two-sided document are collated by the printer ("Duplex"
// = "1") or by sending the document once per copy ("Duplex" = "2", simulated collation).

#include "beallitasok.h"

#include <QList>
#include <QString>

namespace tb {

// The pages of a page list text, 1-based: empty means every page, a single number that page, two
// numbers joined by "-" that range; an empty end is open ("-3" the first three pages, "4-" from
// the fourth on). Pages outside 1..oldalSzam are left out; a text that is neither gives every
// page.
QList<int> OldalListaErtelmezes(const QString &oldalLista, int oldalSzam);

struct NyomtatasiKuldes
{
    QList<int> oldalak; // the pages, in order
    int peldany = 1;    // copies asked of the printer
    bool duplex = false;
};

// The sends of one print run. `duplexBeallitas` is the per-user "Duplex" value; `duplex` is the
// document's own setting (on when "Duplex" is not one-sided, unless changed for this run).
QList<NyomtatasiKuldes> NyomtatasTervezes(int peldany, bool duplex, beallitas::DuplexMod duplexBeallitas,
                                          const QString &oldalLista, int oldalSzam);

} // namespace tb
