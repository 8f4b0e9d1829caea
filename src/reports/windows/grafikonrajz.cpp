/*
 * Draws a chart result onto a QChart: either a pie from the last series, or bars, lines or areas
 * on a category X axis and a value Y axis. Each drawing first removes the earlier series, axes and
 * mark items. Value marks are collected as Jel records while the series are built, and become
 * graphics items only after the axis ranges are set. The constructor's connection repositions
 * those items whenever the plot area changes. GrafikonNezet runs optional callbacks around the
 * base view's mouse handling, and jelek reports the mark texts currently shown.
 */
#include "grafikonrajz.h"

#include "segedfuggvenyek.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The marks' background and frame.
const QColor JelHatter(255, 255, 179);

double ErtekSzam(Money m)
{
    // The chart's axes take numbers: the amount in whole units, as the marks show it.
    return double(Kerekites(m, 0).wholePart());
}

} // namespace

void GrafikonNezet::mousePressEvent(QMouseEvent *event)
{
    // Runs before the base handler passes the press on to the series.
    if (kattintasKezdete)
        kattintasKezdete();
    QChartView::mousePressEvent(event);
}

void GrafikonNezet::mouseReleaseEvent(QMouseEvent *event)
{
    QChartView::mouseReleaseEvent(event);
    // Called after the base handling on every left-button release, with the screen position.
    if (event->button() == Qt::LeftButton && balKattintas)
        balKattintas(event->globalPosition().toPoint());
}

GrafikonRajz::GrafikonRajz(QChart *chart) : m_chart(chart)
{
    // The lambda captures `this`; the connection is kept so the destructor can cut it while the
    // chart may still emit.
    m_athelyezes = QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] { jelekElhelyezese(); });
}

GrafikonRajz::~GrafikonRajz()
{
    QObject::disconnect(m_athelyezes);
}

void GrafikonRajz::rajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                            const std::function<void(int)> &kattintas)
{
    m_stilus = mod.stilus;
    // The mark items are chart children created here, so they are deleted explicitly before a
    // redraw.
    for (const Jel &j : m_jelLista)
        delete j.elem;
    m_jelLista.clear();
    m_chart->removeAllSeries();
    for (QAbstractAxis *a : m_chart->axes()) {
        // removeAxis hands ownership back to the caller, hence the delete.
        m_chart->removeAxis(a);
        delete a;
    }
    // With no series the chart is left empty, and the old title remains.
    if (eredmeny.sorozatok.isEmpty())
        return;
    if (mod.stilus == GrafikonStilus::Kor)
        korRajzolas(eredmeny, mod, kattintas);
    else
        tengelyesRajzolas(eredmeny, mod, kattintas);
}

void GrafikonRajz::korRajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                               const std::function<void(int)> &kattintas)
{
    QString cim = eredmeny.teljesCim();
    // Only the last series, the chosen year, becomes the pie.
    const GrafikonSorozat &s = eredmeny.sorozatok.last();
    const Kordiagram kor = KordiagramSzeletek(s.pontok);
    auto *pie = new QPieSeries;
    pie->setName(s.cim);
    pie->setPieSize(0.7);
    QPieSlice *legnagyobb = nullptr;
    for (const KorSzelet &sz : kor.szeletek) {
        const QString felirat = sz.pont.felirat.trimmed() + u": "_s +
                                (mod.szazalek ? GrafikonSzazalekSzoveg(sz.szazalek)
                                              : GrafikonErtekSzoveg(sz.pont.ertek) + u' ' + eredmeny.egyseg);
        QPieSlice *slice = pie->append(felirat, ErtekSzam(sz.pont.ertek));
        slice->setBrush(mod.pontonkent ? PontSzin(sz.pont) : mod.szinek[3]);
        slice->setPen(Qt::NoPen);
        slice->setLabelVisible(mod.jelLathato[3]);
        // Strict comparison: among equal largest slices the first one is exploded.
        if (!legnagyobb || slice->value() > legnagyobb->value())
            legnagyobb = slice;
    }
    if (legnagyobb)
        legnagyobb->setExploded(true);
    // A click on any slice reports index 3.
    QObject::connect(pie, &QPieSeries::clicked, m_chart, [kattintas] { kattintas(3); });
    m_chart->addSeries(pie);
    m_chart->legend()->hide();
    // KordiagramSzeletek's note goes on its own title line.
    if (!kor.megjegyzes.isEmpty())
        cim += u'\n' + kor.megjegyzes;
    m_chart->setTitle(cim);
}

void GrafikonRajz::tengelyesRajzolas(const GrafikonEredmeny &eredmeny, const GrafikonRajzMod &mod,
                                     const std::function<void(int)> &kattintas)
{
    const QString cim = eredmeny.teljesCim();
    QStringList kategoriak;
    // The categories come from the last series; the other series' points are placed by position
    // against them.
    for (const GrafikonPont &p : eredmeny.sorozatok.last().pontok)
        kategoriak << p.felirat.trimmed();
    auto *x = new QBarCategoryAxis;
    x->append(kategoriak);
    auto *y = new QValueAxis;
    y->setTitleText(eredmeny.tengelyCim);
    y->setLabelFormat(u"%.0f"_s);
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);

    const qsizetype n = eredmeny.sorozatok.size();
    // Both bounds start at zero, so the axis range always contains zero.
    double also = 0;
    double felso = 0;
    // The chosen year alone in automatic colours: each bar in its point's colour, one bar set per
    // point stacked on the others' zeros (a bar set has one colour).
    const bool pontonkent =
        mod.stilus == GrafikonStilus::Oszlop && mod.pontonkent && mod.elozo == 0 && n == 1;
    QAbstractBarSeries *oszlopok = nullptr;
    if (mod.stilus == GrafikonStilus::Oszlop)
        oszlopok = pontonkent ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries) : new QBarSeries;
    for (qsizetype i = 0; i < n; ++i) {
        const GrafikonSorozat &s = eredmeny.sorozatok.at(i);
        // The last series gets index 3 and earlier ones count down. With n=2, i=0 gets 2 and i=1
        // gets 3.
        const int index = int(3 - (n - 1 - i));
        QAbstractSeries *sorozat = evSorozat(s, index, mod, oszlopok, pontonkent, {x, y}, kattintas);
        for (qsizetype p = 0; p < s.pontok.size(); ++p) {
            const double v = ErtekSzam(s.pontok.at(p).ertek);
            // The range covers every value, even points whose mark is hidden.
            also = qMin(also, v);
            felso = qMax(felso, v);
            // A point without figures carries no mark.
            if (!mod.jelLathato[size_t(index)] || s.pontok.at(p).ertek.isZero())
                continue;
            double hely = double(p);
            if (oszlopok)
                hely += -0.4 + (double(i) + 0.5) * 0.8 / double(n);
            m_jelLista << Jel{nullptr, QPointF(hely, v), sorozat,
                              PontFelirat(s.pontok.at(p), s.pontok, mod.szazalek)};
        }
    }
    if (oszlopok) {
        // Matches the 0.8 group width used for the mark offsets above.
        oszlopok->setBarWidth(0.8);
        m_chart->addSeries(oszlopok);
        oszlopok->attachAxis(x);
        oszlopok->attachAxis(y);
    }
    // Room above and below for the marks.
    const double tartalek = (felso - also) * 0.12;
    // All-zero data gives a 0..1 range, so the axis never has zero span.
    y->setRange(also < 0 ? also - tartalek : 0, felso > 0 ? felso + tartalek : 1);
    y->applyNiceNumbers();
    // The legend is shown only when earlier years are drawn too.
    m_chart->legend()->setVisible(mod.elozo > 0);
    m_chart->setTitle(cim);

    // Items are created after the axes have ranges, so mapToPosition gives real places.
    jelekFelrakasa();
}

QAbstractSeries *GrafikonRajz::evSorozat(const GrafikonSorozat &s, int index, const GrafikonRajzMod &mod,
                                         QAbstractBarSeries *oszlopok, bool pontonkent,
                                         const std::array<QAbstractAxis *, 2> &tengelyek,
                                         const std::function<void(int)> &kattintas)
{
    const QColor szin = mod.szinek[size_t(index)];
    QAbstractSeries *sorozat = nullptr;
    if (pontonkent) {
        // For three points, the set for p=1 holds {0, v1, 0}.
        for (qsizetype p = 0; p < s.pontok.size(); ++p) {
            auto *set = new QBarSet(s.pontok.at(p).felirat.trimmed());
            set->setColor(PontSzin(s.pontok.at(p)));
            set->setPen(Qt::NoPen);
            for (qsizetype q = 0; q < s.pontok.size(); ++q)
                set->append(q == p ? ErtekSzam(s.pontok.at(p).ertek) : 0.0);
            oszlopok->append(set);
            QObject::connect(set, &QBarSet::clicked, m_chart, [kattintas, index] { kattintas(index); });
        }
        // The bar series itself is returned so that marks can be mapped through it.
        sorozat = oszlopok;
    } else if (oszlopok) {
        auto *set = new QBarSet(s.cim);
        set->setColor(szin);
        set->setBorderColor(szin);
        for (const GrafikonPont &p : s.pontok)
            set->append(ErtekSzam(p.ertek));
        oszlopok->append(set);
        QObject::connect(set, &QBarSet::clicked, m_chart, [kattintas, index] { kattintas(index); });
        sorozat = oszlopok;
    } else {
        auto *vonal = new QLineSeries;
        vonal->setName(s.cim);
        // X values are category indices 0..count-1, matching the category axis positions.
        for (qsizetype p = 0; p < s.pontok.size(); ++p)
            vonal->append(double(p), ErtekSzam(s.pontok.at(p).ertek));
        if (mod.stilus == GrafikonStilus::Terulet) {
            // The line becomes the area's upper boundary.
            auto *terulet = new QAreaSeries(vonal);
            terulet->setName(s.cim);
            terulet->setBrush(szin);
            terulet->setPen(QPen(Qt::gray));
            QObject::connect(terulet, &QAreaSeries::clicked, m_chart,
                             [kattintas, index] { kattintas(index); });
            sorozat = terulet;
        } else {
            vonal->setPen(QPen(szin.darker(130), 3));
            QObject::connect(vonal, &QLineSeries::clicked, m_chart, [kattintas, index] { kattintas(index); });
            sorozat = vonal;
        }
        // Lines and areas are added and attached here; the caller adds the bar series once every
        // set is in.
        m_chart->addSeries(sorozat);
        for (QAbstractAxis *t : tengelyek)
            sorozat->attachAxis(t);
    }
    return sorozat;
}

void GrafikonRajz::jelekFelrakasa()
{
    for (Jel &j : m_jelLista) {
        // The background rectangle is a chart child, and the text is a child of the rectangle, so
        // deleting the rectangle removes both.
        auto *hatter = new QGraphicsRectItem(m_chart);
        hatter->setBrush(JelHatter);
        hatter->setPen(QPen(Qt::gray));
        auto *szoveg = new QGraphicsSimpleTextItem(j.szoveg, hatter);
        QFont betu = szoveg->font();
        betu.setPointSize(8);
        szoveg->setFont(betu);
        const QRectF r = szoveg->boundingRect();
        // Pads the text by 2 px horizontally and 1 px vertically.
        hatter->setRect(r.adjusted(-2, -1, 2, 1));
        // A z-value of 10 keeps the marks above the series.
        hatter->setZValue(10);
        j.elem = hatter;
    }
    jelekElhelyezese();
}

void GrafikonRajz::jelekElhelyezese()
{
    for (const Jel &j : m_jelLista) {
        // Records whose items are not built yet are skipped.
        if (!j.elem)
            continue;
        const QPointF p = m_chart->mapToPosition(j.pont, j.sorozat);
        const QRectF r = j.elem->boundingRect();
        // A negative value puts its mark 4 px below the point; any other value puts it 4 px above.
        const double dy = j.pont.y() < 0 ? 4 : -r.height() - 4;
        // Subtracting r.left() and r.top() accounts for the padded rectangle's negative origin, so
        // the mark is centred horizontally on the point.
        j.elem->setPos(p.x() - r.width() / 2 - r.left(), p.y() + dy - r.top());
    }
}

QStringList GrafikonRajz::jelek() const
{
    QStringList l;
    // For a pie, the marks are the labels of the visible slices.
    if (m_stilus == GrafikonStilus::Kor) {
        for (QAbstractSeries *s : m_chart->series())
            if (auto *pie = qobject_cast<QPieSeries *>(s))
                for (QPieSlice *slice : pie->slices())
                    if (slice->isLabelVisible())
                        l << slice->label();
        return l;
    }
    for (const Jel &j : m_jelLista)
        l << j.szoveg;
    return l;
}

} // namespace tb
