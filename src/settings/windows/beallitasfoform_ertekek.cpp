// The settings window's values: each panel's controls filled from the stored values and read
// back for saving.

#include "appcontext.h"
#include "beallitasfoform.h"
#include "nyomtatvany.h"
#include "osszegedit.h"
#include "szinsema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace tb {

using beallitasfo::Panel;
namespace bf = beallitasfo;

namespace {

template <class T>
T *c(QWidget *ablak, const QString &nev)
{
    return ablak->findChild<T *>(nev);
}

void listaFeltoltes(QComboBox *combo, const bf::Valasztek &v, const QString &tarolt)
{
    combo->clear();
    combo->addItems(v.feliratok);
    combo->setCurrentIndex(v.index(tarolt));
}

} // namespace

void TBeallitasFoForm::betoltes(Panel panel)
{
    auto szoveg = [this](const QString &nev, const QString &ertek) {
        c<QLineEdit>(this, nev)->setText(ertek);
    };
    auto jelol = [this](const QString &nev, bool ertek) {
        c<QCheckBox>(this, nev)->setChecked(ertek);
    };
    auto szin = [this](const QString &nev, qint64 ertek) {
        c<TSzinDoboz>(this, nev)->setSzin(WindowsSzin(ertek));
    };
    switch (panel) {
    case Panel::Fo:
        break;
    case Panel::Cimadatok: {
        const bf::CimAdatok a = bf::CimadatokBetoltes(context());
        szoveg(u"EditCegNev"_s, a.cegnev);
        szoveg(u"EditCegOrszag"_s, a.orszag);
        szoveg(u"EditCegIrsz"_s, a.iranyitoszam);
        szoveg(u"EditCegVaros"_s, a.varos);
        szoveg(u"EditCegCim"_s, a.cim);
        szoveg(u"EditAdoszam"_s, a.adoszam);
        szoveg(u"EditListaSor1"_s, a.listaSor1);
        szoveg(u"EditListaSor2"_s, a.listaSor2);
        jelol(u"CBFelhasznaloNyomt"_s, a.keszitoNyomtatasa);
        break;
    }
    case Panel::Altalanos: {
        const bf::AltalanosAdatok &a = m_altalanos = bf::AltalanosBetoltes(context());
        szoveg(u"EditElotag"_s, a.elotag);
        c<QComboBox>(this, u"ComboKulonSorszam"_s)->setCurrentIndex(a.kulonSorszam ? 1 : 0);
        szoveg(u"InduloSorszamBev"_s, a.induloBevetel);
        szoveg(u"InduloSorszamKia"_s, a.induloKiadas);
        SorszamozasFeliratok();
        for (const QString &nev :
             {u"EditElotag"_s, u"ComboKulonSorszam"_s, u"InduloSorszamBev"_s, u"InduloSorszamKia"_s})
            c<QWidget>(this, nev)->setEnabled(a.szamozasModosithato);
        c<QComboBox>(this, u"ComboSzigoru"_s)->setCurrentIndex(a.szigoru ? 1 : 0);
        auto *nyito = c<TOsszegEdit>(this, u"EditHPNYITO"_s);
        if (const std::optional<Money> m = Money::parse(a.nyitoEgyenleg))
            nyito->setErtek(*m);
        else
            nyito->setText(a.nyitoEgyenleg);
        c<TOsszegEdit>(this, u"EditHPMAXNAPIZARO"_s)->setErtek(Money::parse(a.maxNapiZaro).value_or(Money()));
        jelol(u"CBTorzsBovulNev"_s, a.torzsNev);
        jelol(u"CBTorzsBovulJogcim"_s, a.torzsJogcim);
        jelol(u"CBTorzsBovulSzoveg"_s, a.torzsSzoveg);
        break;
    }
    case Panel::Bizonylat: {
        const bf::BizonylatAdatok a = bf::BizonylatBetoltes(context());
        auto *lap = c<QComboBox>(this, u"LapTipusaCombo"_s);
        lap->setCurrentIndex(std::max(0, lap->findText(a.papirTipus)));
        emit lap->currentTextChanged(lap->currentText());
        auto *db = c<QComboBox>(this, u"BizonylatokSzamaCombo"_s);
        db->setCurrentIndex(std::max(0, db->findText(a.egyLapon)));
        for (const auto &[nev, ertek] :
             {std::pair{u"HPBevPLD"_s, a.bevetelPeldany}, std::pair{u"HPKiaPLD"_s, a.kiadasPeldany}}) {
            auto *combo = c<QComboBox>(this, nev);
            combo->setCurrentIndex(std::max(0, combo->findText(ertek)));
        }
        BetutipusFeltoltes(c<QComboBox>(this, u"BetutipusBiz"_s), a.betutipus);
        szin(u"CO_bevetelszin"_s, a.bevetelSzin);
        szin(u"CO_kiadasszin"_s, a.kiadasSzin);
        break;
    }
    case Panel::Kezeles: {
        const bf::KezelesAdatok &a = m_kezeles = bf::KezelesBetoltes(context());
        c<QRadioButton>(this, a.enterNavigacio ? u"CBENTERKELL"_s : u"CBENTERNEMKELL"_s)->setChecked(true);
        listaFeltoltes(c<QComboBox>(this, u"ComboDatumFelajanl"_s), bf::DatumFelajanlasValasztek(),
                       a.datumFelajanlas);
        jelol(u"CBFigyelemElteroEv"_s, a.elteroTargyev);
        c<QComboBox>(this, u"ComboRogzitesMod"_s)->setCurrentIndex(a.rogzitesMod);
        listaFeltoltes(c<QComboBox>(this, u"ComboTorzsKereses"_s), bf::TorzsKeresesValasztek(),
                       a.torzsKereses);
        jelol(u"CBNyomtElokep"_s, a.nyomtatasiElokep);
        jelol(u"CBFolyamatosRogzites"_s, a.folyamatos);
        jelol(u"CBRogzitesUzenet"_s, a.folyamatosUzenet);
        jelol(u"CBNyomtKerdes"_s, a.nyomtatasKerdes);
        jelol(u"CBMouseWheelRouting"_s, a.gorgetes);
        c<QCheckBox>(this, u"CBMouseWheelRouting"_s)->setEnabled(!a.gorgetes);
        jelol(u"CBKilepKerdes"_s, a.kilepesKerdes);
        jelol(u"CBSzuroAblakKell"_s, a.szuroAblak);
        listaFeltoltes(c<QComboBox>(this, u"ComboKimutIdoszak"_s), bf::SzuresIdoszakValasztek(),
                       a.szuresIdoszak);
        c<QComboBox>(this, u"MentesFigyelemCombo"_s)->setCurrentIndex(a.mentesFigyelmeztetes);
        c<QComboBox>(this, u"ComboAutMentes"_s)->setCurrentIndex(a.automataMentes);
        listaFeltoltes(c<QComboBox>(this, u"ComboAutMentesFajlok"_s), bf::MegtartottMentesekValasztek(),
                       a.megtartottMentesek);
        szoveg(u"EditAutMentesHelye"_s, a.automataMentesHelye);
        AutomataMentesEngedelyezes();
        break;
    }
    case Panel::Nyomtato: {
        const bf::NyomtatoAdatok a = bf::NyomtatoBetoltes(context());
        auto *nyomtato = c<QComboBox>(this, u"NyomtatoCombo"_s);
        {
            const QSignalBlocker csend(nyomtato);
            nyomtato->clear();
            for (const QString &n : bf::NyomtatoKinalat(context()))
                nyomtato->addItem(AlapertelmezettCsere(n), n);
            nyomtato->setCurrentIndex(std::max(0, nyomtato->findData(a.nyomtato)));
        }
        TalcaFeltoltes(a.talca);
        c<QComboBox>(this, u"PDFCombo"_s)->setCurrentIndex(a.pdfBeagyazas);
        c<QComboBox>(this, u"ComboDuplex"_s)->setCurrentIndex(a.duplex);
        szoveg(u"EditListaFelsoMargo"_s, a.margoFelso);
        szoveg(u"EditListaAlsoMargo"_s, a.margoAlso);
        szin(u"CO_listasatir"_s, a.listaSatir);
        BetutipusFeltoltes(c<QComboBox>(this, u"BetutipusLista"_s), a.listaBetutipus);
        break;
    }
    case Panel::Szinek: {
        const bf::SzinAdatok a = bf::SzinekBetoltes(context());
        szin(u"CO_aktsor"_s, a.aktualisSor);
        szin(u"CO_hpfigyelem"_s, a.figyelmeztetes);
        szin(u"CO_hpzaras"_s, a.zaras);
        szin(u"CO_hprontott"_s, a.rontott);
        szoveg(u"EditTablazatBetuMeret"_s, a.betumeret);
        break;
    }
    }
}

bf::Eredmeny TBeallitasFoForm::mentes(Panel panel)
{
    auto szoveg = [this](const QString &nev) {
        return c<QLineEdit>(this, nev)->text();
    };
    auto jelolt = [this](const QString &nev) {
        return c<QCheckBox>(this, nev)->isChecked();
    };
    auto index = [this](const QString &nev) {
        return c<QComboBox>(this, nev)->currentIndex();
    };
    auto felirat = [this](const QString &nev) {
        return c<QComboBox>(this, nev)->currentText();
    };
    auto szin = [this](const QString &nev) {
        return WindowsSzinSzam(c<TSzinDoboz>(this, nev)->szin());
    };
    switch (panel) {
    case Panel::Fo:
        return {};
    case Panel::Cimadatok: {
        bf::CimAdatok a;
        a.orszag = szoveg(u"EditCegOrszag"_s);
        a.iranyitoszam = szoveg(u"EditCegIrsz"_s);
        a.varos = szoveg(u"EditCegVaros"_s);
        a.cim = szoveg(u"EditCegCim"_s);
        a.adoszam = szoveg(u"EditAdoszam"_s);
        a.listaSor1 = szoveg(u"EditListaSor1"_s);
        a.listaSor2 = szoveg(u"EditListaSor2"_s);
        a.keszitoNyomtatasa = jelolt(u"CBFelhasznaloNyomt"_s);
        return bf::CimadatokMentes(context(), a);
    }
    case Panel::Altalanos: {
        bf::AltalanosAdatok a = m_altalanos;
        a.elotag = szoveg(u"EditElotag"_s);
        a.kulonSorszam = index(u"ComboKulonSorszam"_s) == 1;
        a.induloBevetel = szoveg(u"InduloSorszamBev"_s);
        a.induloKiadas = szoveg(u"InduloSorszamKia"_s);
        a.szigoru = index(u"ComboSzigoru"_s) == 1;
        a.nyitoEgyenleg = szoveg(u"EditHPNYITO"_s);
        a.maxNapiZaro = szoveg(u"EditHPMAXNAPIZARO"_s);
        a.torzsNev = jelolt(u"CBTorzsBovulNev"_s);
        a.torzsJogcim = jelolt(u"CBTorzsBovulJogcim"_s);
        a.torzsSzoveg = jelolt(u"CBTorzsBovulSzoveg"_s);
        return bf::AltalanosMentes(context(), m_altalanos, a);
    }
    case Panel::Bizonylat: {
        bf::BizonylatAdatok a;
        a.papirTipus = felirat(u"LapTipusaCombo"_s);
        a.egyLapon = felirat(u"BizonylatokSzamaCombo"_s);
        a.bevetelPeldany = felirat(u"HPBevPLD"_s);
        a.kiadasPeldany = felirat(u"HPKiaPLD"_s);
        a.betutipus = felirat(u"BetutipusBiz"_s);
        a.bevetelSzin = szin(u"CO_bevetelszin"_s);
        a.kiadasSzin = szin(u"CO_kiadasszin"_s);
        return bf::BizonylatMentes(context(), a);
    }
    case Panel::Kezeles: {
        bf::KezelesAdatok a;
        a.enterNavigacio = c<QRadioButton>(this, u"CBENTERKELL"_s)->isChecked();
        a.datumFelajanlas = bf::DatumFelajanlasValasztek().ertek(index(u"ComboDatumFelajanl"_s));
        a.elteroTargyev = jelolt(u"CBFigyelemElteroEv"_s);
        a.rogzitesMod = index(u"ComboRogzitesMod"_s);
        a.torzsKereses = bf::TorzsKeresesValasztek().ertek(index(u"ComboTorzsKereses"_s));
        a.nyomtatasiElokep = jelolt(u"CBNyomtElokep"_s);
        a.folyamatos = jelolt(u"CBFolyamatosRogzites"_s);
        a.folyamatosUzenet = jelolt(u"CBRogzitesUzenet"_s);
        a.nyomtatasKerdes = jelolt(u"CBNyomtKerdes"_s);
        a.gorgetes = jelolt(u"CBMouseWheelRouting"_s);
        a.kilepesKerdes = jelolt(u"CBKilepKerdes"_s);
        a.szuroAblak = jelolt(u"CBSzuroAblakKell"_s);
        a.szuresIdoszak = bf::SzuresIdoszakValasztek().ertek(index(u"ComboKimutIdoszak"_s));
        a.mentesFigyelmeztetes = index(u"MentesFigyelemCombo"_s);
        a.automataMentes = index(u"ComboAutMentes"_s);
        a.megtartottMentesek = bf::MegtartottMentesekValasztek().ertek(index(u"ComboAutMentesFajlok"_s));
        a.automataMentesHelye = szoveg(u"EditAutMentesHelye"_s);
        const bf::Eredmeny e = bf::KezelesMentes(context(), m_kezeles, a);
        // The scrolling question answered No: the box is unticked again.
        if (!e.sikeres && a.gorgetes && !m_kezeles.gorgetes)
            c<QCheckBox>(this, u"CBMouseWheelRouting"_s)->setChecked(false);
        return e;
    }
    case Panel::Nyomtato: {
        bf::NyomtatoAdatok a;
        a.nyomtato = c<QComboBox>(this, u"NyomtatoCombo"_s)->currentData().toString();
        a.talca = c<QComboBox>(this, u"TalcaCombo"_s)->currentData().toString();
        a.pdfBeagyazas = index(u"PDFCombo"_s);
        a.duplex = index(u"ComboDuplex"_s);
        a.margoFelso = szoveg(u"EditListaFelsoMargo"_s);
        a.margoAlso = szoveg(u"EditListaAlsoMargo"_s);
        a.listaSatir = szin(u"CO_listasatir"_s);
        a.listaBetutipus = felirat(u"BetutipusLista"_s);
        return bf::NyomtatoMentes(context(), a);
    }
    case Panel::Szinek: {
        bf::SzinAdatok a;
        a.aktualisSor = szin(u"CO_aktsor"_s);
        a.figyelmeztetes = szin(u"CO_hpfigyelem"_s);
        a.zaras = szin(u"CO_hpzaras"_s);
        a.rontott = szin(u"CO_hprontott"_s);
        a.betumeret = szoveg(u"EditTablazatBetuMeret"_s);
        return bf::SzinekMentes(context(), a);
    }
    }
    return {};
}

} // namespace tb
