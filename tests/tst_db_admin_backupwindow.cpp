// The companies window's "Mentés" and "Visszatöltés": their menus, the questions and dialogs of
// each operation, the progress of the system backup, and the end of the program after the
// company in use or the whole system was restored. Windows are driven through their object
// names; messages and file dialogs are scripted.

#include "ablakteszt.h"
#include "beallitastar.h"
#include "cegek.h"
#include "cegekform.h"
#include "ceges.h"
#include "datamodule.h"
#include "folyamatbanform.h"
#include "kepernyokep.h"
#include "mentes.h"
#include "otherconnection.h"
#include "runstatefixture.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;
using namespace tb;
using namespace tb::test;
using Answer = MessageService::Answer;

namespace {

// Registers the company with CegRogzites, then creates its database under the name read back from
// the stored record; returns the new id, or 0 when the database could not be created, with
// progress reports discarded by NullStatusSink.
int cegFelvetel(TestEnv &env, const QString &nev)
{
    const int id = CegRogzites(env.context(), 0, nev, 0);
    NullStatusSink status;
    return UjCegAdatbazis(env.context(), CegBetoltes(env.context(), id)->adatbazis, 0, {}, status) ? id : 0;
}

// Opens the menu of the button and chooses the item `elem` with the mouse.
void menubol(QWidget *ablak, const QString &gomb, const QString &menuNev, const QString &elemNev)
{
    // The menu is looked up before the button is clicked, so a missing menu fails before anything
    // opens; a failing QVERIFY here returns only from this helper, and the calling test goes on.
    auto *menu = ablak->findChild<QMenu *>(menuNev);
    QVERIFY(menu);
    kattint(ablak, gomb);
    QTRY_VERIFY(menu->isVisible());
    QAction *a = menu->findChild<QAction *>(elemNev);
    QVERIFY(a);
    // Clicking at the centre of the item's geometry triggers the action the way a user would,
    // through the visible popup rather than by calling trigger().
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

} // namespace

class BackupWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Held by pointer so cleanup can delete it after the environment is gone; init also makes it
    // the program folder, so default file names in the dialogs point into it.
    std::unique_ptr<QTemporaryDir> m_mappa;
    // Owned by the context after init hands it over; the raw pointer stays usable only while m_env
    // lives.
    ScriptedFileDialogs *m_dialogusok = nullptr;

    AppContext &ctx() { return m_env->context(); }
    ScriptedMessageService &uzenetek() { return m_env->messages(); }
    QString fajl(const QString &nev) const { return QDir(m_mappa->path()).filePath(nev); }

private slots:
    // Runs before every test function, so each test gets a fresh environment, a system database
    // and an empty temporary folder.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_mappa = std::make_unique<QTemporaryDir>();
        TB_REQUIRE_ENV(*m_env);
        QVERIFY(rendszerAdatbazis(*m_env));
        RunState &st = ctx().allapot;
        // Logs in as user 1 with the "Rendszergazda" role, so the window offers the backup and
        // restore operations.
        st.bejelentkezes(1, st.AktualisLoginNev(), u"Rendszergazda"_s);
        st.programMappakRogzitese(m_mappa->path(), st.AdatMappa());
        m_dialogusok = new ScriptedFileDialogs;
        // Ownership passes to the context here; every file dialog the window opens is answered
        // from m_dialogusok->answers and logged in asked.
        ctx().setFileDialogService(std::unique_ptr<FileDialogService>(m_dialogusok));
    }
    void cleanup()
    {
        // The environment goes first, so its connections are closed before the temporary folder
        // holding the program files is removed.
        m_env.reset();
        m_mappa.reset();
    }

    void menuk()
    {
        cegFelvetel(*m_env, u"Alfa Kft."_s);
        cegFelvetel(*m_env, u"Béta Kft."_s);
        TCegekForm ablak(ctx());
        ablak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ablak));
        // Each tuple names a button, its menu and the item texts in their expected order.
        for (const auto &[gomb, menuNev, elemek] :
             {std::tuple(u"MentBtn"_s, u"MentMenu"_s,
                         QStringList{u"Kiválasztott cég adatainak elmentése"_s,
                                     u"Aktuális rendszerállapot (összes cég) elmentése"_s}),
              std::tuple(u"VisszatoltesBtn"_s, u"ToltMenu"_s,
                         QStringList{u"Kiválasztott cég adatainak visszatöltése"_s,
                                     u"Korábbi rendszerállapot (összes cég) helyreállítása"_s})}) {
            auto *menu = ablak.findChild<QMenu *>(menuNev);
            kattint(&ablak, gomb);
            QTRY_VERIFY(menu->isVisible());
            QStringList szovegek;
            for (QAction *a : menu->actions())
                szovegek << a->text();
            QCOMPARE(szovegek, elemek);
            // The first item is the default action, which the menu shows in bold.
            QCOMPARE(menu->defaultAction(), menu->actions().first());
            kepernyokep(menu, u"TCegekForm_"_s + menuNev);
            // Hidden so the next button's click opens its own menu rather than closing this one.
            menu->hide();
        }
        // Alt+V opens the restore menu as the button does.
        ablak.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ablak));
        QTest::keyClick(&ablak, Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(ablak.findChild<QMenu *>(u"ToltMenu"_s)->isVisible());
    }

    void cegMentese_data()
    {
        QTest::addColumn<Answer>("valasz");
        QTest::addColumn<QString>("valasztott");
        QTest::addColumn<QStringList>("uzenetSzovegek");
        const QString kerdes = u"FIGYELEM!\r\rÖn a(z) Béta Kft. adatainak elmentésére készül!\r\r"
                               u"Biztos benne, hogy szeretné elindítani a mentési folyamatot?"_s;
        // Each row gives the answer to the confirmation, the file chosen in the dialog (empty for
        // none) and the full list of messages expected.
        QTest::newRow("saved") << Answer::Yes << u"sajat"_s
                               << QStringList{kerdes, u"A mentés sikeresen befejeződött!"_s};
        QTest::newRow("no extension given")
            << Answer::Yes << u"sajat"_s << QStringList{kerdes, u"A mentés sikeresen befejeződött!"_s};
        // No dialog answer is queued in this row, so the save dialog yields no file and the
        // operation reports that it was cancelled.
        QTest::newRow("dialog cancelled")
            << Answer::Yes << QString() << QStringList{kerdes, u"Mentési folyamat megszakítva!"_s};
        QTest::newRow("not started") << Answer::No << QString() << QStringList{kerdes};
    }
    void cegMentese()
    {
        QFETCH(Answer, valasz);
        QFETCH(QString, valasztott);
        QFETCH(QStringList, uzenetSzovegek);
        cegFelvetel(*m_env, u"Alfa Kft."_s);
        const int beta = cegFelvetel(*m_env, u"Béta Kft."_s);
        // Told apart by the data tag: the answer then lacks ".grm", yet the checks below still
        // expect sajat.grm, so the extension is added.
        const bool kiterjesztesNelkul = QString::fromLatin1(QTest::currentDataTag()) == u"no extension given";
        if (!valasztott.isEmpty())
            m_dialogusok->answers << fajl(u"mentes/sajat"_s + (kiterjesztesNelkul ? u""_s : u".grm"_s));
        // The chosen folder must exist before the backup is written into it.
        QVERIFY(QDir().mkpath(fajl(u"mentes"_s)));
        uzenetek().answerNext(valasz);

        TCegekForm ablak(ctx());
        ablak.show();
        auto *racs = ablak.findChild<QTableView *>();
        // Row 1 is the second company added, Béta Kft., which the question text and the file name
        // below refer to.
        racs->setCurrentIndex(racs->model()->index(1, 0));
        QCOMPARE(ablak.aktualisId(), beta);
        // Items are found by object name, not by their visible text.
        menubol(&ablak, u"MentBtn"_s, u"MentMenu"_s, u"Kivlasztottcgmentse1"_s);

        QCOMPARE(uzenetek().texts(), uzenetSzovegek);
        // The window is enabled again once the operation ends, whatever the outcome.
        QVERIFY(ablak.isEnabled());
        if (valasz == Answer::No) {
            QVERIFY(m_dialogusok->asked.isEmpty());
            return;
        }
        QCOMPARE(m_dialogusok->asked.size(), 1);
        QCOMPARE(m_dialogusok->asked[0].title, u"Mentés helye"_s);
        // The default name is "mentés_" plus the company's database name plus ".grm"; since the
        // company name ends in a period this gives "Béta Kft..grm".
        QCOMPARE(m_dialogusok->asked[0].pathOrFolder,
                 QDir(m_mappa->path()).filePath(u"mentés_kv_tallerbox_Béta Kft..grm"_s));
        QCOMPARE(m_dialogusok->asked[0].filter, u"Összes cégadat mentés fájl (*.grm)"_s);
        const bool kesz = !valasztott.isEmpty();
        QCOMPARE(QFileInfo::exists(fajl(u"mentes/sajat.grm"_s)), kesz);
        // A successful backup leaves a .gri file beside the .grm file.
        QCOMPARE(QFileInfo::exists(fajl(u"mentes/sajat.gri"_s)), kesz);
        // Column 1 of Béta's row is filled only after a backup was actually written.
        QCOMPARE(racs->model()->index(1, 1).data().toString().isEmpty(), !kesz);
        // The folder of a successful backup is remembered, keyed by program path and ending in
        // '/'; otherwise the setting reads back as the program path.
        QCOMPARE(ctx().beallitasok().read(beallitas::MentesPath(ctx().allapot.ProgramUtvonal())),
                 kesz ? fajl(u"mentes"_s) + u'/' : ctx().allapot.ProgramUtvonal());
    }

    // With one company "Mentés" makes the system backup at once; its progress window steps
    // through the companies.
    void rendszerMentese_data()
    {
        // Number of companies created before the system backup.
        QTest::addColumn<int>("cegek");
        QTest::newRow("one company, no menu") << 1;
        QTest::newRow("three companies, from the menu") << 3;
    }
    void rendszerMentese()
    {
        QFETCH(int, cegek);
        for (int i = 1; i <= cegek; ++i)
            cegFelvetel(*m_env, u"Cég "_s + QString::number(i));
        m_dialogusok->answers << fajl(u"rendszer.grs"_s);
        uzenetek().answerNext(Answer::Yes);
        TCegekForm ablak(ctx());
        ablak.show();
        QList<int> lepesek;
        // The click below blocks until the backup ends, so a zero-interval timer polls the
        // top-level widgets during it and records each new value of the visible progress bar.
        QTimer figyelo;
        figyelo.setInterval(0);
        connect(&figyelo, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TFolyamatbanForm *>(w); f && f->isVisible()) {
                    auto *bar = f->findChild<QProgressBar *>(u"ProgressBar"_s);
                    // A value is recorded only when it differs from the last one, so repeated
                    // polls of the same step are not counted.
                    if (bar->isVisible() && (lepesek.isEmpty() || lepesek.last() != bar->value())) {
                        lepesek << bar->value();
                        // The bar's maximum equals the number of companies, one step per company.
                        QCOMPARE(bar->maximum(), cegek);
                        if (lepesek.size() == 2)
                            kepernyokep(f, u"TFolyamatbanForm_mentes"_s);
                    }
                }
        });
        figyelo.start();
        if (cegek == 1)
            kattint(&ablak, u"MentBtn"_s);
        else
            menubol(&ablak, u"MentBtn"_s, u"MentMenu"_s, u"Teljesrendszersszescgmentse1"_s);
        // Stopped right after the blocking click, so the lambda no longer touches lepesek.
        figyelo.stop();
        QVERIFY(!ablak.findChild<QMenu *>(u"MentMenu"_s)->isVisible());
        // Two messages: the confirmation question and the success report.
        QCOMPARE(uzenetek().texts().size(), 2);
        QVERIFY(uzenetek().texts().first().startsWith(
            u"FIGYELEM!\r\rÖn a teljes rendszer elmentésére készül!"_s));
        QCOMPARE(uzenetek().texts().last(), u"A mentés sikeresen befejeződött!"_s);
        QCOMPARE(m_dialogusok->asked[0].pathOrFolder,
                 QDir(m_mappa->path()).filePath(u"KORVELLINE Tallerbox rendszerállomány mentés.grs"_s));
        QCOMPARE(m_dialogusok->asked[0].filter, u"Összes rendszermentés fájl (*.grs)"_s);
        // The system backup writes one .grm per company into the program folder alongside the .grs
        // file.
        QCOMPARE(QDir(m_mappa->path()).entryList({u"*.grm"_s}).size(), cegek);
        QVERIFY(QFileInfo::exists(fajl(u"mentés_kv_tallerbox_Cég 1_20260314.grm"_s)));
        // The step count is only checked with three companies, where the bar moves through one
        // value per company.
        if (cegek > 1)
            QCOMPARE(lepesek.size(), cegek);
    }

    void visszatoltes_data()
    {
        QTest::addColumn<bool>("rendszer");
        QTest::addColumn<bool>("aktualis");
        QTest::addColumn<bool>("ujraindit");
        // Columns: system restore or not, whether the restored company is the one in use, and
        // whether a restart must follow.
        QTest::newRow("another company") << false << false << false;
        QTest::newRow("the company in use") << false << true << true;
        QTest::newRow("the whole system") << true << false << true;
    }
    // A restore of another company goes on; one of the company in use, or of the system, closes
    // that company first and ends the program after telling so.
    void visszatoltes()
    {
        QFETCH(bool, rendszer);
        QFETCH(bool, aktualis);
        QFETCH(bool, ujraindit);
        const int alfa = cegFelvetel(*m_env, u"Alfa Kft."_s);
        const int beta = cegFelvetel(*m_env, u"Béta Kft."_s);
        // The restored company is always Alfa (row 0), so the company in use is Alfa only when
        // that is the case under test.
        tb::RunStateFixture::cegAzonosito(ctx().allapot, aktualis ? alfa : beta);
        const QString fajlNev = rendszer ? u"r.grs"_s : u"a.grm"_s;
        // The backup to restore is made directly, without the window; the system backup gets the
        // suffix "_1".
        if (rendszer)
            QVERIFY(RendszerMentes(ctx(), fajl(fajlNev), CegekListaja(ctx()), u"_1"_s));
        else
            QVERIFY(CegMentes(ctx(), alfa, fajl(fajlNev), false));
        // Drops messages left from making the backup, so the list below holds only this restore's
        // messages.
        uzenetek().clear();
        uzenetek().answerNext(Answer::Yes);
        m_dialogusok->answers << fajl(fajlNev);

        TCegekForm ablak(ctx());
        ablak.show();
        auto *racs = ablak.findChild<QTableView *>();
        racs->setCurrentIndex(racs->model()->index(0, 0));
        QCOMPARE(ablak.aktualisId(), alfa);
        QSignalSpy lezaras(&ablak, &TCegekForm::aktualisCegLezarasKell);
        QSignalSpy vege(&ablak, &TCegekForm::ujrainditasKell);
        menubol(&ablak, u"VisszatoltesBtn"_s, u"ToltMenu"_s,
                rendszer ? u"Teljesrendszervisszatltse1"_s : u"Kivlasztottcgvisszatltse1"_s);
        QStringList vart{u"A visszatöltés sikeresen befejeződött!"_s};
        if (ujraindit)
            vart << u"A visszatöltés után a program azonnali újraindítása szükséges!"_s;
        // The first message is the confirmation question, skipped here.
        QCOMPARE(uzenetek().texts().mid(1), vart);
        QCOMPARE(m_dialogusok->asked[0].title, u"Visszatölteni kívánt állomány megadása"_s);
        QCOMPARE(m_dialogusok->asked[0].filter, rendszer ? u"Összes rendszermentés fájl (*.grs)"_s
                                                         : u"Összes cégadat mentés fájl (*.grm *._grm)"_s);
        QCOMPARE(lezaras.size(), ujraindit ? 1 : 0);
        QCOMPARE(vege.size(), ujraindit ? 1 : 0);
        // When a restart is needed the window closes itself after the messages.
        QCOMPARE(ablak.isVisible(), !ujraindit);
    }

    // A backup of the company in use holding a value too long for its column: refused before the
    // company is closed, and the program goes on.
    void visszatoltesElutasitvaAktualisba()
    {
        const int alfa = cegFelvetel(*m_env, u"Alfa Kft."_s);
        tb::RunStateFixture::cegAzonosito(ctx().allapot, alfa);
        const QString grm = fajl(u"a.grm"_s);
        QVERIFY(CegMentes(ctx(), alfa, grm, false));
        {
            // The backup is an SQLite file, opened here under its own connection name to be
            // altered.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"kulso"_s);
            db.setDatabaseName(grm);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Check constraints are ignored so the over-long value can be stored in the file.
            QVERIFY(q.exec(u"PRAGMA ignore_check_constraints=ON"_s));
            // printf('%0256d', 0) yields a string of 256 zeros, longer than the ERTEK column
            // allows.
            QVERIFY(q.exec(u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES ('Hosszú', printf('%0256d', 0))"_s));
            db.close();
        }
        // Removed only after the scope above ended, so no QSqlDatabase handle to "kulso" is left
        // alive when it is removed.
        QSqlDatabase::removeDatabase(u"kulso"_s);
        uzenetek().clear();
        uzenetek().answerNext(Answer::Yes);
        m_dialogusok->answers << grm;

        TCegekForm ablak(ctx());
        ablak.show();
        QSignalSpy lezaras(&ablak, &TCegekForm::aktualisCegLezarasKell);
        QSignalSpy vege(&ablak, &TCegekForm::ujrainditasKell);
        menubol(&ablak, u"VisszatoltesBtn"_s, u"ToltMenu"_s, u"Kivlasztottcgvisszatltse1"_s);
        QCOMPARE(uzenetek().texts().size(), 2);
        QCOMPARE(
            uzenetek().texts().last(),
            u"A mentésállomány ("_s + grm +
                u") nem tölthető be, mert érvénytelen adatot tartalmaz!\r(Érvénytelen érték: BEALLITASOK.ERTEK)"_s);
        // The value is rejected before the company in use is closed, so neither signal fires.
        QCOMPARE(lezaras.size(), 0);
        QCOMPARE(vege.size(), 0);
        QVERIFY(ablak.isVisible());
        QVERIFY(ablak.isEnabled());
    }

    // The company in use closed for a restore whose load then fails (another program holds the
    // database's write lock): nothing was restored, so the program goes on without a restart.
    void visszatoltesSikertelenAktualisba()
    {
        // On SQLite another connection can block the load, which this test relies on.
        if (m_env->engineKind() != EngineKind::SQLite)
            QSKIP("On the server the restore ends the other sessions itself.");
        const int alfa = cegFelvetel(*m_env, u"Alfa Kft."_s);
        tb::RunStateFixture::cegAzonosito(ctx().allapot, alfa);
        const QString grm = fajl(u"a.grm"_s);
        QVERIFY(CegMentes(ctx(), alfa, grm, false));
        OtherConnection masik(*m_env, CegBetoltes(ctx(), alfa)->adatbazis);
        QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
        QSqlQuery zar(masik.db());
        // BEGIN IMMEDIATE takes SQLite's write lock on the company database, so the restore's load
        // cannot write and fails.
        QVERIFY(zar.exec(u"BEGIN IMMEDIATE"_s));
        uzenetek().clear();
        uzenetek().answerNext(Answer::Yes);
        m_dialogusok->answers << grm;

        TCegekForm ablak(ctx());
        ablak.show();
        QSignalSpy lezaras(&ablak, &TCegekForm::aktualisCegLezarasKell);
        QSignalSpy vege(&ablak, &TCegekForm::ujrainditasKell);
        menubol(&ablak, u"VisszatoltesBtn"_s, u"ToltMenu"_s, u"Kivlasztottcgvisszatltse1"_s);
        // Released only after the restore has returned, so the lock is held for its whole run.
        zar.exec(u"ROLLBACK"_s);
        // The company in use was still closed once before the load failed.
        QCOMPARE(lezaras.size(), 1);
        QCOMPARE(uzenetek().texts().size(), 2);
        QVERIFY2(uzenetek().texts().last().startsWith(u"A fájl ("_s + grm +
                                                      u") visszatöltése során hiba lépett fel!"_s),
                 qPrintable(uzenetek().texts().last()));
        QCOMPARE(vege.size(), 0);
        QVERIFY(ablak.isVisible());
    }

    void visszatoltesMegszakitva()
    {
        cegFelvetel(*m_env, u"Alfa Kft."_s);
        // Only the confirmation is answered; with no dialog answer queued, no file is chosen and
        // the restore is cancelled.
        uzenetek().answerNext(Answer::Yes);
        TCegekForm ablak(ctx());
        ablak.show();
        QSignalSpy vege(&ablak, &TCegekForm::ujrainditasKell);
        menubol(&ablak, u"VisszatoltesBtn"_s, u"ToltMenu"_s, u"Teljesrendszervisszatltse1"_s);
        QCOMPARE(uzenetek().texts().last(), u"Visszatöltési folyamat megszakítva!"_s);
        QCOMPARE(vege.size(), 0);
        QVERIFY(ablak.isVisible());
        QVERIFY(ablak.isEnabled());
    }
};

// Builds main with a QApplication, which the windows and widgets driven by these tests need.
QTEST_MAIN(BackupWindowTest)
#include "tst_db_admin_backupwindow.moc"
