#pragma once

// The change log's printed list: the rows the log window shows, in its order, on A4 landscape
// with the columns of the window (NaploListaOszlopok()), the long texts wrapped, the filter lines
// under the title. No widgets: the window and the tests build the same document from here.

#include "listanyomtatas.h"
#include "nyomtatvany.h"
#include "valtozasnaplo.h"

#include <QList>
#include <QStringList>

namespace tb {

class AppContext;

struct ValtozasnaploAdat
{
    QString cim;       // "Változásnapló", or a voucher's history title
    QStringList szuro; // the filter's description lines; empty for none
    QList<NaploRekord> sorok;
};

// The bands of the list for the page setup.
Jelentes ValtozasnaploJelentes(const ValtozasnaploAdat &adat, const ListaStilus &stilus,
                               const Oldalbeallitas &oldal);

// The document: A4 landscape, the per-user printer setup and list font.
Nyomtatvany ValtozasnaploNyomtatvany(AppContext &context, ValtozasnaploAdat adat, const ListaStilus &stilus);

} // namespace tb
