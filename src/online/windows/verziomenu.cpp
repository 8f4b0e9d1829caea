/*
 * Builds the version menu from the current settings and opens it as a popup. VerzioMenuFeltoltes
 * adds the entries and ties each one to its work. VerzioMenuMegnyitasa fills a fresh menu for each
 * opening, so the switch entries match the settings stored at that moment.
 */
#include "verziomenu.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "frissiteskereses.h"

#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace tb {

void VerzioMenuFeltoltes(QMenu &menu, AppContext &context)
{
    const Beallitasok beallitasok = context.beallitasok();
    const bool automatikus = beallitasok.get(beallitas::FrissitesekKeresese);
    const bool uzenetek = beallitasok.get(beallitas::RendszeruzenetekEngedelyezese);
    // Each entry's work captures the context by reference, so the context must outlive the menu.
    // The connection ends with the menu.
    const auto pont = [&](const QString &nev, const QString &felirat, auto munka) {
        QAction *a = menu.addAction(felirat);
        a->setObjectName(nev);
        QObject::connect(a, &QAction::triggered, &menu, [&context, munka] { munka(context); });
    };
    pont(u"UjVerzioKeresese"_s, u"Új verzió keresése az Interneten"_s,
         [](AppContext &c) { online::UjVerzioKeresese(c); });
    if (automatikus)
        pont(u"AutomatikusKeresesKi"_s, u"Frissítések automatikus keresésének kikapcsolása"_s,
             [](AppContext &c) { online::AutomatikusKeresesBeallitasa(c, false); });
    else
        pont(u"AutomatikusKeresesBe"_s, u"Frissítések automatikus keresésének bekapcsolása"_s,
             [](AppContext &c) { online::AutomatikusKeresesBeallitasa(c, true); });
    if (uzenetek)
        pont(u"RendszeruzenetekLetiltasa"_s, u"Távoli rendszerüzenetek letiltása"_s,
             [](AppContext &c) { online::RendszeruzenetekBeallitasa(c, false); });
    else
        pont(u"RendszeruzenetekEngedelyezese"_s, u"Távoli rendszerüzenetek engedélyezése"_s,
             [](AppContext &c) { online::RendszeruzenetekBeallitasa(c, true); });
}

void VerzioMenuMegnyitasa(AppContext &context, QWidget *szulo, const QPoint &hol)
{
    // A fresh menu on the stack for each opening; it is gone once exec() returns.
    QMenu menu(szulo);
    menu.setObjectName(u"PopupVerzio"_s);
    VerzioMenuFeltoltes(menu, context);
    menu.exec(hol);
}

} // namespace tb
