/*
 * Builds the catalogue keys whose name or default is known only at run time, and the list of all
 * fixed keys. The factory functions fill in KulcsPeldany or TipusosPeldany records from the subkey
 * constants and the given name or default, and store nothing themselves. importFajta turns an
 * import kind's code back into its enum. osszes() builds its list once and returns the same list
 * on every later call.
 */
#include "beallitasok.h"

using namespace Qt::StringLiterals;

namespace tb::beallitas {

namespace {

// A folder with at most one trailing separator removed, so that appending
// "/" + a folder name never doubles it.
QString mappaVegJelNelkul(const QString &mappa)
{
    // Removes one separator only: "C:\Adat\" becomes "C:\Adat", but "/adat//" becomes "/adat/". A
    // bare "/" becomes empty, so the caller's "/Automatikus mentés" then starts at the root.
    if (mappa.endsWith(u'/') || mappa.endsWith(u'\\'))
        return mappa.chopped(1);
    return mappa;
}

} // namespace

std::optional<ImportFajta> importFajta(QStringView kod)
{
    // The comparison is exact and case-sensitive: "Kimeno" or "kimeno" gives nullopt.
    if (kod == importFajtaKod(ImportFajta::Kimeno))
        return ImportFajta::Kimeno;
    if (kod == importFajtaKod(ImportFajta::Bejovo))
        return ImportFajta::Bejovo;
    return std::nullopt;
}

QString SQLPassAlapertek(const QString &oldSqlPass, QStringView regiJelszo)
{
    // Only the exact text "1" selects regiJelszo. "0", an empty text, or " 1" with a space all
    // fall back to SQLPass's catalogue default.
    if (oldSqlPass == u"1")
        return regiJelszo.toString();
    return SQLPass.alapertek.toString();
}

KulcsPeldany SQLPassAlapertekkel(const QString &alapertek)
{
    // Starting from the catalogue record keeps SQLPASS's store, subkey and name, so only the
    // default differs from the fixed key.
    KulcsPeldany k = SQLPass.peldany();
    k.alapertek = alapertek;
    return k;
}

KulcsPeldany MentesPath(const QString &programUtvonal)
{
    // The program folder becomes the default as given, with no separator handling.
    return {Tar::Felhasznalo, AlkulcsBeallitasok.toString(), u"Mentés path"_s, programUtvonal};
}

// Example: "C:/Adat/" gives the default "C:/Adat/Automatikus mentés". An empty adatMappa gives an
// empty default.
KulcsPeldany AutomataMentesUtvonal(const QString &adatMappa)
{
    // Never a folder made from an empty path: that would be the root of the file system.
    return {Tar::Felhasznalo, AlkulcsBeallitasok.toString(), u"Automatamentés útvonal"_s,
            adatMappa.isEmpty() ? QString() : mappaVegJelNelkul(adatMappa) + u"/Automatikus mentés"};
}

TipusosPeldany<QDate> UtoljaraRogzitettDatum(int cegId)
{
    // The value name is the literal text followed by the decimal ID, so cegId 12 gives "Utoljára
    // rögzített dátum CÉGID12". The default is empty.
    return TipusosPeldany<QDate>({Tar::Felhasznalo, AlkulcsBeallitasok.toString(),
                                  u"Utoljára rögzített dátum CÉGID"_s + QString::number(cegId), QString()});
}

KulcsPeldany AblakMeret(const QString &ablakNev)
{
    // The match ignores case, so "mainform" also gets the main window's default. The value is
    // still stored under the name exactly as passed.
    const bool foablak = ablakNev.compare(AblakMeretFoablak.nev, Qt::CaseInsensitive) == 0;
    return {Tar::Felhasznalo, AlkulcsAblakMeret.toString(), ablakNev,
            foablak ? AblakMeretFoablak.alapertek.toString() : QString()};
}

KulcsPeldany GridParameter(const QString &racsNev)
{
    // The grid name is used verbatim as the value name.
    return {Tar::Felhasznalo, AlkulcsGridParameter.toString(), racsNev, QString()};
}

KulcsPeldany GridTorzsadatok(const QString &lekerdezesNev)
{
    // Example: "Partnerek" gives the value "Torzsadatok_Partnerek" under the GridParameter subkey.
    return GridParameter(u"Torzsadatok_"_s + lekerdezesNev);
}

TipusosPeldany<bool> OlvasottUzenet(QStringView uzenetSzam)
{
    // Defaults to "0": a message counts as unread until "1" is stored.
    return TipusosPeldany<bool>(
        {Tar::Felhasznalo, AlkulcsRendszeruzenet.toString(), u"Olvasott uzenet_"_s + uzenetSzam, u"0"_s});
}

TipusosPeldany<bool> OlvasottUzenet(int uzenetSzam)
{
    // The number is formatted in decimal, so 42 gives "Olvasott uzenet_42".
    return OlvasottUzenet(QString::number(uzenetSzam));
}

const QList<Kulcs> &osszes()
{
    // A function-local static is built on the first call, and C++ initialises it only once even
    // with concurrent callers. Typed keys are copied into the list as plain Kulcs records, which
    // keep only store, subkey, name and default.
    static const QList<Kulcs> lista = [] {
        QList<Kulcs> l{
            // Company settings.
            Build,
            LezartIdoszak,
            ElsoIndulasFigyelmeztetes,
            NavOnlineUser,
            MouseWheelRoutingCheck,
            CegOrszag,
            CegIranyitoszam,
            CegVaros,
            CegCim,
            CegAdoszam,
            ListaSor1,
            ListaSor2,
            KeszitoNyomtatasa,
            AltalanosElotag,
            KulonSorszam,
            InduloSorszamBevetel,
            InduloSorszamKiadas,
            SzigoruUzemmod,
            NyitoEgyenleg,
            MaxNapiZaro,
            PenztarFokonyviSzam,
            AutomataTorzsfelvitel,
            PapirTipus,
            BizonylatokEgyLapon,
            BevetelPeldanyszam,
            KiadasPeldanyszam,
            BizonylatBetutipus,
            // Per-machine values.
            ProgramUtvonala,
            SQLUser,
            SQLPass,
            OldSQLPass,
            Adatforras,
            AdatbazisMotor,
            AdatbazisMappa,
            AdatbazisPort,
            TlsMod,
            TlsCaFajl,
            SQLPassRegi,
            FrissitesAlapUrl,
            UtemezettMentesMappa,
            UtemezettMentesekSzama,
            // "Beállítások".
            Navigalas,
            TablazatBetumeret,
            FelbontasEllenorzes,
            DpiEllenorzes,
            DatumformatumVizsgalat,
            EkezetVizsgalat,
            LegutolsoFelhasznalo,
            LegutolsoCeg,
            Hatterkep,
            FrissitesekKeresese,
            UtolsoOnlineEllenorzes,
            PdfPath,
            XlsPath,
            DatumFelajanlas,
            FigyelmeztetesElteroTargyev,
            HaromSorosRogzites,
            TorzsKeresesModja,
            NyomtatasiElokep,
            FolyamatosRogzites,
            FolyamatosRogzitesUzenet,
            BizonylatnyomtatasKerdes,
            KilepesKerdes,
            KimutatasElottSzures,
            SzuresDatumIntervallum,
            MentesFigyelmeztetesNap,
            AutomataMentes,
            AutomataMentesMaxFajlok,
            Nyomtato,
            Talca,
            PdfBetukBeagyazasa,
            Duplex,
            MargoFelso,
            MargoAlso,
            MargoBalAllo,
            MargoJobbAllo,
            MargoBalFekvo,
            MargoJobbFekvo,
            BizonylatMargoFelso,
            BizonylatMargoAlso,
            ElokepZoomAllo,
            ElokepZoomFekvo,
            ElokepZoomSzazalekAllo,
            ElokepZoomSzazalekFekvo,
            // "Nyomtatás".
            ListaBetutipus,
            BizonylatlistaTipus,
            BizonylatlistaDatum,
            BizonylatlistaSatirozas,
            BizonylatlistaRacsozas,
            PenztarjelentesBizonylatszammal,
            PenztarjelentesSatirozas,
            PenztarjelentesAutomatikusCimletezes,
            PenztarjelentesCimletezesNelkul,
            PenztarjelentesRacsozas,
            HaviatlagDatum,
            HaviatlagSatirozas,
            HaviatlagRacsozas,
            GrafikonFekvo,
            GrafikonKozepre,
            GrafikonPeldanyszam,
            GrafikonHatterszinEltavolitas,
            GrafikonMargoBal,
            GrafikonMargoJobb,
            GrafikonMargoFelso,
            GrafikonMargoAlso,
            // "Színek".
            SzinAktualisSor,
            SzinFigyelmeztetes,
            SzinZaras,
            SzinRontott,
            SzinListaSatir,
            SzinBevetelBizonylat,
            SzinKiadasBizonylat,
            // "AblakMeret", "GridParameter".
            AblakMeretFoablak,
            AblakMeretElokep,
            GridHazipenztarHaromSoros,
            GridHazipenztarEgySoros,
            GridCegek,
            GridFelhasznalok,
            GridValtozasnaplo,
            // "Grafikon".
            GrafikonKimutatas,
            GrafikonBontas,
            Grafikon3D,
            GrafikonFelirat,
            GrafikonFeliratTargyev3,
            GrafikonFeliratTargyev2,
            GrafikonFeliratTargyev1,
            GrafikonFeliratTargyev,
            GrafikonSzinTargyev3,
            GrafikonSzinTargyev2,
            GrafikonSzinTargyev1,
            GrafikonSzinTargyev,
            GrafikonStilus,
            GrafikonPontonkentiSzin,
            GrafikonVillamszures,
            GrafikonOsszehasonlitas,
            GrafikonPath,
            // "Running", "Rendszeruzenet".
            SzerverSzolgaltatasInditas,
            RendszeruzenetekEngedelyezese,
        };
        // "Adatimport-KIMENO", "Adatimport-BEJOVO".
        for (const ImportFajta f : {ImportFajta::Kimeno, ImportFajta::Bejovo}) {
            // Each kind appends the same 11 keys, the outgoing kind first. Every import name
            // therefore appears twice in the list, once under each kind's subkey.
            l << AdatimportFajl(f) << AdatimportInduloSor(f) << AdatimportZaroSor(f)
              << AdatimportOszlopDatum(f) << AdatimportOszlopPartner(f) << AdatimportOszlopBizonylatszam(f)
              << AdatimportOszlopBrutto(f) << AdatimportOszlopJogcim(f) << AdatimportOszlopSzoveg(f)
              << AdatimportOszlopMelleklet(f) << AdatimportAutomatikusKihagyas(f);
        }
        return l;
    }();
    // The list is returned by reference, so callers share the one static instance and never
    // rebuild it.
    return lista;
}

} // namespace tb::beallitas
