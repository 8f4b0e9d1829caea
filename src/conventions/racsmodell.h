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
#include <QStringList>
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
    // The widest texts the column can hold as shown ("2026-K99999", "299 999 999 997 Ft"): the
    // default width fits the widest of them. Empty: the width in characters alone.
    QStringList mintak = {};
};

// A field the list carries but the grid never shows (ID, change counter).
RacsOszlop RejtettOszlop(const QString &mezo);

// "ASC" or "DESC", as an ORDER BY takes it.
QString IranyKod(Qt::SortOrder irany);

// Whether a cell matches what was typed into the search field. The text begins with what was
// typed, letter case ignored the way names compare; in a column of numbers (`ertek` a number)
// grouping blanks and the unit are not part of the comparison ("1234" and "1 234" find
// "1 234 Ft"); in a column of dates the digits are compared, so "2026.3.", "2026-03" and
// "202603" find "2026.03.01.".
bool RacsKeresesEgyezik(const QVariant &ertek, const QString &szoveg, const QString &begepelt);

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
    // The first row in display order whose value in the sort field begins with `eleje`
    // (RacsKeresesEgyezik); -1 when none does or there is no sort field.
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
    // The widest texts of a column (inside `adatcsere`, so that the grid sizes its columns anew).
    void setMintak(int oszlop, const QStringList &mintak);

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

// A list window's model over records held by value. Each column is declared with the value it
// takes from a record, so that a column and its value are written once:
//
//     new TListaModell<Ceg>({{{u"CEGNEV"_s, u"Cég neve"_s, 48}, [](const Ceg &c) { return c.cegnev; }},
//                            {RejtettOszlop(u"ID"_s), [](const Ceg &c) { return c.id; }}},
//                           [](const Ceg &c) { return qint64(c.id); }, this);
template <typename T>
class TListaModell final : public TRacsModell
{
public:
    struct Oszlop
    {
        RacsOszlop oszlop;
        // The value for sorting and showing; an invalid QVariant for NULL.
        std::function<QVariant(const T &)> ertek;
    };

    TListaModell(const QList<Oszlop> &oszlopok, std::function<qint64(const T &)> azonosito,
                 QObject *parent = nullptr)
        : TRacsModell(racsOszlopok(oszlopok), parent), m_azonosito(std::move(azonosito))
    {
        for (const Oszlop &o : oszlopok)
            m_ertekek.push_back(o.ertek);
    }

    // Rows drawn in bold (default items).
    void setFelkover(std::function<bool(const T &)> felkover) { m_felkover = std::move(felkover); }

    // Replaces the listed records.
    void beallit(QList<T> rekordok)
    {
        adatcsere([&] { m_rekordok = std::move(rekordok); });
    }
    // The record shown at the display row; an empty record outside the rows.
    T rekord(int sor) const
    {
        const int forras = forrasSora(sor);
        return forras < 0 ? T{} : m_rekordok.at(forras);
    }

protected:
    int forrasSorokSzama() const override { return int(m_rekordok.size()); }
    qint64 forrasId(int forrasSor) const override { return m_azonosito(m_rekordok.at(forrasSor)); }
    QVariant forrasErtek(int forrasSor, int oszlop) const override
    {
        return m_ertekek.at(std::size_t(oszlop))(m_rekordok.at(forrasSor));
    }
    bool felkover(int forrasSor) const override { return m_felkover && m_felkover(m_rekordok.at(forrasSor)); }

private:
    static QList<RacsOszlop> racsOszlopok(const QList<Oszlop> &oszlopok)
    {
        QList<RacsOszlop> l;
        for (const Oszlop &o : oszlopok)
            l << o.oszlop;
        return l;
    }

    std::vector<std::function<QVariant(const T &)>> m_ertekek;
    std::function<qint64(const T &)> m_azonosito;
    std::function<bool(const T &)> m_felkover;
    QList<T> m_rekordok;
};

// Compares two values the way the grid sorts them: NULL first, texts in Hungarian order with
// letter case ignored, dates, times and numbers by value. <0, 0, >0.
int RacsErtekOsszehasonlitas(const QVariant &a, const QVariant &b);

} // namespace tb
