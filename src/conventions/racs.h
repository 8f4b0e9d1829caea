#pragma once

// The browse grid of every list window ("wwDBGrid1") with its search field ("KeresoMezo") and
// search hint ("KeresesInfoLabel"):
//   - a click on a column title sorts by it: another column starts ascending, the sort column
//     turns round; calculated columns do not sort;
//   - typing a letter, digit or punctuation mark in the grid starts the incremental search on
//     the sort field in the search field; entering the search field makes the current column
//     the sort column (ascending), a calculated column refuses the search;
//   - Home and End go to the first and the last row; Enter and a double click run the window's
//     change action, with the grid disabled while it runs;
//   - a rebuild of the list keeps the row (by ID) and the column (by field);
//   - the column order and widths are stored per user under "GridParameter" and a layout key,
//     at every column move and width change, and applied at every rebuild;
//   - the current row may be painted in the "Aktuális sor" colour; the fonts follow
//     "Táblázat betűméret".
//
// A list window:
//
//     m_modell = new TListaModell<Ceg>({...columns and their values...}, this);
//     m_racs = ListaRacs(context, m_modell, beallitas::GridCegek, torzs(), layout,
//                        [this] { modositas(); });
//     m_racs->setRendezes(u"CEGNEV"_s, Qt::AscendingOrder);
//     m_racs->ujraepites([&] { m_modell->beallit(CegekListaja(...)); }, visszaId);
//
// Assistive technology sees the grid as a table of the shown columns only, in display order,
// each with its header text (racsakadalymentes.h).

#include "beallitasok.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <functional>

class QMenu;

namespace tb {

class AppContext;
class TRacsModell;

// Hint texts of the search.
QString KeresesAlapInfo();                          // "(A kereséshez kezdjen el gépelni ...)"
QString KeresesInfo(const QString &felirat);        // "(Keresés <label> szerint.)"
QString KeresesTiltottInfo(const QString &felirat); // "(FIGYELEM! A(z) <label> oszlopban ...)"

// Does this character, typed in the grid, start a search? Letters, digits and punctuation (codes
// 33 to 96 after conversion to upper case, "{", "|", "}" and the Hungarian accented capitals);
// not the space.
bool KeresestIndit(QChar c);

// "<label> szerint növekvő" / "<label> szerint csökkenő".
QString RendezesFeliratSzoveg(const QString &felirat, Qt::SortOrder irany);

// The font rule for a table font size S ("Táblázat betűméret").
struct RacsBetuk
{
    QString cellaBetu;             // "Tahoma" up to 8, "Arial" above
    int cellaMeret = 8;            // S
    QString fejlecBetu;            // "Arial", regular
    int fejlecMeret = 9;           // S + 1 up to 8, S above
    int sorMagassagSzazalek = 120; // of the font's natural height: 120 up to 8, 110 at 9, 100 above
};
RacsBetuk RacsBetuSzabaly(int betumeret);
// Applies the rule to a grid.
void GridBetuBeallitas(QTableView *racs, int betumeret);

// One entry of a stored column layout: the field and, when it was an integer, its width.
struct ElrendezesResz
{
    QString mezo;
    int szelesseg = 0; // 0: no usable width
};
// Splits "NAME&12|OTHER&30|" into its entries, in order.
QList<ElrendezesResz> ElrendezesErtelmezes(const QString &szoveg);

class TRacs : public QTableView
{
    Q_OBJECT
public:
    // The grid is named "wwDBGrid1"; the search row is made with the same parent. The colour
    // scheme's current-row colour and the font rule are applied at once.
    TRacs(AppContext &context, TRacsModell *modell, const beallitas::KulcsPeldany &elrendezesKulcs,
          QWidget *parent = nullptr);
    ~TRacs() override;

    TRacsModell *modell() const { return m_modell; }

    // The search row: the caption "Keresés:", the field "KeresoMezo" (at most 50 characters) and
    // the hint "KeresesInfoLabel".
    QWidget *keresoSor() const { return m_keresoSor; }
    QLineEdit *keresoMezo() const { return m_kereso; }
    QLabel *keresesInfo() const { return m_info; }

    // The sort label "SorrendFelirat" (hint "Kattintson a táblázat fejlécére!") with its caption
    // "LabelSorrendelotag" ("Sorrend:"); a click on it opens the sort menu "RendezPopup". Made on
    // the first call.
    QWidget *rendezesSor();
    QLabel *rendezesFelirat() const { return m_rendezesFelirat; }
    QMenu *rendezesMenu() const { return m_rendezesMenu; }

    // --- sorting ---
    QString rendezoMezo() const;
    Qt::SortOrder rendezoIrany() const;
    // Sorts by the field on the workstation and refreshes the sort mark, label and menu.
    // Calculated and unknown fields are refused.
    void setRendezes(const QString &mezo, Qt::SortOrder irany);
    // What a click on the column's title does.
    void fejlecKattintas(int oszlop);

    // --- the change action (Enter, double click) ---
    void setValtoztatas(std::function<void()> muvelet) { m_valtoztatas = std::move(muvelet); }
    // Runs it with the grid disabled; afterwards the grid is enabled and focused again, also
    // when the action throws.
    void valtoztatas();

    // The grid's context menu: a right click makes the cell under the mouse current and opens it.
    void setRacsMenu(QMenu *menu);

    // --- rows ---
    // The current row's ID; 0 when the list is empty.
    qint64 aktualisId() const;
    // The field of the current column (the first visible one while the list is empty).
    QString aktualisMezo() const;
    // Makes the row of `id` current (the first row when it is not listed) in the column of `mezo`
    // (the current column when the field is unknown).
    void ugras(qint64 id, const QString &mezo);

    // Rebuilding the list: remembers the current column's field, runs `epites` (which replaces
    // the model's rows), applies the stored layout, selects the row of `visszaId` and the
    // remembered column, and paints the current row.
    void ujraepites(const std::function<void()> &epites, qint64 visszaId);

    // --- column layout ---
    const beallitas::KulcsPeldany &elrendezesKulcs() const { return m_kulcs; }
    void setElrendezesKulcs(const beallitas::KulcsPeldany &kulcs) { m_kulcs = kulcs; }
    // Puts the columns in their default order and widths, then applies the stored layout; returns
    // the stored text (empty when none is stored).
    QString GridParameterBetoltes();
    // Stores the current layout: name "&" width "|" for each visible column in display order.
    void GridParameterMentes();
    // The layout text of the columns as they are now.
    QString elrendezesSzoveg() const;
    // Pixels of a column `karakter` characters wide, and back.
    int karakterbolPixel(int karakter) const;
    int pixelbolKarakter(int pixel) const;
    // The default width of a column in pixels: its width in characters, or wider when one of its
    // widest texts (RacsOszlop::mintak) needs more room to be shown whole.
    int alapSzelesseg(int oszlop) const;
    // The pixels a cell needs to show the text whole.
    int cellaSzelesseg(const QString &szoveg) const;
    // The shown columns (model column numbers) in display order.
    QList<int> lathatoOszlopok() const;

    // --- colours ---
    void setAktualisSorSzin(const QColor &szin);

    // The view's own search by first letters is not used: the search field searches.
    void keyboardSearch(const QString &) override {}

signals:
    // After every change of the sort field or direction.
    void rendezesValtozott(const QString &mezo, Qt::SortOrder irany);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    int aktualisOszlop() const;
    void alapElrendezes();
    void rendezesFrissites();
    void sorValtozott();
    void keresesBelepes();
    void keresesKilepes();
    void kereses();
    void sorra(int sor, int oszlop);
    int taroltSzelesseg(int oszlop, int karakter) const;

    AppContext &m_context;
    TRacsModell *m_modell;
    beallitas::KulcsPeldany m_kulcs;
    QPointer<QWidget> m_keresoSor;
    QPointer<QLineEdit> m_kereso;
    QLabel *m_info;
    QMenu *m_racsMenu = nullptr;
    QWidget *m_rendezesSor = nullptr;
    QLabel *m_rendezesFelirat = nullptr;
    QMenu *m_rendezesMenu = nullptr;
    std::function<void()> m_valtoztatas;
    int m_utolsoOszlop = -1;
    bool m_elrendezesAlatt = false;
    bool m_keresesben = false;
};

// A list window's grid over `modell`, its layout stored under `elrendezesKulcs`: the search row
// and the grid (taking the room left) go into `layout`; Enter and a double click run
// `valtoztatas`.
TRacs *ListaRacs(AppContext &context, TRacsModell *modell, const beallitas::KulcsPeldany &elrendezesKulcs,
                 QWidget *parent, QBoxLayout *layout, std::function<void()> valtoztatas);

// Fills a sort menu: for each visible, not calculated column of the grid in display order the
// entries "<label> (növekvő)" and "<label> (csökkenő)", each carrying its field name (as data and
// status tip) and calling `kezelo` with the field and the direction; the entry of `rendezoMezo`
// and `irany` is checked. At most 255 entries.
void RendezesMenuFeltoltes(QMenu *popup, const TRacs *racs, const QString &rendezoMezo,
                           const std::function<void(const QString &mezo, Qt::SortOrder irany)> &kezelo,
                           Qt::SortOrder irany);

} // namespace tb
