#pragma once

// The values of stored settings. Every setting is stored as text (src/settings/catalog); this is
// the one place where that text becomes a boolean, a number, an amount or a date, and where a
// value becomes the text that is stored.
//
// TipusosBeallitasok gives every settings store the same typed reads and writes on top of the
// store's own text access. A store declares read() (and, if it can be written, write()) only for
// the keys that live in it, so a key of another store does not compile.

#include "money.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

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

// The canonical stored texts: "1" / "0"; the decimal number; the amount without grouping and
// without trailing decimal zeros ("1500", "-12.5", "0"); the day count, "0" for an invalid date.
QString Szovegkent(bool ertek);
QString Szovegkent(int ertek);
QString Szovegkent(const Money &ertek);
QString Szovegkent(const QDate &ertek);

} // namespace beallitas

// The keys that a store reads: those its own read() takes.
template <class K, class Tarolo>
concept OlvasottKulcs = requires(const Tarolo &t, const K &k)
{
    t.read(k);
};

// Typed reads and writes for a settings store. The store (Tarolo, which derives from this class)
// provides `QString read(const K &) const` for the keys it holds and, if it can be written,
// `write(const K &, const QString &)`.
//
// A stored number, amount or day count that does not parse (an empty text, "sok", "12x") reads
// as the catalogue default of that key; when the default does not parse either (a key whose
// default is absent), the read gives 0, a zero amount or an invalid date. A boolean always
// parses (see LogikaiErtek). Nothing is written back: the stored text stays until the next write.
template <class Tarolo>
class TipusosBeallitasok
{
public:
    template <OlvasottKulcs<Tarolo> K>
    bool readBool(const K &kulcs) const
    {
        return ertelmezve(kulcs, &beallitas::LogikaiErtek);
    }
    template <OlvasottKulcs<Tarolo> K>
    int readInt(const K &kulcs) const
    {
        return ertelmezve(kulcs, &beallitas::EgeszErtek);
    }
    template <OlvasottKulcs<Tarolo> K>
    Money readMoney(const K &kulcs) const
    {
        return ertelmezve(kulcs, &beallitas::OsszegErtek);
    }
    // A date stored as a day count; an invalid QDate for "0" (no date).
    template <OlvasottKulcs<Tarolo> K>
    QDate readDate(const K &kulcs) const
    {
        return ertelmezve(kulcs, &beallitas::NapszamErtek);
    }

    // Writes the canonical text of the value; the result is the store's own write result.
    template <class K>
    auto write(const K &kulcs, bool ertek)
    {
        return tarolo().write(kulcs, beallitas::Szovegkent(ertek));
    }
    template <class K>
    auto write(const K &kulcs, int ertek)
    {
        return tarolo().write(kulcs, beallitas::Szovegkent(ertek));
    }
    template <class K>
    auto write(const K &kulcs, const Money &ertek)
    {
        return tarolo().write(kulcs, beallitas::Szovegkent(ertek));
    }
    template <class K>
    auto write(const K &kulcs, const QDate &ertek)
    {
        return tarolo().write(kulcs, beallitas::Szovegkent(ertek));
    }
    // A string literal would otherwise turn into the boolean true.
    template <class K>
    void write(const K &, const char *) = delete;

private:
    const Tarolo &tarolo() const { return static_cast<const Tarolo &>(*this); }
    Tarolo &tarolo() { return static_cast<Tarolo &>(*this); }

    template <class K, class T>
    T ertelmezve(const K &kulcs, std::optional<T> (*ertelmezes)(QStringView)) const
    {
        if (const std::optional<T> v = ertelmezes(tarolo().read(kulcs)))
            return *v;
        if (const std::optional<T> v = ertelmezes(QStringView(kulcs.alapertek)))
            return *v;
        return T{};
    }
};

} // namespace tb
