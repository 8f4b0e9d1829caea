// The chart window, its filter, printing and pictures, driven by keys on the engine named by
// TALLERBOX_TEST_ENGINE: kinds and breakdowns, the filter and its Cancel, the comparison and the
// pie's refusals, the marks in Hungarian number format, pictures saved in each format and read
// back, the clipboard, and the printed page read back from its PDF.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "folyamatbanform.h"
#include "grafikonkimenet.h"
#include "grafikonkimutform.h"
#include "grafikonkimutnyomtform.h"
#include "grafikonszuresform.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "recordingprinter.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"
#include "torzsadatfelvetel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLegend>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::TGrafikonKimutForm;
using tb::test::billentyu;
using tb::test::gepel;
using Kind = tb::test::ScriptedMessageService::Kind;

namespace {

const QString CompanyDb = u"kv_tallerbox_GrafikonAblak"_s;
// Whole forints as the chart's marks group them.
const QString Sp = QString(QChar(0x00A0));

struct Tetel
{
    QString jogcim;
    qint64 osszeg;
};

// 2024-03-10 is a Sunday; April has only an expense.
const QList<std::tuple<QChar, QDate, QList<Tetel>>> &naplo()
{
    static const QList<std::tuple<QChar, QDate, QList<Tetel>>> n{
        {u'B', {2023, 12, 31}, {{u"Posta"_s, 700}}},
        {u'B', {2024, 3, 4}, {{u"Posta"_s, 1500}}},
        {u'B', {2024, 3, 10}, {{u"Bérleti díj"_s, 500}}},
        {u'K', {2024, 3, 10}, {{u"Posta"_s, 100}, {u"Irodaszer"_s, 200}}},
        {u'K', {2024, 4, 10}, {{u"Irodaszer"_s, 2000}}},
    };
    return n;
}

// The names of the chart's series, the bar sets of a bar series each by its own.
QStringList sorozatNevek(const QChart *chart)
{
    QStringList l;
    for (QAbstractSeries *s : chart->series()) {
        if (auto *oszlopok = qobject_cast<QBarSeries *>(s))
            for (const QBarSet *set : oszlopok->barSets())
                l << set->label();
        else
            l << s->name();
    }
    return l;
}

// The colour drawn at a value of the chart's first series, as its picture shows it.
QColor rajzoltSzin(TGrafikonKimutForm *w, double x, double y)
{
    QChart *chart = w->chartView()->chart();
    const QPointF hely = chart->mapToScene(chart->mapToPosition(QPointF(x, y), chart->series().first())) -
                         w->chartView()->sceneRect().topLeft();
    return w->kep().pixelColor(hely.toPoint());
}

// Answers as the scripted dialogs do and notes whether the window that asked could take input
// at that moment: a dialog of a disabled window is disabled too.
class DialogusFigyelo final : public tb::FileDialogService
{
public:
    tb::test::ScriptedFileDialogs belso;
    QList<bool> kerdezoEngedelyezve;

    QString openFileName(QObject *szulo, const QString &cim, const QString &mappa,
                         const QString &szuro) override
    {
        jegyzes(szulo);
        return belso.openFileName(szulo, cim, mappa, szuro);
    }
    QString saveFileName(QObject *szulo, const QString &cim, const QString &javaslat,
                         const QString &szuro) override
    {
        jegyzes(szulo);
        return belso.saveFileName(szulo, cim, javaslat, szuro);
    }

private:
    void jegyzes(QObject *szulo)
    {
        auto *w = qobject_cast<QWidget *>(szulo);
        kerdezoEngedelyezve << (w && w->isEnabled());
    }
};

// Runs `lepes` on the next pop-up menu as soon as it is open, then closes it.
void amikorMenuNyilik(const std::function<void(QMenu *)> &lepes)
{
    auto *idozito = new QTimer;
    idozito->setInterval(5);
    QObject::connect(idozito, &QTimer::timeout, [idozito, lepes, varakozas = 0]() mutable {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu && ++varakozas < 1000)
            return;
        idozito->stop();
        idozito->deleteLater();
        if (!menu)
            return;
        lepes(menu);
        menu->close();
    });
    idozito->start();
}

} // namespace

class TestDbReportsChartWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void kindsAndBreakdownsByKeys();
    void filterWindowNarrowsTheChart();
    void cancelRestoresOnlyTheDates();
    void quickFilterChoosesATitle();
    void comparisonAndPieRefusals();
    void barsInPointColours();
    void pieGathersSmallSlices();
    void leftClickOpensTheViewMenu();
    void menusOfferWhatTheChartsDo();
    void filteredTitleReadsAsSaid();
    void sizeRememberedForTheNextOpening();
    void pieLeavesOutNegativeValues();
    void balancesRefuseTheFilter();
    void picturesInEachFormat_data();
    void picturesInEachFormat();
    void pictureThatCannotBeSaved();
    void clipboardCopy();
    void printedPageReadBack();
    void pdfWrittenUnderThePleaseWaitWindow();
    void choicesKeptForTheNextOpening();
    void registerOpensTheCharts();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    // The chart window shown, its filter beside it.
    TGrafikonKimutForm *ablak();
    QString cim() const { return m_ablak->eredmeny().cim; }
    void fajta(const QString &szoveg);

    std::unique_ptr<tb::test::TestEnv> m_env;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
    DialogusFigyelo *m_dialogFigyelo = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<tb::TGrafikonSzuresForm> m_szuro;
    std::unique_ptr<TGrafikonKimutForm> m_ablak;
};

void TestDbReportsChartWindow::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    m_env->clock().set(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    QVERIFY(tb::test::rendszerAdatbazis(*m_env));
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    ctx().allapot.bejelentkezes(1, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());
    ctx().setPrinterService(std::make_unique<tb::test::RecordingPrinters>());
    auto dialogs = std::make_unique<DialogusFigyelo>();
    m_dialogs = &dialogs->belso;
    m_dialogFigyelo = dialogs.get();
    ctx().setFileDialogService(std::move(dialogs));
    int sorszam = 0;
    for (const auto &[tipus, datum, tetelek] : naplo()) {
        tb::Bizonylat b;
        b.tipus = tipus;
        b.sorszam = ++sorszam;
        b.datum = datum;
        b.ugyfelnev = u"Teszt Kft."_s;
        for (qsizetype i = 0; i < tetelek.size(); ++i) {
            b.tetelek[size_t(i)] = {u"SZ-"_s + QString::number(sorszam),
                                    tetelek[i].jogcim,
                                    {},
                                    Money::fromForint(tetelek[i].osszeg)};
            tb::TorzsadatFelvetel(ctx(), tb::TorzsJogcim, tetelek[i].jogcim, tipus);
        }
        b.osszesenBeallitas();
        tb::BizonylatBeszuras(db(), b);
    }
}

void TestDbReportsChartWindow::init()
{
    m_ablak.reset();
    m_szuro.reset();
    m_env->messages().clear();
    m_dialogs->answers.clear();
    m_dialogs->asked.clear();
    m_dialogFigyelo->kerdezoEngedelyezve.clear();
    // Every test starts from the stored defaults.
    tb::test::alapertekre(ctx().registry(),
                          {tb::beallitas::GrafikonKimutatas, tb::beallitas::GrafikonBontas,
                           tb::beallitas::GrafikonStilus, tb::beallitas::GrafikonFelirat,
                           tb::beallitas::GrafikonOsszehasonlitas, tb::beallitas::GrafikonVillamszures,
                           tb::beallitas::GrafikonPath});
    ctx().beallitasok().write(tb::beallitas::AblakMeret(u"GrafikonKimutForm"_s), QString());
}

void TestDbReportsChartWindow::cleanupTestCase()
{
    m_ablak.reset();
    m_szuro.reset();
    m_env.reset();
}

TGrafikonKimutForm *TestDbReportsChartWindow::ablak()
{
    m_szuro = std::make_unique<tb::TGrafikonSzuresForm>(ctx());
    m_ablak = std::make_unique<TGrafikonKimutForm>(ctx(), *m_szuro);
    m_ablak->resize(1000, 640);
    m_ablak->show();
    if (!QTest::qWaitForWindowActive(m_ablak.get()))
        qWarning("the chart window did not become active");
    return m_ablak.get();
}

// Chooses a kind as a person does: the list takes the focus and the first letters.
void TestDbReportsChartWindow::fajta(const QString &szoveg)
{
    auto *lista = tb::test::elem<QComboBox>(m_ablak.get(), u"ListaCombo"_s);
    m_ablak->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ablak.get()));
    lista->setFocus();
    billentyu(Qt::Key_Home);
    for (int i = 0; i < lista->count() && lista->currentText() != szoveg; ++i)
        billentyu(Qt::Key_Down);
}

void TestDbReportsChartWindow::kindsAndBreakdownsByKeys()
{
    TGrafikonKimutForm *w = ablak();
    // The stored defaults: the turnover by month of the latest year.
    QCOMPARE(cim(), u"Havi forgalom (2024)"_s);
    QCOMPARE(tb::test::elem<QComboBox>(w, u"EvCombo"_s)->currentText(), u"2024"_s);
    QVERIFY(w->jelek().contains(u"-2"_s + Sp + u"000"_s));

    fajta(u"Bevételek"_s);
    QCOMPARE(cim(), u"Havi bevétel (2024)"_s);
    // Marks on the months with figures only.
    QCOMPARE(w->jelek(), QStringList({u"2"_s + Sp + u"000"_s}));

    // The breakdown list: "Hét napjai" is its first entry; a Sunday is the last point.
    auto *bontas = tb::test::elem<QComboBox>(w, u"BontasCombo"_s);
    bontas->setFocus();
    billentyu(Qt::Key_Home);
    QCOMPARE(cim(), u"Bevétel a hét napjai szerint (2024)"_s);
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.last().felirat, u"vasárnap"_s);
    QCOMPARE(w->jelek(), QStringList({u"1"_s + Sp + u"500"_s, u"500"_s}));

    // Percentages in Hungarian format: 1 500 of 2 000 on Monday.
    w->setSzazalek(true);
    QCOMPARE(w->jelek().first(), u"75,0%"_s);
    w->setSzazalek(false);

    // "Éves" hides the year list.
    billentyu(Qt::Key_End);
    QCOMPARE(cim(), u"Éves bevétel"_s);
    QVERIFY(!tb::test::elem<QComboBox>(w, u"EvCombo"_s)->isVisible());

    // Balances offer three breakdowns and keep "Éves".
    fajta(u"Egyenlegek"_s);
    QCOMPARE(bontas->count(), 3);
    QCOMPARE(cim(), u"Éves egyenleg"_s);
    QVERIFY(!tb::test::elem<QComboBox>(w, u"DBVillamszures"_s)->isVisible());
}

void TestDbReportsChartWindow::filterWindowNarrowsTheChart()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Kiadások"_s);
    QCOMPARE(cim(), u"Havi kiadás (2024)"_s);
    bool megnyilt = false;
    tb::test::amikorMegnyilik<tb::TGrafikonSzuresForm>(
        [](tb::TGrafikonSzuresForm *szuro) {
            QVERIFY(QTest::qWaitForWindowActive(szuro));
            QCOMPARE(szuro->windowTitle(), u"Szűrés"_s);
            QVERIFY(tb::test::tabbalIde(u"Jogcim"_s));
            gepel(u"Posta"_s);
            // The names beginning so dropped down: Esc closes them, keeping the text.
            billentyu(Qt::Key_Escape);
            tb::test::kepernyokep(szuro, u"TGrafikonSzuresForm"_s);
            billentyu(Qt::Key_F10);
        },
        &megnyilt);
    billentyu(Qt::Key_F4);
    QVERIFY(megnyilt);
    // Only the matching item counts, with its own amount.
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.at(2).ertek, Money::fromForint(100));
    QCOMPARE(w->eredmeny().teljesCim(), u"Havi kiadás (2024)\na jogcím: \"Posta\" ."_s);
    QVERIFY(tb::test::elem<QLabel>(w, u"SzurtListaLabel"_s)->isVisible());
    QCOMPARE(tb::test::elem<QLabel>(w, u"SzurtListaLabel"_s)->toolTip(),
             u"Szűrőfeltételek:\na jogcím: \"Posta\" ."_s);
    // The quick filter shows the title chosen exactly.
    QCOMPARE(tb::test::elem<QComboBox>(w, u"DBVillamszures"_s)->currentText(), u"Posta"_s);

    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    billentyu(Qt::Key_F4, Qt::ShiftModifier);
    QVERIFY(!w->eredmeny().szurt());
    QVERIFY(!tb::test::elem<QLabel>(w, u"SzurtListaLabel"_s)->isVisible());
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.at(2).ertek, Money::fromForint(300));
}

void TestDbReportsChartWindow::cancelRestoresOnlyTheDates()
{
    ablak();
    bool megnyilt = false;
    tb::test::amikorMegnyilik<tb::TGrafikonSzuresForm>(
        [](tb::TGrafikonSzuresForm *szuro) {
            QVERIFY(QTest::qWaitForWindowActive(szuro));
            // "Teljes év" with no start date: the current year.
            szuro->findChild<QAction *>(u"DatumPopup_EV"_s)->trigger();
            QCOMPARE(szuro->szures().datumtol, QDate(2024, 1, 1));
            QCOMPARE(szuro->szures().datumig, QDate(2024, 12, 31));
            QVERIFY(tb::test::tabbalIde(u"ugyfelnev"_s));
            gepel(u"Kovács"_s);
            billentyu(Qt::Key_Escape);
        },
        &megnyilt);
    billentyu(Qt::Key_F4);
    QVERIFY(megnyilt);
    const tb::GrafikonSzures s = m_szuro->szures();
    QCOMPARE(s.datumtol, QDate());
    QCOMPARE(s.datumig, QDate());
    QCOMPARE(s.ugyfelnev, u"Kovács"_s);
    // The chart was not refreshed by a cancelled filter.
    QVERIFY(!m_ablak->eredmeny().szurt());
}

void TestDbReportsChartWindow::quickFilterChoosesATitle()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Bevételek"_s);
    auto *villam = tb::test::elem<QComboBox>(w, u"DBVillamszures"_s);
    // Income kinds offer the titles of income vouchers only.
    QCOMPARE(villam->itemText(0), u"<Nincs megadva>"_s);
    QCOMPARE(villam->findText(u"Irodaszer"_s), -1);
    villam->setFocus();
    billentyu(Qt::Key_End);
    QCOMPARE(villam->currentText(), u"Posta"_s);
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.at(2).ertek, Money::fromForint(1500));
    QCOMPARE(m_szuro->szures().jogcim, u"Posta"_s);
    QCOMPARE(m_szuro->szures().jogcimMod, int(tb::SzovegPontosan));
    tb::test::kattint(w, u"VillamszuresClearBtn"_s);
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.at(2).ertek, Money::fromForint(2000));
    QVERIFY(m_szuro->szures().jogcim.isEmpty());
}

void TestDbReportsChartWindow::comparisonAndPieRefusals()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Bevételek"_s);
    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas1Act"_s)->trigger();
    QCOMPARE(cim(), u"Havi bevétel (2023-2024)"_s);
    QCOMPARE(sorozatNevek(w->chartView()->chart()), QStringList({u"2023. év"_s, u"2024. év"_s}));
    QVERIFY(w->chartView()->chart()->legend()->isVisible());

    // The pie switches the comparison off and then refuses it.
    w->nezetMenu()->findChild<QAction *>(u"StilusKORAct"_s)->trigger();
    QCOMPARE(w->elozoEvek(), 0);
    QCOMPARE(cim(), u"Havi bevétel (2024)"_s);
    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas2Act"_s)->trigger();
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().text, u"Ez a funkció kördiagram esetén nem elérhető!"_s);
    QCOMPARE(w->elozoEvek(), 0);
    QCOMPARE(w->jelek(), QStringList({u"márc.: 2"_s + Sp + u"000 Ft"_s}));
    // By weekday: two slices, the bigger one pulled out.
    auto *bontas = tb::test::elem<QComboBox>(w, u"BontasCombo"_s);
    bontas->setFocus();
    billentyu(Qt::Key_Home);
    QCOMPARE(w->jelek(), QStringList({u"hétfő: 1"_s + Sp + u"500 Ft"_s, u"vasárnap: 500 Ft"_s}));
}

// The chosen year alone: every bar in its point's colour; beside previous years each year keeps
// its own colour.
void TestDbReportsChartWindow::barsInPointColours()
{
    TGrafikonKimutForm *w = ablak();
    const QList<QColor> paletta = tb::GrafikonPaletta();
    // The turnover by month of 2024: March 1 700, April -2 000.
    QCOMPARE(rajzoltSzin(w, 2, 850), paletta[3]);
    QCOMPARE(rajzoltSzin(w, 3, -1000), paletta[4]);

    // 2024 is the second of two bars of a month, in its series colour.
    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas1Act"_s)->trigger();
    QCOMPARE(rajzoltSzin(w, 2 + 0.2, 850), paletta[12]);
    QCOMPARE(rajzoltSzin(w, 3 + 0.2, -1000), paletta[12]);

    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas0Act"_s)->trigger();
    QCOMPARE(rajzoltSzin(w, 2, 850), paletta[3]);
}

// Months of less than 2 % each of a pie's whole are drawn as one slice "Egyéb".
void TestDbReportsChartWindow::pieGathersSmallSlices()
{
    const QList<std::pair<QDate, qint64>> bevetelek{{{2021, 1, 5}, 5000}, {{2021, 2, 5}, 3000},
                                                    {{2021, 3, 5}, 1900}, {{2021, 4, 5}, 50},
                                                    {{2021, 5, 5}, 30},   {{2021, 6, 5}, 20}};
    const auto torles = qScopeGuard([this] {
        QSqlQuery q(db());
        q.prepare(u"DELETE FROM PENZMOZGASOK WHERE DATUM < ?"_s);
        q.addBindValue(QDate(2022, 1, 1));
        if (!q.exec())
            qWarning("the vouchers of 2021 stay: %s", qPrintable(q.lastError().text()));
    });
    int sorszam = 0;
    for (const auto &[datum, osszeg] : bevetelek) {
        tb::Bizonylat b;
        b.tipus = u'B';
        b.sorszam = ++sorszam;
        b.datum = datum;
        b.ugyfelnev = u"Teszt Kft."_s;
        b.tetelek[0] = {u"E-"_s + QString::number(sorszam), u"Posta"_s, {}, Money::fromForint(osszeg)};
        b.osszesenBeallitas();
        tb::BizonylatBeszuras(db(), b);
    }
    TGrafikonKimutForm *w = ablak();
    fajta(u"Bevételek"_s);
    auto *ev = tb::test::elem<QComboBox>(w, u"EvCombo"_s);
    ev->setFocus();
    billentyu(Qt::Key_Home);
    QCOMPARE(ev->currentText(), u"2021"_s);
    QTest::qWait(50); // the chart's own repainting
    tb::test::kepernyokep(w, u"TGrafikonKimutForm_oszlop"_s);
    w->nezetMenu()->findChild<QAction *>(u"StilusKORAct"_s)->trigger();
    QCOMPARE(w->jelek(), QStringList({u"jan.: 5"_s + Sp + u"000 Ft"_s, u"febr.: 3"_s + Sp + u"000 Ft"_s,
                                      u"márc.: 1"_s + Sp + u"900 Ft"_s, u"Egyéb: 100 Ft"_s}));
    w->setSzazalek(true);
    QCOMPARE(w->jelek().last(), u"Egyéb: 1,0%"_s);
    w->setSzazalek(false);
    QTest::qWait(50);
    tb::test::kepernyokep(w, u"TGrafikonKimutForm_kor"_s);
}

// A left click on the chart's background opens the view menu; one on a bar opens that series'
// menu instead.
void TestDbReportsChartWindow::leftClickOpensTheViewMenu()
{
    TGrafikonKimutForm *w = ablak();
    QWidget *felulet = w->chartView()->viewport();
    QTest::mouseClick(felulet, Qt::LeftButton, {}, QPoint(5, felulet->height() - 5));
    QTRY_VERIFY(w->nezetMenu()->isVisible());
    billentyu(Qt::Key_Escape);
    QTRY_VERIFY(!w->nezetMenu()->isVisible());

    // The March bar of 2024 (1 700).
    QChart *chart = w->chartView()->chart();
    const QPoint oszlop = w->chartView()->mapFromScene(
        chart->mapToScene(chart->mapToPosition(QPointF(2, 850), chart->series().first())));
    QString menuNev;
    QStringList menuPontok;
    amikorMenuNyilik([&](QMenu *menu) {
        menuNev = menu->objectName();
        for (const QAction *a : menu->actions())
            menuPontok << a->text();
    });
    QTest::mouseClick(felulet, Qt::LeftButton, {}, oszlop);
    QTRY_COMPARE(menuNev, u"SorozatMenu"_s);
    QCOMPARE(menuPontok, QStringList({u"Eredmény elrejtése"_s, u"Szín választása"_s}));
    QTest::qWait(20);
    QVERIFY(!w->nezetMenu()->isVisible());
}

// The export and view menus, opened by their keys, offer what the charts do on this system: a
// copy to the clipboard, no 3D view (the charts are flat). A 3D choice stored by an earlier build
// is left as it is.
void TestDbReportsChartWindow::menusOfferWhatTheChartsDo()
{
    ctx().registry().set(tb::beallitas::Grafikon3D, false);
    TGrafikonKimutForm *w = ablak();
    // The texts of the menu the keys open.
    const auto pontok = [&](const QKeySequence &billentyuk, QStringList &szovegek) {
        amikorMenuNyilik([&](QMenu *menu) {
            for (const QAction *a : menu->actions())
                if (!a->isSeparator())
                    szovegek << a->text();
        });
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keySequence(w, billentyuk);
        QTRY_VERIFY(!szovegek.isEmpty());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    QStringList export_, nezet;
    pontok(QKeySequence(u"Shift+F9"_s), export_);
    QCOMPARE(export_, (QStringList{u"Grafikon másolása vágólapra"_s, u"Grafikon mentése képként"_s}));
    pontok(QKeySequence(u"Alt+N"_s), nezet);
    QCOMPARE(nezet, (QStringList{u"Eredmény típusa"_s, u"Stílus"_s,
                                 u"Alapértelmezett beállítások visszaállítása"_s}));
    billentyu(Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(ctx().registry().get(tb::beallitas::Grafikon3D), false);
}

// A chart filtered to a few days says so in its title as a person would.
void TestDbReportsChartWindow::filteredTitleReadsAsSaid()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Kiadások"_s);
    bool megnyilt = false;
    tb::test::amikorMegnyilik<tb::TGrafikonSzuresForm>(
        [](tb::TGrafikonSzuresForm *szuro) {
            QVERIFY(QTest::qWaitForWindowActive(szuro));
            QVERIFY(tb::test::tabbalIde(u"datumtol"_s));
            gepel(u"2024.03.01."_s);
            QVERIFY(tb::test::tabbalIde(u"datumig"_s));
            gepel(u"2024.03.31."_s);
            billentyu(Qt::Key_F10);
        },
        &megnyilt);
    billentyu(Qt::Key_F4);
    QVERIFY(megnyilt);
    QCOMPARE(w->chartView()->chart()->title(), u"Havi kiadás, 2024.03.01.–2024.03.31."_s);
    QCOMPARE(tb::test::elem<QLabel>(w, u"SzurtListaLabel"_s)->toolTip(),
             u"Szűrőfeltételek:\na dátum 2024.03.01. - 2024.03.31."_s);
}

// The window opens in the size it was closed in, never below its least size.
void TestDbReportsChartWindow::sizeRememberedForTheNextOpening()
{
    TGrafikonKimutForm *w = ablak();
    w->resize(1234, 777);
    QTRY_COMPARE(w->size(), QSize(1234, 777));
    billentyu(Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    const auto kulcs = tb::beallitas::AblakMeret(u"GrafikonKimutForm"_s);
    QCOMPARE(ctx().beallitasok().read(kulcs), u"1234x777"_s);
    ablak();
    QTRY_COMPARE(m_ablak->size(), QSize(1234, 777));
    billentyu(Qt::Key_Escape);

    // Stored on a screen of another resolution.
    ctx().beallitasok().write(kulcs, u"900x500"_s);
    ablak();
    QCOMPARE(m_ablak->minimumHeight(), 600);
    QTRY_COMPARE(m_ablak->size(), m_ablak->minimumSize());
}

void TestDbReportsChartWindow::pieLeavesOutNegativeValues()
{
    TGrafikonKimutForm *w = ablak();
    w->setStilus(TGrafikonKimutForm::Stilus::Kor);
    w->setSzazalek(true);
    // March's turnover 1 700 is all the positive value; April's -2 000 gets no slice.
    QCOMPARE(w->jelek(), QStringList({u"márc.: 100,0%"_s}));
    QVERIFY2(w->chartView()->chart()->title().endsWith(
                 u"Negatív érték nem ábrázolható kördiagramon, kimaradt: ápr."_s),
             qPrintable(w->chartView()->chart()->title()));
}

void TestDbReportsChartWindow::balancesRefuseTheFilter()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Egyenlegek"_s);
    billentyu(Qt::Key_F4);
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().kind, Kind::Warning);
    QCOMPARE(m_env->messages().shown().first().text, u"Ennél a grafikonnál a Szűrés funkció nem elérhető!"_s);
    QCOMPARE(w->eredmeny().sorozatok.last().pontok.at(2).ertek, Money::fromForint(700 + 1500 + 500 - 300));
}

void TestDbReportsChartWindow::picturesInEachFormat_data()
{
    QTest::addColumn<QString>("fajl");
    QTest::addColumn<QByteArray>("formatum");
    QTest::newRow("png, upper case") << u"grafikon.PNG"_s << QByteArray("png");
    QTest::newRow("bmp") << u"grafikon.bmp"_s << QByteArray("bmp");
    QTest::newRow("no known extension: bitmap") << u"grafikon.kep"_s << QByteArray("bmp");
    QTest::newRow("svg, mixed case") << u"grafikon.Svg"_s << QByteArray("svg");
}

void TestDbReportsChartWindow::picturesInEachFormat()
{
    QFETCH(QString, fajl);
    QFETCH(QByteArray, formatum);
    TGrafikonKimutForm *w = ablak();
    fajta(u"Bevételek"_s);
    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas1Act"_s)->trigger();
    const QString ut = m_dir.filePath(fajl);
    m_dialogs->answers << ut;
    w->exportMenu()->findChild<QAction *>(u"KepMentesAct"_s)->trigger();

    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked.first().title, u"Fájlnév megadása"_s);
    // The stored folder "C:\" does not exist here: the home folder is offered.
    QCOMPARE(m_dialogs->asked.first().pathOrFolder, QDir::home().filePath(u"Havi bevétel (2023-2024).bmp"_s));
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().text, u"A kép mentése sikeresen befejeződött!"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::GrafikonPath), m_dir.path());

    QFile f(ut);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tartalom = f.readAll();
    if (formatum == "svg") {
        QSvgRenderer svg(tartalom);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox().size(), w->chartView()->size());
        QStringList szovegek;
        QXmlStreamReader xml(tartalom);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text"_s)
                szovegek << xml.readElementText().trimmed();
        QVERIFY(!xml.hasError());
        QVERIFY2(szovegek.contains(u"2023. év"_s) && szovegek.contains(u"2024. év"_s),
                 qPrintable(szovegek.join(u'|')));
        QVERIFY(szovegek.contains(u"Havi bevétel (2023-2024)"_s));
    } else {
        QImage kep;
        QVERIFY(kep.loadFromData(tartalom, formatum.constData()));
        QCOMPARE(kep.size(), w->chartView()->size());
        // The chart's own background, not an empty picture.
        QCOMPARE(kep.pixelColor(2, 2), w->chartView()->chart()->backgroundBrush().color());
    }
}

void TestDbReportsChartWindow::pictureThatCannotBeSaved()
{
    TGrafikonKimutForm *w = ablak();
    m_dialogs->answers << m_dir.filePath(u"nincs/ilyen/mappa/grafikon.png"_s);
    w->KepMentes();
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().kind, Kind::Warning);
    QCOMPARE(m_env->messages().shown().first().text, u"A kép mentése nem sikerült!"_s);
    QVERIFY(!QFile::exists(m_dir.filePath(u"nincs/ilyen/mappa/grafikon.png"_s)));
    // A cancelled dialog writes nothing and says nothing.
    m_env->messages().clear();
    w->KepMentes();
    QVERIFY(m_env->messages().shown().isEmpty());
}

void TestDbReportsChartWindow::clipboardCopy()
{
    TGrafikonKimutForm *w = ablak();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->image().size(), w->chartView()->size());
}

void TestDbReportsChartWindow::printedPageReadBack()
{
    TGrafikonKimutForm *w = ablak();
    const QString pdf = m_dir.filePath(u"grafikon.pdf"_s);
    m_dialogs->answers << pdf;
    m_env->messages().answerNext(tb::MessageService::Answer::No); // not opened afterwards
    bool megnyilt = false;
    QSizeF kepHely;
    tb::test::amikorMegnyilik<tb::TGrafikonKimutNyomtForm>(
        [&kepHely, pdf](tb::TGrafikonKimutNyomtForm *nyomt) {
            nyomt->activateWindow();
            QTRY_VERIFY(nyomt->isActiveWindow());
            QCOMPARE(nyomt->windowTitle(), u"Grafikon nyomtatás beállítása"_s);
            // Portrait with the default margins: a box of 179 x 266 mm.
            // Tab reaches the checked orientation; an arrow key moves to the other one.
            QVERIFY(tb::test::tabbalIde(u"RBFekvo"_s));
            billentyu(Qt::Key_Right);
            kepHely = tb::GrafikonKepHely(nyomt->beallitas()).size();
            QVERIFY(tb::test::tabbalIde(u"CBNoHatter"_s));
            billentyu(Qt::Key_Space);
            QCOMPARE(nyomt->grafikonKep().pixelColor(2, 2), QColor(Qt::white));
            tb::test::kepernyokep(nyomt, u"TGrafikonKimutNyomtForm"_s);
            // The button's key presses it as a click does, a moment later.
            billentyu(Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(QFile::exists(pdf));
            // The keys come back to the window once the please-wait window has gone.
            QTRY_VERIFY(nyomt->isActiveWindow());
            billentyu(Qt::Key_Escape);
        },
        &megnyilt);
    billentyu(Qt::Key_F9);
    QVERIFY(megnyilt);
    QCOMPARE(kepHely, QSizeF(179, 266));
    // The window keeps its own colour.
    QVERIFY(w->chartView()->chart()->backgroundBrush().color() != QColor(Qt::white));
    QCOMPARE(ctx().registry().read(tb::beallitas::GrafikonFekvo.szovegkent()), u"0"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::GrafikonHatterszinEltavolitas.szovegkent()), u"1"_s);

    QPdfDocument doc;
    QCOMPARE(doc.load(pdf), QPdfDocument::Error::None);
    QCOMPARE(doc.pageCount(), 1);
    const QSizeF pont = doc.pagePointSize(0);
    QVERIFY2(qAbs(pont.width() - 595) < 2 && qAbs(pont.height() - 842) < 2,
             qPrintable(QString::number(pont.width())));
    // The chart fills the box's width from the left margin: the page is painted there, white at
    // the paper's edge.
    // The page on white paper.
    QImage oldal(210, 297, QImage::Format_RGB32);
    oldal.fill(Qt::white);
    {
        QPainter festo(&oldal);
        festo.drawImage(0, 0, doc.render(0, QSize(210, 297)));
    }
    QCOMPARE(oldal.pixelColor(5, 5), QColor(Qt::white));
    int festett = 0;
    for (int x = 16; x < 194; ++x)
        for (int y = 16; y < 140; ++y)
            if (oldal.pixelColor(x, y) != QColor(Qt::white))
                ++festett;
    QVERIFY2(festett > 500, qPrintable(QString::number(festett)));
}

// "&PDF készítés": the file is chosen first, in a dialog that takes input, then written under the
// please-wait window while the print window takes no input; both are put back afterwards, also
// when writing fails.
void TestDbReportsChartWindow::pdfWrittenUnderThePleaseWaitWindow()
{
    struct Megjelenes
    {
        QString szoveg;
        bool ablakTiltva = false;
        bool fajlMegvan = false;
    };
    // What the please-wait window showed when it closed.
    class Figyelo final : public QObject
    {
    public:
        QString fajl;
        QList<Megjelenes> bezarasok;
        QList<bool> fajlNyitaskor;

    protected:
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *varakozas = qobject_cast<tb::TFolyamatbanForm *>(o);
            if (varakozas && e->type() == QEvent::Show)
                fajlNyitaskor << QFile::exists(fajl);
            if (varakozas && e->type() == QEvent::Hide) {
                auto *nyomt = qobject_cast<QWidget *>(varakozas->parent());
                bezarasok << Megjelenes{varakozas->findChild<QLabel *>(u"UzenetLabel"_s)->text(),
                                        nyomt && !nyomt->isEnabled(), QFile::exists(fajl)};
            }
            return false;
        }
    } figyelo;
    qApp->installEventFilter(&figyelo);
    const auto vege = qScopeGuard([&figyelo] { qApp->removeEventFilter(&figyelo); });

    ablak();
    const QString pdf = m_dir.filePath(u"varakozas.pdf"_s);
    const QString rossz = m_dir.filePath(u"nincs/ilyen/mappa/grafikon.pdf"_s);
    figyelo.fajl = pdf;
    m_dialogs->answers << pdf << rossz;
    m_env->messages().answerNext(tb::MessageService::Answer::No); // not opened afterwards
    bool megnyilt = false;
    bool engedelyezve = false;
    tb::test::amikorMegnyilik<tb::TGrafikonKimutNyomtForm>(
        [&](tb::TGrafikonKimutNyomtForm *nyomt) {
            nyomt->activateWindow();
            QTRY_VERIFY(nyomt->isActiveWindow());
            billentyu(Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(QFile::exists(pdf));
            QTRY_COMPARE(m_env->messages().shown().size(), 1); // the offer to open it
            // Writing into a folder that is not there.
            QTRY_VERIFY(nyomt->isActiveWindow());
            billentyu(Qt::Key_P, Qt::AltModifier);
            QTRY_COMPARE(m_env->messages().shown().size(), 2);
            engedelyezve = nyomt->isEnabled();
            QTRY_VERIFY(nyomt->isActiveWindow());
            billentyu(Qt::Key_Escape);
        },
        &megnyilt);
    billentyu(Qt::Key_F9);
    QVERIFY(megnyilt);
    QCOMPARE(m_env->messages().shown().at(1).kind, Kind::Warning);
    QVERIFY(engedelyezve);
    // The print window took input while its save dialog was open.
    QCOMPARE(m_dialogFigyelo->kerdezoEngedelyezve, QList<bool>({true, true}));
    // Shown after the file was chosen, before it was written.
    QCOMPARE(figyelo.fajlNyitaskor, QList<bool>({false, true}));
    QCOMPARE(figyelo.bezarasok.size(), 2);
    for (const Megjelenes &m : figyelo.bezarasok) {
        QCOMPARE(m.szoveg, u"Grafikon konvertálása PDF fájlba"_s);
        QVERIFY(m.ablakTiltva);
    }
    // Written while it was shown.
    QVERIFY(figyelo.bezarasok.first().fajlMegvan);
}

void TestDbReportsChartWindow::choicesKeptForTheNextOpening()
{
    TGrafikonKimutForm *w = ablak();
    fajta(u"Összes bizonylat darabszáma"_s);
    w->setStilus(TGrafikonKimutForm::Stilus::Vonal);
    w->targyevMenu()->findChild<QAction *>(u"Osszehasonlitas1Act"_s)->trigger();
    billentyu(Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(ctx().registry().read(tb::beallitas::GrafikonStilus), u"VONAL"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::GrafikonOsszehasonlitas), u"Targyev-1"_s);

    ablak();
    QCOMPARE(cim(), u"Összes bizonylat darabszáma havi bontásban (2023-2024)"_s);
    QCOMPARE(m_ablak->stilus(), TGrafikonKimutForm::Stilus::Vonal);
    QCOMPARE(m_ablak->jelek(), QStringList({u"1"_s, u"3"_s, u"1"_s}));
}

// The register's menu item "Grafikonos kimutatások" opens the chart window.
void TestDbReportsChartWindow::registerOpensTheCharts()
{
    tb::THazipenztarSzuresForm szures(ctx());
    szures.SzuresTorlese();
    tb::THazipenztarnyilvForm nyilvantartas(ctx(), szures);
    nyilvantartas.setKimutatasNyito(tb::HazipenztarNyitokKeszitese(ctx()).kimutatas);
    nyilvantartas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nyilvantartas));
    QAction *grafikon = nullptr;
    for (QAction *a : nyilvantartas.findChild<QMenu *>(u"JelentesMenu"_s)->actions())
        if (a->text() == u"Grafikonos kimutatások"_s)
            grafikon = a;
    QVERIFY(grafikon);
    QString cimMegnyitaskor;
    bool megnyilt = false;
    tb::test::amikorMegnyilik<TGrafikonKimutForm>(
        [&cimMegnyitaskor](TGrafikonKimutForm *ablak) { cimMegnyitaskor = ablak->eredmeny().cim; },
        &megnyilt);
    grafikon->trigger();
    QVERIFY(megnyilt);
    QCOMPARE(cimMegnyitaskor, u"Havi forgalom (2024)"_s);
}

QTEST_MAIN(TestDbReportsChartWindow)
#include "tst_db_reports_chartwindow.moc"
