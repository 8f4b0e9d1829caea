// Where the program finds its help pages and pictures: an installed program only in its
// installation, a program in its build folder in the source tree.

#include "programfajlok.h"
#include "sugoform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test builds a fake installation or build folder in a temporary directory and passes its
// program folder as the last argument of tb::ProgramFajlMappak, then checks the folders that come
// back.
class TestInstallPaths : public QObject
{
    Q_OBJECT

private slots:
    void installedProgram_data();
    void installedProgram();
    void buildFolderProgram_data();
    void buildFolderProgram();
    void installedHelpNeverFromSource();
};

namespace {

// A failed QVERIFY here returns only from this helper; the failure is recorded and the calling
// test goes on.
void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

} // namespace

void TestInstallPaths::installedProgram_data()
{
    QTest::addColumn<tb::ProgramFajlok>("kind");
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QStringList>("expected"); // relative to the installation prefix

    QTest::newRow("help") << tb::ProgramFajlok::Sugo << QString() << QStringList{u"share/tallerbox/help"_s};
    QTest::newRow("pictures") << tb::ProgramFajlok::Kepek << QString() << QStringList{u"share/tallerbox"_s};
    QTest::newRow("help, settings folder first")
        << tb::ProgramFajlok::Sugo << u"sajat"_s << QStringList{u"sajat/help"_s, u"share/tallerbox/help"_s};
    QTest::newRow("pictures, settings folder first")
        << tb::ProgramFajlok::Kepek << u"sajat"_s << QStringList{u"sajat"_s, u"share/tallerbox"_s};
}

void TestInstallPaths::installedProgram()
{
    QFETCH(tb::ProgramFajlok, kind);
    QFETCH(QString, settingsFolder);
    QFETCH(QStringList, expected);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir().mkpath(prefix.filePath(u"bin"_s)));
    QVERIFY(QDir().mkpath(prefix.filePath(u"share/tallerbox/help"_s)));
    // An empty column means no settings folder is passed at all; a named one becomes an absolute
    // path under the prefix.
    const QString settings = settingsFolder.isEmpty() ? QString() : prefix.filePath(settingsFolder);

    QStringList want;
    // cleanPath makes the expected paths comparable with what comes back, e.g.
    // "<prefix>/share/tallerbox/help" with no doubled separators.
    for (const QString &e : std::as_const(expected))
        want << QDir::cleanPath(prefix.filePath(e));
    // With bin as the program folder, the settings folder, when given, comes first and the
    // installation's share/tallerbox folder under the prefix comes after it.
    QCOMPARE(tb::ProgramFajlMappak(kind, settings, prefix.filePath(u"bin"_s)), want);
}

void TestInstallPaths::buildFolderProgram_data()
{
    QTest::addColumn<tb::ProgramFajlok>("kind");
    QTest::addColumn<QString>("sourceFile");

    QTest::newRow("help") << tb::ProgramFajlok::Sugo << u"index.htm"_s;
    QTest::newRow("pictures") << tb::ProgramFajlok::Kepek << u"hatter-kv-uj.jpg"_s;
}

void TestInstallPaths::buildFolderProgram()
{
    QFETCH(tb::ProgramFajlok, kind);
    QFETCH(QString, sourceFile);
    QTemporaryDir build;
    QVERIFY(build.isValid());
    QVERIFY(QDir().mkpath(build.filePath(u"src/app"_s)));

    // The temporary build folder holds no help or pictures, so the single folder returned must be
    // the real source tree, where the named source file has to exist.
    const QStringList folders = tb::ProgramFajlMappak(kind, QString(), build.filePath(u"src/app"_s));
    QCOMPARE(folders.size(), 1);
    QVERIFY2(QFileInfo::exists(QDir(folders.first()).filePath(sourceFile)), qPrintable(folders.first()));
}

// A page missing from an installation is missing: it is not taken from the source tree the
// program was built from, which a user's machine does not have.
void TestInstallPaths::installedHelpNeverFromSource()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir().mkpath(prefix.filePath(u"bin"_s)));
    touch(prefix.filePath(u"share/tallerbox/help/index.htm"_s));

    // The bin folder stands as the settings folder here; it holds no help, so only the
    // installation's share folder can answer.
    const tb::QtHelpService help(
        tb::ProgramFajlMappak(tb::ProgramFajlok::Sugo, prefix.filePath(u"bin"_s), prefix.filePath(u"bin"_s)));
    // The part after "#" is not part of the file name: the page resolves to the absolute path of
    // index.htm.
    QCOMPARE(help.oldalFajl(u"index.htm#kezdes"_s),
             QFileInfo(prefix.filePath(u"share/tallerbox/help/index.htm"_s)).absoluteFilePath());
    // cegek.htm is missing from this installation, so the answer is empty even though the source
    // tree may hold that page.
    QCOMPARE(help.oldalFajl(u"cegek.htm"_s), QString());
}

QTEST_GUILESS_MAIN(TestInstallPaths)
#include "tst_install_paths.moc"
