/*
 * Runs one administrative subcommand without a desktop and turns every outcome into an exit code.
 * Futtatas refuses passwords on the command line, picks an Alparancs by its first argument and
 * checks the rest against that subcommand's Opcio list with ertelmezes. It then builds a Futas,
 * which owns the AppContext with headless messages and terminal progress, calls belepes, and then
 * calls the subcommand. Subcommands report failure by throwing Hiba with a Kilepes code and an
 * optional message; SqlError and std::exception become Sikertelen. Standard output carries only
 * results (paths, counts, lists), while messages and progress go to the error output.
 */
#include "parancs.h"

#include "adatimport.h"
#include "appcontext.h"
#include "bejelentkezes.h"
#include "bizonylatlista.h"
#include "cegbelepes.h"
#include "cegek.h"
#include "datamodule.h"
#include "ellenorzes.h"
#include "excelexport.h"
#include "fejnelkuli.h"
#include "haviatlag.h"
#include "jogosultsag.h"
#include "mentes.h"
#include "mentesfajl.h"
#include "mentesforgatas.h"
#include "naplolista.h"
#include "naplomuveletek.h"
#include "nyilvantartasnezet.h"
#include "penztarjelentes.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "startup.h"
#include "tablazat.h"
#include "visszatoltes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>
#include <beallitasok.h>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace tb::parancs {

namespace {

const QString Program = u"tallerbox-parancs"_s;

// --- the command line ---------------------------------------------------------------------

struct Opcio
{
    QString nev;         // without the leading "--"
    // false makes the option a flag: "--nev=x" is refused, and each occurrence is stored as one
    // empty value.
    bool ertekes = true; // takes a value ("--nev=ertek" or "--nev ertek")
    // Allows the option again, each value appended in order (used by --ceg).
    bool tobbszor = false;
};

// Every subcommand logs in.
const QList<Opcio> BelepesOpciok{{u"felhasznalo"_s}, {u"jelszofajl"_s}};

struct Argumentumok
{
    // Values per option name, in the order given. A flag holds empty strings, so van() still
    // reports it.
    QHash<QString, QStringList> ertekek;
    bool van(const QString &nev) const { return ertekek.contains(nev); }
    QString ertek(const QString &nev) const
    {
        const QStringList l = ertekek.value(nev);
        // The last value wins; only a tobbszor option can hold more than one.
        return l.isEmpty() ? QString() : l.last();
    }
    QStringList osszes(const QString &nev) const { return ertekek.value(nev); }
};

// A password on the command line: "--jelszo..." and the program's "-P<password>".
bool jelszoArgumentum(const QString &arg)
{
    // Catches "--jelszo=x" and "--JELSZO" while sparing "--jelszofajl". It also refuses any
    // single-dash argument that starts with "-P" or "-p".
    return (arg.startsWith(u"--jelszo"_s, Qt::CaseInsensitive) && !arg.startsWith(u"--jelszofajl"_s)) ||
           (arg.startsWith(u"-P"_s, Qt::CaseInsensitive) && !arg.startsWith(u"--"_s));
}

const QString JelszoParancssorban =
    u"A jelszót nem lehet a parancssorban megadni, mert azt a számítógép más felhasználói is láthatják. "
    u"Adja meg egy fájlban (--jelszofajl) vagy a TALLERBOX_JELSZO környezeti változóban!"_s;

// Why the arguments are wrong; empty when they are right.
QString ertelmezes(const QStringList &args, const QList<Opcio> &opciok, Argumentumok &ki)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (jelszoArgumentum(arg))
            return JelszoParancssorban;
        // Positional arguments and a bare "--" are refused.
        if (!arg.startsWith(u"--"_s) || arg.size() == 2)
            return u"Váratlan argumentum: "_s + arg;
        const qsizetype egyenlo = arg.indexOf(u'=');
        // For "--mappa=/x", egyenlo is 7, so mid(2, 5) gives "mappa"; with no '=' the whole rest
        // is the name.
        const QString nev = arg.mid(2, egyenlo < 0 ? -1 : egyenlo - 2);
        const auto o =
            std::find_if(opciok.begin(), opciok.end(), [&](const Opcio &x) { return x.nev == nev; });
        if (o == opciok.end())
            return u"Ismeretlen kapcsoló: --"_s + nev;
        if (!o->ertekes) {
            if (egyenlo >= 0)
                return u"A(z) --"_s + nev + u" kapcsolónak nincs értéke."_s;
            // Flags skip the once-only check, so repeating one is accepted.
            ki.ertekek[nev] << QString();
            continue;
        }
        QString ertek;
        if (egyenlo >= 0) {
            ertek = arg.mid(egyenlo + 1);
        } else {
            if (i + 1 >= args.size())
                return u"A(z) --"_s + nev + u" kapcsoló után meg kell adni az értékét."_s;
            // The next argument is taken as the value even when it starts with "--": "--mappa
            // --ceg" gives mappa the value "--ceg".
            ertek = args.at(++i);
        }
        // "--x=" stores an empty value that still counts as given; kotelezo later refuses it after
        // trimming.
        if (ki.van(nev) && !o->tobbszor)
            return u"A(z) --"_s + nev + u" kapcsoló csak egyszer adható meg."_s;
        ki.ertekek[nev] << ertek;
    }
    return {};
}

// "2024-03-31" or "2024.03.31." (the program's own format).
QDate datum(const QString &s)
{
    // The formats are tried in turn; an impossible date such as "2024-02-30" fails all of them and
    // yields an invalid QDate.
    for (const QString &f : {u"yyyy-MM-dd"_s, u"yyyy.MM.dd."_s, u"yyyy.MM.dd"_s}) {
        const QDate d = QDate::fromString(s.trimmed(), f);
        if (d.isValid())
            return d;
    }
    return {};
}

// --- a run --------------------------------------------------------------------------------

struct Hiba
{
    // Becomes the process exit code in Futtatas.
    Kilepes kod;
    QString uzenet; // empty when it has been told already
};

class Futas
{
public:
    // The registry is moved out of kornyezet, so the Kornyezet's unique_ptr is null afterwards and
    // feeds only this one run.
    Futas(Kornyezet &kornyezet, Argumentumok argumentumok, bool kenyszeritett)
        : k(kornyezet), args(std::move(argumentumok)), haladas(kornyezet.hibaIras, kornyezet.terminal)
    {
        auto uzenetek = std::make_unique<FejnelkuliUzenetek>(
            [this](const QString &sor) {
                // Ends any open progress line first, so a warning or question never lands after
                // "ertek/maximum" on the same terminal line.
                haladas.lezaras();
                this->k.hiba(sor);
            },
            kenyszeritett);
        // The raw pointer is kept before ownership moves into AppContext, and stays valid as long
        // as ctx lives.
        m_uzenetek = uzenetek.get();
        ctx = std::make_unique<AppContext>(std::move(kornyezet.registry), std::move(uzenetek));
    }
    ~Futas()
    {
        // Runs on every return path of Futtatas, because the Futas is built outside its try block;
        // databases are closed before ctx is destroyed.
        haladas.lezaras();
        if (ctx)
            ctx->adatModul().closeAll();
    }

    Kornyezet &k;
    Argumentumok args;
    TerminalHaladas haladas;
    std::unique_ptr<AppContext> ctx;
    FejnelkuliUzenetek &uzenetek() { return *m_uzenetek; }

    Haladas haladasFuggveny()
    {
        // Captures this, so the callback must not outlive the Futas.
        return [this](int ertek, int maximum) {
            haladas.haladas(ertek, maximum);
        };
    }

    void belepes();
    Ceg ceg(const QString &mit);
    void cegbe(const Ceg &c);
    void jog(QStringView kod)
    {
        // Thrown without a message, so only exit code 4 is reported here.
        if (!JogosultsagEllenorzes(*ctx, kod))
            throw Hiba{Kilepes::NincsJog, {}};
    }
    void rendszergazda()
    {
        if (!RendszergazdaBelepve(*ctx))
            throw Hiba{Kilepes::NincsJog, JogosultsagMegtagadas()};
    }
    QString kotelezo(const QString &nev)
    {
        // A missing option and a blank value are treated alike: both are a usage error (2).
        const QString e = args.ertek(nev).trimmed();
        if (e.isEmpty())
            throw Hiba{Kilepes::HibasHasznalat, u"Hiányzik a(z) --"_s + nev + u" kapcsoló értéke."_s};
        return e;
    }
    QDate datumOpcio(const QString &nev)
    {
        const QDate d = datum(kotelezo(nev));
        if (!d.isValid())
            throw Hiba{Kilepes::HibasHasznalat, u"Hibás dátum a(z) --"_s + nev +
                                                    u" kapcsolónál (például 2024-03-31): "_s +
                                                    args.ertek(nev)};
        // Only a valid date is returned; the error message quotes the raw, untrimmed value.
        return d;
    }

private:
    FejnelkuliUzenetek *m_uzenetek = nullptr;
};

// The password: from the file named by "--jelszofajl" (or TALLERBOX_JELSZOFAJL), else the
// variable TALLERBOX_JELSZO. Its first line counts.
QString jelszo(Futas &f)
{
    // Precedence is the --jelszofajl option, then TALLERBOX_JELSZOFAJL, then TALLERBOX_JELSZO.
    QString fajl = f.args.ertek(u"jelszofajl"_s);
    if (fajl.isEmpty())
        fajl = f.k.valtozo("TALLERBOX_JELSZOFAJL").value_or(QString());
    if (!fajl.isEmpty()) {
        QFile file(fajl);
        if (!file.open(QIODevice::ReadOnly))
            throw Hiba{Kilepes::HibasHasznalat, u"A jelszófájl nem olvasható: "_s + fajl};
        // readLine keeps the line break, so both '\n' and '\r' are stripped and CRLF files work.
        // An empty file gives an empty password, not an error.
        return QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
    }
    // A variable that is set but empty still counts as a password.
    if (const std::optional<QString> j = f.k.valtozo("TALLERBOX_JELSZO"))
        return *j;
    throw Hiba{Kilepes::HibasHasznalat,
               u"Hiányzik a jelszó: adja meg egy fájlban (--jelszofajl) vagy a TALLERBOX_JELSZO környezeti "
               u"változóban!"_s};
}

void Futas::belepes()
{
    // The option takes precedence over TALLERBOX_FELHASZNALO, and both are trimmed.
    QString login = args.ertek(u"felhasznalo"_s).trimmed();
    if (login.isEmpty())
        login = k.valtozo("TALLERBOX_FELHASZNALO").value_or(QString()).trimmed();
    if (login.isEmpty())
        throw Hiba{Kilepes::HibasHasznalat,
                   u"Hiányzik a felhasználó neve: --felhasznalo vagy a TALLERBOX_FELHASZNALO környezeti "
                   u"változó."_s};
    // The password is resolved before any database work, so a missing one fails as a usage error
    // with nothing opened.
    const QString jsz = jelszo(*this);

    RunState &st = ctx->allapot;
    startup::RegistryErtekekBeolvasasa(st, ctx->registry());
    st.szamitogepRogzitese(QSysInfo::machineHostName().toUpper(), st.WindowsNev());
    startup::AdatforrasNormalizalas(st);
    // The program folders are recorded before TarhelyMeghatarozas, which reads st.AdatMappa() as
    // they leave it.
    st.programMappakRogzitese(st.ProgramUtvonal(), k.adatMappa);
    st.tarhelyRogzitese(startup::TarhelyMeghatarozas(st, ctx->registry(), st.AdatMappa()));

    TDataModule1 &dm = ctx->adatModul();
    const QString rendszer = QString::fromLatin1(schema::SystemDatabase);
    // The same path is used for the existence check and in every message below.
    const QString hely = dm.engine().databaseLocation(rendszer);
    // The command never makes databases: a missing system database is an error, not a first run.
    if (dm.engine().hasLocalFiles() && !QFileInfo::exists(hely))
        throw Hiba{Kilepes::AdatbazisElerhetetlen, u"A Rendszeradatbázis nem található ("_s + hely + u")!"_s};
    if (!dm.Kapcsolodas(TDataModule1::Kapcsolat::Rendszer, st.SQLJelszo(), st.SQLFelhasznalo(), true,
                        st.Adatforras(), rendszer)) {
        const QString ok = u"Nem sikerült a kapcsolódás a Rendszeradatbázishoz ("_s + hely + u"): "_s +
                           dm.kapcsolodasiHiba();
        // With local database files, a failed connection to an existing file counts as damaged
        // input (5); with a server it counts as unreachable (6).
        throw Hiba{dm.engine().hasLocalFiles() ? Kilepes::SerultBemenet : Kilepes::AdatbazisElerhetetlen, ok};
    }
    QSqlDatabase db = dm.RendszerConnection();
    // A database that opens but lacks FELHASZNALOK is treated as damaged input, not as a first
    // run.
    if (!dm.engine().tableExists(db, u"FELHASZNALOK"_s))
        throw Hiba{Kilepes::SerultBemenet, u"A Rendszeradatbázis ("_s + hely +
                                               u") nem tartalmazza a program tábláit. Állítsa vissza a "
                                               u"legutóbbi biztonsági mentésből!"_s};
    // Wrong credentials exit with 3; only a found user is logged in.
    const std::optional<Felhasznalo> felhasznalo = Bejelentkezes(*ctx, login, jsz);
    if (!felhasznalo)
        throw Hiba{Kilepes::BejelentkezesMegtagadva, u"A felhasználónév és jelszó páros nem megfelelő!"_s};
    Bejelentkeztet(*ctx, *felhasznalo);
}

// The company named by its ID or its name (letter case aside).
Ceg Futas::ceg(const QString &mit)
{
    // "12" matches only ID 12, never a company named "12". Names are compared through nevKulcs,
    // and the first match in CegekListaja order wins.
    const QList<Ceg> cegek = CegekListaja(*ctx);
    bool szam = false;
    const int id = mit.toInt(&szam);
    for (const Ceg &c : cegek) {
        if (szam ? c.id == id : schema::nevKulcs(c.cegnev) == schema::nevKulcs(mit.trimmed()))
            return c;
    }
    throw Hiba{Kilepes::HibasHasznalat, u"Nincs ilyen cég: "_s + mit};
}

// Enters the company as the program does, with its right checked first.
void Futas::cegbe(const Ceg &c)
{
    // The right to enter the company is checked before any connection to it.
    if (!JogosultsagEllenorzesCegre(*ctx, funkcio::CegBelepes, c.id, ctx->allapot.AktualisFelhasznaloID(),
                                    true))
        throw Hiba{Kilepes::NincsJog, JogosultsagMegtagadas()};
    TDataModule1 &dm = ctx->adatModul();
    if (!CegBelepes(*ctx, haladas, c.id)) {
        // A non-empty connection error picks exit code 5 (local files) or 6 (server); any other
        // failure is 1, with no message of its own.
        const bool kapcsolodas = !dm.kapcsolodasiHiba().isEmpty();
        throw Hiba{kapcsolodas ? (dm.engine().hasLocalFiles() ? Kilepes::SerultBemenet
                                                              : Kilepes::AdatbazisElerhetetlen)
                               : Kilepes::Sikertelen,
                   {}};
    }
    // Ends the progress line CegBelepes may have left open.
    haladas.lezaras();
}

// --- the subcommands ----------------------------------------------------------------------

struct Alparancs
{
    QString nev;
    QList<Opcio> opciok;
    // Called only after belepes has succeeded.
    std::function<void(Futas &)> futtatas;
    // Printed with KozosSugo appended, for "ALPARANCS --help".
    QString sugo;
    // The command line itself is the confirmation the window would ask for: its questions are
    // answered Yes.
    bool megerositett = false;
};

void cegek(Futas &f)
{
    // One line per company: the ID, a tab, then the name.
    for (const auto &[id, nev] : EngedelyezettCegek(*f.ctx, f.ctx->allapot.AktualisFelhasznaloID()))
        f.k.kimenet(QString::number(id) + u'\t' + nev);
}

void mentes(Futas &f)
{
    // Only the system administrator may back up.
    f.rendszergazda();
    AppContext &ctx = *f.ctx;
    const bool utemezett = f.args.van(u"utemezett"_s);
    QString mappa = f.args.ertek(u"mappa"_s).trimmed();
    // The scheduled folder from the registry is used only when --utemezett is given and --mappa is
    // missing.
    if (mappa.isEmpty() && utemezett)
        mappa = ctx.registry().read(beallitas::UtemezettMentesMappa).trimmed();
    if (mappa.isEmpty())
        throw Hiba{Kilepes::HibasHasznalat, u"Hiányzik a mentések mappája: --mappa."_s};
    int megtartas = 0;
    if (f.args.van(u"megtartas"_s)) {
        bool ok = false;
        megtartas = f.args.ertek(u"megtartas"_s).toInt(&ok);
        if (!ok || megtartas < 0)
            throw Hiba{Kilepes::HibasHasznalat, u"A --megtartas értéke nem negatív egész szám legyen: "_s +
                                                    f.args.ertek(u"megtartas"_s)};
    } else if (utemezett) {
        // The registry's count applies only when --megtartas is absent.
        megtartas = ctx.registry().get(beallitas::UtemezettMentesekSzama);
    }
    // Either option puts the backup into its own sub-folder and trims old ones; plain --mappa
    // writes the files straight into the folder.
    const bool forgatott = utemezett || f.args.van(u"megtartas"_s);

    const QList<Ceg> osszes = CegekListaja(ctx);
    QList<Ceg> kert;
    // Each --ceg is resolved before anything is written, so an unknown company fails as a usage
    // error with the folder untouched.
    for (const QString &c : f.args.osszes(u"ceg"_s))
        kert << f.ceg(c);

    // A relative folder is resolved against the working directory.
    QString cel = QDir(mappa).absolutePath();
    QString munka;
    if (forgatott) {
        QString hiba;
        munka = MentesMunkamappa(cel, &hiba);
        if (munka.isEmpty())
            throw Hiba{Kilepes::Sikertelen, hiba};
        // Files go into the hidden work folder until it is finished.
        cel = munka;
    } else if (const QString hiba = MentesMappaHiba(cel, true); !hiba.isEmpty() || !QDir().mkpath(cel)) {
        throw Hiba{Kilepes::Sikertelen, u"A mentések mappája ("_s + cel + u") nem használható: "_s + hiba};
    }

    QStringList irt;
    bool ok = true;
    if (kert.isEmpty()) {
        const QString grs = QDir(cel).filePath(RendszerMentesFajlNev());
        // With no --ceg the whole system goes into one .grs file, with a suffix built from today's
        // date digits.
        ok = RendszerMentes(ctx, grs, osszes, u'_' + DatumSzamjegyek(ctx.ora().today()), f.haladasFuggveny());
        irt << grs;
    } else {
        for (const Ceg &c : kert) {
            f.haladas.status(c.cegnev);
            const QString grm = QDir(cel).filePath(CegMentesFajlNev(MentesNevResz(osszes, c)));
            QString miert;
            // Stops at the first company that fails and prints its reason; the companies already
            // written keep their files in irt.
            if (!CegMentes(ctx, c.id, grm, false, &miert)) {
                f.k.hiba(miert);
                ok = false;
                break;
            }
            irt << grm;
        }
    }
    f.haladas.lezaras();
    // munka is non-empty only when rotating, and MentesElvetese ignores an empty path.
    if (!ok) {
        // What the failed run wrote goes; the earlier backups all stay.
        MentesElvetese(munka);
        throw Hiba{Kilepes::Sikertelen, {}};
    }
    // Plain mode prints each written file's path and does no trimming.
    if (!forgatott) {
        for (const QString &fajl : irt)
            f.k.kimenet(fajl);
        return;
    }
    QString hiba;
    // The name takes its time from the finish, not the start.
    const QString kesz = MentesLezarasa(munka, ctx.ora().now(), &hiba);
    if (kesz.isEmpty()) {
        MentesElvetese(munka);
        throw Hiba{Kilepes::Sikertelen, hiba};
    }
    // Trimming happens only after a successful rename, and the new backup counts among the kept
    // ones; the removed paths are not printed.
    RegiMentesekTorlese(QFileInfo(kesz).absolutePath(), megtartas);
    // Rotating mode prints only the new sub-folder's path.
    f.k.kimenet(kesz);
}

void ellenorzes(Futas &f)
{
    f.rendszergazda();
    bool hibas = false;
    // The whole check runs before the loop starts, so its progress line is still open when the
    // first result is printed.
    for (const AdatbazisAllapot &a : AdatbazisokEllenorzese(*f.ctx, f.haladasFuggveny())) {
        f.haladas.lezaras();
        f.k.kimenet(a.adatbazis + u'\t' + (a.rendben() ? u"rendben"_s : a.hibak.join(u"; "_s)));
        // Every database is listed even after a failure; exit code 5 is given once at the end.
        hibas = hibas || !a.rendben();
    }
    if (hibas)
        throw Hiba{Kilepes::SerultBemenet, u"Hibás vagy hiányzó adatbázis van a rendszerben."_s};
}

QString kimenetFajl(Futas &f, const QString &kiterjesztes)
{
    QString fajl = f.kotelezo(u"kimenet"_s);
    // The extension is added only when there is none: "jelentes" becomes "jelentes.pdf", while
    // "a.txt" is kept as it is.
    if (QFileInfo(fajl).suffix().isEmpty())
        fajl += u'.' + kiterjesztes;
    return QFileInfo(fajl).absoluteFilePath();
}

void jelentes(Futas &f)
{
    AppContext &ctx = *f.ctx;
    const QString fajta = f.kotelezo(u"fajta"_s);
    // Every option is checked before the company is entered, so a usage error costs no company
    // entry.
    if (fajta != u"penztarjelentes"_s && fajta != u"bizonylatlista"_s && fajta != u"haviatlag"_s)
        throw Hiba{Kilepes::HibasHasznalat, u"Ismeretlen jelentésfajta: "_s + fajta +
                                                u" (penztarjelentes, bizonylatlista vagy haviatlag)."_s};
    QDate tol, ig;
    int ev = 0;
    if (fajta == u"haviatlag"_s) {
        bool ok = false;
        ev = f.kotelezo(u"ev"_s).toInt(&ok);
        // For example "--ev 24" fails the range and is refused.
        if (!ok || ev < 1900 || ev > 9999)
            throw Hiba{Kilepes::HibasHasznalat, u"Hibás év: "_s + f.args.ertek(u"ev"_s)};
    } else {
        tol = f.datumOpcio(u"tol"_s);
        ig = f.datumOpcio(u"ig"_s);
        // Equal dates are allowed and give a single day.
        if (tol > ig)
            throw Hiba{Kilepes::HibasHasznalat, u"A --tol dátuma nem lehet későbbi a --ig dátumánál."_s};
    }
    const QString fajl = kimenetFajl(f, u"pdf"_s);
    // The company is entered first, then the cash-desk right, then the right of the chosen report
    // kind.
    f.cegbe(f.ceg(f.kotelezo(u"ceg"_s)));
    f.jog(funkcio::HazipenztarBelep);

    std::optional<Nyomtatvany> nyomtatvany;
    if (fajta == u"penztarjelentes"_s) {
        f.jog(funkcio::JelentesNyomtatas);
        const NaploLista lista = IdoszakNaploLista(ctx, tol, ig);
        // A refusal exits with 1 and no message of its own.
        if (!PenztarjelentesEngedelyezett(ctx, lista))
            throw Hiba{Kilepes::Sikertelen, {}};
        PenztarjelentesAdat adat = PenztarjelentesAdatListabol(lista, false);
        adat.tol = tol;
        adat.ig = ig;
        QList<Cimlet> cimletek = CimletekBetoltes(ctx.adatModul().MainConnection());
        PenztarjelentesOpciok opciok;
        opciok.bizonylatszammal = ctx.registry().get(beallitas::PenztarjelentesBizonylatszammal);
        // Nobody counts the till here: the denominations are drawn as the window's automatic fill
        // draws them, or the report goes without them.
        opciok.cimletezesNelkul = !f.args.van(u"cimletezes"_s);
        // The automatic fill receives OraVeletlen as its source of randomness.
        if (!opciok.cimletezesNelkul)
            AutomatikusCimletezes(cimletek, CimletezendoOsszeg(adat), OraVeletlen());
        ListaStilus stilus = ListaStilusBetoltes(ctx);
        stilus.racs = ctx.registry().get(beallitas::PenztarjelentesRacsozas);
        stilus.satir = ctx.registry().get(beallitas::PenztarjelentesSatirozas);
        nyomtatvany = PenztarjelentesNyomtatvany(ctx, std::move(adat), cimletek, opciok, stilus);
    } else if (fajta == u"bizonylatlista"_s) {
        f.jog(funkcio::ListaNyomtatas);
        const NaploLista lista = IdoszakNaploLista(ctx, tol, ig);
        if (lista.isEmpty())
            throw Hiba{Kilepes::Sikertelen, u"A megadott időszakban nincs bizonylat."_s};
        // Identity order 0..n-1 keeps the rows as the list holds them.
        std::vector<std::int32_t> sorrend(std::size_t(lista.size()));
        std::iota(sorrend.begin(), sorrend.end(), 0);
        nyomtatvany = BizonylatlistaNyomtatvany(ctx, BizonylatlistaAdatListabol(lista, sorrend),
                                                f.args.van(u"reszletes"_s), ListaStilusBetoltes(ctx));
    } else {
        f.jog(funkcio::AtlagNyomtatas);
        TDataModule1 &dm = ctx.adatModul();
        const auto atlagok = HaviAtlagok(Penztarkonyv(dm.engine(), dm.MainConnection()), ev);
        // An empty result means the year has no data, and that is reported as a failure.
        if (!atlagok)
            throw Hiba{Kilepes::Sikertelen, HaviAtlagNincsAdat};
        nyomtatvany = HaviAtlagNyomtatvany(ctx, ev, *atlagok, ListaStilusBetoltes(ctx));
    }
    f.haladas.status(u"PDF fájl írása"_s);
    // The document is generated and written in one step; any write failure is reported with the
    // path.
    if (!PdfIras(nyomtatvany->Generalas(), fajl))
        throw Hiba{Kilepes::Sikertelen, u"A PDF fájl nem írható: "_s + fajl};
    f.haladas.lezaras();
    f.k.kimenet(fajl);
}

void exportalas(Futas &f)
{
    AppContext &ctx = *f.ctx;
    // Dates and output path are validated before the company is entered.
    const QDate tol = f.datumOpcio(u"tol"_s);
    const QDate ig = f.datumOpcio(u"ig"_s);
    if (tol > ig)
        throw Hiba{Kilepes::HibasHasznalat, u"A --tol dátuma nem lehet későbbi a --ig dátumánál."_s};
    const QString fajl = kimenetFajl(f, u"xlsx"_s);
    f.cegbe(f.ceg(f.kotelezo(u"ceg"_s)));
    f.jog(funkcio::HazipenztarBelep);
    f.jog(funkcio::ListaNyomtatas);
    const NaploLista lista = IdoszakNaploLista(ctx, tol, ig);
    if (lista.isEmpty())
        throw Hiba{Kilepes::Sikertelen, u"A megadott időszakban nincs bizonylat."_s};
    // The register's columns as the user's mode shows them by default, the rows in numbering order.
    QList<ExcelOszlop> oszlopok;
    for (const NaploOszlopLeiras &l : NaploOszlopok(NaploModBeolvasas(ctx.registry()))) {
        // Only the columns visible by default in the user's mode are exported.
        if (l.lathato)
            oszlopok.append({l.oszlop, l.felirat, l.igazitas});
    }
    std::vector<std::int32_t> sorrend(std::size_t(lista.size()));
    std::iota(sorrend.begin(), sorrend.end(), 0);
    f.haladas.status(u"Táblázat írása"_s);
    // Default-constructed row colours are used.
    const ExcelEredmeny eredmeny = NaploExcelExport(lista, oszlopok, sorrend, NaploSorSzinek{}, fajl);
    f.haladas.lezaras();
    if (eredmeny != ExcelEredmeny::Sikeres)
        throw Hiba{Kilepes::Sikertelen, ExcelExportUzenet(eredmeny) + u" ("_s + fajl + u')'};
    f.k.kimenet(fajl);
}

// The column of an option ("A", "AB"); -1 when the option is not given.
int oszlop(Futas &f, const QString &nev, int alap)
{
    // Returns alap untouched when the option is absent. The value is trimmed and uppercased, so
    // "ab" is read as "AB".
    if (!f.args.van(nev))
        return alap;
    const std::optional<int> o = OszlopIndex(f.args.ertek(nev).trimmed().toUpper());
    if (!o)
        throw Hiba{Kilepes::HibasHasznalat,
                   u"Hibás oszlop a(z) --"_s + nev + u" kapcsolónál (például A): "_s + f.args.ertek(nev)};
    return *o;
}

int sorszamOpcio(Futas &f, const QString &nev, int alap)
{
    if (!f.args.van(nev))
        return alap;
    bool ok = false;
    const int n = f.args.ertek(nev).toInt(&ok);
    // "0", "-3" and "abc" are all refused.
    if (!ok || n < 1)
        throw Hiba{Kilepes::HibasHasznalat,
                   u"A(z) --"_s + nev + u" értéke pozitív egész szám legyen: "_s + f.args.ertek(nev)};
    return n;
}

void importalas(Futas &f)
{
    AppContext &ctx = *f.ctx;
    const QString fajta = f.kotelezo(u"fajta"_s);
    if (fajta != u"bevetel"_s && fajta != u"kiadas"_s)
        throw Hiba{Kilepes::HibasHasznalat,
                   u"Ismeretlen importfajta: "_s + fajta + u" (bevetel vagy kiadas)."_s};
    const bool kiadas = fajta == u"kiadas"_s;
    // "bevetel" maps to Kimeno (outgoing invoices) and "kiadas" to Bejovo (incoming ones).
    const beallitas::ImportFajta importFajta =
        kiadas ? beallitas::ImportFajta::Bejovo : beallitas::ImportFajta::Kimeno;
    const Ceg c = f.ceg(f.kotelezo(u"ceg"_s));
    f.cegbe(c);
    f.jog(funkcio::HazipenztarBelep);
    if (!JogosultsagEllenorzesCegre(ctx,
                                    QString(funkcio::HazipenztarFogadas.toString() + (kiadas ? u'K' : u'B')),
                                    c.id, ctx.allapot.AktualisFelhasznaloID(), true))
        throw Hiba{Kilepes::NincsJog, JogosultsagMegtagadas()};
    // A refusal exits with 1 and no message of its own.
    if (!ImportEngedelyezett(ctx, kiadas))
        throw Hiba{Kilepes::Sikertelen, {}};

    // The saved mapping of the import window, or none; each option given overrides it.
    ImportBeallitas b;
    // Without --mentett-beallitas, a default-constructed ImportBeallitas is the base.
    if (f.args.van(u"mentett-beallitas"_s))
        b = ImportBeallitasBetoltes(ctx, importFajta);
    // The kind always comes from --fajta, even over a saved setting.
    b.fajta = importFajta;
    if (f.args.van(u"fajl"_s))
        b.fajl = f.args.ertek(u"fajl"_s);
    b.oszlopok.datum = oszlop(f, u"datum-oszlop"_s, b.oszlopok.datum);
    b.oszlopok.partner = oszlop(f, u"partner-oszlop"_s, b.oszlopok.partner);
    b.oszlopok.bizonylatszam = oszlop(f, u"bizonylatszam-oszlop"_s, b.oszlopok.bizonylatszam);
    b.oszlopok.brutto = oszlop(f, u"osszeg-oszlop"_s, b.oszlopok.brutto);
    b.oszlopok.jogcim = oszlop(f, u"jogcim-oszlop"_s, b.oszlopok.jogcim);
    b.oszlopok.szoveg = oszlop(f, u"szoveg-oszlop"_s, b.oszlopok.szoveg);
    b.oszlopok.melleklet = oszlop(f, u"melleklet-oszlop"_s, b.oszlopok.melleklet);
    b.induloSor = sorszamOpcio(f, u"elso-sor"_s, b.induloSor);
    // The default last row is at least the first row already updated above. A saved zaroSor of 3
    // with "--elso-sor 5" gives a default of 5.
    b.zaroSor = sorszamOpcio(f, u"utolso-sor"_s, std::max(b.zaroSor, b.induloSor));
    if (b.fajl.isEmpty())
        throw Hiba{Kilepes::HibasHasznalat, u"Hiányzik a táblázat: --fajl."_s};
    // Date and amount are the only columns that must be known.
    if (b.oszlopok.datum < 0 || b.oszlopok.brutto < 0)
        throw Hiba{Kilepes::HibasHasznalat,
                   u"Meg kell adni legalább a dátum és az összeg oszlopát (--datum-oszlop, --osszeg-oszlop), "
                   u"vagy a mentett beállítást (--mentett-beallitas)."_s};
    if (b.zaroSor < b.induloSor)
        throw Hiba{Kilepes::HibasHasznalat, u"Az utolsó sor nem lehet az első sor előtt."_s};
    // Resolved only after validation, so the emptiness check above still sees the raw value.
    b.fajl = QFileInfo(b.fajl).absoluteFilePath();

    tablazat::ElkulonitettOlvaso olvaso;
    f.haladas.status(u"Táblázat beolvasása"_s);
    const ImportOlvasas olvasas = TablazatBeolvasas(olvaso, ctx.adatModul().MainConnection(), b,
                                                    ctx.ora().today(), f.haladasFuggveny());
    f.haladas.lezaras();
    // A file that cannot be read is reported as damaged input (5).
    if (olvasas.hiba != tablazat::OlvasasHiba::Nincs)
        throw Hiba{Kilepes::SerultBemenet,
                   tablazat::OlvasasHibaUzenet(olvasas.hiba) + u" ("_s + b.fajl + u')'};
    // Reasons for skipped rows go to the error output, one line each, before anything is
    // committed.
    for (const QString &sor : olvasas.naplo)
        f.k.hiba(sor);
    f.haladas.status(u"Tételek beemelése"_s);
    // Any question this raises is answered Yes, because import is megerositett.
    if (!ImportalasVeglegesitese(ctx, olvasas, f.haladasFuggveny()))
        throw Hiba{Kilepes::Sikertelen, {}};
    f.haladas.lezaras();
    // Prints the number of rows in olvasas.sorok.
    f.k.kimenet(QString::number(olvasas.sorok.size()));
}

void visszatoltes(Futas &f)
{
    f.rendszergazda();
    AppContext &ctx = *f.ctx;
    const Ceg cel = f.ceg(f.kotelezo(u"ceg"_s));
    const QString fajl = QFileInfo(f.kotelezo(u"fajl"_s)).absoluteFilePath();
    // A damaged file is told as damaged input before anything is asked or changed.
    QString ok;
    // The file is checked against this build before anything is asked or changed.
    if (MentesFajlEllenorzes(fajl, MentesFajta::Ceg, ctx.allapot.buildSzam(), &ok) !=
        MentesFajlAllapot::Rendben)
        throw Hiba{Kilepes::SerultBemenet, u"A mentésfájl nem tölthető vissza ("_s + fajl + u"): "_s + ok};
    // CegKilepes is handed over as the step for leaving the company.
    if (!CegVisszatoltes(ctx, cel, fajl, [&ctx] { CegKilepes(ctx); }))
        throw Hiba{f.uzenetek().elutasitott() ? Kilepes::Megerositesre : Kilepes::Sikertelen, {}};
    f.k.kimenet(cel.cegnev);
}

const QList<Alparancs> &alparancsok()
{
    // Built once on first use. Fields are positional (name, options, function, help,
    // megerositett), and only import sets megerositett.
    static const QList<Alparancs> lista{
        {u"cegek"_s, BelepesOpciok, cegek,
         u"Használat: tallerbox-parancs cegek --felhasznalo NÉV [--jelszofajl FÁJL]\n\n"
         u"Kiírja azokat a cégeket, amelyekbe a felhasználó beléphet, soronként az azonosítót és a\n"
         u"cég nevét tabulátorral elválasztva, név szerinti sorrendben.\n"_s},
        {u"mentes"_s,
         BelepesOpciok +
             QList<Opcio>{{u"mappa"_s}, {u"ceg"_s, true, true}, {u"megtartas"_s}, {u"utemezett"_s, false}},
         mentes,
         u"Használat: tallerbox-parancs mentes --felhasznalo NÉV --mappa MAPPA [--ceg CÉG]...\n"
         u"                                    [--megtartas N] [--utemezett]\n\n"
         u"Biztonsági mentést készít a program saját, ellenőrzött mentésformátumában. --ceg nélkül a\n"
         u"teljes rendszert menti (a rendszeradatbázist és minden céget, .grs és .grm fájlok), --ceg\n"
         u"megadásával csak a megnevezett cég(ek)et (.grm). Csak a Rendszergazda futtathatja.\n\n"
         u"  --mappa MAPPA     ide kerülnek a mentésfájlok; kiírja a létrehozott fájlok útvonalát\n"
         u"  --ceg CÉG         a cég neve vagy azonosítója; többször is megadható\n"
         u"  --megtartas N     minden mentés a mappa egy saját almappájába kerül (mentes_ÉÉÉÉHHNN_óóppmm),\n"
         u"                    és sikeres mentés után csak a legújabb N marad meg (0: mind); kiírja\n"
         u"                    az új almappa útvonalát. Sikertelen mentés semmit nem töröl.\n"
         u"  --utemezett       az ütemezett mentés: a mappa és a megtartott mentések száma a gép\n"
         u"                    beállításaiból (\"Ütemezett mentés mappa\", \"Ütemezett mentések száma\",\n"
         u"                    alapértelmezés 30), ha nincs megadva.\n"_s},
        {u"visszatoltes"_s,
         BelepesOpciok + QList<Opcio>{{u"ceg"_s}, {u"fajl"_s}, {u"kenyszeritett"_s, false}}, visszatoltes,
         u"Használat: tallerbox-parancs visszatoltes --felhasznalo NÉV --ceg CÉG --fajl MENTÉS.grm\n"
         u"                                          [--kenyszeritett]\n\n"
         u"Visszatölti a cég adatait egy cégmentésből. A felülírt adatokról előbb biztonsági mentés\n"
         u"készül. Csak a Rendszergazda futtathatja. Ha más munkaállomások kapcsolódnak a céghez, vagy\n"
         u"a mentés egy másik cégé, a visszatöltés elmarad, hacsak nincs megadva a --kenyszeritett\n"
         u"kapcsoló (ekkor a többi kapcsolat bontásra kerül). Kiírja a cég nevét.\n"_s},
        {u"jelentes"_s,
         BelepesOpciok + QList<Opcio>{{u"ceg"_s},
                                      {u"fajta"_s},
                                      {u"tol"_s},
                                      {u"ig"_s},
                                      {u"ev"_s},
                                      {u"kimenet"_s},
                                      {u"reszletes"_s, false},
                                      {u"cimletezes"_s, false}},
         jelentes,
         u"Használat: tallerbox-parancs jelentes --felhasznalo NÉV --ceg CÉG --fajta FAJTA\n"
         u"                                      [--tol DÁTUM --ig DÁTUM | --ev ÉV] --kimenet FÁJL.pdf\n\n"
         u"PDF fájlba írja a cég egy jelentését, ugyanazokkal a jogosultságokkal, mint a program.\n\n"
         u"  --fajta penztarjelentes   pénztárjelentés a --tol és --ig közötti napokról (egy nap: napi\n"
         u"                            pénztárjelentés); --cimletezes: automatikus címletezéssel\n"
         u"  --fajta bizonylatlista    a bizonylatok listája a --tol és --ig közötti napokról;\n"
         u"                            --reszletes: a tételsorokkal\n"
         u"  --fajta haviatlag         a napi záró egyenlegek havi átlaga az --ev évben\n"
         u"  A dátumok formája 2024-03-31 vagy 2024.03.31. Kiírja a PDF fájl útvonalát.\n"_s},
        {u"export"_s, BelepesOpciok + QList<Opcio>{{u"ceg"_s}, {u"tol"_s}, {u"ig"_s}, {u"kimenet"_s}},
         exportalas,
         u"Használat: tallerbox-parancs export --felhasznalo NÉV --ceg CÉG --tol DÁTUM --ig DÁTUM\n"
         u"                                    --kimenet FÁJL.xlsx\n\n"
         u"Excel táblázatba (.xlsx) írja a házipénztár bizonylatait a --tol és --ig közötti napokról,\n"
         u"ahogy a nyilvántartás \"Excelbe ment\" menüpontja: a felhasználó nézetének alapértelmezett\n"
         u"oszlopaival, sorszám szerinti sorrendben. Kiírja a fájl útvonalát.\n"_s},
        {u"import"_s,
         BelepesOpciok + QList<Opcio>{{u"ceg"_s},
                                      {u"fajta"_s},
                                      {u"fajl"_s},
                                      {u"mentett-beallitas"_s, false},
                                      {u"datum-oszlop"_s},
                                      {u"partner-oszlop"_s},
                                      {u"bizonylatszam-oszlop"_s},
                                      {u"osszeg-oszlop"_s},
                                      {u"jogcim-oszlop"_s},
                                      {u"szoveg-oszlop"_s},
                                      {u"melleklet-oszlop"_s},
                                      {u"elso-sor"_s},
                                      {u"utolso-sor"_s}},
         importalas,
         u"Használat: tallerbox-parancs import --felhasznalo NÉV --ceg CÉG --fajta bevetel|kiadas\n"
         u"                                    --fajl TÁBLÁZAT [--mentett-beallitas] [OSZLOPOK]\n\n"
         u"Számlák kiegyenlítését emeli be új pénztártételként egy táblázatból (.xls, .xlsx, .ods), ahogy\n"
         u"a nyilvántartás \"Adatimport\" menüpontja, ugyanazokkal az ellenőrzésekkel. A parancs\n"
         u"futtatása a beemelés megerősítése. A kihagyott sorok oka a hibakimenetre kerül; a szabványos\n"
         u"kimenetre a beemelt tételek száma.\n\n"
         u"  --fajta bevetel          kimenő számlák (bevételek); kiadas: bejövő számlák (kiadások)\n"
         u"  --mentett-beallitas      az importablakban utoljára mentett oszlopok, sorok és fájl\n"
         u"  --datum-oszlop, --partner-oszlop, --bizonylatszam-oszlop, --osszeg-oszlop,\n"
         u"  --jogcim-oszlop, --szoveg-oszlop, --melleklet-oszlop BETŰ   az oszlopok (A, B, ... AB)\n"
         u"  --elso-sor N, --utolso-sor N   a beolvasott sorok\n"_s,
         true},
        {u"ellenorzes"_s, BelepesOpciok, ellenorzes,
         u"Használat: tallerbox-parancs ellenorzes --felhasznalo NÉV\n\n"
         u"Megnyitja és ellenőrzi a rendszer minden adatbázisát (a rendszeradatbázist és minden cégét):\n"
         u"a teljes fájlt sérülésre, a táblákat, a cégek változásnaplójának láncolatát és a bizonylatok\n"
         u"egyezését a naplóval. Soronként kiírja az adatbázis nevét és azt, hogy \"rendben\",\n"
         u"vagy a hibát. Sérült vagy hiányzó adatbázis esetén a kilépési kód 5. Csak a Rendszergazda\n"
         u"futtathatja.\n"_s},
    };
    return lista;
}

const QString KozosSugo =
    u"\nA bejelentkezés (minden alparancsnál):\n"
    u"  --felhasznalo NÉV   a program felhasználója (vagy a TALLERBOX_FELHASZNALO környezeti változó)\n"
    u"  --jelszofajl FÁJL   a jelszó a fájl első sorában (vagy TALLERBOX_JELSZOFAJL); fájl nélkül a\n"
    u"                      TALLERBOX_JELSZO környezeti változóból. A parancssorban jelszó nem adható meg.\n"
    u"A program beállításait olvassa (adatbázismotor, kiszolgáló), mint a program maga.\n\n"
    u"Kilépési kódok: 0 rendben, 1 a művelet nem sikerült, 2 hibás használat, 3 a bejelentkezés\n"
    u"sikertelen, 4 nincs jogosultság, 5 sérült vagy hiányzó adatbázis vagy mentésfájl, 6 az adatbázis\n"
    u"nem érhető el, 7 megerősítés szükséges (--kenyszeritett).\n"_s;

// An exact, case-sensitive match; the pointer into the static list stays valid for the whole run.
const Alparancs *keres(const QString &nev)
{
    for (const Alparancs &a : alparancsok()) {
        if (a.nev == nev)
            return &a;
    }
    return nullptr;
}

bool sugoKeres(const QStringList &args)
{
    // Help is found anywhere after the subcommand, even as another option's value: "--mappa -h"
    // prints help.
    return args.contains(u"--help"_s) || args.contains(u"-h"_s) || args.contains(u"--sugo"_s);
}

} // namespace

QStringList Alparancsok()
{
    QStringList nevek;
    // Names in the order of the table.
    for (const Alparancs &a : alparancsok())
        nevek << a.nev;
    return nevek;
}

QString Sugo(const QString &alparancs)
{
    if (alparancs.isEmpty()) {
        return u"Használat: tallerbox-parancs ALPARANCS [KAPCSOLÓK]\n\n"
               u"A Tallerbox házipénztár kezelése asztali felület nélkül.\n\n"
               u"Alparancsok:\n"
               u"  cegek          a cégek listája\n"
               u"  mentes         biztonsági mentés (a teljes rendszer vagy cégek), ütemezve is\n"
               u"  visszatoltes   egy cég visszatöltése mentésből\n"
               u"  jelentes       pénztárjelentés, bizonylatlista vagy havi átlag PDF fájlba\n"
               u"  export         a bizonylatok egy időszakra Excel táblázatba (.xlsx)\n"
               u"  import         számlák kiegyenlítésének beemelése táblázatból\n"
               u"  ellenorzes     minden adatbázis ellenőrzése\n\n"
               u"Az alparancsok leírása: tallerbox-parancs ALPARANCS --help\n"_s +
               KozosSugo;
    }
    const Alparancs *a = keres(alparancs);
    // An unknown name gives an empty string.
    return a ? a->sugo + KozosSugo : QString();
}

int Futtatas(const QStringList &argumentumok, Kornyezet &k)
{
    // Every argument is scanned before anything else, help included, so a password is refused even
    // beside --help.
    for (const QString &arg : argumentumok) {
        if (jelszoArgumentum(arg)) {
            k.hiba(JelszoParancssorban);
            return int(Kilepes::HibasHasznalat);
        }
    }
    if (argumentumok.isEmpty()) {
        // No arguments at all: the general help goes to the error output, and the exit code is 2.
        k.hiba(Sugo({}));
        return int(Kilepes::HibasHasznalat);
    }
    const QString nev = argumentumok.first();
    const QStringList tobbi = argumentumok.mid(1);
    if (nev == u"--help"_s || nev == u"-h"_s || nev == u"sugo"_s) {
        // kimenet adds its own line break, so the help's final '\n' is dropped.
        k.kimenet(Sugo({}).chopped(1));
        return int(Kilepes::Rendben);
    }
    const Alparancs *a = keres(nev);
    if (!a) {
        k.hiba(u"Ismeretlen alparancs: "_s + nev + u"\nAz alparancsok listája: tallerbox-parancs --help"_s);
        return int(Kilepes::HibasHasznalat);
    }
    if (sugoKeres(tobbi)) {
        k.kimenet(Sugo(nev).chopped(1));
        return int(Kilepes::Rendben);
    }
    Argumentumok args;
    // A parse error names the subcommand's help for the user.
    if (const QString hiba = ertelmezes(tobbi, a->opciok, args); !hiba.isEmpty()) {
        k.hiba(hiba + u"\nA kapcsolók leírása: tallerbox-parancs "_s + nev + u" --help"_s);
        return int(Kilepes::HibasHasznalat);
    }
    // A subcommand marked megerositett answers Yes as if --kenyszeritett were given.
    const bool kenyszeritett = args.van(u"kenyszeritett"_s) || a->megerositett;
    // Built outside the try block, so its destructor runs on every return below.
    Futas f(k, std::move(args), kenyszeritett);
    try {
        f.belepes();
        a->futtatas(f);
        return int(Kilepes::Rendben);
    } catch (const Hiba &h) {
        // Ends the progress line before the message is printed.
        f.haladas.lezaras();
        if (!h.uzenet.isEmpty())
            k.hiba(h.uzenet);
        // An empty message means it was already reported, so only the code is returned.
        return int(h.kod);
    } catch (const SqlError &e) {
        f.haladas.lezaras();
        // A database error that escaped the subcommand exits with 1.
        k.hiba(u"Adatbázishiba: "_s + QString::fromStdString(e.what()));
        return int(Kilepes::Sikertelen);
    } catch (const std::exception &e) {
        f.haladas.lezaras();
        k.hiba(u"Hiba: "_s + QString::fromStdString(e.what()));
        return int(Kilepes::Sikertelen);
    }
}

} // namespace tb::parancs
