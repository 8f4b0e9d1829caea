#pragma once

// What the whole run knows about itself: installation, server, the logged-in user and the open
// company. Filled in by the start-up and read by every window through the AppContext.

#include "engine.h"

#include <QString>

namespace tb {

struct RunState
{
    QString ProgramUtvonal; // installation folder
    QString AdatMappa; // the program's own writable data folder (automatic backups, restores' safety copies)
    QString ProgramVerzio;  // four dot-separated numbers; the last is the build number
    QString SzamitogepNev;  // this computer's name, upper-cased
    QString SQLFelhasznalo; // server login
    QString SQLJelszo;      // server password; never logged or shown
    QString Adatforras;     // data source after normalisation: machine "\" instance
    QString SzerverGep;     // server machine
    QString SQLPeldany;     // instance name, empty for the default instance
    QString WindowsNev;     // operating system name, upper-cased
    bool ResetKapcsolo = false;
    bool EnterNavigacio = true;
    int TablazatBetumeret = 8;

    int AktualisFelhasznaloID = 0;
    QString AktualisLoginNev;
    QString AktualisTeljesNev;
    int AktualisCegID = 0;
    QString AktualisAdatbazis; // the open company's database

    QChar SzerverTizedesJel = u'.';

    // PDF files embed their fonts ("PDF AutoEmbedFonts"), read at each company entry.
    bool PdfBetukBeagyazasa = true;

    // Window positions remembered for this run: name "=" left "," top "|", most recent first.
    QString AblakPoziciok;

    // Storage engine and where it keeps the databases.
    ServerLocation Tarhely;

    // The server runs on this computer (its name occurs in the data source).
    bool szerverHelyi() const
    {
        return !SzamitogepNev.isEmpty() && Adatforras.contains(SzamitogepNev, Qt::CaseInsensitive);
    }
    int buildSzam() const;
};

} // namespace tb
