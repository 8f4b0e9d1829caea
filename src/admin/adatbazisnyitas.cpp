/*
 * Asks the user what the storage layer's database check cannot decide, and feeds each answer back
 * into a repeated check. AdatbazisBiztositasKerdezve calls AdatbazisBiztositas in rounds, filling
 * one more field of AdatbazisValaszok per round. AdatbazisHibakKozlese drains the failures the
 * maintainer object kept after every round.
 */
#include "adatbazisnyitas.h"

#include "adatbazis.h"
#include "appcontext.h"
#include "registry.h"
#include "services.h"

#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Only a Yes answer gives true; No is passed as the default answer.
bool kerdes(AppContext &context, const QString &szoveg)
{
    return context.uzenetek().question(szoveg, u"Figyelem"_s, MessageService::Answer::No) ==
           MessageService::Answer::Yes;
}

} // namespace

bool AdatbazisHibakKozlese(AppContext &context, AdatbazisKarbantartas &karbantartas, bool ok)
{
    // The header states that the kept failures are forgotten once handed over, so a later round
    // does not repeat them.
    for (const QString &szoveg : karbantartas.hibakAtvetele())
        context.FigyelmeztetoUzenet(szoveg);
    return ok;
}

bool AdatbazisBiztositasKerdezve(AppContext &context, AdatbazisKarbantartas &karbantartas,
                                 TDataModule1::Kapcsolat target, const QString &database,
                                 HianyzoAdatbazis hianyzo)
{
    AdatbazisValaszok valaszok;
    // Each question comes at most once: every round answers one more.
    for (int kor = 0; kor <= 3; ++kor) {
        // Four rounds are enough for the three possible questions to be answered once each, with
        // the fourth call expected to end in Nincs.
        const AdatbazisLelet lelet = karbantartas.AdatbazisBiztositas(target, database, valaszok, hianyzo);
        // Failures are told in every round, even when a question follows, so none is lost before
        // returning.
        AdatbazisHibakKozlese(context, karbantartas, lelet.ok);
        switch (lelet.kerdes) {
        case AdatbazisKerdes::Nincs:
            return lelet.ok;
        case AdatbazisKerdes::Torles:
            valaszok.torles =
                kerdes(context, u"Biztos benne, hogy törölni kívánja ezt az adatbázist: "_s + database +
                                    u"\r\n(Az adatbázisban lévő összes adat el fog veszni!)"_s);
            break;
        case AdatbazisKerdes::MaradekFajlok:
            valaszok.maradekTorles = kerdes(
                context, u"A program korábbi telepítésből fent maradt fájlokat érzékelt, melyek "
                         u"akadályozhatják az új üres adatbázis létrehozását:\r\n\r\n"_s +
                             lelet.fajlok.join(u"\r\n"_s) + u"\r\n\r\nKívánja törölni ezeket a fájlokat?"_s);
            break;
        case AdatbazisKerdes::Ekezet:
            valaszok.ekezetEllenere = kerdes(
                context,
                u"A Windows \"non-Unicode\" területi beállítása nem magyar nyelvre van állítva, emiatt "
                u"bizonyos ékezetek (pl. ő betű) nem lesznek megfelelők!\r\n"
                u"Javasoljuk, hogy a program futtatása előtt feltétlen állítsa át a Windows \"non-Unicode\" "
                u"területi beállítását (is) magyar nyelvre!\r\n\r\n"
                u"Biztosan futtatni kivánja a programot a nem megfelelő ékezet beállításokkal?"_s);
            // Only a Yes is stored, turning the accent check off for later starts; a No leaves the
            // setting as it was.
            if (*valaszok.ekezetEllenere)
                context.registry().set(beallitas::EkezetVizsgalat, false);
            break;
        }
    }
    // Reached only when the check still asks a question after all four rounds.
    return false;
}

} // namespace tb
