// The update check and the system messages without a window: the status file read as untrusted
// text, the fetch against a scripted server on 127.0.0.1 (newer, same and older versions,
// garbage, an oversized body, a server that never answers, error pages, a redirect to http),
// what the user is told, the messages hidden for good, and when the daily check runs.

#include "allapotfajl.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "frissiteskereses.h"
#include "letoltes.h"
#include "probaszerver.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using Kind = tb::test::ScriptedMessageService::Kind;
using tb::online::KeresesMod;

namespace {

// Path of the status file on the test server, kept as text because it is both the key for scripted
// answers and the entry expected in the server's request log.
const QString Fajl = tb::test::ProbaSzerver::AllapotFajlUtvonal.toString();

// What a fetched file made known, in one line: "version build [notes]" or "-", then each
// message as "number build-build address".
QString leiras(const std::optional<tb::online::AllapotFajl> &fajl)
{
    // An empty optional is how the parser reports bytes it would not decode, so this row reads
    // "not UTF-8" rather than "-".
    if (!fajl)
        return u"not UTF-8"_s;
    QStringList r;
    r << (fajl->verzio
              ? fajl->verzio->verzio + u' ' + QString::number(fajl->verzio->build) +
                    (fajl->verzio->reszletek.isEmpty() ? QString() : u" ["_s + fajl->verzio->reszletek + u']')
              : u"-"_s);
    for (const tb::online::Rendszeruzenet &u : fajl->uzenetek)
        r << u.szam + u' ' + QString::number(u.buildTol) + u'-' + QString::number(u.buildIg) +
                 (u.cim.isEmpty() ? QString() : u' ' + u.cim.toString()) + u" " + u.feltetelek + u":" +
                 u.szoveg;
    // Messages follow the version field, so a file holding only messages starts with "- | ".
    return r.join(u" | "_s);
}

} // namespace

// Registering the scripted answer type lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(tb::test::ProbaSzerver::Valasz)

class TestOnlineUpdate : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so each row
    // gets a fresh context and server.
    void init();
    void cleanup();

    void statusFileLines_data();
    void statusFileLines();
    void conditions_data();
    void conditions();
    void addresses_data();
    void addresses();

    void versionCheck_data();
    void versionCheck();
    void newerVersionDeclined();
    void serverThatNeverAnswersDoesNotHoldTheProgram();
    void systemMessages_data();
    void systemMessages();
    void messageAnsweredNoStaysHidden();
    void messageAddressThatDoesNotOpen();
    void dailyCheck_data();
    void dailyCheck();
    void checkOnDemandWithoutServer();
    void menuSwitches();

private:
    // Both accessors dereference m_env and are valid only between init and cleanup.
    tb::AppContext &ctx() { return m_env->context(); }
    tb::test::ScriptedMessageService &uzenetek() { return m_env->messages(); }
    // Runs one check of `mod` against the server and waits until it has told its result.
    void futtat(KeresesMod mod);

    // Owned per row; the server is torn down first in cleanup.
    std::unique_ptr<tb::test::TestEnv> m_env;
    std::unique_ptr<tb::test::ProbaSzerver> m_szerver;
    // Non-owning; the desktop service it points at belongs to the context in m_env and dies with
    // it.
    tb::test::RecordingDesktop *m_asztal = nullptr;
    // A 1500 ms time limit and a 64 KiB body limit; the timing checks below derive their bounds
    // from `ido`, for example 1500 + 1000 = 2500 ms at most.
    tb::online::LetoltesKorlatok m_korlatok{std::chrono::milliseconds(1500), 64 * 1024};
};

void TestOnlineUpdate::init()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    m_szerver = std::make_unique<tb::test::ProbaSzerver>();
    auto asztal = std::make_unique<tb::test::RecordingDesktop>();
    m_asztal = asztal.get();
    // The raw pointer is taken before the move, so the test can still read the URLs opened and set
    // the open result.
    ctx().setDesktopService(std::move(asztal));
    // The program counts as build 51, the last version component; every newer/same/older case is
    // measured against it.
    ctx().allapot.programVerzioRogzitese(u"1.0.0.51"_s);
    ctx().registry().write(tb::beallitas::FrissitesAlapUrl, m_szerver->cim().toString());
}

void TestOnlineUpdate::cleanup()
{
    m_szerver.reset();
    m_env.reset();
}

// A failing QVERIFY here returns only from this helper, and the calling test function then goes on
// to its own checks.
void TestOnlineUpdate::futtat(KeresesMod mod)
{
    // From the calls, the mode reads {silent, versions, messages}, for example {true, false, true}
    // for messages only.
    tb::online::FrissitesKereso kereso(ctx(), mod, m_korlatok);
    // The spy is attached before start so the finish signal cannot pass unseen.
    QSignalSpy kesz(&kereso, &tb::online::FrissitesKereso::befejezodott);
    QVERIFY(kereso.start());
    // Ten seconds is far above the 1500 ms limit, so a timeout here means the check never
    // finished.
    QVERIFY(kesz.wait(10000));
}

void TestOnlineUpdate::statusFileLines_data()
{
    QTest::addColumn<QByteArray>("tartalom");
    QTest::addColumn<QString>("vart");

    // A version line is the product id 6, a bar and four dotted numbers; the build shown is the
    // last one.
    QTest::newRow("version, LF") << "6|1.0.0.52\n"_ba << u"1.0.0.52 52"_s;
    // The byte-order mark and CR LF are stripped, the product-5 line is skipped, and the final
    // line is read without a line end, so build 53 wins.
    QTest::newRow("BOM, CR LF, no final line end") << "\xEF\xBB\xBF"
                                                      "5|9.9\r\n6|1.0.0.52\r\n6|1.0.0.53"_ba
                                                   << u"1.0.0.53 53"_s;
    QTest::newRow("highest build of several")
        << "6|1.2.0.60\n6|1.9.0.58\n6|1.0.0.59\n"_ba << u"1.2.0.60 60"_s;
    // The product field must be exactly "6": "60", "5" and "6 " with a space are all rejected.
    QTest::newRow("other products and other lines")
        << "60|1.0.0.99\n5|1.0.0.99\n6 |1.0.0.99\nhello\n"_ba << u"-"_s;
    // Each malformed version, including letters, empty or signed parts, a leading space, a
    // trailing bar and an overflowing component, leaves no version.
    for (const char *rossz : {"6|1.0.0.52a", "6|1..0.52", "6|-1.0.0.52", "6|+52", "6| 1.0.0.52",
                              "6|1.0.0.52|", "6|", "6|1.0.0.99999999999", "6|1,0"})
        QTest::newRow(rossz) << QByteArray(rossz) << u"-"_s;
    // Notes go with the next version line; "<br>" becomes a line break and "|" inside the notes is
    // dropped, so "Gyorsabb|lista" reads "Gyorsabblista".
    QTest::newRow("notes before the version, <br> and | handled")
        << "DETAIL:6|2026.03.01|Új pénztár<br>Gyorsabb|lista\n6|1.0.0.52\n"_ba
        << u"1.0.0.52 52 [Új pénztár\nGyorsabblista]"_s;
    // Notes appearing after the version line attach to nothing and are lost.
    QTest::newRow("notes after the version belong to no version")
        << "6|1.0.0.52\nDETAIL:6|2026.03.01|Késő\n"_ba << u"1.0.0.52 52"_s;
    // Notes for product 5 do not attach to the product-6 version that follows them.
    QTest::newRow("notes of another product") << "DETAIL:5|x|Más\n6|1.0.0.52\n"_ba << u"1.0.0.52 52"_s;
    // Text that is not a status file still parses into an empty result ("-") rather than a
    // failure.
    QTest::newRow("garbage") << "<html><body>502 Bad Gateway</body></html>"_ba << u"-"_s;
    // One invalid byte sequence rejects the whole file, even though a good version line comes
    // before it.
    QTest::newRow("not UTF-8") << "6|1.0.0.52\n\xff\xfe"_ba << u"not UTF-8"_s;

    // Message fields are product, from-to builds, conditions, number, address and text; the
    // trailing bar is optional, as the second line shows.
    QTest::newRow("system messages")
        << "SYSMSG:6|40-60||17|https://pelda.hu/hir|Változik a törvény|\r\n"
           "SYSMSG:6|1-99|NAVBEKOT_1|18||Nincs cím\n"_ba
        << u"- | 17 40-60 https://pelda.hu/hir :Változik a törvény | 18 1-99 NAVBEKOT_1:Nincs cím"_s;
    // Rejected messages: a missing or extra field, empty text or number, "/" or ".." in the
    // number, an address other than https with a host, a range without two numeric ends, or
    // another product.
    for (const char *rossz : {
             "SYSMSG:6|40-60|17|https://pelda.hu|Hiányzó mező|", // no conditions field
             "SYSMSG:6|40-60||17|https://pelda.hu||",            // no text
             "SYSMSG:6|40-60||1/7||Perjel a számban|",           // "/" in the number
             "SYSMSG:6|40-60||../x||Út a számban|",
             "SYSMSG:6|40-60||||Nincs szám|",
             "SYSMSG:6|40-60||17|http://pelda.hu|Nem https|",
             "SYSMSG:6|40-60||17|javascript:alert(1)|Nem https|",
             "SYSMSG:6|40-60||17|https://|Nincs gép|",
             "SYSMSG:6|40||17||Nincs tartomány|",
             "SYSMSG:6|40-x||17||Rossz tartomány|",
             "SYSMSG:6|40-60||17||Szöveg|és még|",
             "SYSMSG:5|40-60||17||Más termék|",
         })
        QTest::newRow(rossz) << QByteArray(rossz) << u"-"_s;
}

void TestOnlineUpdate::statusFileLines()
{
    QFETCH(QByteArray, tartalom);
    QFETCH(QString, vart);
    // The parsed file is flattened by leiras, so a single string comparison covers version, notes
    // and messages.
    QCOMPARE(leiras(tb::online::AllapotFajlErtelmezes(tartalom)), vart);
}

void TestOnlineUpdate::conditions_data()
{
    QTest::addColumn<QString>("feltetelek");
    QTest::addColumn<QString>("navOnlineUser");
    QTest::addColumn<bool>("teljesul");
    QTest::addColumn<bool>("olvasva");

    // Empty conditions always hold, and the setting is never asked for.
    QTest::newRow("none") << QString() << QString() << true << false;
    // NAVBEKOT_1 holds only when the user setting is non-empty, and NAVBEKOT_0 only when it is
    // empty.
    QTest::newRow("NAVBEKOT_1, user set") << u"NAVBEKOT_1"_s << u"nav.user"_s << true << true;
    QTest::newRow("NAVBEKOT_1, no user") << u"NAVBEKOT_1"_s << QString() << false << true;
    QTest::newRow("NAVBEKOT_0, user set") << u"NAVBEKOT_0"_s << u"nav.user"_s << false << true;
    // Conditions are space-separated tokens; unknown ones like "x" and "y" are ignored.
    QTest::newRow("NAVBEKOT_0, no user") << u"x NAVBEKOT_0 y"_s << QString() << true << true;
    // A condition the code does not know holds without the setting being read.
    QTest::newRow("unknown condition") << u"EGYEB_1"_s << QString() << true << false;
}

void TestOnlineUpdate::conditions()
{
    QFETCH(QString, feltetelek);
    QFETCH(QString, navOnlineUser);
    QFETCH(bool, teljesul);
    QFETCH(bool, olvasva);
    bool olvasta = false;
    // The setting is supplied by a callback, so the test can tell whether it was ever read.
    QCOMPARE(tb::online::FeltetelekTeljesulnek(feltetelek,
                                               [&] {
                                                   olvasta = true;
                                                   return navOnlineUser;
                                               }),
             teljesul);
    // The company setting is read only when a condition needs it.
    QCOMPARE(olvasta, olvasva);
}

void TestOnlineUpdate::addresses_data()
{
    QTest::addColumn<QString>("beallitas");
    QTest::addColumn<QString>("allapotFajl"); // empty: the checks are off
    QTest::addColumn<QString>("letoltesiOldal");

    // The status file lives under "letoltes/frissitesek/!fajlinfo.txt" and the download page is
    // "frissites.php?programid=6", both under the base address.
    QTest::newRow("https host") << u"https://frissites.pelda.hu"_s
                                << u"https://frissites.pelda.hu/letoltes/frissitesek/!fajlinfo.txt"_s
                                << u"https://frissites.pelda.hu/frissites.php?programid=6"_s;
    // Surrounding spaces are trimmed and a folder in the base path is kept as a prefix.
    QTest::newRow("https folder") << u" https://pelda.hu/tallerbox "_s
                                  << u"https://pelda.hu/tallerbox/letoltes/frissitesek/!fajlinfo.txt"_s
                                  << u"https://pelda.hu/tallerbox/frissites.php?programid=6"_s;
    // Plain http is accepted for localhost, and the trailing slash is not doubled.
    QTest::newRow("http on this computer")
        << u"http://localhost:8080/"_s << u"http://localhost:8080/letoltes/frissitesek/!fajlinfo.txt"_s
        << u"http://localhost:8080/frissites.php?programid=6"_s;
    // Empty, non-local http, other schemes and a bare host name all switch the checks off.
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("http elsewhere") << u"http://pelda.hu/"_s << QString() << QString();
    QTest::newRow("other scheme") << u"ftp://pelda.hu/"_s << QString() << QString();
    QTest::newRow("no address") << u"pelda.hu"_s << QString() << QString();
}

void TestOnlineUpdate::addresses()
{
    QFETCH(QString, beallitas);
    QFETCH(QString, allapotFajl);
    QFETCH(QString, letoltesiOldal);
    // This overwrites the test-server address that init wrote.
    ctx().registry().write(tb::beallitas::FrissitesAlapUrl, beallitas);
    const std::optional<QUrl> alap = tb::online::FrissitesAlapCim(ctx());
    // An empty expected status-file address means no base address should be returned at all.
    QCOMPARE(alap.has_value(), !allapotFajl.isEmpty());
    if (alap) {
        QCOMPARE(tb::online::AllapotFajlCim(*alap).toString(), allapotFajl);
        QCOMPARE(tb::online::LetoltesiOldalCim(*alap).toString(), letoltesiOldal);
    }
}

void TestOnlineUpdate::versionCheck_data()
{
    QTest::addColumn<bool>("csendes");
    QTest::addColumn<tb::test::ProbaSzerver::Valasz>("valasz");
    QTest::addColumn<QString>("vart"); // newer, same, failed

    using V = tb::test::ProbaSzerver::Valasz;
    // Build 52 is newer than 51, and the notes line in front of it feeds the question text.
    const V ujabb{200, "DETAIL:6|2026.03.01|Gyorsabb lista<br>Új jelentés\r\n6|1.0.0.52\r\n"};
    // A well-formed file that would say "newer" if it were read to its end.
    const V sok{200, "6|1.0.0.52\n" + QByteArray(10 * 1024 * 1024, '\n')};
    // The bytes contain NULs, so the array length minus its terminator keeps all of them, where a
    // plain string constructor would stop at the first NUL.
    static constexpr char szemet[] = "\x89PNG\r\n\x1a\n\0\0\0garbage";
    // Only a 200 answer counts: 404, 203 and 500 fail even with a good body, and neither redirect
    // is followed.
    const QList<std::pair<const char *, V>> esetek{
        {"newer", ujabb},
        {"same", {200, "6|1.0.0.51\n"}},
        {"older", {200, "6|1.0.0.50\n"}},
        {"garbage", {200, QByteArray(szemet, sizeof szemet - 1)}},
        {"no version line", {200, "SYSMSG:6|1-99||1||Csak üzenet|\n"}},
        {"empty", {200, {}}},
        {"10 MB with its length", sok},
        {"10 MB without length", sok.hosszNelkul()},
        {"404 with a version line", {404, "6|1.0.0.52\n"}},
        {"203 with a version line", {203, "6|1.0.0.52\n"}},
        {"500", {500, "6|1.0.0.52\n"}},
        {"redirect to http", V(302).fejleccel("Location", "http://127.0.0.1:1/masik.txt")},
        {"redirect to http on the same server", V(301).fejleccel("Location", "/masik.txt")},
        {"never answers", V::hallgatag()},
    };
    // Each case runs on demand and silent; "older" expects the same outcome as "same", and every
    // case except newer/same/older expects "failed".
    for (const auto &[nev, v] : esetek) {
        const bool uj = QByteArray(nev) == "newer";
        const bool jo = uj || QByteArray(nev) == "same" || QByteArray(nev) == "older";
        const QString vart = uj ? u"newer"_s : jo ? u"same"_s : u"failed"_s;
        QTest::addRow("%s, on demand", nev) << false << v << vart;
        QTest::addRow("%s, silent", nev) << true << v << vart;
    }
}

void TestOnlineUpdate::versionCheck()
{
    QFETCH(bool, csendes);
    QFETCH(tb::test::ProbaSzerver::Valasz, valasz);
    QFETCH(QString, vart);
    // The row's answer is served for the status file path.
    m_szerver->valasz(Fajl, valasz);
    // The redirect on the same server would serve a newer version, if it were followed.
    m_szerver->valasz(u"/masik.txt"_s, {200, "6|1.0.0.99\n"});
    // One Yes is queued; only the newer case and the on-demand failure ask a question that uses
    // it.
    uzenetek().answerNext(Answer::Yes);

    QElapsedTimer ido;
    ido.start();
    // Silent or on demand, versions only, no messages.
    futtat({csendes, true, false});
    // Even the silent server must end within the 1500 ms limit plus one second of slack.
    QVERIFY2(ido.elapsed() < m_korlatok.ido.count() + 1000, qPrintable(QString::number(ido.elapsed())));
    // No request for /masik.txt proves that neither redirect was followed.
    QVERIFY(!m_szerver->keresek().contains(u"/masik.txt"_s));

    // The expected download page is built from the test server's address in the same way the
    // checker builds it.
    const QUrl oldal = tb::online::LetoltesiOldalCim(m_szerver->cim());
    const QString telepitesElott =
        u"Figyelmeztetés: A frissítés telepítése előtt feltétlen lépjen ki a programból!"_s;
    // Texts are recorded as "title: text", which is why each expected string opens with its title.
    if (vart == u"newer"_s) {
        // Silent or not, a newer version is offered; Yes opens the download page, nothing else.
        QCOMPARE(uzenetek().titledTexts().size(), 2);
        QCOMPARE(uzenetek().titledTexts()[0],
                 u"Frissítés: Már elérhető a program új verziója (1.0.0.52), mely az alábbi "
                 u"fejlesztéseket tartalmazza:\n\nGyorsabb lista\nÚj jelentés\n\n"
                 u"Kívánja most megnyitni az új verzió letöltésére szolgáló weboldalt?"_s);
        QVERIFY(uzenetek().titledTexts()[1].startsWith(telepitesElott));
        QCOMPARE(m_asztal->urls, QList<QUrl>{oldal});
    } else if (vart == u"same"_s) {
        // Silent and up to date says nothing; on demand it shows a single information text.
        QCOMPARE(uzenetek().titledTexts(),
                 csendes ? QStringList()
                         : QStringList{u"Információ: Jelenleg Ön a program legfrissebb verzióját "
                                       u"használja!"_s});
        QVERIFY(m_asztal->urls.isEmpty());
    } else {
        // Never "up to date": on demand the download page is offered instead.
        if (csendes) {
            QCOMPARE(uzenetek().titledTexts(), QStringList());
            QVERIFY(m_asztal->urls.isEmpty());
        } else {
            QCOMPARE(uzenetek().titledTexts().size(), 2);
            QCOMPARE(uzenetek().titledTexts()[0],
                     u"Frissítés: Nem sikerült az Interneten keresztül történő kapcsolódás!\n\n"
                     u"Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?"_s);
            QVERIFY(uzenetek().titledTexts()[1].startsWith(telepitesElott));
            QCOMPARE(m_asztal->urls, QList<QUrl>{oldal});
        }
    }
}

void TestOnlineUpdate::newerVersionDeclined()
{
    // Build 52 without notes, so the question ends with "!" and lists no improvements.
    m_szerver->allapotFajl("6|1.0.0.52\n");
    // Declined, and no more notices in future.
    uzenetek().answerNext(Answer::No);
    uzenetek().answerNext(Answer::No);
    futtat({true, true, false});
    QCOMPARE(uzenetek().titledTexts(),
             (QStringList{u"Frissítés: Már elérhető a program új verziója (1.0.0.52)!\n\n"
                          u"Kívánja most megnyitni az új verzió letöltésére szolgáló weboldalt?"_s,
                          u"Kérdés: Szeretné, hogy a program a jövőben is automatikusan értesítse Önt "
                          u"az új verziók megjelenéséről?"_s}));
    QVERIFY(m_asztal->urls.isEmpty());
    // Declining future notices writes "0" to the automatic-check switch.
    QCOMPARE(ctx().registry().read(tb::beallitas::FrissitesekKeresese.szovegkent()), u"0"_s);

    // Notices wanted further on: the switch stays on.
    uzenetek().clear();
    // The switch is put back on so the second run starts in the same state.
    ctx().registry().write(tb::beallitas::FrissitesekKeresese.szovegkent(), u"1"_s);
    uzenetek().answerNext(Answer::No);
    // Yes to future notices leaves the switch at "1".
    uzenetek().answerNext(Answer::Yes);
    futtat({true, true, false});
    QCOMPARE(uzenetek().titledTexts().size(), 2);
    QCOMPARE(ctx().registry().read(tb::beallitas::FrissitesekKeresese.szovegkent()), u"1"_s);
}

void TestOnlineUpdate::serverThatNeverAnswersDoesNotHoldTheProgram()
{
    // The server accepts the connection and never answers.
    m_szerver->valasz(Fajl, tb::test::ProbaSzerver::Valasz::hallgatag());
    // With messages switched off, the daily run checks the version only.
    ctx().registry().write(tb::beallitas::RendszeruzenetekEngedelyezese.szovegkent(), u"0"_s);
    QElapsedTimer ido;
    ido.start();
    // A non-null result means a check was due and started in the background.
    tb::online::FrissitesKereso *kereso = tb::online::NapiEllenorzesInditasa(ctx(), this, m_korlatok);
    QVERIFY(kereso);
    // Start-up goes on at once.
    QVERIFY(ido.elapsed() < 500);
    // The spies are attached after the start, which works only because the finish comes later from
    // the event loop.
    QSignalSpy kesz(kereso, &tb::online::FrissitesKereso::befejezodott);
    // The checker deletes itself once it has finished, so the pointer must not be used after
    // `destroyed`.
    QSignalSpy torolve(kereso, &QObject::destroyed);
    // The program keeps working while the server is silent: its timers and events run.
    int utesek = 0;
    QTimer ora;
    connect(&ora, &QTimer::timeout, this, [&] { ++utesek; });
    ora.start(50);
    // Allows the 1500 ms limit plus three seconds for the finish and the deletion.
    QVERIFY(torolve.wait(m_korlatok.ido.count() + 3000));
    // Finished exactly once.
    QCOMPARE(kesz.size(), 1);
    // At least 5 ticks of 50 ms prove the event loop kept running during the wait.
    QVERIFY(utesek >= 5);
    // At least 90% of the limit (1350 ms) shows the check waited for its timeout rather than
    // giving up early, and the next line caps it at 2500 ms.
    QVERIFY(ido.elapsed() >= m_korlatok.ido.count() * 9 / 10);
    QVERIFY(ido.elapsed() < m_korlatok.ido.count() + 1000);
    // A single request, with no retry after the timeout.
    QCOMPARE(m_szerver->keresek(), QStringList{Fajl});
    // Silent: nothing was said.
    QCOMPARE(uzenetek().titledTexts(), QStringList());
}

void TestOnlineUpdate::systemMessages_data()
{
    QTest::addColumn<QByteArray>("sor");
    QTest::addColumn<bool>("latszik");

    // The program is build 51.
    QTest::newRow("inside its range") << "SYSMSG:6|40-60||21||Fontos hír|"_ba << true;
    // Both ends of the build range are inclusive: 51-60 and 40-51 both include build 51.
    QTest::newRow("at the lower end") << "SYSMSG:6|51-60||21||Fontos hír|"_ba << true;
    QTest::newRow("at the upper end") << "SYSMSG:6|40-51||21||Fontos hír|"_ba << true;
    QTest::newRow("below its range") << "SYSMSG:6|52-60||21||Fontos hír|"_ba << false;
    QTest::newRow("above its range") << "SYSMSG:6|40-50||21||Fontos hír|"_ba << false;
    QTest::newRow("missing field") << "SYSMSG:6|40-60|21||Fontos hír|"_ba << false;
    QTest::newRow("/ in the number") << "SYSMSG:6|40-60||../21||Fontos hír|"_ba << false;
    QTest::newRow("another product") << "SYSMSG:7|40-60||21||Fontos hír|"_ba << false;
}

void TestOnlineUpdate::systemMessages()
{
    QFETCH(QByteArray, sor);
    QFETCH(bool, latszik);
    // The version line matches the program, so only the message can produce a text.
    m_szerver->allapotFajl("6|1.0.0.51\n" + sor + "\n");
    // No means the message should not be shown again.
    uzenetek().answerNext(Answer::No);
    // Silent, messages only.
    futtat({true, false, true});
    QCOMPARE(uzenetek().titledTexts(),
             latszik ? QStringList{u"Rendszerüzenet: Fontos hír\n\n"
                                   u"Szeretné, hogy ez az üzenet legközelebb is megjelenjen?"_s}
                     : QStringList());
    // Answering No records the message number as read ("1"); a message that was never shown reads
    // "0".
    QCOMPARE(ctx().registry().read(tb::beallitas::OlvasottUzenet(21).szovegkent()),
             latszik ? u"1"_s : u"0"_s);
}

void TestOnlineUpdate::messageAnsweredNoStaysHidden()
{
    // There is no version line, but the run checks messages only, so no failure text appears.
    m_szerver->allapotFajl("SYSMSG:6|1-99||31|https://pelda.hu/hir|Első <b>hír</b>|\n"
                           "SYSMSG:6|1-99||32||Második hír|\n");
    // Message text is shown as given, tags included, and an address adds the paragraph saying it
    // will be opened.
    const QString elso = u"Rendszerüzenet: Első <b>hír</b>\n\n"
                         u"Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\n"
                         u"https://pelda.hu/hir\n\nSzeretné, hogy ez az üzenet legközelebb is megjelenjen?"_s;
    const QString masodik =
        u"Rendszerüzenet: Második hír\n\nSzeretné, hogy ez az üzenet legközelebb is megjelenjen?"_s;

    // The first is not wanted again, the second is; the first one's page opens after it.
    uzenetek().answerNext(Answer::No);
    uzenetek().answerNext(Answer::Yes);
    futtat({true, false, true});
    QCOMPARE(uzenetek().titledTexts(), (QStringList{elso, masodik}));
    // Only the first message has an address, and it is opened once the second has been answered.
    QCOMPARE(m_asztal->urls, QList<QUrl>{QUrl(u"https://pelda.hu/hir"_s)});
    // Only the message answered No is recorded as read.
    QCOMPARE(ctx().registry().read(tb::beallitas::OlvasottUzenet(31).szovegkent()), u"1"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::OlvasottUzenet(32).szovegkent()), u"0"_s);

    // At the next check only the second comes back.
    uzenetek().clear();
    // The same server and file are used again; message 31 is skipped because it is recorded as
    // read.
    futtat({true, false, true});
    QCOMPARE(uzenetek().titledTexts(), QStringList{masodik});
}

void TestOnlineUpdate::messageAddressThatDoesNotOpen()
{
    m_szerver->allapotFajl("SYSMSG:6|1-99||41|https://pelda.hu/hir|Hír|\n");
    // The desktop service reports that the page did not open, which brings up a warning carrying
    // the link as the second text.
    m_asztal->answer = false;
    futtat({true, false, true});
    QCOMPARE(uzenetek().titledTexts().size(), 2);
    QCOMPARE(uzenetek().titledTexts()[1],
             u"Figyelmeztetés: Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\n"
             u"Látogassa meg az alábbi linket:\nhttps://pelda.hu/hir"_s);
}

void TestOnlineUpdate::dailyCheck_data()
{
    QTest::addColumn<QString>("frissitesek");
    QTest::addColumn<QString>("uzenetKapcsolo");
    QTest::addColumn<QString>("alapCim"); // "server": the test server
    // 1000 means no last-check date is stored; other values are offsets from today.
    QTest::addColumn<int>("utolsoNap");   // days from today; 1000: never checked
    QTest::addColumn<QString>("vart");    // "-": not due; else the mode "version messages"

    const QString sz = u"server"_s;
    // Due when at least one switch is on and the last check is not today.
    QTest::newRow("both on, never checked") << u"1"_s << u"1"_s << sz << 1000 << u"1 1"_s;
    QTest::newRow("versions only, yesterday") << u"1"_s << u"0"_s << sz << -1 << u"1 0"_s;
    QTest::newRow("messages only") << u"0"_s << u"1"_s << sz << -1 << u"0 1"_s;
    QTest::newRow("both off") << u"0"_s << u"0"_s << sz << 1000 << u"-"_s;
    QTest::newRow("already today") << u"1"_s << u"1"_s << sz << 0 << u"-"_s;
    // A stored last check dated tomorrow is still due; only today's date stops the check.
    QTest::newRow("clock moved back a day") << u"1"_s << u"1"_s << sz << 1 << u"1 1"_s;
    // An empty or non-local http address switches the check off even with both switches on.
    QTest::newRow("no server set") << u"1"_s << u"1"_s << QString() << 1000 << u"-"_s;
    QTest::newRow("plain http elsewhere") << u"1"_s << u"1"_s << u"http://pelda.hu/"_s << 1000 << u"-"_s;
}

void TestOnlineUpdate::dailyCheck()
{
    QFETCH(QString, frissitesek);
    QFETCH(QString, uzenetKapcsolo);
    QFETCH(QString, alapCim);
    QFETCH(int, utolsoNap);
    QFETCH(QString, vart);
    tb::RegistryStore &reg = ctx().registry();
    reg.write(tb::beallitas::FrissitesekKeresese.szovegkent(), frissitesek);
    reg.write(tb::beallitas::RendszeruzenetekEngedelyezese.szovegkent(), uzenetKapcsolo);
    // "server" keeps the test-server address that init wrote.
    if (alapCim != u"server"_s)
        reg.write(tb::beallitas::FrissitesAlapUrl, alapCim);
    const QDate ma = ctx().ora().today();
    // The date is written through the typed settings, so it is stored in that layer's format.
    if (utolsoNap != 1000)
        ctx().beallitasok().set(tb::beallitas::UtolsoOnlineEllenorzes, ma.addDays(utolsoNap));
    // The raw stored text is kept so it can be restored before the background start.
    const QString elotte = reg.read(tb::beallitas::UtolsoOnlineEllenorzes.szovegkent());

    // When the check is due, this call also stores today's date, as the checks below confirm.
    const std::optional<KeresesMod> mod = tb::online::NapiEllenorzesEsedekes(ctx());
    QCOMPARE(mod ? QString::number(mod->verzio) + u' ' + QString::number(mod->uzenetek) : u"-"_s, vart);
    if (mod) {
        QVERIFY(mod->csendes);
        // Today is stored, so that a second start on the same day stays offline.
        QCOMPARE(ctx().beallitasok().get(tb::beallitas::UtolsoOnlineEllenorzes), ma);
        // A second call on the same day is no longer due.
        QVERIFY(!tb::online::NapiEllenorzesEsedekes(ctx()));
    } else {
        // When not due, the stored date is left untouched.
        QCOMPARE(reg.read(tb::beallitas::UtolsoOnlineEllenorzes.szovegkent()), elotte);
    }

    // Started in the background: a connection only when due.
    reg.write(tb::beallitas::UtolsoOnlineEllenorzes.szovegkent(), elotte);
    // The same build as the program, so a silent run says nothing.
    m_szerver->allapotFajl("6|1.0.0.51\n");
    tb::online::FrissitesKereso *kereso = tb::online::NapiEllenorzesInditasa(ctx(), this, m_korlatok);
    // The background start returns a checker only when the check is due.
    QCOMPARE(kereso != nullptr, mod.has_value());
    if (kereso) {
        QSignalSpy torolve(kereso, &QObject::destroyed);
        QVERIFY(torolve.wait(10000));
        // Exactly one connection.
        QCOMPARE(m_szerver->kapcsolatok(), 1);
    } else {
        // A short wait gives any connection time to reach the server before it is counted.
        QTest::qWait(100);
        QCOMPARE(m_szerver->kapcsolatok(), 0);
    }
    // Silent: the same version says nothing.
    QCOMPARE(uzenetek().titledTexts(), QStringList());
}

void TestOnlineUpdate::checkOnDemandWithoutServer()
{
    // An empty base address switches the checks off.
    ctx().registry().write(tb::beallitas::FrissitesAlapUrl, QString());
    // The on-demand check reports this at once, so the text is present without waiting and no
    // connection is made.
    tb::online::UjVerzioKeresese(ctx(), m_korlatok);
    QCOMPARE(uzenetek().titledTexts(),
             QStringList{u"Figyelmeztetés: A frissítések keresése ezen a számítógépen ki van kapcsolva: "
                         u"nincs megadva a frissítési kiszolgáló https címe (\"Frissítés alap URL\")!"_s});
    QCOMPARE(m_szerver->kapcsolatok(), 0);
}

void TestOnlineUpdate::menuSwitches()
{
    // One row per switch and value: the setter, the key it writes, the value, and the expected
    // information text.
    struct Eset
    {
        void (*kapcsolo)(tb::AppContext &, bool);
        tb::beallitas::FelhasznaloKulcs kulcs;
        bool be;
        QString szoveg;
    };
    const QList<Eset> esetek{
        {tb::online::AutomatikusKeresesBeallitasa, tb::beallitas::FrissitesekKeresese, false,
         u"Frissítések automatikus keresése kikapcsolva!\nA program frissen tartásához rendszeresen "
         u"látogasson el honlapunkra!"_s},
        {tb::online::AutomatikusKeresesBeallitasa, tb::beallitas::FrissitesekKeresese, true,
         u"Frissítések automatikus keresése bekapcsolva!\nA program induláskor ellenőrizni fogja, hogy "
         u"biztosan a legfrissebb verzióval dolgozik-e."_s},
        {tb::online::RendszeruzenetekBeallitasa, tb::beallitas::RendszeruzenetekEngedelyezese, false,
         u"Távoli rendszerüzenetek letiltva!\nFIGYELEM! A funkció letiltása miatt nem tudjuk majd "
         u"értesíteni, ha fontos jogszabályváltozás történne az Ön által használt verzióban!"_s},
        {tb::online::RendszeruzenetekBeallitasa, tb::beallitas::RendszeruzenetekEngedelyezese, true,
         u"Távoli rendszerüzenetek engedélyezve!\nA program induláskor ellenőrizni fogja, hogy van-e fontos "
         u"rendszerüzenet (pl. jogszabályváltozás) az Ön által használt verzióra vonatkozóan."_s},
    };
    for (const Eset &e : esetek) {
        // Cleared each time so that each case is checked on its own.
        uzenetek().clear();
        e.kapcsolo(ctx(), e.be);
        // Each setter writes "1" or "0" to its key and shows exactly one information text.
        QCOMPARE(ctx().registry().read(e.kulcs), e.be ? u"1"_s : u"0"_s);
        QCOMPARE(uzenetek().titledTexts(), QStringList{u"Információ: "_s + e.szoveg});
    }
}

QTEST_MAIN(TestOnlineUpdate)
#include "tst_online_update.moc"
