#pragma once

// Names typed on vouchers join the company's master data: a partner name the partner list
// (UGYFEL), a title the titles (JOGCIM), a text line the stock texts (SZOVEGTORZS). The voucher
// editor and the import call this for the fields that the company setting "Automata
// törzsfelvitel" names.

#include <QChar>
#include <QList>
#include <QString>

namespace tb {

class AppContext;

// Master-data tables that take names from vouchers.
inline constexpr QStringView TorzsUgyfel = u"UGYFEL";
inline constexpr QStringView TorzsJogcim = u"JOGCIM";
inline constexpr QStringView TorzsSzovegtorzs = u"SZOVEGTORZS";

// Adds `nev` to `tabla` (one of the three above) on the company connection, offered for voucher
// type `tipus` ("B" or "K"):
//   - a blank name does nothing;
//   - a name not yet in the table (compared as the table's unique index compares) is added with
//     TIPUS = `tipus`, when the current user may add items there (tabla + "_UJ");
//   - an item so far offered only for the other voucher type is offered for both ("M", its
//     change counter raised), when the user may change items there (tabla + "_MODOSIT");
//   - anything else stays as it is.
// Never shows a message and never throws: a refused right or a database error simply leaves the
// master data as it was.
void TorzsadatFelvetel(AppContext &context, QStringView tabla, const QString &nev, QChar tipus);

// One name for TorzsadatFelvetel().
struct TorzsadatNev
{
    QString tabla;
    QString nev;
    QChar tipus;
};
// The names in order with the outcome of TorzsadatFelvetel() called for each in turn (the same
// items, offer places, change counters, and IDs rising in the order of the names): a name
// repeated with the same table and type is looked at once, each table's names are looked up and
// written many a statement, each right asked once, all in one writing transaction; when that
// fails (another workstation added one of the names meanwhile, a name the database refuses),
// each is added on its own. For many vouchers at once (the import).
void TorzsadatFelvetelek(AppContext &context, const QList<TorzsadatNev> &nevek);

// The same inside the caller's writing transaction on the company connection, so that the names
// are written together with what brought them (the import's vouchers), or neither. A name the
// database refuses throws SqlError; the caller then rolls back.
void TorzsadatFelvetelekTranzakcioban(AppContext &context, const QList<TorzsadatNev> &nevek);

} // namespace tb
