#pragma once

// "Grafikon nyomtatás beállítása": prints the chart as the one picture of a page with its own
// margins, orientation and centring, or saves that page as PDF. The chart window hands over a
// function that renders the chart into an image of a given size, in memory; the page below the
// settings shows what will print.

#include "ablakkonvencio.h"
#include "grafikonkimenet.h"

#include <QImage>
#include <QSize>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tb {

class TGrafikonKimutNyomtForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // The chart as an image of `meret` pixels, white behind it with `hatterNelkul`.
    using KepKeszito = std::function<QImage(QSize meret, bool hatterNelkul)>;

    TGrafikonKimutNyomtForm(AppContext &context, KepKeszito kepKeszito, QSize grafikonMeret,
                            const QString &cim, QWidget *parent = nullptr);

    GrafikonNyomtatasBeallitas beallitas() const;
    // The page as it prints with the current settings.
    Nyomtatvany nyomtatvany() const;
    const QImage &grafikonKep() const { return m_kep; }

    // "Nyomtatás" (F9): the settings saved, the pages sent; closes when printing succeeded.
    void OKBtnClick();
    // "&PDF készítés" (Alt+P).
    void PDFExportBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void kepKeszites();
    void elrendezes();
    void talcakFeltoltese(const QString &talca);

    KepKeszito m_kepKeszito;
    QSize m_grafikonMeret;
    QString m_cim;
    QImage m_kep;
    bool m_betoltes = true;

    QComboBox *m_nyomtato;
    QComboBox *m_talca;
    QSpinBox *m_peldany;
    QSpinBox *m_bal;
    QSpinBox *m_jobb;
    QSpinBox *m_felso;
    QSpinBox *m_also;
    QRadioButton *m_fekvo;
    QRadioButton *m_allo;
    QCheckBox *m_kozepre;
    QCheckBox *m_hatterNelkul;
    QLabel *m_elokep;
};

} // namespace tb
