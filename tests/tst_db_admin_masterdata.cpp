// Master data: the window with its three lists, the item editor with its checks, the default
// mark kept to one item per voucher type, deleting with its refusals, the rights of each action
// and the change counter. Windows are driven through their object names; message boxes are
// scripted. Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "ablakteszt.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "racs.h"
#include "registry.h"
#include "runstatefixture.h"
#include "scripteddesktop.h"
#include "testenv.h"
#include "torzsadatok.h"
#include "torzsfoform.h"
#include "torzsmodform.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <beallitasok.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using tb::TTorzsfoForm;
using tb::TTorzsModForm;
using Kapcsolat = tb::TDataModule1::Kapcsolat;
using Answer = tb::MessageService::Answer;
using tb::test::ScriptedMessageService;
using tb::test::TestEnv;

using tb::test::amikorMegnyilik;
using tb::test::elem;
using tb::test::kattint;
using tb::test::oszlop;
using tb::test::uzenetek;

namespace {

// Company id the run state is switched to by kornyezet; tiltas files denials under it unless told
// otherwise, and jogok_data uses CegId + 1 to show that a denial in another company is ignored.
constexpr int CegId = 7;
// Question expected only when a title is saved with the default mark and offer place index 0, the
// place shown as both income and expense; ellenorzesek and alapertelmezettJel compare the shown
// texts against it.
const QString JogcimKerdes =
    u"Biztos benne, hogy mindig ez a jogcím kerüljön felajánlásra bevétel és kiadás rögzítése esetén is?"_s;
// Confirmation asked before a delete; torles also checks that this question carries the title
// "Törlés".
const QString TorlesKerdes = u"Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"_s;
// Warning for a denied right, expected both from the list window's buttons and from
// TorzsadatEllenorzes called directly.
const QString Megtagadva = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;
// The titles every new company starts with, in Hungarian order.
const QStringList AlapJogcimek{
    u"Bejövő számla kiegy."_s, u"Bérfizetés"_s, u"Egyéb kp. bevét"_s,   u"Egyéb kp. kiadás"_s, u"Előleg"_s,
    u"Kimenő számla kiegy."_s, u"Kölcsön"_s,    u"Kp. felvét bankból"_s};

// The system database (for the rights) and a company's database on the main connection, with
// the user `felhasznaloId` logged in to company CegId.
bool kornyezet(TestEnv &env, int felhasznaloId = 1)
{
    // Rights are read from the system database, where tiltas writes JOGOSULTSAGOK rows, so it has
    // to exist before any denial is filed.
    if (!tb::test::rendszerAdatbazis(env))
        return false;
    // cegesAdatbazis returns nothing, so its failure is read from QTest::currentTestFailed and
    // passed up as false for the caller's QVERIFY.
    tb::test::cegesAdatbazis(env, u"kv_tallerbox_Torzs"_s);
    if (QTest::currentTestFailed())
        return false;
    tb::RunState &st = env.context().allapot;
    // The company id is set before logging in, so the login and every right check afterwards refer
    // to company CegId.
    tb::RunStateFixture::cegAzonosito(st, CegId);
    // User 1 logs in as the administrator, every other id as an ordinary user; the "administrator
    // passes every check" row relies on user 1 ignoring its own denial.
    st.bejelentkezes(felhasznaloId, felhasznaloId == 1 ? u"Rendszergazda"_s : u"kovacs"_s,
                     st.AktualisTeljesNev());
    return true;
}

QSqlDatabase cegDb(TestEnv &env)
{
    // The main connection holds the company's tables (JOGCIM, UGYFEL, PENZMOZGASOK); the rights
    // table lives on the separate system connection used by tiltas.
    return env.context().adatModul().MainConnection();
}

int idNevvel(TestEnv &env, const QString &tabla, const QString &nev)
{
    // Yields 0 when no row has the name: the empty list gives an empty string and its toInt is 0,
    // which torles uses as "deleted".
    return oszlop(cegDb(env), u"SELECT ID FROM "_s + tabla + u" WHERE MEGNEVEZES = ?"_s, {nev})
        .value(0)
        .toInt();
}

// "name/TIPUS/ALAPERTELMEZETT/BUILDNO" of every row, by name.
QStringList sorok(TestEnv &env, const QString &tabla)
{
    // One text per row so whole tables compare in one QCOMPARE; COALESCE shows an unset mark as
    // '-', e.g. a new title saved at offer place index 1 without the mark reads "Posta
    // költség/B/-/0".
    return oszlop(cegDb(env),
                  u"SELECT MEGNEVEZES || '/' || TIPUS || '/' || COALESCE(ALAPERTELMEZETT, '-') || '/' || "
                  u"BUILDNO FROM "_s +
                      tabla + u" ORDER BY ID"_s);
}

QStringList alapertelmezettek(TestEnv &env, const QString &tabla)
{
    // Only rows carrying the mark value 'T' count as defaults.
    QStringList l =
        oszlop(cegDb(env), u"SELECT MEGNEVEZES FROM "_s + tabla + u" WHERE ALAPERTELMEZETT = ? ORDER BY ID"_s,
               {u"T"_s});
    // Sorted by code point so the result matches the sorted lists in alapertelmezettJel_data
    // regardless of ID order, e.g. {"Bejövő számla kiegy.", "Egyéb kp. bevét"}.
    l.sort();
    return l;
}

void tiltas(TestEnv &env, int felhasznaloId, const QString &kod, int cegId = CegId)
{
    QSqlDatabase db = env.context().adatModul().RendszerConnection();
    // One row per denied function code, keyed by company and user; the cegId parameter lets a
    // denial land in a company the user is not logged in to.
    tb::execBound(db,
                  u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                  {cegId, felhasznaloId, kod});
}

// A trigger on the company database that makes every `muvelet` on the table fail.
void hibasMuvelet(TestEnv &env, const QString &tabla, const QString &muvelet)
{
    // Used by mentesiHibaMindentVisszavon to make the UPDATE that clears other default marks fail
    // while the INSERT of the new item still succeeds.
    tb::test::muveletTiltas(env, cegDb(env), tabla, muvelet);
}

QTableView *racs(QWidget *ablak)
{
    // The list window's grid; its model is what the user sees, in the view's current sort order.
    return elem<QTableView>(ablak, u"wwDBGrid1"_s);
}

QStringList racsNevek(QWidget *ablak)
{
    QStringList l;
    QAbstractItemModel *m = racs(ablak)->model();
    // Column 0 of each row in display order, so comparing with AlapJogcimek also checks the
    // initial Hungarian sort.
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, 0).data().toString();
    return l;
}

void kategoria(TTorzsfoForm &ablak, int index)
{
    auto *fa = elem<QTreeWidget>(&ablak, u"KategoriaFa"_s);
    // Top-level index 0 is Partners, 1 Titles, 2 Stock text, as ablak checks; changing the current
    // item reloads the grid for that category.
    fa->setCurrentItem(fa->topLevelItem(index));
}

void sorKijelolese(QWidget *ablak, const QString &nev)
{
    QTableView *r = racs(ablak);
    // Every row is scanned and the last match becomes current; with no match the current index
    // stays as it was.
    for (int i = 0; i < r->model()->rowCount(); ++i)
        if (r->model()->index(i, 0).data().toString() == nev)
            r->setCurrentIndex(r->model()->index(i, 0));
}

// The editor's fields of a category.
struct Mezok
{
    // Name field of the category's panel.
    QLineEdit *nev;
    // Default-mark check box.
    QCheckBox *alapertelmezett;
    // Offer place: index 0 both types, 1 income (stored B), 2 expense (stored K), as the rows of
    // ujEsModositas and alapertelmezettJel show.
    QComboBox *hely;
};
Mezok mezok(QWidget *ablak, const QString &tabla)
{
    // Object names are built from the category's table, e.g. "Jogcim" gives DBJogcimMegnevezes,
    // CBJogcimAlapertelmezett and JogcimFelajanlas; ujEsModositas verifies all three are found.
    return {elem<QLineEdit>(ablak, u"DB"_s + tabla + u"Megnevezes"_s),
            elem<QCheckBox>(ablak, u"CB"_s + tabla + u"Alapertelmezett"_s),
            elem<QComboBox>(ablak, tabla + u"Felajanlas"_s)};
}

} // namespace

class TestDbAdminMasterData : public QObject
{
    Q_OBJECT

private slots:
    void ablak();
    void ujEsModositas_data();
    void ujEsModositas();
    void ellenorzesek_data();
    void ellenorzesek();
    void alapertelmezettJel_data();
    void alapertelmezettJel();
    void mentesiHibaMindentVisszavon();
    void masikFelhasznaloTorolte();
    void torles_data();
    void torles();
    void jogok_data();
    void jogok();
    void jogokMenteskor_data();
    void jogokMenteskor();
    void fokonyviSzam();
};

// Main window layout: title texts, the three categories, hidden columns, sorting and typing search
// on the computed offer place column, per-list column widths, context menu, help and the
// remembered window size.
void TestDbAdminMasterData::ablak()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    auto help = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *sugo = help.get();
    env.context().setHelpService(std::move(help));
    // A stored size is written first so the opened window must restore 800x600 from the registry.
    env.context().registry().write(tb::beallitas::AblakMeret(u"TorzsfoForm"_s), u"800x600"_s);

    TTorzsfoForm ablak(env.context());
    ablak.show();
    QVERIFY(QTest::qWaitForWindowActive(&ablak));
    QTableView *r = racs(&ablak);
    // Checks the grid model's consistency for the whole test, including the category switches and
    // the sort.
    QAbstractItemModelTester tester(r->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(ablak.windowTitle(), u"Törzsadatok karbantartása"_s);
    QCOMPARE(ablak.size(), QSize(800, 600));
    QCOMPARE(ablak.minimumHeight(), 511);
    // Minimum width is 702 pixels at 96 dpi, scaled by the screen's logical dpi; at 144 dpi it
    // would be 1053.
    QCOMPARE(ablak.minimumWidth(), qRound(702.0 * ablak.logicalDpiX() / 96.0));
    auto *fejFelirat = elem<QLabel>(&ablak, u"AblakFejFelirat"_s);
    QCOMPARE(fejFelirat->text(), u"Törzsadatok karbantartása (Partnerek)"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"KategoriaLabel"_s)->text(), u"Válasszon kategóriát!"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"KeresesInfoLabel"_s)->text(),
             u"(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"_s);
    auto *fa = elem<QTreeWidget>(&ablak, u"KategoriaFa"_s);
    QCOMPARE(fa->topLevelItemCount(), 3);
    QCOMPARE(fa->topLevelItem(0)->text(0) + u',' + fa->topLevelItem(1)->text(0) + u',' +
                 fa->topLevelItem(2)->text(0),
             u"Partnerek,Jogcímek,Szövegtörzs"_s);
    // The category tree takes focus on open, while the grid is still empty because no category has
    // been chosen.
    QVERIFY(fa->hasFocus());
    QCOMPARE(r->model()->rowCount(), 0);
    QCOMPARE(r->model()->headerData(0, Qt::Horizontal).toString(), u"Partner neve"_s);
    QCOMPARE(r->model()->headerData(1, Qt::Horizontal).toString(), u"Felajánlás helye"_s);
    // Only the name and offer place columns are visible; every other column from index 2 on stays
    // hidden.
    for (int oszlop = 2; oszlop < r->model()->columnCount(); ++oszlop)
        QVERIFY(r->isColumnHidden(oszlop)); // ID, TIPUS, ALAPERTELMEZETT, BUILDNO

    // The titles: Hungarian order, the offer place as text, defaults in bold.
    kategoria(ablak, 1);
    QCOMPARE(fejFelirat->text(), u"Törzsadatok karbantartása (Jogcímek)"_s);
    QCOMPARE(r->model()->headerData(0, Qt::Horizontal).toString(), u"Jogcím neve"_s);
    QCOMPARE(racsNevek(&ablak), AlapJogcimek);
    QStringList helyek;
    QStringList felkover;
    for (int i = 0; i < r->model()->rowCount(); ++i) {
        helyek << r->model()->index(i, 1).data().toString();
        if (r->model()->index(i, 0).data(Qt::FontRole).value<QFont>().bold())
            felkover << r->model()->index(i, 0).data().toString();
    }
    // Row 3 is skipped; rows 0 to 2 and row 4 cover the three offer place texts.
    QCOMPARE(helyek.mid(0, 3), (QStringList{u"kiadásnál"_s, u"kiadásnál"_s, u"bevételnél"_s}));
    QCOMPARE(helyek.at(4), u"bevételnél és kiadásnál"_s);
    // The offer place is centred, checked on row 4, the one shown for both types.
    QCOMPARE(r->model()->index(4, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter,
             int(Qt::AlignHCenter));
    // A new company's two defaults are the only bold rows.
    QCOMPARE(felkover, (QStringList{u"Bejövő számla kiegy."_s, u"Kimenő számla kiegy."_s}));
    tb::test::kepernyokep(&ablak, u"TTorzsfoForm"_s);

    // The offer place sorts and searches like any column: the database made it.
    QHeaderView *fejlec = r->horizontalHeader();
    // A click on the offer place header sorts by that column, so "bevételnél" comes first.
    QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {},
                      QPoint(fejlec->sectionViewportPosition(1) + 5, fejlec->height() / 2));
    QCOMPARE(r->model()->index(0, 1).data().toString(), u"bevételnél"_s);
    r->setCurrentIndex(r->model()->index(0, 1));
    r->setFocus();
    // Typing with the offer place column current searches that column: the info label names it and
    // the current row jumps to the first "kiadásnál".
    QTest::keyClicks(r, u"k"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"KeresesInfoLabel"_s)->text(), u"(Keresés Felajánlás helye szerint.)"_s);
    QCOMPARE(r->currentIndex().data().toString(), u"kiadásnál"_s);
    // Return in the search box closes the search before the column widths are checked.
    QTest::keyClick(elem<QLineEdit>(&ablak, u"KeresoMezo"_s), Qt::Key_Return);

    // Each list keeps its own column layout.
    auto *tr = qobject_cast<tb::TRacs *>(r);
    QVERIFY(tr);
    // A list with no saved layout starts at 52 characters for the name column.
    QCOMPARE(fejlec->sectionSize(0), tr->karakterbolPixel(52));
    fejlec->resizeSection(0, tr->karakterbolPixel(60));
    // Resizing at once stores the layout under the list's key, with widths in characters: the name
    // at 60 and the offer place at 23.
    QCOMPARE(env.context().registry().read(tb::beallitas::GridTorzsadatok(u"JogcimQ"_s)),
             u"MEGNEVEZES&60|CALCTIPUS&23|"_s);
    kategoria(ablak, 2);
    QCOMPARE(fejFelirat->text(), u"Törzsadatok karbantartása (Szövegtörzs)"_s);
    QCOMPARE(r->model()->headerData(0, Qt::Horizontal).toString(), u"Megnevezés"_s);
    // A new list starts sorted by name, ascending.
    QCOMPARE(fejlec->sortIndicatorSection(), 0);
    QCOMPARE(fejlec->sortIndicatorOrder(), Qt::AscendingOrder);
    // The stock text list ignores the width saved for titles and starts at the default again.
    QCOMPARE(fejlec->sectionSize(0), tr->karakterbolPixel(52));
    kategoria(ablak, 1);
    // Returning to titles brings back their saved 60 characters.
    QCOMPARE(fejlec->sectionSize(0), tr->karakterbolPixel(60));
    // A list whose columns were never resized leaves no layout entry behind.
    QVERIFY(!env.context().registry().contains(true, u"GridParameter"_s, u"Torzsadatok_SzovegtorzsQ"_s));

    QMenu *menu = ablak.helyiMenu();
    QStringList menuSorok;
    for (QAction *a : menu->actions())
        menuSorok << a->text();
    QCOMPARE(menuSorok, (QStringList{u"Tételhez kapcsolódó műveletek:"_s, u"Módosítás"_s, u"Törlés"_s}));
    // The first menu entry is a bold heading rather than an action on the item.
    QVERIFY(menu->actions().first()->font().bold());

    QTest::keyClick(&ablak, Qt::Key_F1);
    // F1 asks the help service for exactly one topic, the list window's page.
    QCOMPARE(sugo->topics, QStringList{u"torzsadatok.htm"_s});
    ablak.resize(820, 640);
    kattint(&ablak, u"MegseBtn"_s);
    QVERIFY(!ablak.isVisible());
    // The size at closing, even through the cancel button, replaces the stored one.
    QCOMPARE(env.context().registry().read(tb::beallitas::AblakMeret(u"TorzsfoForm"_s)), u"820x640"_s);
    // No message box appeared anywhere above; uzenetek lists any that did in the failure text.
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
}

void TestDbAdminMasterData::ujEsModositas_data()
{
    QTest::addColumn<int>("kategoriaIndex");
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<QString>("mentett");
    QTest::addColumn<int>("hosszMax");
    QTest::addColumn<QString>("nevFelirat");
    QTest::addColumn<QString>("uj");
    QTest::addColumn<QString>("modositas");
    QTest::addColumn<QString>("sugo");

    // Each line break pair ("\r\n" or "\n\r") and each lone break becomes one space and the ends
    // are trimmed, so this becomes "Kiss Anna és Fia".
    QTest::newRow("partner") << 0 << u"  Kiss\r\nAnna\n\rés Fia \n"_s << u"Kiss Anna és Fia"_s << 100
                             << u"Partner neve:"_s << u"Új Partner rögzítése"_s << u"Partner módosítása"_s
                             << u"torzsadat_partnerek.htm"_s;
    // Titles allow 20 characters, the other two categories 100; a lone "\r" also becomes one
    // space.
    QTest::newRow("title") << 1 << u"Posta\rköltség"_s << u"Posta költség"_s << 20 << u"Jogcím neve:"_s
                           << u"Új Jogcím rögzítése"_s << u"Jogcím módosítása"_s
                           << u"torzsadat_jogcimek.htm"_s;
    // Two breaks give two spaces: inner spaces are not merged, only the ends are trimmed.
    QTest::newRow("stock text") << 2 << u"Havi\r\n\r\nelszámolás "_s << u"Havi  elszámolás"_s << 100
                                << u"Megnevezés:"_s << u"Új Szöveg rögzítése"_s << u"Szöveg módosítása"_s
                                << u"torzsadat_szovegtorzs.htm"_s;
}

void TestDbAdminMasterData::ujEsModositas()
{
    QFETCH(int, kategoriaIndex);
    QFETCH(QString, beirt);
    QFETCH(QString, mentett);
    QFETCH(int, hosszMax);
    QFETCH(QString, nevFelirat);
    QFETCH(QString, uj);
    QFETCH(QString, modositas);
    QFETCH(QString, sugo);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    auto help = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *sugok = help.get();
    env.context().setHelpService(std::move(help));
    // The test pairs the tree index with the same index in TorzsKategoriak, whose table names the
    // editor's widgets.
    const tb::TorzsKategoria &kat = tb::TorzsKategoriak().at(kategoriaIndex);
    const QString tabla = kat.sqlTabla();

    TTorzsfoForm lista(env.context());
    lista.show();
    kategoria(lista, kategoriaIndex);
    const qsizetype elotte = racsNevek(&lista).size();

    bool megnyilt = false;
    // The callback runs when the editor opens after the click below: it checks the new-item form,
    // then fills and saves it, and megnyilt records that it ran at all.
    amikorMegnyilik<TTorzsModForm>(
        [&](TTorzsModForm *ablak) {
            QCOMPARE(ablak->windowTitle(), uj);
            QCOMPARE(elem<QLabel>(ablak, u"AblakFejFelirat"_s)->text(), uj);
            for (const tb::TorzsKategoria &k : tb::TorzsKategoriak())
                QCOMPARE(elem<QWidget>(ablak, k.tabla + u"Panel"_s)->isVisible(), &k == &kat);
            const Mezok m = mezok(ablak, kat.tabla);
            QVERIFY(m.nev && m.alapertelmezett && m.hely);
            QCOMPARE(m.nev->maxLength(), hosszMax);
            QCOMPARE(m.alapertelmezett->text(), u"Alapértelmezett felajánlásnak kijelöl"_s);
            QVERIFY(!m.alapertelmezett->isChecked());
            QCOMPARE(m.hely->currentIndex(), 0);
            QCOMPARE(m.hely->itemText(1), u"Csak bevétel esetén látható"_s);
            bool cimke = false;
            // The name caption is found as the label whose buddy is the name field, which also
            // checks the keyboard link between them.
            for (QLabel *l : ablak->findChildren<QLabel *>())
                cimke = cimke || (l->buddy() == m.nev && l->text() == nevFelirat);
            QVERIFY(cimke);
            // The help topic is recorded here and checked once the editor has closed.
            kattint(ablak, u"HelpBtn"_s);
            tb::test::kepernyokep(ablak, u"TTorzsModForm_"_s + kat.tabla);
            m.nev->setText(beirt);
            // Index 1 stores type B, as the expected "/B/-/0" row below shows: no mark and build
            // number 0 for a new row.
            m.hely->setCurrentIndex(1);
            kattint(ablak, u"MentesBtn"_s);
        },
        &megnyilt);
    kattint(&lista, u"UjBtn"_s);
    QVERIFY(megnyilt);
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(sugok->topics, QStringList{sugo});
    // filter keeps only rows containing the saved name, so the other rows of the table do not
    // matter.
    QCOMPARE(sorok(env, tabla).filter(mentett), QStringList{mentett + u"/B/-/0"_s});
    // The new item is the current row.
    QTableView *r = racs(&lista);
    QCOMPARE(racsNevek(&lista).size(), elotte + 1);
    QCOMPARE(r->currentIndex().data().toString(), mentett);
    QCOMPARE(r->model()->index(r->currentIndex().row(), 1).data().toString(), u"bevételnél"_s);
    // aktualisId is the current row's database ID, which must be the new row's.
    const int id = lista.aktualisId();
    QCOMPARE(id, idNevvel(env, tabla, mentett));

    // Enter in the grid changes it; the change counter rises.
    megnyilt = false;
    amikorMegnyilik<TTorzsModForm>(
        [&](TTorzsModForm *ablak) {
            QCOMPARE(ablak->windowTitle(), modositas);
            const Mezok m = mezok(ablak, kat.tabla);
            QCOMPARE(m.nev->text(), mentett);
            QCOMPARE(m.hely->currentIndex(), 1);
            // Switching to index 2 stores K; the saved change also raises BUILDNO from 0 to 1.
            m.hely->setCurrentIndex(2);
            kattint(ablak, u"MentesBtn"_s);
        },
        &megnyilt);
    r->setFocus();
    // Return on a grid row opens that row for change, as ModositBtn does.
    QTest::keyClick(r, Qt::Key_Return);
    QVERIFY(megnyilt);
    QCOMPARE(sorok(env, tabla).filter(mentett), QStringList{mentett + u"/K/-/1"_s});
    QCOMPARE(lista.aktualisId(), id);
    QCOMPARE(r->model()->index(r->currentIndex().row(), 1).data().toString(), u"kiadásnál"_s);
    // The grid is usable again after the editor closes.
    QVERIFY(r->isEnabled());
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
}

void TestDbAdminMasterData::ellenorzesek_data()
{
    QTest::addColumn<QString>("meglevo"); // the title opened; empty: a new one
    QTest::addColumn<QString>("nev");
    QTest::addColumn<int>("hely");
    QTest::addColumn<bool>("alap");
    QTest::addColumn<QString>("kozben"); // what another user does meanwhile
    QTest::addColumn<QList<int>>("valaszok");
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<bool>("mentve");
    QTest::addColumn<bool>("nevFokusz");

    const QList<int> nincs;
    // A name of only spaces and breaks is empty once normalized, so save is refused and focus
    // returns to the name field.
    QTest::newRow("empty name") << QString() << u" \r\n "_s << 1 << false << QString() << nincs
                                << QStringList{u"Kérem, adja meg a jogcím nevét!"_s} << false << true;
    // The duplicate check ignores letter case: "BÉRFIZETÉS" collides with "Bérfizetés".
    QTest::newRow("name taken, other letter case")
        << QString() << u"BÉRFIZETÉS"_s << 1 << false << QString() << nincs
        << QStringList{u"Ilyen nevű jogcím már szerepel a nyilvántartásban!"_s} << false << true;
    // Renaming "Előleg" to "kölcsön" collides with "Kölcsön", again across letter case.
    QTest::newRow("another item renamed to a taken name")
        << u"Előleg"_s << u"kölcsön"_s << 0 << false << QString() << nincs
        << QStringList{u"Ilyen nevű jogcím már szerepel a nyilvántartásban!"_s} << false << true;
    // Saving an item under its own unchanged name is not a duplicate of itself.
    QTest::newRow("its own name is no duplicate") << u"Bérfizetés"_s << u"Bérfizetés"_s << 0 << false
                                                  << QString() << nincs << QStringList{} << true << false;
    // The mark at index 0 asks first; "No" leaves the editor open and nothing saved.
    QTest::newRow("default for both types: answered no")
        << QString() << u"Tagdíj"_s << 0 << true << QString() << QList<int>{int(Answer::No)}
        << QStringList{JogcimKerdes} << false << false;
    QTest::newRow("default for both types: answered yes")
        << QString() << u"Tagdíj"_s << 0 << true << QString() << QList<int>{int(Answer::Yes)}
        << QStringList{JogcimKerdes} << true << false;
    // Marking a default for one type alone is saved without a question.
    QTest::newRow("default for one type: no question")
        << QString() << u"Tagdíj"_s << 2 << true << QString() << nincs << QStringList{} << true << false;
    // BUILDNO is raised after the editor loaded the row, so the save sees a build number other
    // than the one it read.
    QTest::newRow("changed by another user meanwhile")
        << u"Bérfizetés"_s << u"Bérek"_s << 2 << false << u"buildno"_s << nincs
        << QStringList{u"A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s}
        << false << false;
    QTest::newRow("deleted by another user meanwhile")
        << u"Bérfizetés"_s << u"Bérek"_s << 2 << false << u"torles"_s << nincs
        << QStringList{u"Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s}
        << false << false;
}

void TestDbAdminMasterData::ellenorzesek()
{
    QFETCH(QString, meglevo);
    QFETCH(QString, nev);
    QFETCH(int, hely);
    QFETCH(bool, alap);
    QFETCH(QString, kozben);
    QFETCH(QList<int>, valaszok);
    QFETCH(QStringList, vart);
    QFETCH(bool, mentve);
    QFETCH(bool, nevFokusz);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    // ID 0 opens the editor for a new item.
    const int id = meglevo.isEmpty() ? 0 : idNevvel(env, u"JOGCIM"_s, meglevo);
    // Answers are queued before saving; unanswered() must be 0 afterwards, so each queued answer
    // has to be consumed by a question.
    for (int v : valaszok)
        env.messages().answerNext(Answer(v));

    TTorzsModForm ablak(env.context(), u"Jogcim"_s, u"Jogcím"_s, id);
    ablak.show();
    QVERIFY(QTest::qWaitForWindowActive(&ablak));
    const Mezok m = mezok(&ablak, u"Jogcim"_s);
    m.nev->setText(nev);
    m.hely->setCurrentIndex(hely);
    m.alapertelmezett->setChecked(alap);
    QSqlDatabase db = cegDb(env);
    // The other user's change is done after the fields are filled and just before saving, so the
    // editor has already read the row.
    if (kozben == u"buildno"_s)
        tb::execBound(db, u"UPDATE JOGCIM SET BUILDNO = BUILDNO + 1 WHERE ID = ?"_s, {id});
    else if (kozben == u"torles"_s)
        tb::execBound(db, u"DELETE FROM JOGCIM WHERE ID = ?"_s, {id});
    // Taken after the simulated change, so the comparison below covers only what the save did.
    const QStringList elotte = sorok(env, u"JOGCIM"_s);
    kattint(&ablak, u"MentesBtn"_s);

    QCOMPARE(env.messages().texts(), vart);
    QCOMPARE(env.messages().unanswered(), 0);
    for (const ScriptedMessageService::Shown &s : env.messages().shown())
        QCOMPARE(s.title,
                 s.kind == ScriptedMessageService::Kind::Question ? u"Kérdés"_s : u"Figyelmeztetés"_s);
    // The name field shows the normalized text even when the save is refused.
    QCOMPARE(m.nev->text(), tb::TorzsNevNormalizalas(nev));
    if (!mentve) {
        QVERIFY(ablak.isVisible());
        QCOMPARE(sorok(env, u"JOGCIM"_s), elotte);
        if (nevFokusz)
            QCOMPARE(ablak.focusWidget(), m.nev);
        return;
    }
    // A successful save closes the editor as accepted.
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    const int mentettId = ablak.mentettId();
    QVERIFY(mentettId > 0);
    // A changed item keeps its ID; a new one only needs a positive ID.
    if (id != 0)
        QCOMPARE(mentettId, id);
    const QStringList sor = oszlop(
        db, u"SELECT MEGNEVEZES || '/' || TIPUS || '/' || BUILDNO FROM JOGCIM WHERE ID = ?"_s, {mentettId});
    // BUILDNO is 0 for a new row and 1 after one change; e.g. "Tagdíj" saved at index 2 gives
    // "Tagdíj/K/0".
    QCOMPARE(sor, QStringList{nev + u'/' + tb::FelajanlasTipus(hely) + (id == 0 ? u"/0"_s : u"/1"_s)});
}

void TestDbAdminMasterData::alapertelmezettJel_data()
{
    QTest::addColumn<QString>("elozoleg"); // made a default directly before
    QTest::addColumn<QString>("nev");      // saved with the mark; a new item when not listed
    QTest::addColumn<int>("hely");
    QTest::addColumn<bool>("jel");
    QTest::addColumn<QStringList>("vart");

    const QString bevetel = u"Kimenő számla kiegy."_s; // the income default of a new company
    const QString kiadas = u"Bejövő számla kiegy."_s;  // the expense default
    // A mark for both types leaves exactly one default: the two defaults of a new company are
    // cleared.
    QTest::newRow("for both types: clears every other mark")
        << QString() << u"Kölcsön"_s << 0 << true << QStringList{u"Kölcsön"_s};
    // A mark for income replaces the income default only; the expense default keeps its mark.
    QTest::newRow("for income: the expense default stays")
        << QString() << u"Egyéb kp. bevét"_s << 1 << true << QStringList{kiadas, u"Egyéb kp. bevét"_s};
    QTest::newRow("for expense: the income default stays")
        << QString() << u"Bérfizetés"_s << 2 << true << QStringList{u"Bérfizetés"_s, bevetel};
    // "Előleg" is marked directly first; a mark for expense also clears a default that covered
    // both types.
    QTest::newRow("for expense: a default for both types goes too")
        << u"Előleg"_s << u"Egyéb kp. kiadás"_s << 2 << true << QStringList{u"Egyéb kp. kiadás"_s, bevetel};
    QTest::newRow("a new item for income")
        << QString() << u"Pénztárfeltöltés"_s << 1 << true << QStringList{kiadas, u"Pénztárfeltöltés"_s};
    // Saving without the mark clears nobody's mark.
    QTest::newRow("saved without the mark: nothing cleared")
        << QString() << u"Kölcsön"_s << 0 << false << QStringList{kiadas, bevetel};
    // The income default saved with the box unchecked loses its own mark.
    QTest::newRow("a default saved without the mark loses it")
        << QString() << bevetel << 1 << false << QStringList{kiadas};
}

void TestDbAdminMasterData::alapertelmezettJel()
{
    QFETCH(QString, elozoleg);
    QFETCH(QString, nev);
    QFETCH(int, hely);
    QFETCH(bool, jel);
    QFETCH(QStringList, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    QSqlDatabase db = cegDb(env);
    if (!elozoleg.isEmpty())
        tb::execBound(db, u"UPDATE JOGCIM SET ALAPERTELMEZETT = ? WHERE MEGNEVEZES = ?"_s,
                      {u"T"_s, elozoleg});
    // Queued for the case that asks; rows that ask nothing leave it unused, which is why
    // unanswered() is not checked here.
    env.messages().answerNext(Answer::Yes);

    TTorzsfoForm lista(env.context());
    lista.show();
    kategoria(lista, 1);
    // A name not yet in the list is added with UjBtn; an existing one is selected and opened with
    // ModositBtn.
    const bool uj = !racsNevek(&lista).contains(nev);
    amikorMegnyilik<TTorzsModForm>([&](TTorzsModForm *ablak) {
        const Mezok m = mezok(ablak, u"Jogcim"_s);
        m.nev->setText(nev);
        m.hely->setCurrentIndex(hely);
        m.alapertelmezett->setChecked(jel);
        kattint(ablak, u"MentesBtn"_s);
    });
    if (uj) {
        kattint(&lista, u"UjBtn"_s);
    } else {
        sorKijelolese(&lista, nev);
        kattint(&lista, u"ModositBtn"_s);
    }
    // The question is shown only for a mark at index 0, the place covering both types.
    QCOMPARE(env.messages().texts(), jel && hely == 0 ? QStringList{JogcimKerdes} : QStringList{});
    QCOMPARE(alapertelmezettek(env, u"JOGCIM"_s), vart);
    // The list shows the marks as they are now.
    QStringList felkover;
    QAbstractItemModel *m = racs(&lista)->model();
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, 0).data(Qt::FontRole).value<QFont>().bold())
            felkover << m->index(i, 0).data().toString();
    felkover.sort();
    // The bold rows of the reloaded list must match the marks now stored.
    QCOMPARE(felkover, vart);
    // The saved item becomes the current row.
    QCOMPARE(racs(&lista)->currentIndex().data().toString(), nev);
}

void TestDbAdminMasterData::mentesiHibaMindentVisszavon()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    // Writing the new item works; clearing the other marks fails.
    hibasMuvelet(env, u"JOGCIM"_s, u"UPDATE"_s);
    const QStringList elotte = sorok(env, u"JOGCIM"_s);

    TTorzsModForm ablak(env.context(), u"Jogcim"_s, u"Jogcím"_s, 0);
    ablak.show();
    const Mezok m = mezok(&ablak, u"Jogcim"_s);
    m.nev->setText(u"Tagdíj"_s);
    m.hely->setCurrentIndex(1);
    m.alapertelmezett->setChecked(true);
    // The new item asks to be the income default, so saving needs both the INSERT and the UPDATE
    // that the trigger makes fail.
    kattint(&ablak, u"MentesBtn"_s);

    // One warning reports the failed save; no partial result is reported.
    QCOMPARE(env.messages().texts(),
             QStringList{u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s});
    QVERIFY(ablak.isVisible());
    // The table matches the snapshot, so the INSERT done before the failing UPDATE did not stay
    // either.
    QCOMPARE(sorok(env, u"JOGCIM"_s), elotte);
    // The connection is usable again afterwards.
    QSqlDatabase db = cegDb(env);
    // 8 is the count of AlapJogcimek, confirming the inserted "Tagdíj" is gone and the connection
    // still answers queries.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"JOGCIM"_s), qint64(8));
}

void TestDbAdminMasterData::masikFelhasznaloTorolte()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));

    // Opened for change with an ID the partner table does not contain.
    TTorzsModForm ablak(env.context(), u"Ugyfel"_s, u"Partner"_s, 4242);
    QCOMPARE(ablak.windowTitle(), u"Partner módosítása"_s);
    // Constructing the editor shows nothing yet; the notice comes once it is on screen.
    QVERIFY(env.messages().shown().isEmpty()); // told once it is on screen
    ablak.show();
    // The editor closes itself after the notice; QTRY waits for that to happen.
    QTRY_VERIFY(!ablak.isVisible());
    QCOMPARE(ablak.result(), int(QDialog::Rejected));
    QCOMPARE(env.messages().texts(),
             QStringList{u"Ezt a tételt egy másik felhasználó törölte a rendszerből!"_s});
}

void TestDbAdminMasterData::torles_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("eset");
    QTest::addColumn<QList<int>>("valaszok");
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<bool>("torolve");

    const QList<int> igen{int(Answer::Yes)};
    // "Bérfizetés" is not a default, so confirming the question deletes it.
    QTest::newRow("deleted") << u"Bérfizetés"_s << QString() << igen << QStringList{TorlesKerdes} << true;
    QTest::newRow("answered no") << u"Bérfizetés"_s << QString() << QList<int>{int(Answer::No)}
                                 << QStringList{TorlesKerdes} << false;
    // A default item is refused before any question, so no answer is queued.
    QTest::newRow("a default item is protected")
        << u"Kimenő számla kiegy."_s << QString() << QList<int>{}
        << QStringList{u"Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\n"
                       u"Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az "
                       u"alapértelmezett "
                       u"kijelölést!"_s}
        << false;
    // The mark is set after the row was selected; the delete still asks, then leaves the item
    // without a further message.
    QTest::newRow("made a default by another user meanwhile: stays")
        << u"Bérfizetés"_s << u"kozbenAlap"_s << igen << QStringList{TorlesKerdes} << false;
    // The voucher keeps the title's text in JOGCIM1, so deleting the title does not touch it.
    QTest::newRow("used on a voucher: deleted, the voucher keeps its text")
        << u"Vásárlás"_s << u"bizonylaton"_s << igen << QStringList{TorlesKerdes} << true;
    QTest::newRow("right denied") << u"Bérfizetés"_s << u"tiltva"_s << QList<int>{} << QStringList{Megtagadva}
                                  << false;
}

void TestDbAdminMasterData::torles()
{
    QFETCH(QString, nev);
    QFETCH(QString, eset);
    QFETCH(QList<int>, valaszok);
    QFETCH(QStringList, vart);
    QFETCH(bool, torolve);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    // Only the denied case logs in as user 2, the user the denial is filed for; user 1 would pass
    // every check.
    const int felhasznalo = eset == u"tiltva"_s ? 2 : 1;
    QVERIFY(kornyezet(env, felhasznalo));
    QSqlDatabase db = cegDb(env);
    if (eset == u"tiltva"_s)
        tiltas(env, 2, u"JOGCIM_TOROL"_s);
    if (eset == u"bizonylaton"_s) {
        // Adds "Vásárlás" as an expense title so the voucher below can refer to it.
        tb::test::torzsSor(db, u"JOGCIM"_s, u"K"_s, nev);
        tb::test::beszuras(db, {{u'K', 1, QDate(2026, 3, 2), 1500}}); // title "Vásárlás"
    }
    for (int v : valaszok)
        env.messages().answerNext(Answer(v));

    TTorzsfoForm lista(env.context());
    lista.show();
    kategoria(lista, 1);
    const qsizetype elotte = racsNevek(&lista).size();
    sorKijelolese(&lista, nev);
    // Ensures the row to delete was found and is current before the button is pressed.
    QCOMPARE(racs(&lista)->currentIndex().data().toString(), nev);
    if (eset == u"kozbenAlap"_s)
        tb::execBound(db, u"UPDATE JOGCIM SET ALAPERTELMEZETT = ? WHERE MEGNEVEZES = ?"_s, {u"T"_s, nev});
    kattint(&lista, u"TorlesBtn"_s);

    QCOMPARE(env.messages().texts(), vart);
    QCOMPARE(env.messages().unanswered(), 0);
    if (vart.first() == TorlesKerdes)
        QCOMPARE(env.messages().shown().first().title, u"Törlés"_s);
    // idNevvel gives 0 only when no row carries the name any more.
    QCOMPARE(idNevvel(env, u"JOGCIM"_s, nev) == 0, torolve);
    // The grid is reloaded too: one row fewer only when the delete happened.
    QCOMPARE(racsNevek(&lista).size(), torolve ? elotte - 1 : elotte);
    if (eset == u"bizonylaton"_s)
        QCOMPARE(oszlop(db, u"SELECT JOGCIM1 FROM PENZMOZGASOK"_s), QStringList{nev});
    // An empty list has nothing to delete.
    tb::execBound(db, u"DELETE FROM UGYFEL"_s);
    kategoria(lista, 0);
    // Earlier messages are cleared so only those of the delete below count.
    env.messages().clear();
    kattint(&lista, u"TorlesBtn"_s);
    // Deleting from an empty list shows neither a question nor a warning.
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDbAdminMasterData::jogok_data()
{
    QTest::addColumn<int>("felhasznalo");
    QTest::addColumn<int>("kategoriaIndex");
    QTest::addColumn<QStringList>("tiltott");
    QTest::addColumn<int>("tiltottCeg");
    QTest::addColumn<QString>("gomb");
    QTest::addColumn<QString>("vartAblak"); // caption of the editor that opens; empty: none
    QTest::addColumn<QStringList>("vart");

    const QStringList nincs;
    // Function codes are the table name followed by _UJ, _MODOSIT or _TOROL.
    QTest::newRow("new refused") << 2 << 1 << QStringList{u"JOGCIM_UJ"_s} << CegId << u"UjBtn"_s << QString()
                                 << QStringList{Megtagadva};
    QTest::newRow("change refused") << 2 << 1 << QStringList{u"JOGCIM_MODOSIT"_s} << CegId << u"ModositBtn"_s
                                    << QString() << QStringList{Megtagadva};
    // The partner list is empty in a new company; changing there is refused by UGYFEL_MODOSIT.
    QTest::newRow("change of an empty list refused by its own right")
        << 2 << 0 << QStringList{u"UGYFEL_MODOSIT"_s} << CegId << u"ModositBtn"_s << QString()
        << QStringList{Megtagadva};
    // On an empty list ModositBtn acts as new, so UGYFEL_UJ refuses it too.
    QTest::newRow("change of an empty list is new: refused by the new right")
        << 2 << 0 << QStringList{u"UGYFEL_UJ"_s} << CegId << u"ModositBtn"_s << QString()
        << QStringList{Megtagadva};
    // A title denial does not stop the partner list: the change on an empty list opens the
    // new-partner editor.
    QTest::newRow("change of an empty list is new") << 2 << 0 << QStringList{u"JOGCIM_UJ"_s} << CegId
                                                    << u"ModositBtn"_s << u"Új Partner rögzítése"_s << nincs;
    // Denials for partners and titles do not affect the stock text list.
    QTest::newRow("another list's denial does not count")
        << 2 << 2 << QStringList{u"UGYFEL_UJ"_s, u"JOGCIM_UJ"_s} << CegId << u"UjBtn"_s
        << u"Új Szöveg rögzítése"_s << nincs;
    // The denial is filed for the company after CegId, so the change is allowed in CegId.
    QTest::newRow("a denial in another company does not count")
        << 2 << 1 << QStringList{u"JOGCIM_MODOSIT"_s} << CegId + 1 << u"ModositBtn"_s
        << u"Jogcím módosítása"_s << nincs;
    // User 1 is checked against nothing, not even a denial filed for user 1.
    QTest::newRow("the administrator passes every check")
        << 1 << 1 << QStringList{u"JOGCIM_UJ"_s} << CegId << u"UjBtn"_s << u"Új Jogcím rögzítése"_s << nincs;
}

void TestDbAdminMasterData::jogok()
{
    QFETCH(int, felhasznalo);
    QFETCH(int, kategoriaIndex);
    QFETCH(QStringList, tiltott);
    QFETCH(int, tiltottCeg);
    QFETCH(QString, gomb);
    QFETCH(QString, vartAblak);
    QFETCH(QStringList, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env, felhasznalo));
    for (const QString &kod : tiltott)
        tiltas(env, felhasznalo, kod, tiltottCeg);

    TTorzsfoForm lista(env.context());
    lista.show();
    kategoria(lista, kategoriaIndex);
    QString megnyilt;
    // Records the caption of whichever editor opens; it stays empty when a denial stops the
    // button.
    amikorMegnyilik<TTorzsModForm>([&](TTorzsModForm *ablak) { megnyilt = ablak->windowTitle(); }, nullptr,
                                   &lista);
    kattint(&lista, gomb);
    QCOMPARE(megnyilt, vartAblak);
    QCOMPARE(env.messages().texts(), vart);
    if (!vart.isEmpty())
        QCOMPARE(env.messages().shown().first().title, u"Figyelmeztetés"_s);
}

void TestDbAdminMasterData::jogokMenteskor_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<bool>("uj");
    QTest::addColumn<QString>("tiltott");
    QTest::addColumn<bool>("mentheto");

    // A new partner needs only UGYFEL_UJ.
    QTest::newRow("new partner, new denied") << u"UGYFEL"_s << true << u"UGYFEL_UJ"_s << false;
    // UGYFEL_MODOSIT plays no part in saving a new partner.
    QTest::newRow("new partner, change denied") << u"UGYFEL"_s << true << u"UGYFEL_MODOSIT"_s << true;
    // An existing title is changed, so JOGCIM_MODOSIT decides.
    QTest::newRow("changed title, change denied") << u"JOGCIM"_s << false << u"JOGCIM_MODOSIT"_s << false;
    // JOGCIM_UJ plays no part in changing an existing title.
    QTest::newRow("changed title, new denied") << u"JOGCIM"_s << false << u"JOGCIM_UJ"_s << true;
}

// The checks before saving refuse what the user may not do, whoever calls them (not only the
// list window's buttons).
void TestDbAdminMasterData::jogokMenteskor()
{
    QFETCH(QString, tabla);
    QFETCH(bool, uj);
    QFETCH(QString, tiltott);
    QFETCH(bool, mentheto);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env, 2));
    tiltas(env, 2, tiltott);
    // The category is looked up by table name; null would mean an unknown table.
    const tb::TorzsKategoria *kategoria = tb::TorzsKategoriaTablabol(tabla);
    QVERIFY(kategoria);
    tb::TorzsUrlap urlap;
    // The name is free and valid, so only the right can make the check fail.
    urlap.megnevezes = u"Jogos tétel"_s;
    if (!uj) {
        // A nonzero ID makes the form a change of "Előleg" rather than a new item.
        urlap.id = idNevvel(env, tabla, u"Előleg"_s);
        QVERIFY(urlap.id > 0);
    }
    int buildNo = 0;
    // The check is called directly, without either window; buildNo receives a value the test does
    // not inspect.
    const tb::TorzsEllenorzes e = tb::TorzsadatEllenorzes(env.context(), *kategoria, urlap, &buildNo);
    // Rendben means the save may go ahead; any other result is a refusal.
    QCOMPARE(e == tb::TorzsEllenorzes::Rendben, mentheto);
    // A refusal shows the same warning the list buttons give.
    QCOMPARE(env.messages().texts(), mentheto ? QStringList() : QStringList{Megtagadva});
}

void TestDbAdminMasterData::fokonyviSzam()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(kornyezet(env));
    const int id = idNevvel(env, u"JOGCIM"_s, u"Bérfizetés"_s);
    QSqlDatabase db = cegDb(env);
    const auto tarolt = [&] {
        // A missing row gives a text value instead of null, so the isNull checks cannot pass by
        // the row being gone.
        QSqlQuery q = tb::execBound(db, u"SELECT FOKONYVISZAM FROM JOGCIM WHERE ID = ?"_s, {id});
        return q.next() ? q.value(0) : QVariant(u"nincs sor"_s);
    };
    // A new company's titles have no account number.
    QVERIFY(tarolt().isNull());
    // Opens "Bérfizetés", lets the caller type into the account field, saves, and requires the
    // editor to have closed.
    const auto szerkesztes = [&](const std::function<void(QLineEdit *)> &gepeles) {
        TTorzsModForm ablak(env.context(), u"Jogcim"_s, u"Jogcím"_s, id);
        ablak.show();
        QVERIFY(QTest::qWaitForWindowActive(&ablak));
        auto *mezo = elem<QLineEdit>(&ablak, u"DBJogcimFokonyviSzam"_s);
        // The account field exists and is shown for titles.
        QVERIFY(mezo && mezo->isVisible());
        gepeles(mezo);
        kattint(&ablak, u"MentesBtn"_s);
        QVERIFY(!ablak.isVisible());
    };
    // Typed with spaces around it: kept trimmed; shown again when the title is opened.
    szerkesztes([](QLineEdit *mezo) { QTest::keyClicks(mezo, u" 5411 "_s); });
    // Spaces typed around the number are trimmed before storing.
    QCOMPARE(tarolt().toString(), u"5411"_s);
    szerkesztes([](QLineEdit *mezo) {
        // The stored number is loaded back into the field when the title is reopened.
        QCOMPARE(mezo->text(), u"5411"_s);
        QTest::keyClick(mezo, Qt::Key_End);
        // Four backspaces from the end remove every digit of "5411".
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(mezo, Qt::Key_Backspace);
    });
    // An emptied field is stored as NULL, not as an empty text.
    QVERIFY(tarolt().isNull());
    QVERIFY(env.messages().shown().isEmpty());

    // Partners carry no account.
    TTorzsModForm partner(env.context(), u"Ugyfel"_s, u"Partner"_s, 0);
    // The partner editor has no account field at all.
    QVERIFY(!partner.findChild<QLineEdit *>(u"DBUgyfelFokonyviSzam"_s));
}

// Creates the QApplication the windows need and runs every private slot as a test.
QTEST_MAIN(TestDbAdminMasterData)
#include "tst_db_admin_masterdata.moc"
