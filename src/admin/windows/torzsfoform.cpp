/*
 * Maintains the master-data lists in a dialog: a category tree on the left and a grid on the right
 * that shows the items of the picked category. Picking a tree node runs kategoriaValtas, which
 * retitles the grid, switches its stored layout and sort, and reloads through betoltes. betoltes
 * hands the grid a loader and m_visszaId, the ID the rebuilt grid should land on. New, change and
 * delete set that ID and reload the same way, so m_visszaId is the state that carries the position
 * across every reload.
 */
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

// The items of one list: the name and the offer place; ID, TIPUS, ALAPERTELMEZETT and BUILDNO
// are hidden. Default items are drawn in bold.
TTorzsadatModell *TorzsadatModell(QObject *parent)
{
    // Each column pairs a field name, caption and layout data with a getter on the item. The last
    // lambda gives the row key that aktualisId reads back, here the item's own ID widened to
    // qint64.
    auto *modell = new TTorzsadatModell(
        {{{u"MEGNEVEZES"_s, u"Megnevezés"_s, 52},
          [](const TorzsTetel &t) {
              return QVariant(t.megnevezes);
          }},
         {{u"CALCTIPUS"_s, u"Felajánlás helye"_s, 23, Qt::AlignCenter},
          [](const TorzsTetel &t) {
              return QVariant(t.calcTipus);
          }},
         {RejtettOszlop(u"ID"_s),
          [](const TorzsTetel &t) {
              return QVariant(t.id);
          }},
         {RejtettOszlop(u"TIPUS"_s),
          [](const TorzsTetel &t) {
              return QVariant(t.tipus);
          }},
         {RejtettOszlop(u"ALAPERTELMEZETT"_s),
          [](const TorzsTetel &t) {
              // The hidden default column holds "T" for default items and an empty value for all
              // others.
              return t.alapertelmezett ? QVariant(u"T"_s) : QVariant();
          }},
         {RejtettOszlop(u"BUILDNO"_s),
          [](const TorzsTetel &t) {
              return QVariant(t.buildNo);
          }}},
        [](const TorzsTetel &t) { return qint64(t.id); }, parent);
    modell->setFelkover([](const TorzsTetel &t) { return t.alapertelmezett; });
    return modell;
}

} // namespace

TTorzsfoForm::TTorzsfoForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"TorzsfoForm"_s, Cim, u"torzsadatok.htm"_s, parent)
{
    // Only the width follows the screen's DPI: at 144 logical DPI it is 702 × 144 / 96 = 1053
    // pixels, at 96 DPI exactly 702. The height stays 511.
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
    // There is one top-level node per category, in TorzsKategoriak order, so a node's top-level
    // index is the category index that kategoriaValtas expects.
    for (const TorzsKategoria &k : TorzsKategoriak())
        m_fa->addTopLevelItem(new QTreeWidgetItem(QStringList{k.csomopont}));
    m_fa->expandAll();
    faFelirat->setBuddy(m_fa);
    // The filter lets eventFilter turn Enter in the tree into a move to the next control.
    m_fa->installEventFilter(this);
    bal->addWidget(faFelirat);
    bal->addWidget(m_fa, 1);
    layout->addLayout(bal);

    auto *jobb = new QVBoxLayout;
    m_modell = TorzsadatModell(this);
    // The grid starts with the first category's layout key, matching the initial m_kategoria of 0.
    // The callback is the grid's action for opening a row, here modositas.
    m_racs = ListaRacs(context, m_modell, beallitas::GridTorzsadatok(TorzsKategoriak().first().lekerdezes),
                       torzs(), jobb, [this] { modositas(); });
    layout->addLayout(jobb, 1);

    gomb(u"UjBtn"_s, u"Új tétel"_s, u"[ Ins ]"_s, QKeySequence(Qt::Key_Insert), [this] { uj(); });
    gomb(u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s, {}, [this] { modositas(); });
    gomb(u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { torles(); });
    gomb(u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { frissites(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"TetelMenu"_s);
    MenuCim(m_menu, u"Tételhez kapcsolódó műveletek:"_s);
    connect(m_menu->addAction(u"Módosítás"_s), &QAction::triggered, this, &TTorzsfoForm::modositas);
    connect(m_menu->addAction(u"Törlés"_s), &QAction::triggered, this, &TTorzsfoForm::torles);
    m_racs->setRacsMenu(m_menu);

    // The tree's current item drives the list. This connection must exist before the current item
    // is set at the end of the constructor, because that first change performs the initial load. A
    // null current item is ignored.
    connect(m_fa, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            kategoriaValtas(m_fa->indexOfTopLevelItem(item));
    });

    // The size is restored here and saved again in done.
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
    // indexOfTopLevelItem gives -1 for an item that is not a top-level node; such an index, or any
    // index out of range, leaves the list unchanged.
    if (index < 0 || index >= TorzsKategoriak().size())
        return;
    m_kategoria = index;
    const TorzsKategoria &k = kategoria();
    m_modell->setFeliratok({k.nevFelirat});
    // Each category keeps its own stored grid layout, keyed by its query. The order is reset to
    // ascending by name and the remembered ID is cleared, so no ID from the previous list is
    // looked for.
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
            // The loader reads the list in the grid's current sort field and direction, so the
            // order the user chose survives reloads.
            m_modell->beallit(
                TorzsadatLista(context(), kategoria(), m_racs->rendezoMezo(), m_racs->rendezoIrany()));
        },
        m_visszaId);
}

void TTorzsfoForm::frissites()
{
    // The current row's ID is taken only when rows exist; on an empty list m_visszaId keeps its
    // previous value.
    if (m_modell->rowCount() > 0)
        m_visszaId = aktualisId();
    betoltes();
}

void TTorzsfoForm::uj()
{
    // A refused right ends here. The editor opens with ID 0, meaning a new item, and on save its
    // ID becomes the row the reload returns to.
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
    // With no row to change, the command becomes new-item creation, which checks the new-item
    // right as well, so both rights are needed.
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
    // The current row's default flag is passed to the delete routine along with its ID. A refused
    // or failed delete leaves the list untouched; a completed one reloads through frissites.
    const bool alapertelmezett = m_modell->rekord(m_racs->currentIndex().row()).alapertelmezett;
    if (!TorzsadatTorles(context(), kategoria(), aktualisId(), alapertelmezett))
        return;
    frissites();
}

void TTorzsfoForm::done(int result)
{
    // Saving the size before the base class closes the dialog pairs with AblakMeretBetoltes in the
    // constructor.
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

bool TTorzsfoForm::eventFilter(QObject *watched, QEvent *event)
{
    // With Enter navigation, Enter in the tree moves on to the next control.
    if (watched == m_fa && event->type() == QEvent::KeyPress && context().allapot.EnterNavigacio()) {
        // Both the main Return key and keypad Enter move the focus, and returning true keeps the
        // tree from seeing the key.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

} // namespace tb
