#include "registry.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <atomic>
#include <utility>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
const QString Organisation = u"KORVELLINE"_s;
const QString Application = u"Tallerbox"_s;

#ifndef Q_OS_WIN
// Links `fajl` under a free name, `fajl` + `utotag` + the process + a number that this process
// never uses twice (so that QSettings never takes a file parsed under that name from its cache),
// and returns that name, or an empty name when the file system makes no links. A name already
// taken (by another instance of the program at the same moment, or left by one that ended) is
// never touched.
QByteArray szabadLink(const QByteArray &fajl, const char *utotag)
{
    static std::atomic<qint64> sorszam{0};
    const QByteArray alap = fajl + utotag + QByteArray::number(qint64(::getpid())) + '.';
    for (int probak = 0; probak < 1000; ++probak) {
        const QByteArray nev = alap + QByteArray::number(++sorszam);
        if (::link(fajl.constData(), nev.constData()) == 0)
            return nev;
        if (errno != EEXIST)
            break;
    }
    return {};
}
#endif
} // namespace

RegistryStore::RegistryStore()
    : m_user(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation,
                                         Application)),
      m_machine(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, Organisation,
                                            Application))
{
    // Each scope is its own file and nothing else: by default QSettings would also read the
    // machine's values (and the organisation's files) through a user-scope object, list them
    // among its keys and so make every written user file look unlike what was written.
    m_user->setFallbacksEnabled(false);
    m_machine->setFallbacksEnabled(false);
    // A file is written whole into a temporary file that replaces it, never in place.
    m_user->setAtomicSyncRequired(true);
    m_machine->setAtomicSyncRequired(true);
}

RegistryStore::RegistryStore(const QString &userFile, const QString &machineFile)
    : m_user(std::make_unique<QSettings>(userFile, QSettings::IniFormat)),
      m_machine(std::make_unique<QSettings>(machineFile, QSettings::IniFormat))
{
    m_user->setAtomicSyncRequired(true);
    m_machine->setAtomicSyncRequired(true);
}

RegistryStore::~RegistryStore() = default;

bool RegistryStore::kiiras(bool perUser)
{
    if (perUser && kotegben())
        return true;
    QSettings &s = scope(perUser);
#ifdef Q_OS_WIN
    s.sync();
    return s.status() == QSettings::NoError;
#else
    // QSettings writes a temporary file that then replaces the file, so a crash never leaves half
    // of it. A disk that fills up meanwhile, though, cuts the temporary file short without an
    // error, and the short file would replace the whole one: the file as it was is kept under a
    // second name until the new one has been read back whole.
    const QByteArray fajl = QFile::encodeName(s.fileName());
    const bool volt = QFileInfo::exists(s.fileName());
    const QByteArray elozo = volt ? szabadLink(fajl, ".elozo.") : QByteArray();
    const bool megorizve = !elozo.isEmpty();
    s.sync();
    const bool ok = s.status() == QSettings::NoError && visszaolvasva(s);
    if (ok || !volt || !megorizve) {
        if (!ok && !volt)
            ::unlink(fajl.constData());
        if (megorizve)
            ::unlink(elozo.constData());
    } else {
        ::rename(elozo.constData(), fajl.constData());
    }
    if (!ok)
        s.sync(); // what is read afterwards is what is stored
    return ok;
#endif
}

bool RegistryStore::visszaolvasva(const QSettings &s)
{
    // Under a name of its own, so that the file is parsed anew.
    if (!QFile::exists(s.fileName()))
        return s.allKeys().isEmpty();
    const QByteArray link = szabadLink(QFile::encodeName(s.fileName()), ".ellenorzes.");
    if (link.isEmpty())
        return true; // a file system without links: QSettings' word is all there is
    const QString nev = QFile::decodeName(link);
    bool egyezik = true;
    {
        QSettings beolvasott(nev, QSettings::IniFormat);
        const QStringList kulcsok = s.allKeys();
        egyezik = beolvasott.status() == QSettings::NoError && beolvasott.allKeys() == kulcsok;
        for (qsizetype i = 0; egyezik && i < kulcsok.size(); ++i)
            egyezik = beolvasott.value(kulcsok[i]) == s.value(kulcsok[i]);
    }
    QFile::remove(nev);
    return egyezik;
}

RegistryKoteg::RegistryKoteg(RegistryStore &store) : m_store(&store)
{
    ++m_store->m_koteg;
}

RegistryKoteg::~RegistryKoteg()
{
    lezaras();
}

bool RegistryKoteg::lezaras()
{
    if (!m_store)
        return true;
    RegistryStore &store = *std::exchange(m_store, nullptr);
    --store.m_koteg;
    return store.kiiras(true);
}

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
    if (kiiras(perUser))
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

bool RegistryStore::gepiIrhato() const
{
    const QFileInfo fajl(m_machine->fileName());
    if (fajl.exists())
        return fajl.isWritable() && QFileInfo(fajl.absolutePath()).isWritable();
    // The nearest existing folder decides, as the folders on the way are made.
    QFileInfo mappa(fajl.absolutePath());
    while (!mappa.exists() && mappa.absoluteFilePath() != mappa.absolutePath())
        mappa = QFileInfo(mappa.absolutePath());
    return mappa.isDir() && mappa.isWritable();
}

QString RegistryStore::gepiOlvashatatlan() const
{
    const QFileInfo fajl(m_machine->fileName());
    if (!fajl.exists())
        return {};
    QFile f(fajl.absoluteFilePath());
    return f.open(QIODevice::ReadOnly) ? QString() : fajl.absoluteFilePath();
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
    kiiras(perUser);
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
    kiiras(perUser);
}

} // namespace tb
