/*
 * Decides whether leaving the program should remind the user to make a backup, and with which
 * message. The calculation takes the day setting, the last backup time, today and the user's
 * position. The wrapper reads the current company's last backup from CEGEK over the system
 * connection and passes it in.
 */
#include "kilepes.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bejelentkezes.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "registry.h"
#include "sqlerror.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// A stored date and time: QDateTime from the server engine, "yyyy-MM-dd HH:mm:ss" text from the
// embedded one.
QDateTime datumIdo(const QVariant &v)
{
    // A QDateTime is used as it is; a text is tried in the fixed format first, then as ISO.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, u"yyyy-MM-dd HH:mm:ss"_s);
    return dt.isValid() ? dt : QDateTime::fromString(s, Qt::ISODate);
}

} // namespace

MentesEmlekezteto MentesEmlekeztetoSzamitas(int napok, const QDateTime &utolsoMentes, const QDate &ma,
                                            bool rendszergazda, bool szerverGepen, const QString &szerverGep)
{
    // A day count of zero or less switches the reminder off.
    if (napok <= 0)
        return {};
    // Due when at least `napok` calendar days passed since the day of the last backup.
    const QDate mentesNapja = utolsoMentes.isValid() ? utolsoMentes.date() : QDate(1899, 12, 30);
    // With napok = 3 and today D, the limit is D-2: a backup made on D-2 is not yet due, one made
    // on D-3 is. A missing backup falls back to a fixed early day, so the reminder is due.
    if (mentesNapja >= ma.addDays(-napok + 1))
        return {};
    // The date of the last backup is added only when one is known.
    const QString megjegyzes = utolsoMentes.isValid() ? u"\r\rAz utolsó mentés dátuma: "_s +
                                                            utolsoMentes.toString(u"yyyy.MM.dd. HH:mm:ss"_s)
                                                      : QString();
    const QString visszaallithato = u"A mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor "
                                    u"visszaállítható!"_s;
    if (!rendszergazda) {
        return {MentesEmlekeztetoTipus::Felhasznalo,
                u"Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program adatairól!\n"_s +
                    visszaallithato + megjegyzes};
    }
    if (!szerverGepen) {
        return {MentesEmlekeztetoTipus::RendszergazdaMunkaallomas,
                szerverGep +
                    u" nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a program "
                    u"adatairól!\n"_s +
                    visszaallithato + megjegyzes};
    }
    return {MentesEmlekeztetoTipus::RendszergazdaSzerver,
            u"A programból történő kilépés előtt készítsen adatairól biztonsági mentést!\n"_s +
                visszaallithato + megjegyzes +
                u"\n\nKívánja megnyitni a mentés elkészítésére szolgáló ablakot?"_s};
}

MentesEmlekezteto MentesEmlekeztetoAktualisCegre(AppContext &context)
{
    // The setting is checked before any query, so a switched-off reminder never touches the
    // database.
    const int napok = context.beallitasok().get(beallitas::MentesFigyelmeztetesNap);
    if (napok <= 0)
        return {};
    QDateTime utolsoMentes;
    try {
        QSqlDatabase db = context.adatModul().RendszerConnection();
        if (!db.isOpen())
            return {};
        QSqlQuery q = execBound(db, u"SELECT UTOLSOMENTES FROM CEGEK WHERE ID = ?"_s,
                                {context.allapot.AktualisCegID()});
        // No row for the company, or any SqlError, gives no reminder; a NULL value stays invalid
        // and counts as never backed up.
        if (!q.next())
            return {};
        if (!q.value(0).isNull())
            utolsoMentes = datumIdo(q.value(0));
    } catch (const SqlError &) {
        return {};
    }
    const RunState &st = context.allapot;
    // The server-machine check compares the two stored names exactly, letter case included.
    return MentesEmlekeztetoSzamitas(napok, utolsoMentes, context.ora().today(),
                                     RendszergazdaBelepve(context), st.SzamitogepNev() == st.SzerverGep(),
                                     st.SzerverGep());
}

} // namespace tb
