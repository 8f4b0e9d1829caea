#pragma once

// The settings front end. Every stored setting is a catalogue key (src/settings/catalog) whose
// type names its store; the classes here read and write each key in that store only:
//
//   Beallitasok      all three stores: the company settings of the open company (BEALLITASOK on
//                    the run's MainConnection), the per-user and the per-machine values
//                    (RegistryStore). AppContext::beallitasok() gives one.
//   CegBeallitasok   the company settings of one company connection, for logic that has the
//                    connection but not the run's context. Read only.
//   RegistryStore    the per-user and per-machine values (registry.h).
//
// All three share the typed reads and writes of TipusosBeallitasok (beallitasertek.h): get()
// returns a key's value type and set() takes it; booleans, numbers, amounts, day counts, colours
// and enumerations are parsed there and nowhere else, a text that does not parse reads as the
// catalogue default, and set() stores the canonical text ("1" / "0", ...). A successful write
// through Beallitasok is announced by AppContext::beallitasValtozott.
//
// Failures follow the stores: a company setting that cannot be read raises SqlError; a company
// setting that cannot be written warns "A beállítást (key) nem sikerült elmenteni!" (the text
// BeallitasMentes returns, shown here through the context) and the write returns false; so
// does a per-machine value that the machine scope does not take (an ordinary user on Linux),
// with a warning naming the machine settings' file: these writes are the changes a user asks
// for. What the program records for itself goes to RegistryStore, which keeps a machine value
// it cannot write in the user's scope instead.

#include "beallitasertek.h"
#include "beallitasok.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <initializer_list>
#include <optional>

namespace tb {

class AppContext;

class CegBeallitasok : public TipusosBeallitasok<CegBeallitasok>
{
public:
    explicit CegBeallitasok(QSqlDatabase db);

    // Reads these keys with one query; their later reads answer from what it found.
    void elore(std::initializer_list<beallitas::CegKulcs> kulcsok);

    // The stored text (a NULL value reads as empty) or the key's default.
    QString read(const beallitas::CegKulcs &kulcs) const;
    using TipusosBeallitasok::read;

private:
    QSqlDatabase m_db;
    QHash<QString, std::optional<QString>> m_elore; // by name; nullopt: not stored
};

class Beallitasok : public TipusosBeallitasok<Beallitasok>
{
public:
    explicit Beallitasok(AppContext &context);

    QString read(const beallitas::CegKulcs &kulcs) const;
    QString read(const beallitas::FelhasznaloKulcs &kulcs) const;
    QString read(const beallitas::GepKulcs &kulcs) const;
    // A key made at run time: read from the store its `tar` names.
    QString read(const beallitas::KulcsPeldany &kulcs) const;
    using TipusosBeallitasok::read;

    // False when a company or machine setting could not be written (the user has been warned).
    bool write(const beallitas::CegKulcs &kulcs, const QString &ertek);
    bool write(const beallitas::FelhasznaloKulcs &kulcs, const QString &ertek);
    bool write(const beallitas::GepKulcs &kulcs, const QString &ertek);
    bool write(const beallitas::KulcsPeldany &kulcs, const QString &ertek);
    using TipusosBeallitasok::write;

private:
    // Announces a written value through the context (AppContext::beallitasValtozott).
    bool bejelentve(bool irva, const beallitas::KulcsPeldany &kulcs);
    QString cegOlvasas(const QString &nev, const QString &alapertek) const;
    bool cegIras(const QString &nev, const QString &ertek);
    bool gepIras(const QString &alkulcs, const QString &nev, const QString &ertek);

    AppContext &m_context;
};

} // namespace tb
