// The about window: the rule that turns a typed server name into the stored data source, when
// the server may be changed, and what the window does when it is.

#include "kepernyokep.h"
#include "nevjegy.h"
#include "nevjegyform.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;
using tb::AdatforrasBeiras;
using tb::TNevjegyForm;
using Answer = tb::MessageService::Answer;
using Eredmeny = tb::AdatforrasBeiras::Eredmeny;
using tb::test::TestEnv;

// Lets Eredmeny values go in QTest data columns and be shown by QCOMPARE.
Q_DECLARE_METATYPE(tb::AdatforrasBeiras::Eredmeny)

namespace {

// The confirmation asked before the server name can be edited; messages are compared exactly, CR
// LF included.
const QString Kerdes = u"Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n"
                       u"( Helytelen kiszolgáló gép megadása esetén a program nem fog elindulni! )"_s;
// A command line with only the program path and no switches.
const QStringList Program{u"/opt/tallerbox/bin/tallerbox"_s};

// Finds a named child at any depth; null when there is none.
template <class T>
T *elem(QWidget *ablak, const QString &nev)
{
    return ablak->findChild<T *>(nev);
}

// Logs in the given user under the environment's login name and fixes the data source's machine
// and instance as SZERVER and KORVELLINE, passing the stored data source string back unchanged.
void bejelentkezes(TestEnv &env, int felhasznaloId, const QString &teljesNev)
{
    env.context().allapot.bejelentkezes(felhasznaloId, env.context().allapot.AktualisLoginNev(), teljesNev);
    env.context().allapot.adatforrasRogzitese(env.context().allapot.Adatforras(), u"SZERVER"_s,
                                              u"KORVELLINE"_s);
}

} // namespace

class TestAdminNevjegy : public QObject
{
    Q_OBJECT

private slots:
    void adatforrasErtelmezes_data();
    void adatforrasErtelmezes();
    void ikonosParameterezes_data();
    void ikonosParameterezes();
    void csatlakozasInfo_data();
    void csatlakozasInfo();

    void ablak();
    void modositasTiltva_data();
    void modositasTiltva();
    void kiszolgaloModositasa_data();
    void kiszolgaloModositasa();
    void kiszolgaloNemMentheto();
};

void TestAdminNevjegy::adatforrasErtelmezes_data()
{
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<Eredmeny>("eredmeny");
    QTest::addColumn<QString>("szoveg");

    // The current value is "SZERVER\KORVELLINE".
    QTest::newRow("unchanged") << u"SZERVER\\KORVELLINE"_s << Eredmeny::Valtozatlan
                               << u"SZERVER\\KORVELLINE"_s;
    // A difference only in letter case counts as unchanged, and the result keeps the current
    // value's case.
    QTest::newRow("unchanged, other letter case")
        << u"szerver\\korvelline"_s << Eredmeny::Valtozatlan << u"SZERVER\\KORVELLINE"_s;
    // A bare machine name takes its instance from the current value.
    QTest::newRow("machine only gets the instance") << u"GEP2"_s << Eredmeny::Uj << u"GEP2\\KORVELLINE"_s;
    QTest::newRow("machine and instance") << u"GEP2\\SAJAT"_s << Eredmeny::Uj << u"GEP2\\SAJAT"_s;
    // A leading network-path prefix is stripped before the machine and instance are read.
    QTest::newRow("network path") << u"\\\\GEP2\\SAJAT"_s << Eredmeny::Uj << u"GEP2\\SAJAT"_s;
    QTest::newRow("network path, machine only") << u"\\\\GEP2"_s << Eredmeny::Uj << u"GEP2\\KORVELLINE"_s;
    // Four backslashes in the middle become two: one doubled pair is removed, not every one.
    QTest::newRow("only the first double backslash goes")
        << u"GEP2\\\\\\\\SAJAT"_s << Eredmeny::Uj << u"GEP2\\\\SAJAT"_s;
    // Surrounding spaces are trimmed before the name is judged.
    QTest::newRow("IP address") << u" 192.168.1.10 "_s << Eredmeny::Uj << u"192.168.1.10\\KORVELLINE"_s;
    // Input left empty after trimming and after the prefix is dropped gives Ures and an empty
    // text.
    QTest::newRow("empty") << QString() << Eredmeny::Ures << QString();
    QTest::newRow("spaces") << u"   "_s << Eredmeny::Ures << QString();
    QTest::newRow("network prefix only") << u"\\\\"_s << Eredmeny::Ures << QString();
}

void TestAdminNevjegy::adatforrasErtelmezes()
{
    QFETCH(QString, beirt);
    QFETCH(Eredmeny, eredmeny);
    QFETCH(QString, szoveg);

    // Runs the parser alone against the current value SZERVER\KORVELLINE, with no window or
    // environment.
    const AdatforrasBeiras b = tb::AdatforrasErtelmezes(beirt, u"SZERVER\\KORVELLINE"_s);
    QCOMPARE(b.eredmeny, eredmeny);
    QCOMPARE(b.szoveg, szoveg);
}

void TestAdminNevjegy::ikonosParameterezes_data()
{
    QTest::addColumn<QStringList>("argumentumok");
    QTest::addColumn<bool>("ikonos");

    QTest::newRow("none") << Program << false;
    // A switch counts when it starts with -S in either case, whatever follows it.
    QTest::newRow("-S") << (Program + QStringList{u"-SGEP2\\KORVELLINE"_s}) << true;
    QTest::newRow("-s, small letter") << (Program + QStringList{u"-reset"_s, u"-sgep2"_s}) << true;
    // A slash form does not count.
    QTest::newRow("other switch") << (Program + QStringList{u"-reset"_s, u"/S"_s}) << false;
    // The first element is the program itself and is never taken for a switch.
    QTest::newRow("the program itself does not count") << QStringList{u"-Sprogram"_s} << false;
}

void TestAdminNevjegy::ikonosParameterezes()
{
    QFETCH(QStringList, argumentumok);
    QFETCH(bool, ikonos);
    QCOMPARE(tb::IkonosParameterezes(argumentumok), ikonos);
}

void TestAdminNevjegy::csatlakozasInfo_data()
{
    QTest::addColumn<QString>("gep");
    QTest::addColumn<QString>("peldany");
    QTest::addColumn<QString>("info");

    QTest::newRow("named instance") << u"SZERVER"_s << u"KORVELLINE"_s << u"SZERVER\\KORVELLINE"_s;
    // With no instance the connection text is the machine name alone, with no backslash.
    QTest::newRow("default instance") << u"SZERVER"_s << QString() << u"SZERVER"_s;
}

void TestAdminNevjegy::csatlakozasInfo()
{
    QFETCH(QString, gep);
    QFETCH(QString, peldany);
    QFETCH(QString, info);
    // A bare RunState is enough: only the machine and the instance feed the text.
    tb::RunState st;
    st.adatforrasRogzitese(st.Adatforras(), gep, peldany);
    QCOMPARE(tb::CsatlakozasInfo(st), info);
}

void TestAdminNevjegy::ablak()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    bejelentkezes(env, 2, u"Kovács Péter"_s);
    auto desktop = std::make_unique<tb::test::RecordingDesktop>();
    tb::test::RecordingDesktop *asztal = desktop.get();
    // The context takes ownership of the desktop service; asztal stays valid because env outlives
    // the window.
    env.context().setDesktopService(std::move(desktop));

    TNevjegyForm ablak(env.context(), u"KORVELLINE Tallerbox"_s, u"1.0.0.20"_s, nullptr, Program);
    ablak.show();
    QCOMPARE(ablak.windowTitle(), u"Névjegy"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"AblakFejFelirat"_s)->text(), u"KORVELLINE Tallerbox"_s);
    QCOMPARE(elem<QLabel>(&ablak, u"LabelVerzio"_s)->text(), u"Verziószám: 1.0.0.20"_s);
    // TestEnv fixes the computer name as TESZTGEP.
    QCOMPARE(elem<QLabel>(&ablak, u"LabelSzamitogepNev"_s)->text(), u"TESZTGEP"_s);
    auto *info = elem<tb::TLinkLabel>(&ablak, u"fcLabelCsatlakozasInfo"_s);
    QCOMPARE(info->text(), u"SZERVER\\KORVELLINE"_s);
    QVERIFY(info->isVisible());
    // The data-source editor stays hidden until the connection label is clicked.
    QVERIFY(!elem<QLineEdit>(&ablak, u"EditAdatforras"_s)->isVisible());
    tb::test::kepernyokep(&ablak, u"TNevjegyForm"_s);

    // The links open through the desktop.
    for (const QString &nev : {u"LinkUgyfelszolgalat"_s, u"LinkEmail"_s, u"LinkWeboldal"_s})
        QTest::mouseClick(elem<tb::TLinkLabel>(&ablak, nev), Qt::LeftButton);
    // The three links open in click order, the e-mail one as a mailto URL.
    QCOMPARE(asztal->urls, (QList<QUrl>{QUrl(tb::keszito::UgyfelszolgalatUrl.toString()),
                                        QUrl(u"mailto:"_s + tb::keszito::Email.toString()),
                                        QUrl(tb::keszito::Weboldal.toString())}));
}

void TestAdminNevjegy::modositasTiltva_data()
{
    QTest::addColumn<int>("felhasznaloId");
    QTest::addColumn<QString>("teljesNev");
    QTest::addColumn<QStringList>("argumentumok");
    QTest::addColumn<int>("valasz");
    QTest::addColumn<QStringList>("vart");

    const QStringList tiltva{
        u"A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!"_s};
    QTest::newRow("not the administrator") << 2 << u"Kovács Péter"_s << Program << int(Answer::Yes) << tiltva;
    // Rights go by user id, not by the shown name: id 2 named Rendszergazda is still refused.
    QTest::newRow("a user named as the administrator")
        << 2 << u"Rendszergazda"_s << Program << int(Answer::Yes) << tiltva;
    // Even user 1 cannot edit when the server was given by an -s switch, and is told to change it
    // in the icon's properties instead.
    QTest::newRow("given on the command line")
        << 1 << u"RENDSZERGAZDA"_s << (Program + QStringList{u"-sGEP2"_s}) << int(Answer::Yes)
        << QStringList{
               u"Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak megadva, így a "
               u"kiszolgáló gép nevét az ikon tulajdonságainál tudja szerkeszteni!"_s};
    // Answering No to the confirmation leaves only the question shown.
    QTest::newRow("answered no") << 1 << u"Rendszergazda"_s << Program << int(Answer::No)
                                 << QStringList{Kerdes};
}

void TestAdminNevjegy::modositasTiltva()
{
    QFETCH(int, felhasznaloId);
    QFETCH(QString, teljesNev);
    QFETCH(QStringList, argumentumok);
    QFETCH(int, valasz);
    QFETCH(QStringList, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    bejelentkezes(env, felhasznaloId, teljesNev);
    // Queued before the window exists, so the question the click raises takes it; rows that never
    // ask leave it unused.
    env.messages().answerNext(Answer(valasz));
    TNevjegyForm ablak(env.context(), u"KORVELLINE Tallerbox"_s, u"1.0.0.20"_s, nullptr, argumentumok);
    ablak.show();
    QTest::mouseClick(elem<tb::TLinkLabel>(&ablak, u"fcLabelCsatlakozasInfo"_s), Qt::LeftButton);

    // Each row shows exactly one box and the editor never opens.
    QCOMPARE(env.messages().texts(), vart);
    QVERIFY(elem<tb::TLinkLabel>(&ablak, u"fcLabelCsatlakozasInfo"_s)->isVisible());
    QVERIFY(!elem<QLineEdit>(&ablak, u"EditAdatforras"_s)->isVisible());
}

void TestAdminNevjegy::kiszolgaloModositasa_data()
{
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<bool>("megse");      // closed with the cancel button instead of saved
    QTest::addColumn<QString>("tarolt");  // the stored data source afterwards
    QTest::addColumn<QString>("felirat"); // the label afterwards, empty while the editor stays
    QTest::addColumn<QStringList>("vart");

    const QString ujraindit =
        u"A beállítások életbelépéséhez indítsa újra a programot!\r\nAmennyiben helytelenül "
        u"adta meg a kiszolgáló gép nevét és a program ezt követően nem indul el, úgy futtassa "
        u"újra a program telepítőjét!"_s;
    // A network path with a bare machine is stored as machine and current instance, in the case
    // typed, and is followed by a restart notice.
    QTest::newRow("new machine") << u"\\\\gep2"_s << false << u"gep2\\KORVELLINE"_s << u"gep2\\KORVELLINE"_s
                                 << QStringList{Kerdes, ujraindit};
    // A value that differs only in letter case saves nothing: RÉGI stays stored and the label
    // keeps the current text.
    QTest::newRow("same in other letter case")
        << u"szerver\\korvelline"_s << false << u"RÉGI"_s << u"SZERVER\\KORVELLINE"_s << QStringList{Kerdes};
    // Blank input warns and keeps the editor open without saving.
    QTest::newRow("empty") << u"  "_s << false << u"RÉGI"_s << QString()
                           << QStringList{Kerdes, u"Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!"_s};
    // Cancel brings the label back without saving.
    QTest::newRow("cancelled") << u"GEP3"_s << true << u"RÉGI"_s << u"SZERVER\\KORVELLINE"_s
                               << QStringList{Kerdes};
}

void TestAdminNevjegy::kiszolgaloModositasa()
{
    QFETCH(QString, beirt);
    QFETCH(bool, megse);
    QFETCH(QString, tarolt);
    QFETCH(QString, felirat);
    QFETCH(QStringList, vart);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    bejelentkezes(env, 1, u"Rendszergazda"_s);
    // A stored value that differs from the window's SZERVER\KORVELLINE, so a row that saves can be
    // told from one that does not.
    env.context().registry().write(tb::beallitas::Adatforras, u"RÉGI"_s);
    // Answers the confirmation that the click on the label raises.
    env.messages().answerNext(Answer::Yes);
    TNevjegyForm ablak(env.context(), u"KORVELLINE Tallerbox"_s, u"1.0.0.20"_s, nullptr, Program);
    // programVegeKell must fire exactly once when a new value is stored, and not at all otherwise.
    QSignalSpy vege(&ablak, &TNevjegyForm::programVegeKell);
    ablak.show();
    auto *info = elem<tb::TLinkLabel>(&ablak, u"fcLabelCsatlakozasInfo"_s);
    auto *edit = elem<QLineEdit>(&ablak, u"EditAdatforras"_s);
    QTest::mouseClick(info, Qt::LeftButton);
    QVERIFY(!info->isVisible());
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), u"SZERVER\\KORVELLINE"_s);
    QCOMPARE(edit->maxLength(), 128);
    QVERIFY(elem<QToolButton>(&ablak, u"ButtonSave"_s)->isVisible());
    QCOMPARE(elem<QToolButton>(&ablak, u"ButtonSave"_s)->toolTip(), u"Mentés"_s);
    QCOMPARE(elem<QToolButton>(&ablak, u"ButtonCancel"_s)->toolTip(), u"Mégse"_s);
    tb::test::kepernyokep(&ablak, u"TNevjegyForm_kiszolgalo"_s);

    edit->setText(beirt);
    elem<QToolButton>(&ablak, megse ? u"ButtonCancel"_s : u"ButtonSave"_s)->click();

    QCOMPARE(env.messages().texts(), vart);
    // When the restart notice is shown, it must come as an information box, not a warning.
    if (vart.size() > 1 && vart.last().startsWith(u"A beállítások"_s))
        QCOMPARE(env.messages().shown().last().kind, tb::test::ScriptedMessageService::Kind::Information);
    QCOMPARE(env.context().registry().read(tb::beallitas::Adatforras), tarolt);
    // The value is read both by the setting's key and under the name Adatforrás in the user store,
    // and the two must agree.
    QCOMPARE(env.context().registry().RegistryOlvasas(false, {}, u"Adatforrás"_s, {}), tarolt);
    QCOMPARE(vege.size(), tarolt == u"RÉGI"_s ? 0 : 1);
    if (felirat.isEmpty()) {
        QVERIFY(edit->isVisible());
        // After blank input the focus goes back to the editor for another try.
        QCOMPARE(ablak.focusWidget(), edit);
    } else {
        QVERIFY(info->isVisible() && !edit->isVisible());
        QCOMPARE(info->text(), felirat);
    }
}

// The machine settings' file cannot be written (an ordinary user on Linux): the change is not
// taken for done.
void TestAdminNevjegy::kiszolgaloNemMentheto()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    bejelentkezes(env, 1, u"Rendszergazda"_s);
    // A folder where the machine settings' file should be: nobody can write it, not even root.
    const QString gepi = env.context().registry().gepiTarolo();
    // The machine store's path itself is made a folder, so no file can be written there.
    QVERIFY(QDir().mkpath(gepi));
    env.messages().answerNext(Answer::Yes);
    TNevjegyForm ablak(env.context(), u"KORVELLINE Tallerbox"_s, u"1.0.0.20"_s, nullptr, Program);
    QSignalSpy vege(&ablak, &TNevjegyForm::programVegeKell);
    ablak.show();
    QTest::mouseClick(elem<tb::TLinkLabel>(&ablak, u"fcLabelCsatlakozasInfo"_s), Qt::LeftButton);
    auto *edit = elem<QLineEdit>(&ablak, u"EditAdatforras"_s);
    edit->setText(u"GEP2"_s);
    elem<QToolButton>(&ablak, u"ButtonSave"_s)->click();

    // Two boxes: the confirmation, then the warning that names the file that cannot be written.
    QCOMPARE(env.messages().texts().size(), 2);
    QCOMPARE(env.messages().texts().first(), Kerdes);
    QCOMPARE(env.messages().texts().last(),
             u"A beállítást (Adatforrás) nem sikerült elmenteni, mert a számítógép beállításait tartalmazó "
             u"fájl ("_s +
                 gepi + u") nem írható!\r\nA módosításhoz rendszergazdai jogosultság szükséges."_s);
    QCOMPARE(env.messages().shown().last().kind, tb::test::ScriptedMessageService::Kind::Warning);
    // A failed save does not end the program or close the editor, and the setting reads back
    // empty.
    QCOMPARE(vege.size(), 0);
    QVERIFY(edit->isVisible());
    QCOMPARE(env.context().registry().read(tb::beallitas::Adatforras), QString());
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot.
QTEST_MAIN(TestAdminNevjegy)
#include "tst_admin_nevjegy.moc"
