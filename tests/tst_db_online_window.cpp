// The update check as a person meets it: the daily check after start-up against a scripted
// server on 127.0.0.1 (a newer version with its notes and system messages, once a day), the
// version menu of the main window with its entries, and a server's message shown as plain text
// in a real message box.

#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "ceges.h"
#include "datamodule.h"
#include "frissiteskereses.h"
#include "kepernyokep.h"
#include "mainform.h"
#include "nevsorok.h"
#include "probaszerver.h"
#include "qtservices.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"
#include "startup.h"
#include "testenv.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;

namespace {

const QByteArray AllapotFajl = "DETAIL:6|2026.03.01|Napi pénztárjelentés<br>Gyorsabb lista\r\n"
                               "6|1.0.0.52\r\n"
                               "SYSMSG:6|40-60|NAVBEKOT_1|5|https://pelda.hu/nav|Változik a NAV bekötés.|\r\n"
                               "SYSMSG:6|40-60|NAVBEKOT_0|6||Csak NAV bekötés nélkül.|\r\n"
                               "SYSMSG:6|61-99||7||Egy későbbi verziónak.|\r\n"_ba;

} // namespace

class TestDbOnlineWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void init();
    void cleanup();

    void startupTellsOnceADay();
    void versionMenu();
    void messageBoxShowsPlainText();
    void startupMessageWaitsForModalWindows();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    // A main window after the start-up (the administrator alone, one company).
    std::unique_ptr<tb::TMainForm> indulas();
    // Opens the version menu with a click on the version link; `lepes` acts on the open menu.
    void verzioMenu(tb::TMainForm &form, const std::function<void(QMenu *)> &lepes);
    // The texts of the menu's entries.
    static QStringList pontok(QMenu *menu);
    // Clicks the entry named `nev` as a person does.
    static void valaszt(QMenu *menu, const QString &nev);

    std::unique_ptr<tb::test::TestEnv> m_env;
    std::unique_ptr<tb::test::ProbaSzerver> m_szerver;
    tb::test::RecordingDesktop *m_asztal = nullptr;
};

void TestDbOnlineWindow::init()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::RecordingStatus status;
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    m_szerver = std::make_unique<tb::test::ProbaSzerver>();
    m_szerver->allapotFajl(AllapotFajl);
    auto asztal = std::make_unique<tb::test::RecordingDesktop>();
    m_asztal = asztal.get();
    ctx().setDesktopService(std::move(asztal));
    ctx().allapot.programVerzioRogzitese(u"1.0.0.51"_s);
    tb::RegistryStore &reg = ctx().registry();
    reg.write(tb::beallitas::FelbontasEllenorzes.szovegkent(), u"0"_s);
    reg.write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    reg.write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    reg.write(tb::beallitas::FrissitesAlapUrl, m_szerver->cim().toString());
    tb::test::cegUresAdatbazissal(*m_env, u"Alfa Kft."_s, u"kv_tallerbox_Online1"_s);
}

void TestDbOnlineWindow::cleanup()
{
    m_szerver.reset();
    m_env.reset();
}

std::unique_ptr<tb::TMainForm> TestDbOnlineWindow::indulas()
{
    auto form = std::make_unique<tb::TMainForm>(ctx());
    tb::test::RecordingStatus status;
    if (!form->Inditas(status))
        return nullptr;
    return form;
}

void TestDbOnlineWindow::verzioMenu(tb::TMainForm &form, const std::function<void(QMenu *)> &lepes)
{
    bool megnyilt = false;
    QTimer figyelo;
    connect(&figyelo, &QTimer::timeout, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        figyelo.stop();
        megnyilt = menu->objectName() == u"PopupVerzio"_s;
        if (megnyilt)
            lepes(menu);
        if (menu->isVisible())
            menu->close();
    });
    figyelo.start(10);
    QWidget *link = form.findChild<QWidget *>(u"LabelVerzio"_s);
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QTRY_VERIFY(megnyilt);
}

QStringList TestDbOnlineWindow::pontok(QMenu *menu)
{
    QStringList r;
    for (QAction *a : menu->actions()) {
        if (a->isVisible())
            r << a->text();
    }
    return r;
}

void TestDbOnlineWindow::valaszt(QMenu *menu, const QString &nev)
{
    QAction *a = menu->findChild<QAction *>(nev);
    QVERIFY2(a, qPrintable(nev));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

void TestDbOnlineWindow::startupTellsOnceADay()
{
    // The newer version: Yes opens the download page. The message for NAV users: not again.
    m_env->messages().answerNext(Answer::Yes);
    m_env->messages().answerNext(Answer::No);
    std::unique_ptr<tb::TMainForm> form = indulas();
    QVERIFY(form);
    // Start-up does not wait for the server: nothing has been told yet.
    QCOMPARE(m_env->messages().titledTexts(), QStringList());
    ctx().beallitasok().write(tb::beallitas::NavOnlineUser, u"nav.felhasznalo"_s);

    QTRY_COMPARE(m_env->messages().titledTexts().size(), 3);
    QCOMPARE(m_env->messages().titledTexts()[0],
             u"Frissítés: Már elérhető a program új verziója (1.0.0.52), mely az alábbi "
             u"fejlesztéseket tartalmazza:\n\nNapi pénztárjelentés\nGyorsabb lista\n\n"
             u"Kívánja most megnyitni az új verzió letöltésére szolgáló weboldalt?"_s);
    QVERIFY(m_env->messages().titledTexts()[1].startsWith(
        u"Figyelmeztetés: A frissítés telepítése előtt feltétlen lépjen ki"_s));
    QCOMPARE(m_env->messages().titledTexts()[2],
             u"Rendszerüzenet: Változik a NAV bekötés.\n\n"
             u"Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\n"
             u"https://pelda.hu/nav\n\nSzeretné, hogy ez az üzenet legközelebb is megjelenjen?"_s);
    QTRY_COMPARE(m_asztal->urls.size(), 2);
    QCOMPARE(m_asztal->urls,
             (QList<QUrl>{tb::online::LetoltesiOldalCim(m_szerver->cim()), QUrl(u"https://pelda.hu/nav"_s)}));
    QCOMPARE(ctx().registry().read(tb::beallitas::OlvasottUzenet(5).szovegkent()), u"1"_s);
    QCOMPARE(m_szerver->kapcsolatok(), 1);

    // Starting again on the same day: no connection, nothing told.
    form.reset();
    m_env->messages().clear();
    std::unique_ptr<tb::TMainForm> masodik = indulas();
    QVERIFY(masodik);
    QTest::qWait(300);
    QCOMPARE(m_szerver->kapcsolatok(), 1);
    QCOMPARE(m_env->messages().titledTexts(), QStringList());

    // The next day the version is offered again; the hidden message stays hidden.
    masodik.reset();
    m_env->clock().set(m_env->clock().now().addDays(1));
    m_env->messages().answerNext(Answer::No);
    m_env->messages().answerNext(Answer::Yes);
    std::unique_ptr<tb::TMainForm> harmadik = indulas();
    QVERIFY(harmadik);
    QTRY_COMPARE(m_szerver->kapcsolatok(), 2);
    QTRY_COMPARE(m_env->messages().titledTexts().size(), 2);
    QVERIFY(m_env->messages().titledTexts()[0].startsWith(
        u"Frissítés: Már elérhető a program új verziója (1.0.0.52)"_s));
    QVERIFY(
        m_env->messages().titledTexts()[1].startsWith(u"Kérdés: Szeretné, hogy a program a jövőben is"_s));
}

void TestDbOnlineWindow::versionMenu()
{
    ctx().registry().write(tb::beallitas::RendszeruzenetekEngedelyezese.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::FrissitesekKeresese.szovegkent(), u"0"_s);
    std::unique_ptr<tb::TMainForm> form = indulas();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Both switches off: the start-up made no connection.
    QTest::qWait(100);
    QCOMPARE(m_szerver->kapcsolatok(), 0);

    // The check from the menu works all the same; it tells the notes and nothing else.
    m_env->messages().answerNext(Answer::No);
    m_env->messages().answerNext(Answer::Yes);
    verzioMenu(*form, [&](QMenu *menu) {
        QCOMPARE(pontok(menu), (QStringList{u"Új verzió keresése az Interneten"_s,
                                            u"Frissítések automatikus keresésének bekapcsolása"_s,
                                            u"Távoli rendszerüzenetek engedélyezése"_s}));
        valaszt(menu, u"UjVerzioKeresese"_s);
    });
    QCOMPARE(m_szerver->kapcsolatok(), 1);
    QCOMPARE(m_env->messages().titledTexts().size(), 2);
    QVERIFY(m_env->messages().titledTexts()[0].contains(u"Napi pénztárjelentés\nGyorsabb lista"_s));
    QVERIFY(m_asztal->urls.isEmpty());

    // The switches: each shows the entry that changes it.
    m_env->messages().clear();
    verzioMenu(*form, [&](QMenu *menu) { valaszt(menu, u"AutomatikusKeresesBe"_s); });
    verzioMenu(*form, [&](QMenu *menu) { valaszt(menu, u"RendszeruzenetekEngedelyezese"_s); });
    QCOMPARE(ctx().registry().read(tb::beallitas::FrissitesekKeresese.szovegkent()), u"1"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::RendszeruzenetekEngedelyezese.szovegkent()), u"1"_s);
    QCOMPARE(m_env->messages().titledTexts().size(), 2);
    QVERIFY(m_env->messages().titledTexts()[0].startsWith(
        u"Információ: Frissítések automatikus keresése bekapcsolva!"_s));
    QVERIFY(m_env->messages().titledTexts()[1].startsWith(
        u"Információ: Távoli rendszerüzenetek engedélyezve!"_s));
    verzioMenu(*form, [&](QMenu *menu) {
        QCOMPARE(pontok(menu), (QStringList{u"Új verzió keresése az Interneten"_s,
                                            u"Frissítések automatikus keresésének kikapcsolása"_s,
                                            u"Távoli rendszerüzenetek letiltása"_s}));
        tb::test::kepernyokep(menu, u"PopupVerzio"_s);
    });
    form->close();
}

void TestDbOnlineWindow::messageBoxShowsPlainText()
{
    std::unique_ptr<tb::TMainForm> form = indulas();
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ctx().setMessageService(std::make_unique<tb::QtMessageService>(form.get()));
    m_szerver->allapotFajl("SYSMSG:6|1-99||8||<b>Fontos:</b> január 1-től változik a "
                           "<a href=\"https://csalo.example\">pénztárjelentés</a>.|\n");

    QString szoveg;
    Qt::TextFormat formatum = Qt::AutoText;
    QTimer figyelo;
    connect(&figyelo, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (szoveg.isEmpty()) {
            szoveg = box->text();
            formatum = box->textFormat();
            tb::test::kepernyokep(box, u"Rendszeruzenet"_s);
            return;
        }
        // Pressed once the box is laid out; again should a press come too early.
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    figyelo.start(50);
    tb::online::FrissitesKereso kereso(ctx(), {true, false, true});
    QSignalSpy kesz(&kereso, &tb::online::FrissitesKereso::befejezodott);
    QVERIFY(kereso.start());
    QVERIFY(kesz.wait(10000));
    QCOMPARE(formatum, Qt::PlainText);
    QVERIFY(
        szoveg.startsWith(u"<b>Fontos:</b> január 1-től változik a <a href=\"https://csalo.example\">"_s));
    QCOMPARE(ctx().registry().read(tb::beallitas::OlvasottUzenet(8).szovegkent()), u"1"_s);
    ctx().setMessageService(std::make_unique<tb::test::ScriptedMessageService>());
    form->close();
}

// The daily check's answer arrives while the user works in a modal window: nothing is told over
// it. When it closes and another one opens at once (a question after a dialog), that one is
// waited for too; the news comes when no modal window is left.
void TestDbOnlineWindow::startupMessageWaitsForModalWindows()
{
    ctx().registry().write(tb::beallitas::RendszeruzenetekEngedelyezese.szovegkent(), u"0"_s);
    m_env->messages().answerNext(Answer::No);  // the newer version: not now
    m_env->messages().answerNext(Answer::Yes); // keep telling about new versions
    std::unique_ptr<tb::TMainForm> form = indulas();
    QVERIFY(form);
    form->show();
    QDialog elso(form.get());
    QDialog masodik(form.get());
    elso.setModal(true);
    masodik.setModal(true);
    connect(&elso, &QDialog::finished, &masodik, [&masodik] { masodik.show(); });
    elso.show();
    QVERIFY(QTest::qWaitForWindowActive(&elso));

    QTRY_COMPARE(m_szerver->kapcsolatok(), 1);
    QTest::qWait(300);
    QCOMPARE(m_env->messages().titledTexts(), QStringList());
    QTest::keyClick(&elso, Qt::Key_Escape);
    QVERIFY(!elso.isVisible());
    QVERIFY(masodik.isVisible());
    QTest::qWait(300);
    QCOMPARE(m_env->messages().titledTexts(), QStringList());

    QVERIFY(QTest::qWaitForWindowActive(&masodik));
    QTest::keyClick(&masodik, Qt::Key_Escape);
    QTRY_COMPARE(m_env->messages().titledTexts().size(), 2);
    QVERIFY(m_env->messages().titledTexts()[0].startsWith(
        u"Frissítés: Már elérhető a program új verziója (1.0.0.52)"_s));
    QCOMPARE(m_szerver->kapcsolatok(), 1);
    form->close();
}

QTEST_MAIN(TestDbOnlineWindow)
#include "tst_db_online_window.moc"
