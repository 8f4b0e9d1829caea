/*
 * Checks the update server and tells the user what it says. A FrissitesKereso builds the status
 * file address from the server setting, fetches it with KorlatosLetoltes, and tells the result
 * from the event loop, through the optional gate, by EredmenyKozlese. That hands the version line
 * to UjVerzioKozlese and each system message to RendszeruzenetKozlese, then befejezodott() is
 * emitted. NapiEllenorzesInditasa runs one check a day in the background, while UjVerzioKeresese
 * waits in a nested loop. The settings are the shared state: the last check day, the two switches
 * and each message's read flag.
 */
#include "frissiteskereses.h"

#include "allapotfajl.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "segedfuggvenyek.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb::online {

namespace {

using Answer = MessageService::Answer;

// Opens a web page in the browser, or tells where to go when that fails.
void BongeszoMegnyitas(AppContext &context, const QUrl &cim)
{
    if (!context.asztal().openUrl(cim))
        context.FigyelmeztetoUzenet(u"Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\n"
                                    u"Látogassa meg az alábbi linket:\n"_s +
                                    cim.toString());
}

void LetoltesiOldalMegnyitasa(AppContext &context, const QUrl &alap)
{
    // The modal warning comes first, so the browser opens only after the user has closed it.
    context.FigyelmeztetoUzenet(
        u"A frissítés telepítése előtt feltétlen lépjen ki a programból!\n\n"
        u"Amennyiben a programot hálózatosan használja más felhasználókkal közösen, úgy nagyon fontos, hogy "
        u"a "
        u"frissítést csak akkor telepítse, ha minden felhasználó, minden gépen bezárta a programot! Több "
        u"számítógép esetén a frissítést minden számítógépen el kell majd végezni!"_s);
    BongeszoMegnyitas(context, LetoltesiOldalCim(alap));
}

void UjVerzioKozlese(AppContext &context, const KeresesMod &mod, const QUrl &alap, const VerzioSor &verzio)
{
    MessageService &uzenetek = context.uzenetek();
    if (verzio.build <= BuildSzam(context.allapot.ProgramVerzio())) {
        if (!mod.csendes)
            context.InformaciosUzenet(u"Jelenleg Ön a program legfrissebb verzióját használja!"_s);
        return;
    }
    QString szoveg = u"Már elérhető a program új verziója ("_s + verzio.verzio + u")"_s;
    if (verzio.reszletek.isEmpty())
        szoveg += u"!\n\n"_s;
    else
        szoveg += u", mely az alábbi fejlesztéseket tartalmazza:\n\n"_s + verzio.reszletek + u"\n\n"_s;
    szoveg += u"Kívánja most megnyitni az új verzió letöltésére szolgáló weboldalt?"_s;
    // A Yes opens the download page and ends here, so the question about automatic checks follows
    // only a refusal.
    if (uzenetek.question(szoveg, u"Frissítés"_s, Answer::Yes) == Answer::Yes) {
        LetoltesiOldalMegnyitasa(context, alap);
        return;
    }
    // Only an explicit No switches the automatic version check off. Any other answer leaves the
    // setting alone.
    if (uzenetek.question(u"Szeretné, hogy a program a jövőben is automatikusan értesítse Önt az új verziók "
                          u"megjelenéséről?"_s,
                          u"Kérdés"_s, Answer::Yes) == Answer::No)
        context.beallitasok().set(beallitas::FrissitesekKeresese, false);
}

void RendszeruzenetKozlese(AppContext &context, const Rendszeruzenet &uzenet)
{
    const int build = BuildSzam(context.allapot.ProgramVerzio());
    // Both ends count: a message for builds 10-20 reaches builds 10 and 20, but not 21.
    if (build < uzenet.buildTol || build > uzenet.buildIg)
        return;
    Beallitasok beallitasok = context.beallitasok();
    // The lambda defers the read, so the company setting is touched only when a NAVBEKOT condition
    // is present.
    if (!FeltetelekTeljesulnek(uzenet.feltetelek, [&] { return beallitasok.read(beallitas::NavOnlineUser); }))
        return;
    // Each message number has its own read flag. Once it is set, any message with that number
    // stays hidden, whatever its text.
    const beallitas::TipusosPeldany<bool> olvasott = beallitas::OlvasottUzenet(uzenet.szam);
    if (beallitasok.get(olvasott))
        return;
    QString szoveg = uzenet.szoveg + u"\n\n"_s;
    if (!uzenet.cim.isEmpty())
        szoveg += u"Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\n"_s +
                  uzenet.cim.toString() + u"\n\n"_s;
    szoveg += u"Szeretné, hogy ez az üzenet legközelebb is megjelenjen?"_s;
    if (context.uzenetek().question(szoveg, u"Rendszerüzenet"_s, Answer::Yes) == Answer::No)
        beallitasok.set(olvasott, true);
    if (!uzenet.cim.isEmpty())
        BongeszoMegnyitas(context, uzenet.cim);
}

} // namespace

std::optional<QUrl> FrissitesAlapCim(AppContext &context)
{
    const QString szoveg = context.beallitasok().read(beallitas::FrissitesAlapUrl).trimmed();
    if (szoveg.isEmpty())
        return std::nullopt;
    QUrl alap(szoveg, QUrl::StrictMode);
    if (!MegbizhatoCim(alap))
        return std::nullopt;
    // The address names a folder: the files are looked for inside it.
    if (!alap.path().endsWith(u'/'))
        alap.setPath(alap.path() + u'/');
    return alap;
}

QUrl AllapotFajlCim(const QUrl &alap)
{
    // The base path "/tb/" resolves to "/tb/letoltes/frissitesek/!fajlinfo.txt". Without the slash
    // that FrissitesAlapCim adds, "/tb" would be replaced rather than kept.
    return alap.resolved(QUrl(u"letoltes/frissitesek/!fajlinfo.txt"_s));
}

QUrl LetoltesiOldalCim(const QUrl &alap)
{
    QUrl oldal = alap.resolved(QUrl(u"frissites.php"_s));
    QUrlQuery kerdes;
    kerdes.addQueryItem(u"programid"_s, QString::number(TermekKod));
    oldal.setQuery(kerdes);
    return oldal;
}

std::optional<KeresesMod> NapiEllenorzesEsedekes(AppContext &context)
{
    Beallitasok beallitasok = context.beallitasok();
    const KeresesMod mod{true, beallitasok.get(beallitas::FrissitesekKeresese),
                         beallitasok.get(beallitas::RendszeruzenetekEngedelyezese)};
    // Returning here leaves the stored day untouched, so switching a check on later that day still
    // lets it run.
    if ((!mod.verzio && !mod.uzenetek) || !FrissitesAlapCim(context))
        return std::nullopt;
    const QDate ma = context.ora().today();
    if (beallitasok.get(beallitas::UtolsoOnlineEllenorzes) == ma)
        return std::nullopt;
    // The day is stored before anything is fetched, so a failed fetch is not retried until the
    // next day.
    beallitasok.set(beallitas::UtolsoOnlineEllenorzes, ma);
    return mod;
}

void EredmenyKozlese(AppContext &context, const KeresesMod &mod, const QUrl &alap,
                     const LetoltesEredmeny &eredmeny)
{
    // A failed download, or a body that AllapotFajlErtelmezes refuses, leaves this empty. Then
    // only the failure offer below can follow.
    std::optional<AllapotFajl> fajl;
    if (eredmeny.sikeres)
        fajl = AllapotFajlErtelmezes(eredmeny.tartalom);
    if (fajl && mod.verzio && fajl->verzio)
        UjVerzioKozlese(context, mod, alap, *fajl->verzio);
    if (fajl && mod.uzenetek) {
        for (const Rendszeruzenet &uzenet : fajl->uzenetek)
            RendszeruzenetKozlese(context, uzenet);
    }
    // A file without a well-formed version line never counts as "up to date".
    const bool hiba = !fajl || (mod.verzio && !fajl->verzio);
    // The offer needs a version check that is not silent. The daily check is silent, so it fails
    // without a word.
    if (hiba && mod.verzio && !mod.csendes &&
        context.uzenetek().question(u"Nem sikerült az Interneten keresztül történő kapcsolódás!\n\n"
                                    u"Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?"_s,
                                    u"Frissítés"_s, Answer::Yes) == Answer::Yes)
        LetoltesiOldalMegnyitasa(context, alap);
}

FrissitesKereso::FrissitesKereso(AppContext &context, KeresesMod mod, LetoltesKorlatok korlatok,
                                 QObject *parent)
    : QObject(parent), m_context(context), m_mod(mod), m_korlatok(korlatok)
{
}

bool FrissitesKereso::start()
{
    const std::optional<QUrl> alap = FrissitesAlapCim(m_context);
    if (!alap)
        return false;
    m_alap = *alap;
    auto *letoltes = new KorlatosLetoltes(AllapotFajlCim(m_alap), m_korlatok, this);
    connect(letoltes, &KorlatosLetoltes::kesz, this, [this, letoltes](const LetoltesEredmeny &eredmeny) {
        letoltes->deleteLater();
        // Told from the event loop, not from inside the network reply's signal.
        QTimer::singleShot(0, this, [this, eredmeny] {
            std::function<void()> kozles = [this, eredmeny] {
                EredmenyKozlese(m_context, m_mod, m_alap, eredmeny);
                emit befejezodott();
            };
            // The gate decides when kozles runs and gets this checker to tie it to. Without a gate
            // the result is told at once.
            if (m_kapu)
                m_kapu(this, std::move(kozles));
            else
                kozles();
        });
    });
    letoltes->start();
    return true;
}

FrissitesKereso *NapiEllenorzesInditasa(AppContext &context, QObject *szulo, LetoltesKorlatok korlatok,
                                        KozlesKapu kapu)
{
    const std::optional<KeresesMod> mod = NapiEllenorzesEsedekes(context);
    if (!mod)
        return nullptr;
    auto *kereso = new FrissitesKereso(context, *mod, korlatok, szulo);
    kereso->setKozlesKapu(std::move(kapu));
    QObject::connect(kereso, &FrissitesKereso::befejezodott, kereso, &QObject::deleteLater);
    // start() fails only when no server address is accepted. No befejezodott() follows then, so
    // the checker is deleted here. The day is already stored by this point.
    if (!kereso->start()) {
        delete kereso;
        return nullptr;
    }
    return kereso;
}

void UjVerzioKeresese(AppContext &context, LetoltesKorlatok korlatok)
{
    const WaitCursor homokora(context.cursor());
    // The check is not silent and looks for the version only. It has no gate, so its result is
    // told inside the loop below.
    FrissitesKereso kereso(context, KeresesMod{false, true, false}, korlatok);
    QEventLoop varakozas;
    QObject::connect(&kereso, &FrissitesKereso::befejezodott, &varakozas, &QEventLoop::quit);
    if (!kereso.start()) {
        context.FigyelmeztetoUzenet(
            u"A frissítések keresése ezen a számítógépen ki van kapcsolva: nincs megadva a frissítési "
            u"kiszolgáló https címe (\"Frissítés alap URL\")!"_s);
        return;
    }
    // The nested loop keeps the windows painted. It returns after befejezodott(), which comes once
    // every question of the result has been answered.
    varakozas.exec();
}

void AutomatikusKeresesBeallitasa(AppContext &context, bool be)
{
    context.beallitasok().set(beallitas::FrissitesekKeresese, be);
    context.InformaciosUzenet(be ? u"Frissítések automatikus keresése bekapcsolva!\n"
                                   u"A program induláskor ellenőrizni fogja, hogy biztosan a legfrissebb "
                                   u"verzióval dolgozik-e."_s
                                 : u"Frissítések automatikus keresése kikapcsolva!\n"
                                   u"A program frissen tartásához rendszeresen látogasson el honlapunkra!"_s);
}

void RendszeruzenetekBeallitasa(AppContext &context, bool be)
{
    context.beallitasok().set(beallitas::RendszeruzenetekEngedelyezese, be);
    context.InformaciosUzenet(
        be ? u"Távoli rendszerüzenetek engedélyezve!\n"
             u"A program induláskor ellenőrizni fogja, hogy van-e fontos rendszerüzenet (pl. "
             u"jogszabályváltozás) az Ön által használt verzióra vonatkozóan."_s
           : u"Távoli rendszerüzenetek letiltva!\n"
             u"FIGYELEM! A funkció letiltása miatt nem tudjuk majd értesíteni, ha fontos jogszabályváltozás "
             u"történne az Ön által használt verzióban!"_s);
}

} // namespace tb::online
