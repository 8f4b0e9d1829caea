/*
 * Decides what happens to an error that reached the top level. A non-database error, or a database
 * error while both connections still answer, is only shown. A connection error, or any database
 * error once a connection has stopped answering, closes every connection, warns the user, reopens
 * the system connection and then the company's, re-applies the per-company settings and reports
 * the result. Each connection is tested with a one-row query.
 */
#include "hibakezelo.h"

#include "appcontext.h"
#include "cegbelepes.h"
#include "datamodule.h"
#include "schema.h"
#include "sqlerror.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

bool valaszol(QSqlDatabase db)
{
    // An invalid or closed connection counts as not answering, and no query is sent.
    if (!db.isValid() || !db.isOpen())
        return false;
    QSqlQuery q(db);
    // Both the execution and a returned row are needed; a failed query gives false instead of
    // throwing.
    return q.exec(u"SELECT 1"_s) && q.next();
}

QString adatbazisHibaSzoveg(const SqlError &hiba)
{
    QString szoveg = hiba.text();
    if (!hiba.code().isEmpty())
        szoveg += u"\nAdatbázis hibakód: "_s + hiba.code();
    return szoveg;
}

} // namespace

QString InditasiHibaSzoveg(const std::exception &hiba)
{
    // Database errors get the database wording with their code; any other exception shows its
    // what() text.
    if (const auto *sqlHiba = dynamic_cast<const SqlError *>(&hiba))
        return u"A program indítása közben adatbázis-hiba történt, a program leáll!\n\n"_s +
               adatbazisHibaSzoveg(*sqlHiba);
    return u"A program indítása közben hiba történt, a program leáll!\n\n"_s +
           QString::fromStdString(hiba.what());
}

void InditasiHibaKozlese(AppContext &context, const std::exception &hiba)
{
    context.FigyelmeztetoUzenet(InditasiHibaSzoveg(hiba), u"Hibaüzenet"_s);
}

QString KapcsolatMegszakadtSzoveg(const QString &adatforras, bool tavoliSzerver)
{
    QStringList sorok{u"FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval ("_s + adatforras + u")!"_s,
                      QString(),
                      u"Leggyakoribb okok:"_s,
                      u"- a számítógép készenléti állapotból indult el"_s,
                      u"- egy hálózati kapcsolat le lett tiltva vagy megszakadt"_s,
                      u"- megváltoztak a hálózati kapcsolatra vonatkozó beállítások"_s};
    if (tavoliSzerver)
        sorok << u"- a kiszolgáló gép nem elérhető"_s
              << u"- a kiszolgáló gépen adatbázis visszatöltés történik"_s;
    sorok << QString() << u"A program most megkísérli a kapcsolat helyreállítását!"_s;
    // Empty entries become blank lines in the CRLF-joined text, giving 8 lines, or 10 when the
    // server is remote.
    return sorok.join(u"\r\n"_s);
}

bool KapcsolatElveszett(AppContext &context)
{
    TDataModule1 &dm = context.adatModul();
    // A closed system connection also counts as lost.
    if (!valaszol(dm.RendszerConnection()))
        return true;
    const QSqlDatabase main = dm.MainConnection();
    // The company connection counts only while it is open, so having no company open is not a lost
    // connection.
    return main.isValid() && main.isOpen() && !valaszol(main);
}

bool KapcsolatokHelyreallitasa(AppContext &context)
{
    const RunState &st = context.allapot;
    TDataModule1 &dm = context.adatModul();
    // The company is reopened only after the system connection opened; a failure here returns
    // false without trying it.
    if (!dm.Kapcsolodas(TDataModule1::Kapcsolat::Rendszer, st.SQLJelszo(), st.SQLFelhasznalo(), true,
                        st.Adatforras(), QString::fromLatin1(schema::SystemDatabase)))
        return false;
    return CegUjranyitas(context);
}

HibaKezelesEredmeny HibaKezeles(AppContext &context, const std::exception &hiba,
                                const std::function<void()> &beallitasokUjra)
{
    const auto *sqlHiba = dynamic_cast<const SqlError *>(&hiba);
    if (!sqlHiba) {
        context.FigyelmeztetoUzenet(QString::fromStdString(hiba.what()), u"Hibaüzenet"_s);
        return HibaKezelesEredmeny::Folytatas;
    }
    // An SQL error not marked as a connection error still starts the recovery when a connection no
    // longer answers.
    if (!sqlHiba->isConnectionError() && !KapcsolatElveszett(context)) {
        context.FigyelmeztetoUzenet(adatbazisHibaSzoveg(*sqlHiba), u"Hibaüzenet"_s);
        return HibaKezelesEredmeny::Folytatas;
    }

    const RunState &st = context.allapot;
    // Every connection is closed before the warning, so the recovery starts from closed
    // connections.
    context.adatModul().closeAll();
    context.FigyelmeztetoUzenet(
        KapcsolatMegszakadtSzoveg(context.adatModul().szerverMegnevezes(), !st.szerverHelyi()));
    bool ok = false;
    {
        // The wait cursor lasts only through the reopening and the settings callback, so it is
        // gone before the result messages.
        WaitCursor wait(context.cursor());
        ok = KapcsolatokHelyreallitasa(context);
        if (ok && beallitasokUjra)
            beallitasokUjra();
    }
    if (!ok) {
        context.FigyelmeztetoUzenet(u"A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"_s);
        return HibaKezelesEredmeny::Leallitas;
    }
    context.InformaciosUzenet(u"A hálózati kapcsolat helyreállítása sikeresen befejeződött!"_s);
    context.FigyelmeztetoUzenet(
        u"A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen "
        u"vissza a program főképernyőjére!"_s);
    return HibaKezelesEredmeny::Folytatas;
}

} // namespace tb
