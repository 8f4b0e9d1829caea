/*
 * A modal window that closes the cash book up to a chosen day, or reopens it when the day is left
 * empty, and can then print a cash report. The constructor builds the closing-day field, the
 * report check box with its two interval fields and a warning panel, and wires them together. Each
 * programmatic show resets the day to today and caps all three date fields at today. Leaving the
 * day field derives the report interval from it. RendbenActExecute validates, asks, calls
 * ZarasVegrehajtasa, shows the outcome, prints through the optional callback and accepts.
 */
#include "hazipenztarzarasform.h"

#include "appcontext.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "datummezo.h"
#include "penztarzaras.h"
#include "registry.h"
#include "szinsema.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;

namespace tb {

namespace {

const QString SugoTema = u"hazipenztar_zaras.htm"_s;

} // namespace

THazipenztarZarasForm::THazipenztarZarasForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"HazipenztarZarasForm"_s, u"Pénztár zárása"_s, SugoTema, parent)
{
    // Reads the clock each time it is called rather than once, so the fields get the current day
    // whenever they ask for it.
    const auto ma = [this] {
        return this->context().ora().today();
    };
    // Every date field of the window gets the same outer limits and the same source of today.
    const auto datumMezo = [&](const QString &nev) {
        auto *d = new DatumMezo(LegkorabbiDatum, LegkesobbiDatum, ma, torzs());
        d->setObjectName(nev);
        return d;
    };

    auto *fo = new QVBoxLayout(torzs());
    fo->setContentsMargins(16, 12, 16, 12);
    fo->setSpacing(8);
    auto *kerem = new QLabel(u"Kérem, adja meg mely dátumig tekinti lezártnak a pénztárt!"_s, torzs());
    QFont felkover = kerem->font();
    felkover.setBold(true);
    kerem->setFont(felkover);
    fo->addWidget(kerem);

    m_datum = datumMezo(u"datum"_s);
    auto *datumSor = new QHBoxLayout;
    datumSor->addWidget(MezoFelirat(u"Pénztár lezárása:"_s, m_datum, torzs()));
    datumSor->addWidget(m_datum);
    datumSor->addWidget(MezoFelirat(u"-ig"_s, m_datum, torzs()));
    datumSor->addStretch(1);
    fo->addLayout(datumSor);
    fo->addWidget(
        new QLabel(u"( Ne adjon meg dátumot, amennyiben a pénztárt szeretné visszanyitni! )"_s, torzs()));

    m_cbJelentes = new QCheckBox(u"Zárás után pénztárjelentés nyomtatása"_s, torzs());
    m_cbJelentes->setObjectName(u"CBpjnyomtatas"_s);
    fo->addSpacing(6);
    fo->addWidget(m_cbJelentes);
    m_jelentesTol = datumMezo(u"pjdatumtol"_s);
    m_jelentesIg = datumMezo(u"pjdatumig"_s);
    auto *idoszak = new QHBoxLayout;
    idoszak->addSpacing(20);
    idoszak->addWidget(MezoFelirat(u"Időszak:"_s, m_jelentesTol, torzs()));
    idoszak->addWidget(m_jelentesTol);
    idoszak->addWidget(MezoFelirat(u"-tól"_s, m_jelentesTol, torzs()));
    idoszak->addWidget(m_jelentesIg);
    idoszak->addWidget(MezoFelirat(u"-ig"_s, m_jelentesIg, torzs()));
    idoszak->addStretch(1);
    fo->addLayout(idoszak);
    fo->addSpacing(6);
    // The panel gets its colours only in showEvent, from the user's colour scheme.
    m_panel = figyelmeztetoPanel();
    fo->addWidget(m_panel);
    fo->addStretch(1);

    auto *rendbenAct = new QAction(u"&Rendben"_s, this);
    rendbenAct->setObjectName(u"RendbenAct"_s);
    // The button and the action (F10) both end in one RendbenActExecute call.
    connect(rendbenAct, &QAction::triggered, this, &THazipenztarZarasForm::RendbenActExecute);
    m_rendben = okGomb(u"RendbenBtn"_s, u"&Rendben"_s);
    connect(m_rendben, &QToolButton::clicked, rendbenAct, &QAction::trigger);
    gombsor()->addStretch(1);
    megseGomb();

    // A finished edit of the closing day rewrites the report interval, see datumElhagyasa.
    connect(m_datum, &DatumMezo::editingFinished, this, &THazipenztarZarasForm::datumElhagyasa);
    connect(m_cbJelentes, &QCheckBox::toggled, this, &THazipenztarZarasForm::jelentesAllapot);
    // The explicit call sets the report fields' enabled state even if setChecked finds nothing to
    // change and emits no toggled signal.
    m_cbJelentes->setChecked(true);
    jelentesAllapot();
}

THazipenztarZarasForm::~THazipenztarZarasForm()
{
    // The day field loses the focus while the window is taken down: not a leaving to act on.
    m_datum->disconnect(this);
}

QFrame *THazipenztarZarasForm::figyelmeztetoPanel()
{
    auto *panel = new QFrame(torzs());
    // The object name is the selector of the style sheet set in showEvent; without it the panel
    // stays uncoloured.
    panel->setObjectName(u"FigyelmeztetoPanel"_s);
    auto *l = new QVBoxLayout(panel);
    auto *cim = new QLabel(u"FIGYELMEZTETÉS!"_s, panel);
    QFont felkover = cim->font();
    felkover.setBold(true);
    cim->setFont(felkover);
    cim->setAlignment(Qt::AlignHCenter);
    l->addWidget(cim);
    auto *szoveg =
        new QLabel(u"A pénztárt csak akkor zárja le, ha biztos benne, hogy sem Ön, sem más felhasználó nem "
                   u"kíván már a megadott időszakig a pénztárba új tételt rögzíteni, tételt módosítani, "
                   u"törölni!"_s,
                   panel);
    szoveg->setWordWrap(true);
    szoveg->setAlignment(Qt::AlignHCenter);
    szoveg->setMinimumWidth(420);
    l->addWidget(szoveg);
    return panel;
}

QDate THazipenztarZarasForm::datum() const
{
    return m_datum->datum();
}

bool THazipenztarZarasForm::jelentesNyomtatas() const
{
    return m_cbJelentes->isChecked();
}

QDate THazipenztarZarasForm::jelentesTol() const
{
    return m_jelentesTol->datum();
}

QDate THazipenztarZarasForm::jelentesIg() const
{
    return m_jelentesIg->datum();
}

void THazipenztarZarasForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Show events that come from the window system, such as restoring a minimised window, keep
    // what the user has typed; only show() calls reset the window.
    if (event->spontaneous())
        return;
    const Szinsema szinek = SzinsemaBetoltes(context().registry());
    m_panel->setStyleSheet(u"#FigyelmeztetoPanel { background-color: %1; border: 1px dotted %2; }"_s.arg(
        szinek.figyelmeztetes.name(), szinek.infoKeret.name()));
    const QDate ma = context().ora().today();
    for (DatumMezo *d : {m_datum, m_jelentesTol, m_jelentesIg})
        d->setLegkesobbiValaszthato(ma);
    m_datum->setDatum(ma);
    // Re-checking re-enables the report fields through the toggled connection if they had been
    // disabled.
    m_cbJelentes->setChecked(true);
    m_datum->setFocus();
}

void THazipenztarZarasForm::jelentesAllapot()
{
    m_jelentesTol->setEnabled(m_cbJelentes->isChecked());
    m_jelentesIg->setEnabled(m_cbJelentes->isChecked());
}

void THazipenztarZarasForm::datumElhagyasa()
{
    const QDate nap = m_datum->datum();
    // For example, a closing day on the 15th of a month gives a report from the 1st to the 15th of
    // that month.
    m_jelentesIg->setDatum(nap);
    if (nap.isValid()) {
        m_jelentesTol->setDatum(QDate(nap.year(), nap.month(), 1));
    } else {
        m_jelentesTol->setDatum({});
        // Without a closing day this is a reopening, and no report is printed after it.
        m_cbJelentes->setChecked(false);
    }
}

// Maps the field named by a failed check to its control; Datum, and any value not listed, gives
// the closing-day field.
QWidget *THazipenztarZarasForm::mezo(ZarasMezo m) const
{
    switch (m) {
    case ZarasMezo::JelentesTol:
        return m_jelentesTol;
    case ZarasMezo::JelentesIg:
        return m_jelentesIg;
    case ZarasMezo::Datum:
        break;
    }
    return m_datum;
}

void THazipenztarZarasForm::RendbenActExecute()
{
    // Leaving the day field commits it (a typed day counts even when F10 is pressed in it).
    if (m_datum->hasFocus())
        datumElhagyasa();
    m_rendben->setFocus();
    const QDate nap = m_datum->datum();
    // A day after today typed into the field is kept as typed and refused here, before anything
    // is asked: never closed up to another day.
    if (nap.isValid() && m_datum->tulKesoi()) {
        context().FigyelmeztetoUzenet(ZarasHibaUzenet({ZarasAllapot::MaiNapUtan, {}, {}}, false));
        m_datum->setFocus();
        return;
    }
    // The report interval is checked only when a report is asked for; on an error the focus goes
    // to the field the check names.
    if (m_cbJelentes->isChecked()) {
        if (const std::optional<ZarasHiba> h =
                JelentesIntervallumEllenorzes(nap, jelentesTol(), jelentesIg())) {
            context().FigyelmeztetoUzenet(h->uzenet);
            mezo(h->mezo)->setFocus();
            return;
        }
    }
    // The question defaults to No, so anything other than an explicit Yes leaves the cash book as
    // it was and the window open.
    const bool feloldas = !nap.isValid();
    if (context().uzenetek().question(feloldas ? FeloldasKerdes() : ZarasKerdes(nap), u"Kérdés"_s,
                                      Answer::No) != Answer::Yes)
        return;

    ZarasEredmeny r;
    {
        // The wait cursor lasts only for the closing itself and is gone before any message
        // appears.
        WaitCursor varakozas(context().cursor());
        r = ZarasVegrehajtasa(context(), nap);
    }
    // On failure the window stays open for another try; only a day after today sends the focus
    // back to the day field.
    if (!r.ok()) {
        context().FigyelmeztetoUzenet(ZarasHibaUzenet(r, feloldas));
        if (r.allapot == ZarasAllapot::MaiNapUtan)
            m_datum->setFocus();
        return;
    }
    context().InformaciosUzenet(ZarasSikerUzenet(feloldas));
    // The report is printed only after a stored change, and only when a print callback has been
    // set.
    if (m_cbJelentes->isChecked() && m_jelentes)
        m_jelentes(jelentesTol(), jelentesIg(), this);
    accept();
}

} // namespace tb
