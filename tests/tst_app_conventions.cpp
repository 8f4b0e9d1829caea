// The shell's rules that need no database: remembered sizes and positions, the colour scheme,
// the common dialog's keys and help, Enter on buttons, link labels from the keyboard and for
// assistive technology, the fields' accessible names, the checks at first show, the backup
// reminder and the lost-connection text.

#include "ablakkonvencio.h"
#include "ablakmeret.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "bejelentkezes.h"
#include "hibakezelo.h"
#include "kilepes.h"
#include "modalisutan.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "startup.h"
#include "szinsema.h"
#include "testenv.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::Literals::StringLiterals;

using tb::MentesEmlekeztetoTipus;

namespace {

// A dialog with two fields and a confirming button, as the windows build them.
class Proba final : public tb::TAlapDialog
{
public:
    // Builds on TAlapDialog's body (torzs) and its button helpers, under the name ProbaForm with
    // the help topic proba.htm, which the tests below check against.
    explicit Proba(tb::AppContext &context, QWidget *parent = nullptr)
        : tb::TAlapDialog(context, u"ProbaForm"_s, u"Próba"_s, u"proba.htm"_s, parent)
    {
        elso = new QLineEdit(torzs());
        elso->setObjectName(u"Elso"_s);
        masodik = new QLineEdit(torzs());
        masodik->setObjectName(u"Masodik"_s);
        // Placed below the first field, so both can be seen without a layout; tests that add a
        // layout place them again.
        masodik->move(0, 30);
        ok = okGomb(u"OKBtn"_s, u"&Mentés"_s);
        megseGomb();
        // Each confirmation adds one to mentesek, so tests can tell the confirming button from the
        // others.
        connect(ok, &QToolButton::clicked, this, [this] { ++mentesek; });
    }
    QLineEdit *elso;
    QLineEdit *masodik;
    QToolButton *ok;
    int mentesek = 0;
};

} // namespace

class TestAppConventions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedSize_data();
    void storedSize();
    void positionsMostRecentFirst();
    void colourScheme();
    void dialogKeysAndHelp();
    void enterMovesToTheNextField();
    void enterOnButtons_data();
    void enterOnButtons();
    void linkLabelFromTheKeyboard();
    void linkLabelForAssistiveTechnology();
    void popupMenusForAssistiveTechnology();
    void labelNames_data();
    void labelNames();
    void fieldsAreNamedByTheirLabels();
    void tableOfCheckBoxes();
    void dropDownListReadsItsChoice();
    void dialogReopensWhereItWasLeft();
    void closedDialogGivesTheKeysBack_data();
    void closedDialogGivesTheKeysBack();
    void dialogOpenedRightAfterAnotherKeepsTheKeys();
    void firstShowChecks_data();
    void firstShowChecks();
    void backupReminder_data();
    void backupReminder();
    void lostConnectionText();
    void companyLabel();
    void afterModalWindows();
};

void TestAppConventions::initTestCase()
{
    // As the accessibility bus does when the program starts: the application is asked for before
    // any window exists.
    QVERIFY(QAccessible::queryAccessibleInterface(qApp));
}

void TestAppConventions::storedSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QSize>("size");
    // WxH gives a size; MAX means maximised, with no size.
    QTest::newRow("size") << u"800x720"_s << true << false << QSize(800, 720);
    QTest::newRow("maximised") << u"MAX"_s << true << true << QSize();
    // Anything else, an incomplete or negative size included, gives no value.
    QTest::newRow("missing height") << u"800x"_s << false << false << QSize();
    QTest::newRow("not a size") << u"nagy"_s << false << false << QSize();
    QTest::newRow("empty") << QString() << false << false << QSize();
    QTest::newRow("negative") << u"-5x100"_s << false << false << QSize();
}

void TestAppConventions::storedSize()
{
    QFETCH(QString, text);
    const std::optional<tb::TaroltMeret> m = tb::MeretErtelmezes(text);
    // QTEST compares with the named column of the current row.
    QTEST(m.has_value(), "valid");
    if (m) {
        QTEST(m->maximalt, "maximised");
        QTEST(m->meret, "size");
    }
}

void TestAppConventions::positionsMostRecentFirst()
{
    // Each call moves that window's entry to the front: after A, B and A again, A leads with its
    // newest position and its old entry is gone.
    QString list = tb::PozicioBeallitas({}, u"A"_s, {10, 20});
    list = tb::PozicioBeallitas(list, u"B"_s, {30, 40});
    list = tb::PozicioBeallitas(list, u"A"_s, {50, -8});
    // Entries are Name=x,y, each ended by |; negative coordinates are kept.
    QCOMPARE(list, u"A=50,-8|B=30,40|"_s);
    QCOMPARE(tb::PozicioKereses(list, u"A"_s), std::optional<QPoint>(QPoint(50, -8)));
    QCOMPARE(tb::PozicioKereses(list, u"B"_s), std::optional<QPoint>(QPoint(30, 40)));
    // "AB" is not "A" or "B".
    QCOMPARE(tb::PozicioKereses(list, u"AB"_s), std::nullopt);
}

void TestAppConventions::colourScheme()
{
    tb::test::TestEnv env;
    // Windows colour numbers hold red in the low byte: 16575460 is 0xFCEBE4, which gives red 228,
    // green 235 and blue 252, and orange (255,128,0) becomes 0x0080FF, or 33023.
    QCOMPARE(tb::WindowsSzin(16575460), QColor(228, 235, 252));
    QCOMPARE(tb::WindowsSzinSzam(QColor(255, 128, 0)), qint64(33023));
    // 255 read as a Windows colour is pure red.
    env.context().registry().write(tb::beallitas::SzinRontott.szovegkent(), u"255"_s);
    env.context().registry().write(tb::beallitas::SzinZaras.szovegkent(), u"szürke"_s);
    const tb::Szinsema s = tb::SzinsemaBetoltes(env.context().registry());
    QCOMPARE(s.rontott, QColor(255, 0, 0));
    QCOMPARE(s.zaras, tb::WindowsSzin(12632256)); // unreadable: the default
    QCOMPARE(s.aktualisSor, QColor(Qt::white));

    Proba dialog(env.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The shown dialog takes its background, one strip and the help button's text colour from the
    // scheme, while Shape2 has a fixed orange.
    QCOMPARE(dialog.palette().color(QPalette::Window), s.hatter);
    QCOMPARE(dialog.findChild<QWidget *>(u"Shape2"_s)->palette().color(QPalette::Window),
             QColor(255, 128, 0));
    QCOMPARE(dialog.findChild<QWidget *>(u"Shape3"_s)->palette().color(QPalette::Window), s.gombsav);
    QCOMPARE(dialog.findChild<QWidget *>(u"HelpBtn"_s)->palette().color(QPalette::ButtonText), s.link);
}

void TestAppConventions::dialogKeysAndHelp()
{
    tb::test::TestEnv env;
    auto *help = new tb::test::RecordingHelp;
    // The context now owns the help service; the raw pointer stays usable while env lives.
    env.context().setHelpService(std::unique_ptr<tb::HelpService>(help));
    env.context().allapot.enterNavigacioRogzitese(false);
    Proba dialog(env.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // F1 and the help button both ask for the dialog's own topic.
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(help->topics, QStringList{u"proba.htm"_s});
    QTest::mouseClick(dialog.findChild<QToolButton *>(u"HelpBtn"_s), Qt::LeftButton);
    QCOMPARE(help->topics.size(), 2);

    // F10 presses the confirming button.
    QTest::keyClick(&dialog, Qt::Key_F10);
    QCOMPARE(dialog.mentesek, 1);
    // Without Enter navigation Enter presses the confirming button.
    dialog.elso->setFocus();
    QTest::keyClick(dialog.elso, Qt::Key_Return);
    QCOMPARE(dialog.mentesek, 2);
    // Each button shows its key as a hint beside it.
    QCOMPARE(dialog.findChild<QLabel *>(u"OKBtnHint"_s)->text(), u"[ F10 ]"_s);
    QCOMPARE(dialog.findChild<QLabel *>(u"MegseBtnHint"_s)->text(), u"[ Esc ]"_s);

    // Esc rejects the dialog and hides it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestAppConventions::enterMovesToTheNextField()
{
    tb::test::TestEnv env;
    // With Enter navigation on, Enter in a field moves the focus on and confirms nothing.
    env.context().allapot.enterNavigacioRogzitese(true);
    Proba dialog(env.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.elso->setFocus();
    QTest::keyClick(dialog.elso, Qt::Key_Return);
    QCOMPARE(dialog.mentesek, 0);
    QCOMPARE(QApplication::focusWidget(), dialog.masodik);
}

void TestAppConventions::enterOnButtons_data()
{
    QTest::addColumn<bool>("navigacio");
    QTest::addColumn<int>("billentyu");
    QTest::addColumn<int>("modosito");
    // Each mode runs with the main Enter key and with the keypad Enter, which arrives with
    // KeypadModifier, giving four rows.
    for (const bool navigacio : {true, false}) {
        const char *mod = navigacio ? "Enter moves" : "Enter confirms";
        QTest::addRow("%s, Enter", mod) << navigacio << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", mod) << navigacio << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void TestAppConventions::enterOnButtons()
{
    QFETCH(bool, navigacio);
    QFETCH(int, billentyu);
    QFETCH(int, modosito);
    tb::test::TestEnv env;
    env.context().allapot.enterNavigacioRogzitese(navigacio);
    Proba dialog(env.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.elso->setFocus();
    // Presses the row's key each time it is called.
    const auto enter = [&] {
        tb::test::billentyu(Qt::Key(billentyu), Qt::KeyboardModifiers(modosito));
    };
    if (navigacio) {
        // Enter goes from field to field and on to the buttons.
        enter();
        QCOMPARE(tb::test::fokuszNev(), u"Masodik"_s);
        enter();
        QCOMPARE(tb::test::fokuszNev(), u"OKBtn"_s);
        QCOMPARE(dialog.mentesek, 0);
    }
    // On the confirming button, or in a field without Enter navigation, Enter confirms.
    enter();
    QCOMPARE(dialog.mentesek, 1);
    // On another button Enter presses that one, not the confirming one.
    QVERIFY(tb::test::tabbalIde(u"MegseBtn"_s));
    enter();
    QCOMPARE(dialog.mentesek, 1);
    // Enter on the cancel button rejects the dialog without counting a save.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestAppConventions::linkLabelFromTheKeyboard()
{
    tb::test::TestEnv env;
    env.context().allapot.enterNavigacioRogzitese(false);
    Proba dialog(env.context());
    // A link label added to the dialog's body after construction, below the two fields.
    auto *link = new tb::TLinkLabel(u"Felhasználói fiókok"_s, dialog.torzs());
    link->setObjectName(u"LabelUserKarb"_s);
    link->move(0, 60);
    // Counts clicked signals, whether they come from keys or from the mouse.
    QSignalSpy kattintasok(link, &tb::TLinkLabel::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.elso->setFocus();

    // Tab reaches it; Enter, keypad Enter and Space open it, and the window's Enter (the
    // confirming button) stays out of it.
    QVERIFY(tb::test::tabbalIde(u"LabelUserKarb"_s));
    tb::test::billentyu(Qt::Key_Return);
    tb::test::billentyu(Qt::Key_Enter, Qt::KeypadModifier);
    tb::test::billentyu(Qt::Key_Space);
    QCOMPARE(kattintasok.size(), 3);
    // None of the three keys reached the dialog's confirming button.
    QCOMPARE(dialog.mentesek, 0);
    // Other keys do nothing; a click still opens it.
    tb::test::billentyu(Qt::Key_A);
    QCOMPARE(kattintasok.size(), 3);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(kattintasok.size(), 4);
}

namespace {

// Whether assistive technology walking down from the application reaches `cel`.
bool elerheto(QAccessibleInterface *honnan, QAccessibleInterface *cel, int melyseg = 0)
{
    // Interfaces are compared by pointer.
    if (honnan == cel)
        return true;
    // A null child ends that branch; the depth limit of 12 bounds the search, so a tree with a
    // loop cannot recurse without end.
    if (!honnan || melyseg > 12)
        return false;
    // Depth first, through every child in order.
    for (int i = 0; i < honnan->childCount(); ++i) {
        if (elerheto(honnan->child(i), cel, melyseg + 1))
            return true;
    }
    return false;
}

} // namespace

// An open pop-up menu is in the tree that a screen reader walks from the application, at the
// place the application gives it, whatever its parent; a submenu is reached through its entry.
void TestAppConventions::popupMenusForAssistiveTechnology()
{
    tb::test::TestEnv env;
    Proba dialog(env.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(app);

    auto *mentes = new QMenu(&dialog);
    mentes->addAction(u"Mentés fájlba"_s);
    QMenu *almenu = mentes->addMenu(u"Adatfogadás külső rendszerből"_s);
    almenu->addAction(u"Bejövő számlák (kiadások) beemelése"_s);
    QMenu szulotlen; // a menu made without a window
    szulotlen.addAction(u"Visszatöltés"_s);

    // The same checks run for a menu parented to the dialog and for one with no parent.
    for (QMenu *menu : {mentes, &szulotlen}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        // A menu that is not open is not in the tree.
        QVERIFY(!elerheto(app, iface));
        menu->popup(dialog.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY2(elerheto(app, iface), qPrintable(menu->actions().first()->text()));
        // The menu must be a direct child of the application, and its index there must lead back
        // to the same interface.
        const int hely = app->indexOfChild(iface);
        QVERIFY(hely >= 0);
        QCOMPARE(app->child(hely), iface);
        // The menu's first child is the entry of its first action.
        QCOMPARE(iface->child(0)->text(QAccessible::Name), menu->actions().first()->text());
        if (menu == mentes) {
            // The submenu, opened from its entry, hangs under that entry, not a second time at the top.
            mentes->setActiveAction(almenu->menuAction());
            almenu->popup(mentes->mapToGlobal(QPoint(mentes->width(), 0)));
            QVERIFY(QTest::qWaitForWindowExposed(almenu));
            QAccessibleInterface *al = QAccessible::queryAccessibleInterface(almenu);
            QVERIFY(elerheto(iface, al));
            // -1: the submenu is not also a direct child of the application.
            QCOMPARE(app->indexOfChild(al), -1);
            almenu->hide();
        }
        menu->hide();
        // Hiding the menu takes it out of the tree again.
        QVERIFY(!elerheto(app, iface));
    }
}

void TestAppConventions::linkLabelForAssistiveTechnology()
{
    // No TestEnv: the link label needs nothing from the context.
    QWidget ablak;
    auto *link = new tb::TLinkLabel(u"Cégek karbantartása"_s, &ablak);
    QSignalSpy kattintasok(link, &tb::TLinkLabel::clicked);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
    QVERIFY(iface);
    // Shown to assistive technology as a focusable link named by its text.
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Name), u"Cégek karbantartása"_s);
    QVERIFY(iface->state().focusable);
    QAccessibleActionInterface *muveletek = iface->actionInterface();
    QVERIFY(muveletek);
    // Press is the only action offered, and doing it emits clicked.
    QCOMPARE(muveletek->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    muveletek->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(kattintasok.size(), 1);
    // A disabled link does not open.
    link->setEnabled(false);
    muveletek->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(kattintasok.size(), 1);
}

void TestAppConventions::labelNames_data()
{
    QTest::addColumn<QString>("felirat");
    QTest::addColumn<QString>("nev");
    // A trailing colon and the mnemonic & go, && becomes a shown &, and spaces before the colon
    // are trimmed.
    QTest::newRow("colon") << u"Összeg befizetője:"_s << u"Összeg befizetője"_s;
    QTest::newRow("key") << u"&Felhasználónév:"_s << u"Felhasználónév"_s;
    QTest::newRow("shown &") << u"Kft. && Bt. :"_s << u"Kft. & Bt."_s;
    // A text with no trailing colon is kept as it is, a final dot included.
    QTest::newRow("no colon") << u"-tól"_s << u"-tól"_s;
    QTest::newRow("line number") << u"2."_s << u"2."_s;
}

void TestAppConventions::labelNames()
{
    QFETCH(QString, felirat);
    QTEST(tb::FeliratNev(felirat), "nev");
}

void TestAppConventions::fieldsAreNamedByTheirLabels()
{
    tb::test::TestEnv env;
    Proba dialog(env.context());
    auto *v = new QVBoxLayout(dialog.torzs());
    auto *nev = new QLabel(u"&Név:"_s, dialog.torzs());
    nev->setBuddy(dialog.elso);
    v->addWidget(nev);
    v->addWidget(dialog.elso);
    auto *partnerFelirat = new QLabel(u"Partner:"_s, dialog.torzs());
    auto *partner = new QComboBox(dialog.torzs());
    partner->setObjectName(u"EditPartner"_s);
    partner->setEditable(true);
    partner->setEditText(u"Minta Bt."_s);
    partnerFelirat->setBuddy(partner);
    v->addWidget(partnerFelirat);
    v->addWidget(partner);
    auto *sajatFelirat = new QLabel(u"Más:"_s, dialog.torzs());
    sajatFelirat->setBuddy(dialog.masodik);
    dialog.masodik->setAccessibleName(u"Más, saját név"_s);
    v->addWidget(sajatFelirat);
    v->addWidget(dialog.masodik);
    // A table: column headings in its first row, line numbers in its first column.
    auto *tabla = new QWidget(dialog.torzs());
    // The tablazat property marks the widget as a table, so its fields are named by column heading
    // and row label rather than by a buddy.
    tabla->setProperty("tablazat", true);
    auto *racs = new QGridLayout(tabla);
    // Headings sit in row 0 from column 1, line numbers in column 0 from row 1, and the field in
    // row sor, column oszlop is named Mezo followed by both digits.
    racs->addWidget(new QLabel(u"Jogcím:"_s, tabla), 0, 1);
    racs->addWidget(new QLabel(u"Összeg:"_s, tabla), 0, 2);
    for (int sor = 1; sor <= 2; ++sor) {
        racs->addWidget(new QLabel(QString::number(sor) + u'.', tabla), sor, 0);
        for (int oszlop = 1; oszlop <= 2; ++oszlop) {
            auto *mezo = new QLineEdit(tabla);
            mezo->setObjectName(u"Mezo"_s + QString::number(sor) + QString::number(oszlop));
            racs->addWidget(mezo, sor, oszlop);
        }
    }
    v->addWidget(tabla);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto olvasott = [&](const QString &objectName) {
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(dialog.findChild<QWidget *>(objectName));
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    // The buddy's text, cleaned as FeliratNev does, names the field.
    QCOMPARE(olvasott(u"Elso"_s), u"Név"_s);
    // An editable list is named by its label too; its text is its value.
    QCOMPARE(olvasott(u"EditPartner"_s), u"Partner"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(partner)->text(QAccessible::Value), u"Minta Bt."_s);
    QCOMPARE(olvasott(u"Masodik"_s), u"Más, saját név"_s); // the window's own name stays
    // A table field is named by its column heading, then its row label: Mezo11 gives Jogcím and 1.
    QCOMPARE(olvasott(u"Mezo11"_s), u"Jogcím 1."_s);
    QCOMPARE(olvasott(u"Mezo22"_s), u"Összeg 2."_s);
    // The shared name check finds nothing to report in this dialog.
    QCOMPARE(tb::test::akadalymentesNevHibak(&dialog), QStringList{});
    // Naming sets the accessible name only; the object name is kept.
    QCOMPARE(dialog.findChild<QWidget *>(u"Mezo21"_s)->objectName(), u"Mezo21"_s);

    // A label changed later is followed when the window names its fields again.
    nev->setText(u"Új név:"_s);
    tb::AkadalymentesNevek(&dialog);
    QCOMPARE(olvasott(u"Elso"_s), u"Új név"_s);
}

void TestAppConventions::tableOfCheckBoxes()
{
    tb::test::TestEnv env;
    Proba dialog(env.context());
    auto *tabla = new QGroupBox(u"Házipénztár"_s, dialog.torzs());
    tabla->setProperty("tablazat", true);
    auto *racs = new QGridLayout(tabla);
    racs->addWidget(new QLabel(u"Bevétel"_s, tabla), 0, 1);
    racs->addWidget(new QLabel(u"Kiadás"_s, tabla), 0, 2);
    auto *felirat = new QLabel(u"Új pénztárbizonylat"_s, tabla);
    racs->addWidget(felirat, 1, 0);
    auto *bevetel = new QCheckBox(tabla);
    auto *kiadas = new QCheckBox(tabla);
    felirat->setBuddy(bevetel); // the row's label names only its first box
    racs->addWidget(bevetel, 1, 1);
    racs->addWidget(kiadas, 1, 2);
    auto *sajat = new QCheckBox(u"Saját szöveg"_s, tabla);
    racs->addWidget(sajat, 2, 0, 1, 3);
    (new QVBoxLayout(dialog.torzs()))->addWidget(tabla);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto nev = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    // In a table, a box is named by its row label and its column heading joined by a comma; the
    // second box gets the row label too, though the label's buddy is the first box.
    QCOMPARE(nev(bevetel), u"Új pénztárbizonylat, Bevétel"_s);
    QCOMPARE(nev(kiadas), u"Új pénztárbizonylat, Kiadás"_s);
    // A box with its own text, spanning the row, keeps that text.
    QCOMPARE(nev(sajat), u"Saját szöveg"_s);
}

void TestAppConventions::dropDownListReadsItsChoice()
{
    tb::test::TestEnv env;
    Proba dialog(env.context());
    auto *v = new QVBoxLayout(dialog.torzs());
    auto *felirat = new QLabel(u"&Cégnév:"_s, dialog.torzs());
    auto *lista = new QComboBox(dialog.torzs());
    lista->addItems({u"Alfa Kft."_s, u"Élet Őrző Bt."_s});
    felirat->setBuddy(lista);
    auto *szerkesztheto = new QComboBox(dialog.torzs());
    szerkesztheto->setEditable(true);
    v->addWidget(felirat);
    v->addWidget(lista);
    v->addWidget(szerkesztheto);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(lista);
    // The buddy label names the list even when it is not editable.
    QCOMPARE(iface->text(QAccessible::Name), u"Cégnév"_s);
    // What the bus offers as the list's text is the chosen entry, following the keyboard.
    QAccessibleTextInterface *szoveg = iface->textInterface();
    QVERIFY(szoveg);
    QCOMPARE(szoveg->text(0, szoveg->characterCount()), u"Alfa Kft."_s);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentIndex(), 1);
    QCOMPARE(szoveg->text(0, szoveg->characterCount()), u"Élet Őrző Bt."_s);
    // text(5, -1) runs to the end: from index 5 of Élet Őrző Bt. it gives Őrző Bt.
    QCOMPARE(szoveg->text(5, -1), u"Őrző Bt."_s);
    // The list offers no selection.
    QCOMPARE(szoveg->selectionCount(), 0);
    // Nothing chosen: an empty text.
    lista->setCurrentIndex(-1);
    QCOMPARE(szoveg->characterCount(), 0);
    // An editable list's text is that of its line, a child of its own.
    QCOMPARE(QAccessible::queryAccessibleInterface(szerkesztheto)->textInterface(), nullptr);
}

void TestAppConventions::dialogReopensWhereItWasLeft()
{
    tb::test::TestEnv env;
    {
        Proba dialog(env.context());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(123, 77);
        // A short wait lets the move be handled before the dialog closes and stores its position.
        QTest::qWait(10);
        dialog.reject();
    }
    // Closing stored the dialog's position at the front of the list.
    QVERIFY(env.context().allapot.AblakPoziciok().startsWith(u"ProbaForm="_s));
    Proba again(env.context());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The new dialog opens at the stored point.
    QCOMPARE(again.pos(), tb::PozicioKereses(env.context().allapot.AblakPoziciok(), u"ProbaForm"_s).value());
}

void TestAppConventions::closedDialogGivesTheKeysBack_data()
{
    QTest::addColumn<int>("billentyu");
    QTest::newRow("cancelled with Esc") << int(Qt::Key_Escape);
    QTest::newRow("confirmed with F10") << int(Qt::Key_F10);
}

// A dialog closed by a key gives the keys back to the window it was opened over: the next key
// typed goes into that window's field, even where no window manager hands them on.
void TestAppConventions::closedDialogGivesTheKeysBack()
{
    QFETCH(int, billentyu);
    tb::test::TestEnv env;
    QWidget ablak;
    auto *mezo = new QLineEdit(&ablak);
    ablak.show();
    // Set directly as well as waited for, because no window manager may be there to activate it.
    QApplication::setActiveWindow(&ablak);
    QVERIFY(QTest::qWaitForWindowActive(&ablak));
    mezo->setFocus();
    {
        Proba dialog(env.context(), &ablak);
        // exec() blocks, so the key is sent from inside its event loop; if the key left the dialog
        // open, it is accepted so that exec() returns.
        QTimer::singleShot(0, &dialog, [&dialog, billentyu] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key(billentyu));
            if (dialog.isVisible())
                dialog.accept();
        });
        // The dialog is destroyed at the end of this block, before the checks below.
        dialog.exec();
    }
    // QTRY waits, because the window may become active only after queued events.
    QTRY_COMPARE(QApplication::activeWindow(), &ablak);
    // Typed into whatever has the focus, which must be the original field.
    QTest::keyClicks(QApplication::focusWidget(), u"ok"_s);
    QCOMPARE(mezo->text(), u"ok"_s);
}

// A window that opens a dialog right after another one closed (the settings saved, then opened
// again) keeps the keys in the new dialog: the closed one's giving back does not take them away.
void TestAppConventions::dialogOpenedRightAfterAnotherKeepsTheKeys()
{
    tb::test::TestEnv env;
    QWidget ablak;
    ablak.show();
    QApplication::setActiveWindow(&ablak);
    QVERIFY(QTest::qWaitForWindowActive(&ablak));
    {
        Proba elso(env.context(), &ablak);
        QTimer::singleShot(0, &elso, [&elso] {
            QVERIFY(QTest::qWaitForWindowActive(&elso));
            QTest::keyClick(&elso, Qt::Key_Escape);
        });
        // The first dialog is destroyed here, so anything its closing queued may arrive while the
        // second dialog is open.
        elso.exec();
    }
    Proba masodik(env.context(), &ablak);
    bool aktiv = false;
    // Runs inside the second dialog's exec(); the result goes into a flag that is checked after
    // exec() returns.
    QTimer::singleShot(0, &masodik, [&masodik, &aktiv] {
        // Long enough for anything queued by the first dialog's closing to have arrived.
        QTest::qWait(50);
        aktiv = QApplication::activeWindow() == &masodik;
        // Rejecting ends exec().
        masodik.reject();
    });
    masodik.exec();
    QVERIFY(aktiv);
}

void TestAppConventions::firstShowChecks_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<bool>("resolutionWarning");
    QTest::addColumn<bool>("dpiWarning");
    QTest::newRow("full HD at 96") << QSize(1920, 1080) << 96.0 << false << false;
    // A width under 1024 gets the resolution warning; exactly 1024x600 does not.
    QTest::newRow("too small") << QSize(1000, 700) << 96.0 << true << false;
    // At 120 ppi a screen 1280 wide gets the scaling warning while one 1920 wide does not.
    QTest::newRow("1280x1024 at 120: 1280 does not fit") << QSize(1280, 1024) << 120.0 << false << true;
    QTest::newRow("1920x1080 at 120") << QSize(1920, 1080) << 120.0 << false << false;
    QTest::newRow("1024x600 exactly") << QSize(1024, 600) << 96.0 << false << false;
}

void TestAppConventions::firstShowChecks()
{
    QFETCH(QSize, screen);
    QFETCH(double, ppi);
    QTEST(!tb::startup::FelbontasFigyelmeztetes(screen).isEmpty(), "resolutionWarning");
    QTEST(!tb::startup::DpiFigyelmeztetes(ppi, screen).isEmpty(), "dpiWarning");
    // The yyyy. MM. dd. format raises no question; dd/MM/yyyy raises one that names it.
    QVERIFY(tb::startup::DatumformatumKerdes(u"yyyy. MM. dd."_s).isEmpty());
    QVERIFY(tb::startup::DatumformatumKerdes(u"dd/MM/yyyy"_s)
                .startsWith(u"A Windows jelenlegi dátumformátuma (dd/MM/yyyy) eltér"_s));
}

void TestAppConventions::backupReminder_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QDateTime>("lastBackup");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("onServer");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("textStart");

    const QDate today(2026, 3, 14);
    const QDateTime sixDaysAgo(today.addDays(-6), QTime(18, 30));
    const QDateTime sevenDaysAgo(today.addDays(-7), QTime(8, 0));
    const auto n = [](MentesEmlekeztetoTipus t) {
        return int(t);
    };
    // Zero days turns the reminder off, even with no backup at all.
    QTest::newRow("switched off") << 0 << QDateTime() << true << true << n(MentesEmlekeztetoTipus::Nincs)
                                  << QString();
    // Only calendar days count: six days back at 18:30 is not yet due, while seven days back at
    // 08:00 is.
    QTest::newRow("six days: not yet")
        << 7 << sixDaysAgo << true << true << n(MentesEmlekeztetoTipus::Nincs) << QString();
    QTest::newRow("seven days, administrator on the server")
        << 7 << sevenDaysAgo << true << true << n(MentesEmlekeztetoTipus::RendszergazdaSzerver)
        << u"A programból történő kilépés előtt készítsen adatairól biztonsági mentést!"_s;
    // The text depends on admin and onServer, and the workstation text names the server that is
    // passed in.
    QTest::newRow("administrator on a workstation")
        << 7 << sevenDaysAgo << true << false << n(MentesEmlekeztetoTipus::RendszergazdaMunkaallomas)
        << u"SZERVER nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést"_s;
    QTest::newRow("other user") << 7 << sevenDaysAgo << false << true
                                << n(MentesEmlekeztetoTipus::Felhasznalo) << u"Értesítse a Rendszergazdát"_s;
    // No backup at all (an invalid date) counts as due.
    QTest::newRow("never backed up") << 7 << QDateTime() << false << false
                                     << n(MentesEmlekeztetoTipus::Felhasznalo)
                                     << u"Értesítse a Rendszergazdát"_s;
    QTest::newRow("one day: any later day")
        << 1 << QDateTime(today.addDays(-1), QTime(23, 59)) << false << true
        << n(MentesEmlekeztetoTipus::Felhasznalo) << u"Értesítse"_s;
    // With a one-day interval a backup earlier the same day is not due, but one from 23:59 the day
    // before is.
    QTest::newRow("one day: same day") << 1 << QDateTime(today, QTime(0, 1)) << false << true
                                       << n(MentesEmlekeztetoTipus::Nincs) << QString();
}

void TestAppConventions::backupReminder()
{
    QFETCH(int, days);
    QFETCH(QDateTime, lastBackup);
    QFETCH(bool, admin);
    QFETCH(bool, onServer);
    QFETCH(QString, textStart);
    const tb::MentesEmlekezteto r =
        tb::MentesEmlekeztetoSzamitas(days, lastBackup, QDate(2026, 3, 14), admin, onServer, u"SZERVER"_s);
    QTEST(int(r.tipus), "expected");
    // An empty textStart matches any text, so the rows with no reminder check only the type here.
    QVERIFY2(r.szoveg.startsWith(textStart), qPrintable(r.szoveg));
    // The date line only when there was a backup.
    QCOMPARE(r.szoveg.contains(u"\r\rAz utolsó mentés dátuma: "_s),
             lastBackup.isValid() && !r.szoveg.isEmpty());
}

void TestAppConventions::lostConnectionText()
{
    const QString local = tb::KapcsolatMegszakadtSzoveg(u"GEP\\KORVELLINE"_s, false);
    QVERIFY(local.startsWith(
        u"FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (GEP\\KORVELLINE)!\r\n\r\n"
        u"Leggyakoribb okok:"_s));
    QVERIFY(local.endsWith(u"\r\n\r\nA program most megkísérli a kapcsolat helyreállítását!"_s));
    // The unreachable-server reason appears only when the second argument is true.
    QVERIFY(!local.contains(u"kiszolgáló gép nem elérhető"_s));
    QVERIFY(
        tb::KapcsolatMegszakadtSzoveg(u"X\\Y"_s, true).contains(u"- a kiszolgáló gép nem elérhető\r\n"_s));
}

void TestAppConventions::companyLabel()
{
    // The user's name is added in brackets, except for Rendszergazda.
    QCOMPARE(tb::CegnevFelirat(u"Minta Kft."_s, u"Rendszergazda"_s), u"Minta Kft."_s);
    QCOMPARE(tb::CegnevFelirat(u"Minta Kft."_s, u"Kovács Anna"_s), u"Minta Kft. (Kovács Anna)"_s);
}

// Work waiting for the modal windows: at once without one; after the one in front closes; never
// once the object it was waiting for is gone.
void TestAppConventions::afterModalWindows()
{
    int futott = 0;
    QObject kontextus;
    // With no modal window open the work runs at once, inside the call.
    tb::ModalisAblakokUtan(&kontextus, [&] { ++futott; });
    QCOMPARE(futott, 1);

    QDialog ablak;
    ablak.setModal(true);
    ablak.show();
    tb::ModalisAblakokUtan(&kontextus, [&] { ++futott; });
    // While the modal dialog is shown the work waits.
    QTest::qWait(50);
    QCOMPARE(futott, 1);
    ablak.reject();
    // Closing the dialog lets the waiting work run; QTRY waits for it.
    QTRY_COMPARE(futott, 2);

    ablak.show();
    {
        QObject rovidEletu;
        // The context object dies while the modal dialog is still open, so this work is dropped
        // and the count stays at 2.
        tb::ModalisAblakokUtan(&rovidEletu, [&] { ++futott; });
    }
    ablak.reject();
    QTest::qWait(50);
    QCOMPARE(futott, 2);
}

QTEST_MAIN(TestAppConventions)
#include "tst_app_conventions.moc"
