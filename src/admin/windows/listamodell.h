#pragma once

// The read-only grid of the maintenance lists: rows read into memory, each with the ID of its
// database row, shown in a QTableView that selects whole rows. Sorting is the database's: a
// click on a column heading flips the heading's sort mark, and the window reads the rows again
// in that order.

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTableView;

namespace tb {

class TListaModell final : public QAbstractTableModel
{
    Q_OBJECT
public:
    TListaModell(const QStringList &fejlecek, QObject *parent = nullptr);

    // Replaces every row; `azonositok` and `sorok` go together.
    void beallit(const QList<int> &azonositok, const QList<QStringList> &sorok);
    // The ID of the row, 0 outside the rows.
    int azonosito(int sor) const;
    // The row of the ID, -1 when it is not shown.
    int sorAzonositoval(int id) const;
    // The text of a cell, empty outside the rows.
    QString szoveg(int sor, int oszlop) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fejlecek;
    QList<int> m_azonositok;
    QList<QStringList> m_sorok;
};

// A grid for the model: read-only, whole rows, one at a time, clickable headings with the sort
// mark on `rendezoOszlop`.
QTableView *ListaRacs(QWidget *parent, const QString &objectName, TListaModell *modell, int rendezoOszlop);

// Makes the row (and, when it exists, the column) current; the first row when `sor` is -1.
void AktualisSor(QTableView *racs, int sor, int oszlop);

} // namespace tb
