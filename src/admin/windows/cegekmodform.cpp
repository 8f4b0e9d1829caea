/*
 * Builds the company editor: a name field, and, for a new company when other companies exist, a
 * group for taking data over from one of them with one box per table from AtvehetoTablak(). Saving
 * trims the name, checks it with CegEllenorzes against the change counter read at load, writes it
 * with CegRogzites, and for a new company then builds its database through UjCegAdatbazis before
 * the dialog is accepted. Folyamatjelzo is the StatusSink for that build; it opens the please-wait
 * window only when the first text or progress arrives and closes it when destroyed.
 */
#include "cegekmodform.h"

#include "appcontext.h"
#include "cegek.h"
#include "folyamatbanform.h"
#include "schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The please-wait window, shown with the first progress text: a source database that cannot be
// opened is reported before it appears.
class Folyamatjelzo final : public StatusSink
{
public:
    // Shows the window first, so the first status text is also what makes it appear.
    void status(const QString &text) override
    {
        megjelenit();
        m_ablak.status(text);
    }
    // Has no override: it is reached only through the progress callback passed to UjCegAdatbazis.
    void haladas(int ertek, int maximum)
    {
        megjelenit();
        m_ablak.haladas(ertek, maximum);
    }
    // Closing in the destructor means the window goes away on every way out of adatbazisKeszites.
    ~Folyamatjelzo() override { m_ablak.bezar(); }

private:
    // Opened only on demand, so a failure reported before any status or progress never shows the
    // window.
    void megjelenit()
    {
        if (!m_ablak.isVisible())
            m_ablak.megjelenit();
    }
    TFolyamatbanForm m_ablak;
};

} // namespace

TCegekModForm::TCegekModForm(AppContext &context, int id, QWidget *parent)
    : TAlapDialog(context, u"CegekModForm"_s, id == 0 ? u"Új cég rögzítése"_s : u"Cég módosítása"_s,
                  u"cegek_rogzites.htm"_s, parent),
      m_id(id)
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);
    auto *urlap = new QFormLayout;
    m_nev = new QLineEdit(torzs());
    m_nev->setObjectName(u"DBCegekCegnev"_s);
    m_nev->setMaxLength(schema::CegNevHossz);
    m_nev->setMinimumWidth(360);
    auto *nevFelirat = new QLabel(u"Cég neve:"_s, torzs());
    nevFelirat->setBuddy(m_nev);
    urlap->addRow(nevFelirat, m_nev);
    layout->addLayout(urlap);

    // An existing company is loaded; if its row is gone, toroltTetelBezaras gets the deleted-item
    // message.
    if (id != 0) {
        if (const std::optional<Ceg> ceg = CegBetoltes(context, id)) {
            m_nev->setText(ceg->cegnev);
            // The change counter read now is handed back to CegEllenorzes when saving.
            m_buildNo = ceg->buildNo;
        } else {
            toroltTetelBezaras(u"Ezt a céget egy másik felhasználó törölte a rendszerből!"_s);
        }
    } else if (const QList<Ceg> cegek = CegekListaja(context); !cegek.isEmpty()) {
        // Taking data over needs another company to take it from.
        m_atvetelCsoport = new QGroupBox(u"Adatátvétel"_s, torzs());
        m_atvetelCsoport->setObjectName(u"GBAdatatvet"_s);
        auto *csoport = new QVBoxLayout(m_atvetelCsoport);
        m_atvet = new QCheckBox(u"Adatok átvétele másik cégből"_s, m_atvetelCsoport);
        m_atvet->setObjectName(u"CBAtvet"_s);
        csoport->addWidget(m_atvet);
        auto *forrasSor = new QFormLayout;
        m_forras = new QComboBox(m_atvetelCsoport);
        m_forras->setObjectName(u"AtvetCegCombo"_s);
        // Each item carries the company ID as its data, read back with currentData() in
        // adatbazisKeszites.
        for (const Ceg &c : cegek)
            m_forras->addItem(c.cegnev, c.id);
        m_forras->setCurrentIndex(0);
        auto *forrasFelirat = new QLabel(u"Átvétel ebből a cégből:"_s, m_atvetelCsoport);
        forrasFelirat->setBuddy(m_forras);
        forrasSor->addRow(forrasFelirat, m_forras);
        csoport->addLayout(forrasSor);
        for (const AtvehetoTabla &t : AtvehetoTablak()) {
            auto *cb = new QCheckBox(t.felirat, m_atvetelCsoport);
            // The table name is kept on the box itself and collected from it when the box is
            // checked.
            cb->setObjectName(u"CBTabla"_s + t.tabla);
            cb->setProperty("tabla", t.tabla);
            csoport->addWidget(cb);
            m_tablak << cb;
        }
        layout->addWidget(m_atvetelCsoport);
        connect(m_atvet, &QCheckBox::toggled, this, &TCegekModForm::atvetelAllapot);
        // Called once here because the take-over box starts unchecked, so the chooser and table
        // boxes start disabled.
        atvetelAllapot();
    }
    layout->addStretch(1);

    m_mentesGomb = okGomb(u"MentesBtn"_s, u"&Mentés"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(m_mentesGomb, &QToolButton::clicked, this, &TCegekModForm::mentes);
    m_nev->setFocus();
}

// Only reachable when the take-over group exists, so m_atvet, m_forras and m_tablak are set.
void TCegekModForm::atvetelAllapot()
{
    const bool on = m_atvet->isChecked();
    m_forras->setEnabled(on);
    for (QCheckBox *cb : std::as_const(m_tablak))
        cb->setEnabled(on);
}

void TCegekModForm::mentes()
{
    m_mentesGomb->setFocus();
    const QString nev = m_nev->text().trimmed();
    // The trimmed name is written back, so the field shows exactly what is checked and saved.
    m_nev->setText(nev);
    int buildNo = 0;
    // On an error the dialog stays open, and the name field gets the focus only when the error
    // concerns it.
    if (const std::optional<CegHiba> hiba = CegEllenorzes(context(), m_id, nev, m_buildNo, &buildNo)) {
        if (hiba->nevMezore)
            m_nev->setFocus();
        context().FigyelmeztetoUzenet(hiba->uzenet);
        return;
    }
    // An ID of 0 leaves the dialog open without marking anything saved.
    const int id = CegRogzites(context(), m_id, nev, buildNo);
    if (id == 0)
        return;
    m_mentettId = id;
    // Only a new company (m_id 0) gets a database built here; a modified one keeps its own.
    if (m_id == 0)
        adatbazisKeszites(id);
    // A new company whose database stayed incomplete keeps its row: its first entry completes it.
    accept();
}

void TCegekModForm::adatbazisKeszites(int cegId)
{
    // The row is read again to get the database name; if it is gone, no database is built.
    const std::optional<Ceg> ceg = CegBetoltes(context(), cegId);
    if (!ceg)
        return;
    int forrasId = 0;
    QStringList tablak;
    // Without the take-over group m_atvet is null, so the source stays 0 and the table list empty.
    if (m_atvet && m_atvet->isChecked()) {
        forrasId = m_forras->currentData().toInt();
        for (QCheckBox *cb : std::as_const(m_tablak))
            if (cb->isChecked())
                tablak << cb->property("tabla").toString();
    }
    setEnabled(false);
    // The guard enables the window again on every exit from this method, exceptions included.
    const auto vissza = qScopeGuard([this] { setEnabled(true); });
    // Declared after the guard, so it is destroyed first: the please-wait window closes before the
    // dialog is enabled again.
    Folyamatjelzo folyamat;
    UjCegAdatbazis(context(), ceg->adatbazis, forrasId, tablak, folyamat,
                   [&folyamat](int ertek, int maximum) { folyamat.haladas(ertek, maximum); });
}

} // namespace tb
