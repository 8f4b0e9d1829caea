#pragma once

// "Nyitó egyenleg": the opening cash balance alone, given before the first voucher, saved through
// the general settings' checks.

#include "ablakkonvencio.h"

namespace tb {

class TOsszegEdit;

class TNyitoEgyenlegForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TNyitoEgyenlegForm(AppContext &context, QWidget *parent = nullptr);

public slots:
    void mentes();

private:
    TOsszegEdit *m_nyito;
};

// Opens the window after the general settings' permission check (refused: the warning, and the
// window does not open). True when the balance was saved.
bool NyitoEgyenlegMegadasa(AppContext &context, QWidget *parent);

} // namespace tb
