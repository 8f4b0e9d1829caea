/*
 * Restores a company backup into one company, or a system backup with its company parts into the
 * system and company databases. VisszatoltesEllenorzes reads the ".gri" information file, checks
 * the program type, build, original database name and, for a system backup, its listed parts, then
 * the backup file itself; each part is checked again in Resz mode. CegVisszatoltes and
 * RendszerVisszatoltes call it first, then ask about other workstations' connections
 * (masKapcsolatok), write safety backups (biztonsagiMentes), run the close callback and finally
 * load through cegBetoltes. A refusal at any step before the load returns false without loading
 * anything.
 */
#include "visszatoltes.h"

#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "appcontext.h"
#include "datamodule.h"
#include "inifajl.h"
#include "mentes.h"
#include "mentesfajl.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "valtozasnaplo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

using Kapcsolat = TDataModule1::Kapcsolat;

// Section of the information file that every key read by VisszatoltesEllenorzes belongs to.
const QString Informacio = u"Mentés információ"_s;

// Shared opening of the refusals; `ok` finishes the sentence after "mert".
QString nemToltheto(const QString &fajl, const QString &ok)
{
    return u"A mentésállomány ("_s + fajl + u") nem tölthető be, mert "_s + ok;
}

// A load that failed after the file passed its check; `ok` is the engine's reason.
QString visszatoltesiHiba(const QString &fajl, const QString &ok)
{
    // The messages break lines with "\r"; the engine's reason is appended only when it gave one.
    return u"A fájl ("_s + fajl + u") visszatöltése során hiba lépett fel!\r\rLehetséges okok:\r"_s +
           u"- más felhasználó is használja a felülírni kívánt adatbázist\r- a mentésállomány megsérült"_s +
           (ok.isEmpty() ? QString() : u"\r\rA hiba oka: "_s + ok);
}

// A company part named in a system backup: a ".grm" file of the backup's own folder.
bool csupaszReszNev(const QString &nev)
{
    // Path separators and the drive colon are refused, so the name, joined to the system backup's
    // folder with QDir::filePath, stays inside that folder.
    return !nev.isEmpty() && !nev.contains(u'/') && !nev.contains(u'\\') && !nev.contains(u':') &&
           nev != u".."_s && nev.endsWith(u".grm"_s, Qt::CaseInsensitive);
}

// The backup file's own check, its refusal told.
bool fajlEllenorzes(AppContext &context, const QString &fajl, MentesFajta fajta)
{
    QString hiba;
    // Each check result maps to its own warning except IdegenTartalom and MasFajta, which share
    // the incompatibility text; a value outside the enum falls through to the final false.
    switch (MentesFajlEllenorzes(fajl, fajta, context.allapot.buildSzam(), &hiba)) {
    case MentesFajlAllapot::Rendben:
        return true;
    case MentesFajlAllapot::Hianyzik:
        context.FigyelmeztetoUzenet(u"A mentésállomány ("_s + fajl +
                                    u") nem található vagy nem olvasható!"_s);
        return false;
    case MentesFajlAllapot::Serult:
        context.FigyelmeztetoUzenet(
            nemToltheto(fajl, u"a fájl sérült, vagy nem a program mentésállománya!"_s));
        return false;
    case MentesFajlAllapot::ErvenytelenErtek:
        context.FigyelmeztetoUzenet(nemToltheto(fajl, u"érvénytelen adatot tartalmaz!\r("_s + hiba + u')'));
        return false;
    case MentesFajlAllapot::IdegenTartalom:
    case MentesFajlAllapot::MasFajta:
        context.FigyelmeztetoUzenet(u"A mentésállomány ("_s + fajl +
                                    u") nem kompatilibis ezzel a programmal!"_s);
        return false;
    case MentesFajlAllapot::UjabbBuild:
        context.FigyelmeztetoUzenet(nemToltheto(fajl, u"a program egy frissebb verziójával készült!"_s));
        return false;
    }
    return false;
}

// A safety backup of the database: its name, "_", the date and time digits, its extension.
QRegularExpression biztonsagiMintaja(const QString &adatbazis, MentesFajta fajta)
{
    // The name is escaped so that its characters match literally; because exactly 8 digits must
    // follow the "_", a database named "CEG1_2" never matches the pattern of "CEG1", whose files
    // are "CEG1_", 8 digits, "_", 6 digits, ".grm".
    return QRegularExpression(u'^' + QRegularExpression::escape(adatbazis) + u"_\\d{8}_\\d{6}\\."_s +
                              (fajta == MentesFajta::Rendszer ? u"grs"_s : u"grm"_s) + u'$');
}

// Removes the database's safety backups but the newest BiztonsagiMentesekSzama. Another
// database's files, or any other file, are never touched; a file that cannot be removed stays.
void biztonsagiRitkitas(const QString &mappa, const QString &adatbazis, MentesFajta fajta)
{
    // entryList sorts by name, and the fixed-width digits make name order the same as time order.
    const QRegularExpression minta = biztonsagiMintaja(adatbazis, fajta);
    QStringList sajat;
    const QDir dir(mappa);
    for (const QString &nev : dir.entryList(QDir::Files, QDir::Name))
        if (minta.match(nev).hasMatch())
            sajat << nev;
    // The date and time digits sort as the times do: the newest last.
    for (qsizetype i = 0; i + BiztonsagiMentesekSzama < sajat.size(); ++i)
        QFile::remove(dir.filePath(sajat[i]));
}

// Keeps what the database holds now in the safety folder, then prunes the database's safety
// backups; true also when there is nothing to keep (a company database not made yet).
bool biztonsagiMentes(AppContext &context, const QString &adatbazis, MentesFajta fajta)
{
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    const bool rendszer = fajta == MentesFajta::Rendszer;
    // A company database that cannot be connected to counts as nothing to keep and the restore
    // goes on; the system backup uses the system connection without this step.
    if (!rendszer && !dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true,
                                     st.Adatforras(), adatbazis))
        return true;
    const QString mappa = BiztonsagiMentesMappa(context);
    // mkpath also succeeds when the folder already exists.
    bool ok = QDir().mkpath(mappa);
    if (ok) {
        QSqlDatabase db = rendszer ? dm.RendszerConnection() : dm.connection(Kapcsolat::Forras);
        // The time comes from the context's clock, in the same digit layout that biztonsagiMintaja
        // matches, so the new file takes part in the pruning.
        const QString fajl =
            QDir(mappa).filePath(adatbazis + u'_' + context.ora().now().toString(u"yyyyMMdd_HHmmss"_s) +
                                 (rendszer ? u".grs"_s : u".grm"_s));
        ok = MentesFajlIras(dm.engine(), db, fajta, fajl, st.buildSzam()) == MentesIras::Rendben;
        // Pruning runs only after a successful write, so a failed safety backup never costs an
        // older one.
        if (ok)
            biztonsagiRitkitas(mappa, adatbazis, fajta);
    }
    // The company connection is closed on success and failure alike.
    if (!rendszer)
        dm.close(Kapcsolat::Forras);
    // Callers stop on false, so a failed safety backup always means no restore.
    if (!ok)
        context.FigyelmeztetoUzenet(u"A visszatöltés előtti biztonsági mentés ("_s + adatbazis +
                                    u") nem sikerült, ezért a visszatöltés elmaradt!"_s);
    return ok;
}

// When other workstations use any of `adatbazisok` (`mit` names them), asks whether their
// connections are to be ended; a No cancels the restore. True when the restore goes on;
// `bontas` then tells whether the others' connections are ended before each database is
// replaced.
bool masKapcsolatok(AppContext &context, const QStringList &adatbazisok, const QString &mit, bool *bontas)
{
    // Connections are summed over every listed database; `bontas` is set before the question so it
    // is also correct when no one else is connected.
    int masok = 0;
    for (const QString &adatbazis : adatbazisok)
        masok += context.adatModul().MasKapcsolatokSzama(adatbazis);
    *bontas = masok > 0;
    if (masok == 0)
        return true;
    // The question defaults to No; only an explicit Yes continues.
    if (context.uzenetek().question(
            mit + u" jelenleg más munkaállomások is használják ("_s + QString::number(masok) +
                u" kapcsolat)!\r\rA visszatöltéshez a program bontja ezeket a kapcsolatokat, a rajtuk "_s +
                u"még el nem mentett munka elvész.\r\rBontja a kapcsolatokat, és folytatja a visszatöltést?"_s,
            u"Figyelem"_s, MessageService::Answer::No) == MessageService::Answer::Yes)
        return true;
    context.FigyelmeztetoUzenet(u"Visszatöltési folyamat megszakítva!"_s);
    return false;
}

// Loads the company backup into the database `adatbazis`, made first when missing; `bontas`:
// the other sessions using it are ended first.
bool cegBetoltes(AppContext &context, const QString &adatbazis, const QString &fajl, bool bontas)
{
    // The maintenance step's progress texts are discarded.
    NullStatusSink csend;
    AdatbazisKarbantartas karbantartas(context, csend);
    TDataModule1 &dm = context.adatModul();
    if (!AdatbazisBiztositasKerdezve(context, karbantartas, Kapcsolat::Forras, adatbazis))
        return false;
    bool ok = false;
    // Other sessions are ended only after the database exists and right before the load.
    if (bontas)
        dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Forras, adatbazis);
    QString hiba;
    {
        QSqlDatabase db = dm.connection(Kapcsolat::Forras);
        // The restore is logged only when the load succeeded; `hiba` holds the reason of whichever
        // step failed.
        ok = MentesFajlBetoltes(dm.engine(), db, MentesFajta::Ceg, fajl, &hiba) &&
             VisszatoltesNaplozasa(dm.engine(), db, fajl, &hiba);
    }
    dm.close(Kapcsolat::Forras);
    if (!ok)
        context.FigyelmeztetoUzenet(visszatoltesiHiba(fajl, hiba));
    return ok;
}

} // namespace

std::optional<MentesInformacio> VisszatoltesEllenorzes(AppContext &context, const QString &fajl,
                                                       VisszatoltesMod mod, const Ceg *cel)
{
    // The information file's path is derived from the backup path; the other fields are filled as
    // the checks pass.
    MentesInformacio info{fajl, MentesGriFajl(fajl), {}, {}, {}, {}};
    const QString &gri = info.gri;
    // Tells the refusal and yields std::nullopt, which converts to the empty optional result.
    const auto elutasitas = [&](const QString &szoveg) {
        context.FigyelmeztetoUzenet(szoveg);
        return std::nullopt;
    };
    std::optional<IniFajl> ini;
    // A missing information file leaves `ini` empty, so `tipus` is empty and the next check
    // refuses it.
    if (QFileInfo::exists(gri)) {
        ini = IniFajl::olvasas(gri);
        if (!ini)
            return elutasitas(u"Hiba történt a mentés információs fájl ("_s + gri +
                              u") beolvasása közben!\r"_s +
                              u"Ellenőrizze, hogy valóban van-e olvasási jogosultsága a megadott fájlhoz!"_s);
    }
    const QString tipus = ini ? ini->ertek(Informacio, u"Program típus"_s) : QString();
    if (tipus.isEmpty())
        return elutasitas(u"A mentésállományt kísérő GRI kiterjesztésű információs fájl hiányzik vagy "_s +
                          u"érvénytelen!\r("_s + gri + u')');
    if (tipus != u"H1"_s)
        return elutasitas(u"A mentésállomány ("_s + fajl + u") nem kompatilibis ezzel a programmal!"_s);
    if (BuildSzam(ini->ertek(Informacio, u"Program verzió"_s, u"0.0.0.0"_s)) > context.allapot.buildSzam())
        return elutasitas(nemToltheto(fajl, u"a program egy frissebb verziójával készült!"_s));
    info.eredetiNev = ini->ertek(Informacio, u"Adatbázis eredeti neve"_s);
    info.cegnev = ini->ertek(Informacio, u"Mentett cég neve"_s);
    const QString rendszerNev = QString::fromLatin1(schema::SystemDatabase);
    // Only a company backup may lack the original name; a part or a system backup must name its
    // database.
    if (mod != VisszatoltesMod::Ceg && info.eredetiNev.isEmpty())
        return elutasitas(nemToltheto(fajl, u"az adatbázis eredeti nevét tároló bejegyzés hiányos!"_s));
    // The database a backup names must be one of its kind: the system backup the system
    // database, a company backup a company's (never the system database's).
    const bool nevRendben = mod == VisszatoltesMod::Rendszer ? info.eredetiNev == rendszerNev
                            : mod == VisszatoltesMod::Resz
                                ? Engine::isCompanyDatabaseName(info.eredetiNev)
                                : info.eredetiNev.isEmpty() || Engine::isCompanyDatabaseName(info.eredetiNev);
    if (!nevRendben)
        return elutasitas(nemToltheto(fajl, u"az adatbázis eredeti neve érvénytelen!"_s));
    // Asked only when a target is given and the names differ; the default is Yes, and a No returns
    // without a further warning.
    if (mod == VisszatoltesMod::Ceg && cel && info.cegnev != cel->cegnev &&
        context.uzenetek().question(
            u"Figyelem! A mentésállomány \""_s + info.cegnev + u"\" adatait tartalmazza!\r"_s +
                u"Biztos folytatni kívánja az adatok visszatöltését?"_s,
            u"Figyelem"_s, MessageService::Answer::Yes) != MessageService::Answer::Yes)
        return std::nullopt;
    if (mod == VisszatoltesMod::Rendszer) {
        // Each row of the "Cégek" section names one part in its value; the parts are resolved
        // against the system backup's absolute folder, in the listed order.
        const QList<IniFajl::Sor> sorok = ini->sorok(u"Cégek"_s);
        if (sorok.isEmpty())
            return elutasitas(
                nemToltheto(fajl, u"a cégmentés fájlneveinek felsorolására vonatkozó bejegyzés hiányos!"_s));
        const QDir mappa = QFileInfo(fajl).absoluteDir();
        for (const IniFajl::Sor &sor : sorok) {
            if (!csupaszReszNev(sor.second))
                return elutasitas(nemToltheto(fajl, u"a cégmentések között érvénytelen fájlnév szerepel ("_s +
                                                        sor.second + u")!"_s));
            info.reszek << mappa.filePath(sor.second);
        }
    }
    // The backup file is read only after the information file passed; a part is checked as a
    // company backup.
    if (!fajlEllenorzes(context, fajl,
                        mod == VisszatoltesMod::Rendszer ? MentesFajta::Rendszer : MentesFajta::Ceg))
        return std::nullopt;
    if (mod == VisszatoltesMod::Rendszer) {
        // Every company of the backup has a database name of a company; every part is one of them.
        const std::optional<QStringList> adatbazisok = MentesCegAdatbazisai(fajl);
        // An unreadable company list counts as invalid names too.
        if (!adatbazisok ||
            !std::all_of(adatbazisok->begin(), adatbazisok->end(), Engine::isCompanyDatabaseName))
            return elutasitas(nemToltheto(fajl, u"a cégek adatbázisneve érvénytelen!"_s));
        // Each part is checked recursively in Resz mode, with no target and so no name question.
        for (const QString &resz : std::as_const(info.reszek)) {
            const std::optional<MentesInformacio> r =
                VisszatoltesEllenorzes(context, resz, VisszatoltesMod::Resz);
            if (!r)
                return std::nullopt;
            // A part whose database the system backup does not list, or that an earlier part
            // already restores, is refused, so reszAdatbazisok holds distinct names parallel to
            // reszek.
            if (!adatbazisok->contains(r->eredetiNev) || info.reszAdatbazisok.contains(r->eredetiNev))
                return elutasitas(nemToltheto(resz, u"a rendszermentés nem tartalmazza a cégét!"_s));
            info.reszAdatbazisok << r->eredetiNev;
        }
    }
    return info;
}

bool CegVisszatoltes(AppContext &context, const Ceg &cel, const QString &fajl, const CegLezaras &lezaras)
{
    // The order is check, connection question, safety backup, closing, load; each step that fails
    // ends the restore.
    if (!VisszatoltesEllenorzes(context, fajl, VisszatoltesMod::Ceg, &cel))
        return false;
    bool bontas = false;
    if (!masKapcsolatok(context, {cel.adatbazis}, u"A(z) "_s + cel.cegnev + u" cég adatbázisát"_s, &bontas))
        return false;
    WaitCursor wait(context.cursor());
    if (!biztonsagiMentes(context, cel.adatbazis, MentesFajta::Ceg))
        return false;
    // The company in use is closed only after its safety backup succeeded, and only when it is the
    // target.
    if (cel.id == context.allapot.AktualisCegID() && lezaras)
        lezaras();
    return cegBetoltes(context, cel.adatbazis, fajl, bontas);
}

bool RendszerVisszatoltes(AppContext &context, const QString &grsFajl, const CegLezaras &lezaras,
                          StatusSink &status, const Haladas &haladas, bool *valtozott)
{
    if (valtozott)
        *valtozott = false;
    const std::optional<MentesInformacio> info =
        VisszatoltesEllenorzes(context, grsFajl, VisszatoltesMod::Rendszer);
    if (!info)
        return false;
    // The companies are read before anything changes: they decide which databases get safety
    // backups and which are removed at the end.
    const QList<Ceg> regiCegek = CegekListaja(context);
    const QString rendszerNev = QString::fromLatin1(schema::SystemDatabase);
    QStringList adatbazisok{rendszerNev};
    for (const Ceg &c : regiCegek)
        adatbazisok << c.adatbazis;
    bool bontas = false;
    if (!masKapcsolatok(context, adatbazisok, u"A rendszer adatbázisait"_s, &bontas))
        return false;
    WaitCursor wait(context.cursor());
    status.status(u"Biztonsági mentés készítése"_s);
    // Any safety backup failure returns before the system database is touched, leaving `valtozott`
    // false.
    if (!biztonsagiMentes(context, rendszerNev, MentesFajta::Rendszer))
        return false;
    for (const Ceg &c : regiCegek)
        if (!biztonsagiMentes(context, c.adatbazis, MentesFajta::Ceg))
            return false;
    // In a system restore the company in use is always closed, whatever company that is.
    if (lezaras)
        lezaras();

    status.status(u"Rendszeradatbázis visszatöltése"_s);
    TDataModule1 &dm = context.adatModul();
    {
        if (bontas)
            dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Rendszer, rendszerNev);
        QSqlDatabase rendszer = dm.RendszerConnection();
        QString hiba;
        // A failed system load returns with `valtozott` still false.
        if (!MentesFajlBetoltes(dm.engine(), rendszer, MentesFajta::Rendszer, grsFajl, &hiba)) {
            context.FigyelmeztetoUzenet(visszatoltesiHiba(grsFajl, hiba));
            return false;
        }
    }
    // From here the system database holds the backup, whatever the parts do.
    if (valtozott)
        *valtozott = true;
    status.status(u"Cégadatok visszatöltése..."_s);
    bool ok = true;
    // cegBetoltes is evaluated before `ok`, so every part is loaded even after one fails; with
    // three parts and the second failing, the third still loads and the result is false.
    for (qsizetype i = 0; i < info->reszek.size(); ++i) {
        // Progress is 1-based: part i + 1 of the total, told before that part loads.
        if (haladas)
            haladas(int(i + 1), int(info->reszek.size()));
        ok = cegBetoltes(context, info->reszAdatbazisok[i], info->reszek[i], bontas) && ok;
    }
    // The companies the backup does not hold are gone with the old system.
    const QStringList ujAdatbazisok = MentesCegAdatbazisai(grsFajl).value_or(QStringList{});
    for (const Ceg &c : regiCegek)
        if (!ujAdatbazisok.contains(c.adatbazis) && !CegAdatbazisEltavolitas(context, c.adatbazis))
            context.FigyelmeztetoUzenet(u"A(z) "_s + c.cegnev +
                                        u" adatbázisának eltávolítása a kiszolgálóról nem sikerült!"_s);
    // The result reflects the part loads only, not the removals.
    return ok;
}

} // namespace tb
