#include "registry.h"

#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
const QString Organisation = u"KORVELLINE"_s;
const QString Application = u"Tallerbox"_s;
} // namespace

RegistryStore::RegistryStore()
    : m_user(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                         Application)),
      m_machine(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, Organisation,
                                            Application))
{
}

RegistryStore::RegistryStore(const QString &userFile, const QString &machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat)),
      m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
}

RegistryStore::~RegistryStore() = default;

QSettings &RegistryStore::scope(bool perUser) const
{
    return perUser ? *m_user : *m_machine;
}

QString RegistryStore::keyPath(const QString &subkey, const QString &name)
{
    QString group = subkey;
    while (group.endsWith(u'\\') || group.endsWith(u'/'))
        group.chop(1);
    group.replace(u'\\', u'/');
    return group.isEmpty() ? name : group + u'/' + name;
}

QString RegistryStore::RegistryOlvasas(bool perUser, const QString &subkey, const QString &name,
                                       const QString &defaultValue) const
{
    QSettings &s = scope(perUser);
    const QString key = keyPath(subkey, name);
    if (!s.contains(key)) {
        if (!perUser && m_user->contains(keyPath(gepiAlkulcs(subkey), name)))
            return RegistryOlvasas(true, gepiAlkulcs(subkey), name, defaultValue);
        return defaultValue;
    }
    const QVariant v = s.value(key);
    // QSettings' INI files keep a list for values with commas unless quoted; join them back.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(u", "_s);
    return v.toString();
}

bool RegistryStore::RegistryIras(bool perUser, const QString &subkey, const QString &name,
                                 const QString &value)
{
    QSettings &s = scope(perUser);
    const QString key = keyPath(subkey, name);
    const bool volt = s.contains(key);
    const QVariant regi = s.value(key);
    s.setValue(key, value);
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    // Not kept in memory either: what is read afterwards is what is stored.
    if (volt)
        s.setValue(key, regi);
    else
        s.remove(key);
    return false;
}

QString RegistryStore::gepiAlkulcs(const QString &subkey)
{
    QString group = subkey;
    while (group.endsWith(u'\\') || group.endsWith(u'/'))
        group.chop(1);
    return u"Gépi beállítások"_s + (group.isEmpty() ? QString() : u'/' + group);
}

QString RegistryStore::gepiTarolo() const
{
    return m_machine->fileName();
}

QString RegistryStore::read(const beallitas::KulcsPeldany &key) const
{
    Q_ASSERT(key.tar != beallitas::Tar::Ceg);
    if (key.tar == beallitas::Tar::Ceg)
        return key.alapertek;
    return readKey(key.tar == beallitas::Tar::Felhasznalo, key);
}

bool RegistryStore::write(const beallitas::KulcsPeldany &key, const QString &value)
{
    Q_ASSERT(key.tar != beallitas::Tar::Ceg);
    return key.tar != beallitas::Tar::Ceg && writeKey(key.tar == beallitas::Tar::Felhasznalo, key, value);
}

bool RegistryStore::contains(bool perUser, const QString &subkey, const QString &name) const
{
    return scope(perUser).contains(keyPath(subkey, name));
}

void RegistryStore::removeValue(bool perUser, const QString &subkey, const QString &name)
{
    QSettings &s = scope(perUser);
    s.remove(keyPath(subkey, name));
    s.sync();
}

void RegistryStore::removeSubkey(bool perUser, const QString &subkey)
{
    QString group = subkey;
    while (group.endsWith(u'\\') || group.endsWith(u'/'))
        group.chop(1);
    if (group.isEmpty())
        return; // the program's own key is never removed as a whole
    QSettings &s = scope(perUser);
    // Inside the group, so that a value of the same name beside the subkey stays.
    s.beginGroup(group.replace(u'\\', u'/'));
    for (const QString &key : s.allKeys())
        s.remove(key);
    s.endGroup();
    s.sync();
}

} // namespace tb
