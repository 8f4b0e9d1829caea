#pragma once

// "Cégek karbantartása": the list of companies with new, modify, delete and refresh.

#include "ablakkonvencio.h"

namespace tb {

struct Ceg;
template <typename T>
class TListaModell;
using TCegekModell = TListaModell<Ceg>;
class TRacs;

class TCegekForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TCegekForm(AppContext &context, QWidget *parent = nullptr);

    // The ID of the current row, 0 when the list is empty.
    int aktualisId() const;

public slots:
    void ujCeg();
    void modositas();
    void torles();
    // Reads the list again, keeping the current row (by ID) and column.
    void frissites();

signals:
    // After every reading of the list: the number of companies.
    void cegSzamValtozott(int cegSzam);
    // The open company (RunState::AktualisCegID) was renamed here.
    void aktualisCegAtnevezve(const QString &ujNev);

protected:
    void done(int result) override;

private:
    // Reads the rows in the grid's order and makes the row of `id` current (the first row when
    // it is gone), keeping the column.
    void betoltes(int id);

    TCegekModell *m_modell;
    TRacs *m_racs;
};

} // namespace tb
