/*
 * Moves remembered window sizes and run-time positions between stored text and widgets. A size is
 * read and written through the user settings under a key built from the window's object name;
 * positions share one '|'-joined list in the run state. MeretErtelmezes and PozicioKereses parse
 * that text, PozicioBeallitas rebuilds the list, and the load and save functions apply the results
 * to a QWidget, with saving a size also saving the position.
 */
#include "ablakmeret.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "registry.h"

#include <QStringList>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace tb {

// Input is trimmed and "MAX" is matched in any case, so " max " means maximised; "800 x 600" gives
// 800x600, while a zero, negative or missing side gives nothing.
std::optional<TaroltMeret> MeretErtelmezes(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.compare(u"MAX"_s, Qt::CaseInsensitive) == 0)
        return TaroltMeret{true, {}};
    // Splits at the first 'x' of either case, so "800x600x2" fails because "600x2" is not a
    // number.
    const qsizetype x = t.indexOf(u'x', 0, Qt::CaseInsensitive);
    if (x < 0)
        return std::nullopt;
    bool okW = false;
    bool okH = false;
    const int w = t.left(x).trimmed().toInt(&okW);
    const int h = t.mid(x + 1).trimmed().toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0)
        return std::nullopt;
    return TaroltMeret{false, QSize(w, h)};
}

QString PozicioBeallitas(const QString &lista, const QString &nev, QPoint pozicio)
{
    QStringList bejegyzesek;
    const QString elotag = nev + u'=';
    // Drops every earlier entry with this name, so each name appears once in the list.
    for (const QString &b : lista.split(u'|', Qt::SkipEmptyParts)) {
        if (!b.startsWith(elotag))
            bejegyzesek << b;
    }
    // For example, list "B=1,2|" with "A" at (5,6) becomes "A=5,6|B=1,2|".
    bejegyzesek.prepend(elotag + QString::number(pozicio.x()) + u',' + QString::number(pozicio.y()));
    return bejegyzesek.join(u'|') + u'|';
}

std::optional<QPoint> PozicioKereses(const QString &lista, const QString &nev)
{
    const QString elotag = nev + u'=';
    for (const QString &b : lista.split(u'|', Qt::SkipEmptyParts)) {
        if (!b.startsWith(elotag))
            continue;
        // Only the first entry for the name counts; if it is malformed, the search ends with
        // nothing instead of trying later entries.
        const QStringList xy = b.mid(elotag.size()).split(u',');
        bool okX = false;
        bool okY = false;
        const int x = xy.value(0).toInt(&okX);
        const int y = xy.value(1).toInt(&okY);
        if (xy.size() == 2 && okX && okY)
            return QPoint(x, y);
        return std::nullopt;
    }
    return std::nullopt;
}

void AblakMeretBetoltes(QWidget *ablak, AppContext &context)
{
    const std::optional<TaroltMeret> m =
        MeretErtelmezes(context.beallitasok().read(beallitas::AblakMeret(ablak->objectName())));
    if (!m)
        return;
    if (m->maximalt) {
        ablak->setWindowState(ablak->windowState() | Qt::WindowMaximized);
        return;
    }
    // Clears a maximised state first, so the stored size applies to a normal window.
    ablak->setWindowState(ablak->windowState() & ~Qt::WindowMaximized);
    ablak->resize(m->meret);
}

void AblakMeretMentes(QWidget *ablak, AppContext &context)
{
    const QString ertek = ablak->isMaximized()
                              ? u"MAX"_s
                              : QString::number(ablak->width()) + u'x' + QString::number(ablak->height());
    context.beallitasok().write(beallitas::AblakMeret(ablak->objectName()), ertek);
    AblakPozicioMentes(ablak, context);
}

void AblakPozicioMentes(QWidget *ablak, AppContext &context)
{
    context.allapot.ablakPoziciokRogzitese(
        PozicioBeallitas(context.allapot.AblakPoziciok(), ablak->objectName(), ablak->pos()));
}

bool AblakPozicioBetoltes(QWidget *ablak, AppContext &context)
{
    const std::optional<QPoint> p = PozicioKereses(context.allapot.AblakPoziciok(), ablak->objectName());
    if (!p)
        return false;
    ablak->move(*p);
    return true;
}

} // namespace tb
