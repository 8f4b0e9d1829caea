/*
 * Builds the first-start dialog: an introduction, a two-column grid of three option buttons each
 * beside its explanation, a key hint and an exit button. Clicking an option stores its Valasztas
 * and accepts the dialog. Closing it any other way leaves the choice at Nincs for the caller to
 * read through valasztas().
 */
#include "elsoinditasform.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TElsoInditasForm::TElsoInditasForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"ElsoInditasForm"_s, u"Üdvözöljük a Tallerbox házipénztár programban!"_s,
                  u"elso_inditas.htm"_s, parent)
{
    setPozicioMemoria(false);
    setMinimumWidth(620);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    auto *bevezeto =
        new QLabel(u"A program cégenként vezeti a házipénztárat: minden cégnek saját könyve van, "
                   u"benne a pénzmozgásokkal, a törzsadatokkal és a cég beállításaival. Ezen a "
                   u"gépen még nincs egyetlen cég sem. Hogyan kezd hozzá?"_s,
                   torzs());
    bevezeto->setObjectName(u"BevezetoLabel"_s);
    bevezeto->setWordWrap(true);
    layout->addWidget(bevezeto);

    auto *racs = new QGridLayout;
    racs->setColumnStretch(1, 1);
    racs->setHorizontalSpacing(14);
    racs->setVerticalSpacing(12);
    int sor = 0;
    // Each call appends one grid row, with the button in column 0 aligned to the top and its
    // explanation in column 1. Column 1 is the only stretching column, so it takes the extra
    // width. The row counter is captured by reference, so successive calls fill rows 0, 1 and 2.
    const auto lehetoseg = [&](const QString &nev, const QString &felirat, const QString &magyarazat,
                               Valasztas v) {
        auto *gomb = new QPushButton(felirat, torzs());
        gomb->setObjectName(nev);
        gomb->setMinimumWidth(230);
        // Enter presses the button with the focus.
        gomb->setAutoDefault(true);
        auto *leiras = new QLabel(magyarazat, torzs());
        leiras->setObjectName(nev + u"Leiras"_s);
        leiras->setWordWrap(true);
        // Screen readers read the sentence with the button.
        gomb->setAccessibleDescription(magyarazat);
        // v is captured by value, so each button reports its own choice rather than the last one
        // added.
        connect(gomb, &QPushButton::clicked, this, [this, v] { valaszt(v); });
        racs->addWidget(gomb, sor, 0, Qt::AlignTop);
        racs->addWidget(leiras, sor, 1);
        ++sor;
        return gomb;
    };
    // The first button is kept so it can take the focus once the window is built.
    QPushButton *elso =
        lehetoseg(u"UjKonyvekBtn"_s, u"&Új könyvek ezen a gépen"_s,
                  u"Rögzíti az első céget, és elkezdi vezetni a házipénztárát. Az adatok ezen a "
                  u"számítógépen maradnak."_s,
                  Valasztas::UjKonyvek);
    lehetoseg(u"VisszatoltesBtn"_s, u"&Visszatöltés mentésből"_s,
              u"Egy korábban, akár másik gépen készült teljes rendszermentést (.grs) tölt vissza: minden cég "
              u"és felhasználó visszakerül, a mentés ellenőrzése után."_s,
              Valasztas::Visszatoltes);
    lehetoseg(u"KiszolgaloBtn"_s, u"&Kiszolgálón tárolt könyvek"_s,
              u"A könyvek egy közös PostgreSQL-kiszolgálón vannak, amelyet több gép használ: megadja a "
              u"kiszolgáló adatait, és a program onnan dolgozik."_s,
              Valasztas::Kiszolgalo);
    layout->addLayout(racs);
    auto *billentyuk = new QLabel(u"A lehetőségek között a Tab billentyűvel léphet, az Enter vagy a szóköz "
                                  u"választ. Súgó: F1, kilépés: Esc."_s,
                                  torzs());
    billentyuk->setObjectName(u"BillentyukLabel"_s);
    billentyuk->setWordWrap(true);
    layout->addWidget(billentyuk);
    layout->addStretch(1);

    gombsor()->addStretch(1);
    // The exit button only rejects, leaving m_valasztas at Nincs.
    megseGomb(u"MegseBtn"_s, u"Kilépés"_s);
    // With auto-default buttons, Enter at once picks new books on this computer.
    elso->setFocus();
}

void TElsoInditasForm::valaszt(Valasztas v)
{
    // Stored before accept(), so the value is ready when the caller's exec() returns.
    m_valasztas = v;
    accept();
}

} // namespace tb
