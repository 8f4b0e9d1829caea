#pragma once

// "Felhasználói fiókok karbantartása": the list of user accounts with new, modify, delete,
// rights and refresh.

#include "ablakkonvencio.h"

class QMenu;
class QTableView;

namespace tb {

class TListaModell;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void betoltes(int id, int oszlop, int tartalekSor = 0);

    TListaModell *m_modell;
    QTableView *m_racs;
    QMenu *m_menu;
};

} // namespace tb
