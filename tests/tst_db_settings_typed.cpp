// One stored text, one value: a setting written by hand, by an older build or by another tool
// (" 1", "01", "igen", an empty text, another letter case) reads as the same value in every part
// of the program that uses it, and saving the settings panel that shows it keeps that value.
// Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "appcontext.h"
#include "beallitasfo.h"
#include "beallitastar.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "naplomuveletek.h"
#include "nyilvantartasnezet.h"
#include "nyomtatvany.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "testenv.h"

#include <QTest>
#include <beallitasok.h>
#include <functional>

using namespace Qt::Literals::StringLiterals;
namespace b = tb::beallitas;
namespace bf = tb::beallitasfo;
using tb::AppContext;

namespace {

const QString CegNev = u"Típusos Kft."_s;
const QString CompanyDb = u"kv_tallerbox_Tipusos"_s;

// One part of the program that reads the setting, with the value it takes as its stored text.
// A reader that tells fewer values apart sees the expected value through `lathato`.
struct Olvaso
{
    QString nev;
    std::function<QString(AppContext &)> olvas;
    std::function<QString(const QString &)> lathato = [](const QString &ertek) {
        return ertek;
    };
};

// A setting: how a test stores a raw text, who reads it, and the panel save that writes it back.
struct Beallitas
{
    std::function<void(tb::test::TestEnv &, const QString &)> tarol;
    QList<Olvaso> olvasok;
    std::function<bf::Eredmeny(AppContext &)> panelMentes;
    // The run state's copy, when the run keeps one; read after the panel's save.
    std::function<QString(AppContext &)> futasiAllapot;
};

template <class K>
std::function<void(tb::test::TestEnv &, const QString &)> felhasznaloi(const K &kulcs)
{
    return [&kulcs](tb::test::TestEnv &env, const QString &szoveg) {
        env.context().registry().write(kulcs.szovegkent(), szoveg);
    };
}

template <class K>
Olvaso tarbol(const K &kulcs)
{
    return {u"the settings front end"_s, [&kulcs](AppContext &c) {
                return b::Szovegkent(c.beallitasok().get(kulcs));
            }};
}

QString jelzo(bool be)
{
    return b::Szovegkent(be);
}

bf::Eredmeny kezelesMentes(AppContext &c)
{
    const bf::KezelesAdatok a = bf::KezelesBetoltes(c);
    return bf::KezelesMentes(c, a, a);
}

const QHash<QString, Beallitas> &beallitasok()
{
    static const QHash<QString, Beallitas> lista{
        {u"strict mode"_s,
         {[](tb::test::TestEnv &env, const QString &szoveg) {
              tb::test::beallitas(env, env.context().adatModul().MainConnection(), b::SzigoruUzemmod, szoveg);
          },
          {tarbol(b::SzigoruUzemmod),
           {u"the journal's actions"_s,
            [](AppContext &c) {
                return jelzo(tb::SzigoruUzemmod(c));
            }},
           {u"the cash book"_s,
            [](AppContext &c) {
                tb::TDataModule1 &dm = c.adatModul();
                return jelzo(tb::Penztarkonyv(dm.engine(), dm.MainConnection()).beallitasok().szigoru);
            }},
           {u"the settings panel"_s,
            [](AppContext &c) {
                return jelzo(bf::AltalanosBetoltes(c).szigoru);
            }}},
          [](AppContext &c) {
              const bf::AltalanosAdatok a = bf::AltalanosBetoltes(c);
              return bf::AltalanosMentes(c, a, a);
          },
          {}}},
        {u"navigation"_s,
         {felhasznaloi(b::Navigalas),
          {tarbol(b::Navigalas),
           {u"the settings panel"_s,
            [](AppContext &c) {
                return b::Szovegkent(bf::KezelesBetoltes(c).enterNavigacio ? b::NavigalasMod::Enter
                                                                           : b::NavigalasMod::Tab);
            }}},
          kezelesMentes,
          [](AppContext &c) {
              return b::Szovegkent(c.allapot.EnterNavigacio() ? b::NavigalasMod::Enter
                                                              : b::NavigalasMod::Tab);
          }}},
        {u"three-line entry"_s,
         {felhasznaloi(b::HaromSorosRogzites),
          {tarbol(b::HaromSorosRogzites),
           {u"the register"_s,
            [](AppContext &c) {
                return jelzo(tb::NaploModBeolvasas(c.registry()) == tb::NaploMod::Teljes);
            }},
           {u"the settings panel"_s,
            [](AppContext &c) {
                return jelzo(bf::KezelesBetoltes(c).rogzitesMod == 1);
            }}},
          kezelesMentes,
          {}}},
        {u"lookup mode"_s,
         {felhasznaloi(b::TorzsKeresesModja),
          {tarbol(b::TorzsKeresesModja),
           {u"the settings panel"_s,
            [](AppContext &c) {
                return bf::KezelesBetoltes(c).torzsKereses;
            }}},
          kezelesMentes,
          {}}},
        {u"automatic backup"_s,
         {felhasznaloi(b::AutomataMentes),
          {tarbol(b::AutomataMentes),
           {u"the settings panel"_s,
            [](AppContext &c) {
                return bf::AutomataMentesValasztek().ertek(bf::KezelesBetoltes(c).automataMentes);
            }}},
          kezelesMentes,
          {}}},
        {u"embedded fonts"_s,
         {felhasznaloi(b::PdfBetukBeagyazasa),
          {tarbol(b::PdfBetukBeagyazasa),
           {u"the settings panel"_s,
            [](AppContext &c) {
                return jelzo(bf::NyomtatoBetoltes(c).pdfBeagyazas == 1);
            }}},
          [](AppContext &c) { return bf::NyomtatoMentes(c, bf::NyomtatoBetoltes(c)); },
          [](AppContext &c) {
              return jelzo(c.allapot.PdfBetukBeagyazasa());
          }}},
        {u"two-sided printing"_s,
         {felhasznaloi(b::Duplex),
          {tarbol(b::Duplex),
           {u"the list printing"_s,
            [](AppContext &c) {
                tb::Nyomtatvany ny;
                tb::ListaNyomtatoBeallitas(c.registry(), ny, false);
                return jelzo(ny.nyomtato.duplex);
            },
            // The lists only tell one-sided from two-sided.
            [](const QString &ertek) {
                return jelzo(ertek != b::Szovegkent(b::DuplexMod::Egyoldalas));
            }},
           {u"the settings panel"_s,
            [](AppContext &c) {
                return bf::DuplexValasztek().ertek(bf::NyomtatoBetoltes(c).duplex);
            }}},
          [](AppContext &c) { return bf::NyomtatoMentes(c, bf::NyomtatoBetoltes(c)); },
          {}}},
        {u"grid font size"_s,
         {felhasznaloi(b::TablazatBetumeret),
          {tarbol(b::TablazatBetumeret),
           {u"the settings panel"_s,
            [](AppContext &c) {
                return bf::SzinekBetoltes(c).betumeret;
            }}},
          [](AppContext &c) { return bf::SzinekMentes(c, bf::SzinekBetoltes(c)); },
          [](AppContext &c) {
              return QString::number(c.allapot.TablazatBetumeret());
          }}},
    };
    return lista;
}

} // namespace

class TestDbSettingsTyped : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void oneValueEverywhere_data();
    void oneValueEverywhere();
    void oneAnnouncementPerWrite();

private:
    AppContext &ctx() { return m_env->context(); }

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbSettingsTyped::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::cegbeBelepve(*m_env, CegNev, CompanyDb) > 0);
}

void TestDbSettingsTyped::init()
{
    QSqlDatabase c = ctx().adatModul().MainConnection();
    tb::test::uresNaplo(c);
    tb::execBound(c, u"DELETE FROM BEALLITASOK WHERE CIM <> ?"_s, {b::Build.nev.toString()});
    for (const QStringView alkulcs : {b::AlkulcsBeallitasok, b::AlkulcsSzinek, b::AlkulcsNyomtatas})
        ctx().registry().removeSubkey(true, alkulcs.toString());
    tb::RunState &st = ctx().allapot;
    st.bejelentkezes(1, st.AktualisLoginNev(), st.AktualisTeljesNev());
    st.programMappakRogzitese(m_env->folder(), st.AdatMappa());
    // The run state starts from what no row below expects, so that a copy left stale shows.
    st.enterNavigacioRogzitese(false);
    st.pdfBetukBeagyazasaRogzitese(false);
    st.tablazatBetumeretRogzitese(0);
    m_env->messages().clear();
}

void TestDbSettingsTyped::cleanupTestCase()
{
    m_env.reset();
}

// The value column is the canonical stored text of the value every reader must take.
void TestDbSettingsTyped::oneValueEverywhere_data()
{
    QTest::addColumn<QString>("beallitas");
    QTest::addColumn<QString>("tarolt");
    QTest::addColumn<QString>("ertek");

    const auto sor = [](const QString &beallitas, const QString &tarolt, const QString &ertek) {
        QTest::addRow("%s: \"%s\"", qPrintable(beallitas), qPrintable(tarolt))
            << beallitas << tarolt << ertek;
    };
    // A boolean is "1", spaces around it ignored; every other text is off.
    for (const QString &k : {u"strict mode"_s, u"three-line entry"_s}) {
        sor(k, u" 1"_s, u"1"_s);
        sor(k, u"1"_s, u"1"_s);
        sor(k, u"01"_s, u"0"_s);
        sor(k, u"igen"_s, u"0"_s);
        sor(k, u"2"_s, u"0"_s);
        sor(k, QString(), u"0"_s);
    }
    sor(u"embedded fonts"_s, u" 1 "_s, u"1"_s);
    sor(u"embedded fonts"_s, QString(), u"0"_s);
    sor(u"embedded fonts"_s, u"01"_s, u"0"_s);
    // An enumeration is one of its texts, spaces and letter case ignored; any other text is the
    // default.
    sor(u"navigation"_s, u"Tab"_s, u"Tab"_s);
    sor(u"navigation"_s, u" tab"_s, u"Tab"_s);
    sor(u"navigation"_s, u"ENTER"_s, u"Enter"_s);
    sor(u"navigation"_s, QString(), u"Enter"_s);
    sor(u"navigation"_s, u"igen"_s, u"Enter"_s);
    sor(u"lookup mode"_s, u"off"_s, u"OFF"_s);
    sor(u"lookup mode"_s, u" AUTO"_s, u"AUTO"_s);
    sor(u"lookup mode"_s, QString(), u"AUTO+POPUP"_s);
    sor(u"automatic backup"_s, u" 2"_s, u"2"_s);
    sor(u"automatic backup"_s, u"5"_s, u"1"_s);
    sor(u"automatic backup"_s, QString(), u"1"_s);
    sor(u"two-sided printing"_s, u"2 "_s, u"2"_s);
    sor(u"two-sided printing"_s, u"02"_s, u"0"_s);
    sor(u"two-sided printing"_s, u"igen"_s, u"0"_s);
    // A number: spaces and leading zeros ignored, anything else is the default.
    sor(u"grid font size"_s, u" 11"_s, u"11"_s);
    sor(u"grid font size"_s, u"012"_s, u"12"_s);
    sor(u"grid font size"_s, u"nagy"_s, u"8"_s);
}

void TestDbSettingsTyped::oneValueEverywhere()
{
    QFETCH(QString, beallitas);
    QFETCH(QString, tarolt);
    QFETCH(QString, ertek);
    const Beallitas &be = beallitasok()[beallitas];
    QVERIFY(be.tarol);

    be.tarol(*m_env, tarolt);
    for (const Olvaso &o : be.olvasok)
        QVERIFY2(o.olvas(ctx()) == o.lathato(ertek), qPrintable(o.nev + u" reads "_s + o.olvas(ctx())));

    // Saving the panel as it was read keeps the value, stored as its own text.
    const bf::Eredmeny e = be.panelMentes(ctx());
    QVERIFY2(e.sikeres, qPrintable(e.uzenet));
    for (const Olvaso &o : be.olvasok)
        QVERIFY2(o.olvas(ctx()) == o.lathato(ertek),
                 qPrintable(o.nev + u" reads after the save "_s + o.olvas(ctx())));
    if (be.futasiAllapot)
        QCOMPARE(be.futasiAllapot(ctx()), ertek);
    QVERIFY(m_env->messages().shown().isEmpty());
}

// Each write through the settings front end is announced once, with its key, and the run state
// follows it.
void TestDbSettingsTyped::oneAnnouncementPerWrite()
{
    QList<b::KulcsPeldany> bejelentve;
    const QMetaObject::Connection kapcsolat = connect(&ctx(), &AppContext::beallitasValtozott, this,
                                                      [&](const b::KulcsPeldany &k) { bejelentve << k; });

    tb::Beallitasok t = ctx().beallitasok();
    QVERIFY(t.set(b::Navigalas, b::NavigalasMod::Tab));
    QVERIFY(t.set(b::SzigoruUzemmod, true));
    QCOMPARE(bejelentve, (QList<b::KulcsPeldany>{b::Navigalas.peldany(), b::SzigoruUzemmod.peldany()}));
    QCOMPARE(ctx().allapot.EnterNavigacio(), false);
    QVERIFY(t.set(b::Navigalas, b::NavigalasMod::Enter));
    QCOMPARE(ctx().allapot.EnterNavigacio(), true);

    // What the program records for itself (the registry store directly) is no change of a setting.
    bejelentve.clear();
    ctx().registry().set(b::Navigalas, b::NavigalasMod::Tab);
    QVERIFY(bejelentve.isEmpty());
    QCOMPARE(ctx().allapot.EnterNavigacio(), true);
    disconnect(kapcsolat);
}

QTEST_MAIN(TestDbSettingsTyped)
#include "tst_db_settings_typed.moc"
