// The program from the keyboard alone, on the engine named by TALLERBOX_TEST_ENGINE: a voucher
// recorded for a new partner, title and text with Tab or Enter, typing and Enter only, and every
// window of the main window opened and closed without a mouse. The main window is wired as the
// program wires it.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylatszerkeszto.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hazipenztarszerkform.h"
#include "mainform.h"
#include "nevsorok.h"
#include "password.h"
#include "registry.h"
#include "startup.h"
#include "testenv.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::amikorElol;
using tb::test::billentyu;
using tb::test::elol;
using tb::test::elolAblak;
using tb::test::fokuszNev;
using tb::test::gepel;
using tb::test::tabbalIde;

namespace {

const QString NyitoKerdes =
    u"A házipénztár nyitó egyenlegét a Beállítások\\Általános beállítások ablakban adhatja meg!\n\n"
    u"Szeretné most megadni a nyitó egyenleget? (Nem: tovább a bizonylat rögzítéséhez.)"_s;

// Enter confirms the window in front; where Enter moves between controls ("Navigálás" =
// "Enter", the default), it reaches the confirming button first and a second Enter presses it.
void rendben()
{
    QWidget *ablak = QApplication::activeModalWidget();
    billentyu(Qt::Key_Return);
    if (ablak && ablak->isVisible())
        billentyu(Qt::Key_Return);
}

} // namespace

class TestDbAppKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void init();
    void cleanup();

    void newVoucherFromTheKeyboard_data();
    void newVoucherFromTheKeyboard();
    void everyWindowOfTheMainWindow_data();
    void everyWindowOfTheMainWindow();
    void registerEditorOffersOpeningBalance_data();
    void registerEditorOffersOpeningBalance();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlQuery run(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
    {
        return tb::execBound(db, sql, values);
    }
    int addCompany(const QString &name, const QString &db);
    // The main window started as the program starts it, for the administrator or for another
    // user logged in from the keyboard, entered into the first company, shown and in front.
    std::unique_ptr<tb::TMainForm> mainForm(bool rendszergazda);

    std::unique_ptr<tb::test::TestEnv> m_env;
    int m_ceg = 0;
    QString m_belepes; // the windows of the start-up
    QString m_cegValasztas;
};

void TestDbAppKeyboard::init()
{
    m_belepes.clear();
    m_cegValasztas.clear();
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::RecordingStatus status;
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    ctx().registry().write(tb::beallitas::FelbontasEllenorzes.szovegkent(), u"0"_s);
    m_ceg = addCompany(u"Alfa Kft."_s, u"kv_tallerbox_Billentyu1"_s);
    addCompany(u"Béta Bt."_s, u"kv_tallerbox_Billentyu2"_s);
}

void TestDbAppKeyboard::cleanup()
{
    m_env.reset();
}

int TestDbAppKeyboard::addCompany(const QString &name, const QString &db)
{
    return tb::test::cegUresAdatbazissal(*m_env, name, db);
}

std::unique_ptr<tb::TMainForm> TestDbAppKeyboard::mainForm(bool rendszergazda)
{
    // The administrator alone needs no login; with another user the login window asks, from the
    // keyboard too. Two companies: the choice offers the last one, Enter takes it.
    if (!rendszergazda) {
        tb::test::felhasznaloSor(ctx().adatModul().RendszerConnection(), u"kovacs"_s,
                                 tb::password::hash(u"Titok 1"_s), u"Kovács Anna"_s);
    }
    ctx().registry().write(tb::beallitas::LegutolsoCeg.szovegkent(), QString::number(m_ceg));
    auto form = std::make_unique<tb::TMainForm>(ctx());
    tb::FoablakNyitokBeallitasa(ctx(), *form);
    const auto cegValasztas = [this] {
        amikorElol(&m_cegValasztas, [] { rendben(); });
    };
    if (rendszergazda) {
        cegValasztas();
    } else {
        amikorElol(&m_belepes, [cegValasztas] {
            billentyu(Qt::Key_Tab, Qt::ShiftModifier); // from the password back to the name
            gepel(u"kovacs"_s);
            billentyu(Qt::Key_Tab);
            gepel(u"Titok 1"_s);
            rendben();
            cegValasztas();
        });
    }
    tb::test::RecordingStatus status;
    if (!form->Inditas(status)) {
        qWarning() << "start-up refused:" << m_env->messages().texts() << m_cegValasztas << m_belepes;
        return nullptr;
    }
    form->show();
    // The start-up's windows may take the activation back once more as they go.
    for (int i = 0; i < 5 && !form->isActiveWindow(); ++i) {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            continue;
        QTest::qWait(20);
    }
    if (!form->isActiveWindow()) {
        qWarning() << "main window not in front:" << QApplication::activeWindow();
        return nullptr;
    }
    return form;
}

void TestDbAppKeyboard::newVoucherFromTheKeyboard_data()
{
    QTest::addColumn<bool>("enterNavigacio");
    QTest::newRow("Tab between fields, Enter saves") << false;
    QTest::newRow("Enter between fields and on the save button") << true;
}

void TestDbAppKeyboard::newVoucherFromTheKeyboard()
{
    QFETCH(bool, enterNavigacio);
    ctx().allapot.enterNavigacioRogzitese(enterNavigacio);
    std::unique_ptr<tb::TMainForm> form = mainForm(true);
    QVERIFY(form);
    QCOMPARE(m_cegValasztas, u"tb::TBejelentkezesForm"_s);
    QCOMPARE(ctx().allapot.AktualisCegID(), m_ceg);
    m_env->messages().answerNext(Answer::No); // no opening balance now: on to the editor
    m_env->messages().answerNext(Answer::No); // no printing now

    QStringList bejart;
    QString szerkeszto;
    const auto szerkesztes = [&] {
        const auto tovabb = [&] {
            billentyu(enterNavigacio ? Qt::Key_Return : Qt::Key_Tab);
            bejart << fokuszNev();
        };
        bejart << fokuszNev();
        // Tab leaves the date at once, as Enter does.
        tovabb();
        gepel(u"Kovács Béla"_s);
        tovabb();
        gepel(u"Gépkölcsön díja"_s); // replaces the title offered
        tovabb();
        gepel(u"SZ-7/2026"_s);
        tovabb();
        gepel(u"Fűnyíró bérlése"_s);
        tovabb();
        gepel(u"1500"_s);
        if (enterNavigacio) {
            tovabb();
            tovabb();
        }
        billentyu(Qt::Key_Return);
    };
    // No opening balance yet: the question offers it, No goes on to the editor at once.
    amikorElol(&szerkeszto, szerkesztes);
    QVERIFY(tabbalIde(u"BevetelBtn"_s));
    billentyu(Qt::Key_Return);

    QCOMPARE(szerkeszto, u"tb::THazipenztarszerkForm"_s);
    QStringList vart{u"DBDatum"_s,          u"EditUgyfelnev"_s, u"EditJogcim1"_s,
                     u"DBBizonylatszam1"_s, u"EditSzoveg1"_s,   u"osszeg1"_s};
    if (enterNavigacio)
        vart << u"DBMelleklet"_s << u"MentesBtn"_s;
    QCOMPARE(bejart, vart);
    QCOMPARE(m_env->messages().texts(),
             (QStringList{NyitoKerdes, u"Szeretné most kinyomtatni a pénztárbizonylatot?"_s}));
    QVERIFY(elolAblak().isEmpty());

    QSqlDatabase db = ctx().adatModul().MainConnection();
    QSqlQuery q =
        run(db, u"SELECT UGYFELNEV, JOGCIM1, BIZONYLATSZAM1, SZOVEG1, BEVETEL, TIPUS FROM PENZMOZGASOK"_s);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), u"Kovács Béla"_s);
    QCOMPARE(q.value(1).toString(), u"Gépkölcsön díja"_s);
    QCOMPARE(q.value(2).toString(), u"SZ-7/2026"_s);
    QCOMPARE(q.value(3).toString(), u"Fűnyíró bérlése"_s);
    QCOMPARE(tb::Money::fromRaw(q.value(4).toLongLong()), tb::Money::fromForint(1500));
    QCOMPARE(q.value(5).toString(), u"B"_s);
    QVERIFY(!q.next());
    // The new names joined the master data.
    for (const auto &[tabla, nev] :
         {std::pair{u"UGYFEL"_s, u"Kovács Béla"_s}, std::pair{u"JOGCIM"_s, u"Gépkölcsön díja"_s},
          std::pair{u"SZOVEGTORZS"_s, u"Fűnyíró bérlése"_s}})
        QCOMPARE(
            tb::test::oszlop(db, u"SELECT MEGNEVEZES FROM "_s + tabla + u" WHERE MEGNEVEZES = ?"_s, {nev}),
            QStringList{nev});
}

void TestDbAppKeyboard::everyWindowOfTheMainWindow_data()
{
    QTest::addColumn<bool>("rendszergazda");
    QTest::addColumn<QStringList>("nyitasok"); // control, key, class of the window that opens
    const QStringList kozos{
        u"LabelVerzio Enter QMenu"_s,
        u"LabelNevjegy Space tb::TNevjegyForm"_s,
        u"LabelCegValasztas Enter tb::TBejelentkezesForm"_s,
        u"BevetelBtn Enter tb::THazipenztarszerkForm"_s,
        u"KiadasBtn Space tb::THazipenztarszerkForm"_s,
        u"HazipenztarBtn Enter tb::THazipenztarnyilvForm"_s,
        u"ZarasBtn Enter tb::THazipenztarZarasForm"_s,
        u"TorzsBtn Space tb::TTorzsfoForm"_s,
        u"GrafikonBtn Enter tb::TGrafikonKimutForm"_s,
        u"BeallBtn Enter tb::TBeallitasFoForm"_s,
    };
    QTest::newRow("administrator") << true
                                   << kozos + QStringList{u"LabelUserKarb Enter tb::TFelhasznalokForm"_s,
                                                          u"LabelCegKarb Space tb::TCegekForm"_s};
    QTest::newRow("user") << false << kozos + QStringList{u"LabelJelszoMod Enter tb::TFelhasznalokModForm"_s};
}

void TestDbAppKeyboard::everyWindowOfTheMainWindow()
{
    QFETCH(bool, rendszergazda);
    QFETCH(QStringList, nyitasok);
    std::unique_ptr<tb::TMainForm> form = mainForm(rendszergazda);
    QVERIFY(form);
    QCOMPARE(m_belepes, rendszergazda ? QString() : u"tb::TBejelentkezesForm"_s);
    QCOMPARE(m_cegValasztas, u"tb::TBejelentkezesForm"_s);
    QCOMPARE(ctx().allapot.AktualisTeljesNev(), rendszergazda ? u"Rendszergazda"_s : u"Kovács Anna"_s);
    QCOMPARE(ctx().allapot.AktualisCegID(), m_ceg);
    // An opening balance: the editors open without sending the user to the settings first.
    QVERIFY(ctx().beallitasok().write(tb::beallitas::NyitoEgyenleg.szovegkent(), u"1000"_s));

    for (const QString &nyitas : nyitasok) {
        const QStringList r = nyitas.split(u' ');
        m_env->messages().clear();
        // A new voucher's editor asks before it drops its input.
        m_env->messages().answerNext(Answer::Yes);
        QString nyilt;
        amikorElol(&nyilt);
        QVERIFY2(tabbalIde(r[0]), qPrintable(r[0]));
        billentyu(r[1] == u"Enter"_s ? Qt::Key_Return : Qt::Key_Space);
        QTRY_COMPARE(nyilt, r[2]);
        QTRY_VERIFY(elolAblak().isEmpty());
        QVERIFY(form->isVisible());
        // The window system gives the main window the keys back.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Esc asks about leaving the program; No keeps it open.
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"1"_s);
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::No);
    QVERIFY(tabbalIde(u"KilepBtn"_s));
    billentyu(Qt::Key_Space);
    QCOMPARE(m_env->messages().texts(), QStringList{u"Biztos benne, hogy ki szeretne lépni a programból?"_s});
    QVERIFY(form->isVisible());
}

void TestDbAppKeyboard::registerEditorOffersOpeningBalance_data()
{
    QTest::addColumn<bool>("most");            // the question answered Yes: the balance now
    QTest::addColumn<bool>("megtagadva");      // the general settings denied to the user
    QTest::addColumn<QStringList>("begepelt"); // typed into the balance, each saved with F10
    QTest::addColumn<int>("nyito");
    QTest::addColumn<QStringList>("kozben"); // the messages between the question and the editor

    QTest::newRow("now: the balance is given before the voucher")
        << true << false << QStringList{u"25000"_s} << 25000 << QStringList{};
    QTest::newRow("now: the general settings' check refuses, the corrected one is saved")
        << true << false << QStringList{u"25003"_s, u"25005"_s} << 25005
        << QStringList{u"A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"_s};
    QTest::newRow("now, but denied: the refusal, then the editor")
        << true << true << QStringList{} << 0 << QStringList{u"Nincs jogosultsága ehhez a funkcióhoz!"_s};
    QTest::newRow("not now: straight on to the editor")
        << false << false << QStringList{} << 0 << QStringList{};
}

// The register's new voucher in a company without vouchers and without an opening balance: one
// question offers the balance; Yes opens the small window with just that field (after the general
// settings' right is checked), saved through the general settings' checks; No goes on to the
// editor. The balance saved is the editor's balance.
void TestDbAppKeyboard::registerEditorOffersOpeningBalance()
{
    QFETCH(bool, most);
    QFETCH(bool, megtagadva);
    QFETCH(QStringList, begepelt);
    QFETCH(int, nyito);
    QFETCH(QStringList, kozben);
    std::unique_ptr<tb::TMainForm> form = mainForm(false);
    QVERIFY(form);
    if (megtagadva) {
        run(ctx().adatModul().RendszerConnection(),
            u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
            {m_ceg, ctx().allapot.AktualisFelhasznaloID(), u"BEALLIT_ALTALANOS"_s});
    }
    m_env->messages().clear();
    m_env->messages().answerNext(most ? Answer::Yes : Answer::No);
    m_env->messages().answerNext(Answer::Yes); // the editor left without saving

    QString nyilvantartas;
    QString kisablak;
    QString szerkeszto;
    QString egyenleg;
    // The editor is waited for by its class: the register stays in front behind it.
    const auto szerkesztes = [&] {
        tb::test::amikorMegnyilik<tb::THazipenztarszerkForm>([&](tb::THazipenztarszerkForm *ablak) {
            szerkeszto = QString::fromLatin1(ablak->metaObject()->className());
            egyenleg = tb::test::elem<QLabel>(ablak, u"LabelEgyenleg"_s)->text();
        });
    };
    amikorElol(&nyilvantartas, [&] {
        if (!most || megtagadva) {
            szerkesztes();
        } else {
            amikorElol(&kisablak, [&] {
                QCOMPARE(fokuszNev(), u"EditHPNYITO"_s);
                for (qsizetype i = 0; i < begepelt.size(); ++i) {
                    billentyu(Qt::Key_A, Qt::ControlModifier);
                    gepel(begepelt.at(i));
                    if (i == begepelt.size() - 1)
                        szerkesztes();
                    billentyu(Qt::Key_F10);
                }
            });
        }
        QWidget *ablak = elol();
        billentyu(Qt::Key_B, Qt::AltModifier);
        // The register takes the keys again (and Esc closes it).
        ablak->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ablak));
    });
    QVERIFY(tabbalIde(u"HazipenztarBtn"_s));
    billentyu(Qt::Key_Return);

    QCOMPARE(nyilvantartas, u"tb::THazipenztarnyilvForm"_s);
    QCOMPARE(kisablak, most && !megtagadva ? u"tb::TNyitoEgyenlegForm"_s : QString());
    QCOMPARE(szerkeszto, u"tb::THazipenztarszerkForm"_s);
    const QStringList vart =
        QStringList{NyitoKerdes} + kozben + QStringList{u"Biztos benne, hogy nem menti el az adatokat?"_s};
    QCOMPARE(m_env->messages().texts(), vart);
    const tb::Money m = tb::Money::fromForint(nyito);
    QCOMPARE(ctx().beallitasok().get(tb::beallitas::NyitoEgyenleg), m);
    QVERIFY2(egyenleg.startsWith(u"napi záróegyenleg: "_s + tb::OsszegSzoveg(m)), qPrintable(egyenleg));
    QVERIFY(elolAblak().isEmpty());
}

QTEST_MAIN(TestDbAppKeyboard)
#include "tst_db_app_keyboard.moc"
