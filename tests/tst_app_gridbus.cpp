// The browse grid as a screen reader reads it over the desktop's accessibility bus (AT-SPI):
// the test runs itself again on a virtual X display with its own session bus, where Qt's bridge
// to the bus is on from the start, as it is on a desktop with a screen reader. It reads the grid
// through the calls the bridge makes: the column count, each column's header (the first row's
// cell's header) and description, the cells by row and column, the children by index and back,
// and the focused cell by the child an announcement names. Without the display or the bus
// (xvfb-run, dbus-run-session, at-spi2-core) it is skipped.

#include "appcontext.h"
#include "racs.h"
#include "racsmodell.h"
#include "registry.h"
#include "testenv.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Sor
{
    qint64 id;
    QString nev;
    QString osszeg;
};

// What the bus was told: each announcement's kind and the child it names (-1: the object).
QList<std::pair<QAccessible::Event, int>> bejelentesek;
QAccessible::UpdateHandler hidEredeti = nullptr;

void hid(QAccessibleEvent *esemeny)
{
    bejelentesek.append({esemeny->type(), esemeny->child()});
    // The bridge still gets every announcement.
    if (hidEredeti)
        hidEredeti(esemeny);
}

} // namespace

class TestAppGridBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownColumnsOnly();
};

void TestAppGridBus::initTestCase()
{
    // Asking starts the bridge; it joins the bus as soon as events are handled.
    QAccessible::isActive();
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        QSKIP("no accessibility bus (at-spi2-core) on this machine");
}

// The program's first grid, made while the bridge is on: only the shown columns, in display
// order, by their header texts; the hidden ID and amount are nowhere.
void TestAppGridBus::shownColumnsOnly()
{
    tb::test::TestEnv env;
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *modell = new tb::TListaModell<Sor>(
        {{{u"NEV"_s, u"Név"_s, 20},
          [](const Sor &s) {
              return QVariant(s.nev);
          }},
         {tb::RejtettOszlop(u"OSSZEG"_s),
          [](const Sor &s) {
              return QVariant(s.osszeg);
          }},
         {{u"OSSZEG2"_s, u"Összeg"_s, 10},
          [](const Sor &s) {
              return QVariant(s.osszeg);
          }},
         {tb::RejtettOszlop(u"ID"_s),
          [](const Sor &s) {
              return QVariant(s.id);
          }}},
        [](const Sor &s) { return s.id; }, &dialog);
    auto *racs = new tb::TRacs(env.context(), modell, tb::beallitas::GridParameter(u"Busz"_s), &dialog);
    layout->addWidget(racs->keresoSor());
    layout->addWidget(racs);
    racs->ujraepites(
        [&] {
            modell->beallit({{1, u"Őz Kft."_s, u"100 Ft"_s}, {2, u"Ábel és Fia"_s, u"200 Ft"_s}});
        },
        0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface *tabla = QAccessible::queryAccessibleInterface(racs);
    QVERIFY(tabla);
    QAccessibleTableInterface *t = tabla->tableInterface();
    QVERIFY(t);
    const QStringList fejlecek{u"Név"_s, u"Összeg"_s};
    QCOMPARE(t->columnCount(), 2);
    QCOMPARE(t->rowCount(), 2);
    for (int o = 0; o < t->columnCount(); ++o) {
        QCOMPARE(t->columnDescription(o), fejlecek.at(o));
        QAccessibleInterface *cella = t->cellAt(0, o);
        QVERIFY(cella && cella->tableCellInterface());
        const QList<QAccessibleInterface *> fejlec = cella->tableCellInterface()->columnHeaderCells();
        QCOMPARE(fejlec.size(), 1);
        QCOMPARE(fejlec.first()->text(QAccessible::Name), fejlecek.at(o));
    }
    QCOMPARE(t->cellAt(1, 1)->text(QAccessible::Name), modell->index(1, 2).data().toString());
    QVERIFY(!t->cellAt(0, 2));
    // The children: the headers, then the cells row by row; each child's index leads back to it.
    QCOMPARE(tabla->childCount(), 3 * 2);
    for (int i = 0; i < tabla->childCount(); ++i) {
        QAccessibleInterface *gyermek = tabla->child(i);
        QVERIFY2(gyermek, qPrintable(QString::number(i)));
        QCOMPARE(gyermek->role(), i < 2 ? QAccessible::ColumnHeader : QAccessible::Cell);
        QCOMPARE(tabla->indexOfChild(gyermek), i);
        QCOMPARE(gyermek->parent(), tabla);
    }

    // The focused cell, by the child its announcement names.
    dialog.activateWindow();
    racs->setFocus();
    racs->setCurrentIndex(modell->index(0, 0));
    bejelentesek.clear();
    hidEredeti = QAccessible::installUpdateHandler(hid);
    QTest::keyClick(racs, Qt::Key_Down);
    QTest::keyClick(racs, Qt::Key_Right);
    QAccessible::installUpdateHandler(hidEredeti);
    const auto fokusz = std::find_if(bejelentesek.crbegin(), bejelentesek.crend(),
                                     [](const auto &e) { return e.first == QAccessible::Focus; });
    QVERIFY(fokusz != bejelentesek.crend());
    QAccessibleInterface *bejelentett = tabla->child(fokusz->second);
    QVERIFY(bejelentett);
    QCOMPARE(bejelentett->text(QAccessible::Name), racs->currentIndex().data().toString());
    QCOMPARE(bejelentett->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(bejelentett->tableCellInterface()->columnIndex(), 1);
}

int main(int argc, char *argv[])
{
    // Run again inside a virtual display and a session bus, with the bridge always on.
    if (!qEnvironmentVariableIsSet("TALLERBOX_AKADALYMENTES_BUSZ")) {
        const QString xvfb = QStandardPaths::findExecutable(u"xvfb-run"_s);
        const QString dbus = QStandardPaths::findExecutable(u"dbus-run-session"_s);
        if (xvfb.isEmpty() || dbus.isEmpty()) {
            std::puts("SKIP   : xvfb-run or dbus-run-session is missing");
            return 0;
        }
        QStringList argumentumok{u"-a"_s, u"-s"_s, u"-screen 0 1280x1024x24"_s, dbus, u"--"_s};
        for (int i = 0; i < argc; ++i)
            argumentumok << QString::fromLocal8Bit(argv[i]);
        QProcessEnvironment kornyezet = QProcessEnvironment::systemEnvironment();
        kornyezet.insert(u"TALLERBOX_AKADALYMENTES_BUSZ"_s, u"1"_s);
        kornyezet.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        kornyezet.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
        QProcess futas;
        futas.setProcessEnvironment(kornyezet);
        futas.setProcessChannelMode(QProcess::ForwardedChannels);
        futas.start(xvfb, argumentumok);
        if (!futas.waitForFinished(-1))
            return 1;
        return futas.exitStatus() == QProcess::NormalExit ? futas.exitCode() : 1;
    }
    // The accessibility bus is started on demand, as a desktop session starts it: Qt only waits
    // for it to appear.
    QProcess inditas;
    inditas.setStandardOutputFile(QProcess::nullDevice());
    inditas.start(u"dbus-send"_s, {u"--session"_s, u"--print-reply"_s, u"--dest=org.a11y.Bus"_s,
                                   u"/org/a11y/bus"_s, u"org.a11y.Bus.GetAddress"_s});
    inditas.waitForFinished();
    QApplication app(argc, argv);
    TestAppGridBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_gridbus.moc"
