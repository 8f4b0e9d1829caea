#pragma once

// "Pénztárbizonylat nyomtatás": prints cash vouchers. Shown modally it is the batch dialog of the
// register (paper and copies for this run, then every listed voucher through the preview);
// created without showing it prints one voucher (SzimplaBizonylatNyomtatas) for the register or
// for the voucher editor after saving.

#include "ablakkonvencio.h"
#include "penztarbizonylat.h"

#include <cstdint>
#include <vector>

class QLineEdit;
class QRadioButton;

namespace tb {

class NaploLista;

class THazipenztarnyomtForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit THazipenztarnyomtForm(AppContext &context, QWidget *parent = nullptr);

    // The vouchers of a batch: the register's list in its display order.
    void setLista(const NaploLista *lista, std::vector<std::int32_t> sorrend);

    // Prints one voucher: read from the register's list when `lista` is given (and holds it),
    // otherwise from the journal. With `elokep` through the preview, otherwise straight to the
    // printer. False when the voucher was not found (after the warning).
    bool SzimplaBizonylatNyomtatas(qint64 id, const NaploLista *lista, bool elokep);

    // The dialog's paper, copies and the issuer flag from the company settings.
    void BeallitasBetoltese();
    // The dialog's values with the company texts and the colours, as a print run uses them.
    PenztarbizonylatBeallitas beallitas() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void KotegesNyomtatas();
    QLineEdit *peldanyMezo(const QString &nev);

    QRadioButton *m_a4;
    QRadioButton *m_a5;
    QLineEdit *m_bevetelPeldany;
    QLineEdit *m_kiadasPeldany;
    PenztarbizonylatBeallitas m_ceg;
    const NaploLista *m_lista = nullptr;
    std::vector<std::int32_t> m_sorrend;
};

// After a voucher was saved in the editor: when the per-user "Bizonylatnyomtatás kérdés" is on
// and printing this type is allowed, asks "Szeretné most kinyomtatni a pénztárbizonylatot?" and
// on Yes prints it, through the preview when "Nyomtatási előkép" is on.
void MentesUtaniNyomtatas(AppContext &context, qint64 id, QChar tipus, QWidget *parent);

} // namespace tb
