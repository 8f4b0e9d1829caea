/*
 * Setters of RunState: each copies its arguments into the members as given, with no checking or
 * normalising, and the header's getters return them. The version starts as TALLERBOX_VERSION,
 * fixed at build time, until programVerzioRogzitese replaces it; buildSzam derives its number from
 * whichever version is current.
 */
#include "runstate.h"

#include "segedfuggvenyek.h"

namespace tb {

RunState::RunState() : m_programVerzio(QStringLiteral(TALLERBOX_VERSION)) {}

int RunState::buildSzam() const
{
    return BuildSzam(m_programVerzio);
}

void RunState::programMappakRogzitese(const QString &programUtvonal, const QString &adatMappa)
{
    m_programUtvonal = programUtvonal;
    m_adatMappa = adatMappa;
}

void RunState::programVerzioRogzitese(const QString &verzio)
{
    m_programVerzio = verzio;
}

void RunState::szamitogepRogzitese(const QString &szamitogepNev, const QString &windowsNev)
{
    m_szamitogepNev = szamitogepNev;
    m_windowsNev = windowsNev;
}

void RunState::belepesiAdatokRogzitese(const QString &felhasznalo, const QString &jelszo)
{
    m_sqlFelhasznalo = felhasznalo;
    m_sqlJelszo = jelszo;
}

// Called with the data source alone, it clears the machine and instance to empty until a later
// call passes them.
void RunState::adatforrasRogzitese(const QString &adatforras, const QString &szerverGep,
                                   const QString &peldany)
{
    m_adatforras = adatforras;
    m_szerverGep = szerverGep;
    m_sqlPeldany = peldany;
}

void RunState::tarhelyRogzitese(const ServerLocation &tarhely)
{
    m_tarhely = tarhely;
}

void RunState::resetKapcsoloBekapcsolasa()
{
    m_resetKapcsolo = true;
}

void RunState::elfogadottJelszoRogzitese(const QString &jelszo)
{
    // Replaces only the password; the login from belepesiAdatokRogzitese stays.
    m_sqlJelszo = jelszo;
}

void RunState::szerverTizedesJelRogzitese(QChar jel)
{
    m_szerverTizedesJel = jel;
}

void RunState::enterNavigacioRogzitese(bool enter)
{
    m_enterNavigacio = enter;
}

void RunState::tablazatBetumeretRogzitese(int meret)
{
    m_tablazatBetumeret = meret;
}

void RunState::pdfBetukBeagyazasaRogzitese(bool beagyaz)
{
    m_pdfBetukBeagyazasa = beagyaz;
}

void RunState::bejelentkezes(int felhasznaloId, const QString &loginNev, const QString &teljesNev)
{
    m_felhasznaloId = felhasznaloId;
    m_loginNev = loginNev;
    m_teljesNev = teljesNev;
}

void RunState::ablakPoziciokRogzitese(const QString &poziciok)
{
    m_ablakPoziciok = poziciok;
}

void RunState::nyitottCegRogzitese(int cegId, const QString &adatbazis)
{
    // Both are set together, so the company and its database always change as a pair.
    m_cegId = cegId;
    m_adatbazis = adatbazis;
}

} // namespace tb
