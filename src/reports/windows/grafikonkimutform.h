#pragma once

// "Grafikonos kimutatások": the company's cash movements as a chart. The window keeps the
// choices (kind, breakdown, year, comparison, style, marks, colours, quick filter) and draws what
// GrafikonAdatok() computes; its filter window lives beside it. Printing goes through
// TGrafikonKimutNyomtForm, pictures are rendered in memory and saved or copied from here.

#include "ablakkonvencio.h"
#include "grafikon.h"
#include "grafikonrajz.h"

#include <QColor>
#include <QImage>
#include <array>
#include <memory>

class QAction;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace tb {

class TGrafikonSzuresForm;

class TGrafikonKimutForm final : public TAlapDialog
{
    Q_OBJECT
public:
    using Stilus = GrafikonStilus;

    TGrafikonKimutForm(AppContext &context, TGrafikonSzuresForm &szuro,
                       const QString &mod = QStringLiteral("NORMAL"), QWidget *parent = nullptr);

    // What the chart shows now.
    const GrafikonEredmeny &eredmeny() const { return m_eredmeny; }
    Stilus stilus() const { return m_stilus; }
    int elozoEvek() const { return m_elozo; }
    // The marks drawn on the chart, in drawing order (bars, lines, areas: the values or shares
    // of every shown series; pie: the slices' labels).
    QStringList jelek() const;
    QChartView *chartView() const { return m_view; }

    // The chart as a picture of `meret` pixels (the window's size when empty), on a white
    // background with `hatterNelkul`.
    QImage kep(QSize meret = {}, bool hatterNelkul = false) const;
    // The chart as an SVG document of the window's size.
    QByteArray svg() const;

    // F5: the quick filter into the filter window, then the figures again.
    void Frissites();
    void setStilus(Stilus stilus);
    // 0: no comparison, 1-3 previous years. Refused in pie style.
    void setOsszehasonlitas(int elozo);
    void setSzazalek(bool szazalek);
    // "Grafikon mentése képként", "Grafikon másolása vágólapra".
    void KepMentes();
    void VagolapraMasolas();

    QMenu *nezetMenu() const { return m_nezetMenu; }
    QMenu *targyevMenu() const { return m_targyevMenu; }
    QMenu *exportMenu() const { return m_exportMenu; }
    QMenu *villamszuresMenu() const { return m_villamMenu; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The constructor's steps, in the order the controls are made (their tab order).
    void felsoSorKeszites(QVBoxLayout *fo);
    void grafikonKeszites(QVBoxLayout *fo);
    void muveletekKeszitese();
    void menukKeszitese();
    void valasztokBekotese();
    QAction *muvelet(const QString &nev, const QString &szoveg, const QKeySequence &billentyu,
                     const std::function<void()> &fv);
    void beallitasokBetoltese();
    void beallitasokMentese();
    void fajtaValtas();
    void bontasValtas();
    void villamszuresBetoltes();
    void villamszuresAtvitel();
    void villamszuresSzinkron();
    void setVillamszuresTipus(VillamszuresTipus tipus);
    void szures();
    void szuresKikapcsolas();
    void nyomtatas();
    // The figures again with the filter as it stands.
    void ujraszamolas();
    void rajzolas();
    void elrendezesKeszre() const;
    void sorozatMenu(int index);
    void menukFrissitese();
    GrafikonFajta fajta() const;
    GrafikonBontas bontas() const;

    QString m_mod;
    TGrafikonSzuresForm &m_szuro;
    bool m_betoltes = true;
    GrafikonEredmeny m_eredmeny;
    QList<int> m_evek;
    Stilus m_stilus = Stilus::Oszlop;
    int m_elozo = 0;
    bool m_szazalek = false;
    bool m_pontonkent = true;
    std::array<bool, 4> m_jelLathato{true, true, true, true};
    // The click on the chart now under way reached a series.
    bool m_sorozatKattintas = false;
    std::array<QColor, 4> m_szinek;
    VillamszuresTipus m_villamTipus = VillamszuresTipus::Jogcim;

    QComboBox *m_lista;
    QComboBox *m_bontasCombo;
    QLabel *m_evCimke;
    QComboBox *m_evCombo;
    QToolButton *m_targyevBtn;
    TLinkLabel *m_villamCimke;
    QComboBox *m_villamszures;
    QToolButton *m_villamTorles;
    QLabel *m_szurtJel;
    TLinkLabel *m_szuresKi;
    QChart *m_chart;
    QChartView *m_view;
    std::unique_ptr<GrafikonRajz> m_rajz;
    QMenu *m_nezetMenu;
    QMenu *m_targyevMenu;
    QMenu *m_exportMenu;
    QMenu *m_villamMenu;
};

// "&Grafikonok" and the register's "Grafikonos kimutatások", after the caller checked GRAFIKON_BELEP:
// the chart window with a cleared filter window beside it, shown modally.
void GrafikonMeghivasa(AppContext &context, QWidget *parent, const QString &mod = QStringLiteral("NORMAL"));

} // namespace tb
