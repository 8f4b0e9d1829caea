// User accounts and their rights: the account list and editor (checks, hashed passwords, the
// password right of company 0, what an ordinary user may change in their own account), the
// permissions window (loading, saving, switching companies, taking rights over) and the
// permission checks that the other windows call. Runs on the engine named by
// TALLERBOX_TEST_ENGINE.

#include "ablakteszt.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "felhasznalok.h"
#include "felhasznalokform.h"
#include "felhasznalokmodform.h"
#include "jogosultsag.h"
#include "jogosultsagokform.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "password.h"
#include "registry.h"
#include "runstatefixture.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <beallitasok.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using tb::TFelhasznalokForm;
using tb::TFelhasznalokModForm;
using tb::TJogosultsagokForm;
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

// The text shown when a checked right is denied; expected in the rows of jogosultsagEllenorzes
// that are not quiet.
const QString Megtagadva = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;

// The system database as start-up leaves it, with `felhasznaloId` logged in.
bool rendszer(TestEnv &env, int felhasznaloId = 1, const QString &login = u"Rendszergazda"_s)
{
    // Callers wrap this in QVERIFY, so a failed system database setup stops the test function
    // there.
    if (!tb::test::rendszerAdatbazis(env))
        return false;
    tb::RunState &st = env.context().allapot;
    // Login and full name are both set to the login.
    st.bejelentkezes(felhasznaloId, login, login);
    return true;
}

// FELHASZNALOK and JOGOSULTSAGOK are read and written through this connection.
QSqlDatabase rendszerDb(TestEnv &env)
{
    return env.context().adatModul().RendszerConnection();
}

// An empty password is stored as an empty string, not as a hash of the empty text; any other
// password is stored only as a tb::password::hash result. The returned value is used as the new
// account's ID.
int felhasznalo(TestEnv &env, const QString &login, const QString &teljesNev, const QString &jelszo = {})
{
    QSqlDatabase db = rendszerDb(env);
    return tb::test::felhasznaloSor(db, login, jelszo.isEmpty() ? u""_s : tb::password::hash(jelszo),
                                    teljesNev);
}

int ceg(TestEnv &env, const QString &nev)
{
    QSqlDatabase db = rendszerDb(env);
    // The company row names its database "kv_tallerbox_" followed by adatbazisNevAlap of the
    // company name; the returned value is used as the company ID.
    return tb::test::cegSor(db, nev, QString(u"kv_tallerbox_"_s + tb::TDataModule1::adatbazisNevAlap(nev)));
}

// One denial row; company 0 is used for the password right, as ujFiok and meglevoFiok check.
void tilt(TestEnv &env, int cegId, int felhasznaloId, const QString &kod)
{
    QSqlDatabase db = rendszerDb(env);
    tb::execBound(db,
                  u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                  {cegId, felhasznaloId, kod});
}

// "company/user/code" of every permission row, in order.
QStringList jogok(TestEnv &env)
{
    QSqlDatabase db = rendszerDb(env);
    // Sorted by company, user and code, so the expected lists do not depend on insertion order; a
    // row reads e.g. "5/2/GRAFIKON_BELEP".
    QSqlQuery q = tb::execBound(db, u"SELECT CEGID, FELHASZNALOID, LETILTOTTFUNKCIO FROM JOGOSULTSAGOK "
                                    u"ORDER BY CEGID, FELHASZNALOID, LETILTOTTFUNKCIO"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString() + u'/' + q.value(1).toString() + u'/' + q.value(2).toString();
    return l;
}

// One FELHASZNALOK row as read back by fiok.
struct Fiok
{
    QString login;
    QString teljesNev;
    QString jelszo;
    // Change counter; each save of an existing account raises it by one, as meglevoFiok traces.
    int buildNo = -1;
};

std::optional<Fiok> fiok(TestEnv &env, int id)
{
    QSqlDatabase db = rendszerDb(env);
    QSqlQuery q = tb::execBound(
        db, u"SELECT LOGINNAME, FULLNAME, PASSWORD, BUILDNO FROM FELHASZNALOK WHERE ID = ?"_s, {id});
    // No row for the ID, e.g. after a delete, gives nullopt rather than an empty account.
    if (!q.next())
        return std::nullopt;
    return Fiok{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

// A trigger that makes every `muvelet` ("INSERT" or "DELETE") on the table fail.
void tiltas(TestEnv &env, const QString &tabla, const QString &muvelet)
{
    tb::test::muveletTiltas(env, rendszerDb(env), tabla, muvelet);
}

void szoveg(QWidget *ablak, const QString &mezo, const QString &ertek)
{
    auto *e = elem<QLineEdit>(ablak, mezo);
    // A failing QVERIFY2 here returns from this helper only; the test function carries on but is
    // already marked failed.
    QVERIFY2(e, qPrintable(mezo));
    e->setText(ertek);
}

// The codes whose boxes are cleared, in JogosultsagKodok() order.
QStringList torolt(QWidget *ablak)
{
    QStringList l;
    for (const QString &kod : tb::JogosultsagKodok())
        if (auto *cb = elem<QCheckBox>(ablak, kod); cb && !cb->isChecked())
            l << kod;
    return l;
}

} // namespace

// Each slot builds its own TestEnv, so accounts, companies, denials and messages never carry over
// between slots or data rows.
class TestDbAdminUsers : public QObject
{
    Q_OBJECT

private slots:
    void ujFiok_data();
    void ujFiok();
    void ellenorzesek_data();
    void ellenorzesek();
    void masikFelhasznaloValtoztatott_data();
    void masikFelhasznaloValtoztatott();
    void meglevoFiok();
    void szerkeszthetoMezok_data();
    void szerkeszthetoMezok();
    void sajatJelszo();
    void jelszoNelkul_data();
    void jelszoNelkul();
    void jelszoJogMentesiHiba();
    void masikFelhasznaloTorolte();
    void lista();
    void torles_data();
    void torles();
    void jogosultsagGomb();

    void jogosultsagokBetoltesMentes();
    void teljesJog();
    void cegValtas_data();
    void cegValtas();
    void mentesiHiba();
    void atvetel();
    void egyetlenForras();

    void jogosultsagEllenorzes_data();
    void jogosultsagEllenorzes();
    void sajatBizonylat_data();
    void sajatBizonylat();
    void engedelyezettCegek();
};

// ---------------------------------------------------------------------------------------------
// The account editor

void TestDbAdminUsers::ujFiok_data()
{
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<bool>("szabadon"); // CBJelszoMod left ticked

    QTest::newRow("password, may change it") << u"Titok 1"_s << true;
    QTest::newRow("password, may not change it") << u"Titok 1"_s << false;
    QTest::newRow("no password") << QString() << true;
}

void TestDbAdminUsers::ujFiok()
{
    QFETCH(QString, jelszo);
    QFETCH(bool, szabadon);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));

    // ID 0 opens the editor for a new account.
    TFelhasznalokModForm ablak(env.context(), 0);
    ablak.show();
    QCOMPARE(ablak.windowTitle(), u"Új felhasználói fiók rögzítése"_s);
    auto *jelszoMod = elem<QCheckBox>(&ablak, u"CBJelszoMod"_s);
    // Ticked by default: a new account may change its own password unless the box is cleared.
    QVERIFY(jelszoMod && jelszoMod->isVisible() && jelszoMod->isChecked());
    QCOMPARE(elem<QLineEdit>(&ablak, u"DBPassword"_s)->echoMode(), QLineEdit::Password);
    QCOMPARE(elem<QLineEdit>(&ablak, u"IsmetPassword"_s)->echoMode(), QLineEdit::Password);
    // Leading and trailing spaces are typed on purpose; the stored login and full name must come
    // back trimmed.
    szoveg(&ablak, u"DBLoginname"_s, u"  kovacs "_s);
    szoveg(&ablak, u"DBFullname"_s, u" Kovács Péter"_s);
    szoveg(&ablak, u"DBPassword"_s, jelszo);
    szoveg(&ablak, u"IsmetPassword"_s, jelszo);
    jelszoMod->setChecked(szabadon);
    tb::test::kepernyokep(&ablak, u"TFelhasznalokModForm"_s);
    kattint(&ablak, u"MentesBtn"_s);

    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    const int id = ablak.mentettId();
    const std::optional<Fiok> f = fiok(env, id);
    QVERIFY(f);
    QCOMPARE(f->login, u"kovacs"_s);
    QCOMPARE(f->teljesNev, u"Kovács Péter"_s);
    // A new account starts with change counter 0.
    QCOMPARE(f->buildNo, 0);
    if (jelszo.isEmpty()) {
        // No password typed: the stored value is empty, not a hash.
        QCOMPARE(f->jelszo, QString());
    } else {
        // The stored value contains the password in no letter case, yet verifies against it and
        // not against another password.
        QVERIFY(!f->jelszo.contains(jelszo, Qt::CaseInsensitive));
        QVERIFY(tb::password::verify(jelszo, f->jelszo));
        QVERIFY(!tb::password::verify(u"Titok 2"_s, f->jelszo));
    }
    // The password right is held with company 0, one row when denied.
    const QStringList vart =
        szabadon ? QStringList{} : QStringList{u"0/"_s + QString::number(id) + u"/JELSZO_MODOSITAS"_s};
    QCOMPARE(jogok(env), vart);
}

void TestDbAdminUsers::ellenorzesek_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("teljesNev");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<QString>("ismet");
    QTest::addColumn<QString>("vart");
    QTest::addColumn<QString>("fokusz"); // the field that takes the focus

    const QString loginHianyzik = u"Kérem, adja meg a felhasználó bejelentkezési nevét!"_s;
    const QString tiltottNev = u"A megadott felhasználónév nem megengedett!"_s;
    const QString nevHianyzik = u"Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!"_s;
    const QString rendszergazdaSzo = u"A teljes névhez nem adhatja meg a Rendszergazda szót!"_s;
    const QString elteroJelszo = u"A két jelszó mező tartalma nem egyezik!"_s;
    const QString foglalt = u"Ilyen felhasználónév már szerepel a nyilvántartásban!"_s;

    // Each row has one expected message; the "everything else wrong" row shows the login is
    // checked first and only its message appears.
    QTest::newRow("login empty") << QString() << u"Nagy Ilona"_s << QString() << QString() << loginHianyzik
                                 << u"DBLoginname"_s;
    QTest::newRow("login spaces, everything else wrong too")
        << u"   "_s << QString() << u"a"_s << u"b"_s << loginHianyzik << u"DBLoginname"_s;
    // The removed-account marker is refused before the full name "Rendszergazda" is looked at, and
    // the next row shows the marker is matched in any letter case.
    QTest::newRow("removed-account marker") << u"nagy-DELETED-1"_s << u"Rendszergazda"_s << QString()
                                            << QString() << tiltottNev << u"DBLoginname"_s;
    QTest::newRow("removed-account marker, small letters")
        << u"nagy-deleted-1"_s << u"Nagy Ilona"_s << QString() << QString() << tiltottNev << u"DBLoginname"_s;
    QTest::newRow("full name empty") << u"nagy"_s << u"  "_s << u"a"_s << u"b"_s << nevHianyzik
                                     << u"DBFullname"_s;
    // The reserved word is caught after trimming and in any letter case.
    QTest::newRow("administrator's name for another login")
        << u"nagy"_s << u" rendszergazda "_s << u"a"_s << u"b"_s << rendszergazdaSzo << u"DBFullname"_s;
    QTest::newRow("passwords differ")
        << u"nagy"_s << u"Nagy Ilona"_s << u"titok"_s << u"titkos"_s << elteroJelszo << u"IsmetPassword"_s;
    // Passwords are compared with letter case, so "titok" and "TITOK" differ.
    QTest::newRow("passwords differ in letter case only")
        << u"kovacs"_s << u"Nagy Ilona"_s << u"titok"_s << u"TITOK"_s << elteroJelszo << u"IsmetPassword"_s;
    // An empty repeat counts as differing, not as left out.
    QTest::newRow("repeat left empty")
        << u"nagy"_s << u"Nagy Ilona"_s << u"titok"_s << QString() << elteroJelszo << u"IsmetPassword"_s;
    // "KOVACS" collides with the stored "kovacs": the taken-login check ignores letter case.
    QTest::newRow("login taken, other letter case")
        << u"KOVACS"_s << u"Nagy Ilona"_s << QString() << QString() << foglalt << u"DBLoginname"_s;
    // The administrator's login is taken like any other.
    QTest::newRow("administrator's login")
        << u"rendszergazda"_s << u"Rendszergazda"_s << QString() << QString() << foglalt << u"DBLoginname"_s;
}

void TestDbAdminUsers::ellenorzesek()
{
    QFETCH(QString, login);
    QFETCH(QString, teljesNev);
    QFETCH(QString, jelszo);
    QFETCH(QString, ismet);
    QFETCH(QString, vart);
    QFETCH(QString, fokusz);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    // Gives the taken-login rows an account to collide with.
    QVERIFY(felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s) > 0);

    TFelhasznalokModForm ablak(env.context(), 0);
    ablak.show();
    tb::test::begepel(&ablak, u"DBLoginname"_s, login);
    tb::test::begepel(&ablak, u"DBFullname"_s, teljesNev);
    tb::test::begepel(&ablak, u"DBPassword"_s, jelszo);
    tb::test::begepel(&ablak, u"IsmetPassword"_s, ismet);
    // Pressed with the mouse, which also gives Save the focus.
    QTest::mouseClick(elem<QToolButton>(&ablak, u"MentesBtn"_s), Qt::LeftButton);

    // Exactly one message, and it is a warning.
    QCOMPARE(env.messages().texts(), QStringList{vart});
    QCOMPARE(env.messages().shown().first().kind, ScriptedMessageService::Kind::Warning);
    QVERIFY(ablak.isVisible());
    // The field named in the row takes the focus, not the Save button the click gave it to.
    QCOMPARE(ablak.focusWidget()->objectName(), fokusz);
    QSqlDatabase db = rendszerDb(env);
    // Two rows, the administrator and kovacs: nothing was saved.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s), 2);
    // Nor was a password right row written.
    QVERIFY(jogok(env).isEmpty());
}

void TestDbAdminUsers::masikFelhasznaloValtoztatott_data()
{
    QTest::addColumn<QString>("kozben");
    QTest::addColumn<QString>("vart");

    QTest::newRow("deleted")
        << u"DELETE FROM FELHASZNALOK WHERE LOGINNAME = 'kovacs'"_s
        << u"Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem "
           u"lehetséges!"_s;
    // Only the change counter moves, so the refusal rests on the counter alone, not on any changed
    // field.
    QTest::newRow("changed")
        << u"UPDATE FELHASZNALOK SET BUILDNO = BUILDNO + 1 WHERE LOGINNAME = 'kovacs'"_s
        << u"A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem "
           u"lehetséges!"_s;
}

void TestDbAdminUsers::masikFelhasznaloValtoztatott()
{
    QFETCH(QString, kozben);
    QFETCH(QString, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int id = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s, u"régi"_s);

    TFelhasznalokModForm ablak(env.context(), id);
    ablak.show();
    szoveg(&ablak, u"DBFullname"_s, u"Kovács Pál"_s);
    szoveg(&ablak, u"DBPassword"_s, u"új"_s);
    szoveg(&ablak, u"IsmetPassword"_s, u"új"_s);
    QSqlDatabase db = rendszerDb(env);
    // The change lands after the editor loaded the account and before Save.
    tb::execBound(db, kozben);
    const std::optional<Fiok> elotte = fiok(env, id);
    kattint(&ablak, u"MentesBtn"_s);

    QCOMPARE(env.messages().texts(), QStringList{vart});
    QVERIFY(ablak.isVisible());
    const std::optional<Fiok> utana = fiok(env, id);
    // The refused save leaves the row as it was: still gone when deleted, old name and old
    // password when changed.
    QCOMPARE(utana.has_value(), elotte.has_value());
    if (utana) {
        QCOMPARE(utana->teljesNev, u"Kovács Péter"_s);
        QVERIFY(tb::password::verify(u"régi"_s, utana->jelszo));
    }
}

void TestDbAdminUsers::meglevoFiok()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int id = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s, u"régi jelszó"_s);
    const QString eredeti = fiok(env, id)->jelszo;

    // Opens the editor on the same account, runs the step, saves and requires a silent, accepted
    // save of that ID.
    auto szerkesztes = [&](const std::function<void(TFelhasznalokModForm &)> &lepes) {
        TFelhasznalokModForm ablak(env.context(), id);
        ablak.show();
        lepes(ablak);
        kattint(&ablak, u"MentesBtn"_s);
        QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
        QCOMPARE(ablak.result(), int(QDialog::Accepted));
        QCOMPARE(ablak.mentettId(), id);
    };

    // The password fields open empty; left empty, the password stays.
    szerkesztes([](TFelhasznalokModForm &ablak) {
        QCOMPARE(ablak.windowTitle(), u"Felhasználói fiók módosítása"_s);
        QCOMPARE(elem<QLineEdit>(&ablak, u"DBLoginname"_s)->text(), u"kovacs"_s);
        QCOMPARE(elem<QLineEdit>(&ablak, u"DBPassword"_s)->text(), QString());
        QCOMPARE(elem<QLineEdit>(&ablak, u"IsmetPassword"_s)->text(), QString());
        QVERIFY(elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->isChecked());
        szoveg(&ablak, u"DBFullname"_s, u"Kovács Pál"_s);
        elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->setChecked(false);
    });
    // First save: name changed, password kept because the fields stayed empty, counter 0 to 1, and
    // the cleared box wrote the company-0 row.
    QCOMPARE(fiok(env, id)->teljesNev, u"Kovács Pál"_s);
    QCOMPARE(fiok(env, id)->jelszo, eredeti);
    QCOMPARE(fiok(env, id)->buildNo, 1);
    QCOMPARE(jogok(env), QStringList{u"0/"_s + QString::number(id) + u"/JELSZO_MODOSITAS"_s});

    // Saved again with the box still cleared: still one row.
    szerkesztes([](TFelhasznalokModForm &ablak) {
        QVERIFY(!elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->isChecked());
        szoveg(&ablak, u"DBPassword"_s, u"Új Jelszó"_s);
        szoveg(&ablak, u"IsmetPassword"_s, u"Új Jelszó"_s);
    });
    // Saving with the box still cleared does not add a second company-0 row.
    QCOMPARE(jogok(env).size(), 1);
    QVERIFY(tb::password::verify(u"Új Jelszó"_s, fiok(env, id)->jelszo));
    QVERIFY(!tb::password::verify(u"régi jelszó"_s, fiok(env, id)->jelszo));

    // Ticked again: the row goes; a company's rows stay.
    tilt(env, 5, id, u"GRAFIKON_BELEP"_s);
    szerkesztes(
        [](TFelhasznalokModForm &ablak) { elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->setChecked(true); });
    QCOMPARE(jogok(env), QStringList{u"5/"_s + QString::number(id) + u"/GRAFIKON_BELEP"_s});
    // Three saves, three steps of the counter: 0 to 3.
    QCOMPARE(fiok(env, id)->buildNo, 3);
}

void TestDbAdminUsers::szerkeszthetoMezok_data()
{
    QTest::addColumn<QString>("bejelentkezett");
    QTest::addColumn<QString>("szerkesztett");
    QTest::addColumn<bool>("teljes"); // login, full name and the password right can be changed

    // Only the administrator editing another account may change login, full name and the password
    // right.
    QTest::newRow("administrator edits an account") << u"Rendszergazda"_s << u"kovacs"_s << true;
    QTest::newRow("administrator edits their own") << u"Rendszergazda"_s << u"Rendszergazda"_s << false;
    QTest::newRow("a user edits their own") << u"kovacs"_s << u"kovacs"_s << false;
}

void TestDbAdminUsers::szerkeszthetoMezok()
{
    QFETCH(QString, bejelentkezett);
    QFETCH(QString, szerkesztett);
    QFETCH(bool, teljes);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    tb::RunState &st = env.context().allapot;
    // Logs in as kovacs or as the administrator, ID 1, keeping the current full name.
    st.bejelentkezes(bejelentkezett == u"kovacs"_s ? kovacs : 1, bejelentkezett, st.AktualisTeljesNev());

    TFelhasznalokModForm ablak(env.context(), szerkesztett == u"kovacs"_s ? kovacs : 1);
    ablak.show();
    QCOMPARE(elem<QLineEdit>(&ablak, u"DBLoginname"_s)->isEnabled(), teljes);
    QCOMPARE(elem<QLineEdit>(&ablak, u"DBFullname"_s)->isEnabled(), teljes);
    // The password-right box is hidden, not merely disabled, when those fields are locked.
    QCOMPARE(elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->isVisible(), teljes);
    // Every user may always set the password of the account shown.
    QVERIFY(elem<QLineEdit>(&ablak, u"DBPassword"_s)->isEnabled());
    QVERIFY(elem<QLineEdit>(&ablak, u"IsmetPassword"_s)->isEnabled());
    if (!teljes && szerkesztett == u"kovacs"_s)
        tb::test::kepernyokep(&ablak, u"TFelhasznalokModForm_jelszo"_s);
}

void TestDbAdminUsers::sajatJelszo()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s, u"régi"_s);
    // A company-3 denial that must survive the save untouched.
    tilt(env, 3, kovacs, u"GRAFIKON_BELEP"_s);
    env.context().allapot.bejelentkezes(kovacs, u"kovacs"_s, env.context().allapot.AktualisTeljesNev());

    TFelhasznalokModForm ablak(env.context(), kovacs);
    ablak.show();
    szoveg(&ablak, u"DBPassword"_s, u"Saját"_s);
    szoveg(&ablak, u"IsmetPassword"_s, u"Saját"_s);
    kattint(&ablak, u"MentesBtn"_s);

    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    QVERIFY(tb::password::verify(u"Saját"_s, fiok(env, kovacs)->jelszo));
    QCOMPARE(fiok(env, kovacs)->login, u"kovacs"_s);
    // The hidden password right is left alone.
    QCOMPARE(jogok(env), QStringList{u"3/"_s + QString::number(kovacs) + u"/GRAFIKON_BELEP"_s});
}

void TestDbAdminUsers::jelszoNelkul_data()
{
    QTest::addColumn<bool>("sajat");     // the user opens their own account ("Jelszó megváltoztatása")
    QTest::addColumn<bool>("visszavon"); // the box is ticked and cleared again

    QTest::newRow("administrator clears an account's password") << false << false;
    QTest::newRow("a user clears their own password") << true << false;
    QTest::newRow("ticked and cleared again: the password stays") << false << true;
}

void TestDbAdminUsers::jelszoNelkul()
{
    QFETCH(bool, sajat);
    QFETCH(bool, visszavon);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s, u"régi"_s);
    if (sajat) {
        env.context().allapot.bejelentkezes(kovacs, u"kovacs"_s, env.context().allapot.AktualisTeljesNev());
    }

    TFelhasznalokModForm ablak(env.context(), kovacs);
    ablak.show();
    // Waits until the window is on screen, because the click below hits a fixed point inside the
    // box.
    QVERIFY(QTest::qWaitForWindowExposed(&ablak));
    auto *nelkul = elem<QCheckBox>(&ablak, u"CBJelszoNelkul"_s);
    QVERIFY(nelkul && nelkul->isVisible() && !nelkul->isChecked());
    QCOMPARE(nelkul->text(), u"Jelszó nélkül"_s);
    // A half-typed password must be thrown away when the box is ticked.
    tb::test::begepel(&ablak, u"DBPassword"_s, u"félig"_s);
    const QPoint doboz(6, nelkul->height() / 2); // on the box itself
    QTest::mouseClick(nelkul, Qt::LeftButton, {}, doboz);
    QVERIFY(nelkul->isChecked());
    // Ticking empties and disables both password fields.
    for (const QString &mezo : {u"DBPassword"_s, u"IsmetPassword"_s}) {
        QCOMPARE(elem<QLineEdit>(&ablak, mezo)->text(), QString());
        QVERIFY(!elem<QLineEdit>(&ablak, mezo)->isEnabled());
    }
    // Unticking enables the fields again but leaves them empty, and empty fields on an existing
    // account keep the old password.
    if (visszavon) {
        QTest::mouseClick(nelkul, Qt::LeftButton, {}, doboz);
        QVERIFY(elem<QLineEdit>(&ablak, u"DBPassword"_s)->isEnabled());
        QVERIFY(elem<QLineEdit>(&ablak, u"IsmetPassword"_s)->isEnabled());
    }
    kattint(&ablak, u"MentesBtn"_s);

    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    const QString tarolt = fiok(env, kovacs)->jelszo;
    if (visszavon) {
        QVERIFY(tb::password::verify(u"régi"_s, tarolt));
    } else {
        QCOMPARE(tarolt, QString()); // no password, as a new account without one
        // The empty stored value verifies against the empty text only.
        QVERIFY(tb::password::verify(QString(), tarolt));
        QVERIFY(!tb::password::verify(u"régi"_s, tarolt));
    }
    // One save, one step of the counter, in every row.
    QCOMPARE(fiok(env, kovacs)->buildNo, 1);

    // A new account needs no such box: its empty fields already mean no password.
    TFelhasznalokModForm uj(env.context(), 0);
    uj.show();
    QVERIFY(!elem<QCheckBox>(&uj, u"CBJelszoNelkul"_s)->isVisible());
}

void TestDbAdminUsers::jelszoJogMentesiHiba()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    tiltas(env, u"JOGOSULTSAGOK"_s, u"INSERT"_s);

    TFelhasznalokModForm ablak(env.context(), 0);
    ablak.show();
    szoveg(&ablak, u"DBLoginname"_s, u"nagy"_s);
    szoveg(&ablak, u"DBFullname"_s, u"Nagy Ilona"_s);
    elem<QCheckBox>(&ablak, u"CBJelszoMod"_s)->setChecked(false);
    kattint(&ablak, u"MentesBtn"_s);

    // The account is saved all the same.
    QCOMPARE(env.messages().texts(),
             QStringList{u"A jelszó módosításra vonatkozó jogosultság elmentése nem sikerült!"_s});
    // Accepted all the same: the account row is written, the right row is not.
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    QCOMPARE(fiok(env, ablak.mentettId())->login, u"nagy"_s);
    QVERIFY(jogok(env).isEmpty());
}

void TestDbAdminUsers::masikFelhasznaloTorolte()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));

    // No account has ID 77.
    TFelhasznalokModForm ablak(env.context(), 77);
    ablak.show();
    // The window closes on its own after showing, so the check waits for it.
    QTRY_VERIFY(!ablak.isVisible());
    QCOMPARE(ablak.result(), int(QDialog::Rejected));
    QCOMPARE(env.messages().texts(),
             QStringList{u"Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!"_s});
}

// ---------------------------------------------------------------------------------------------
// The account list

void TestDbAdminUsers::lista()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    // Two removed accounts, with the marker in upper and in lower case; neither is listed.
    felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    felhasznalo(env, u"abel"_s, u"Zsoldos Ábel"_s);
    felhasznalo(env, u"regi-DELETED-1"_s, u"Régi Ember"_s);
    felhasznalo(env, u"masik-deleted-2"_s, u"Másik Régi"_s);

    // A stored size is restored on opening.
    env.context().registry().write(tb::beallitas::AblakMeret(u"FelhasznalokForm"_s), u"640x520"_s);
    TFelhasznalokForm lista(env.context());
    lista.show();
    QCOMPARE(lista.windowTitle(), u"Felhasználói fiókok karbantartása"_s);
    QCOMPARE(lista.size(), QSize(640, 520));
    // The minimum size is 601 by 510.
    QVERIFY(lista.minimumWidth() == 601 && lista.minimumHeight() == 510);
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    QVERIFY(racs);
    // Reports through QtTest any broken model rule during the whole test.
    QAbstractItemModelTester tester(racs->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(racs->model()->headerData(0, Qt::Horizontal).toString(), u"Bejelentkezési név"_s);
    QCOMPARE(racs->model()->headerData(1, Qt::Horizontal).toString(), u"Teljes név"_s);
    // Assistive technology is told of the two shown columns, not of ID and the change counter.
    QAccessibleTableInterface *tabla = QAccessible::queryAccessibleInterface(racs)->tableInterface();
    QVERIFY(tabla);
    QCOMPARE(tabla->columnCount(), 2);
    QCOMPARE(tabla->columnDescription(0), u"Bejelentkezési név"_s);
    QCOMPARE(tabla->columnDescription(1), u"Teljes név"_s);
    auto logins = [racs] {
        QStringList l;
        for (int r = 0; r < racs->model()->rowCount(); ++r)
            l << racs->model()->index(r, 0).data().toString();
        return l;
    };
    // By full name; removed accounts are not listed.
    QCOMPARE(logins(), (QStringList{u"kovacs"_s, u"Rendszergazda"_s, u"abel"_s}));
    tb::test::kepernyokep(&lista, u"TFelhasznalokForm"_s);
    // A click on a title sorts by that column.
    QHeaderView *fejlec = racs->horizontalHeader();
    QTest::mouseClick(fejlec->viewport(), Qt::LeftButton, {},
                      QPoint(fejlec->sectionViewportPosition(0) + 10, fejlec->height() / 2));
    // Sorted by login without regard to letter case; a case-sensitive sort would put
    // "Rendszergazda" before the lowercase logins.
    QCOMPARE(logins(), (QStringList{u"abel"_s, u"kovacs"_s, u"Rendszergazda"_s}));
    // A column width changed by the user is remembered under the window's layout key.
    fejlec->resizeSection(1, fejlec->sectionSize(1) / 2);
    // The stored layout starts with the login column at width 30; only the prefix is checked.
    QVERIFY(env.context()
                .registry()
                .read(tb::beallitas::GridFelhasznalok)
                .startsWith(u"LOGINNAME&30|FULLNAME&"_s));

    QMenu *menu = lista.helyiMenu();
    QStringList menuSorok;
    for (QAction *a : menu->actions())
        menuSorok << (a->isSeparator() ? u"-"_s : a->text());
    // A heading, the two account actions, a separator and the permissions entry.
    QCOMPARE(menuSorok, (QStringList{u"Felhasználóhoz kapcsolódó műveletek:"_s, u"Módosítás"_s, u"Törlés"_s,
                                     u"-"_s, u"Jogosultság"_s}));
    QVERIFY(menu->actions().first()->font().bold());

    // Enter opens the current account.
    racs->setCurrentIndex(racs->model()->index(1, 1));
    bool megnyilt = false;
    // The callback gets the editor that Enter opens, saves a new full name and sets megnyilt.
    amikorMegnyilik<TFelhasznalokModForm>(
        [](TFelhasznalokModForm *ablak) {
            QCOMPARE(elem<QLineEdit>(ablak, u"DBLoginname"_s)->text(), u"kovacs"_s);
            szoveg(ablak, u"DBFullname"_s, u"Ábrahám Péter"_s);
            kattint(ablak, u"MentesBtn"_s);
        },
        &megnyilt);
    QTest::keyClick(racs, Qt::Key_Return);
    QVERIFY(megnyilt);
    // After saving, the selection stays on the edited account and on the same column, now showing
    // the new name.
    QCOMPARE(racs->currentIndex().data().toString(), u"Ábrahám Péter"_s);
    QCOMPARE(racs->currentIndex().column(), 1);

    lista.resize(700, 600);
    kattint(&lista, u"MegseBtn"_s);
    // The size is written when the window closes with Cancel.
    QCOMPARE(env.context().registry().read(tb::beallitas::AblakMeret(u"FelhasznalokForm"_s)), u"700x600"_s);
}

void TestDbAdminUsers::torles_data()
{
    QTest::addColumn<QString>("kit");
    QTest::addColumn<int>("valasz");
    // A failing delete on JOGOSULTSAGOK stands for the rights that cannot be removed.
    QTest::addColumn<bool>("hiba"); // the permission rows cannot be deleted
    QTest::addColumn<QStringList>("vart");
    QTest::addColumn<bool>("torolve");

    const QString kerdes = u"Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?"_s;
    QTest::newRow("deleted") << u"kovacs"_s << int(Answer::Yes) << false << QStringList{kerdes} << true;
    QTest::newRow("answered no") << u"kovacs"_s << int(Answer::No) << false << QStringList{kerdes} << false;
    QTest::newRow("the administrator")
        << u"Rendszergazda"_s << int(Answer::Yes) << false
        << QStringList{u"A Rendszergazda felhasználói fiók nem törölhető!"_s} << false;
    // The question is asked, the delete fails and the account stays with all its rights.
    QTest::newRow("permission rows stay")
        << u"kovacs"_s << int(Answer::Yes) << true
        << QStringList{kerdes,
                       u"Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók törlése "
                       u"nem sikerült!"_s}
        << false;
}

void TestDbAdminUsers::torles()
{
    QFETCH(QString, kit);
    QFETCH(int, valasz);
    QFETCH(bool, hiba);
    QFETCH(QStringList, vart);
    QFETCH(bool, torolve);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    const int nagy = felhasznalo(env, u"nagy"_s, u"Nagy Ilona"_s);
    for (int f : {kovacs, nagy}) {
        // Each of the two users has a company-0 password row and a company-4 row.
        tilt(env, 0, f, u"JELSZO_MODOSITAS"_s);
        tilt(env, 4, f, u"GRAFIKON_BELEP"_s);
    }
    if (hiba)
        tiltas(env, u"JOGOSULTSAGOK"_s, u"DELETE"_s);
    // Answers the confirmation the delete asks; the administrator row is refused before any
    // question.
    env.messages().answerNext(Answer(valasz));

    TFelhasznalokForm lista(env.context());
    lista.show();
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    // Selects the row whose login matches.
    for (int r = 0; r < racs->model()->rowCount(); ++r)
        if (racs->model()->index(r, 0).data().toString() == kit)
            racs->setCurrentIndex(racs->model()->index(r, 0));
    kattint(&lista, u"TorlesBtn"_s);

    QCOMPARE(env.messages().texts(), vart);
    // The administrator refusal is not checked for its title.
    if (vart.first() != u"A Rendszergazda felhasználói fiók nem törölhető!"_s)
        QCOMPARE(env.messages().shown().first().title, u"Törlés"_s);
    QCOMPARE(fiok(env, kovacs).has_value(), !torolve);
    // The administrator and nagy are never removed.
    QVERIFY(fiok(env, 1) && fiok(env, nagy));
    // Expected rights: all of kovacs's rows, company 0 included, go with the account; nagy's stay.
    QStringList vartJogok;
    for (int ceg : {0, 4})
        for (int f : {kovacs, nagy})
            if (f != kovacs || !torolve)
                vartJogok << QString::number(ceg) + u'/' + QString::number(f) + u'/' +
                                 (ceg == 0 ? u"JELSZO_MODOSITAS"_s : u"GRAFIKON_BELEP"_s);
    QCOMPARE(jogok(env), vartJogok);
    // Three rows listed, two after a delete.
    QCOMPARE(racs->model()->rowCount(), torolve ? 2 : 3);
}

void TestDbAdminUsers::jogosultsagGomb()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);

    TFelhasznalokForm lista(env.context());
    lista.show();
    auto *racs = elem<QTableView>(&lista, u"wwDBGrid1"_s);
    // Index 1 is the administrator, since the list is by full name: Kovács Péter, Rendszergazda.
    racs->setCurrentIndex(racs->model()->index(1, 0)); // Rendszergazda
    bool megnyilt = false;
    // The empty callback only records that the window opened.
    amikorMegnyilik<TJogosultsagokForm>([](TJogosultsagokForm *) {}, &megnyilt);
    kattint(&lista, u"JogosultsagBtn"_s);
    // Refused for the administrator, and no window opens.
    QCOMPARE(env.messages().texts(), QStringList{u"A Rendszergazda jogosultságai nem korlátozhatóak!"_s});

    racs->setCurrentIndex(racs->model()->index(0, 0)); // Kovács Péter
    kattint(&lista, u"JogosultsagBtn"_s);
    QVERIFY(megnyilt);
    // Still only the one message from the first click.
    QCOMPARE(env.messages().shown().size(), 1);
}

// ---------------------------------------------------------------------------------------------
// The permissions window

void TestDbAdminUsers::jogosultsagokBetoltesMentes()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int beta = ceg(env, u"Beta Bt."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    const int nagy = felhasznalo(env, u"nagy"_s, u"Nagy Ilona"_s);
    tilt(env, beta, kovacs, u"HAZIPENZTAR_UJB"_s);
    tilt(env, beta, kovacs, u"GRAFIKON_BELEP"_s);
    tilt(env, alfa, kovacs, u"BEALLIT_SZINEK"_s);
    tilt(env, beta, nagy, u"CEG_BELEPES"_s);
    tilt(env, 0, kovacs, u"JELSZO_MODOSITAS"_s);
    // The current company decides which company the window opens on.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, beta);

    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    QCOMPARE(ablak.windowTitle(), u"Jogosultságok"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"AblakFejFelirat"_s)->text(), u"Jogosultságok (Kovács Péter)"_s);
    auto *cegCombo = elem<QComboBox>(&ablak, u"CegCombo"_s);
    // Only the two registered companies are offered; company 0 is not one of them.
    QCOMPARE(cegCombo->count(), 2);
    QCOMPARE(cegCombo->currentText(), u"Beta Bt."_s);
    // One box per code; the company entry above the two tabs.
    for (const QString &kod : tb::JogosultsagKodok())
        QVERIFY2(elem<QCheckBox>(&ablak, kod), qPrintable(kod));
    auto *lapok = elem<QTabWidget>(&ablak, u"JogosultsagLapok"_s);
    QCOMPARE(lapok->count(), 2);
    QCOMPARE(lapok->tabText(0), u"&Főbb funkciók [ Alt+F ]"_s);
    QCOMPARE(lapok->tabText(1), u"Törzsadatok, &beállítások [ Alt+B ]"_s);
    QVERIFY(!lapok->isAncestorOf(elem<QCheckBox>(&ablak, u"CEG_BELEPES"_s)));
    QVERIFY(lapok->widget(0)->isAncestorOf(elem<QCheckBox>(&ablak, u"HAZIPENZTAR_UJK"_s)));
    QVERIFY(lapok->widget(1)->isAncestorOf(elem<QCheckBox>(&ablak, u"USER_OWNDELETE"_s)));
    // Only kovacs's rows in Beta show: Alfa's, company 0's and nagy's rows do not.
    QCOMPARE(torolt(&ablak), (QStringList{u"HAZIPENZTAR_UJB"_s, u"GRAFIKON_BELEP"_s}));
    // Loading alone does not count as a change.
    QVERIFY(!ablak.valtozott());
    tb::test::kepernyokep(&ablak, u"TJogosultsagokForm"_s);
    // A screen reader tells income from expense: a paired box is named by its row and column, a
    // single one keeps its own text.
    const auto akadalymentesNev = [&ablak](const QString &kod) {
        return QAccessible::queryAccessibleInterface(elem<QCheckBox>(&ablak, kod))->text(QAccessible::Name);
    };
    QCOMPARE(akadalymentesNev(u"HAZIPENZTAR_UJB"_s), u"Új pénztárbizonylat, Bevétel"_s);
    QCOMPARE(akadalymentesNev(u"HAZIPENZTAR_UJK"_s), u"Új pénztárbizonylat, Kiadás"_s);
    QCOMPARE(akadalymentesNev(u"CEG_BELEPES"_s), elem<QCheckBox>(&ablak, u"CEG_BELEPES"_s)->text());

    // Allows one right and denies two.
    elem<QCheckBox>(&ablak, u"HAZIPENZTAR_UJB"_s)->setChecked(true);
    elem<QCheckBox>(&ablak, u"CEG_BELEPES"_s)->setChecked(false);
    elem<QCheckBox>(&ablak, u"SZOVEGTORZS_TOROL"_s)->setChecked(false);
    QVERIFY(ablak.valtozott());
    kattint(&ablak, u"MentesBtn"_s);

    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(uzenetek(env)));
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    const QString k = QString::number(kovacs);
    // Only kovacs's Beta rows are rewritten: HAZIPENZTAR_UJB goes, CEG_BELEPES and
    // SZOVEGTORZS_TOROL come, GRAFIKON_BELEP stays; every other row is untouched.
    QCOMPARE(jogok(env),
             (QStringList{u"0/"_s + k + u"/JELSZO_MODOSITAS"_s,
                          QString::number(alfa) + u'/' + k + u"/BEALLIT_SZINEK"_s,
                          QString::number(beta) + u'/' + k + u"/CEG_BELEPES"_s,
                          QString::number(beta) + u'/' + k + u"/GRAFIKON_BELEP"_s,
                          QString::number(beta) + u'/' + k + u"/SZOVEGTORZS_TOROL"_s,
                          QString::number(beta) + u'/' + QString::number(nagy) + u"/CEG_BELEPES"_s}));
}

void TestDbAdminUsers::teljesJog()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    // Every code denied in Alfa, plus the company-0 password row.
    for (const QString &kod : tb::JogosultsagKodok())
        tilt(env, alfa, kovacs, kod);
    tilt(env, 0, kovacs, u"JELSZO_MODOSITAS"_s);

    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    // All boxes start cleared, in JogosultsagKodok order.
    QCOMPARE(torolt(&ablak), tb::JogosultsagKodok());
    // Ticks every box at once.
    kattint(&ablak, u"TeljesJogBtn"_s);
    QVERIFY(torolt(&ablak).isEmpty());
    kattint(&ablak, u"MentesBtn"_s);
    QCOMPARE(ablak.result(), int(QDialog::Accepted));
    // Full rights clear Alfa, while the company-0 password row stays.
    QCOMPARE(jogok(env), QStringList{u"0/"_s + QString::number(kovacs) + u"/JELSZO_MODOSITAS"_s});
}

void TestDbAdminUsers::cegValtas_data()
{
    QTest::addColumn<bool>("modosit");
    // The answer queued for the save question; alfaJogok lists the Alfa rows expected after the
    // switch.
    QTest::addColumn<int>("valasz"); // -1: no question expected
    QTest::addColumn<QStringList>("alfaJogok");

    QTest::newRow("unchanged: no question") << false << -1 << QStringList{u"GRAFIKON_BELEP"_s};
    // Saving keeps HAZIATLAG_NYOMTATAS denied and GRAFIKON_BELEP allowed.
    QTest::newRow("changed, saved") << true << int(Answer::Yes) << QStringList{u"HAZIATLAG_NYOMTATAS"_s};
    QTest::newRow("changed, dropped") << true << int(Answer::No) << QStringList{u"GRAFIKON_BELEP"_s};
}

void TestDbAdminUsers::cegValtas()
{
    QFETCH(bool, modosit);
    QFETCH(int, valasz);
    QFETCH(QStringList, alfaJogok);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int beta = ceg(env, u"Beta Bt."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    tilt(env, alfa, kovacs, u"GRAFIKON_BELEP"_s);
    tilt(env, beta, kovacs, u"USER_OWNEDIT"_s);
    tb::RunStateFixture::cegAzonosito(env.context().allapot, 0); // none open: the first company is shown

    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    auto *cegCombo = elem<QComboBox>(&ablak, u"CegCombo"_s);
    // Alfa was registered first, so it is shown first.
    QCOMPARE(ablak.cegId(), alfa);
    if (modosit) {
        elem<QCheckBox>(&ablak, u"GRAFIKON_BELEP"_s)->setChecked(true);
        elem<QCheckBox>(&ablak, u"HAZIATLAG_NYOMTATAS"_s)->setChecked(false);
    }
    // An answer is queued only where a question is expected.
    if (valasz >= 0)
        env.messages().answerNext(Answer(valasz));
    // Switching to Beta while changes may be pending.
    cegCombo->setCurrentIndex(1);

    if (valasz >= 0) {
        QCOMPARE(env.messages().texts(),
                 QStringList{u"Szeretné elmenteni az eddig megadott beállításokat?"_s});
        QCOMPARE(env.messages().shown().first().title, u"Figyelem, az adatok megváltoztak!"_s);
        QCOMPARE(env.messages().shown().first().kind, ScriptedMessageService::Kind::Question);
    } else {
        // Without changes the switch asks nothing.
        QVERIFY(env.messages().shown().isEmpty());
    }
    // Beta's rights are loaded whatever was answered, and the change flag starts over.
    QCOMPARE(ablak.cegId(), beta);
    QCOMPARE(torolt(&ablak), QStringList{u"USER_OWNEDIT"_s});
    QVERIFY(!ablak.valtozott());
    QStringList vart;
    for (const QString &kod : alfaJogok)
        vart << QString::number(alfa) + u'/' + QString::number(kovacs) + u'/' + kod;
    vart << QString::number(beta) + u'/' + QString::number(kovacs) + u"/USER_OWNEDIT"_s;
    QCOMPARE(jogok(env), vart);
}

void TestDbAdminUsers::mentesiHiba()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    ceg(env, u"Beta Bt."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    tilt(env, alfa, kovacs, u"GRAFIKON_BELEP"_s);
    // Every insert into JOGOSULTSAGOK fails from here on.
    tiltas(env, u"JOGOSULTSAGOK"_s, u"INSERT"_s);
    const QString hiba =
        u"Hiba történt a jogosultságok elmentése közben! A beállítások nem lettek elmentve!"_s;

    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    // Clearing a box needs an insert, so saving must fail.
    elem<QCheckBox>(&ablak, u"HAZIPENZTAR_TOROLK"_s)->setChecked(false);
    kattint(&ablak, u"MentesBtn"_s);
    QCOMPARE(env.messages().texts(), QStringList{hiba});
    // The failure keeps the window open.
    QVERIFY(ablak.isVisible());

    // Switching companies with "save": the failure keeps the company and the changes on screen.
    env.messages().clear();
    env.messages().answerNext(Answer::Yes);
    auto *cegCombo = elem<QComboBox>(&ablak, u"CegCombo"_s);
    cegCombo->setCurrentIndex(1);
    QCOMPARE(env.messages().texts(),
             (QStringList{u"Szeretné elmenteni az eddig megadott beállításokat?"_s, hiba}));
    // The combo goes back to Alfa.
    QCOMPARE(cegCombo->currentIndex(), 0);
    QCOMPARE(ablak.cegId(), alfa);
    // The unsaved clearing and the loaded denial both stay, in JogosultsagKodok order.
    QCOMPARE(torolt(&ablak), (QStringList{u"HAZIPENZTAR_TOROLK"_s, u"GRAFIKON_BELEP"_s}));
    QVERIFY(ablak.valtozott());
    // The failed transaction left the stored rights as they were.
    QCOMPARE(jogok(env),
             QStringList{QString::number(alfa) + u'/' + QString::number(kovacs) + u"/GRAFIKON_BELEP"_s});
}

void TestDbAdminUsers::atvetel()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int beta = ceg(env, u"Beta Bt."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    const int nagy = felhasznalo(env, u"nagy"_s, u"Nagy Ilona"_s);
    felhasznalo(env, u"toth"_s, u"Tóth Ede"_s);
    // Removed accounts are not offered as a source.
    felhasznalo(env, u"volt-DELETED-1"_s, u"Volt Valaki"_s);
    tilt(env, alfa, kovacs, u"GRAFIKON_BELEP"_s);
    tilt(env, beta, nagy, u"JOGCIM_UJ"_s);
    tilt(env, beta, nagy, u"HAZIPENZTAR_FOGADASK"_s);
    tilt(env, alfa, nagy, u"CEG_BELEPES"_s);
    // Kovács Péter's rights are edited in Alfa.
    tb::RunStateFixture::cegAzonosito(env.context().allapot, alfa);

    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    auto *csoport = elem<QGroupBox>(&ablak, u"GBAtvetel"_s);
    auto *forrasFelhasznalo = elem<QComboBox>(&ablak, u"ForrasFelhasznaloCombo"_s);
    auto *forrasCeg = elem<QComboBox>(&ablak, u"ForrasCegCombo"_s);
    QVERIFY(csoport->isVisible());
    QCOMPARE(csoport->title(), u"Beállítások átvétele felhasználó és cégnév alapján"_s);
    QStringList nevek;
    for (int i = 0; i < forrasFelhasznalo->count(); ++i)
        nevek << forrasFelhasznalo->itemText(i);
    // Offered by full name, the edited user included, without the administrator and the removed
    // account.
    QCOMPARE(nevek, (QStringList{u"Kovács Péter"_s, u"Nagy Ilona"_s, u"Tóth Ede"_s}));
    QVERIFY(forrasFelhasznalo->isEnabled() && forrasCeg->isEnabled());
    // Neither source is chosen on opening.
    QCOMPARE(forrasFelhasznalo->currentIndex(), -1);
    QCOMPARE(forrasCeg->currentIndex(), -1);

    // Without a source user the click asks for one and moves the focus to that combo.
    kattint(&ablak, u"AtvetBtn"_s);
    QCOMPARE(env.messages().texts(), QStringList{u"Kérem, adja meg annak a felhasználónak a nevét, akinek a "
                                                 u"jogosultságait át szeretné venni!"_s});
    QCOMPARE(ablak.focusWidget(), forrasFelhasznalo);
    // Index 1 is Nagy Ilona.
    forrasFelhasznalo->setCurrentIndex(1);
    env.messages().clear();
    kattint(&ablak, u"AtvetBtn"_s);
    QCOMPARE(env.messages().texts(),
             QStringList{u"Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!"_s});
    // Index 1 is Beta.
    forrasCeg->setCurrentIndex(1);
    env.messages().clear();
    kattint(&ablak, u"AtvetBtn"_s);

    // Nagy Ilona's rights in Beta, on screen for Kovács Péter in Alfa; nothing written yet.
    QVERIFY(env.messages().shown().isEmpty());
    // Nagy Ilona's Beta denials replace the boxes on screen; her Alfa denial CEG_BELEPES is not
    // taken.
    QCOMPARE(torolt(&ablak), (QStringList{u"HAZIPENZTAR_FOGADASK"_s, u"JOGCIM_UJ"_s}));
    QVERIFY(ablak.valtozott());
    // Taking over writes nothing: the four stored rows are unchanged.
    const QStringList elotte = jogok(env);
    QCOMPARE(elotte.size(), 4);
    kattint(&ablak, u"MentesBtn"_s);
    const QString a = QString::number(alfa) + u'/' + QString::number(kovacs) + u'/';
    QVERIFY(jogok(env).contains(a + u"JOGCIM_UJ"_s));
    QVERIFY(jogok(env).contains(a + u"HAZIPENZTAR_FOGADASK"_s));
    QVERIFY(!jogok(env).contains(a + u"GRAFIKON_BELEP"_s));
    // After the save, kovacs's Alfa rows are the two taken ones, and nagy's three rows stay: five
    // in all.
    QCOMPARE(jogok(env).size(), 5);
}

void TestDbAdminUsers::egyetlenForras()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    tilt(env, alfa, kovacs, u"HAZIPENZTAR_BELEP"_s);

    // The only choices are made already; with nothing to choose the group stays hidden.
    TJogosultsagokForm ablak(env.context(), kovacs, u"Kovács Péter"_s);
    ablak.show();
    auto *forrasFelhasznalo = elem<QComboBox>(&ablak, u"ForrasFelhasznaloCombo"_s);
    auto *forrasCeg = elem<QComboBox>(&ablak, u"ForrasCegCombo"_s);
    // One account and one company only: both sources are set and locked.
    QVERIFY(!forrasFelhasznalo->isEnabled() && !forrasCeg->isEnabled());
    QCOMPARE(forrasFelhasznalo->currentText(), u"Kovács Péter"_s);
    QCOMPARE(forrasCeg->currentText(), u"Alfa Kft."_s);
    QVERIFY(!elem<QGroupBox>(&ablak, u"GBAtvetel"_s)->isVisible());

    // Cancel leaves without asking, whatever was changed.
    elem<QCheckBox>(&ablak, u"HAZIPENZTAR_BELEP"_s)->setChecked(true);
    // Cancel drops the ticked box without a question and writes nothing.
    kattint(&ablak, u"MegseBtn"_s);
    QCOMPARE(ablak.result(), int(QDialog::Rejected));
    QVERIFY(env.messages().shown().isEmpty());
    QCOMPARE(jogok(env).size(), 1);
}

// ---------------------------------------------------------------------------------------------
// The permission checks

void TestDbAdminUsers::jogosultsagEllenorzes_data()
{
    // masikCegben puts the user's denial in company 8 instead of the current 7.
    QTest::addColumn<int>("felhasznalo");  // 1: the administrator, 2: an ordinary user
    QTest::addColumn<bool>("masikCegben"); // the denial is in another company
    QTest::addColumn<bool>("csendes");
    QTest::addColumn<bool>("szabad");
    QTest::addColumn<QStringList>("vart");

    QTest::newRow("administrator, denied row ignored") << 1 << false << false << true << QStringList{};
    QTest::newRow("user, denied") << 2 << false << false << false << QStringList{Megtagadva};
    // The quiet form refuses without a message.
    QTest::newRow("user, denied, quietly") << 2 << false << true << false << QStringList{};
    // A denial in company 8 does not bind in company 7.
    QTest::newRow("user, denied in another company") << 2 << true << false << true << QStringList{};
}

void TestDbAdminUsers::jogosultsagEllenorzes()
{
    QFETCH(int, felhasznalo);
    QFETCH(bool, masikCegben);
    QFETCH(bool, csendes);
    QFETCH(bool, szabad);
    QFETCH(QStringList, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    // The leading :: reaches the helper, which the fetched int of the same name hides; the new
    // account must get ID 2.
    QCOMPARE(::felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s), 2);
    // The administrator has a denial too, which must be ignored.
    tilt(env, 7, 1, u"HAZIPENZTAR_TOROLB"_s);
    tilt(env, masikCegben ? 8 : 7, 2, u"HAZIPENZTAR_TOROLB"_s);
    tb::RunStateFixture::cegAzonosito(env.context().allapot, 7);
    env.context().allapot.bejelentkezes(felhasznalo, env.context().allapot.AktualisLoginNev(),
                                        env.context().allapot.AktualisTeljesNev());

    // The quiet row calls the form that takes an explicit company and user; the others check the
    // current company and login.
    const bool eredmeny =
        csendes ? tb::JogosultsagEllenorzesCegre(env.context(), u"HAZIPENZTAR_TOROLB", 7, felhasznalo, true)
                : tb::JogosultsagEllenorzes(env.context(), u"HAZIPENZTAR_TOROLB");
    QCOMPARE(eredmeny, szabad);
    QCOMPARE(env.messages().texts(), vart);
    // Another code is not affected.
    QVERIFY(tb::JogosultsagEllenorzes(env.context(), u"HAZIPENZTAR_TOROLK"));
}

void TestDbAdminUsers::sajatBizonylat_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("tulajdonos");
    QTest::addColumn<bool>("tiltva");
    QTest::addColumn<bool>("szabad");
    QTest::addColumn<QString>("vart");

    // " KOVACS " matches the login "Kovacs" after trimming and regardless of letter case, so own
    // vouchers pass even with the code denied.
    QTest::newRow("own, other letter case")
        << u"USER_OWNEDIT"_s << u" KOVACS "_s << true << true << QString();
    // Another user's voucher passes when the code is not denied.
    QTest::newRow("another's, allowed") << u"USER_OWNEDIT"_s << u"nagy"_s << false << true << QString();
    QTest::newRow("another's, view denied")
        << u"USER_OWNVIEW"_s << u"nagy"_s << true << false
        << u"Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!"_s;
    QTest::newRow("another's, edit denied")
        << u"USER_OWNEDIT"_s << u"nagy"_s << true << false
        << u"Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"_s;
    QTest::newRow("another's, delete denied")
        << u"USER_OWNDELETE"_s << u"nagy"_s << true << false
        << u"Nincs jogosultsága más felhasználó bizonylatának törléséhez!"_s;
}

void TestDbAdminUsers::sajatBizonylat()
{
    QFETCH(QString, kod);
    QFETCH(QString, tulajdonos);
    QFETCH(bool, tiltva);
    QFETCH(bool, szabad);
    QFETCH(QString, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    const int kovacs = 2;
    // Logs in as ID 2 with login "Kovacs" before that account row exists.
    QVERIFY(rendszer(env, kovacs, u"Kovacs"_s));
    QCOMPARE(felhasznalo(env, u"Kovacs"_s, u"Kovács Péter"_s), kovacs);
    tb::RunStateFixture::cegAzonosito(env.context().allapot, 3);
    if (tiltva)
        tilt(env, 3, kovacs, kod);

    // The last argument false shows the refusal text; true below gives the same result silently.
    QCOMPARE(tb::SajatBizonylatJogosultsag(env.context(), kod, tulajdonos, false), szabad);
    QCOMPARE(env.messages().texts(), vart.isEmpty() ? QStringList{} : QStringList{vart});
    env.messages().clear();
    QCOMPARE(tb::SajatBizonylatJogosultsag(env.context(), kod, tulajdonos, true), szabad);
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDbAdminUsers::engedelyezettCegek()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY(rendszer(env));
    // Zeta is registered first, so ID order and name order differ.
    const int zeta = ceg(env, u"Zeta Zrt."_s);
    const int alfa = ceg(env, u"Alfa Kft."_s);
    const int beta = ceg(env, u"Beta Bt."_s);
    const int kovacs = felhasznalo(env, u"kovacs"_s, u"Kovács Péter"_s);
    // Only CEG_BELEPES hides a company; a denial of another code in Zeta does not.
    tilt(env, beta, kovacs, u"CEG_BELEPES"_s);
    tilt(env, zeta, kovacs, u"GRAFIKON_BELEP"_s);

    using Lista = QList<QPair<int, QString>>;
    // Listed by name, Alfa before Zeta, not by ID.
    QCOMPARE(tb::EngedelyezettCegek(env.context(), kovacs),
             (Lista{{alfa, u"Alfa Kft."_s}, {zeta, u"Zeta Zrt."_s}}));
    // The administrator gets all three companies.
    QCOMPARE(tb::EngedelyezettCegek(env.context(), 1).size(), 3);
}

// A full application object, since the tests open windows.
QTEST_MAIN(TestDbAdminUsers)
#include "tst_db_admin_users.moc"
