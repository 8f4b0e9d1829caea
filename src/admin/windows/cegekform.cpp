#include "cegekform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "cegek.h"
#include "cegekmodform.h"
#include "racs.h"
#include "racsmodell.h"

#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
enum Oszlop
{
    OszlopCegnev,
    OszlopUtolsoMentes,
    OszlopId,
    OszlopAdatbazis,
    OszlopBuildNo
};
}

// The companies as the grid shows them: name and last backup; ID, database and change counter
// are hidden fields.
class TCegekModell final : public TRacsModell
{
public:
    explicit TCegekModell(QObject *parent)
        : TRacsModell({{u"CEGNEV"_s, u"Cég neve"_s, 48},
                       {u"UTOLSOMENTES"_s, u"Utolsó mentés dátuma"_s, 23},
                       {u"ID"_s, u"ID"_s, 10, Qt::AlignRight | Qt::AlignVCenter, false, false},
                       {u"ADATBAZIS"_s, u"Adatbázis"_s, 30, Qt::AlignLeft | Qt::AlignVCenter, false, false},
                       {u"BUILDNO"_s, u"BUILDNO"_s, 10, Qt::AlignRight | Qt::AlignVCenter, false, false}},
                      parent)
    {
    }

    void beallit(QList<Ceg> cegek)
    {
        adatcsere([&] { m_cegek = std::move(cegek); });
    }

protected:
    int forrasSorokSzama() const override { return int(m_cegek.size()); }
    qint64 forrasId(int sor) const override { return m_cegek.at(sor).id; }
    QVariant forrasErtek(int sor, int oszlop) const override
    {
        const Ceg &c = m_cegek.at(sor);
        switch (oszlop) {
        case OszlopCegnev:
            return c.cegnev;
        case OszlopUtolsoMentes:
            return c.utolsoMentes.isValid() ? QVariant(c.utolsoMentes) : QVariant();
        case OszlopId:
            return c.id;
        case OszlopAdatbazis:
            return c.adatbazis;
        case OszlopBuildNo:
            return c.buildNo;
        default:
            return {};
        }
    }

private:
    QList<Ceg> m_cegek;
};

TCegekForm::TCegekForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"CegekForm"_s, u"Cégek karbantartása"_s, u"cegek.htm"_s, parent)
{
    setMinimumSize(661, 510);
    resize(661, 510);

    m_modell = new TCegekModell(this);
    m_racs = new TRacs(context, m_modell, beallitas::GridCegek, torzs());
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_racs->keresoSor());
    layout->addWidget(m_racs);

    gomb(u"UjBtn"_s, u"Új cég"_s, u"[ Ins ]"_s, QKeySequence(Qt::Key_Insert), [this] { ujCeg(); });
    gomb(u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s, {}, [this] { modositas(); });
    gomb(u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { torles(); });
    gomb(u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { frissites(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    m_racs->setValtoztatas([this] { modositas(); });

    AblakMeretBetoltes(this, context);
    m_racs->setRendezes(u"CEGNEV"_s, Qt::AscendingOrder);
    betoltes(context.allapot.AktualisCegID);
    m_racs->setFocus();
}

int TCegekForm::aktualisId() const
{
    return int(m_racs->aktualisId());
}

void TCegekForm::betoltes(int id)
{
    const CegRendezes rendezes =
        m_racs->rendezoMezo() == u"UTOLSOMENTES"_s ? CegRendezes::UtolsoMentes : CegRendezes::Cegnev;
    qsizetype cegSzam = 0;
    m_racs->ujraepites(
        [&] {
            QList<Ceg> cegek = CegekListaja(context(), rendezes, m_racs->rendezoIrany());
            cegSzam = cegek.size();
            m_modell->beallit(std::move(cegek));
        },
        id);
    emit cegSzamValtozott(int(cegSzam));
}

void TCegekForm::frissites()
{
    betoltes(aktualisId());
}

void TCegekForm::ujCeg()
{
    TCegekModForm szerkeszto(context(), 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(szerkeszto.mentettId());
}

void TCegekForm::modositas()
{
    if (m_modell->rowCount() == 0) {
        ujCeg();
        return;
    }
    const int id = aktualisId();
    TCegekModForm szerkeszto(context(), id, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(id);
    if (id == context().allapot.AktualisCegID)
        emit aktualisCegAtnevezve(m_modell->cellaSzoveg(m_modell->idSora(id), OszlopCegnev));
}

void TCegekForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    CegTorles(context(), aktualisId());
    frissites();
}

void TCegekForm::done(int result)
{
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

} // namespace tb
