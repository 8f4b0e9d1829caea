// Company maintenance: the list window, the editor with the new company's database and the data
// taken over from another company, renaming, deleting with the company's database and
// permission rows. Windows are driven through their object names; the message boxes are
// scripted. Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "ablakteszt.h"
#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "cegek.h"
#include "cegekform.h"
#include "cegekmodform.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "registry.h"
#include "runstatefixture.h"
#include "scripteddesktop.h"
#include "testenv.h"
#include "valtozasnaplo.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <beallitasok.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using tb::TCegekForm;
using tb::TCegekModForm;
using Kapcsolat = tb::TDataModule1::Kapcsolat;
using Answer = tb::MessageService::Answer;
using tb::test::OtherConnection;
using tb::test::ScriptedMessageService;
using tb::test::TestEnv;

using tb::test::amikorMegnyilik;
using tb::test::elem;
using tb::test::kattint;
using tb::test::oszlop;
using tb::test::uzenetek;

namespace {

// The system database as start-up leaves it, with the administrator logged in.
bool rendszer(TestEnv &env)
{
    // Builds the system database first; when that fails, no login is recorded and the caller's
    // QVERIFY stops the test.
    if (!tb::test::rendszerAdatbazis(env))
        return false;
    tb::RunState &st = env.context().allapot;
    // Records a login as user 1 in the run state held by the context, so the company windows below
    // work with that user.
    st.bejelentkezes(1, u"Rendszergazda"_s, u"Rendszergazda"_s);
    return true;
}

QSqlDatabase rendszerDb(TestEnv &env)
{
    // The data module's system connection; the helpers below and the tests' direct SQL run on it.
    return env.context().adatModul().RendszerConnection();
}

// Records a new company through its editor; returns the saved ID (0 when the editor stayed
// open). `elotte` may tick the take-over boxes.
int ujCeg(TestEnv &env, const QString &nev, const std::function<void(TCegekModForm &)> &elotte = {})
{
    // ID 0 opens the editor for a new company, the mode whose title elsoCegekAdatbazisa checks.
    TCegekModForm ablak(env.context(), 0);
    ablak.show();
    elem<QLineEdit>(&ablak, u"DBCegekCegnev"_s)->setText(nev);
    if (elotte)
        elotte(ablak);
    // Save runs the editor's checks. When one fails, a message is recorded and the dialog is not
    // accepted, so 0 is returned.
    elem<QToolButton>(&ablak, u"MentesBtn"_s)->click();
    // mentettId is read only after an accepted dialog. The window is destroyed when this function
    // returns.
    return ablak.result() == QDialog::Accepted ? ablak.mentettId() : 0;
}

std::optional<tb::Ceg> ceg(TestEnv &env, int id)
{
    // Empty when the row does not exist; the deleting tests use has_value to tell whether a
    // company is gone.
    return tb::CegBetoltes(env.context(), id);
}

bool adatbazisLetezik(TestEnv &env, const QString &adatbazis)
{
    const tb::RunState &st = env.context().allapot;
    tb::TDataModule1 &dm = env.context().adatModul();
    // A server-level connection with the run state's credentials, opened only for this question. A
    // failed connection also gives false, the same answer as a missing database.
    if (!dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                        dm.engine().serverDatabase()))
        return false;
    QSqlDatabase server = dm.SzerverConnection();
    const bool letezik = dm.engine().databaseExists(server, adatbazis);
    // Closed again, so the helper leaves the server connection as it found it.
    dm.close(Kapcsolat::Szerver);
    return letezik;
}

void jog(TestEnv &env, int cegId, int felhasznaloId, const QString &kod)
{
    QSqlDatabase db = rendszerDb(env);
    // One denial row per call. torles also writes CEGID 0 for a row bound to no company, which
    // must outlive any company's deletion.
    tb::execBound(db,
                  u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                  {cegId, felhasznaloId, kod});
}

// A trigger that makes every `muvelet` ("INSERT" or "DELETE") on the table fail.
void tiltas(TestEnv &env, const QString &tabla, const QString &muvelet)
{
    // The trigger goes into the system database through its connection, so it affects only tables
    // there, such as JOGOSULTSAGOK.
    tb::test::muveletTiltas(env, rendszerDb(env), tabla, muvelet);
}

// The names in the grid, top to bottom.
QStringList racsNevek(QTableView *racs)
{
    // Column 0 of the grid's model holds the company name.
    QStringList l;
    for (int r = 0; r < racs->model()->rowCount(); ++r)
        l << racs->model()->index(r, 0).data().toString();
    return l;
}

} // namespace

class TestDbAdminCompanies : public QObject
{
    Q_OBJECT

private slots:
    void elsoCegekAdatbazisa();
    void atvetelCsoport();
    void atvetelTorzsadatokEsBeallitasok_data();
    void atvetelTorzsadatokEsBeallitasok();
    void atvetelHibai_data();
    void atvetelHibai();
    void mentesEllenorzesek_data();
    void mentesEllenorzesek();
    void masikFelhasznaloTorolte();
    void atnevezes();
    void lista();
    void ujEsModositasListabol();
    void torles_data();
    void torles();
    void rendszerNevuCeg_data();
    void rendszerNevuCeg();
    void rendszerAdatbazisraMutatoSor();
    void naploEllenorzes();
    void adatbazisEllenorzes_data();
    void adatbazisEllenorzes();
};

// ---------------------------------------------------------------------------------------------
// New companies

void TestDbAdminCompanies::elsoCegekAdatbazisa()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));

    {
        // The inner block destroys this window before ujCeg builds its own editor.
        TCegekModForm ablak(env.context(), 0);
        ablak.show();
        QCOMPARE(ablak.windowTitle(), u"Új cég rögzítése"_s);
        // Nothing to take over from yet.
        auto *csoport = elem<QGroupBox>(&ablak, u"GBAdatatvet"_s);
        // Either the group is absent or it is hidden. With no company rows yet, there is nothing
        // to take over from.
        QVERIFY(!csoport || !csoport->isVisible());
        tb::test::kepernyokep(&ablak, u"TCegekModForm"_s);
    }
    // The first company gets its database from the name with spaces and punctuation dropped.
    const int elso = ujCeg(env, u"Minta Kft."_s);
    QVERIFY2(elso > 0, qPrintable(uzenetek(env)));
    // Same letters with outer spaces and no dot. The stored name is trimmed to "Minta Kft", which
    // differs from the first name, so no duplicate warning. The derived database name collides
    // with the first one and gets the suffix 2, as checked below.
    const int masodik = ujCeg(env, u"  Minta Kft  "_s);
    QVERIFY2(masodik > 0, qPrintable(uzenetek(env)));
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));

    QCOMPARE(ceg(env, elso)->adatbazis, u"kv_tallerbox_MintaKft"_s);
    QCOMPARE(ceg(env, masodik)->adatbazis, u"kv_tallerbox_MintaKft2"_s);
    QCOMPARE(ceg(env, masodik)->cegnev, u"Minta Kft"_s);
    // A fresh row starts its change counter at 0; atnevezes expects 1 after one save.
    QCOMPARE(ceg(env, elso)->buildNo, 0);

    // The database has its tables and the standard rows of a company that took nothing over.
    QVERIFY(adatbazisLetezik(env, u"kv_tallerbox_MintaKft"_s));
    // A connection of its own to the second company's database, independent of the data module's
    // connections.
    OtherConnection db(env, u"kv_tallerbox_MintaKft2"_s);
    QVERIFY2(db.isOpen(), qPrintable(db.error()));
    QSqlDatabase c = db.db();
    // Eight seed titles and twelve CIMLETEK rows, but no PENZMOZGASOK rows, in a company that took
    // nothing over.
    QCOMPARE(tb::RekordSzam(c, u"ID"_s, u"JOGCIM"_s), 8);
    QCOMPARE(tb::RekordSzam(c, u"ID"_s, u"CIMLETEK"_s), 12);
    QCOMPARE(tb::RekordSzam(c, u"ID"_s, u"PENZMOZGASOK"_s), 0);
    // The settings row's build number matches the running program's build.
    QCOMPARE(tb::BuildNoLekerdezes(c, 0, u"BEALLITASOK"_s), env.context().allapot.buildSzam());
    // The new connections are closed again.
    QVERIFY(!env.context().adatModul().connection(Kapcsolat::CegLetrehoz).isOpen());
    QVERIFY(!env.context().adatModul().connection(Kapcsolat::Forras).isOpen());
}

void TestDbAdminCompanies::atvetelCsoport()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    QSqlDatabase db = rendszerDb(env);
    // Company rows only, with no databases behind them; enough to fill the source combo.
    // nev.left(4) gives the database names kv_tallerbox_Zeta and kv_tallerbox_Alfa.
    for (const QString &nev : {u"Zeta Bt."_s, u"Alfa Kft."_s})
        tb::test::cegSor(db, nev, QString(u"kv_tallerbox_"_s + nev.left(4)));

    TCegekModForm ablak(env.context(), 0);
    ablak.show();
    auto *csoport = elem<QGroupBox>(&ablak, u"GBAdatatvet"_s);
    QVERIFY(csoport && csoport->isVisible());
    auto *atvet = elem<QCheckBox>(&ablak, u"CBAtvet"_s);
    auto *forras = elem<QComboBox>(&ablak, u"AtvetCegCombo"_s);
    QVERIFY(atvet && forras);
    QVERIFY(!atvet->isChecked());
    // Both rows are listed. Alfa is selected though inserted second, so the combo is ordered by
    // name.
    QCOMPARE(forras->count(), 2);
    QCOMPARE(forras->currentText(), u"Alfa Kft."_s);
    const QStringList dobozok{u"CBTablaUGYFEL"_s, u"CBTablaJOGCIM"_s, u"CBTablaSZOVEGTORZS"_s,
                              u"CBTablaBEALLITASOK"_s};
    // Checks that the source combo and all four table boxes follow the take-over box's state, and
    // that none of the table boxes is ticked by default.
    auto allapot = [&](bool engedelyezve) {
        QCOMPARE(forras->isEnabled(), engedelyezve);
        for (const QString &n : dobozok) {
            auto *cb = elem<QCheckBox>(&ablak, n);
            QVERIFY2(cb, qPrintable(n));
            QCOMPARE(cb->isEnabled(), engedelyezve);
            QVERIFY(!cb->isChecked());
        }
    };
    // Unticked: everything in the group except the take-over box is disabled.
    allapot(false);
    atvet->setChecked(true);
    // Ticking enables them but ticks none of the tables.
    allapot(true);
    tb::test::kepernyokep(&ablak, u"TCegekModForm_atvetel"_s);
}

namespace {

// A company with its database, filled with master data and settings to take over.
int forrasCeg(TestEnv &env)
{
    // Made through the editor, so the source has a real database with the standard seed rows.
    const int id = ujCeg(env, u"Forrás Kft."_s);
    if (id == 0)
        return 0;
    // The source database is changed directly, outside the program's windows.
    OtherConnection kapcsolat(env, ceg(env, id)->adatbazis);
    QSqlDatabase db = kapcsolat.db();
    // The eight seed titles are removed, so the only title left to take over is "Saját jogcím".
    tb::execBound(db, u"DELETE FROM JOGCIM"_s);
    // One template for UGYFEL, JOGCIM and SZOVEGTORZS, which share these five columns; %1 is the
    // table name.
    const QString beszuras =
        u"INSERT INTO %1 (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS, ALAPERTELMEZETT, BUILDNO) "
        u"VALUES (?, ?, ?, ?, ?)"_s;
    const auto sor = [&](const QString &tabla, const QString &tipus, const QString &nev, const QVariant &alap,
                         int buildNo) {
        // The key column is filled with the schema's own key function, so source rows look as the
        // program writes them.
        tb::execBound(db, beszuras.arg(tabla), {tipus, nev, tb::schema::nevKulcs(nev), alap, buildNo});
    };
    // Gaps in the identities: the copies get their own.
    for (const QString &nev : {u"Törölt Bt."_s, u"Kiss Anna"_s, u"Nagy és Társa Kft."_s})
        sor(u"UGYFEL"_s, u"B"_s, nev, QVariant(QMetaType::fromType<QString>()), 7);
    // Removing the first inserted client leaves a gap before the two remaining ones. The test then
    // expects the copies renumbered 1 and 2.
    tb::execBound(db, u"DELETE FROM UGYFEL WHERE MEGNEVEZES = ?"_s, {u"Törölt Bt."_s});
    // Titles and text rows carry 'T' as their default flag; the take-over test checks it survives.
    sor(u"JOGCIM"_s, u"K"_s, u"Saját jogcím"_s, u"T"_s, 3);
    sor(u"SZOVEGTORZS"_s, u"M"_s, u"Havi elszámolás"_s, u"T"_s, 2);
    // Two settings rows. The expected rows show only "Pénztár neve" carried over; "Lezart idoszak"
    // stays in the source.
    for (const auto &[cim, ertek] :
         {std::pair{u"Lezart idoszak"_s, u"2025.12.31"_s}, std::pair{u"Pénztár neve"_s, u"Főpénztár"_s}})
        tb::execBound(db, u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?)"_s, {cim, ertek});
    // The source's Build row is set to 5. No expected row contains Build=5, so this value is not
    // copied into the new company.
    tb::execBound(db, u"UPDATE BEALLITASOK SET ERTEK = ? WHERE CIM = ?"_s, {u"5"_s, u"Build"_s});
    return id;
}

} // namespace

void TestDbAdminCompanies::atvetelTorzsadatokEsBeallitasok_data()
{
    // Tables whose boxes are ticked, then the expected contents of each table in the new company.
    // Settings are written as CIM=ERTEK.
    QTest::addColumn<QStringList>("tablak");
    QTest::addColumn<QStringList>("ugyfelek");
    QTest::addColumn<QStringList>("jogcimek");
    QTest::addColumn<QStringList>("szovegek");
    QTest::addColumn<QStringList>("beallitasok");

    // The eight titles every company gets when nothing is taken over; their count matches the
    // check in elsoCegekAdatbazisa.
    const QStringList alapJogcimek{u"Bejövő számla kiegy."_s,
                                   u"Bérfizetés"_s,
                                   u"Egyéb kp. bevét"_s,
                                   u"Egyéb kp. kiadás"_s,
                                   u"Előleg"_s,
                                   u"Kimenő számla kiegy."_s,
                                   u"Kölcsön"_s,
                                   u"Kp. felvét bankból"_s};
    // All four ticked: the two remaining clients, the single source title and text row, and one
    // setting.
    QTest::newRow("master data and settings")
        << QStringList{u"UGYFEL"_s, u"JOGCIM"_s, u"SZOVEGTORZS"_s, u"BEALLITASOK"_s}
        << QStringList{u"Kiss Anna"_s, u"Nagy és Társa Kft."_s} << QStringList{u"Saját jogcím"_s}
        << QStringList{u"Havi elszámolás"_s} << QStringList{u"Pénztár neve=Főpénztár"_s};
    // Only settings ticked: the other tables stay empty, JOGCIM included, without seed titles.
    QTest::newRow("settings only, no seed rows")
        << QStringList{u"BEALLITASOK"_s} << QStringList{} << QStringList{} << QStringList{}
        << QStringList{u"Pénztár neve=Főpénztár"_s};
    // Take-over ticked with no table chosen behaves like a first company: seed titles and one
    // Build row with the value 20.
    QTest::newRow("take-over ticked, no table: like a first company")
        << QStringList{} << QStringList{} << alapJogcimek << QStringList{} << QStringList{u"Build=20"_s};
}

void TestDbAdminCompanies::atvetelTorzsadatokEsBeallitasok()
{
    QFETCH(QStringList, tablak);
    QFETCH(QStringList, ugyfelek);
    QFETCH(QStringList, jogcimek);
    QFETCH(QStringList, szovegek);
    QFETCH(QStringList, beallitasok);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    QVERIFY(forrasCeg(env) > 0);
    // Messages from building the source are dropped, so only those of the new company's save are
    // checked.
    env.messages().clear();

    const int id = ujCeg(env, u"Új Kft."_s, [&](TCegekModForm &ablak) {
        elem<QCheckBox>(&ablak, u"CBAtvet"_s)->setChecked(true);
        for (const QString &t : tablak)
            elem<QCheckBox>(&ablak, u"CBTabla"_s + t)->setChecked(true);
    });
    QVERIFY(id > 0);
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));

    OtherConnection kapcsolat(env, ceg(env, id)->adatbazis);
    QSqlDatabase db = kapcsolat.db();
    // The engine supplies the name ordering, so the expected lists compare the same way on every
    // engine.
    const QString nevSorrend =
        u" ORDER BY "_s + env.context().adatModul().engine().nameOrder(u"MEGNEVEZES"_s);
    QCOMPARE(oszlop(db, u"SELECT MEGNEVEZES FROM UGYFEL"_s + nevSorrend), ugyfelek);
    QCOMPARE(oszlop(db, u"SELECT MEGNEVEZES FROM JOGCIM"_s + nevSorrend), jogcimek);
    QCOMPARE(oszlop(db, u"SELECT MEGNEVEZES FROM SZOVEGTORZS"_s + nevSorrend), szovegek);
    // Settings are compared as CIM=ERTEK strings, ordered by CIM.
    QCOMPARE(oszlop(db, u"SELECT CIM || '=' || ERTEK FROM BEALLITASOK ORDER BY CIM"_s), beallitasok);
    // Copies start with new identities and a zero change counter.
    if (!ugyfelek.isEmpty()) {
        // The source clients had a gap in their IDs; the copies are numbered 1 and 2.
        QCOMPARE(oszlop(db, u"SELECT ID FROM UGYFEL ORDER BY ID"_s), (QStringList{u"1"_s, u"2"_s}));
        // Every copied client has its change counter reset to 0, whatever the source held (7).
        QCOMPARE(oszlop(db, u"SELECT DISTINCT BUILDNO FROM UGYFEL"_s), QStringList{u"0"_s});
        // The copied title keeps its default flag 'T'.
        QCOMPARE(oszlop(db, u"SELECT ALAPERTELMEZETT FROM JOGCIM"_s), QStringList{u"T"_s});
    }
}

void TestDbAdminCompanies::atvetelHibai_data()
{
    // rontas holds SQL statements, separated by ';', that damage the source; empty means the
    // source database is dropped. The last two columns are the row counts expected afterwards.
    QTest::addColumn<QString>("rontas");
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<qint64>("ugyfelSorok");
    QTest::addColumn<qint64>("szovegSorok");

    // An extra column in the source UGYFEL: that table is refused with a message, while
    // SZOVEGTORZS is still copied.
    QTest::newRow("source table has another layout")
        << u"ALTER TABLE UGYFEL ADD COLUMN MEGJEGYZES varchar(10)"_s
        << QStringList{u"Az átvenni kívánt UGYFEL tábla adatstruktúrája elavult vagy nem megfelelő, ezért "
                       u"annak "
                       u"tartalma nem vehető át!"_s}
        << qint64(0) << qint64(1);
    // A source company not entered since its database got key columns: the keys are made anew.
    QTest::newRow("source table without name keys")
        << u"DROP INDEX IX_UGYFEL_MEGNEVEZES;ALTER TABLE UGYFEL DROP COLUMN MEGNEVEZES_KULCS"_s
        << QStringList{} << qint64(2) << qint64(1);
    // A missing SZOVEGTORZS gives its own message, while UGYFEL still comes over with both rows.
    QTest::newRow("source table missing")
        << u"DROP TABLE SZOVEGTORZS"_s
        << QStringList{u"Az átvenni kívánt SZOVEGTORZS tábla megnyitása nem sikerült!"_s} << qint64(2)
        << qint64(0);
    // With the whole source database gone, one connection message names it and nothing is copied.
    QTest::newRow("source database gone")
        << QString() << QStringList{u"Nem sikerült a kapcsolódás az adatbázishoz (kv_tallerbox_ForrsKft)!"_s}
        << qint64(0) << qint64(0);
}

void TestDbAdminCompanies::atvetelHibai()
{
    QFETCH(QString, rontas);
    QFETCH(QStringList, vart);
    QFETCH(qint64, ugyfelSorok);
    QFETCH(qint64, szovegSorok);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int forras = forrasCeg(env);
    QVERIFY(forras > 0);
    const QString forrasDb = ceg(env, forras)->adatbazis;
    // The data rows' messages rely on this name, which "Forrás Kft." yields with the accented
    // letter dropped.
    QCOMPARE(forrasDb, u"kv_tallerbox_ForrsKft"_s);
    if (rontas.isEmpty()) {
        // Another workstation deleted the database file behind the list's back.
        const tb::RunState &st = env.context().allapot;
        tb::TDataModule1 &dm = env.context().adatModul();
        // The source database is dropped through a server connection of the data module, while the
        // source row stays in CEGEK.
        QVERIFY(dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                               dm.engine().serverDatabase()));
        QSqlDatabase server = dm.SzerverConnection();
        QVERIFY(dm.engine().dropDatabase(server, forrasDb, nullptr));
        dm.close(Kapcsolat::Szerver);
    } else {
        OtherConnection kapcsolat(env, forrasDb);
        QSqlDatabase db = kapcsolat.db();
        // Each statement is passed to execBound on its own.
        for (const QString &sql : rontas.split(u';'))
            tb::execBound(db, sql);
    }
    // The source-building messages are dropped so that only the take-over's messages are compared.
    env.messages().clear();

    const int id = ujCeg(env, u"Új Kft."_s, [&](TCegekModForm &ablak) {
        elem<QCheckBox>(&ablak, u"CBAtvet"_s)->setChecked(true);
        for (const QString &t : {u"UGYFEL"_s, u"SZOVEGTORZS"_s})
            elem<QCheckBox>(&ablak, u"CBTabla"_s + t)->setChecked(true);
    });
    // The company is recorded in every case; its database has its tables.
    QVERIFY(id > 0);
    // Each message's first line; a failed connection adds the engine's reason below it.
    QStringList elsoSorok;
    // Everything before the first CRLF; for a failed connection this leaves out the engine's
    // reason.
    for (const QString &t : env.messages().texts())
        elsoSorok << t.section(u"\r\n"_s, 0, 0);
    QCOMPARE(elsoSorok, vart);
    OtherConnection kapcsolat(env, ceg(env, id)->adatbazis);
    QVERIFY2(kapcsolat.isOpen(), qPrintable(kapcsolat.error()));
    QSqlDatabase db = kapcsolat.db();
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"UGYFEL"_s), ugyfelSorok);
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"SZOVEGTORZS"_s), szovegSorok);
    // Every copied client's key must equal the schema's key of its name, including clients whose
    // source lacked the column.
    QSqlQuery kulcsok = tb::execBound(db, u"SELECT MEGNEVEZES, MEGNEVEZES_KULCS FROM UGYFEL"_s);
    while (kulcsok.next())
        QCOMPARE(kulcsok.value(1).toString(), tb::schema::nevKulcs(kulcsok.value(0).toString()));
}

// ---------------------------------------------------------------------------------------------
// Saving checks and renaming

void TestDbAdminCompanies::mentesEllenorzesek_data()
{
    QTest::addColumn<bool>("meglevo"); // edits "Beta Bt." instead of recording a new company
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("kozben"); // what another user does while the editor is open
    QTest::addColumn<QString>("vart");
    QTest::addColumn<bool>("nevre"); // the name edit takes the focus; otherwise Save keeps it

    // A missing name moves the focus back to the name field.
    QTest::newRow("new, empty") << false << QString() << QString() << u"Kérem, adja meg a cég nevét!"_s
                                << true;
    QTest::newRow("new, spaces only")
        << false << u"   "_s << QString() << u"Kérem, adja meg a cég nevét!"_s << true;
    // The duplicate check ignores letter case.
    QTest::newRow("new, taken in other letter case")
        << false << u"ALFA KFT."_s << QString() << u"Ilyen cégnév már szerepel a nyilvántartásban!"_s << true;
    // While editing Beta, the trimmed name is compared, ignoring case, with the other companies'
    // names.
    QTest::newRow("existing, another's name") << true << u" alfa kft. "_s << QString()
                                              << u"Ilyen cégnév már szerepel a nyilvántartásban!"_s << true;
    // kozben runs on the test's own connection after the name is typed but before Save, as another
    // user's change would.
    QTest::newRow("existing, deleted meanwhile")
        << true << u"Gamma Zrt."_s << u"DELETE FROM CEGEK WHERE CEGNEV = 'Beta Bt.'"_s
        << u"Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s << false;
    // Raising BUILDNO makes the editor's loaded counter stale, and Save reports a change by
    // another user.
    QTest::newRow("existing, changed meanwhile")
        << true << u"Gamma Zrt."_s << u"UPDATE CEGEK SET BUILDNO = BUILDNO + 1 WHERE CEGNEV = 'Beta Bt.'"_s
        << u"A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s << false;
    // The empty-name check comes before the check for another user's change: its message wins and
    // the focus goes to the name.
    QTest::newRow("empty wins over a change meanwhile")
        << true << QString() << u"UPDATE CEGEK SET BUILDNO = BUILDNO + 1 WHERE CEGNEV = 'Beta Bt.'"_s
        << u"Kérem, adja meg a cég nevét!"_s << true;
}

void TestDbAdminCompanies::mentesEllenorzesek()
{
    QFETCH(bool, meglevo);
    QFETCH(QString, nev);
    QFETCH(QString, kozben);
    QFETCH(QString, vart);
    QFETCH(bool, nevre);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    QSqlDatabase db = rendszerDb(env);
    tb::test::cegSor(db, u"Alfa Kft."_s, u"kv_tallerbox_Alfa"_s);
    // Beta is the row opened in the cases that edit an existing company.
    const int beta = tb::test::cegSor(db, u"Beta Bt."_s, u"kv_tallerbox_Beta"_s);

    TCegekModForm ablak(env.context(), meglevo ? beta : 0);
    ablak.show();
    auto *nevMezo = elem<QLineEdit>(&ablak, u"DBCegekCegnev"_s);
    // The name is typed into the field rather than set, as a user would enter it.
    tb::test::begepel(&ablak, u"DBCegekCegnev"_s, nev);
    if (!kozben.isEmpty())
        tb::execBound(db, kozben);
    // A snapshot taken after kozben, so the final comparison catches only what Save itself might
    // write.
    const QStringList kozbenUtan = oszlop(db, u"SELECT CEGNEV || '/' || BUILDNO FROM CEGEK ORDER BY ID"_s);
    // Pressed with the mouse, which also gives Save the focus.
    QTest::mouseClick(elem<QToolButton>(&ablak, u"MentesBtn"_s), Qt::LeftButton);

    // Exactly one message per case, and it is a warning.
    QCOMPARE(env.messages().texts(), QStringList{vart});
    QCOMPARE(env.messages().shown().first().kind, ScriptedMessageService::Kind::Warning);
    QVERIFY(ablak.isVisible());
    // After the refused save the field shows the trimmed name; three spaces become empty.
    QCOMPARE(nevMezo->text(), nev.trimmed());
    // The name cases move the focus to the name field; the other cases leave it on Save.
    QCOMPARE(ablak.focusWidget()->objectName(), nevre ? u"DBCegekCegnev"_s : u"MentesBtn"_s);
    // Nothing written, no database made.
    QCOMPARE(oszlop(db, u"SELECT CEGNEV || '/' || BUILDNO FROM CEGEK ORDER BY ID"_s), kozbenUtan);
}

void TestDbAdminCompanies::masikFelhasznaloTorolte()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));

    // ID 42 has no row in the fresh system database. The constructor already sets the modify title
    // but shows no message.
    TCegekModForm ablak(env.context(), 42);
    QCOMPARE(ablak.windowTitle(), u"Cég módosítása"_s);
    QVERIFY(env.messages().shown().isEmpty()); // told once it is on screen
    ablak.show();
    // The message and the rejecting close come once the window is shown, so the check polls until
    // it is hidden.
    QTRY_VERIFY(!ablak.isVisible());
    QCOMPARE(ablak.result(), int(QDialog::Rejected));
    QCOMPARE(env.messages().texts(),
             QStringList{u"Ezt a céget egy másik felhasználó törölte a rendszerből!"_s});
}

void TestDbAdminCompanies::atnevezes()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int minta = ujCeg(env, u"Minta Kft."_s);
    const int masik = ujCeg(env, u"Másik Bt."_s);
    QVERIFY(minta > 0 && masik > 0);
    // Minta is made the open company, which the list starts on and whose renaming it reports.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, minta);

    TCegekForm lista(env.context());
    // Spy on the signal the list sends when the open company gets a new name.
    QSignalSpy atnevezve(&lista, &TCegekForm::aktualisCegAtnevezve);
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    lista.show();

    // The open company keeps its database under its new name; the main window hears of it.
    QCOMPARE(lista.aktualisId(), minta);
    bool megnyilt = false;
    // Registered before the click because the click opens the editor; the callback drives it, and
    // megnyilt records that it ran.
    amikorMegnyilik<TCegekModForm>(
        [](TCegekModForm *ablak) {
            QCOMPARE(ablak->windowTitle(), u"Cég módosítása"_s);
            auto *nev = elem<QLineEdit>(ablak, u"DBCegekCegnev"_s);
            QCOMPARE(nev->text(), u"Minta Kft."_s);
            nev->setText(u"Minta és Társa Kft."_s);
            tb::test::kepernyokep(ablak, u"TCegekModForm_modositas"_s);
            kattint(ablak, u"MentesBtn"_s);
        },
        &megnyilt);
    // Modify opens the editor for the current row, here the open company.
    kattint(&lista, u"ModositBtn"_s);
    QVERIFY(megnyilt);
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(ceg(env, minta)->cegnev, u"Minta és Társa Kft."_s);
    // The database name stays as derived from the old name.
    QCOMPARE(ceg(env, minta)->adatbazis, u"kv_tallerbox_MintaKft"_s);
    // One save raised the change counter from 0 to 1.
    QCOMPARE(ceg(env, minta)->buildNo, 1);
    QCOMPARE(atnevezve.size(), 1);
    // The signal carries the new name.
    QCOMPARE(atnevezve.first().first().toString(), u"Minta és Társa Kft."_s);
    QCOMPARE(lista.aktualisId(), minta);
    // After the rename, the grid is ordered by name again, with "Másik Bt." first.
    QCOMPARE(racsNevek(racs), (QStringList{u"Másik Bt."_s, u"Minta és Társa Kft."_s}));

    // Another company: no signal. Enter in the grid modifies too.
    racs->setCurrentIndex(racs->model()->index(0, 0));
    amikorMegnyilik<TCegekModForm>([](TCegekModForm *ablak) {
        elem<QLineEdit>(ablak, u"DBCegekCegnev"_s)->setText(u"Ómega Bt."_s);
        kattint(ablak, u"MentesBtn"_s);
    });
    // Return in the grid opens the same editor as Modify.
    QTest::keyClick(racs, Qt::Key_Return);
    QCOMPARE(ceg(env, masik)->cegnev, u"Ómega Bt."_s);
    QCOMPARE(atnevezve.size(), 1);
    // The current row follows the company just edited.
    QCOMPARE(lista.aktualisId(), masik);
}

// ---------------------------------------------------------------------------------------------
// The list

void TestDbAdminCompanies::lista()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    QSqlDatabase db = rendszerDb(env);
    // Chosen for the Hungarian order: O against Ő, A against Á.
    const QStringList nevek{u"Őz Kft."_s, u"Alma Bt."_s, u"Ostor Zrt."_s, u"Ábel és Fia Kft."_s};
    // An empty string becomes a NULL last-save date for "Ostor Zrt.".
    const QStringList mentesek{u"2026-01-05 08:00:00"_s, u"2026-03-01 12:30:00"_s, QString(),
                               u"2025-11-20 17:45:00"_s};
    for (int i = 0; i < nevek.size(); ++i)
        tb::test::cegSor(db, nevek.at(i), QString(u"kv_tallerbox_C"_s + QString::number(i)),
                         mentesek.at(i).isEmpty() ? QVariant() : QVariant(mentesek.at(i)));
    // The ID is looked up by name because the insert order does not match the grid's.
    const int ostor =
        oszlop(db, u"SELECT ID FROM CEGEK WHERE CEGNEV = ?"_s, {u"Ostor Zrt."_s}).value(0).toInt();
    // Making Ostor the open company puts the list's current row on it.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, ostor);
    // The context takes ownership of the help service; the raw pointer is kept to read the topics
    // it recorded.
    auto help = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *sugo = help.get();
    env.context().setHelpService(std::move(help));

    // The size is remembered between runs.
    env.context().registry().write(tb::beallitas::AblakMeret(u"CegekForm"_s), u"700x560"_s);

    TCegekForm lista(env.context());
    QSignalSpy cegSzam(&lista, &TCegekForm::cegSzamValtozott);
    lista.show();
    QCOMPARE(lista.windowTitle(), u"Cégek karbantartása"_s);
    QCOMPARE(lista.size(), QSize(700, 560));
    // The minimum size the window sets for itself.
    QVERIFY(lista.minimumWidth() == 661 && lista.minimumHeight() == 510);
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    QVERIFY(racs);
    // Checks the grid's model for consistency through every sort and refresh below.
    QAbstractItemModelTester tester(racs->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(racs->model()->headerData(0, Qt::Horizontal).toString(), u"Cég neve"_s);
    QCOMPARE(racs->model()->headerData(1, Qt::Horizontal).toString(), u"Utolsó mentés dátuma"_s);
    // The grid allows no in-place editing; changes go through the editor.
    QCOMPARE(racs->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Hungarian dictionary order: A and Á are one letter, O comes before Ő.
    QCOMPARE(racsNevek(racs),
             (QStringList{u"Ábel és Fia Kft."_s, u"Alma Bt."_s, u"Ostor Zrt."_s, u"Őz Kft."_s}));
    QCOMPARE(lista.aktualisId(), ostor);
    // Dates are shown as year.month.day. followed by hours and minutes.
    QCOMPARE(racs->model()->index(1, 1).data().toString(), u"2026.03.01. 12:30"_s);
    // A NULL date is shown as an empty cell.
    QCOMPARE(racs->model()->index(2, 1).data().toString(), QString());
    tb::test::kepernyokep(&lista, u"TCegekForm"_s);
    // A column moved by the user is remembered under the window's layout key.
    racs->horizontalHeader()->moveSection(1, 0);
    QVERIFY(
        env.context().registry().read(tb::beallitas::GridCegek).startsWith(u"UTOLSOMENTES&23|CEGNEV&48|"_s));
    // Moved back so the click positions below find the name column first.
    racs->horizontalHeader()->moveSection(0, 1);

    // A click on a heading sorts by it; another click turns the order round.
    QHeaderView *fejlec = racs->horizontalHeader();
    // Clicks 10 pixels inside the given column's heading, at half the header's height.
    auto fejlecKattintas = [&](int oszlopSzam) {
        QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {},
                          QPoint(fejlec->sectionViewportPosition(oszlopSzam) + 10, fejlec->height() / 2));
    };
    // The grid is already sorted by name, so the first click on that heading turns the order
    // round; the open company stays current.
    fejlecKattintas(0);
    QCOMPARE(racsNevek(racs),
             (QStringList{u"Őz Kft."_s, u"Ostor Zrt."_s, u"Alma Bt."_s, u"Ábel és Fia Kft."_s}));
    QCOMPARE(lista.aktualisId(), ostor);
    // By date ascending, the empty date comes first and then the rest from oldest to newest; the
    // second click reverses it, with the empty date last.
    fejlecKattintas(1);
    QCOMPARE(racsNevek(racs),
             (QStringList{u"Ostor Zrt."_s, u"Ábel és Fia Kft."_s, u"Őz Kft."_s, u"Alma Bt."_s}));
    fejlecKattintas(1);
    QCOMPARE(racsNevek(racs),
             (QStringList{u"Alma Bt."_s, u"Őz Kft."_s, u"Ábel és Fia Kft."_s, u"Ostor Zrt."_s}));

    // Refreshing shows another user's changes and keeps the row and the column.
    racs->setCurrentIndex(racs->model()->index(1, 1));
    // The new company has no save date, so it sorts last and "Alma Bt." stays first.
    tb::test::cegSor(db, u"Új Kft."_s, u"kv_tallerbox_Uj"_s);
    cegSzam.clear();
    kattint(&lista, u"FrissitBtn"_s);
    QCOMPARE(racsNevek(racs).first(), u"Alma Bt."_s);
    QCOMPARE(racs->currentIndex().data().toString(), u"2026.01.05. 08:00"_s);
    QCOMPARE(racs->currentIndex().column(), 1);
    QCOMPARE(cegSzam.size(), 1);
    // One signal carrying the new count: four companies plus the one just added.
    QCOMPARE(cegSzam.first().first().toInt(), 5);

    lista.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&lista));
    // F1 asks the help service for the list's topic.
    QTest::keyClick(&lista, Qt::Key_F1);
    QCOMPARE(sugo->topics, QStringList{u"cegek.htm"_s});

    // A size the window takes: not narrower than its button strip.
    lista.resize(800, 580);
    // Escape closes the window, and closing stores its current size.
    QTest::keyClick(&lista, Qt::Key_Escape);
    QVERIFY(!lista.isVisible());
    QCOMPARE(env.context().registry().read(tb::beallitas::AblakMeret(u"CegekForm"_s)), u"800x580"_s);
}

void TestDbAdminCompanies::ujEsModositasListabol()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));

    TCegekForm lista(env.context());
    QSignalSpy cegSzam(&lista, &TCegekForm::cegSzamValtozott);
    lista.show();
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    // With no companies there is no current row, and the ID is 0.
    QCOMPARE(lista.aktualisId(), 0);

    // Modify on an empty list records a new company; Cancel changes nothing.
    bool megnyilt = false;
    // The callback only checks the title and closes nothing itself, so the editor is left without
    // saving.
    amikorMegnyilik<TCegekModForm>(
        [](TCegekModForm *ablak) { QCOMPARE(ablak->windowTitle(), u"Új cég rögzítése"_s); }, &megnyilt);
    kattint(&lista, u"ModositBtn"_s);
    QVERIFY(megnyilt);
    QCOMPARE(racs->model()->rowCount(), 0);
    // Deleting from an empty list does nothing.
    kattint(&lista, u"TorlesBtn"_s);
    QVERIFY(env.messages().shown().isEmpty());

    // Each company is added through the New button with the editor driven by the callback.
    for (const QString &nev : {u"Első Kft."_s, u"Alfa Bt."_s}) {
        amikorMegnyilik<TCegekModForm>([nev](TCegekModForm *ablak) {
            elem<QLineEdit>(ablak, u"DBCegekCegnev"_s)->setText(nev);
            kattint(ablak, u"MentesBtn"_s);
        });
        kattint(&lista, u"UjBtn"_s);
        // The new company is the current row.
        QCOMPARE(racs->currentIndex().data().toString(), nev);
    }
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    // Ordered by name: "Alfa Bt." before "Első Kft.".
    QCOMPARE(racsNevek(racs), (QStringList{u"Alfa Bt."_s, u"Első Kft."_s}));
    // The last count signal reports both companies.
    QCOMPARE(cegSzam.last().first().toInt(), 2);
}

// ---------------------------------------------------------------------------------------------
// Deleting

void TestDbAdminCompanies::torles_data()
{
    // eset picks the setup: alap, aktualis, nincsAdatbazis, eldobhatatlan or jogHiba, each handled
    // in torles.
    QTest::addColumn<QString>("eset");
    QTest::addColumn<QList<int>>("valaszok"); // scripted answers, Answer values
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<bool>("torolve");

    const QString kerdes = u"FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\n"
                           u"Biztos benne, hogy véglegesen törölni szeretné ezt a céget?"_s;
    // A single Yes to the confirming question.
    const QList<int> igen{int(Answer::Yes)};
    QTest::newRow("deleted") << u"alap"_s << igen << QStringList{kerdes} << true;
    QTest::newRow("answered no") << u"alap"_s << QList<int>{int(Answer::No)} << QStringList{kerdes} << false;
    // The open company is refused before any question; its database, row and permissions all stay.
    QTest::newRow("the open company")
        << u"aktualis"_s << igen
        << QStringList{u"Ez a cég nem törölhető, mert jelenleg is használatban van!"_s} << false;
    // A database that is already gone does not stop the deletion of the row and its permissions.
    QTest::newRow("its database already gone") << u"nincsAdatbazis"_s << igen << QStringList{kerdes} << true;
    // A database that cannot be dropped gives a second message; the row and its permissions stay.
    QTest::newRow("the database cannot be dropped")
        << u"eldobhatatlan"_s << igen
        << QStringList{kerdes, u"A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\n"
                               u"(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)"_s}
        << false;
    // With deletions on JOGOSULTSAGOK refused by the trigger, the row and the permissions stay,
    // though its database has already been dropped.
    QTest::newRow("permission rows cannot be deleted")
        << u"jogHiba"_s << igen
        << QStringList{kerdes,
                       u"Hiba történt a céges bejegyzések eltávolítása közben! A cég törlése nem sikerült!"_s}
        << false;
}

void TestDbAdminCompanies::torles()
{
    QFETCH(QString, eset);
    QFETCH(QList<int>, valaszok);
    QFETCH(QStringList, vart);
    QFETCH(bool, torolve);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    // The company that survives every case, with a real database made through the editor.
    const int marad = ujCeg(env, u"Marad Kft."_s);
    int torlendo = 0;
    QString adatbazis;
    if (eset == u"eldobhatatlan"_s) {
        // A database name that this program would never make cannot be dropped through it.
        adatbazis = u"kv_tallerbox_Regi-Ceg"_s;
        QSqlDatabase db = rendszerDb(env);
        torlendo = tb::test::cegSor(db, u"Törlendő Kft."_s, adatbazis);
        // The database is made directly, outside the program's own creation path: an empty file on
        // the embedded engine, or CREATE DATABASE through the server's "postgres" database.
        if (env.engineKind() == tb::EngineKind::SQLite) {
            QFile fajl(env.context().allapot.Tarhely().folder + u'/' + adatbazis + u".sqlite"_s);
            QVERIFY(fajl.open(QIODevice::WriteOnly));
        } else {
            OtherConnection postgres(env, u"postgres"_s);
            QSqlDatabase p = postgres.db();
            tb::execBound(p, u"CREATE DATABASE \""_s + adatbazis + u'"');
        }
        // It has to exist, so that only the refusal to drop it keeps it there.
        QVERIFY(adatbazisLetezik(env, adatbazis));
    } else {
        torlendo = ujCeg(env, u"Törlendő Kft."_s);
        adatbazis = ceg(env, torlendo)->adatbazis;
    }
    QVERIFY(marad > 0 && torlendo > 0);
    // Only the aktualis case makes the company to be deleted the open one.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, eset == u"aktualis"_s ? torlendo : marad);
    // The database is dropped beforehand, while the company row stays.
    if (eset == u"nincsAdatbazis"_s) {
        tb::TDataModule1 &dm = env.context().adatModul();
        const tb::RunState &st = env.context().allapot;
        QVERIFY(dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                               dm.engine().serverDatabase()));
        QSqlDatabase server = dm.SzerverConnection();
        QVERIFY(dm.engine().dropDatabase(server, adatbazis, nullptr));
        dm.close(Kapcsolat::Szerver);
    }
    // Denials of two users in both companies, and one user's password right.
    for (int ceg : {marad, torlendo})
        for (int felhasznalo : {2, 3})
            jog(env, ceg, felhasznalo, u"GRAFIKON_BELEP"_s);
    jog(env, 0, 2, u"JELSZO_MODOSITAS"_s);
    if (eset == u"jogHiba"_s)
        tiltas(env, u"JOGOSULTSAGOK"_s, u"DELETE"_s);
    env.messages().clear();
    // Answers are queued in order, one for each question the deletion asks.
    for (int v : valaszok)
        env.messages().answerNext(Answer(v));

    TCegekForm lista(env.context());
    lista.show();
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    // The list is ordered by name, so "Törlendő Kft." is the last of the two rows.
    racs->setCurrentIndex(racs->model()->index(racs->model()->rowCount() - 1, 0)); // "Törlendő Kft."
    QCOMPARE(lista.aktualisId(), torlendo);
    QSignalSpy cegSzam(&lista, &TCegekForm::cegSzamValtozott);
    kattint(&lista, u"TorlesBtn"_s);

    QCOMPARE(env.messages().texts(), vart);
    // The title is checked only when the confirming question was shown.
    if (vart.first().startsWith(u"FIGYELEM"_s))
        QCOMPARE(env.messages().shown().first().title, u"Törlés"_s);
    // Every queued answer has been used.
    QCOMPARE(env.messages().unanswered(), 0);
    QCOMPARE(ceg(env, torlendo).has_value(), !torolve);
    QVERIFY(ceg(env, marad).has_value());
    QSqlDatabase db = rendszerDb(env);
    const QStringList jogok =
        oszlop(db, u"SELECT CEGID || '/' || FELHASZNALOID || '/' || LETILTOTTFUNKCIO FROM JOGOSULTSAGOK "
                   u"ORDER BY CEGID, FELHASZNALOID"_s);
    // The CEGID 0 row is always expected, then both users for each company, leaving out the
    // deleted company's rows only when it was deleted.
    QStringList vartJogok{u"0/2/JELSZO_MODOSITAS"_s};
    for (int ceg : {marad, torlendo}) {
        if (ceg == torlendo && torolve)
            continue;
        for (int felhasznalo : {2, 3})
            vartJogok << QString::number(ceg) + u'/' + QString::number(felhasznalo) + u"/GRAFIKON_BELEP"_s;
    }
    QCOMPARE(jogok, vartJogok);
    // The database goes first: refused or answered no, it stays.
    const bool adatbazisMarad =
        eset == u"aktualis"_s || eset == u"eldobhatatlan"_s || valaszok.first() == int(Answer::No);
    // In the nincsAdatbazis case it was dropped before the list opened, so it never exists.
    QCOMPARE(adatbazisLetezik(env, adatbazis), adatbazisMarad && eset != u"nincsAdatbazis"_s);
    // The grid drops the deleted row at once.
    QCOMPARE(racs->model()->rowCount(), torolve ? 1 : 2);
    // One count signal in every case, the refused ones included.
    QCOMPARE(cegSzam.size(), 1);
}

namespace {

// The system database as the rest of the run needs it: there, answering, holding no company tables.
void rendszerAdatbazisEp(TestEnv &env)
{
    // The system database's name comes from the schema.
    const QString rendszerNev = QString::fromLatin1(tb::schema::SystemDatabase);
    QVERIFY(adatbazisLetezik(env, rendszerNev));
    QSqlDatabase db = rendszerDb(env);
    tb::Engine &engine = env.context().adatModul().engine();
    // Every system table is there, and no company table has been made in the system database.
    for (const tb::TableDef *t : tb::schema::RendszerTablak())
        QVERIFY2(engine.tableExists(db, t->name), qPrintable(t->name));
    for (const tb::TableDef *t : tb::schema::CegesTablak())
        QVERIFY2(!engine.tableExists(db, t->name), qPrintable(t->name));
    // At least one user row is left.
    QVERIFY(tb::RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s) >= 1);
}

} // namespace

void TestDbAdminCompanies::rendszerNevuCeg_data()
{
    QTest::addColumn<QString>("nev");
    // The same word in three letter cases and with punctuation mixed in.
    QTest::newRow("rendszer") << u"rendszer"_s;
    QTest::newRow("Rendszer") << u"Rendszer"_s;
    QTest::newRow("RENDSZER") << u"RENDSZER"_s;
    QTest::newRow("with punctuation") << u"Rend-szer!"_s;
}

// A company named like the system database gets a database of its own, and deleting it leaves
// the system database alone.
void TestDbAdminCompanies::rendszerNevuCeg()
{
    QFETCH(QString, nev);
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int marad = ujCeg(env, u"Marad Kft."_s);
    const int id = ujCeg(env, nev);
    QVERIFY(marad > 0 && id > 0);
    const QString adatbazis = ceg(env, id)->adatbazis;
    // The derived name must pass the engine's test for a company database name.
    QVERIFY2(tb::Engine::isCompanyDatabaseName(adatbazis), qPrintable(adatbazis));
    // The prefix plus the name's base; a suffix may follow when that base is already taken.
    QVERIFY(adatbazis.startsWith(u"kv_tallerbox_"_s + tb::TDataModule1::adatbazisNevAlap(nev)));
    QVERIFY(adatbazisLetezik(env, adatbazis));
    rendszerAdatbazisEp(env);
    // A failing QVERIFY in the helper returns only from the helper, so the test checks its state
    // here.
    if (QTest::currentTestFailed())
        return;

    // Another company is open, so this one may be deleted; the Yes answers the confirming
    // question.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, marad);
    env.messages().answerNext(Answer::Yes);
    QVERIFY(tb::CegTorles(env.context(), id));
    QVERIFY(!ceg(env, id).has_value());
    QVERIFY(!adatbazisLetezik(env, adatbazis));
    // Checked again after the drop, to show that it touched only the company's database.
    rendszerAdatbazisEp(env);
}

// A company row that names the system database (as an earlier build could write it): entering
// it, taking data over from it and deleting it never open, fill or drop the system database.
void TestDbAdminCompanies::rendszerAdatbazisraMutatoSor()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const QString rendszerNev = QString::fromLatin1(tb::schema::SystemDatabase);
    const int marad = ujCeg(env, u"Marad Kft."_s);
    // A company row whose database name is the system database itself.
    const int id = tb::test::cegSor(rendszerDb(env), u"rendszer"_s, rendszerNev);
    QVERIFY(marad > 0 && id > 0);
    tb::RunStateFixture::cegAzonosito(env.context().allapot, marad);
    // The connection message every refused access below must give.
    const QString nemSikerult = u"Nem sikerült a kapcsolódás az adatbázishoz ("_s + rendszerNev + u")!"_s;

    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas karbantartas(env.context(), status);
    // Making sure of the database through the Main connection is refused without opening it and
    // without showing anything.
    QVERIFY(!karbantartas.AdatbazisBiztositas(Kapcsolat::Main, rendszerNev));
    QVERIFY(!env.context().adatModul().MainConnection().isOpen());
    QVERIFY(env.messages().shown().isEmpty());
    // The refusal is collected as a take-over error instead of a message.
    QCOMPARE(karbantartas.hibakAtvetele(), QStringList{nemSikerult});
    // The asking variant shows the same text as a message.
    QVERIFY(!tb::AdatbazisBiztositasKerdezve(env.context(), karbantartas, Kapcsolat::Main, rendszerNev));
    QCOMPARE(env.messages().texts(), QStringList{nemSikerult});
    rendszerAdatbazisEp(env);

    env.messages().clear();
    const tb::RunState &st = env.context().allapot;
    // The take-over source connection refuses the same name with the same message.
    QVERIFY(!env.context().adatModul().Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(),
                                                   false, st.Adatforras(), rendszerNev));
    QCOMPARE(env.messages().texts(), QStringList{nemSikerult});

    env.messages().clear();
    env.messages().answerNext(Answer::Yes);
    // The deletion fails at the database drop, and the row stays.
    QVERIFY(!tb::CegTorles(env.context(), id));
    QCOMPARE(env.messages().texts().last(),
             u"A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!\n"
             u"(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)"_s);
    QVERIFY(ceg(env, id).has_value());
    rendszerAdatbazisEp(env);

    // The engines themselves never drop it, in any letter case.
    tb::TDataModule1 &dm = env.context().adatModul();
    QVERIFY(dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                           dm.engine().serverDatabase()));
    QSqlDatabase server = dm.SzerverConnection();
    // Asked directly, the engine refuses the drop, and the upper-case name too.
    QVERIFY(!dm.engine().dropDatabase(server, rendszerNev, nullptr));
    QVERIFY(!dm.engine().dropDatabase(server, rendszerNev.toUpper(), nullptr));
    dm.close(Kapcsolat::Szerver);
    rendszerAdatbazisEp(env);
}

void TestDbAdminCompanies::naploEllenorzes()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int nyitott = ujCeg(env, u"Marad Kft."_s);
    const int vizsgalt = ujCeg(env, u"Napló Kft."_s);
    QVERIFY(nyitott > 0 && vizsgalt > 0);
    tb::RunStateFixture::cegAzonosito(env.context().allapot, nyitott);
    const QString adatbazis = ceg(env, vizsgalt)->adatbazis;
    // Each call opens its own connection to the examined company's database, which lives only for
    // that call.
    const auto sql = [&](const std::function<void(QSqlDatabase)> &muvelet) {
        OtherConnection masik(env, adatbazis);
        muvelet(masik.db());
    };
    // A change the log recorded, in the company that is not open.
    sql([&](QSqlDatabase db) {
        // One logged settings save writes a single row into the change log of the company that is
        // not open.
        QVERIFY(tb::NaplozottBeallitasMentes(env.context().adatModul().engine(), db,
                                             tb::beallitas::KulonSorszam.nev.toString(), u"0"_s));
    });
    env.messages().clear();

    TCegekForm lista(env.context());
    lista.show();
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    // Ordered by name, "Napló Kft." is the second row.
    racs->setCurrentIndex(racs->model()->index(1, 0)); // "Napló Kft."
    QCOMPARE(lista.aktualisId(), vizsgalt);
    QTest::mouseClick(elem<QAbstractButton>(&lista, u"NaploEllenorzesBtn"_s), Qt::LeftButton);
    QCOMPARE(env.messages().texts().size(), 1);
    // The log with its one row is reported as sound.
    QVERIFY2(env.messages().texts().first().startsWith(u"A változásnapló ép: 1 sor"_s),
             qPrintable(uzenetek(env)));
    QCOMPARE(env.messages().shown().first().kind, ScriptedMessageService::Kind::Information);

    // The same row changed with another tool.
    sql([](QSqlDatabase db) { tb::execBound(db, u"UPDATE VALTOZASNAPLO SET FELHASZNALO = 'valaki'"_s); });
    env.messages().clear();
    QTest::mouseClick(elem<QAbstractButton>(&lista, u"NaploEllenorzesBtn"_s), Qt::LeftButton);
    QCOMPARE(env.messages().texts().size(), 1);
    QVERIFY2(env.messages().texts().first().contains(u"láncolata megszakad a(z) 1. sornál"_s),
             qPrintable(uzenetek(env)));
    QCOMPARE(env.messages().shown().first().kind, ScriptedMessageService::Kind::Warning);
    // The broken chain is reported as a warning under the check's own title.
    QCOMPARE(env.messages().shown().first().title, u"Változásnapló ellenőrzése"_s);
}

void TestDbAdminCompanies::adatbazisEllenorzes_data()
{
    QTest::addColumn<bool>("serult");
    QTest::newRow("sound database") << false;
    QTest::newRow("a page overwritten while closed") << true;
}

// The check on demand reads the company's database through and tells what it found; a damaged
// file is named and not written to.
void TestDbAdminCompanies::adatbazisEllenorzes()
{
    QFETCH(bool, serult);
    TestEnv env;
    TB_REQUIRE_ENV(env);
    // The damaged case overwrites the file of the embedded engine, so other engines skip it.
    if (serult && env.engineKind() != tb::EngineKind::SQLite)
        QSKIP("A file of the embedded engine.");
    QVERIFY(rendszer(env));
    const int id = ujCeg(env, u"Ellenőrzött Kft."_s);
    QVERIFY(id > 0);
    const QString adatbazis = ceg(env, id)->adatbazis;
    // The path of the company's database file.
    const QString fajl = env.context().adatModul().engine().databaseLocation(adatbazis);
    QByteArray elotte;
    if (serult) {
        // The root page of the titles' table, so that the damage is on a page in use.
        int gyoker = 0;
        {
            // A raw read-only connection of its own, used only to look up where JOGCIM starts in
            // the file.
            QSqlDatabase nyers = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"nyers"_s);
            nyers.setDatabaseName(fajl);
            nyers.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
            QVERIFY(nyers.open());
            QSqlQuery q(nyers);
            QVERIFY(q.exec(u"SELECT rootpage FROM sqlite_master WHERE name = 'JOGCIM'"_s) && q.next());
            gyoker = q.value(0).toInt();
            q.finish();
            nyers.close();
        }
        // Removed after the block, once the connection and query objects that use it are gone.
        QSqlDatabase::removeDatabase(u"nyers"_s);
        // Page 1 holds the schema; a higher root page puts the damage on the table's own data.
        QVERIFY(gyoker > 1);
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Page numbers count from 1, so the table's page starts at (root - 1) × 4096 bytes.
        QVERIFY(f.seek(qint64(gyoker - 1) * 4096));
        // The whole page is overwritten with one repeated byte.
        QCOMPARE(f.write(QByteArray(4096, '\x5a')), 4096);
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The damaged contents, kept to prove that the check does not write to the file.
        elotte = f.readAll();
    }
    env.messages().clear();

    // True only for the sound database.
    QCOMPARE(tb::CegAdatbazisEllenorzes(env.context(), id), !serult);
    const QStringList uzenetek = env.messages().texts();
    QCOMPARE(uzenetek.size(), 1);
    if (serult) {
        QVERIFY2(uzenetek.first().contains(u"ellenőrzése hibát talált"_s) &&
                     uzenetek.first().contains(u"sérült"_s) && uzenetek.first().contains(fajl),
                 qPrintable(uzenetek.first()));
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == elotte);
        // No write-ahead log file is left beside the checked file.
        QVERIFY(!QFile::exists(fajl + u"-wal"_s));
    } else {
        QCOMPARE(uzenetek.first(), u"A(z) Ellenőrzött Kft. adatbázisa ép, sérülést nem találtunk."_s);
    }

    // The same check from the companies window, by its button under the list.
    env.messages().clear();
    TCegekForm lista(env.context());
    lista.show();
    // The only company, so the list starts on it.
    QCOMPARE(lista.aktualisId(), id);
    QTest::mouseClick(elem<QAbstractButton>(&lista, u"AdatbazisEllenorzesBtn"_s), Qt::LeftButton);
    // The button gives the same message as the direct call.
    QCOMPARE(env.messages().texts(), uzenetek);
}

QTEST_MAIN(TestDbAdminCompanies)
#include "tst_db_admin_companies.moc"
