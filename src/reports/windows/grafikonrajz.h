#pragma once

// How the chart window draws its figures with Qt Charts: bars, lines, areas or a pie, the value
// marks on them (in the Hungarian number format, on a light background), and the automatic
// colours point by point. The chart's own view hands on a left click that no series took.

#include "grafikon.h"

#include <QChartView>
#include <QColor>
#include <QPointF>
#include <QStringList>
#include <array>
#include <functional>

class QAbstractAxis;
class QAbstractBarSeries;
class QAbstractSeries;
class QChart;
class QGraphicsItem;

namespace tb {

enum class GrafikonStilus
{
    Oszlop,
    Vonal,
    Terulet,
    Kor
};

// The window's choices that the drawing follows.
struct GrafikonRajzMod
{
    GrafikonStilus stilus = GrafikonStilus::Oszlop;
    bool szazalek = false;
    // "Automatikus (több szín használata)": the chosen year shown alone is coloured point by point.
    bool pontonkent = true;
    int elozo = 0;
    // Per series index 0-3 (year - 3 ... the chosen year): marks shown, colour.
    std::array<bool, 4> jelLathato{true, true, true, true};
    std::array<QColor, 4> szinek;
};

// The chart's figures drawn on `chart`, again on every call.
class GrafikonRajz
{
public:
    explicit GrafikonRajz(QChart *chart);
    ~GrafikonRajz();
    GrafikonRajz(const GrafikonRajz &) = delete;
    GrafikonRajz &operator=(const GrafikonRajz &) = delete;

    // Clears the chart and draws `eredmeny`; `kattintas` gets the index (0-3) of a clicked series.
    void rajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                  const std::function<void(int)> &kattintas);
    // The marks drawn, in drawing order (bars, lines, areas: the values or shares of every shown
    // series; pie: the slices' labels).
    QStringList jelek() const;

private:
    void korRajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                     const std::function<void(int)> &kattintas);
    void tengelyesRajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                           const std::function<void(int)> &kattintas);
    // One year's series: its bar set appended to `oszlopok` (with `pontonkent` one bar set per
    // point), or a line or an area added to the chart on the axes.
    QAbstractSeries *evSorozat(const GrafikonSorozat &s, int index, const GrafikonRajzMod &mod,
                               QAbstractBarSeries *oszlopok, bool pontonkent,
                               const std::array<QAbstractAxis *, 2> &tengelyek,
                               const std::function<void(int)> &kattintas);
    // The marks' items for m_jelLista, placed.
    void jelekFelrakasa();
    void jelekElhelyezese();

    QChart *m_chart;
    QMetaObject::Connection m_athelyezes;
    GrafikonStilus m_stilus = GrafikonStilus::Oszlop;
    // A mark: its item on the chart, the point it stands for and the series that places it.
    struct Jel
    {
        QGraphicsItem *elem;
        QPointF pont;
        QAbstractSeries *sorozat;
        QString szoveg;
    };
    QList<Jel> m_jelLista;
};

// The chart's view: a left click that no series took (on the background, the title, an axis)
// is handed on.
class GrafikonNezet final : public QChartView
{
public:
    GrafikonNezet(QChart *chart, QWidget *szulo) : QChartView(chart, szulo) {}
    // Before the click reaches the series; after it, with the click's screen position, when it
    // was the left button.
    std::function<void()> kattintasKezdete;
    std::function<void(QPoint)> balKattintas;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace tb
