/*
 * Makes company and system backups with their information (.gri) files, checks and picks their
 * folders, and runs the automatic backup with its pruning of old files. mentesInfo builds the
 * common information entries, and iras hands the file and the information text to MentesFajlIras,
 * then turns its result into a message and a reason. CegMentes opens the company's database on the
 * Forras connection, writes the backup, closes the connection, and then records the backup in
 * CEGEK over the system connection. RendszerMentes writes the system database first and then calls
 * CegMentes for each company. AutomataMentes ties the settings, the folder check, CegMentes and
 * the removal of old dated files together, and catches everything so that it never throws.
 */
#include "mentes.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "inifajl.h"
#include "mentesfajl.h"
#include "schema.h"
#include "segedfuggvenyek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

using Kapcsolat = TDataModule1::Kapcsolat;

const QString Informacio = u"Mentés információ"_s;

// Is `mappa` the default folder of the automatic backups, inside the program's data folder?
bool automataAlapMappa(const AppContext &context, const QString &mappa)
{
    // An empty default never matches, so with no data folder every folder counts as a chosen one.
    // cleanPath makes "x/y/" and "x//y" compare equal to "x/y".
    const QString alap = beallitas::AutomataMentesUtvonal(context.allapot.AdatMappa()).alapertek;
    return !alap.isEmpty() && QDir::cleanPath(mappa) == QDir::cleanPath(alap);
}

// The information file's common entries, in their order; `cegnev` only for a company.
IniFajl mentesInfo(AppContext &context, QSqlDatabase &db, const QString &adatbazis, bool rendszer,
                   const QString &cegnev)
{
    Engine &engine = context.adatModul().engine();
    IniFajl ini;
    ini.beallit(Informacio, u"Program típus"_s, u"H1"_s);
    ini.beallit(Informacio, u"Program neve"_s, u"KORVELLINE Tallerbox"_s);
    ini.beallit(Informacio, u"Program verzió"_s, context.allapot.ProgramVerzio());
    // Exactly one of the two entries is written: the system flag, or the company's name.
    if (rendszer)
        ini.beallit(Informacio, u"Rendszeradatbázis"_s, u"1"_s);
    else
        ini.beallit(Informacio, u"Mentett cég neve"_s, cegnev);
    ini.beallit(Informacio, u"Adatbázis eredeti neve"_s, adatbazis);
    ini.beallit(Informacio, u"Mentés dátuma"_s, context.ora().now().toString(u"yyyy.MM.dd. HH:mm:ss"_s));
    ini.beallit(u"SQL Version"_s, u"Master db version"_s, engine.databaseVersion(db, u"master"_s));
    ini.beallit(u"SQL Version"_s, u"DB version"_s, engine.databaseVersion(db, adatbazis));
    return ini;
}

QString informaciosFajlHiba(const QString &gri)
{
    return u"Hiba történt a mentés információs fájl ("_s + gri + u") létrehozása közben!\r"_s +
           u"Ellenőrizze, hogy valóban van-e írási jogosultsága a megadott könyvtárban!"_s;
}

QString mentesHiba(const QString &elso)
{
    return elso + u"\r\rLehetséges okok:\r"_s +
           u"- a megadott mappába nem lehet írni, vagy nincs elég hely a lemezen"_s;
}

// Writes the backup and its information file; tells a failure unless `csendes`, and says why in
// `ok` when given.
bool iras(AppContext &context, QSqlDatabase &db, MentesFajta fajta, const QString &fajl, const IniFajl &gri,
          const QString &hibaSzoveg, bool csendes, QString *ok = nullptr)
{
    // The information text travels with the backup to MentesFajlIras, which writes both. A
    // KiseroHiba result means the information file failed.
    const KiseroFajl kisero{MentesGriFajl(fajl), gri.szoveg()};
    QString reszletek;
    const MentesIras eredmeny = MentesFajlIras(context.adatModul().engine(), db, fajta, fajl,
                                               context.allapot.buildSzam(), &kisero, &reszletek);
    if (eredmeny == MentesIras::Rendben)
        return true;
    // The reason is filled in even when silent, which is how AutomataMentes learns why a backup
    // failed.
    if (ok) {
        *ok = u"a mentésállomány nem írható ki: a mappába nem lehet írni, vagy nincs elég hely a lemezen"_s;
        if (!reszletek.isEmpty())
            *ok += u" ("_s + reszletek + u')';
    }
    if (!csendes)
        context.FigyelmeztetoUzenet(eredmeny == MentesIras::KiseroHiba ? informaciosFajlHiba(kisero.fajl)
                                                                       : mentesHiba(hibaSzoveg));
    return false;
}

} // namespace

QString MentesGriFajl(const QString &mentesFajl)
{
    // "a.grm" loses four characters and becomes "a.gri". "a._grm" upper-cased ends in "_GRM", so
    // it loses five and becomes "a._gri". qMin keeps a name shorter than four characters from
    // being chopped past its start.
    if (mentesFajl.toUpper().endsWith(u"_GRM"_s))
        return mentesFajl.chopped(5) + u"._gri"_s;
    return mentesFajl.chopped(qMin<qsizetype>(4, mentesFajl.size())) + u".gri"_s;
}

QString MentesNevResz(const QList<Ceg> &cegek, const Ceg &ceg)
{
    const auto resz = [](const Ceg &c) {
        return FajlnevTisztitas(c.cegnev.left(50));
    };
    const QString sajat = resz(ceg);
    // Only a company with a smaller ID and the same cleaned text, compared without case, adds the
    // suffix, so the first one keeps the bare name. For example, IDs 3 and 7 that both clean to X
    // give "X" and "X_7".
    for (const Ceg &masik : cegek)
        if (masik.id < ceg.id && resz(masik).compare(sajat, Qt::CaseInsensitive) == 0)
            return sajat + u'_' + QString::number(ceg.id);
    return sajat;
}

QString CegMentesFajlNev(const QString &nevResz, const QString &utotag)
{
    return u"mentés_kv_tallerbox_"_s + nevResz + utotag + u".grm"_s;
}

QString RendszerMentesFajlNev()
{
    return u"KORVELLINE Tallerbox rendszerállomány mentés.grs"_s;
}

bool CegMentes(AppContext &context, int cegId, const QString &fajl, bool csendes, QString *ok)
{
    WaitCursor wait(context.cursor());
    const std::optional<Ceg> ceg = CegBetoltes(context, cegId);
    if (!ceg) {
        if (ok)
            *ok = u"a cég nem található"_s;
        return false;
    }
    const QString hibaSzoveg =
        u"A "_s + ceg->cegnev + u" adatainak mentése során hiba lépett fel, a mentés nem sikerült!"_s;
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    // Opens the company's database on the Forras connection with this run's credentials. A failure
    // is reported with the general backup message.
    if (!dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                        ceg->adatbazis)) {
        if (ok)
            *ok = u"a cég adatbázisa nem nyitható meg"_s;
        if (!csendes)
            context.FigyelmeztetoUzenet(mentesHiba(hibaSzoveg));
        return false;
    }
    bool kesz = false;
    {
        QSqlDatabase db = dm.connection(Kapcsolat::Forras);
        const IniFajl gri = mentesInfo(context, db, ceg->adatbazis, false, ceg->cegnev);
        kesz = iras(context, db, MentesFajta::Ceg, fajl, gri, hibaSzoveg, csendes, ok);
    }
    dm.close(Kapcsolat::Forras);
    if (!kesz)
        return false;
    QSqlDatabase rendszer = dm.RendszerConnection();
    QSqlQuery q(rendszer);
    // This runs only after a successful write. If it fails, that is only a warning, and the
    // function still returns true because the files exist.
    if (!execStatement(q, u"UPDATE CEGEK SET BUILDNO = BUILDNO + 1, UTOLSOMENTES = ? WHERE ID = ?"_s,
                       {context.ora().now().toString(u"yyyy-MM-dd HH:mm:ss"_s), cegId}) &&
        !csendes)
        context.FigyelmeztetoUzenet(u"A mentés időpontjának elmentése nem sikerült!"_s);
    return true;
}

bool RendszerMentes(AppContext &context, const QString &grsFajl, const QList<Ceg> &cegek,
                    const QString &utotag, const Haladas &haladas)
{
    const QDir mappa = QFileInfo(grsFajl).absoluteDir();
    QStringList reszek;
    // The part names are fixed before anything is written. The system information file can then
    // list them as Fajl1..FajlN in the order of cegek, and the loop below writes into exactly
    // those names.
    for (const Ceg &c : cegek)
        reszek << CegMentesFajlNev(MentesNevResz(cegek, c), utotag);
    {
        WaitCursor wait(context.cursor());
        QSqlDatabase db = context.adatModul().RendszerConnection();
        const QString rendszerNev = QString::fromLatin1(schema::SystemDatabase);
        IniFajl gri = mentesInfo(context, db, rendszerNev, true, {});
        for (qsizetype i = 0; i < reszek.size(); ++i)
            gri.beallit(u"Cégek"_s, u"Fajl"_s + QString::number(i + 1), reszek[i]);
        gri.beallit(Informacio, u"Cégek száma"_s, QString::number(reszek.size()));
        if (!iras(context, db, MentesFajta::Rendszer, grsFajl, gri,
                  u"A rendszerállomány mentése során hiba lépett fel, a mentés nem sikerült!"_s, false))
            return false;
    }
    for (qsizetype i = 0; i < cegek.size(); ++i) {
        // haladas gets the 1-based step and the total before each company: (1,3), (2,3), (3,3).
        if (haladas)
            haladas(int(i + 1), int(cegek.size()));
        // CegMentes is not silent here, so it shows its own failure first, then the abort message
        // follows. The parts already written stay on disk.
        if (!CegMentes(context, cegek[i].id, mappa.filePath(reszek[i]), false)) {
            context.FigyelmeztetoUzenet(
                u"A felmerült hiba miatt a mentési folyamat meg lett szakítva!\r"_s +
                u"Hárítsa el a problémát, majd indítsa el újra a teljes rendszer lementését!"_s);
            return false;
        }
    }
    return true;
}

QString AutomataMentesFajlNev(const QString &nevResz, const QDate &nap)
{
    return u"automata_mentés_kv_tallerbox_"_s + nevResz + u'_' + DatumSzamjegyek(nap) + u".grm"_s;
}

QString AutomataMentesMappa(AppContext &context)
{
    const RunState &st = context.allapot;
    const beallitas::KulcsPeldany kulcs = beallitas::AutomataMentesUtvonal(st.AdatMappa());
    const QString tarolt = context.beallitasok().read(kulcs);
    // What an earlier version stored when the settings were saved unchanged: the folder derived
    // from the program's folder. Kept while it works (a user may have chosen it on purpose).
    const QString programbol = beallitas::AutomataMentesUtvonal(st.ProgramUtvonal()).alapertek;
    // The stored value is replaced only when it equals the folder derived from the program's
    // folder, differs from the current default, and fails the one-level check. Any other stored
    // value is returned as it is, even an empty one.
    if (!programbol.isEmpty() && tarolt == programbol && tarolt != kulcs.alapertek &&
        !MentesMappaHiba(tarolt, false).isEmpty())
        return kulcs.alapertek;
    return tarolt;
}

QString MentesMappaHiba(const QString &mappa, bool szulokkel)
{
    if (mappa.trimmed().isEmpty())
        return u"nincs megadva a mentések mappája"_s;
    const QFileInfo info(mappa);
    if (info.exists() && !info.isDir())
        return u"ezen a néven egy fájl van, nem mappa"_s;
    // A missing folder is made in the nearest folder that exists: its parent, or with
    // `szulokkel` any folder above.
    QFileInfo ide = info;
    // Walks up to the nearest folder that exists. Without szulokkel only the parent may be used:
    // for "D:/a/b" with only "D:/" existing, level 0 moves from b to a, and at level 1 a is
    // missing too, so it is refused. Reaching a root, whose parent is itself, is refused as well.
    for (int szint = 0; !ide.exists(); ++szint) {
        const QFileInfo szulo(ide.absolutePath());
        if ((!szulokkel && szint > 0) || szulo.absoluteFilePath() == ide.absoluteFilePath())
            return u"a mappa nem létezik, és nem is hozható létre"_s;
        ide = szulo;
    }
    if (!ide.isDir())
        return u"a mappa nem létezik, és nem is hozható létre"_s;
    // The probe is created where the folder exists or would be made. QTemporaryFile deletes it
    // when it is destroyed on return.
    QTemporaryFile proba(QDir(ide.absoluteFilePath()).filePath(u".tallerbox-irasproba-XXXXXX"_s));
    if (!proba.open())
        return u"a mappába nem lehet írni (nincs rá írási jog, vagy csak olvasható)"_s;
    return {};
}

QString AutomataMentesMappaHiba(const AppContext &context, const QString &mappa)
{
    return MentesMappaHiba(mappa, automataAlapMappa(context, mappa));
}

QString AutomataMentesHibaUzenet(const QString &cegnev, const QString &mappa, const QString &ok)
{
    return u"Az automatikus biztonsági mentés nem sikerült!\n\nCég: "_s + cegnev + u"\nHely: "_s +
           (mappa.isEmpty() ? u"(nincs megadva)"_s : QDir::toNativeSeparators(mappa)) + u"\nOk: "_s + ok +
           u"\n\nA korábbi mentések változatlanok maradtak. Az automatikus mentések helyét a "
           u"Beállítások\\Kezelési beállítások ablakban adhatja meg."_s;
}

QString BiztonsagiMentesMappa(const AppContext &context)
{
    return QDir(context.allapot.AdatMappa()).filePath(u"Visszatöltés előtti mentések"_s);
}

bool AutomataMentes(AppContext &context, int cegId) noexcept
{
    QString cegnev;
    QString mappa;
    QString ok;
    try {
        Beallitasok beallitasok = context.beallitasok();
        const beallitas::AutomataMentesMod mod = beallitasok.get(beallitas::AutomataMentes);
        // With the backup off or no company, it returns false with no message, because cegnev is
        // still empty.
        if (mod == beallitas::AutomataMentesMod::Ki || cegId <= 0)
            return false;
        const QList<Ceg> cegek = CegekListaja(context);
        const auto ceg =
            std::find_if(cegek.begin(), cegek.end(), [&](const Ceg &c) { return c.id == cegId; });
        if (ceg == cegek.end())
            return false;
        cegnev = ceg->cegnev;
        mappa = AutomataMentesMappa(context);
        ok = AutomataMentesMappaHiba(context, mappa);
        // A chosen folder is made one level only (a folder whose parent is gone, a drive not
        // there, is not made); the default one in the program's data folder with that folder.
        const bool alap = automataAlapMappa(context, mappa);
        // The folder is made only when the check passed and it is missing. The default folder is
        // made with mkpath and a chosen one with mkdir, matching the check above.
        if (ok.isEmpty() && !QFileInfo(mappa).isDir() && !(alap ? QDir().mkpath(mappa) : QDir().mkdir(mappa)))
            ok = u"a mappa nem hozható létre"_s;
        if (ok.isEmpty()) {
            const QString nevResz = MentesNevResz(cegek, *ceg);
            const QDate ma = context.ora().today();
            const QDir dir(mappa);
            const QString fajl = dir.filePath(AutomataMentesFajlNev(nevResz, ma));
            // An existing file for today means a backup was already made today. Only the
            // every-exit mode overwrites it; the other modes return false without a message.
            if (QFileInfo::exists(fajl) && mod != beallitas::AutomataMentesMod::MindenKilepeskor)
                return false;
            // CegMentes runs silently, and on failure its reason in ok flows into the warning
            // below.
            if (CegMentes(context, cegId, fajl, true, &ok)) {
                const int megtart = beallitasok.get(beallitas::AutomataMentesMaxFajlok);
                if (megtart > 0) {
                    // Today's file, just written, counts as the first. Older dated files of the
                    // last 365 days are counted newest first, and each one past megtart is removed
                    // with its .gri. For example, with megtart 3, today's file and the two newest
                    // older ones stay. A value of 0 or less keeps everything, and files older than
                    // 365 days are never touched.
                    int szamlalo = 1;
                    for (int i = 1; i <= 365; ++i) {
                        const QString regi = dir.filePath(AutomataMentesFajlNev(nevResz, ma.addDays(-i)));
                        if (!QFileInfo::exists(regi) || ++szamlalo <= megtart)
                            continue;
                        QFile::remove(regi);
                        QFile::remove(MentesGriFajl(regi));
                    }
                }
                return true;
            }
        }
    } catch (const std::exception &e) {
        // An exception becomes the reason shown in the warning.
        ok = QString::fromUtf8(e.what());
    } catch (...) {
        ok = u"váratlan hiba"_s;
    }
    // No warning is shown when the failure came before the company was known, such as the mode
    // being off, the company not being found, or an early exception.
    if (cegnev.isEmpty())
        return false;
    // Showing the warning is guarded as well, so noexcept holds even if the message throws.
    try {
        context.FigyelmeztetoUzenet(AutomataMentesHibaUzenet(cegnev, mappa, ok));
    } catch (...) {
    }
    return false;
}

} // namespace tb
