#pragma once

// "Felhasználói fiókok karbantartása": the list of user accounts with new, modify, delete,
// rights and refresh.

#include "ablakkonvencio.h"

class QMenu;

namespace tb {

struct Felhasznalo;
template <typename T>
class TListaModell;
using TFelhasznalokModell = TListaModell<Felhasznalo>;
class TRacs;

class TFelhasznalokForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TFelhasznalokForm(AppContext &context, QWidget *parent = nullptr);

    // The ID of the current row, 0 when the list is empty.
    int aktualisId() const;
    // The grid's context menu (shown on a right click).
    QMenu *helyiMenu() const { return m_menu; }

public slots:
    void ujFiok();
    void modositas();
    void torles();
    void jogosultsag();
    // Reads the list again, keeping the current row (by ID) and column.
    void frissites();

protected:
    void done(int result) override;

private:
    // Reads the rows in the grid's order and makes the row of `id` current (the first row when
    // it is gone), keeping the column.
    void betoltes(int id);

    TFelhasznalokModell *m_modell;
    TRacs *m_racs;
    QMenu *m_menu;
};

} // namespace tb
