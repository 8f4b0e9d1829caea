#pragma once

// The values of stored settings. Every setting is stored as text (src/storage/catalog); this is
// the one place where that text becomes a boolean, a number, an amount or a date, and where a
// value becomes the text that is stored.
//
// TipusosBeallitasok gives every settings store the same typed reads and writes on top of the
// store's own text access. A store declares read() (and, if it can be written, write()) only for
// the keys that live in it, so a key of another store does not compile.

#include "beallitasok.h"
#include "money.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <concepts>
#include <optional>
#include <type_traits>

namespace tb {

namespace beallitas {

// "1" (spaces around it ignored) is true; every other text, the empty one included, is false.
// A boolean therefore always parses: the catalogue default applies only while the value is
// absent. (Settings such as "Bevétel és kiadás külön sorszámon" rely on "anything but 1 is
// off".)
std::optional<bool> LogikaiErtek(QStringView szoveg);
// A decimal integer in the range of int; spaces around it are ignored.
std::optional<int> EgeszErtek(QStringView szoveg);
// An amount as Money::parse reads it.
std::optional<Money> OsszegErtek(QStringView szoveg);
// A day count (whole days since 30 December 1899). "0" stands for no date and gives an invalid
// QDate; a negative count is not a date.
std::optional<QDate> NapszamErtek(QStringView szoveg);
// A colour number from 0 to 16777215 (white); spaces around it are ignored.
std::optional<Szinszam> SzinszamErtek(QStringView szoveg);
// An enumeration: one of its stored texts (Irasmodok), spaces around it and letter case ignored.
template <class E>
requires std::is_enum_v<E> std::optional<E> FelsorolasErtek(QStringView szoveg)
{
    const auto irasmodok = Irasmodok(E{});
    const QStringView s = szoveg.trimmed();
    for (std::size_t i = 0; i < irasmodok.size(); ++i)
        if (s.compare(irasmodok[i], Qt::CaseInsensitive) == 0)
            return E(i);
    return std::nullopt;
}

// The canonical stored texts: "1" / "0"; the decimal number; the amount without grouping and
// without trailing decimal zeros ("1500", "-12.5", "0"); the day count, "0" for an invalid date;
// an enumeration's own stored text.
QString Szovegkent(bool ertek);
QString Szovegkent(int ertek);
QString Szovegkent(const Money &ertek);
QString Szovegkent(const QDate &ertek);
QString Szovegkent(const Szinszam &ertek);
inline QString Szovegkent(const QString &ertek)
{
    return ertek;
}
template <class E>
requires std::is_enum_v<E> QString Szovegkent(E ertek)
{
    return Irasmodok(E{})[std::size_t(ertek)].toString();
}
// Not a value type: a string literal would otherwise turn into the boolean true.
void Szovegkent(const char *) = delete;

// The value of a stored text for the value type E; nothing when the text is not one.
template <class E>
std::optional<E> Ertelmezes(QStringView szoveg)
{
    if constexpr (std::is_same_v<E, QString>)
        return szoveg.toString();
    else if constexpr (std::is_same_v<E, bool>)
        return LogikaiErtek(szoveg);
    else if constexpr (std::is_same_v<E, int>)
        return EgeszErtek(szoveg);
    else if constexpr (std::is_same_v<E, Money>)
        return OsszegErtek(szoveg);
    else if constexpr (std::is_same_v<E, QDate>)
        return NapszamErtek(szoveg);
    else if constexpr (std::is_same_v<E, Szinszam>)
        return SzinszamErtek(szoveg);
    else
        return FelsorolasErtek<E>(szoveg);
}

// The value of a stored text for the key: the text's own value, else (an empty text, "sok",
// "12x") the value of the key's default, else (a key whose default is absent) the type's empty
// value: false, 0, a zero amount, an invalid date, black, the first enumerator.
template <class K>
typename K::Ertek Ertek(const K &kulcs, QStringView szoveg)
{
    using E = typename K::Ertek;
    if (std::optional<E> v = Ertelmezes<E>(szoveg))
        return *v;
    if (std::optional<E> v = Ertelmezes<E>(QStringView(kulcs.alapertek)))
        return *v;
    return E{};
}

// A key whose value is not text: its stored text is reached only through szovegkent().
template <class K>
concept NemSzovegesKulcs = !std::is_same_v<typename K::Ertek, QString>;

} // namespace beallitas

// The keys that a store reads: those whose text its own read() takes.
template <class K, class Tarolo>
concept OlvasottKulcs = requires(const Tarolo &t, const K &k)
{
    t.read(k.szovegkent());
};

// Typed reads and writes for a settings store. The store (Tarolo, which derives from this class)
// provides `QString read(const K &) const` for the text keys it holds and, if it can be written,
// `write(const K &, const QString &)`, and brings this class's read and write into its own scope
// (using), so that a key of another value type reads and writes only through get() and set().
//
// get() returns the key's value type (beallitas::Ertek: a text that does not parse reads as the
// catalogue default); set() takes it and writes its canonical text, and returns the store's own
// write result. Nothing is written back by a read: the stored text stays until the next write.
template <class Tarolo>
class TipusosBeallitasok
{
public:
    template <OlvasottKulcs<Tarolo> K>
    typename K::Ertek get(const K &kulcs) const
    {
        return beallitas::Ertek(kulcs, tarolo().read(kulcs.szovegkent()));
    }

    // Only a value of the key's own type: no bool for a number, no text for an enumeration.
    template <class K, class V>
    requires std::same_as<V, typename K::Ertek>
    auto set(const K &kulcs, const V &ertek)
    {
        return tarolo().write(kulcs.szovegkent(), beallitas::Szovegkent(ertek));
    }

    // The text of a key of another value type: read it with get(), or through szovegkent().
    template <beallitas::NemSzovegesKulcs K>
    QString read(const K &) const = delete;
    template <beallitas::NemSzovegesKulcs K>
    void write(const K &, const QString &) = delete;

private:
    const Tarolo &tarolo() const { return static_cast<const Tarolo &>(*this); }
    Tarolo &tarolo() { return static_cast<Tarolo &>(*this); }
};

} // namespace tb
