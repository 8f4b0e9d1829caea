// The browse grid of the list windows over a small list held in memory: sorting by title click
// and by the sort menu, the incremental search and what starts it, Home/End and the change
// action, the stored column layout, the place kept across rebuilds, the current-row colour and
// the fonts. Also the journal's row colour rule that the register and its export share.

#include "appcontext.h"
#include "beallitasok.h"
#include "naplomodell.h"
#include "racs.h"
#include "racsakadalymentes.h"
#include "racsmodell.h"
#include "registry.h"
#include "sorszin.h"
#include "szinsema.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using tb::RacsOszlop;
using tb::TRacs;
using tb::TRacsModell;

namespace {

// One record of the in-memory list: id is the row identity the grid keeps its place by, datum may
// be an invalid QDate to stand for a missing date, and osszeg is a whole amount in forints.
struct Sor
{
    qint64 id;
    QString nev;
    QDate datum;
    int osszeg;
};

// Names, dates (one missing), amounts, a column the workstation computes and a hidden ID.
// Row 3 asks for a colour of its own, as the journal's rows do.
class ProbaModell final : public TRacsModell
{
public:
    // Each column is given as field, header text and width in characters, then optionally
    // alignment and two flags: CALC sets the first flag, and the tests show it neither sorts nor
    // searches. ID clears the second flag, and the grid, the sort menu, the layout text and the
    // accessible table all leave it out.
    explicit ProbaModell(QObject *parent = nullptr)
        : TRacsModell({{u"NEV"_s, u"Név"_s, 30},
                       {u"DATUM"_s, u"Dátum"_s, 12},
                       {u"OSSZEG"_s, u"Összeg"_s, 9, Qt::AlignRight | Qt::AlignVCenter},
                       {u"CALC"_s, u"Számított"_s, 8, Qt::AlignLeft | Qt::AlignVCenter, true},
                       {u"ID"_s, u"ID"_s, 6, Qt::AlignRight | Qt::AlignVCenter, false, false}},
                      parent)
    {
    }
    void beallit(QList<Sor> sorok)
    {
        // The new list is assigned only inside the callback handed to adatcsere rather than
        // directly; modellProba and aktualisSorSzin watch this model with
        // QAbstractItemModelTester, so the swap has to go through the base class's data-change
        // path.
        adatcsere([&] { m_sorok = std::move(sorok); });
    }

protected:
    // Source row and ID lookups use at(), so a row index outside the list is a precondition
    // breach; rows past the end are never asked for here.
    int forrasSorokSzama() const override { return int(m_sorok.size()); }
    qint64 forrasId(int sor) const override { return m_sorok.at(sor).id; }
    // Raw values used for sorting and searching, not the shown text: a missing date becomes an
    // invalid QVariant (sorted first ascending, last descending in rendezesFejleccel), and CALC
    // repeats 'x' as many times as the ID, e.g. ID 3 gives "xxx".
    QVariant forrasErtek(int sor, int oszlop) const override
    {
        const Sor &s = m_sorok.at(sor);
        switch (oszlop) {
        case 0:
            return s.nev;
        case 1:
            return s.datum.isValid() ? QVariant(s.datum) : QVariant();
        case 2:
            return s.osszeg;
        case 3:
            return QString(u'x').repeated(int(s.id));
        case 4:
            return s.id;
        default:
            return {};
        }
    }
    QColor sorHatter(int sor) const override
    {
        // An invalid QColor means "no colour of its own"; only the row with ID 3 (Ostor Zrt.) is
        // green, which aktualisSorSzin uses to see the current-row colour take precedence.
        return m_sorok.at(sor).id == 3 ? QColor(Qt::green) : QColor();
    }
    // Amounts are shown grouped with their unit, as the journal shows them: "1 500 Ft".
    QString forrasSzoveg(int sor, int oszlop) const override
    {
        if (oszlop != 2)
            return TRacsModell::forrasSzoveg(sor, oszlop);
        QString szamjegyek = QString::number(m_sorok.at(sor).osszeg);
        for (qsizetype i = szamjegyek.size() - 3; i > 0; i -= 3)
            szamjegyek.insert(i, QChar(0xA0));
        return szamjegyek + u" Ft"_s;
    }

private:
    QList<Sor> m_sorok;
};

// Four rows picked so that Hungarian name order (Ábel, alma, Ostor, Őz) differs from plain
// code-point order, one date is missing, and the amounts 1500, 100, 1300 and 200 sort differently
// from the names.
const QList<Sor> AlapSorok{{1, u"Őz Kft."_s, QDate(2026, 1, 5), 1500},
                           {2, u"alma Bt."_s, QDate(2026, 3, 1), 100},
                           {3, u"Ostor Zrt."_s, QDate(), 1300},
                           {4, u"Ábel és Fia"_s, QDate(2025, 11, 20), 200}};

// Types the text into the widget, one key at a time (accented letters too).
void gepel(QWidget *w, const QString &szoveg)
{
    // The key code comes from the upper-cased character while the event text keeps the real case,
    // so 'ő' is sent as the key of 'Ő' with text "ő"; the search therefore sees exactly the typed
    // letter.
    for (const QChar c : szoveg)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Registry key under which the grid stores its column layout; elrendezesMentesBetoltes checks it
// as the "GridParameter" entry named "Próba lista".
const tb::beallitas::KulcsPeldany Kulcs = tb::beallitas::GridParameter(u"Próba lista"_s);

// A window with the search row and the grid, as the list windows lay them out.
struct Ablak
{
    // Builds the window the way the list windows do: the search row above the grid, both children
    // of the dialog, which therefore owns and deletes the model and the grid.
    explicit Ablak(tb::test::TestEnv &env, const QList<Sor> &sorok = AlapSorok)
    {
        auto *layout = new QVBoxLayout(&dialog);
        modell = new ProbaModell(&dialog);
        racs = new TRacs(env.context(), modell, Kulcs, &dialog);
        layout->addWidget(racs->keresoSor());
        layout->addWidget(racs);
        dialog.resize(700, 400);
        // The sort is set before the first fill, so the rows arrive already ordered by name; the 0
        // passed to ujraepites asks for no particular row, which helyMegtartasa shows lands on the
        // first row.
        racs->setRendezes(u"NEV"_s, Qt::AscendingOrder);
        racs->ujraepites([&] { modell->beallit(sorok); }, 0);
        // Shown, activated and focused so key clicks reach the grid; tests that depend on real
        // window activation still wait with qWaitForWindowActive.
        dialog.show();
        dialog.activateWindow();
        racs->setFocus();
    }
    // The model itself is reordered by sorting, so walking its rows gives the names in the order
    // the grid shows them.
    QStringList nevek() const
    {
        QStringList l;
        for (int r = 0; r < modell->rowCount(); ++r)
            l << modell->cellaSzoveg(r, 0);
        return l;
    }
    void fejlecKattintas(int oszlop)
    {
        QHeaderView *fejlec = racs->horizontalHeader();
        // Clicks 5 pixels into the section, taken by logical index, at mid height, so the right
        // column is hit even after sections have been moved.
        QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {},
                          QPoint(fejlec->sectionViewportPosition(oszlop) + 5, fejlec->height() / 2));
    }
    // The visible fields in display order.
    QStringList oszlopok() const
    {
        QStringList l;
        const QHeaderView *fejlec = racs->horizontalHeader();
        // Walks visual positions and maps each to its logical column, so moved sections come out
        // where they stand and hidden ones are skipped.
        for (int v = 0; v < fejlec->count(); ++v)
            if (!fejlec->isSectionHidden(fejlec->logicalIndex(v)))
                l << modell->oszlop(fejlec->logicalIndex(v)).mezo;
        return l;
    }
    QLineEdit *kereso() const { return racs->keresoMezo(); }
    QString info() const { return racs->keresesInfo()->text(); }

    // Declared first so the dialog exists before the constructor creates modell and racs as its
    // children; both pointers are owned by the dialog.
    QDialog dialog;
    ProbaModell *modell;
    TRacs *racs;
};

} // namespace

class TestAppGrid : public QObject
{
    Q_OBJECT

private slots:
    void modellProba();
    // Qt Test pairs each "_data" slot with the slot of the same name and runs that slot once for
    // every newRow.
    void rendezesFejleccel_data();
    void rendezesFejleccel();
    void rendezesMenu();
    void rendezesMenuLegfeljebb255();
    void kereses_indito_data();
    void kereses_indito();
    void keresesGepelesre();
    void keresesErtekSzerint_data();
    void keresesErtekSzerint();
    void keresesOsszegOszlopban();
    void keresesSzamitottOszlopban();
    void keresesElhagyasa();
    void homeEndEsValtoztatas();
    void elrendezesMentesBetoltes();
    void alapSzelessegMintakbol();
    void elrendezesBetoltesiSzabalyok_data();
    void elrendezesBetoltesiSzabalyok();
    void helyMegtartasa_data();
    void helyMegtartasa();
    void aktualisSorSzin_data();
    void aktualisSorSzin();
    void betuk_data();
    void betuk();
    void naploSorSzin_data();
    void naploSorSzin();
    void akadalymentesTabla();
    void listaModell();
};

// Puts the model through sorting, the current-row colour, shrinking and emptying under
// QAbstractItemModelTester, which fails the test on any inconsistent model signal.
void TestAppGrid::modellProba()
{
    tb::test::TestEnv env;
    ProbaModell modell;
    QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modell.beallit(AlapSorok);
    QVERIFY(modell.rendezes(u"DATUM"_s, Qt::DescendingOrder));
    modell.setAktualisSorSzin(Qt::yellow);
    // The current ID is set to 3 and then the list is cut to IDs 2, 3 and 4, so the current row
    // survives the swap.
    modell.setAktualisId(3);
    modell.beallit(AlapSorok.mid(1));
    // rendezes refuses a calculated field and an unknown field by returning false.
    QVERIFY(!modell.rendezes(u"CALC"_s, Qt::AscendingOrder));
    QVERIFY(!modell.rendezes(u"NINCS"_s, Qt::AscendingOrder));
    modell.beallit({});
    // On an empty model, id() answers 0 and idSora() answers -1, the "not found" values used
    // throughout the tests.
    QCOMPARE(modell.id(0), 0);
    QCOMPARE(modell.idSora(1), -1);
}

void TestAppGrid::rendezesFejleccel_data()
{
    // Each row gives the header clicks by logical column, then the sort field, direction and name
    // order expected afterwards.
    QTest::addColumn<QList<int>>("kattintasok");
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<int>("irany");
    QTest::addColumn<QStringList>("nevek");

    const QStringList nevSzerint{u"Ábel és Fia"_s, u"alma Bt."_s, u"Ostor Zrt."_s, u"Őz Kft."_s};
    // Date ascending: the missing date first (Ostor), then 2025-11-20 (Ábel), 2026-01-05 (Őz) and
    // 2026-03-01 (alma).
    const QStringList datumSzerint{u"Ostor Zrt."_s, u"Ábel és Fia"_s, u"Őz Kft."_s, u"alma Bt."_s};
    QTest::newRow("no click: by name, Hungarian order, case ignored")
        << QList<int>{} << u"NEV"_s << int(Qt::AscendingOrder) << nevSzerint;
    QTest::newRow("the sort column turns round")
        << QList<int>{0} << u"NEV"_s << int(Qt::DescendingOrder)
        << QStringList{u"Őz Kft."_s, u"Ostor Zrt."_s, u"alma Bt."_s, u"Ábel és Fia"_s};
    QTest::newRow("another column once: ascending, empty dates first")
        << QList<int>{1} << u"DATUM"_s << int(Qt::AscendingOrder) << datumSzerint;
    QTest::newRow("another column twice: descending, empty dates last")
        << QList<int>{1, 1} << u"DATUM"_s << int(Qt::DescendingOrder)
        << QStringList{u"alma Bt."_s, u"Őz Kft."_s, u"Ábel és Fia"_s, u"Ostor Zrt."_s};
    QTest::newRow("another column three times: ascending again")
        << QList<int>{1, 1, 1} << u"DATUM"_s << int(Qt::AscendingOrder) << datumSzerint;
    QTest::newRow("back to a column sorted before: ascending")
        << QList<int>{0, 1, 0} << u"NEV"_s << int(Qt::AscendingOrder) << nevSzerint;
    // Two clicks on the amount header give descending by value: 1500, 1300, 200, 100, not by shown
    // text.
    QTest::newRow("numbers by value")
        << QList<int>{2, 2} << u"OSSZEG"_s << int(Qt::DescendingOrder)
        << QStringList{u"Őz Kft."_s, u"Ostor Zrt."_s, u"Ábel és Fia"_s, u"alma Bt."_s};
    // A click on CALC leaves the date sort from the first click untouched.
    QTest::newRow("a calculated column does not sort")
        << QList<int>{1, 3} << u"DATUM"_s << int(Qt::AscendingOrder) << datumSzerint;
}

void TestAppGrid::rendezesFejleccel()
{
    QFETCH(QList<int>, kattintasok);
    QFETCH(QString, mezo);
    QFETCH(int, irany);
    QFETCH(QStringList, nevek);

    tb::test::TestEnv env;
    Ablak a(env);
    // The current cell starts on ID 3 in the amount column, so the checks below can show that it
    // follows its row through every reordering.
    a.racs->setCurrentIndex(a.modell->index(a.modell->idSora(3), 2)); // Ostor Zrt., amounts
    QSignalSpy rendezve(a.racs, &TRacs::rendezesValtozott);
    for (int oszlop : kattintasok)
        a.fejlecKattintas(oszlop);

    QCOMPARE(a.nevek(), nevek);
    QCOMPARE(a.racs->rendezoMezo(), mezo);
    QCOMPARE(int(a.racs->rendezoIrany()), irany);
    const QHeaderView *fejlec = a.racs->horizontalHeader();
    QCOMPARE(fejlec->sortIndicatorSection(), a.modell->mezoOszlopa(mezo));
    QCOMPARE(int(fejlec->sortIndicatorOrder()), irany);
    // The current row and column stay with their row.
    QCOMPARE(a.racs->aktualisId(), 3);
    QCOMPARE(a.racs->currentIndex().column(), 2);
    // Every click emits rendezesValtozott once except those on CALC (logical 3), e.g. {1, 3} gives
    // 2 - 1 = 1.
    QCOMPARE(rendezve.size(), int(kattintasok.size() - kattintasok.count(3)));
}

void TestAppGrid::rendezesMenu()
{
    tb::test::TestEnv env;
    Ablak a(env);
    QWidget *sor = a.racs->rendezesSor();
    QVERIFY(sor);
    // The label always names the current sort field and direction in words; its tooltip points the
    // user to the header.
    QLabel *felirat = a.racs->rendezesFelirat();
    QCOMPARE(felirat->objectName(), u"SorrendFelirat"_s);
    QCOMPARE(felirat->text(), u"Név szerint növekvő"_s);
    QCOMPARE(felirat->toolTip(), u"Kattintson a táblázat fejlécére!"_s);
    QVERIFY(sor->findChild<QLabel *>(u"LabelSorrendelotag"_s));

    // Visible, not calculated columns in display order: two entries each.
    a.racs->horizontalHeader()->moveSection(2, 0);
    // Moving amounts to the front and sorting by date descending shows that the menu follows
    // display order and marks the active entry.
    a.racs->setRendezes(u"DATUM"_s, Qt::DescendingOrder);
    QMenu *menu = a.racs->rendezesMenu();
    QCOMPARE(menu->objectName(), u"RendezPopup"_s);
    QStringList bejegyzesek;
    QStringList bejelolt;
    for (QAction *b : menu->actions()) {
        bejegyzesek << b->text() + u'=' + b->data().toString();
        if (b->isChecked())
            bejelolt << b->text();
    }
    QCOMPARE(bejegyzesek,
             (QStringList{u"Összeg (növekvő)=OSSZEG"_s, u"Összeg (csökkenő)=OSSZEG"_s, u"Név (növekvő)=NEV"_s,
                          u"Név (csökkenő)=NEV"_s, u"Dátum (növekvő)=DATUM"_s, u"Dátum (csökkenő)=DATUM"_s}));
    QCOMPARE(bejelolt, QStringList{u"Dátum (csökkenő)"_s});
    QCOMPARE(felirat->text(), u"Dátum szerint csökkenő"_s);

    // Choosing an entry sorts; the label and the marks follow.
    menu->actions().at(1)->trigger();
    // The second entry is amounts descending, so the sort switches to OSSZEG and Őz Kft. (1500)
    // comes first.
    QCOMPARE(a.racs->rendezoMezo(), u"OSSZEG"_s);
    QCOMPARE(a.racs->rendezoIrany(), Qt::DescendingOrder);
    QCOMPARE(a.nevek().first(), u"Őz Kft."_s);
    QCOMPARE(felirat->text(), u"Összeg szerint csökkenő"_s);
    // The menu is fetched again and its marks now point at the new choice, with the old date entry
    // unchecked.
    QVERIFY(a.racs->rendezesMenu()->actions().at(1)->isChecked());
    QVERIFY(!a.racs->rendezesMenu()->actions().at(5)->isChecked());
}

// 130 sortable columns would give 260 entries; the menu stops at 255, i.e. both entries of M0 to
// M126 (254) plus the ascending entry of M127.
void TestAppGrid::rendezesMenuLegfeljebb255()
{
    tb::test::TestEnv env;
    QList<RacsOszlop> oszlopok;
    for (int i = 0; i < 130; ++i)
        oszlopok << RacsOszlop{u"M"_s + QString::number(i), u"Mező "_s + QString::number(i), 5};
    // A model with columns only and no rows, since only the menu entries matter here.
    class Szeles final : public TRacsModell
    {
    public:
        using TRacsModell::TRacsModell;

    protected:
        int forrasSorokSzama() const override { return 0; }
        qint64 forrasId(int) const override { return 0; }
        QVariant forrasErtek(int, int) const override { return {}; }
    };
    QWidget szulo;
    Szeles modell(oszlopok);
    TRacs racs(env.context(), &modell, Kulcs, &szulo);
    QMenu menu;
    // Fills the menu directly with M0 ascending as the current sort and a callback that does
    // nothing, so the first entry must be checked.
    tb::RendezesMenuFeltoltes(
        &menu, &racs, u"M0"_s, [](const QString &, Qt::SortOrder) {}, Qt::AscendingOrder);
    QCOMPARE(menu.actions().size(), 255);
    QCOMPARE(menu.actions().last()->text(), u"Mező 127 (növekvő)"_s);
    QVERIFY(menu.actions().first()->isChecked());
}

void TestAppGrid::kereses_indito_data()
{
    QTest::addColumn<QString>("karakter");
    QTest::addColumn<bool>("indit");
    // Letters including the Hungarian accented ones, digits and some ASCII punctuation start a
    // search; space, tilde, letters outside the Hungarian set, tab and the euro sign do not.
    const QList<std::pair<QString, bool>> esetek{
        {u"a"_s, true},  {u"Z"_s, true},  {u"0"_s, true},   {u"!"_s, true},  {u"`"_s, true},
        {u"@"_s, true},  {u"{"_s, true},  {u"|"_s, true},   {u"}"_s, true},  {u"á"_s, true},
        {u"Ő"_s, true},  {u"ű"_s, true},  {u"ü"_s, true},   {u" "_s, false}, {u"~"_s, false},
        {u"ä"_s, false}, {u"ß"_s, false}, {u"\t"_s, false}, {u"€"_s, false}};
    // Rows are named by the character's hexadecimal code so the row names stay ASCII.
    for (const auto &[k, v] : esetek)
        QTest::newRow(qPrintable(u"U+"_s + QString::number(k.at(0).unicode(), 16))) << k << v;
}

void TestAppGrid::kereses_indito()
{
    QFETCH(QString, karakter);
    QFETCH(bool, indit);
    // KeresestIndit is the pure rule the grid uses to decide whether a typed character opens the
    // search.
    QCOMPARE(tb::KeresestIndit(karakter.at(0)), indit);
}

void TestAppGrid::keresesGepelesre()
{
    tb::test::TestEnv env;
    Ablak a(env);
    // Focus moves are checked below, which need the window truly active.
    QVERIFY(QTest::qWaitForWindowActive(&a.dialog));
    QCOMPARE(a.kereso()->objectName(), u"KeresoMezo"_s);
    QCOMPARE(a.kereso()->maxLength(), 50);
    QCOMPARE(a.racs->keresesInfo()->objectName(), u"KeresesInfoLabel"_s);
    // The search field's caption, its label.
    auto *felirat = a.racs->keresoSor()->findChild<QLabel *>(u"LabelKereses"_s);
    QVERIFY(felirat);
    QCOMPARE(felirat->text(), u"Keresés:"_s);
    QCOMPARE(felirat->buddy(), a.kereso());
    // With no search running, the info label shows the hint to start typing in a column.
    QCOMPARE(a.info(), u"(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"_s);

    // A space does not start a search.
    QTest::keyClick(a.racs, Qt::Key_Space);
    // The space stays with the grid: the field is untouched and the grid keeps focus.
    QVERIFY(a.kereso()->text().isEmpty());
    QVERIFY(a.racs->hasFocus());

    // A letter does: into the search field, caret after it, the first name beginning with it.
    gepel(a.racs, u"o"_s);
    // The starting letter ends up in the search field with the caret after it, so the following
    // keys extend the text.
    QCOMPARE(a.kereso()->text(), u"o"_s);
    QCOMPARE(a.kereso()->cursorPosition(), 1);
    QVERIFY(a.kereso()->hasFocus());
    QCOMPARE(a.info(), u"(Keresés Név szerint.)"_s);
    QCOMPARE(a.racs->aktualisId(), 3); // "Ostor Zrt."; "Őz" begins with another letter
    gepel(a.kereso(), u"Z"_s);
    QCOMPARE(a.racs->aktualisId(), 3); // nothing begins with "oz" ("Őz" has another letter): no move
    // Two backspaces empty the field of "oZ"; then "őZ" finds Őz Kft. (ID 1), case ignored.
    QTest::keyClick(a.kereso(), Qt::Key_Backspace);
    QTest::keyClick(a.kereso(), Qt::Key_Backspace);
    gepel(a.kereso(), u"őZ"_s);
    QCOMPARE(a.racs->aktualisId(), 1);
    // A text no row begins with leaves the row where it was rather than clearing it.
    gepel(a.kereso(), u"X"_s); // nothing begins with it: the row stays
    QCOMPARE(a.racs->aktualisId(), 1);

    // From another column: that column becomes the sort column, ascending.
    QTest::keyClick(a.kereso(), Qt::Key_Return);
    // Return ends the search and hands focus back to the grid.
    QVERIFY(a.racs->hasFocus());
    // Model row 0, date column: the next search runs in dates.
    a.racs->setCurrentIndex(a.modell->index(0, 1));
    gepel(a.racs, u"2"_s);
    // The typed date "2026.03" switches the sort to date ascending and lands on alma Bt.
    // (2026-03-01, ID 2) in the same column.
    gepel(a.kereso(), u"026.03"_s);
    QCOMPARE(a.racs->rendezoMezo(), u"DATUM"_s);
    QCOMPARE(a.racs->rendezoIrany(), Qt::AscendingOrder);
    QCOMPARE(a.info(), u"(Keresés Dátum szerint.)"_s);
    QCOMPARE(a.racs->aktualisId(), 2);
    QCOMPARE(a.racs->currentIndex().column(), 1);
}

// Rows give a raw value, the text the cell shows for it, what was typed and whether it counts as a
// match.
void TestAppGrid::keresesErtekSzerint_data()
{
    QTest::addColumn<QVariant>("ertek");
    QTest::addColumn<QString>("szoveg"); // as shown
    QTest::addColumn<QString>("begepelt");
    QTest::addColumn<bool>("egyezik");

    // The amount is shown as "1 234 Ft" with a no-break space, as the model's grouping produces
    // it.
    const QString ezer = u"1"_s + QChar(0xA0) + u"234 Ft"_s;
    const QVariant osszeg = QVariant::fromValue(qint64(1234));
    QTest::newRow("amount: the digits") << osszeg << ezer << u"1234"_s << true;
    QTest::newRow("amount: the beginning") << osszeg << ezer << u"12"_s << true;
    QTest::newRow("amount: grouped as shown") << osszeg << ezer << u"1 234"_s << true;
    QTest::newRow("amount: with its unit") << osszeg << ezer << u"1234 Ft"_s << true;
    // Grouping marks typed as a blank or a dot and a typed unit still match, but only from the
    // beginning: "234" does not.
    QTest::newRow("amount: a dot as grouping") << osszeg << ezer << u"1.234"_s << true;
    QTest::newRow("amount: other digits") << osszeg << ezer << u"1235"_s << false;
    QTest::newRow("amount: not the beginning") << osszeg << ezer << u"234"_s << false;
    QTest::newRow("amount: letters") << osszeg << ezer << u"abc"_s << false;
    // The unit alone or a minus sign before a positive amount does not match.
    QTest::newRow("amount: the unit alone") << osszeg << ezer << u"Ft"_s << false;
    QTest::newRow("amount: a minus sign against a positive amount") << osszeg << ezer << u"-1"_s << false;
    // A negative amount matches when its sign is typed too.
    QTest::newRow("negative amount") << QVariant(-1500) << u"-1"_s + QChar(0xA0) + u"500 Ft"_s << u"-15"_s
                                     << true;
    QTest::newRow("whole number") << QVariant(12) << u"12"_s << u"1"_s << true;

    const QVariant nap = QDate(2026, 3, 1);
    const QString napSzoveg = u"2026.03.01."_s;
    QTest::newRow("date: as shown") << nap << napSzoveg << u"2026.03.01."_s << true;
    QTest::newRow("date: year and month") << nap << napSzoveg << u"2026.03"_s << true;
    // Dates match with a one-digit month, dashes, digits only or blanks after the dots, as long as
    // they begin the same day.
    QTest::newRow("date: month in one digit") << nap << napSzoveg << u"2026.3."_s << true;
    QTest::newRow("date: with dashes") << nap << napSzoveg << u"2026-03-01"_s << true;
    QTest::newRow("date: digits only") << nap << napSzoveg << u"20260301"_s << true;
    QTest::newRow("date: blanks after the dots") << nap << napSzoveg << u"2026. 03. 01."_s << true;
    QTest::newRow("date: another month") << nap << napSzoveg << u"2026.04"_s << false;
    QTest::newRow("date: letters") << nap << napSzoveg << u"márc"_s << false;
    // For a date with time, a prefix reaching into the hour still matches.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(14, 30)))
                                   << u"2026.03.01. 14:30"_s << u"2026.03.01. 14"_s << true;

    QTest::newRow("text: case ignored") << QVariant(u"Őz Kft."_s) << u"Őz Kft."_s << u"őZ"_s << true;
    // Case is ignored but accents are not: "oz" does not find "Őz".
    QTest::newRow("text: accents count") << QVariant(u"Őz Kft."_s) << u"Őz Kft."_s << u"oz"_s << false;
    QTest::newRow("text of digits") << QVariant(u"2026-B00017"_s) << u"2026-B00017"_s << u"2026-B"_s << true;
    // An empty search text never matches.
    QTest::newRow("nothing typed") << QVariant(u"Őz Kft."_s) << u"Őz Kft."_s << QString() << false;
}

void TestAppGrid::keresesErtekSzerint()
{
    QFETCH(QVariant, ertek);
    QFETCH(QString, szoveg);
    QFETCH(QString, begepelt);
    // QTEST compares the result with the "egyezik" column of the current data row.
    QTEST(tb::RacsKeresesEgyezik(ertek, szoveg, begepelt), "egyezik");
}

// Typing an amount finds it as the user types it, not as the cell shows it.
void TestAppGrid::keresesOsszegOszlopban()
{
    tb::test::TestEnv env;
    Ablak a(env);
    QVERIFY(QTest::qWaitForWindowActive(&a.dialog));
    // The current cell is model row 0 (Ábel, by name) in the amount column.
    a.racs->setCurrentIndex(a.modell->index(0, 2));
    // The first key goes to the grid and starts the search, the others into the search field.
    gepel(a.racs, u"1"_s);
    // "13" switches the sort to amounts ascending (100, 200, 1300, 1500); 1300 is the first amount
    // beginning with it.
    gepel(a.kereso(), u"3"_s);
    QCOMPARE(a.racs->rendezoMezo(), u"OSSZEG"_s);
    QCOMPARE(a.racs->aktualisId(), 3); // 1 300 Ft
    // After Return, the next key on the grid starts a fresh search: if "13" had stayed, "131 5"
    // would match nothing and the row would stay at ID 3.
    QTest::keyClick(a.kereso(), Qt::Key_Return);
    gepel(a.racs, u"1"_s);
    // " 5" completes "1 5", typed with a blank as grouping, which matches 1500 (ID 1) while the
    // column stays on amounts.
    gepel(a.kereso(), u" 5"_s);
    QCOMPARE(a.racs->aktualisId(), 1); // 1 500 Ft
    QCOMPARE(a.racs->currentIndex().column(), 2);
}

void TestAppGrid::keresesSzamitottOszlopban()
{
    tb::test::TestEnv env;
    Ablak a(env);
    // A cell in CALC: the search is refused there.
    a.racs->setCurrentIndex(a.modell->index(1, 3));
    gepel(a.racs, u"x"_s);
    // The field turns read-only, the key is not kept and the label names the column by its header.
    QVERIFY(a.kereso()->isReadOnly());
    QVERIFY(a.kereso()->text().isEmpty());
    QCOMPARE(a.info(), u"(FIGYELEM! A(z) Számított oszlopban a keresés funkció nem használható!)"_s);
    // Further typing into the read-only field is ignored, and neither the sort nor the row moves.
    gepel(a.kereso(), u"xx"_s);
    QVERIFY(a.kereso()->text().isEmpty());
    QCOMPARE(a.racs->rendezoMezo(), u"NEV"_s);
    QCOMPARE(a.racs->currentIndex().row(), 1);
}

void TestAppGrid::keresesElhagyasa()
{
    tb::test::TestEnv env;
    Ablak a(env);
    QVERIFY(QTest::qWaitForWindowActive(&a.dialog));
    // Each pass first puts the search into the refused state on row 3 of CALC, then leaves it with
    // one of the two keys.
    for (const Qt::Key kilepes : {Qt::Key_Escape, Qt::Key_Return}) {
        a.racs->setCurrentIndex(a.modell->index(3, 3));
        gepel(a.racs, u"a"_s); // calculated column: refused
        QVERIFY(a.kereso()->isReadOnly());
        // Esc and Enter are swallowed: the window stays open, the grid gets the focus and the hint
        // and the field are as before.
        QTest::keyClick(a.kereso(), kilepes);
        // The key is taken by the search, so the dialog is neither closed by Esc nor accepted by
        // Return.
        QVERIFY(a.dialog.isVisible());
        QVERIFY(a.racs->hasFocus());
        QCOMPARE(a.info(), u"(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"_s);
        QVERIFY(!a.kereso()->isReadOnly());
    }
    // Leaving by a click elsewhere searches once more for what is in the field.
    a.racs->setCurrentIndex(a.modell->index(0, 0));
    // The text is set without typing, so no search has run yet when focus moves away.
    a.kereso()->setFocus();
    QTRY_VERIFY(a.kereso()->hasFocus());
    a.kereso()->setText(u"alm"_s);
    a.racs->setFocus();
    QTRY_VERIFY(a.racs->hasFocus());
    // Moving focus to the grid searches "alm" once, landing on alma Bt. (ID 2), and the label
    // returns to its hint.
    QCOMPARE(a.racs->aktualisId(), 2);
    QCOMPARE(a.info(), u"(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"_s);
}

void TestAppGrid::homeEndEsValtoztatas()
{
    tb::test::TestEnv env;
    Ablak a(env);
    a.racs->setCurrentIndex(a.modell->index(1, 2));
    // End and Home move to the last and first row and keep the column.
    QTest::keyClick(a.racs, Qt::Key_End);
    QCOMPARE(a.racs->currentIndex(), a.modell->index(3, 2));
    QTest::keyClick(a.racs, Qt::Key_Home);
    QCOMPARE(a.racs->currentIndex(), a.modell->index(0, 2));

    // Enter and a double click run the change action with the grid disabled.
    QList<bool> engedelyezve;
    // The action records whether the grid is enabled while it runs; both calls see false, and
    // afterwards the grid is enabled again.
    a.racs->setValtoztatas([&] { engedelyezve << a.racs->isEnabled(); });
    QTest::keyClick(a.racs, Qt::Key_Return);
    // The double click hits model row 2 in the name column.
    const QRect cella = a.racs->visualRect(a.modell->index(2, 0));
    QTest::mouseDClick(a.racs->viewport(), Qt::LeftButton, {}, cella.center());
    QCOMPARE(engedelyezve, (QList<bool>{false, false}));
    QVERIFY(a.racs->isEnabled());

    // A failing action leaves the grid usable too.
    a.racs->setValtoztatas([] { throw std::runtime_error("hiba"); });
    bool dobott = false;
    try {
        // The exception passes out of valtoztatas to the caller, yet the grid is enabled again
        // afterwards.
        a.racs->valtoztatas();
    } catch (const std::runtime_error &) {
        dobott = true;
    }
    QVERIFY(dobott);
    QVERIFY(a.racs->isEnabled());
}

void TestAppGrid::elrendezesMentesBetoltes()
{
    tb::test::TestEnv env;
    tb::RegistryStore &registry = env.context().registry();
    // Holds the layout written while the first window was open, to compare with what the second
    // window loads.
    QString mentett;
    {
        // The first window lives in its own scope, so it is destroyed before the second one is
        // built from the registry.
        Ablak a(env);
        // Nothing is stored until a column is moved or resized.
        QVERIFY(!registry.contains(true, u"GridParameter"_s, u"Próba lista"_s));
        // Layout text: one "FIELD&width|" per visible column in display order, width in
        // characters; the hidden ID has no part.
        QCOMPARE(a.racs->elrendezesSzoveg(), u"NEV&30|DATUM&12|OSSZEG&9|CALC&8|"_s);
        QHeaderView *fejlec = a.racs->horizontalHeader();
        // Resizing writes at once: DATUM (logical 1) becomes 15 characters in the stored text.
        fejlec->resizeSection(1, a.racs->karakterbolPixel(15));
        QCOMPARE(registry.read(Kulcs), u"NEV&30|DATUM&15|OSSZEG&9|CALC&8|"_s);
        // Moving amounts to the front is written too, as the new order.
        fejlec->moveSection(2, 0);
        // Hidden fields are not written.
        mentett = registry.read(Kulcs);
        QCOMPARE(mentett, u"OSSZEG&9|NEV&30|DATUM&15|CALC&8|"_s);
        // A width between two characters is stored rounded.
        fejlec->resizeSection(0, a.racs->karakterbolPixel(30) +
                                     a.racs->fontMetrics().horizontalAdvance(u'0') / 3);
        // Logical section 0 is NEV at 30 characters; a third of a digit's width more still rounds
        // to 30, so the stored text does not change.
        QCOMPARE(registry.read(Kulcs), mentett);
    }
    // The next window (and every rebuild) takes it back.
    Ablak b(env);
    // The second window restores the order and turns the stored 15 characters back into the same
    // pixel width.
    QCOMPARE(b.oszlopok(), (QStringList{u"OSSZEG"_s, u"NEV"_s, u"DATUM"_s, u"CALC"_s}));
    QCOMPARE(b.racs->horizontalHeader()->sectionSize(1), b.racs->karakterbolPixel(15));
    QCOMPARE(b.racs->elrendezesSzoveg(), mentett);
    QVERIFY(b.racs->horizontalHeader()->isSectionHidden(4));
    // A rebuild with other rows keeps the layout as loaded.
    b.racs->ujraepites([&] { b.modell->beallit(AlapSorok.mid(1)); }, 0);
    QCOMPARE(b.racs->elrendezesSzoveg(), mentett);
}

// A voucher number and an amount column fit their widest texts; a stored width still wins.
void TestAppGrid::alapSzelessegMintakbol()
{
    // The second sample of the voucher column is the wider text, and it decides the default width.
    const QString sorszam = u"2026-HP-K99999"_s;
    const QString osszeg =
        u"-299"_s + QChar(0xA0) + u"999"_s + QChar(0xA0) + u"999"_s + QChar(0xA0) + u"997 Ft"_s;
    // Columns here carry sample texts as a further argument; the tests show that the default width
    // becomes the width the widest sample needs when that exceeds the width in characters.
    class Mintas final : public TRacsModell
    {
    public:
        Mintas(const QString &sorszam, const QString &osszeg)
            : TRacsModell(
                  {{u"SORSZAM"_s,
                    u"Sorszám"_s,
                    11,
                    Qt::AlignLeft | Qt::AlignVCenter,
                    false,
                    true,
                    {u"2026-HP-B99999"_s, sorszam}},
                   {u"OSSZEG"_s, u"Összeg"_s, 14, Qt::AlignRight | Qt::AlignVCenter, false, true, {osszeg}},
                   {u"NEV"_s, u"Név"_s, 10}}),
              m_sor{sorszam, osszeg, u"x"_s}
        {
            // The single constant row is published once through the same data-change path, with
            // nothing to swap.
            adatcsere([] {});
        }

    protected:
        int forrasSorokSzama() const override { return 1; }
        qint64 forrasId(int) const override { return 1; }
        // Each column's value is the string at the same position in m_sor, i.e. the samples and
        // "x".
        QVariant forrasErtek(int, int oszlop) const override { return m_sor.at(oszlop); }

    private:
        QStringList m_sor;
    };

    tb::test::TestEnv env;
    QWidget szulo;
    Mintas modell(sorszam, osszeg);
    TRacs racs(env.context(), &modell, Kulcs, &szulo);
    // Nothing is stored under the key, so loading applies the default widths.
    racs.GridParameterBetoltes();
    const QHeaderView *fejlec = racs.horizontalHeader();
    for (int oszlop : {0, 1}) {
        // Wider than its characters, as wide as the text needs: the cell shows it whole.
        QVERIFY(fejlec->sectionSize(oszlop) > racs.karakterbolPixel(modell.oszlop(oszlop).szelesseg));
        // sizeHintForColumn is reached through QAbstractItemView, where it is public, because
        // QTableView declares its override protected.
        QCOMPARE(fejlec->sectionSize(oszlop), racs.alapSzelesseg(oszlop));
        QVERIFY(fejlec->sectionSize(oszlop) >=
                static_cast<const QAbstractItemView &>(racs).sizeHintForColumn(oszlop));
    }
    // Column 0 is exactly as wide as a cell showing the widest sample.
    QCOMPARE(fejlec->sectionSize(0), racs.cellaSzelesseg(sorszam));
    // NEV has no samples, so its width is simply 10 characters.
    QCOMPARE(fejlec->sectionSize(2), racs.karakterbolPixel(10));

    // Stored as characters, the default width comes back to the pixel.
    const QString tarolt = racs.elrendezesSzoveg();
    // Writing the default layout back and loading it gives the sample-based width again, not the
    // character count times a character's width.
    env.context().registry().write(Kulcs, tarolt);
    racs.GridParameterBetoltes();
    QCOMPARE(fejlec->sectionSize(0), racs.alapSzelesseg(0));
    QCOMPARE(fejlec->sectionSize(1), racs.alapSzelesseg(1));
    // A width the user chose wins, however narrow.
    env.context().registry().write(Kulcs, u"OSSZEG&5|SORSZAM&8|"_s);
    // Stored widths narrower than the samples are applied as they are, in characters.
    racs.GridParameterBetoltes();
    QCOMPARE(fejlec->sectionSize(1), racs.karakterbolPixel(5));
    QCOMPARE(fejlec->sectionSize(0), racs.karakterbolPixel(8));
}

void TestAppGrid::elrendezesBetoltesiSzabalyok_data()
{
    QTest::addColumn<QString>("tarolt");
    QTest::addColumn<QString>("eredmeny"); // the layout as it is then

    QTest::newRow("nothing stored: default order and widths")
        << QString() << u"NEV&30|DATUM&12|OSSZEG&9|CALC&8|"_s;
    // The unknown HIANYZO keeps its slot, which the first unlisted field (DATUM) fills; the rest
    // follow in default order.
    QTest::newRow("a field the list lacks keeps its place")
        << u"OSSZEG&7|HIANYZO&5|NEV&20|"_s << u"OSSZEG&7|DATUM&12|NEV&20|CALC&8|"_s;
    // A width that is not a number is ignored but the order is still taken.
    QTest::newRow("a width that is not a number keeps the default")
        << u"DATUM&széles|NEV&x|OSSZEG&11|"_s << u"DATUM&12|NEV&30|OSSZEG&11|CALC&8|"_s;
    QTest::newRow("zero and negative widths are not used")
        << u"NEV&0|DATUM&-3|"_s << u"NEV&30|DATUM&12|OSSZEG&9|CALC&8|"_s;
    // Parts without a width set the order and keep the default widths.
    QTest::newRow("no width at all") << u"CALC|DATUM|"_s << u"CALC&8|DATUM&12|NEV&30|OSSZEG&9|"_s;
    QTest::newRow("the last part without its bar")
        << u"DATUM&14|NEV&22"_s << u"DATUM&14|NEV&22|OSSZEG&9|CALC&8|"_s;
    // Seven unknown names take positions 0 to 6, so NEV at position 7 ends up after all the other
    // fields.
    QTest::newRow("positions beyond the fields go last")
        << u"A|B|C|D|E|F|G|NEV&25|"_s << u"DATUM&12|OSSZEG&9|CALC&8|NEV&25|"_s;
    QTest::newRow("letter case of the names is ignored")
        << u"osszeg&10|"_s << u"OSSZEG&10|NEV&30|DATUM&12|CALC&8|"_s;
}

void TestAppGrid::elrendezesBetoltesiSzabalyok()
{
    QFETCH(QString, tarolt);
    QFETCH(QString, eredmeny);

    tb::test::TestEnv env;
    // A null string in the data row stands for "nothing stored", so the registry entry is written
    // only otherwise.
    if (!tarolt.isNull())
        env.context().registry().write(Kulcs, tarolt);
    Ablak a(env);
    // GridParameterBetoltes returns the stored text as read, or a null string when nothing is
    // stored.
    QCOMPARE(a.racs->GridParameterBetoltes(), tarolt.isNull() ? QString() : tarolt);
    QCOMPARE(a.racs->elrendezesSzoveg(), eredmeny);
    // Loading writes nothing back.
    QCOMPARE(env.context().registry().contains(true, u"GridParameter"_s, u"Próba lista"_s), !tarolt.isNull());
    // The stored text stays as written, even where the loaded layout differs from it.
    if (!tarolt.isNull())
        QCOMPARE(env.context().registry().read(Kulcs), tarolt);
}

void TestAppGrid::helyMegtartasa_data()
{
    QTest::addColumn<qint64>("visszaId");
    QTest::addColumn<QString>("vartNev");
    QTest::addColumn<int>("vartOszlop");

    // visszaId is the ID asked to be current after the rebuild; the column should stay on amounts
    // in every case.
    QTest::newRow("the row by its ID, the column by its field") << qint64(3) << u"Ostor Zrt."_s << 2;
    // ID 1 is dropped by the rebuild below.
    QTest::newRow("a row that is gone: the first row") << qint64(1) << u"Ábel és Fia"_s << 2;
    QTest::newRow("no row asked for: the first row") << qint64(0) << u"Ábel és Fia"_s << 2;
}

void TestAppGrid::helyMegtartasa()
{
    QFETCH(qint64, visszaId);
    QFETCH(QString, vartNev);
    QFETCH(int, vartOszlop);

    tb::test::TestEnv env;
    Ablak a(env);
    // The amounts column moved to the front: the column is found by its field, not its place.
    a.racs->horizontalHeader()->moveSection(2, 0);
    // The current cell is the row of ID 4 in the amount column (logical 2, shown first after the
    // move).
    a.racs->setCurrentIndex(a.modell->index(a.modell->idSora(4), 2));
    // The new list drops ID 1 and adds ID 5 (Bárka Kft.), which sorts between alma and Ostor by
    // name.
    QList<Sor> uj = AlapSorok;
    uj.removeAt(0);
    uj << Sor{5, u"Bárka Kft."_s, QDate(2026, 2, 2), 50};
    a.racs->ujraepites([&] { a.modell->beallit(uj); }, visszaId);

    QCOMPARE(a.nevek(), (QStringList{u"Ábel és Fia"_s, u"alma Bt."_s, u"Bárka Kft."_s, u"Ostor Zrt."_s}));
    QCOMPARE(a.modell->cellaSzoveg(a.racs->currentIndex().row(), 0), vartNev);
    QCOMPARE(a.racs->currentIndex().column(), vartOszlop);
    QCOMPARE(a.oszlopok().first(), u"OSSZEG"_s);
}

void TestAppGrid::aktualisSorSzin_data()
{
    // The stored text is the colour as a number, converted by WindowsSzinSzam for the yellow row.
    QTest::addColumn<QString>("beallitas"); // "Színek"/"Aktuális sor"; null: not stored
    QTest::addColumn<bool>("festett");

    QTest::newRow("default white: off") << QString() << false;
    QTest::newRow("white stored: off") << u"16777215"_s << false;
    QTest::newRow("yellow") << QString::number(tb::WindowsSzinSzam(QColor(Qt::yellow))) << true;
}

void TestAppGrid::aktualisSorSzin()
{
    QFETCH(QString, beallitas);
    QFETCH(bool, festett);

    tb::test::TestEnv env;
    if (!beallitas.isNull())
        env.context().registry().write(tb::beallitas::SzinAktualisSor.szovegkent(), beallitas);
    Ablak a(env);
    QAbstractItemModelTester tester(a.modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A missing background role reads as an invalid QColor, so "no colour" compares equal to
    // QColor().
    auto hatter = [&](qint64 id) {
        const QVariant v = a.modell->index(a.modell->idSora(id), 0).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    auto eloter = [&](qint64 id) {
        return a.modell->index(a.modell->idSora(id), 1).data(Qt::ForegroundRole);
    };

    // The current row is ID 3, the one with its own green.
    a.racs->setCurrentIndex(a.modell->index(a.modell->idSora(3), 1));
    if (festett) {
        // The current row in the colour, black text; the row's own colour gives way.
        QCOMPARE(hatter(3), QColor(Qt::yellow));
        QCOMPARE(eloter(3).value<QBrush>().color(), QColor(Qt::black));
        // ID 2 is neither current nor coloured, so it has no background.
        QCOMPARE(hatter(2), QColor());
        // It follows the current row, also through sorting.
        a.racs->setCurrentIndex(a.modell->index(a.modell->idSora(2), 1));
        // Sorting by date moves the rows; the colour stays with ID 2 while ID 3 gets its green
        // back.
        a.fejlecKattintas(1);
        QCOMPARE(hatter(2), QColor(Qt::yellow));
        QCOMPARE(hatter(3), QColor(Qt::green));
    } else {
        // Drawn like any other row: its own colour applies.
        QCOMPARE(hatter(3), QColor(Qt::green));
        // With the feature off, the grid sets no text colour and does not pass its current ID on
        // to the model.
        QVERIFY(!eloter(3).isValid());
        QCOMPARE(a.modell->aktualisId(), 0);
    }
}

void TestAppGrid::betuk_data()
{
    QTest::addColumn<int>("meret");
    QTest::addColumn<QString>("cellaBetu");
    QTest::addColumn<int>("fejlecMeret");
    QTest::addColumn<int>("szazalek");

    // Sizes 7 and 8 get Tahoma cells with a header one point larger and 120% rows; 9 gets Arial at
    // 110%; 12 gets Arial with an equal header size and 100% rows.
    QTest::newRow("7") << 7 << u"Tahoma"_s << 8 << 120;
    QTest::newRow("8, the default") << 8 << u"Tahoma"_s << 9 << 120;
    QTest::newRow("9") << 9 << u"Arial"_s << 9 << 110;
    QTest::newRow("12") << 12 << u"Arial"_s << 12 << 100;
}

void TestAppGrid::betuk()
{
    QFETCH(int, meret);
    QFETCH(QString, cellaBetu);
    QFETCH(int, fejlecMeret);
    QFETCH(int, szazalek);

    // RacsBetuSzabaly is the pure rule; the rest of the test checks that the grid applies it.
    const tb::RacsBetuk b = tb::RacsBetuSzabaly(meret);
    QCOMPARE(b.cellaBetu, cellaBetu);
    QCOMPARE(b.cellaMeret, meret);
    QCOMPARE(b.fejlecBetu, u"Arial"_s);
    QCOMPARE(b.fejlecMeret, fejlecMeret);
    QCOMPARE(b.sorMagassagSzazalek, szazalek);

    // The grid takes it from the run state.
    tb::test::TestEnv env;
    env.context().allapot.tablazatBetumeretRogzitese(meret);
    // The size is recorded in the run state before the window is built, and the grid takes it from
    // there.
    Ablak a(env);
    QCOMPARE(a.racs->font().family(), cellaBetu);
    QCOMPARE(a.racs->font().pointSize(), meret);
    const QFont fejlec = a.racs->horizontalHeader()->font();
    QCOMPARE(fejlec.family(), u"Arial"_s);
    QCOMPARE(fejlec.pointSize(), fejlecMeret);
    QVERIFY(!fejlec.bold());
    // Row height is the cell font's height times the percentage, rounded: a height of 13 at 120%
    // gives 15.6, which rounds to 16.
    QCOMPARE(a.racs->verticalHeader()->defaultSectionSize(),
             qRound(QFontMetrics(a.racs->font()).height() * szazalek / 100.0));
    QCOMPARE(a.racs->rowHeight(0), a.racs->verticalHeader()->defaultSectionSize());
}

// Each row gives the voucher ID, its date, whether it is voided, the balance in forints, whether
// the daily limit is exceeded, the last closed day and the expected role.
void TestAppGrid::naploSorSzin_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<bool>("rontott");
    QTest::addColumn<qint64>("egyenleg");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QDate>("lezart");
    QTest::addColumn<int>("szerep");

    const QDate nap(2026, 3, 10);
    using S = tb::NaploSorSzin;
    QTest::newRow("ordinary row") << qint64(5) << nap << false << qint64(100) << false << QDate()
                                  << int(S::Nincs);
    // A row dated on the closed day shows as closed even when voided, negative and over the limit.
    QTest::newRow("closed day wins over everything")
        << qint64(5) << nap << true << qint64(-100) << true << nap << int(S::Zaras);
    // With the closed day one day earlier, the same date is open again.
    QTest::newRow("the day after the closed one is open")
        << qint64(5) << nap << false << qint64(100) << false << nap.addDays(-1) << int(S::Nincs);
    // Voided takes precedence over the negative balance and the limit.
    QTest::newRow("voided before negative")
        << qint64(5) << nap << true << qint64(-100) << true << QDate() << int(S::Rontott);
    QTest::newRow("negative balance")
        << qint64(5) << nap << false << qint64(-1) << false << QDate() << int(S::Figyelmeztetes);
    QTest::newRow("zero balance is no warning")
        << qint64(5) << nap << false << qint64(0) << false << QDate() << int(S::Nincs);
    QTest::newRow("above the daily limit")
        << qint64(5) << nap << false << qint64(100) << true << QDate() << int(S::Figyelmeztetes);
    // A row with ID 0 gets no colour whatever else holds.
    QTest::newRow("no voucher (ID 0)")
        << qint64(0) << nap << true << qint64(-1) << true << nap << int(S::Nincs);
}

void TestAppGrid::naploSorSzin()
{
    QFETCH(qint64, id);
    QFETCH(QDate, datum);
    QFETCH(bool, rontott);
    QFETCH(qint64, egyenleg);
    QFETCH(bool, limit);
    QFETCH(QDate, lezart);
    QFETCH(int, szerep);

    // The rule takes the row facts with the balance as Money and the closed day separately.
    const tb::NaploSorSzin sz =
        tb::NaploSorSzinSzabaly({id, datum, rontott, tb::Money::fromForint(egyenleg), limit}, lezart);
    QCOMPARE(int(sz), szerep);

    // The roles take the user's colours.
    tb::Szinsema szinek;
    // Each role maps to its colour in the user's scheme, and no role gives an invalid QColor.
    szinek.zaras = Qt::gray;
    szinek.rontott = Qt::red;
    szinek.figyelmeztetes = Qt::magenta;
    const QColor vart = sz == tb::NaploSorSzin::Zaras            ? QColor(Qt::gray)
                        : sz == tb::NaploSorSzin::Rontott        ? QColor(Qt::red)
                        : sz == tb::NaploSorSzin::Figyelmeztetes ? QColor(Qt::magenta)
                                                                 : QColor();
    QCOMPARE(tb::NaploSorHatter(szinek, sz), vart);
}

// Assistive technology sees the shown columns only, in display order, by their header texts.
void TestAppGrid::akadalymentesTabla()
{
    tb::test::TestEnv env;
    Ablak a(env);
    QAccessibleInterface *tabla = QAccessible::queryAccessibleInterface(a.racs);
    QVERIFY(tabla);
    QCOMPARE(tabla->role(), QAccessible::Table);
    QAccessibleTableInterface *t = tabla->tableInterface();
    QVERIFY(t);
    // Collects the column descriptions in the order the table interface reports them.
    const auto fejlecek = [t] {
        QStringList l;
        for (int i = 0; i < t->columnCount(); ++i)
            l << t->columnDescription(i);
        return l;
    };
    // The hidden ID is not a column.
    QCOMPARE(t->columnCount(), 4);
    // Four rows of data with four visible columns each.
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(fejlecek(), (QStringList{u"Név"_s, u"Dátum"_s, u"Összeg"_s, u"Számított"_s}));
    // The children are a header row plus four data rows, each four cells wide: 5 × 4 = 20, with
    // child 0 the first header.
    QCOMPARE(tabla->childCount(), 5 * 4);
    QAccessibleInterface *elso = tabla->child(0);
    QCOMPARE(elso->role(), QAccessible::ColumnHeader);
    QCOMPARE(elso->text(QAccessible::Name), u"Név"_s);

    // A moved column is announced where it stands.
    a.racs->horizontalHeader()->moveSection(2, 0);
    QCOMPARE(fejlecek(), (QStringList{u"Összeg"_s, u"Név"_s, u"Dátum"_s, u"Számított"_s}));
    // After the move, display column 0 is the amount, so the cell shows alma's amount as formatted
    // text.
    QAccessibleInterface *cella = t->cellAt(1, 0); // second row by name: alma Bt., 100 Ft
    QVERIFY(cella);
    QCOMPARE(cella->role(), QAccessible::Cell);
    QCOMPARE(cella->text(QAccessible::Name), u"100 Ft"_s);
    QAccessibleTableCellInterface *c = cella->tableCellInterface();
    QVERIFY(c);
    QCOMPARE(c->rowIndex(), 1);
    QCOMPARE(c->columnIndex(), 0);
    QCOMPARE(c->columnHeaderCells().size(), 1);
    QCOMPARE(c->columnHeaderCells().first()->text(QAccessible::Name), u"Összeg"_s);
    // Child index is (row + 1) × column count + column, the header row taking 0 to 3: row 1,
    // column 0 gives 8.
    QCOMPARE(tabla->indexOfChild(cella), 2 * 4 + 0);
    QCOMPARE(tabla->child(2 * 4 + 0), cella);
    QCOMPARE(cella->parent(), tabla);
    // A column or child past the end returns null rather than an interface.
    QVERIFY(!t->cellAt(0, 4));
    QVERIFY(!tabla->child(5 * 4));

    // The current cell is the focused child, and its announcement names it by the same place.
    a.racs->setCurrentIndex(a.modell->index(2, 0));
    // Window activation and grid focus are needed before the table reports a focused child.
    QVERIFY(QTest::qWaitForWindowActive(&a.dialog));
    a.racs->setFocus();
    QTRY_VERIFY(a.racs->hasFocus());
    QAccessibleInterface *fokusz = tabla->focusChild();
    QVERIFY(fokusz);
    QCOMPARE(fokusz->text(QAccessible::Name), u"Ostor Zrt."_s);
    // Model row 2 is Ostor in logical column 0, NEV, which now shows second: (2 + 1) × 4 + 1 = 13.
    QCOMPARE(tabla->indexOfChild(fokusz), 3 * 4 + 1);
    QCOMPARE(tb::RacsAkadalymentesGyermek(a.racs, a.modell->index(2, 0)), 3 * 4 + 1);
    // A cell in the hidden column has no accessible child, so -1 is returned.
    QCOMPARE(tb::RacsAkadalymentesGyermek(a.racs, a.modell->index(2, 4)), -1); // the hidden ID
}

// A list window's model over records: each column takes its value from the record.
void TestAppGrid::listaModell()
{
    // Each column is a definition paired with a getter that reads its value from the record; the
    // last argument gives a record's ID.
    tb::TListaModell<Sor> modell({{{u"NEV"_s, u"Név"_s, 30},
                                   [](const Sor &s) {
                                       return QVariant(s.nev);
                                   }},
                                  {{u"OSSZEG"_s, u"Összeg"_s, 9},
                                   [](const Sor &s) {
                                       return QVariant(s.osszeg);
                                   }},
                                  {tb::RejtettOszlop(u"ID"_s),
                                   [](const Sor &s) {
                                       return QVariant(s.id);
                                   }}},
                                 [](const Sor &s) { return s.id; });
    // Rows whose amount exceeds 1000 get a bold font; the others have no font role at all.
    modell.setFelkover([](const Sor &s) { return s.osszeg > 1000; });
    QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modell.beallit(AlapSorok);
    // Amount descending gives Őz (1500), Ostor (1300, ID 3), Ábel (200), alma (100).
    QVERIFY(modell.rendezes(u"OSSZEG"_s, Qt::DescendingOrder));
    QCOMPARE(modell.rekord(0).nev, u"Őz Kft."_s);
    QCOMPARE(modell.id(1), 3);
    // With no text override, the amount is shown as the plain number, without grouping or unit.
    QCOMPARE(modell.cellaSzoveg(3, 1), u"100"_s);
    QVERIFY(modell.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!modell.index(3, 0).data(Qt::FontRole).isValid());
    QVERIFY(!modell.oszlop(2).lathato);
    // An index past the rows returns a default record, whose ID is 0.
    QCOMPARE(modell.rekord(9).id, 0); // outside the rows: an empty record
}

// The Q_OBJECT test class lives in this .cpp, so its moc output is included here; QTEST_MAIN
// creates the application and runs every slot.
QTEST_MAIN(TestAppGrid)
#include "tst_app_grid.moc"
