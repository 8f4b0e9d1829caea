#pragma once

// What the whole run knows about itself: installation, server, the logged-in user and the open
// company. Filled in by the start-up and read by every window through the AppContext.
//
// Everybody reads it; each part is written by the operation named for the event that changes it.
// The open company and its database are written by company entry alone (src/app/cegbelepes.cpp),
// so the run state never names a company whose database MainConnection does not hold.

#include "engine.h"

#include <QString>

namespace tb {

class RunState
{
public:
    RunState();
    RunState(const RunState &) = delete;
    RunState &operator=(const RunState &) = delete;

    // The installation folder.
    const QString &ProgramUtvonal() const { return m_programUtvonal; }
    // The program's own writable data folder (automatic backups, restores' safety copies).
    const QString &AdatMappa() const { return m_adatMappa; }
    // Four dot-separated numbers; the last is the build number.
    const QString &ProgramVerzio() const { return m_programVerzio; }
    // This computer's and its operating system's names, upper-cased.
    const QString &SzamitogepNev() const { return m_szamitogepNev; }
    const QString &WindowsNev() const { return m_windowsNev; }
    // The server login and its password (never logged or shown).
    const QString &SQLFelhasznalo() const { return m_sqlFelhasznalo; }
    const QString &SQLJelszo() const { return m_sqlJelszo; }
    // The data source after normalisation (machine "\" instance), its machine and instance (empty
    // for the default instance).
    const QString &Adatforras() const { return m_adatforras; }
    const QString &SzerverGep() const { return m_szerverGep; }
    const QString &SQLPeldany() const { return m_sqlPeldany; }
    // Storage engine and where it keeps the databases.
    const ServerLocation &Tarhely() const { return m_tarhely; }
    // "-RESET" on the command line: a company database that does not open may be dropped.
    bool ResetKapcsolo() const { return m_resetKapcsolo; }

    bool EnterNavigacio() const { return m_enterNavigacio; }
    int TablazatBetumeret() const { return m_tablazatBetumeret; }
    // PDF files embed their fonts ("PDF AutoEmbedFonts"), read at each company entry.
    bool PdfBetukBeagyazasa() const { return m_pdfBetukBeagyazasa; }

    int AktualisFelhasznaloID() const { return m_felhasznaloId; }
    const QString &AktualisLoginNev() const { return m_loginNev; }
    const QString &AktualisTeljesNev() const { return m_teljesNev; }
    int AktualisCegID() const { return m_cegId; }
    // The open company's database.
    const QString &AktualisAdatbazis() const { return m_adatbazis; }

    QChar SzerverTizedesJel() const { return m_szerverTizedesJel; }

    // Window positions remembered for this run: name "=" left "," top "|", most recent first.
    const QString &AblakPoziciok() const { return m_ablakPoziciok; }

    // The server runs on this computer (its name occurs in the data source).
    bool szerverHelyi() const
    {
        return !m_szamitogepNev.isEmpty() && m_adatforras.contains(m_szamitogepNev, Qt::CaseInsensitive);
    }
    int buildSzam() const;

    // The start-up: where the program is installed and keeps its own files, what it is, the
    // computer it runs on, how it reaches the server and where the databases are.
    void programMappakRogzitese(const QString &programUtvonal, const QString &adatMappa);
    void programVerzioRogzitese(const QString &verzio);
    void szamitogepRogzitese(const QString &szamitogepNev, const QString &windowsNev);
    void belepesiAdatokRogzitese(const QString &felhasznalo, const QString &jelszo);
    // The data source as given; the machine and the instance once it is normalised.
    void adatforrasRogzitese(const QString &adatforras, const QString &szerverGep = QString(),
                             const QString &peldany = QString());
    void tarhelyRogzitese(const ServerLocation &tarhely);
    void resetKapcsoloBekapcsolasa();

    // The server took another of the known passwords than the one the run started with.
    void elfogadottJelszoRogzitese(const QString &jelszo);
    // The decimal separator the server formats numbers with.
    void szerverTizedesJelRogzitese(QChar jel);

    // The user's handling settings, at the start and whenever they are saved.
    void enterNavigacioRogzitese(bool enter);
    void tablazatBetumeretRogzitese(int meret);
    void pdfBetukBeagyazasaRogzitese(bool beagyaz);

    // The user who logged in.
    void bejelentkezes(int felhasznaloId, const QString &loginNev, const QString &teljesNev);

    // A window's position was remembered (the whole list, as AblakPozicioMentes made it).
    void ablakPoziciokRogzitese(const QString &poziciok);

private:
    // Company entry; fixtures that stand for an entry they did not make (tests, benchmarks).
    friend class CegBelepesAllapot;
    friend struct RunStateFixture;
    void nyitottCegRogzitese(int cegId, const QString &adatbazis);

    QString m_programUtvonal;
    QString m_adatMappa;
    QString m_programVerzio;
    QString m_szamitogepNev;
    QString m_windowsNev;
    QString m_sqlFelhasznalo;
    QString m_sqlJelszo;
    QString m_adatforras;
    QString m_szerverGep;
    QString m_sqlPeldany;
    ServerLocation m_tarhely;
    bool m_resetKapcsolo = false;
    bool m_enterNavigacio = true;
    int m_tablazatBetumeret = 8;
    bool m_pdfBetukBeagyazasa = true;

    int m_felhasznaloId = 0;
    QString m_loginNev;
    QString m_teljesNev;
    int m_cegId = 0;
    QString m_adatbazis;

    QChar m_szerverTizedesJel = u'.';
    QString m_ablakPoziciok;
};

} // namespace tb
