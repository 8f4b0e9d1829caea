/*
 * Finds the texts in one window that would be drawn cut off. levagottSzovegek walks the window's
 * visible descendants, skipping those that belong to another top-level window, and sends labels
 * without a pixmap, buttons and header views to a check for their kind. Each check measures the
 * text with the widget's font and places it with tintaHelye where the widget draws it. That place
 * is grown upward by however far the accented capitals reach above the ascent, then compared with
 * lathatoResz, the widget's rectangle clipped by every ancestor up to the window. Each misfit adds
 * one message built by hiba to the list that all the checks share.
 */
#include "szovegfer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

namespace {

// The part of `w` (in its own coordinates) that its parents up to the window leave visible.
QRect lathatoResz(const QWidget *w)
{
    const QWidget *ablak = w->window();
    const QPoint hely = w->mapTo(ablak, QPoint(0, 0));
    // Start from the widget's rectangle in window coordinates, then intersect it with each
    // ancestor's rectangle in the same coordinates, so any smaller ancestor trims it.
    QRect r(hely, w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(ablak, QPoint(0, 0)), p->size());
        if (p == ablak)
            break;
    }
    // Back to the widget's own coordinates, to match contentsRect() and rect(); e.g. a 60x30
    // widget at (10,20) whose parent is 50 wide from x 0 gives (10,20,40,30), then (0,0,40,30).
    return r.translated(-hely);
}

// The room a text block of `meret` takes inside `terulet` when aligned by `igazitas`, with the
// capital accents above its first line: where its ink goes from top to bottom and left to right.
QRect tintaHelye(const QFontMetrics &fm, const QRect &terulet, Qt::Alignment igazitas, const QSize &meret)
{
    int y = terulet.top();
    // bottom() is inclusive, hence the +1; e.g. for an area with top 0 and height 20 and a block
    // 14 high, bottom alignment gives y 6 and centring gives y 3.
    if (igazitas & Qt::AlignBottom)
        y = terulet.bottom() + 1 - meret.height();
    else if (igazitas & Qt::AlignVCenter)
        y = terulet.top() + (terulet.height() - meret.height()) / 2;
    int x = terulet.left();
    if (igazitas & Qt::AlignRight)
        x = terulet.right() + 1 - meret.width();
    else if (igazitas & Qt::AlignHCenter)
        x = terulet.left() + (terulet.width() - meret.width()) / 2;
    // The accents may reach above the line's ascent.
    const int ekezet = -fm.tightBoundingRect(QString::fromUtf16(MagasBetuk)).top();
    // Only the part above the ascent needs extra room; e.g. accents reaching 15 with an ascent of
    // 13 move the top up by 2 and make the block 2 taller, while a font whose ascent covers them
    // adds 0.
    const int felul = std::max(0, ekezet - fm.ascent());
    return QRect(x, y - felul, meret.width(), meret.height() + felul);
}

// Names the widget by objectName, or by its class name when it has none, then gives the size
// needed and the size available.
QString hiba(const QWidget *w, const QString &szoveg, const QSize &kell, const QSize &van)
{
    const QString nev =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return u"%1: \"%2\" needs %3 x %4, has %5 x %6"_s.arg(nev, szoveg)
        .arg(kell.width())
        .arg(kell.height())
        .arg(van.width())
        .arg(van.height());
}

void cimke(QLabel *l, QStringList &hibak)
{
    QString szoveg = l->text();
    // Text that is not plain and looks like markup is measured as the plain text it displays, so
    // its tags do not add width.
    if (szoveg.isEmpty() || (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(szoveg))) {
        QTextDocument d;
        d.setHtml(szoveg);
        szoveg = d.toPlainText();
    }
    // A label that shows only whitespace draws nothing that could be cut.
    if (szoveg.trimmed().isEmpty())
        return;
    const QFontMetrics fm(l->font());
    // The text area is the contents rect less the label's margin on each side.
    QRect terulet = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int tores = l->wordWrap() ? Qt::TextWordWrap : 0;
    // A word-wrapped label is measured at the area's width, so its height grows with the wrapped
    // lines; otherwise a practically unbounded width (1 << 20) keeps each line whole and gives its
    // full width.
    const QSize meret =
        fm.boundingRect(QRect(0, 0, l->wordWrap() ? terulet.width() : 1 << 20, 1 << 20), tores, szoveg)
            .size();
    const QRect tinta = tintaHelye(fm, terulet, l->alignment(), meret);
    const QRect lathato = lathatoResz(l);
    // The reported available size is the visible part limited to the text area, not the whole
    // label.
    if (!lathato.contains(tinta))
        hibak << hiba(l, szoveg, tinta.size(), lathato.intersected(terulet).size());
}

void gomb(QAbstractButton *b, QStringList &hibak)
{
    QString szoveg = b->text();
    // Mnemonic ampersands are dropped for the emptiness test and the message; the measurement
    // below uses the raw text with TextShowMnemonic instead.
    szoveg.remove(u'&');
    if (szoveg.trimmed().isEmpty())
        return;
    auto *tool = qobject_cast<QToolButton *>(b);
    // A tool button showing only its icon draws no text.
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return;
    const QFontMetrics fm(b->font());
    const QRect lathato = lathatoResz(b);
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
        // The box and its text side by side, as the style measures them.
        const QSize kell = b->sizeHint();
        // Check and radio buttons are judged by their sizeHint width, which includes the
        // indicator, and by one line of the font's height.
        if (lathato.width() < kell.width() || lathato.height() < fm.height())
            hibak << hiba(b, szoveg, kell, lathato.size());
        return;
    }
    // The text, centred on the button, clear of the frame the style draws at its sides.
    const int keret = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 1;
    const QSize meret =
        fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextShowMnemonic, b->text()).size();
    const QRect tinta = tintaHelye(fm, b->rect(), Qt::AlignCenter, meret);
    // Both tests are needed: the ink must lie in the visible part, and the text with both frames
    // must fit the button's width even when the button is fully visible.
    if (!lathato.contains(tinta) || meret.width() + 2 * keret > b->width())
        hibak << hiba(b, szoveg, QSize(meret.width() + 2 * keret, tinta.height()), lathato.size());
}

void fejlec(QHeaderView *h, QStringList &hibak)
{
    // Only horizontal headers with a model are checked, since the texts come from the model's
    // horizontal header data.
    if (h->orientation() != Qt::Horizontal || !h->model())
        return;
    const QFontMetrics fm(h->font());
    const int margo = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QRect lathato = lathatoResz(h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        const QString szoveg = h->model()->headerData(i, Qt::Horizontal).toString();
        if (szoveg.isEmpty())
            continue;
        // A section spans the header's full height at its viewport position; the style's header
        // margin is kept clear on both sides of it.
        const QRect resz(h->sectionViewportPosition(i), 0, h->sectionSize(i), h->height());
        const QRect terulet = resz.adjusted(margo, 0, -margo, 0);
        const QRect tinta = tintaHelye(fm, terulet, Qt::AlignCenter, fm.size(0, szoveg));
        // A heading scrolled out of sight is whole when scrolled to.
        if (!resz.intersects(lathato))
            continue;
        // A section in sight must hold the ink between its margins, and the ink must not stick out
        // above or below the header's visible part.
        if (!terulet.contains(tinta) || tinta.top() < lathato.top() || tinta.bottom() > lathato.bottom())
            hibak << hiba(h, szoveg, tinta.size() + QSize(2 * margo, 0), resz.size());
    }
}

} // namespace

QStringList levagottSzovegek(QWidget *ablak)
{
    QStringList hibak;
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        // Hidden widgets and those in another top-level window, such as a child dialog, are left
        // out of this window's check.
        if (!w->isVisible() || w->window() != ablak)
            continue;
        // A label showing a pixmap matches none of the branches, so it is skipped.
        if (auto *l = qobject_cast<QLabel *>(w); l && l->pixmap().isNull())
            cimke(l, hibak);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            gomb(b, hibak);
        else if (auto *h = qobject_cast<QHeaderView *>(w))
            fejlec(h, hibak);
    }
    return hibak;
}

} // namespace tb::test
