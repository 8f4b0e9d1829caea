/*
 * Small helpers for the about window: the connection text, detection of command-line connection
 * details, and interpretation of a typed data source.
 */
#include "nevjegy.h"

#include "runstate.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

QString CsatlakozasInfo(const RunState &allapot)
{
    // For example, server "GEP" with instance "SQL1" gives "GEP\SQL1"; with no instance it gives
    // just "GEP".
    QString info = allapot.SzerverGep();
    if (!allapot.SQLPeldany().isEmpty())
        info += u'\\' + allapot.SQLPeldany();
    return info;
}

bool IkonosParameterezes(const QStringList &argumentumok)
{
    // The loop starts at 1 to skip the program's own path.
    for (qsizetype i = 1; i < argumentumok.size(); ++i)
        if (argumentumok.at(i).startsWith(u"-S"_s, Qt::CaseInsensitive))
            return true;
    return false;
}

AdatforrasBeiras AdatforrasErtelmezes(const QString &beirt, const QString &jelenlegi)
{
    // The comparison happens before normalising, so " GEP\X" against "GEP\X" still counts as new.
    if (beirt.compare(jelenlegi, Qt::CaseInsensitive) == 0)
        return {AdatforrasBeiras::Eredmeny::Valtozatlan, jelenlegi};
    QString szoveg = beirt;
    // Only the first pair is removed: "\\GEP\X" becomes "GEP\X".
    const qsizetype halozati = szoveg.indexOf(u"\\\\"_s);
    if (halozati >= 0)
        szoveg.remove(halozati, 2);
    szoveg = szoveg.trimmed();
    if (szoveg.isEmpty())
        return {AdatforrasBeiras::Eredmeny::Ures, {}};
    // A name with no instance gets AlapPeldany appended after a backslash, so "GEP" becomes "GEP\"
    // followed by AlapPeldany.
    if (!szoveg.contains(u'\\'))
        szoveg += u'\\' + AlapPeldany.toString();
    return {AdatforrasBeiras::Eredmeny::Uj, szoveg};
}

} // namespace tb
