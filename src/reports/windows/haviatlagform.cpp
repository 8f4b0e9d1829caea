/*
 * Builds the monthly-average window from a year combo and the shared style box. Each show
 * requested by the program, as opposed to a spontaneous one, reloads the style options from the
 * registry and refills the years from the cash book. Rendben saves the style options, then
 * computes the twelve averages for the chosen year and opens the preview. When no data comes back
 * it warns instead. Rendben never closes the dialog.
 */
#include "haviatlagform.h"

#include "appcontext.h"
#include "datamodule.h"
#include "haviatlag.h"
#include "penztarkonyv.h"
#include "previewform.h"
#include "registry.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

THaviAtlagForm::THaviAtlagForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"HaviAtlagForm"_s, HaviAtlagNev, u"haviatlag.htm"_s, parent)
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);
    auto *evSor = new QHBoxLayout;
    auto *cimke = new QLabel(u"&Tárgyév megadása:"_s, torzs());
    m_ev = new QComboBox(torzs());
    m_ev->setObjectName(u"TargyevCombo"_s);
    cimke->setBuddy(m_ev);
    evSor->addWidget(cimke);
    evSor->addWidget(m_ev);
    evSor->addStretch(1);
    layout->addLayout(evSor);
    // All three keys are given, so the box also shows the list-date checkbox.
    m_stilus = std::make_unique<ListaStilusDoboz>(
        torzs(), ListaStilusKulcsok{&beallitas::HaviatlagDatum, &beallitas::HaviatlagRacsozas,
                                    &beallitas::HaviatlagSatirozas});
    layout->addWidget(m_stilus->csoport());
    layout->addStretch(1);

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(ok, &QToolButton::clicked, this, &THaviAtlagForm::RendbenAct);
    EnterNavigacioTelepites(this);
}

THaviAtlagForm::~THaviAtlagForm() = default;

void THaviAtlagForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // A spontaneous show, such as restoring a minimised window, keeps the year and style choices
    // the user made. Only a show requested by the program reloads them.
    if (event->spontaneous())
        return;
    m_stilus->betoltes(context().registry());
    TDataModule1 &dm = context().adatModul();
    const Penztarkonyv konyv(dm.engine(), dm.MainConnection());
    m_ev->clear();
    for (const int ev : TargyEvek(konyv, context().ora().today().year()))
        m_ev->addItem(QString::number(ev));
    // Selects the last entry TargyEvek produced.
    m_ev->setCurrentIndex(m_ev->count() - 1);
    m_ev->setFocus();
}

void THaviAtlagForm::RendbenAct()
{
    // While the application has an override cursor, the click does nothing, so a repeated Rendben
    // is dropped.
    if (QApplication::overrideCursor())
        return;
    // The style options are saved before the computation, so they are kept even when the year has
    // no data.
    m_stilus->mentes(context().registry());
    const int ev = m_ev->currentText().toInt();
    std::optional<std::array<Money, 12>> atlagok;
    {
        WaitCursor varakozas(context().cursor());
        TDataModule1 &dm = context().adatModul();
        atlagok = HaviAtlagok(Penztarkonyv(dm.engine(), dm.MainConnection()), ev);
    }
    // An empty optional means there are no averages for the year: only the warning is shown.
    if (!atlagok) {
        context().FigyelmeztetoUzenet(HaviAtlagNincsAdat);
        return;
    }
    Nyomtatvany nyomtatvany = HaviAtlagNyomtatvany(context(), ev, *atlagok, m_stilus->stilus(context()));
    NyomtatasiElokep(context(), nyomtatvany, this);
}

} // namespace tb
