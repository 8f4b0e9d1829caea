#pragma once

// Per-user and per-machine settings: string values under the program's key, in an optional
// subkey. On Windows these are the registry's HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE keys
// Software\KORVELLINE\Tallerbox; elsewhere QSettings' user and system scope files.

#include <QString>
#include <memory>

class QSettings;

namespace tb {

class RegistryStore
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
    // ignored.
    QString RegistryOlvasas(bool perUser, const QString &subkey, const QString &name,
                            const QString &defaultValue) const;
    // Writes the value, creating the subkey. Errors (no right to the machine scope, say) are
    // swallowed: a setting that cannot be written is simply not remembered.
    void RegistryIras(bool perUser, const QString &subkey, const QString &name, const QString &value);

    bool contains(bool perUser, const QString &subkey, const QString &name) const;
    // Removes one value; a missing one is no error.
    void removeValue(bool perUser, const QString &subkey, const QString &name);
    // Removes a whole subkey with its values (for example the remembered window sizes).
    void removeSubkey(bool perUser, const QString &subkey);

    // Catalogue keys (anything with tar, alkulcs, nev and alapertek members).
    template <class Key>
    QString read(const Key &key) const
    {
        return RegistryOlvasas(isUser(key), str(key.alkulcs), str(key.nev), str(key.alapertek));
    }
    template <class Key>
    void write(const Key &key, const QString &value)
    {
        RegistryIras(isUser(key), str(key.alkulcs), str(key.nev), value);
    }

private:
    template <class Key>
    static bool isUser(const Key &key)
    {
        using Tar = decltype(key.tar);
        Q_ASSERT(key.tar != Tar::Ceg);
        return key.tar == Tar::Felhasznalo;
    }
    static QString str(QStringView v) { return v.toString(); }
    static QString keyPath(const QString &subkey, const QString &name);
    QSettings &scope(bool perUser) const;

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_machine;
};

} // namespace tb
