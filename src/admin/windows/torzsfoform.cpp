#include "torzsfoform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "jogosultsag.h"
#include "racs.h"
#include "racsmodell.h"
#include "torzsadatok.h"
#include "torzsmodform.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString Cim = u"Törzsadatok karbantartása"_s;

enum Oszlop
{
    OszlopMegnevezes,
    OszlopCalcTipus,
    OszlopId,
    OszlopTipus,
    OszlopAlapertelmezett,
    OszlopBuildNo
};

RacsOszlop rejtett(const QString &mezo)
{
    return {mezo, mezo, 10, Qt::AlignLeft | Qt::AlignVCenter, false, false};
}

} // namespace

// The items of one list: the name and the offer place; ID, TIPUS, ALAPERTELMEZETT and BUILDNO
// are hidden. Default items are drawn in bold.
class TTorzsadatModell final : public TRacsModell
{
public:
    explicit TTorzsadatModell(QObject *parent)
        : TRacsModell({{u"MEGNEVEZES"_s, u"Megnevezés"_s, 52},
                       {u"CALCTIPUS"_s, u"Felajánlás helye"_s, 23, Qt::AlignCenter},
                       rejtett(u"ID"_s),
                       rejtett(u"TIPUS"_s),
                       rejtett(u"ALAPERTELMEZETT"_s),
                       rejtett(u"BUILDNO"_s)},
                      parent)
    {
    }

    void beallit(QList<TorzsTetel> tetelek)
    {
        adatcsere([&] { m_tetelek = std::move(tetelek); });
    }
    bool alapertelmezett(int sor) const
    {
        return cellaErtek(sor, OszlopAlapertelmezett).toString() == u"T"_s;
    }

protected:
    int forrasSorokSzama() const override { return int(m_tetelek.size()); }
    qint64 forrasId(int sor) const override { return m_tetelek.at(sor).id; }
    QVariant forrasErtek(int sor, int oszlop) const override
    {
        const TorzsTetel &t = m_tetelek.at(sor);
        switch (oszlop) {
        case OszlopMegnevezes:
            return t.megnevezes;
        case OszlopCalcTipus:
            return t.calcTipus;
        case OszlopId:
            return t.id;
        case OszlopTipus:
            return t.tipus;
        case OszlopAlapertelmezett:
            return t.alapertelmezett ? QVariant(u"T"_s) : QVariant();
        case OszlopBuildNo:
            return t.buildNo;
        default:
            return {};
        }
    }
    bool felkover(int sor) const override { return m_tetelek.at(sor).alapertelmezett; }

private:
    QList<TorzsTetel> m_tetelek;
};

TTorzsfoForm::TTorzsfoForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"TorzsfoForm"_s, Cim, u"torzsadatok.htm"_s, parent)
{
    setMinimumSize(qRound(702.0 * logicalDpiX() / 96.0), 511);
    resize(minimumSize());

    auto *layout = new QHBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    auto *bal = new QVBoxLayout;
    auto *faFelirat = new QLabel(u"Válasszon kategóriát!"_s, torzs());
    faFelirat->setObjectName(u"KategoriaLabel"_s);
    m_fa = new QTreeWidget(torzs());
    m_fa->setObjectName(u"KategoriaFa"_s);
    m_fa->setHeaderHidden(true);
    m_fa->setRootIsDecorated(false);
    m_fa->setMaximumWidth(170);
    for (const TorzsKategoria &k : TorzsKategoriak())
        m_fa->addTopLevelItem(new QTreeWidgetItem(QStringList{k.csomopont}));
    m_fa->expandAll();
    faFelirat->setBuddy(m_fa);
    m_fa->installEventFilter(this);
    bal->addWidget(faFelirat);
    bal->addWidget(m_fa, 1);
    layout->addLayout(bal);

    auto *jobb = new QVBoxLayout;
    m_modell = new TTorzsadatModell(this);
    m_racs = new TRacs(context, m_modell, beallitas::GridTorzsadatok(TorzsKategoriak().first().lekerdezes),
                       torzs());
    jobb->addWidget(m_racs->keresoSor());
    jobb->addWidget(m_racs, 1);
    layout->addLayout(jobb, 1);

    gomb(u"UjBtn"_s, u"Új tétel"_s, u"[ Ins ]"_s, QKeySequence(Qt::Key_Insert), [this] { uj(); });
    gomb(u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s, {}, [this] { modositas(); });
    gomb(u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { torles(); });
    gomb(u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { frissites(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    m_racs->setValtoztatas([this] { modositas(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"TetelMenu"_s);
    MenuCim(m_menu, u"Tételhez kapcsolódó műveletek:"_s);
    connect(m_menu->addAction(u"Módosítás"_s), &QAction::triggered, this, &TTorzsfoForm::modositas);
    connect(m_menu->addAction(u"Törlés"_s), &QAction::triggered, this, &TTorzsfoForm::torles);
    m_racs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_racs, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_racs->indexAt(pos);
        if (index.isValid())
            m_racs->setCurrentIndex(index);
        m_menu->popup(m_racs->viewport()->mapToGlobal(pos));
    });

    connect(m_fa, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            kategoriaValtas(m_fa->indexOfTopLevelItem(item));
    });

    AblakMeretBetoltes(this, context);
    // The tree takes the focus with its first node: the partners.
    m_fa->setCurrentItem(m_fa->topLevelItem(0));
    m_fa->setFocus();
}

const TorzsKategoria &TTorzsfoForm::kategoria() const
{
    return TorzsKategoriak().at(m_kategoria);
}

int TTorzsfoForm::aktualisId() const
{
    return int(m_racs->aktualisId());
}

void TTorzsfoForm::kategoriaValtas(int index)
{
    if (index < 0 || index >= TorzsKategoriak().size())
        return;
    m_kategoria = index;
    const TorzsKategoria &k = kategoria();
    m_modell->setFeliratok({k.nevFelirat});
    m_racs->setElrendezesKulcs(beallitas::GridTorzsadatok(k.lekerdezes));
    m_racs->setRendezes(u"MEGNEVEZES"_s, Qt::AscendingOrder);
    m_visszaId = 0;
    betoltes();
    fejFelirat()->setText(Cim + u" ("_s + k.csomopont + u')');
}

void TTorzsfoForm::betoltes()
{
    m_racs->ujraepites(
        [this] {
            m_modell->beallit(
                TorzsadatLista(context(), kategoria(), m_racs->rendezoMezo(), m_racs->rendezoIrany()));
        },
        m_visszaId);
}

void TTorzsfoForm::frissites()
{
    if (m_modell->rowCount() > 0)
        m_visszaId = aktualisId();
    betoltes();
}

void TTorzsfoForm::uj()
{
    if (!JogosultsagEllenorzes(context(), kategoria().jogUj()))
        return;
    TTorzsModForm szerkeszto(context(), kategoria().tabla, kategoria().egyesSzam, 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    m_visszaId = szerkeszto.mentettId();
    betoltes();
}

void TTorzsfoForm::modositas()
{
    if (!JogosultsagEllenorzes(context(), kategoria().jogModosit()))
        return;
    if (m_modell->rowCount() == 0) {
        uj();
        return;
    }
    TTorzsModForm szerkeszto(context(), kategoria().tabla, kategoria().egyesSzam, aktualisId(), this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    m_visszaId = szerkeszto.mentettId();
    betoltes();
}

void TTorzsfoForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    const int sor = m_racs->currentIndex().row();
    if (!TorzsadatTorles(context(), kategoria(), aktualisId(), m_modell->alapertelmezett(sor)))
        return;
    frissites();
}

void TTorzsfoForm::done(int result)
{
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

bool TTorzsfoForm::eventFilter(QObject *watched, QEvent *event)
{
    // With Enter navigation, Enter in the tree moves on to the next control.
    if (watched == m_fa && event->type() == QEvent::KeyPress && context().allapot.EnterNavigacio) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

} // namespace tb
