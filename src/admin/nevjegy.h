#pragma once

// The about window's facts and its one editable value: the server that this computer connects
// to ("Adatforrás": machine "\" instance).

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tb {

struct RunState;

// Who made the program and where to reach them.
namespace keszito {
inline constexpr QStringView Nev = u"KORVELLINE";
inline constexpr QStringView Postacim = u"1111 Budapest, Minta utca 1.";
inline constexpr QStringView UgyfelszolgalatUrl = u"https://www.korvelline.hu/ugyfelszolgalat";
inline constexpr QStringView Email = u"ugyfelszolgalat@korvelline.hu";
inline constexpr QStringView Weboldal = u"https://www.korvelline.hu";
} // namespace keszito

// The instance name added to a typed machine name that has none.
inline constexpr QStringView AlapPeldany = u"KORVELLINE";

// "Csatlakozik ehhez:": the server machine, and "\" + the instance when there is one.
QString CsatlakozasInfo(const RunState &allapot);

// Were the connection details given on the command line? True when an argument after the
// program's own path (the list as QCoreApplication::arguments() gives it) begins with "-S",
// letter case ignored.
bool IkonosParameterezes(const QStringList &argumentumok);

// What a typed data source means.
struct AdatforrasBeiras
{
    enum class Eredmeny
    {
        Valtozatlan, // the same as now (letter case ignored): nothing to store
        Ures,        // nothing usable was typed
        Uj,          // `szoveg` is to be stored
    };
    Eredmeny eredmeny = Eredmeny::Valtozatlan;
    QString szoveg;
};
// The typed text compared with the current one, then normalised: the first "\\" (two
// backslashes, as in a network path) is removed, spaces around are trimmed, and a machine name
// without an instance gets "\KORVELLINE".
AdatforrasBeiras AdatforrasErtelmezes(const QString &beirt, const QString &jelenlegi);

} // namespace tb
