// Stored login passwords and the Hungarian comparison of names.

#include "hungarian.h"
#include "password.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Data-driven Qt tests: each `X_data` slot fills a table of named rows, and the matching `X` slot
// runs once per row, reading that row's columns with QFETCH.
class TestPassword : public QObject
{
    Q_OBJECT

private slots:
    void verify_data();
    void verify();
    void emptyPassword_data();
    void emptyPassword();
    void hashesAreSaltedAndHideThePassword();
    void damagedHashFails_data();
    void damagedHashFails();
    void plainTextFromOlderDatabases_data();
    void plainTextFromOlderDatabases();

    void hungarianCompare_data();
    void hungarianCompare();
};

// ---------------------------------------------------------------------------------------------
// Passwords

void TestPassword::verify_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    // `accepted` is the expected answer of `verify(typed, hash(password))`.
    QTest::addColumn<bool>("accepted");

    QTest::newRow("same text") << u"Titok123"_s << u"Titok123"_s << true;
    QTest::newRow("other text") << u"Titok123"_s << u"Titok124"_s << false;
    // Letter case is ignored for accented capitals too, so Á matches á and Ű matches ű.
    QTest::newRow("accented, upper case typed") << u"Árvíztűrő"_s << u"ÁRVÍZTŰRŐ"_s << true;
    QTest::newRow("accented, lower case typed") << u"ÁRVÍZTŰRŐ"_s << u"árvíztűrő"_s << true;
    QTest::newRow("mixed case") << u"tÜkÖrFúRóGéP"_s << u"TüKöRfÚrÓgÉp"_s << true;
    // Trailing spaces are dropped on both sides, whether typed or stored, but the leading-space
    // rows below show that leading spaces are kept.
    QTest::newRow("trailing spaces typed") << u"jelszó"_s << u"jelszó   "_s << true;
    QTest::newRow("trailing spaces stored") << u"jelszó  "_s << u"jelszó"_s << true;
    // Accents are not folded away: a and á, o, ö and ő, and u and ű all stay distinct letters.
    QTest::newRow("a is not á") << u"alma"_s << u"álma"_s << false;
    QTest::newRow("o is not ö") << u"kor"_s << u"kör"_s << false;
    QTest::newRow("ö is not ő") << u"kör"_s << u"kőr"_s << false;
    QTest::newRow("u is not ű") << u"tu"_s << u"tű"_s << false;
    QTest::newRow("leading space typed") << u"jelszó"_s << u" jelszó"_s << false;
    QTest::newRow("leading space stored") << u" jelszó"_s << u"jelszó"_s << false;
    // A leading space on both sides, together with other case and trailing spaces, is still
    // accepted: " jelszó" against " JELSZÓ " compares as " jelszó" both times.
    QTest::newRow("leading space both") << u" jelszó"_s << u" JELSZÓ "_s << true;
    // Only the ends are trimmed, so a space inside the text is part of the password.
    QTest::newRow("inner space counts") << u"jel szó"_s << u"jelszó"_s << false;
    QTest::newRow("prefix") << u"jelszó"_s << u"jelsz"_s << false;
    QTest::newRow("longer") << u"jelszó"_s << u"jelszóó"_s << false;
    QTest::newRow("empty typed") << u"jelszó"_s << QString() << false;
}

void TestPassword::verify()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    const QString stored = tb::password::hash(password);
    QVERIFY(!stored.isEmpty());
    QVERIFY(!tb::password::needsRehash(stored));
    QCOMPARE(tb::password::verify(typed, stored), accepted);
    QVERIFY(tb::password::verify(password, stored));
}

void TestPassword::emptyPassword_data()
{
    QTest::addColumn<QString>("password");

    QTest::newRow("empty") << QString();
    QTest::newRow("empty, not null") << u""_s;
    QTest::newRow("only spaces") << u"   "_s;
}

void TestPassword::emptyPassword()
{
    QFETCH(QString, password);

    // No password is stored as the empty text.
    const QString stored = tb::password::hash(password);
    // Blank input is trimmed to nothing, so "" and "   " both store the empty text, and the empty
    // text needs no rehash.
    QVERIFY(stored.isEmpty());
    QVERIFY(!tb::password::needsRehash(stored));

    // An empty stored value accepts any typed text that is blank once trailing spaces are dropped,
    // and rejects anything with a real letter, such as "a" or " a".
    QVERIFY(tb::password::verify(QString(), stored));
    QVERIFY(tb::password::verify(u" "_s, stored));
    QVERIFY(tb::password::verify(u"    "_s, stored));
    QVERIFY(!tb::password::verify(u"a"_s, stored));
    QVERIFY(!tb::password::verify(u" a"_s, stored));

    // And a real password is not satisfied by nothing.
    QVERIFY(!tb::password::verify(QString(), tb::password::hash(u"x"_s)));
    QVERIFY(!tb::password::verify(u"  "_s, tb::password::hash(u"x"_s)));
}

void TestPassword::hashesAreSaltedAndHideThePassword()
{
    const QString password = u"Árvíztűrő"_s;
    const QString first = tb::password::hash(password);
    const QString second = tb::password::hash(password);
    const QString otherCase = tb::password::hash(u"árvíztűrő"_s);

    // Two hashes of the same password differ, so each call uses a fresh salt.
    QVERIFY(first != second);
    QVERIFY(first != otherCase);
    for (const QString &stored : {first, second, otherCase}) {
        // The stored text must not contain the password, its `normalise` form, or the run "rvzt"
        // that is left if the accented letters are stripped, in any letter case.
        QVERIFY(!stored.contains(password, Qt::CaseInsensitive));
        QVERIFY(!stored.contains(tb::password::normalise(password), Qt::CaseInsensitive));
        QVERIFY(!stored.contains(u"rvzt"_s, Qt::CaseInsensitive));
        QVERIFY(tb::password::verify(password, stored));
        QVERIFY(tb::password::verify(u"ÁRVÍZTŰRŐ"_s, stored));
    }
    // A stored hash is not a password that opens itself.
    QVERIFY(!tb::password::verify(first, first));
    QVERIFY(!tb::password::verify(first, second));
}

void TestPassword::damagedHashFails_data()
{
    QTest::addColumn<QString>("stored");

    const QString good = tb::password::hash(u"jelszó"_s);
    const QStringList parts = good.split(u'$');
    QCOMPARE(parts.size(), 4);
    // Builds a copy of the good hash with one part replaced, so each row damages exactly one
    // field.
    auto with = [&parts](qsizetype index, const QString &value) {
        QStringList p = parts;
        p[index] = value;
        return p.join(u'$');
    };
    QString key = parts.at(3);
    // Flips the third character between A and B, which always changes it: "xyAz" becomes "xyBz"
    // and "xyQz" becomes "xyAz". This needs a key and salt of at least three characters.
    key[2] = key.at(2) == u'A' ? u'B' : u'A';
    QString salt = parts.at(2);
    salt[2] = salt.at(2) == u'A' ? u'B' : u'A';

    QTest::newRow("changed key") << with(3, key);
    QTest::newRow("changed salt") << with(2, salt);
    // A valid-looking count other than the one used derives a different key, so this row must fail
    // like outright garbage.
    QTest::newRow("other iteration count") << with(1, u"1"_s);
    QTest::newRow("zero iterations") << with(1, u"0"_s);
    QTest::newRow("negative iterations") << with(1, u"-120000"_s);
    QTest::newRow("iteration count not a number") << with(1, u"sok"_s);
    // This count is larger than a 32-bit int can hold, and it must be rejected, not accepted or
    // run.
    QTest::newRow("huge iteration count") << with(1, u"99999999999"_s);
    QTest::newRow("empty salt") << with(2, QString());
    QTest::newRow("short key") << with(3, parts.at(3).left(20));
    // A real key from another password paired with this salt must still fail.
    QTest::newRow("key of another password") << with(3, tb::password::hash(u"más"_s).split(u'$').at(3));
    QTest::newRow("missing part") << parts.mid(0, 3).join(u'$');
    QTest::newRow("extra part") << good + u"$x"_s;
    QTest::newRow("scheme only") << u"pbkdf2-sha256$"_s;
    QTest::newRow("garbage after the scheme") << u"pbkdf2-sha256$@@$##$!!"_s;
    QTest::newRow("key not base64") << with(3, u"***"_s);
}

void TestPassword::damagedHashFails()
{
    QFETCH(QString, stored);

    QVERIFY(!tb::password::verify(u"jelszó"_s, stored));
    // A damaged value must also not fall back to the empty-password rule.
    QVERIFY(!tb::password::verify(QString(), stored));
    // The damaged value itself is no password either.
    QVERIFY(!tb::password::verify(stored, stored));
}

void TestPassword::plainTextFromOlderDatabases_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    // Rows without '$' are plain text from older databases, and they are compared with the same
    // case and trailing-space rules as hashes.
    QTest::newRow("same text") << u"titok"_s << u"titok"_s << true;
    QTest::newRow("other letter case") << u"Titok"_s << u"TITOK"_s << true;
    QTest::newRow("accented, other letter case") << u"Őrség"_s << u"őRSÉG"_s << true;
    QTest::newRow("accents count") << u"Őrség"_s << u"Orseg"_s << false;
    QTest::newRow("padded in the old column") << u"titok   "_s << u"titok"_s << true;
    QTest::newRow("trailing spaces typed") << u"titok"_s << u"titok "_s << true;
    QTest::newRow("leading space counts") << u"titok"_s << u" titok"_s << false;
    QTest::newRow("other text") << u"titok"_s << u"titkos"_s << false;
    QTest::newRow("empty typed") << u"titok"_s << QString() << false;
}

void TestPassword::plainTextFromOlderDatabases()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    // Plain text always reports that it needs rehashing, so it can be replaced at the next login.
    QVERIFY(tb::password::needsRehash(stored));
    QCOMPARE(tb::password::verify(typed, stored), accepted);

    // Its replacement keeps the same answers.
    const QString rehashed = tb::password::hash(stored);
    QVERIFY(!tb::password::needsRehash(rehashed));
    QCOMPARE(tb::password::verify(typed, rehashed), accepted);
}

// ---------------------------------------------------------------------------------------------
// Hungarian comparison

void TestPassword::hungarianCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Only the sign is compared, because `compare` may return any magnitude.
    QTest::addColumn<int>("expected"); // the sign of compare(a, b)

    QTest::newRow("identical") << u"Kovács"_s << u"Kovács"_s << 0;
    // A null QString and an empty one compare equal.
    QTest::newRow("empty texts") << QString() << u""_s << 0;
    QTest::newRow("letter case") << u"KOVÁCS"_s << u"kovács"_s << 0;
    QTest::newRow("Ő and ő") << u"Ő"_s << u"ő"_s << 0;
    QTest::newRow("Ű and ű") << u"Ű"_s << u"ű"_s << 0;
    QTest::newRow("every accented capital") << u"ÁÉÍÓÖŐÚÜŰ"_s << u"áéíóöőúüű"_s << 0;
    QTest::newRow("mixed case sentence") << u"Árvíztűrő Tükörfúrógép"_s << u"árvíztŰrŐ tÜKÖRFÚRÓGÉP"_s << 0;

    QTest::newRow("a before á") << u"a"_s << u"á"_s << -1;
    // Dictionary order: a and á share a place in the alphabet; the accent only breaks ties.
    QTest::newRow("áa before ab") << u"áa"_s << u"ab"_s << -1;
    QTest::newRow("ár before az") << u"ár"_s << u"az"_s << -1;
    // Kós splits into k, o, s and Kosz into k, o, sz; s comes before the letter sz, so the result
    // is -1 before the accent is ever looked at.
    QTest::newRow("Kós before Kosz") << u"Kós"_s << u"Kosz"_s << -1;
    QTest::newRow("kar before kár") << u"kar"_s << u"kár"_s << -1;
    // Digraphs are letters of their own: cs after every c, sz after every s.
    QTest::newRow("cu before csa") << u"cu"_s << u"csa"_s << -1;
    QTest::newRow("Szabó before Sztojka") << u"Szabó"_s << u"Sztojka"_s << -1;
    // Both start with sz; then ű against t decides, and ű comes after t.
    QTest::newRow("Szűcs after Sztojka") << u"Szűcs"_s << u"Sztojka"_s << 1;
    QTest::newRow("sz after su") << u"szél"_s << u"suta"_s << 1;
    // "dzsem" starts with the letter dzs and "dzéta" with dz; dzs sorts after dz.
    QTest::newRow("dzs after dz") << u"dzsem"_s << u"dzéta"_s << 1;
    // gy is one letter after g, so it beats g followed by z.
    QTest::newRow("gy after gz") << u"gyár"_s << u"gz"_s << 1;
    // ö and ő share a place after o and ó, so "örök" follows "óra" on the first letter.
    QTest::newRow("ö after ó") << u"örök"_s << u"óra"_s << 1;
    QTest::newRow("A before á") << u"A"_s << u"á"_s << -1;
    QTest::newRow("á before b") << u"á"_s << u"b"_s << -1;
    QTest::newRow("Á before b") << u"Á"_s << u"b"_s << -1;
    QTest::newRow("e before é") << u"e"_s << u"é"_s << -1;
    QTest::newRow("é before f") << u"é"_s << u"f"_s << -1;
    QTest::newRow("i before í") << u"i"_s << u"í"_s << -1;
    QTest::newRow("í before j") << u"í"_s << u"j"_s << -1;
    QTest::newRow("o before ó") << u"o"_s << u"ó"_s << -1;
    QTest::newRow("ó before ö") << u"ó"_s << u"ö"_s << -1;
    QTest::newRow("ö before ő") << u"ö"_s << u"ő"_s << -1;
    QTest::newRow("Ö before ő") << u"Ö"_s << u"ő"_s << -1;
    QTest::newRow("ő before p") << u"ő"_s << u"p"_s << -1;
    QTest::newRow("u before ú") << u"u"_s << u"ú"_s << -1;
    QTest::newRow("ú before ü") << u"ú"_s << u"ü"_s << -1;
    QTest::newRow("ü before ű") << u"ü"_s << u"ű"_s << -1;
    QTest::newRow("ű before v") << u"ű"_s << u"v"_s << -1;
    QTest::newRow("Ű before V") << u"Ű"_s << u"V"_s << -1;
    QTest::newRow("z is last of the letters") << u"ű"_s << u"z"_s << -1;
    // When one text is a prefix of the other, the shorter one sorts first.
    QTest::newRow("shorter first") << u"Kovács"_s << u"Kovácsné"_s << -1;
    QTest::newRow("accent decides at its place") << u"Kos"_s << u"Kós"_s << -1;
    QTest::newRow("case does not decide") << u"kovács"_s << u"KOVÁCSNÉ"_s << -1;
    QTest::newRow("space before letters") << u"Kis Bt"_s << u"Kisbt"_s << -1;
    QTest::newRow("digits before letters") << u"1. Kft"_s << u"A Kft"_s << -1;
}

void TestPassword::hungarianCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    // Maps any int to -1, 0 or 1; for example -7 gives 0 - 1 = -1.
    const auto sign = [](int v) {
        return (v > 0) - (v < 0);
    };
    QCOMPARE(sign(tb::hungarian::compare(a, b)), expected);
    // Antisymmetric.
    QCOMPARE(sign(tb::hungarian::compare(b, a)), -expected);
    // Equal exactly when the folded texts are.
    QCOMPARE(tb::hungarian::fold(a) == tb::hungarian::fold(b), expected == 0);
    QCOMPARE(tb::hungarian::compare(a, a), 0);
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
