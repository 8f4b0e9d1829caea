// Cash voucher printing on the engine named by TALLERBOX_TEST_ENGINE: one voucher from the
// journal or the register, a batch of the register's list through the preview, the printer's
// jobs, PDF output on a computer without printers, and the print offer after saving.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hazipenztarnyilvform.h"
#include "hazipenztarnyomtform.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "pdfoldalak.h"
#include "previewform.h"
#include "racs.h"
#include "recordingprinter.h"
#include "registry.h"
#include "schema.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"
#include "testenv.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::elem;
using tb::test::kattint;
using tb::test::PdfSzoveg;
using tb::test::TesztBizonylat;

namespace {

// Builds a date in 2026, the year every voucher of these tests falls in.
QDate d(int m, int day)
{
    return {2026, m, day};
}

} // namespace

// Qt Test runs each private slot in declaration order, with init before and cleanup after each.
// The company login and the extra user are created once. The journal, the output doubles, the
// print settings and the permission denials are reset before every test.
class TestDbReportsVoucherPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void singleStraightToThePrinter();
    void singleToPdfWithoutPrinters();
    void missingVoucher();
    void missingVoucherFont();
    void singleFromTheRegisterThroughThePreview();
    void batchFromTheRegister();
    void batchDialogDefaultsAndCopies();
    void offerAfterSaving_data();
    void offerAfterSaving();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, ceg(), key, value);
    }
    QList<qint64> fill();
    void openRegister();

    std::unique_ptr<tb::test::TestEnv> m_env;
    // The ids of the company and of the extra user, kept for the permission row inserted in
    // offerAfterSaving.
    int m_cegId = 0;
    int m_katiId = 0;
    tb::test::RecordingPrinters *m_printers = nullptr;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<tb::THazipenztarSzuresForm> m_szures;
    std::unique_ptr<tb::THazipenztarnyilvForm> m_register;
};

void TestDbReportsVoucherPrint::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    m_cegId = tb::test::cegbeBelepve(*m_env, u"Minta Bt."_s, u"kv_tallerbox_Nyomtatas"_s);
    QVERIFY(m_cegId > 0);
    // The user "kati" is created with the full name "Nagy Katalin"; singleToPdfWithoutPrinters
    // expects that name on the printed voucher.
    m_katiId =
        tb::test::felhasznaloSor(ctx().adatModul().RendszerConnection(), u"kati"_s, u""_s, u"Nagy Katalin"_s);
    // The id must differ from 1, because offerAfterSaving switches to kati and afterwards logs
    // back in as user 1.
    QVERIFY(m_katiId > 1);
}

void TestDbReportsVoucherPrint::init()
{
    tb::test::uresNaplo(ceg());
    m_env->messages().clear();
    const tb::test::KimenetiDuplak duplak = tb::test::kimenetiDuplakTelepitese(ctx());
    m_printers = duplak.nyomtatok;
    m_dialogs = duplak.fajlok;
    namespace b = tb::beallitas;
    // Resets the paper, the copies per type, the recorder and tax-number printing, and the prefix,
    // so each test starts from the company defaults.
    tb::test::alapertekre(*m_env, ceg(),
                          {b::PapirTipus, b::BizonylatokEgyLapon, b::BevetelPeldanyszam, b::KiadasPeldanyszam,
                           b::KeszitoNyomtatasa, b::CegAdoszam, b::AltalanosElotag});
    // Resets the chosen printer, tray, duplex, remembered PDF folder, preview and the print
    // question kept in the registry.
    tb::test::alapertekre(ctx().registry(), {b::Nyomtato, b::Talca, b::Duplex, b::PdfPath,
                                             b::NyomtatasiElokep, b::BizonylatnyomtatasKerdes});
    QSqlDatabase rendszer = ctx().adatModul().RendszerConnection();
    // Removes every function denial, so only the "denied silently" row of offerAfterSaving prints
    // under a denial.
    tb::execBound(rendszer, u"DELETE FROM JOGOSULTSAGOK"_s, {});
}

void TestDbReportsVoucherPrint::cleanup()
{
    m_register.reset();
    m_szures.reset();
}

void TestDbReportsVoucherPrint::cleanupTestCase()
{
    m_env.reset();
}

// An income voucher of 1 500 with items 1 000 and 498, recorded by "kati", and an expense one.
QList<qint64> TestDbReportsVoucherPrint::fill()
{
    // The two extra amounts, 1 000 and 498, make this a voucher with items and rounding; its print
    // shows "Kerekítés:".
    TesztBizonylat bevetel{u'B', 1, d(3, 9), 1500, false, u"Kovács és Társa Kft."_s, 1000, 498};
    TesztBizonylat kiadas{u'K', 1, d(3, 10), 12340, false, u"Szabó Péter"_s};
    const QList<qint64> ids = tb::test::beszuras(ceg(), {bevetel, kiadas});
    QSqlDatabase db = ceg();
    // Marks kati as the recorder of the income voucher, so her full name can appear on it.
    tb::execBound(db, u"UPDATE PENZMOZGASOK SET FELHASZNALONEV = ? WHERE ID = ?"_s, {u"kati"_s, ids[0]});
    return ids;
}

void TestDbReportsVoucherPrint::openRegister()
{
    m_szures = std::make_unique<tb::THazipenztarSzuresForm>(ctx());
    m_szures->Init();
    m_szures->SzuresTorlese();
    m_register = std::make_unique<tb::THazipenztarnyilvForm>(ctx(), *m_szures);
    // Installs the report openers, which BizonylatnyomtatasMeghivasa needs to open its windows.
    const tb::HazipenztarNyitok nyitok = tb::HazipenztarNyitokKeszitese(ctx());
    m_register->setKimutatasNyito(nyitok.kimutatas);
    m_register->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_register.get()));
}

void TestDbReportsVoucherPrint::singleStraightToThePrinter()
{
    const QList<qint64> ids = fill();
    // The job must go to this printer, the one named in the registry.
    ctx().registry().write(tb::beallitas::Nyomtato, u"Pénztári mátrix"_s);
    m_printers->render = true;
    tb::THazipenztarnyomtForm f(ctx());
    QVERIFY(f.SzimplaBizonylatNyomtatas(ids[0], nullptr, false));
    QCOMPARE(m_printers->jobs.size(), 1);
    const tb::PrinterService::Job &job = m_printers->jobs.first().job;
    QCOMPARE(job.printer, u"Pénztári mátrix"_s);
    QCOMPARE(job.documentName, u"Bevételi pénztárbizonylat (2026-B00001)"_s);
    // Three copies of an income voucher fill one A4 sheet; the printer makes one copy of it.
    QCOMPARE(job.pages, QList<int>{1});
    QCOMPARE(job.copies, 1);
    QCOMPARE(job.landscape, false);
    // A4 portrait in millimetres.
    QCOMPARE(job.paperMm.toSize(), QSize(210, 297));
    QVERIFY(!m_printers->jobs.first().images.first().isNull());
    QCOMPARE(m_env->messages().texts(), QStringList{});

    // A5: one copy a sheet, landscape.
    set(tb::beallitas::PapirTipus, u"A5"_s);
    QVERIFY(f.SzimplaBizonylatNyomtatas(ids[1], nullptr, false));
    const tb::PrinterService::Job &a5 = m_printers->jobs.last().job;
    QCOMPARE(a5.documentName, u"Kiadási pénztárbizonylat (2026-K00001)"_s);
    QCOMPARE(a5.pages, (QList<int>{1, 2}));
    QCOMPARE(a5.landscape, true);
    QCOMPARE(a5.paperMm.toSize(), QSize(148, 210));
}

void TestDbReportsVoucherPrint::singleToPdfWithoutPrinters()
{
    const QList<qint64> ids = fill();
    // Without any printer, printing falls back to saving a PDF through the scripted file dialog.
    m_printers->names.clear();
    m_printers->defaultName.clear();
    set(tb::beallitas::KeszitoNyomtatasa, u"1"_s);
    set(tb::beallitas::CegAdoszam, u" 12345678-1-42 "_s);
    const QString fajl = m_dir.filePath(u"bizonylat.pdf"_s);
    // The scripted dialog answers with this path.
    m_dialogs->answers << fajl;
    tb::THazipenztarnyomtForm f(ctx());
    QVERIFY(f.SzimplaBizonylatNyomtatas(ids[0], nullptr, false));
    QCOMPARE(m_printers->jobs.size(), 0);
    QCOMPARE(m_dialogs->asked.size(), 1);
    // The suggested file name is the document name with ".pdf".
    QVERIFY(
        m_dialogs->asked.first().pathOrFolder.endsWith(u"/Bevételi pénztárbizonylat (2026-B00001).pdf"_s));
    int oldalak = 0;
    const QString szoveg = PdfSzoveg(fajl, &oldalak);
    QCOMPARE(oldalak, 1);
    for (const QString &v :
         {u"Minta Bt. (Adószám: 12345678-1-42)"_s, u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s, u"2026-B00001"_s,
          u"2026.03.09."_s, u"Kovács és Társa Kft."_s, u"*egyezer-ötszáz forint*"_s, u"Nagy Katalin"_s,
          u"Kerekítés:"_s, QString(u"KORVELLINE Tallerbox "_s + ctx().allapot.ProgramVerzio())})
        QVERIFY2(szoveg.contains(v), qPrintable(v + u" in: "_s + szoveg));
    // All three copies of the income voucher are on the single page.
    QCOMPARE(szoveg.count(u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s), 3);
    // The folder is remembered for the next PDF.
    QCOMPARE(ctx().registry().read(tb::beallitas::PdfPath), m_dir.path() + u'/');
}

void TestDbReportsVoucherPrint::missingVoucher()
{
    tb::THazipenztarnyomtForm f(ctx());
    // No row with id 4242 exists in the emptied journal: printing returns false with a message and
    // sends no job.
    QVERIFY(!f.SzimplaBizonylatNyomtatas(4242, nullptr, false));
    QCOMPARE(m_env->messages().texts(),
             QStringList{u"A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!"_s});
    QCOMPARE(m_printers->jobs.size(), 0);
}

// A voucher font that is not installed: the warning, then the voucher prints in Palatino.
void TestDbReportsVoucherPrint::missingVoucherFont()
{
    const QList<qint64> ids = fill();
    set(tb::beallitas::BizonylatBetutipus, u"Nincs Ilyen Betű"_s);
    m_printers->render = true;
    tb::THazipenztarnyomtForm f(ctx());
    QVERIFY(f.SzimplaBizonylatNyomtatas(ids[0], nullptr, false));
    // The font setting is restored before the checks, so a failing check does not leave it set for
    // later tests.
    tb::test::alapertekre(*m_env, ceg(), {tb::beallitas::BizonylatBetutipus});
    QCOMPARE(
        m_env->messages().texts(),
        QStringList{u"A beállításokban megadott Nincs Ilyen Betű betűtípus nincs telepítve ezen a gépen!\n"
                    u"A nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype"_s});
    QCOMPARE(m_printers->jobs.size(), 1);
}

void TestDbReportsVoucherPrint::singleFromTheRegisterThroughThePreview()
{
    const QList<qint64> ids = fill();
    openRegister();
    // Moves the register's current row to the expense voucher, which the single print takes.
    m_register->racs()->ugras(ids[1], u"DATUM"_s);
    bool elokep = false;
    tb::test::amikorMegnyilik<tb::TPreviewForm>(
        [](tb::TPreviewForm *p) {
            QCOMPARE(p->windowTitle(), u"Nyomtatási előkép"_s);
            if (qEnvironmentVariableIsSet("TALLERBOX_SCREENSHOTS")) {
                p->showNormal();
                p->resize(1180, 900);
                tb::test::kepernyokep(p, u"TPreviewForm_penztarbizonylat"_s);
            }
            kattint(p, u"NyomtatasBtn"_s);
        },
        &elokep);
    m_register->BizonylatnyomtatasMeghivasa(false);
    QVERIFY(elokep);
    QCOMPARE(m_printers->jobs.size(), 1);
    QCOMPARE(m_printers->jobs.first().job.documentName, u"Kiadási pénztárbizonylat (2026-K00001)"_s);
    // With no printer stored in the registry, the job goes to the doubles' "Irodai lézer".
    QCOMPARE(m_printers->jobs.first().job.printer, u"Irodai lézer"_s);
}

// One income (3 copies) and one expense voucher (2 copies): five vouchers, three to a sheet.
void TestDbReportsVoucherPrint::batchFromTheRegister()
{
    // The batch holds 3 income copies and 2 expense copies, five vouchers; at three to an A4 sheet
    // they fill two pages.
    fill();
    openRegister();
    bool ablak = false;
    bool elokep = false;
    tb::test::amikorMegnyilik<tb::THazipenztarnyomtForm>(
        [&](tb::THazipenztarnyomtForm *f) {
            QCOMPARE(f->windowTitle(), u"Pénztárbizonylat nyomtatás"_s);
            tb::test::kepernyokep(f, u"THazipenztarnyomtForm"_s);
            // Registered inside the dialog's callback, before OK, because the preview opens while
            // OK is handled.
            tb::test::amikorMegnyilik<tb::TPreviewForm>(
                [](tb::TPreviewForm *p) { kattint(p, u"NyomtatasBtn"_s); }, &elokep);
            kattint(f, u"OKBtn"_s);
            QVERIFY(!f->isVisible());
            QCOMPARE(f->result(), int(QDialog::Accepted));
        },
        &ablak);
    m_register->BizonylatnyomtatasMeghivasa(true);
    QVERIFY(ablak);
    QVERIFY(elokep);
    QCOMPARE(m_printers->jobs.size(), 1);
    QCOMPARE(m_printers->jobs.first().job.documentName, u"Pénztárbizonylat"_s);
    QCOMPARE(m_printers->jobs.first().job.pages, (QList<int>{1, 2}));
}

// The dialog starts from the company's settings; its values hold for the run only.
void TestDbReportsVoucherPrint::batchDialogDefaultsAndCopies()
{
    // The dialog must start from these company settings: A5 and two income copies. The expense
    // count also shows 2.
    fill();
    set(tb::beallitas::PapirTipus, u"A5"_s);
    set(tb::beallitas::BevetelPeldanyszam, u"2"_s);
    openRegister();
    bool ablak = false;
    tb::test::amikorMegnyilik<tb::THazipenztarnyomtForm>(
        [&](tb::THazipenztarnyomtForm *f) {
            QVERIFY(elem<QRadioButton>(f, u"RBA5"_s)->isChecked());
            auto *bev = elem<QLineEdit>(f, u"EditBevPLD"_s);
            auto *kia = elem<QLineEdit>(f, u"EditKiaPLD"_s);
            QCOMPARE(bev->text(), u"2"_s);
            QCOMPARE(kia->text(), u"2"_s);
            // Only the digits 1 to 9; an emptied field becomes 1 when left.
            QApplication::setActiveWindow(f);
            QVERIFY(QTest::qWaitForWindowActive(f));
            bev->setFocus();
            bev->selectAll();
            // "0" is rejected, so the field keeps 2.
            QTest::keyClicks(bev, u"0"_s);
            QCOMPARE(bev->text(), u"2"_s);
            bev->clear();
            kia->setFocus();
            // Leaving the emptied field sets it to 1.
            QCOMPARE(bev->text(), u"1"_s);
            kia->selectAll();
            QTest::keyClicks(kia, u"4"_s);
            // With 1 income and 4 expense copies on A4, three to a sheet, the job has two pages.
            elem<QRadioButton>(f, u"RBA4"_s)->setChecked(true);
            tb::test::amikorMegnyilik<tb::TPreviewForm>(
                [](tb::TPreviewForm *p) { kattint(p, u"NyomtatasBtn"_s); });
            kattint(f, u"OKBtn"_s);
        },
        &ablak);
    m_register->BizonylatnyomtatasMeghivasa(true);
    QVERIFY(ablak);
    // 1 + 4 vouchers on A4: two sheets.
    QCOMPARE(m_printers->jobs.size(), 1);
    QCOMPARE(m_printers->jobs.first().job.pages, (QList<int>{1, 2}));
    QCOMPARE(m_printers->jobs.first().job.landscape, false);
    QCOMPARE(ctx().adatModul().MainConnection().isOpen(), true);
    QSqlDatabase db = ceg();
    // The dialog's 1 did not overwrite the company setting, which still reads "2".
    QCOMPARE(tb::BeallitasOlvasas(db, tb::beallitas::BevetelPeldanyszam), u"2"_s);
}

void TestDbReportsVoucherPrint::offerAfterSaving_data()
{
    QTest::addColumn<QString>("kerdes"); // "Bizonylatnyomtatás kérdés"
    QTest::addColumn<bool>("tiltott");   // printing income vouchers denied
    QTest::addColumn<int>("valasz");     // 0 no answer expected, 1 Yes, 2 No
    QTest::addColumn<QString>("elokep"); // "Nyomtatási előkép"
    QTest::addColumn<int>("nyomtatva");  // jobs sent
    QTest::newRow("no question asked") << u"0"_s << false << 0 << u"0"_s << 0;
    QTest::newRow("denied silently") << u"1"_s << true << 0 << u"0"_s << 0;
    QTest::newRow("answered no") << u"1"_s << false << 2 << u"0"_s << 0;
    QTest::newRow("yes, straight to the printer") << u"1"_s << false << 1 << u"0"_s << 1;
    QTest::newRow("yes, through the preview") << u"1"_s << false << 1 << u"1"_s << 1;
}

void TestDbReportsVoucherPrint::offerAfterSaving()
{
    QFETCH(QString, kerdes);
    QFETCH(bool, tiltott);
    QFETCH(int, valasz);
    QFETCH(QString, elokep);
    QFETCH(int, nyomtatva);
    const QList<qint64> ids = fill();
    ctx().registry().write(tb::beallitas::BizonylatnyomtatasKerdes.szovegkent(), kerdes);
    ctx().registry().write(tb::beallitas::NyomtatasiElokep.szovegkent(), elokep);
    // Switches to kati, so a denial inserted for her user id applies to this print.
    ctx().allapot.bejelentkezes(m_katiId, ctx().allapot.AktualisLoginNev(),
                                ctx().allapot.AktualisTeljesNev());
    QSqlDatabase rendszer = ctx().adatModul().RendszerConnection();
    if (tiltott)
        tb::execBound(
            rendszer,
            u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
            {m_cegId, m_katiId, u"HAZIPENZTARBIZONYLAT_NYOMTATASB"_s});
    // Queues the answer to the print question only in rows that expect one.
    if (valasz)
        m_env->messages().answerNext(valasz == 1 ? Answer::Yes : Answer::No);
    bool elokepMegnyilt = false;
    if (elokep == u"1"_s)
        tb::test::amikorMegnyilik<tb::TPreviewForm>(
            [](tb::TPreviewForm *p) { kattint(p, u"NyomtatasBtn"_s); }, &elokepMegnyilt, this);
    tb::MentesUtaniNyomtatas(ctx(), ids[0], u'B', nullptr);
    // Logs back in as user 1 before the checks, so a failure does not leave kati logged in for
    // later tests.
    ctx().allapot.bejelentkezes(1, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());
    // The question is shown only when an answer was expected; in the denied row nothing is asked.
    QCOMPARE(m_env->messages().texts(),
             valasz ? QStringList{u"Szeretné most kinyomtatni a pénztárbizonylatot?"_s} : QStringList{});
    QCOMPARE(m_printers->jobs.size(), nyomtatva);
    // The preview must have opened exactly when it was enabled and a job was sent.
    QCOMPARE(elokepMegnyilt, elokep == u"1"_s && nyomtatva > 0);
}

QTEST_MAIN(TestDbReportsVoucherPrint)
#include "tst_db_reports_voucherprint.moc"
