/*
 * Keeps the grid's rows as two parallel lists, the database IDs and the cell texts of each row.
 * `beallit` replaces both inside a model reset, so attached views read everything again. Cells
 * answer only the display and tooltip roles, both with the same text. `ListaRacs` builds the view
 * for such a model, and `AktualisSor` makes a row current, for example after the rows were read
 * again.
 */
#include "listamodell.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TListaModell::TListaModell(const QStringList &fejlecek, QObject *parent)
    : QAbstractTableModel(parent), m_fejlecek(fejlecek)
{
}

void TListaModell::beallit(const QList<int> &azonositok, const QList<QStringList> &sorok)
{
    // Row i of `sorok` belongs to ID i of `azonositok`; the assertion checks this only in debug
    // builds.
    Q_ASSERT(azonositok.size() == sorok.size());
    beginResetModel();
    m_azonositok = azonositok;
    m_sorok = sorok;
    endResetModel();
}

int TListaModell::azonosito(int sor) const
{
    // Outside the rows, for example row -1 when nothing is selected, the result is 0.
    return sor >= 0 && sor < m_azonositok.size() ? m_azonositok.at(sor) : 0;
}

int TListaModell::sorAzonositoval(int id) const
{
    // -1 when the ID is not shown; with a repeated ID the first row holding it.
    return int(m_azonositok.indexOf(id));
}

QString TListaModell::szoveg(int sor, int oszlop) const
{
    if (sor < 0 || sor >= m_sorok.size())
        return {};
    // value() gives an empty string for a column past the end of the row, so a short row shows
    // blank cells.
    return m_sorok.at(sor).value(oszlop);
}

int TListaModell::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has child rows or columns.
    return parent.isValid() ? 0 : int(m_sorok.size());
}

int TListaModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fejlecek.size());
}

QVariant TListaModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return szoveg(index.row(), index.column());
}

QVariant TListaModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_fejlecek.value(section);
    return {};
}

QTableView *ListaRacs(QWidget *parent, const QString &objectName, TListaModell *modell, int rendezoOszlop)
{
    auto *racs = new QTableView(parent);
    racs->setObjectName(objectName);
    racs->setModel(modell);
    racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    racs->setSelectionMode(QAbstractItemView::SingleSelection);
    racs->setTabKeyNavigation(false);
    racs->setAlternatingRowColors(true);
    racs->verticalHeader()->hide();
    racs->verticalHeader()->setDefaultSectionSize(racs->fontMetrics().height() + 8);
    QHeaderView *fejlec = racs->horizontalHeader();
    fejlec->setSectionsClickable(true);
    fejlec->setSortIndicatorShown(true);
    // The model has no sort of its own; the mark only shows the order the rows were read in.
    fejlec->setSortIndicator(rendezoOszlop, Qt::AscendingOrder);
    fejlec->setHighlightSections(false);
    fejlec->setStretchLastSection(true);
    return racs;
}

void AktualisSor(QTableView *racs, int sor, int oszlop)
{
    QAbstractItemModel *m = racs->model();
    // With no rows there is nothing to make current.
    if (m->rowCount() == 0)
        return;
    // A row outside the model falls back to the first; for example, sor = -1 or sor = 7 with 5
    // rows gives row 0, and the column falls back the same way.
    if (sor < 0 || sor >= m->rowCount())
        sor = 0;
    if (oszlop < 0 || oszlop >= m->columnCount())
        oszlop = 0;
    const QModelIndex index = m->index(sor, oszlop);
    racs->setCurrentIndex(index);
    racs->scrollTo(index);
}

} // namespace tb
