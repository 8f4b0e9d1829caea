/*
 * Presents each TRacs grid to assistive technology as a table of only its shown columns, in
 * display order, with one header row above the data rows. An installed factory gives every TRacs a
 * RacsTabla, which creates a RacsCella for each (row, model column) the first time it is asked
 * for, registers it, and caches its id. Header cells use row -1. Children are numbered row by row
 * as (row + 1) × shown columns + place. Cells keep a guarded pointer to the grid and find their
 * place among the shown columns on every call, so moving or hiding a column changes a cell's place
 * without remaking it.
 */
#include "racsakadalymentes.h"

#include "racs.h"
#include "racsmodell.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

namespace tb {

namespace {

// A cell of the grid, or (row -1) the header of a column. It stays bound to its place: the row
// and the model column.
class RacsCella final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    RacsCella(TRacs *racs, int sor, int oszlop) : m_racs(racs), m_sor(sor), m_oszlop(oszlop) {}

    // A header's row of -1 always passes the row test. A data cell whose row is gone after a
    // rebuild, or whose column is now hidden, becomes invalid rather than pointing at another
    // cell.
    bool isValid() const override { return m_racs && m_sor < m_racs->modell()->rowCount() && hely() >= 0; }
    // Cells are not QObjects; clients reach them through the table, which caches them by row and
    // model column.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_racs ? m_racs->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // This is the grid's own interface, which RacsGyar makes a RacsTabla; columnHeaderCells
        // and RacsTabla::indexOfChild depend on that.
        return m_racs ? QAccessible::queryAccessibleInterface(m_racs.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is given: the header text for row -1, otherwise the cell's display data.
        if (!isValid() || t != QAccessible::Name)
            return {};
        const TRacsModell *modell = m_racs->modell();
        if (m_sor < 0)
            return modell->headerData(m_oszlop, Qt::Horizontal).toString();
        return modell->index(m_sor, m_oszlop).data().toString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_sor < 0) {
            const QHeaderView *fejlec = m_racs->horizontalHeader();
            // The section position is in header viewport coordinates. For example, a section at 40
            // px that is 80 px wide gives a rect starting 40 px right of the header's global left
            // edge, 80 px wide and as tall as the header.
            const QPoint bal = fejlec->mapToGlobal(QPoint(fejlec->sectionViewportPosition(m_oszlop), 0));
            return {bal, QSize(fejlec->sectionSize(m_oszlop), fejlec->height())};
        }
        // visualRect is relative to the viewport, so it is shifted by the viewport's global
        // origin.
        return m_racs->visualRect(index()).translated(m_racs->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override
    {
        return m_sor < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State allapot;
        if (!isValid()) {
            allapot.invalid = true;
            return allapot;
        }
        const QRect latszik = m_racs->viewport()->rect();
        if (m_sor < 0) {
            const QHeaderView *fejlec = m_racs->horizontalHeader();
            const int x = fejlec->sectionViewportPosition(m_oszlop);
            // A header counts as offscreen when its section ends at or left of 0, or starts at or
            // past the viewport width. For example, x = -80 with size 80 ends at 0 and is scrolled
            // away.
            allapot.offscreen = x + fejlec->sectionSize(m_oszlop) <= 0 || x >= fejlec->viewport()->width();
            return allapot;
        }
        allapot.offscreen = !m_racs->visualRect(index()).intersects(latszik);
        allapot.selectable = true;
        allapot.focusable = true;
        allapot.selected = isSelected();
        // Focused only when the grid itself has focus and this cell is its current index.
        allapot.focused = m_racs->hasFocus() && m_racs->currentIndex() == index();
        return allapot;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Header cells offer no table cell interface; only data cells do.
        if (t == QAccessible::TableCellInterface && m_sor >= 0)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_sor >= 0 && m_racs->selectionModel() &&
               m_racs->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return hely(); }
    int rowIndex() const override { return m_sor; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    int sor() const { return m_sor; }
    void elenged() { m_racs = nullptr; }

private:
    // The column's place among the shown columns; -1 when it is hidden.
    int hely() const { return m_racs ? int(m_racs->lathatoOszlopok().indexOf(m_oszlop)) : -1; }
    // Uses the model column, not the place among shown columns.
    QModelIndex index() const { return m_racs->modell()->index(m_sor, m_oszlop); }

    QPointer<TRacs> m_racs;
    int m_sor;
    int m_oszlop;
};

class RacsTabla final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit RacsTabla(TRacs *racs) : QAccessibleWidget(racs, QAccessible::Table) {}
    ~RacsTabla() override
    {
        // The grid is being destroyed: its cells no longer look at it, whoever still asks them.
        for (const QAccessible::Id id : std::as_const(m_cellak)) {
            if (auto *c = static_cast<RacsCella *>(QAccessible::accessibleInterface(id)))
                c->elenged();
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    TRacs *racs() const { return static_cast<TRacs *>(widget()); }

    // The interface of the cell at `sor` (-1: the header) in the model column `oszlop`, made once.
    QAccessibleInterface *cella(int sor, int oszlop) const
    {
        const QPair<int, int> kulcs(sor, oszlop);
        // The same row and model column always return the same interface, so clients that compare
        // pointers see one object per cell.
        if (const auto it = m_cellak.constFind(kulcs); it != m_cellak.cend())
            return QAccessible::accessibleInterface(*it);
        auto *uj = new RacsCella(racs(), sor, oszlop);
        // Registration gives the cell an id and puts it in QAccessible's cache; the table stores
        // only that id.
        m_cellak.insert(kulcs, QAccessible::registerAccessibleInterface(uj));
        return uj;
    }
    // The cell at a row and a place among the shown columns; null outside the table.
    QAccessibleInterface *helyen(int sor, int hely) const
    {
        const QList<int> oszlopok = racs()->lathatoOszlopok();
        // Row -1 is allowed here so the header row can be reached. The place is checked against
        // the shown columns, not the model's columns.
        if (sor < -1 || sor >= rowCount() || hely < 0 || hely >= oszlopok.size())
            return nullptr;
        return cella(sor, oszlopok.at(hely));
    }

    // QAccessibleInterface
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface *child(int index) const override
    {
        const int n = columnCount();
        if (n == 0 || index < 0)
            return nullptr;
        // With 3 shown columns, index 7 gives row 7 / 3 − 1 = 1 and place 7 % 3 = 1, which is the
        // second shown column of the second data row. Indexes 0 to 2 are the headers.
        return helyen(index / n - 1, index % n);
    }
    int indexOfChild(const QAccessibleInterface *gyermek) const override
    {
        const auto *c = dynamic_cast<const RacsCella *>(gyermek);
        // Only valid cells whose parent interface is this table get a number.
        if (!c || !c->isValid() || c->parent() != this)
            return -1;
        // This reverses child(): row 1 at place 1 with 3 shown columns gives 2 × 3 + 1 = 7.
        return (c->sor() + 1) * columnCount() + c->columnIndex();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint globalis(x, y);
        const QHeaderView *fejlec = racs()->horizontalHeader();
        const QPoint fejlecben = fejlec->mapFromGlobal(globalis);
        // The header is tested first; logicalIndexAt returns the model column, which is what cella
        // expects.
        if (fejlec->isVisible() && fejlec->rect().contains(fejlecben)) {
            const int oszlop = fejlec->logicalIndexAt(fejlecben);
            return oszlop < 0 ? nullptr : cella(-1, oszlop);
        }
        const QModelIndex index = racs()->indexAt(racs()->viewport()->mapFromGlobal(globalis));
        return index.isValid() ? cella(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex index = racs()->currentIndex();
        if (!racs()->hasFocus() || !index.isValid())
            return nullptr;
        return cella(index.row(), index.column());
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Unlike child(), cellAt has no header row: row 0 is the first data row.
        return row < 0 ? nullptr : helyen(row, column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cellak;
        if (!racs()->selectionModel())
            return cellak;
        const QList<int> oszlopok = racs()->lathatoOszlopok();
        // Selected indexes in hidden columns are left out so the result matches the table's
        // columns.
        for (const QModelIndex &i : racs()->selectionModel()->selectedIndexes())
            if (oszlopok.contains(i.column()))
                cellak << cella(i.row(), i.column());
        return cellak;
    }
    QString columnDescription(int column) const override
    {
        const QList<int> oszlopok = racs()->lathatoOszlopok();
        if (column < 0 || column >= oszlopok.size())
            return {};
        return racs()->modell()->headerData(oszlopok.at(column), Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return int(racs()->lathatoOszlopok().size()); }
    int rowCount() const override { return racs()->modell()->rowCount(); }
    // The grid selects one cell at a time: no whole row or column is ever selected.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Selecting a row makes it current, in the current column.
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // Keeps the current column if there is one, otherwise uses the first shown column. With no
        // shown column the request is refused.
        const int oszlop = racs()->currentIndex().isValid() ? racs()->currentIndex().column()
                                                            : racs()->lathatoOszlopok().value(0, -1);
        if (oszlop < 0)
            return false;
        racs()->setCurrentIndex(racs()->modell()->index(row, oszlop));
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Mutable because cells are created lazily inside const getters. The key is (row, model
    // column), so a cell keeps its identity when columns are moved.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cellak;
};

// The header comes from the same cache, so it is the very interface that child() returns for that
// column's header.
QList<QAccessibleInterface *> RacsCella::columnHeaderCells() const
{
    if (!isValid())
        return {};
    const auto *tabla = dynamic_cast<const RacsTabla *>(parent());
    return tabla ? QList<QAccessibleInterface *>{tabla->cella(-1, m_oszlop)}
                 : QList<QAccessibleInterface *>{};
}

QAccessibleInterface *RacsGyar(const QString &osztaly, QObject *objektum)
{
    // Answers only when asked for the TRacs class name with an object that really is a TRacs;
    // anything else gets no interface from this factory.
    if (osztaly != QLatin1String(TRacs::staticMetaObject.className()))
        return nullptr;
    auto *racs = qobject_cast<TRacs *>(objektum);
    return racs ? new RacsTabla(racs) : nullptr;
}

} // namespace

void RacsAkadalymentesTelepites()
{
    // The function-local static runs the installation once per process, so repeated calls add no
    // second factory.
    static const bool telepitve = [] {
        QAccessible::installFactory(RacsGyar);
        return true;
    }();
    Q_UNUSED(telepitve);
}

// Gives the child number that RacsTabla::child maps back to this index, e.g. row 0 at place 2 with
// 3 shown columns gives 1 × 3 + 2 = 5.
int RacsAkadalymentesGyermek(const TRacs *racs, const QModelIndex &index)
{
    const QList<int> oszlopok = racs->lathatoOszlopok();
    const qsizetype hely = oszlopok.indexOf(index.column());
    // An invalid index, or one in a hidden column, has no child number.
    if (!index.isValid() || hely < 0)
        return -1;
    return (index.row() + 1) * int(oszlopok.size()) + int(hely);
}

} // namespace tb
