/*
 * Implements the settings front end over two kinds of storage. CegBeallitasok reads company
 * settings from one fixed connection, and can prefetch a batch of keys with one query into
 * m_elore, so that later reads of those keys need no query. Beallitasok sends each key type to its
 * store: company keys go through the context's current main connection, and user and machine keys
 * go to the registry. Each write result then passes through bejelentve, which emits
 * beallitasValtozott only when the write succeeded. A failed company or machine write warns the
 * user through the context and returns false.
 */
#include "beallitastar.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "registry.h"
#include "valtozasnaplo.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace tb {

CegBeallitasok::CegBeallitasok(QSqlDatabase db) : m_db(std::move(db)) {}

void CegBeallitasok::elore(std::initializer_list<beallitas::CegKulcs> kulcsok)
{
    QVariantList nevek;
    QStringList helyek;
    for (const beallitas::CegKulcs &k : kulcsok) {
        // Every requested name is first marked nullopt, which means prefetched but not stored. A
        // name that no row matches keeps nullopt, so read() answers it with the key's default and
        // runs no query. A duplicate key adds a second placeholder but only one hash entry.
        m_elore.insert(k.nev.toString(), std::nullopt);
        nevek << k.nev.toString();
        helyek << u"?"_s;
    }
    // An empty key list runs no query and leaves m_elore unchanged.
    if (nevek.isEmpty())
        return;
    // One placeholder per name: two keys give "IN (?,?)", bound to the two names in list order.
    QSqlQuery q = execBound(
        m_db, u"SELECT CIM, ERTEK FROM BEALLITASOK WHERE CIM IN ("_s + helyek.join(u',') + u')', nevek);
    // A NULL ERTEK becomes an empty QString, not nullopt, so it reads as present and empty rather
    // than as the default.
    while (q.next()) {
        const QString nev = q.value(0).toString();
        // Only rows stored under exactly these names count.
        if (m_elore.contains(nev))
            m_elore.insert(nev, q.value(1).isNull() ? QString() : q.value(1).toString());
    }
}

QString CegBeallitasok::read(const beallitas::CegKulcs &kulcs) const
{
    const QString nev = kulcs.nev.toString();
    // Names that elore() never saw fall through to a separate query for each read.
    const auto elore = m_elore.constFind(nev);
    if (elore != m_elore.constEnd())
        return elore->value_or(kulcs.alapertek.toString());
    QSqlDatabase db = m_db;
    return BeallitasOlvasas(db, nev, kulcs.alapertek.toString());
}

Beallitasok::Beallitasok(AppContext &context) : m_context(context) {}

QString Beallitasok::cegOlvasas(const QString &nev, const QString &alapertek) const
{
    // Each call takes the context's current main connection, so reads follow whichever company is
    // open at the time.
    QSqlDatabase db = m_context.adatModul().MainConnection();
    return BeallitasOlvasas(db, nev, alapertek);
}

bool Beallitasok::cegIras(const QString &nev, const QString &ertek)
{
    QSqlDatabase db = m_context.adatModul().MainConnection();
    QString hiba;
    if (NaplozottBeallitasMentes(m_context.adatModul().engine(), db, nev, ertek, &hiba))
        return true;
    m_context.FigyelmeztetoUzenet(hiba);
    return false;
}

QString Beallitasok::read(const beallitas::CegKulcs &kulcs) const
{
    return cegOlvasas(kulcs.nev.toString(), kulcs.alapertek.toString());
}

QString Beallitasok::read(const beallitas::FelhasznaloKulcs &kulcs) const
{
    return m_context.registry().read(kulcs);
}

QString Beallitasok::read(const beallitas::GepKulcs &kulcs) const
{
    return m_context.registry().read(kulcs);
}

QString Beallitasok::read(const beallitas::KulcsPeldany &kulcs) const
{
    // Only the company store goes to the database. Every other store is handed to the registry
    // together with the whole key.
    if (kulcs.tar == beallitas::Tar::Ceg)
        return cegOlvasas(kulcs.nev, kulcs.alapertek);
    return m_context.registry().read(kulcs);
}

// Passes irva through unchanged. Typed catalogue keys reach this function converted to
// KulcsPeldany through Kulcs's conversion operator, so the signal carries owned texts.
bool Beallitasok::bejelentve(bool irva, const beallitas::KulcsPeldany &kulcs)
{
    if (irva)
        emit m_context.beallitasValtozott(kulcs);
    return irva;
}

bool Beallitasok::write(const beallitas::CegKulcs &kulcs, const QString &ertek)
{
    return bejelentve(cegIras(kulcs.nev.toString(), ertek), kulcs);
}

bool Beallitasok::write(const beallitas::FelhasznaloKulcs &kulcs, const QString &ertek)
{
    return bejelentve(m_context.registry().write(kulcs, ertek), kulcs);
}

bool Beallitasok::gepIras(const QString &alkulcs, const QString &nev, const QString &ertek)
{
    RegistryStore &registry = m_context.registry();
    // On failure the warning names the file reported by gepiTarolo(), and false is returned, so
    // bejelentve announces nothing.
    if (registry.RegistryIras(false, alkulcs, nev, ertek))
        return true;
    m_context.FigyelmeztetoUzenet(
        u"A beállítást ("_s + nev +
        u") nem sikerült elmenteni, mert a számítógép beállításait tartalmazó fájl ("_s +
        registry.gepiTarolo() + u") nem írható!\r\nA módosításhoz rendszergazdai jogosultság szükséges."_s);
    return false;
}

bool Beallitasok::write(const beallitas::GepKulcs &kulcs, const QString &ertek)
{
    return bejelentve(gepIras(kulcs.alkulcs.toString(), kulcs.nev.toString(), ertek), kulcs);
}

bool Beallitasok::write(const beallitas::KulcsPeldany &kulcs, const QString &ertek)
{
    // Felhasznalo breaks out of the switch to the registry write below it, and so does any tar
    // value outside the three cases.
    switch (kulcs.tar) {
    case beallitas::Tar::Ceg:
        return bejelentve(cegIras(kulcs.nev, ertek), kulcs);
    case beallitas::Tar::Gep:
        return bejelentve(gepIras(kulcs.alkulcs, kulcs.nev, ertek), kulcs);
    case beallitas::Tar::Felhasznalo:
        break;
    }
    return bejelentve(m_context.registry().write(kulcs, ertek), kulcs);
}

} // namespace tb
