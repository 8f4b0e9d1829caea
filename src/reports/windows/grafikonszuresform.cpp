/*
 * A filter dialog for the chart, with a date range and four text filters, each paired with a
 * match-mode combo. A menu of common periods can set the date range. The constructor ends by
 * clearing every field to the defaults of GrafikonSzures. Each programmatic show remembers the
 * dates and reloads the name lists from the database. Closing other than by accept puts those
 * remembered dates back. szures reads the fields, and setMezo presets one text filter.
 */
#include "grafikonszuresform.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "datummezo.h"
#include "keresomezo.h"
#include "naploszuro.h"
#include "szovegek.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

} // namespace

TGrafikonSzuresForm::TGrafikonSzuresForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"GrafikonSzuresForm"_s, u"Szűrés"_s, u"altalanos_kezeles.htm#szűrés"_s, parent)
{
    // The one search mode from the settings applies to all three search fields.
    const beallitas::KeresesMod keresesMod = context.beallitasok().get(beallitas::TorzsKeresesModja);
    auto *racs = new QGridLayout(torzs());
    racs->setContentsMargins(12, 12, 12, 12);
    racs->setHorizontalSpacing(6);

    const auto datumMezo = [&](const QString &nev) {
        auto *d = new DatumMezo(
            LegkorabbiDatum, LegkesobbiDatum, [&context] { return context.ora().today(); }, torzs());
        d->setObjectName(nev);
        return d;
    };
    m_datumtol = datumMezo(u"datumtol"_s);
    m_datumig = datumMezo(u"datumig"_s);
    m_idoszakBtn = new QToolButton(torzs());
    m_idoszakBtn->setObjectName(u"IdoszakBtn1"_s);
    m_idoszakBtn->setText(u"…"_s);
    m_idoszakBtn->setToolTip(u"Gyakran használt időszakok"_s);
    racs->addWidget(MezoFelirat(u"Dátum:"_s, m_datumtol, torzs()), 0, 0);
    auto *datumok = new QHBoxLayout;
    datumok->addWidget(m_datumtol);
    datumok->addWidget(MezoFelirat(u"-tól"_s, m_datumtol, torzs()));
    datumok->addWidget(m_datumig);
    datumok->addWidget(MezoFelirat(u"-ig"_s, m_datumig, torzs()));
    datumok->addWidget(m_idoszakBtn);
    datumok->addStretch(1);
    racs->addLayout(datumok, 0, 1, 1, 2);

    m_datumMenu = new QMenu(this);
    m_datumMenu->setObjectName(u"DatumMenu"_s);
    const auto menupont = [this](const QString &szoveg, const QString &kod) {
        QAction *a = m_datumMenu->addAction(szoveg);
        a->setObjectName(u"DatumPopup_"_s + kod);
        connect(a, &QAction::triggered, this, [this, kod] { IdoszakBeallitas(kod); });
    };
    // The codes are HO01..HO12 for the months, N1..N4 for quarters, F1 and F2 for half years and
    // EV for the whole year. For example, March gives "HO03".
    for (int h = 1; h <= 12; ++h)
        menupont(NagyKezdobetu(HonapNev(h)), u"HO"_s + QString::number(h).rightJustified(2, u'0'));
    m_datumMenu->addSeparator();
    for (int n = 1; n <= 4; ++n)
        menupont(QString::number(n) + u". negyedév"_s, u"N"_s + QString::number(n));
    m_datumMenu->addSeparator();
    menupont(u"1. félév"_s, u"F1"_s);
    menupont(u"2. félév"_s, u"F2"_s);
    m_datumMenu->addSeparator();
    menupont(u"Teljes év"_s, u"EV"_s);
    connect(m_idoszakBtn, &QToolButton::clicked, this, [this] { m_datumMenu->popup(QCursor::pos()); });

    int sor = 1;
    // Puts the label in column 0, the mode combo in column 1 and the field in column 2, then moves
    // to the next row.
    const auto szovegSor = [&](const QString &szoveg, QComboBox *mod, QWidget *mezo) {
        racs->addWidget(MezoFelirat(szoveg, mezo, torzs()), sor, 0);
        racs->addWidget(mod, sor, 1);
        racs->addWidget(mezo, sor, 2);
        ++sor;
    };
    const auto kereso = [&](const QString &nev, int hossz) {
        auto *c = new TKeresoMezo(torzs(), hossz);
        c->setObjectName(nev);
        c->setMinimumWidth(260);
        c->setMod(keresesMod);
        return c;
    };
    m_bizonylatszamMod = SzovegModLista(u"bizonylatszamszurmod"_s, torzs());
    m_bizonylatszam = new QLineEdit(torzs());
    m_bizonylatszam->setObjectName(u"bizonylatszam"_s);
    m_bizonylatszam->setMaxLength(BizonylatszamHossz);
    szovegSor(u"Bizonylatszám:"_s, m_bizonylatszamMod, m_bizonylatszam);
    m_ugyfelnevMod = SzovegModLista(u"ugyfelnevszurmod"_s, torzs());
    m_ugyfelnev = kereso(u"ugyfelnev"_s, UgyfelnevHossz);
    szovegSor(u"Partner neve:"_s, m_ugyfelnevMod, m_ugyfelnev);
    m_jogcimMod = SzovegModLista(u"jogcimszurmod"_s, torzs());
    m_jogcim = kereso(u"Jogcim"_s, JogcimHossz);
    szovegSor(u"Jogcím:"_s, m_jogcimMod, m_jogcim);
    m_szovegMod = SzovegModLista(u"szovegszurmod"_s, torzs());
    m_szoveg = kereso(u"szoveg"_s, SzovegHossz);
    szovegSor(u"Szöveg:"_s, m_szovegMod, m_szoveg);
    // The empty row below the filters takes the spare height.
    racs->setRowStretch(sor, 1);

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    connect(ok, &QToolButton::clicked, this, &QDialog::accept);
    gomb(u"SzuresKiBtn"_s, u"Szűrés KI"_s, u"[ Shift+F4 ]"_s, QKeySequence(Qt::SHIFT | Qt::Key_F4),
         [this] { SzuresTorlese(); });
    gombsor()->addStretch(1);
    megseGomb();
    EnterNavigacioTelepites(this);
    // Runs last, so every field starts at the defaults of GrafikonSzures.
    SzuresTorlese();
}

void TGrafikonSzuresForm::SzuresTorlese()
{
    m_datumtol->setDatum({});
    m_datumig->setDatum({});
    // The modes come from a default-constructed GrafikonSzures, so there is one source for the
    // defaults.
    const GrafikonSzures ures;
    m_bizonylatszamMod->setCurrentIndex(ures.bizonylatszamMod);
    m_bizonylatszam->clear();
    m_ugyfelnevMod->setCurrentIndex(ures.ugyfelnevMod);
    m_ugyfelnev->setSzoveg({});
    m_jogcimMod->setCurrentIndex(ures.jogcimMod);
    m_jogcim->setSzoveg({});
    m_szovegMod->setCurrentIndex(ures.szovegMod);
    m_szoveg->setSzoveg({});
}

void TGrafikonSzuresForm::IdoszakBeallitas(const QString &kod)
{
    // The current dates go in by reference alongside today's date, and the adjusted pair is
    // written back.
    QDate tol = m_datumtol->datum();
    QDate ig = m_datumig->datum();
    IdoszakHatarok(tol, ig, kod, context().ora().today());
    m_datumtol->setDatum(tol);
    m_datumig->setDatum(ig);
}

GrafikonSzures TGrafikonSzuresForm::szures() const
{
    GrafikonSzures s;
    s.datumtol = m_datumtol->datum();
    s.datumig = m_datumig->datum();
    // The texts are trimmed, and the modes are stored as combo indices.
    s.bizonylatszam = m_bizonylatszam->text().trimmed();
    s.bizonylatszamMod = m_bizonylatszamMod->currentIndex();
    s.ugyfelnev = m_ugyfelnev->szoveg().trimmed();
    s.ugyfelnevMod = m_ugyfelnevMod->currentIndex();
    s.jogcim = m_jogcim->szoveg().trimmed();
    s.jogcimMod = m_jogcimMod->currentIndex();
    s.szoveg = m_szoveg->szoveg().trimmed();
    s.szovegMod = m_szovegMod->currentIndex();
    return s;
}

void TGrafikonSzuresForm::setMezo(Mezo mezo, const QString &nev)
{
    // Partner and Jogcim pick their own rows; any other value picks the Szöveg row.
    QComboBox *mod = mezo == Mezo::Partner  ? m_ugyfelnevMod
                     : mezo == Mezo::Jogcim ? m_jogcimMod
                                            : m_szovegMod;
    TKeresoMezo *mezoVezerlo = mezo == Mezo::Partner  ? m_ugyfelnev
                               : mezo == Mezo::Jogcim ? m_jogcim
                                                      : m_szoveg;
    // An empty name uses "starts with" matching; any other name uses exact matching.
    mod->setCurrentIndex(nev.isEmpty() ? SzovegKezdodik : SzovegPontosan);
    mezoVezerlo->setSzoveg(nev);
}

void TGrafikonSzuresForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Spontaneous shows, such as restoring from minimized, neither reset the remembered dates nor
    // reload the lists.
    if (event->spontaneous())
        return;
    // Saved so that done can restore them after a cancel.
    m_nyitoTol = m_datumtol->datum();
    m_nyitoIg = m_datumig->datum();
    // Reloaded on every show, so names added since the last opening appear.
    const SzuresNevlistak listak = SzuresNevlistakBetoltes(context().adatModul().MainConnection());
    m_ugyfelnev->setLista(listak.partnerek);
    m_jogcim->setLista(listak.jogcimek);
    m_szoveg->setLista(listak.szovegek);
    m_datumtol->setFocus();
}

void TGrafikonSzuresForm::done(int result)
{
    // Any result other than Accepted restores the dates; the text filters keep their edits.
    if (result != QDialog::Accepted) {
        m_datumtol->setDatum(m_nyitoTol);
        m_datumig->setDatum(m_nyitoIg);
    }
    TAlapDialog::done(result);
}

} // namespace tb
