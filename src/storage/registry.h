#pragma once

// Per-user and per-machine settings: string values under the program's key, in an optional
// subkey. On Windows these are the registry's HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE keys
// Software\KORVELLINE\Tallerbox; elsewhere QSettings' user and system scope files.
//
// Each write is on disk when it returns, so a value written is never lost to a crash; a file is
// always written whole, into a temporary file that then takes its place, so a crash or a full
// disk never leaves half a file. A window that writes many values at once (its layout when it
// closes) opens a RegistryKoteg around them: the user's file is then written once, when the
// batch ends.

#include "beallitasertek.h"
#include "beallitasok.h"

#include <QString>
#include <memory>

class QSettings;

namespace tb {

// The per-user and per-machine part of the settings front end: catalogue keys of those stores
// are read and written here, typed (get and set, from
// TipusosBeallitasok) or as text. A company key does not compile here; Beallitasok
// (beallitastar.h) reads every store.
class RegistryStore : public TipusosBeallitasok<RegistryStore>
{
public:
    // The standard locations (organisation "KORVELLINE", application "Tallerbox").
    RegistryStore();
    // Explicit files for the user and machine scopes (tests, portable installations).
    RegistryStore(const QString &userFile, const QString &machineFile);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // The stored string, or `defaultValue` when the value (or its subkey) does not exist.
    // An existing empty value is returned as empty. A trailing backslash of the subkey is
    // ignored. A machine value missing from the machine scope is looked for among the machine
    // values kept in the user's scope (see write of a GepKulcs).
    QString RegistryOlvasas(bool perUser, const QString &subkey, const QString &name,
                            const QString &defaultValue) const;
    // Writes the value, creating the subkey. False when it could not be stored (no right to the
    // machine scope, say); nothing else is tried.
    bool RegistryIras(bool perUser, const QString &subkey, const QString &name, const QString &value);
    // The file (or registry key) of the machine scope, for messages.
    QString gepiTarolo() const;
    // Whether the program may write the machine scope (its file, or the folder for a new one).
    bool gepiIrhato() const;
    // The machine scope's file when it exists but cannot be read (its values would silently be
    // missing); empty otherwise.
    QString gepiOlvashatatlan() const;
    // Keeps a machine value in the user's scope only (this user's own choice of, say, the
    // server), where reads find it while the machine scope does not hold the value.
    bool writeFelhasznalonal(const beallitas::GepKulcs &key, const QString &value)
    {
        return RegistryIras(true, gepiAlkulcs(str(key.alkulcs)), str(key.nev), value);
    }
    // True while a batch (RegistryKoteg) is open.
    bool kotegben() const { return m_koteg > 0; }

    bool contains(bool perUser, const QString &subkey, const QString &name) const;
    // Removes one value; a missing one is no error.
    void removeValue(bool perUser, const QString &subkey, const QString &name);
    // Removes a whole subkey with its values (for example the remembered window sizes).
    void removeSubkey(bool perUser, const QString &subkey);

    // Catalogue keys, as text: the stored value or the key's default.
    QString read(const beallitas::FelhasznaloKulcs &key) const { return readKey(true, key); }
    QString read(const beallitas::GepKulcs &key) const { return readKey(false, key); }
    // A key made at run time names its store in `tar`; a company key (which does not live here)
    // reads as its default.
    QString read(const beallitas::KulcsPeldany &key) const;
    QString read(const beallitas::CegKulcs &) const = delete;
    using TipusosBeallitasok::read;

    // Writes of what the program records for itself. A machine value that the machine scope does
    // not take (an ordinary user on Linux may not write it) is kept in the user's scope, where
    // reads find it; a change the user asks for goes through Beallitasok, which says when the
    // machine scope refused it. False when the value could not be stored anywhere.
    bool write(const beallitas::FelhasznaloKulcs &key, const QString &value)
    {
        return writeKey(true, key, value);
    }
    bool write(const beallitas::GepKulcs &key, const QString &value) { return writeKey(false, key, value); }
    // A company key given at run time is not written.
    bool write(const beallitas::KulcsPeldany &key, const QString &value);
    void write(const beallitas::CegKulcs &, const QString &) = delete;
    using TipusosBeallitasok::write;

private:
    template <class Key>
    QString readKey(bool perUser, const Key &key) const
    {
        return RegistryOlvasas(perUser, str(key.alkulcs), str(key.nev), str(key.alapertek));
    }
    template <class Key>
    bool writeKey(bool perUser, const Key &key, const QString &value)
    {
        return RegistryIras(perUser, str(key.alkulcs), str(key.nev), value) ||
               (!perUser && RegistryIras(true, gepiAlkulcs(str(key.alkulcs)), str(key.nev), value));
    }
    // Where the user's scope keeps machine values that the machine scope did not take.
    static QString gepiAlkulcs(const QString &subkey);
    static QString str(QStringView v) { return v.toString(); }
    static QString keyPath(const QString &subkey, const QString &name);
    QSettings &scope(bool perUser) const;
    // Writes the scope's file now unless a batch holds the user's writes back; false when the
    // file could not be written.
    bool kiiras(bool perUser);
    // True when the scope's file, parsed anew, holds what the scope holds.
    bool visszaolvasva(const QSettings &s);

    friend class RegistryKoteg;

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
    int m_koteg = 0;
};

// A batch of writes to the user's scope: while one is open, values written (and removed) there
// are kept and read back at once, and the user's file is written once, when the outermost batch
// ends (lezaras(), or at the latest the destructor). A crash inside the batch loses only the
// batch's own values. Writes to the machine scope are written at once as always, so that a
// refused one can still go to the user's scope.
class RegistryKoteg
{
public:
    explicit RegistryKoteg(RegistryStore &store);
    ~RegistryKoteg();
    RegistryKoteg(const RegistryKoteg &) = delete;
    RegistryKoteg &operator=(const RegistryKoteg &) = delete;

    // Ends the batch. The outermost batch writes the user's file: false when it could not be
    // written whole; the file then stays as it was and the batch's values are dropped (what is
    // read afterwards is what is stored). An inner batch, or a second call, returns true.
    bool lezaras();

private:
    RegistryStore *m_store;
};

} // namespace tb
