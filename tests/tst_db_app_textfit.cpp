// Every text of the program whole on the screen, on the engine named by TALLERBOX_TEST_ENGINE:
// the main window and each window it opens, with the company and user names at their longest
// and made of the tallest Hungarian letters, and amounts at their largest. The main window is
// wired as the program wires it.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "ceges.h"
#include "datamodule.h"
#include "mainform.h"
#include "nevsorok.h"
#include "password.h"
#include "registry.h"
#include "schema.h"
#include "startup.h"
#include "szovegfer.h"
#include "testenv.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;

namespace {

// `minta` repeated up to exactly `hossz` characters, without a space at its end.
QString leghosszabb(const QString &minta, int hossz)
{
    QString s = minta.repeated(hossz / int(minta.size()) + 1).left(hossz);
    if (s.endsWith(u' '))
        s[s.size() - 1] = u'Ő';
    return s;
}

// The modal window or pop-up menu in front, null for none.
QWidget *elol()
{
    if (QWidget *w = QApplication::activePopupWidget())
        return w;
    return QApplication::activeModalWidget();
}

} // namespace

class TestDbAppTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void init();
    void cleanup() { m_env.reset(); }

    void everyWindowOfTheMainWindow_data();
    void everyWindowOfTheMainWindow();

private:
    tb::AppContext &ctx() { return m_env->context(); }

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbAppTextFit::init()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::RecordingStatus status;
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    ctx().registry().write(tb::beallitas::FelbontasEllenorzes.szovegkent(), u"0"_s);
}

void TestDbAppTextFit::everyWindowOfTheMainWindow_data()
{
    QTest::addColumn<QString>("cegnev");
    QTest::addColumn<QString>("felhasznalo");  // full name; empty: the administrator
    QTest::addColumn<QStringList>("nyitasok"); // control clicked, class of the window that opens
    const QStringList kozos{
        u"LabelNevjegy tb::TNevjegyForm"_s,
        u"LabelCegValasztas tb::TBejelentkezesForm"_s,
        u"BevetelBtn tb::THazipenztarszerkForm"_s,
        u"KiadasBtn tb::THazipenztarszerkForm"_s,
        u"HazipenztarBtn tb::THazipenztarnyilvForm"_s,
        u"ZarasBtn tb::THazipenztarZarasForm"_s,
        u"TorzsBtn tb::TTorzsfoForm"_s,
        u"GrafikonBtn tb::TGrafikonKimutForm"_s,
        u"BeallBtn tb::TBeallitasFoForm"_s,
    };
    // The name seen cut in the heading ("Elet Orző Kft."), with the administrator.
    QTest::newRow("capital accents") << u"Élet Őrző Kft."_s << QString()
                                     << kozos + QStringList{u"LabelUserKarb tb::TFelhasznalokForm"_s,
                                                            u"LabelCegKarb tb::TCegekForm"_s};
    QTest::newRow("longest names") << leghosszabb(u"ŐRZŐ ÉS ÚJÍTÓ ÁLLATTÁP ÜZLETHÁZ FŰTŐ ÖNTÖDE ÓVÓ "_s,
                                                  tb::schema::CegNevHossz)
                                   << leghosszabb(u"Őrszigethy-Ürgeházy Éva Ágnes Ödönné "_s, 50)
                                   << kozos + QStringList{u"LabelJelszoMod tb::TFelhasznalokModForm"_s};
}

void TestDbAppTextFit::everyWindowOfTheMainWindow()
{
    QFETCH(QString, cegnev);
    QFETCH(QString, felhasznalo);
    QFETCH(QStringList, nyitasok);

    // Two companies, so that the choice is offered; the last one used is the one under test.
    const int ceg = tb::test::cegUresAdatbazissal(*m_env, cegnev, u"kv_tallerbox_Szovegfer1"_s);
    tb::test::cegUresAdatbazissal(*m_env, u"Ügyfél Zrt."_s, u"kv_tallerbox_Szovegfer2"_s);
    QVERIFY(!QTest::currentTestFailed());
    ctx().registry().write(tb::beallitas::LegutolsoCeg.szovegkent(), QString::number(ceg));
    if (!felhasznalo.isEmpty()) {
        tb::test::felhasznaloSor(ctx().adatModul().RendszerConnection(), u"ori"_s,
                                 tb::password::hash(u"Titok 1"_s), felhasznalo);
    }

    tb::TMainForm form(ctx());
    tb::FoablakNyitokBeallitasa(ctx(), form);
    // The login (for a user) and the company choice, confirmed as they are offered, until the
    // main window has started.
    const QString login = felhasznalo.isEmpty() ? QString() : u"ori"_s;
    std::function<void()> belepes = [&] {
        QTimer::singleShot(20, &form, [&] {
            if (form.isVisible())
                return;
            QWidget *ablak = QApplication::activeModalWidget();
            if (ablak && ablak->isVisible() && ablak->objectName() == u"BejelentkezesForm"_s) {
                if (QWidget *jelszo = ablak->findChild<QWidget *>(u"EditPassword"_s);
                    jelszo && jelszo->isVisible()) {
                    tb::test::begepel(ablak, u"EditLogin"_s, login);
                    tb::test::begepel(ablak, u"EditPassword"_s, u"Titok 1"_s);
                }
                tb::test::kattint(ablak, u"OKBtn"_s);
            }
            belepes();
        });
    };
    belepes();
    tb::test::RecordingStatus status;
    QVERIFY2(form.Inditas(status), qPrintable(m_env->messages().texts().join(u'\n')));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(ctx().allapot.AktualisCegID(), ceg);

    // The largest amounts the journal holds, in the totals of the windows that show them.
    QVERIFY(ctx().beallitasok().write(tb::beallitas::NyitoEgyenleg.szovegkent(), u"1000"_s));
    const QDate nap = m_env->clock().now().date();
    tb::test::beszuras(ctx().adatModul().MainConnection(), {tb::test::bevetelTetel(1, nap, 99'999'999'999),
                                                            tb::test::kiadasTetel(1, nap, 99'999'999'999),
                                                            tb::test::bevetelTetel(2, nap, 99'999'999'999)});

    QTest::qWait(50); // the heading's name fitted to the width the window has
    QStringList hibak = tb::test::levagottSzovegek(&form);
    for (const QString &nyitas : nyitasok) {
        const QStringList r = nyitas.split(u' ');
        m_env->messages().clear();
        // A new voucher's editor asks before it drops its input.
        m_env->messages().answerNext(Answer::Yes);
        QString nyilt;
        auto *idozito = new QTimer(&form);
        idozito->setInterval(10);
        connect(idozito, &QTimer::timeout, &form, [&, idozito] {
            QWidget *ablak = elol();
            if (!ablak || !ablak->isVisible())
                return;
            idozito->deleteLater();
            idozito->stop();
            QTest::qWait(50); // the window's first layout and data
            nyilt = QString::fromLatin1(ablak->metaObject()->className());
            for (const QString &h : tb::test::levagottSzovegek(ablak))
                hibak << nyilt + u" "_s + h;
            if (auto *d = qobject_cast<QDialog *>(ablak))
                d->reject();
            else
                ablak->close();
        });
        idozito->start();
        auto *vezerlo = form.findChild<QWidget *>(r[0]);
        QVERIFY2(vezerlo && vezerlo->isVisible(), qPrintable(r[0]));
        QTest::mouseClick(vezerlo, Qt::LeftButton, {}, vezerlo->rect().center());
        QTRY_COMPARE(nyilt, r[1]);
        QTRY_VERIFY(!elol());
    }
    QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(u'\n')));
}

QTEST_MAIN(TestDbAppTextFit)
#include "tst_db_app_textfit.moc"
