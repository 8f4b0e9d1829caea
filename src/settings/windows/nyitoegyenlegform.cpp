/*
 * Asks for the opening cash balance on its own and saves it through the general settings' save
 * routine. The constructor reads the general settings to fill the amount field, and the Save
 * button runs mentes(), which either warns and returns focus to the field or closes the dialog as
 * accepted. NyitoEgyenlegMegadasa first checks that the general category may be opened, then runs
 * the dialog modally.
 */
#include "nyitoegyenlegform.h"

#include "appcontext.h"
#include "beallitasfo.h"
#include "money.h"
#include "osszegedit.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace bf = beallitasfo;

TNyitoEgyenlegForm::TNyitoEgyenlegForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"NyitoEgyenlegForm"_s, u"Nyitó egyenleg"_s, u"beallitasok_altalanos.htm"_s,
                  parent)
{
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(14, 12, 14, 12);
    auto *magyarazat = new QLabel(u"A házipénztárban az első bizonylat előtt lévő készpénz összege. Később a "
                                  u"Beállítások\\Általános beállítások ablakban is módosíthatja."_s,
                                  torzs());
    magyarazat->setObjectName(u"MagyarazatLabel"_s);
    magyarazat->setWordWrap(true);
    layout->addWidget(magyarazat);
    auto *urlap = new QFormLayout;
    m_nyito = new TOsszegEdit(torzs());
    m_nyito->setObjectName(u"EditHPNYITO"_s);
    m_nyito->setMaximumWidth(160);
    const bf::AltalanosAdatok a = bf::AltalanosBetoltes(context);
    // A stored text that parses as money is shown as an amount; any other text is put into the
    // field unchanged rather than replaced by a default.
    if (const std::optional<Money> m = Money::parse(a.nyitoEgyenleg))
        m_nyito->setErtek(*m);
    else
        m_nyito->setText(a.nyitoEgyenleg);
    auto *felirat = new QLabel(u"&Nyitó egyenleg:"_s, torzs());
    felirat->setBuddy(m_nyito);
    urlap->addRow(felirat, m_nyito);
    layout->addLayout(urlap);

    gombsor()->addStretch(1);
    connect(okGomb(u"MentesBtn"_s, u"&Mentés"_s), &QToolButton::clicked, this, &TNyitoEgyenlegForm::mentes);
    megseGomb(u"MegseBtn"_s, u"Tovább a rögzítéshez"_s);
    // Focus with the whole text selected lets the user type straight over the filled-in value.
    m_nyito->setFocus();
    m_nyito->selectAll();
}

void TNyitoEgyenlegForm::mentes()
{
    // The raw text goes to NyitoEgyenlegMentes, which parses and checks it; on failure the dialog
    // stays open, and an empty message shows no warning.
    const bf::Eredmeny e = bf::NyitoEgyenlegMentes(context(), m_nyito->text());
    if (!e.sikeres) {
        if (!e.uzenet.isEmpty())
            context().FigyelmeztetoUzenet(e.uzenet, u"Figyelmeztetés"_s);
        m_nyito->setFocus();
        return;
    }
    accept();
}

bool NyitoEgyenlegMegadasa(AppContext &context, QWidget *parent)
{
    if (!bf::KategoriaMegnyithato(context, bf::Panel::Altalanos))
        return false;
    TNyitoEgyenlegForm nyito(context, parent);
    // Only an accepted end, which mentes() reaches after a successful save, counts as saved.
    return nyito.exec() == QDialog::Accepted;
}

} // namespace tb
