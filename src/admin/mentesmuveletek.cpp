/*
 * Drives the four backup and restore menu actions. Each action first asks a yes/no question. It
 * then lets the user pick a file through the file-dialog service, starting in the folder stored
 * under the backup-path setting. The file goes to CegMentes, RendszerMentes, CegVisszatoltes or
 * RendszerVisszatoltes, and the outcome is reported. Every chosen file passes through valasztas,
 * which stores the file's folder back in that setting for the next dialog and appends the expected
 * extension when the name has none. The restores wrap the caller's lezaras in a closure that
 * records whether the company was actually closed, and that record decides whether a restart is
 * required.
 */
#include "mentesmuveletek.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "mentes.h"
#include "segedfuggvenyek.h"
#include "services.h"

#include <QDir>
#include <QFileInfo>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString CegSzuro = u"Összes cégadat mentés fájl (*.grm)"_s;
const QString RendszerSzuro = u"Összes rendszermentés fájl (*.grs)"_s;
const QString Sikeres = u"A mentés sikeresen befejeződött!"_s;
const QString VisszatoltesSikeres = u"A visszatöltés sikeresen befejeződött!"_s;
const QString Ujrainditas = u"A visszatöltés után a program azonnali újraindítása szükséges!"_s;

bool kerdes(AppContext &context, const QString &szoveg)
{
    // The default button is Yes, and any answer other than Yes makes the caller stop without a
    // further message.
    return context.uzenetek().question(szoveg, u"Figyelem"_s, MessageService::Answer::Yes) ==
           MessageService::Answer::Yes;
}

beallitas::KulcsPeldany mentesPath(const AppContext &context)
{
    // The setting key depends on the program path held in the run state.
    return beallitas::MentesPath(context.allapot.ProgramUtvonal());
}

// The folder the dialogs open in, with the file name proposed.
QString javaslat(AppContext &context, const QString &nev)
{
    // For example, a stored folder "C:/Mentes/" and nev "ceg.grm" give "C:/Mentes/ceg.grm".
    return QDir(context.beallitasok().read(mentesPath(context))).filePath(nev);
}

// The chosen file with its extension; the folder is remembered for the next dialog. Empty when
// the dialog was cancelled (after the warning `megszakitva`).
QString valasztas(AppContext &context, const QString &fajl, const QString &kiterjesztes,
                  const QString &megszakitva)
{
    // An empty path is how the dialog reports a cancel; the warning is shown here, so callers only
    // test for an empty result.
    if (fajl.isEmpty()) {
        context.FigyelmeztetoUzenet(megszakitva);
        return {};
    }
    // The folder is stored with a trailing slash before anything is done with the file, so it is
    // remembered even if the later backup or restore fails.
    context.beallitasok().write(mentesPath(context), QFileInfo(fajl).absolutePath() + u'/');
    // Only a missing suffix is supplied: "mentes" becomes "mentes.grm", while "mentes.txt" is kept
    // as typed.
    if (QFileInfo(fajl).suffix().isEmpty())
        return fajl + u'.' + kiterjesztes;
    return fajl;
}

QString mentesHelye(AppContext &context, QObject *ablak, const QString &nev, const QString &szuro,
                    const QString &kiterjesztes)
{
    // The save dialog proposes the name inside the remembered folder, and valasztas completes
    // whatever the user returns.
    return valasztas(
        context, context.fajlDialogus().saveFileName(ablak, u"Mentés helye"_s, javaslat(context, nev), szuro),
        kiterjesztes, u"Mentési folyamat megszakítva!"_s);
}

QString visszatoltendo(AppContext &context, QObject *ablak, const QString &szuro, const QString &kiterjesztes)
{
    // The open dialog starts in the remembered folder itself, with no file proposed.
    return valasztas(context,
                     context.fajlDialogus().openFileName(ablak, u"Visszatölteni kívánt állomány megadása"_s,
                                                         context.beallitasok().read(mentesPath(context)),
                                                         szuro),
                     kiterjesztes, u"Visszatöltési folyamat megszakítva!"_s);
}

} // namespace

bool KivalasztottCegMentese(AppContext &context, QObject *ablak, const Ceg &ceg)
{
    // A refusal returns false silently, the same result as a cancelled dialog or a failed backup.
    if (!kerdes(context, u"FIGYELEM!\r\rÖn a(z) "_s + ceg.cegnev + u" adatainak elmentésére készül!\r\r"_s +
                             u"Biztos benne, hogy szeretné elindítani a mentési folyamatot?"_s))
        return false;
    // MentesNevResz builds the proposed file name from the whole company list together with the
    // selected company.
    const QList<Ceg> cegek = CegekListaja(context);
    const QString fajl =
        mentesHelye(context, ablak, CegMentesFajlNev(MentesNevResz(cegek, ceg)), CegSzuro, u"grm"_s);
    // Short-circuit order matters: CegMentes runs only when a file was chosen, and any failure
    // skips the success message.
    if (fajl.isEmpty() || !CegMentes(context, ceg.id, fajl, false))
        return false;
    context.InformaciosUzenet(Sikeres);
    return true;
}

bool TeljesRendszerMentese(AppContext &context, QObject *ablak, const QList<Ceg> &cegek, Folyamat &folyamat)
{
    if (!kerdes(context,
                u"FIGYELEM!\r\rÖn a teljes rendszer elmentésére készül!\r"_s +
                    u"A teljes mentés magába foglalja az összes cég adatainak, valamint a "_s +
                    u"rendszeradatbázis tartalmának mentését is!\r\r"_s +
                    u"A későbbi teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra "_s +
                    u"szükség lesz!\r\rBiztos benne, hogy szeretné elindítani a mentési folyamatot?"_s))
        return false;
    // The system backup uses the .grs extension and the name from RendszerMentesFajlNev.
    const QString fajl = mentesHelye(context, ablak, RendszerMentesFajlNev(), RendszerSzuro, u"grs"_s);
    if (fajl.isEmpty())
        return false;
    // The suffix is "_" followed by the digits of today's date from the context clock.
    const QString utotag = u'_' + DatumSzamjegyek(context.ora().today());
    // Progress goes through folyamat.haladas; on failure false is returned and no success message
    // is shown.
    if (!RendszerMentes(context, fajl, cegek, utotag, folyamat.haladas))
        return false;
    context.InformaciosUzenet(Sikeres);
    return true;
}

VisszatoltesVege KivalasztottCegVisszatoltese(AppContext &context, QObject *ablak, const Ceg &ceg,
                                              const CegLezaras &lezaras)
{
    if (!kerdes(
            context,
            u"FIGYELEM!\r\rÖn a(z) "_s + ceg.cegnev +
                u" adatainak fájlból történő visszatöltésére készül! A visszatöltés során a jelenlegi "_s +
                u"adatok felülírásra kerülnek!\r\rAz adatok visszatöltését akkor ajánlott elindítani, "_s +
                u"amikor más felhasználók nem használják a programot ebbe a cégbe bejelentkezve!\r\r"_s +
                u"Biztos benne, hogy szeretné felülírni az eddigi adatokat?"_s))
        return VisszatoltesVege::Elmaradt;
    // The filter also lists "*._grm" files, but a chosen name without a suffix still gets ".grm"
    // appended.
    const QString fajl =
        visszatoltendo(context, ablak, u"Összes cégadat mentés fájl (*.grm *._grm)"_s, u"grm"_s);
    if (fajl.isEmpty())
        return VisszatoltesVege::Elmaradt;
    // This flag is set only from inside the callback, so it stays false unless CegVisszatoltes
    // actually closed the company in use.
    bool lezarva = false;
    // The callback records the closing and forwards to lezaras only when one was given.
    const bool ok = CegVisszatoltes(context, ceg, fajl, [&] {
        lezarva = true;
        if (lezaras)
            lezaras();
    });
    // The success message is shown before the restart decision, so it appears ahead of any restart
    // warning.
    if (ok)
        context.InformaciosUzenet(VisszatoltesSikeres);
    // If nothing was closed, the company in use was not touched: success lets the program go on,
    // and failure means nothing changed.
    if (!lezarva)
        return ok ? VisszatoltesVege::Sikerult : VisszatoltesVege::Elmaradt;
    // A failed load changed nothing: the company closed for it goes on.
    if (!ok)
        return VisszatoltesVege::Elmaradt;
    // This line is reached only when the company was closed and the load succeeded, so the caller
    // must restart instead of re-entering the company.
    context.FigyelmeztetoUzenet(Ujrainditas);
    return VisszatoltesVege::UjrainditasKell;
}

VisszatoltesVege KorabbiRendszerallapotVisszatoltese(AppContext &context, QObject *ablak,
                                                     const CegLezaras &lezaras, Folyamat &folyamat)
{
    if (!kerdes(
            context,
            u"FIGYELEM!\r\rÖn egy korábbi rendszerállapot helyreállítására készül!\r"_s +
                u"A korábbi rendszerállapot helyreállításával a jelenlegi adatok az összes cégben el "_s +
                u"fognak veszni!\r\rKérjük a visszatöltést csak akkor indítsa el, ha más felhasználók "_s +
                u"jelenleg nem használják a programot!\r\rBiztos benne, hogy szeretné felülírni az "_s +
                u"eddigi összes adatot a korábbi rendszerállapot szerint?"_s))
        return VisszatoltesVege::Elmaradt;
    const QString fajl = visszatoltendo(context, ablak, RendszerSzuro, u"grs"_s);
    if (fajl.isEmpty())
        return VisszatoltesVege::Elmaradt;
    bool lezarva = false;
    // RendszerVisszatoltes reports through this pointer whether any data was replaced.
    bool valtozott = false;
    const bool ok = RendszerVisszatoltes(
        context, fajl,
        [&] {
            lezarva = true;
            if (lezaras)
                lezaras();
        },
        folyamat.status, folyamat.haladas, &valtozott);
    if (ok)
        context.InformaciosUzenet(VisszatoltesSikeres);
    // A restart depends on closing plus actual change, not on ok. A successful run that changed
    // nothing ends as Elmaradt. A failed run that had already closed and changed data still
    // demands a restart.
    if (!lezarva || !valtozott)
        return VisszatoltesVege::Elmaradt;
    context.FigyelmeztetoUzenet(Ujrainditas);
    return VisszatoltesVege::UjrainditasKell;
}

} // namespace tb
