#pragma once

// The model behind every list grid. A list window subclasses TRacsModell and answers for its
// own rows (how many, each row's ID, the value of a row in a column); the base keeps the display
// order, sorts it on the workstation, finds rows by ID and by the beginning of a text, and gives
// the grid its texts, alignments and row colours. Values are asked for only when the grid
// draws a cell, so a long list costs no more than the list itself.
//
// Columns are the fields of the list, in their default order, hidden ones included. A field's
// display width is counted in characters; the grid turns it into pixels.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace tb {

struct RacsOszlop
{
    QString mezo;       // field name ("CEGNEV"), as stored in the column layout
    QString felirat;    // display label ("Cég neve")
    int szelesseg = 10; // default display width in characters
    Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignVCenter;
    // Computed by the workstation, not read from the database: neither sorted nor searched.
    bool szamitott = false;
    // Hidden fields are neither shown nor stored in the layout.
    bool lathato = true;
};

// "ASC" or "DESC", as an ORDER BY takes it.
QString IranyKod(Qt::SortOrder irany);

class TRacsModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRacsModell(QList<RacsOszlop> oszlopok, QObject *parent = nullptr);

    // --- columns ---
    const QList<RacsOszlop> &oszlopok() const { return m_oszlopok; }
    const RacsOszlop &oszlop(int oszlop) const { return m_oszlopok.at(oszlop); }
    // The column of a field (letter case ignored), -1 when there is none.
    int mezoOszlopa(QStringView mezo) const;
    // Replaces the labels (a window that shows several lists in one grid); the fields stay.
    void setFeliratok(const QStringList &feliratok);

    // --- rows, in display order ---
    // The row's ID; 0 outside the rows.
    qint64 id(int sor) const;
    // The list's own row shown at the display row (-1 outside the rows).
    int forrasSora(int sor) const { return sor >= 0 && sor < int(m_sorrend.size()) ? forras(sor) : -1; }
    // The display row of an ID; -1 when it is not listed.
    int idSora(qint64 id) const;
    QString cellaSzoveg(int sor, int oszlop) const;
    QVariant cellaErtek(int sor, int oszlop) const;

    // --- sorting on the workstation ---
    const QString &rendezoMezo() const { return m_rendezoMezo; }
    Qt::SortOrder rendezoIrany() const { return m_irany; }
    // Sorts the rows by the field. Unknown and calculated fields are refused (false, nothing
    // changes). Rows that compare equal keep their order in the list; the current row and every
    // other remembered place of the grid follow their rows.
    bool rendezes(const QString &mezo, Qt::SortOrder irany);

    // --- incremental search ---
    // The first row in display order whose text in the sort field begins with `eleje`, letter
    // case ignored the way names compare; -1 when none does or there is no sort field.
    int kereses(const QString &eleje) const;

    // --- the current-row colour ---
    // White switches the colour off.
    void setAktualisSorSzin(const QColor &szin);
    const QColor &aktualisSorSzin() const { return m_aktualisSzin; }
    bool aktualisSorSzinBe() const;
    // The row painted in the current-row colour (by ID, so that it survives sorting).
    void setAktualisId(qint64 id);
    qint64 aktualisId() const { return m_aktualisId; }

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // --- what a list window answers; rows are numbered in the list's own order ---
    virtual int forrasSorokSzama() const = 0;
    virtual qint64 forrasId(int forrasSor) const = 0;
    // The value used for sorting: texts as QString, dates as QDate / QDateTime, numbers as
    // numbers; an invalid QVariant for NULL (sorts first).
    virtual QVariant forrasErtek(int forrasSor, int oszlop) const = 0;
    // The text shown; by default the value, dates as "yyyy.MM.dd." and "yyyy.MM.dd. HH:mm".
    virtual QString forrasSzoveg(int forrasSor, int oszlop) const;
    // The list's rows in the order of the column; by default a stable sort by forrasErtek
    // (texts in Hungarian order, letter case ignored).
    virtual std::vector<int> rendezettSorrend(int oszlop, Qt::SortOrder irany) const;
    // The row's own background (the journal's colours); invalid for none.
    virtual QColor sorHatter(int forrasSor) const;
    // Rows drawn in bold (default items).
    virtual bool felkover(int forrasSor) const;

    // Replacing the rows: the subclass changes its data inside `csere`; the rows are then put in
    // the current sort order.
    void adatcsere(const std::function<void()> &csere);

private:
    int forras(int sor) const { return m_sorrend.at(std::size_t(sor)); }
    void sorrendAlkalmazas(const std::vector<int> &sorrend);
    void sorFrissites(qint64 id);

    QList<RacsOszlop> m_oszlopok;
    std::vector<int> m_sorrend; // display row -> list row
    QString m_rendezoMezo;
    Qt::SortOrder m_irany = Qt::AscendingOrder;
    QColor m_aktualisSzin{Qt::white};
    qint64 m_aktualisId = 0;
};

// Compares two values the way the grid sorts them: NULL first, texts in Hungarian order with
// letter case ignored, dates, times and numbers by value. <0, 0, >0.
int RacsErtekOsszehasonlitas(const QVariant &a, const QVariant &b);

} // namespace tb
