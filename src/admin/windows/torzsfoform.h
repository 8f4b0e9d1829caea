#pragma once

// "Törzsadatok karbantartása": the master data of the open company. The tree on the left picks
// the list (partners, titles, stock texts); the grid shows its items with their offer place,
// default items in bold; new, change, delete and refresh act on the list shown.

#include "ablakkonvencio.h"

class QMenu;
class QTreeWidget;

namespace tb {

class TRacs;
struct TorzsTetel;
template <typename T>
class TListaModell;
using TTorzsadatModell = TListaModell<TorzsTetel>;
struct TorzsKategoria;

class TTorzsfoForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TTorzsfoForm(AppContext &context, QWidget *parent = nullptr);

    // The list shown.
    const TorzsKategoria &kategoria() const;
    // The ID of the current row, 0 when the list is empty.
    int aktualisId() const;
    // The grid's context menu (shown on a right click).
    QMenu *helyiMenu() const { return m_menu; }

public slots:
    void uj();
    void modositas();
    void torles();
    // Reads the list again, keeping the current row (by ID) and column.
    void frissites();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kategoriaValtas(int index);
    // "GenerateQuery": reads the list in the grid's order and locates m_visszaId.
    void betoltes();

    int m_kategoria = 0;
    int m_visszaId = 0;
    QTreeWidget *m_fa;
    TTorzsadatModell *m_modell;
    TRacs *m_racs;
    QMenu *m_menu;
};

} // namespace tb
