/*
 * Makes, finishes, discards, lists and trims the rotated backup sub-folders of one root folder. A
 * run first calls MentesMunkamappa for a hidden ".keszul_<pid>_<8 characters>" work folder and
 * writes into it. It then either calls MentesLezarasa, which renames that folder to
 * "mentes_<date>_<time>" with an optional "_<n>", or calls MentesElvetese, which removes it.
 * KeszMentesek and RegiMentesekTorlese see only names that keszNev matches, so a work folder is
 * never listed or trimmed.
 */
#include "mentesforgatas.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <signal.h>

using namespace Qt::Literals::StringLiterals;

namespace tb::parancs {

namespace {

const QRegularExpression &keszNev()
{
    // The hidden ".keszul_" work folders never match, so listing and trimming skip them; the
    // static regex is compiled once.
    static const QRegularExpression re(u"^mentes_\\d{8}_\\d{6}(_\\d+)?$"_s);
    return re;
}

// Orders "mentes_<date>_<time>" and "mentes_<date>_<time>_<n>" by time, then by n.
bool korabbi(const QString &a, const QString &b)
{
    // "mentes_" (7) plus date (8), "_" (1) and time (6) make 22 characters, a zero-padded
    // timestamp that sorts by time as plain text.
    const QString ta = a.left(22), tb = b.left(22);
    if (ta != tb)
        return ta < tb;
    // mid(23) skips the "_" before the suffix; with no suffix it is empty and toInt gives 0. So
    // "…_235900" comes before "…_235900_2", and "_10" comes after "_9", which a text comparison
    // would not give.
    return a.mid(23).toInt() < b.mid(23).toInt();
}

// What a killed run left: ".keszul_<process id>_..." whose process is gone.
void elhagyottMunkamappakTorlese(const QDir &dir)
{
    for (const QString &nev :
         dir.entryList({u".keszul_*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // For ".keszul_1234_ab12cd34" split on '_', section 1 is "1234".
        const qint64 pid = nev.section(u'_', 1, 1).toLongLong(&ok);
        // Signal 0 only probes the process. Only ESRCH (no such process) removes the folder; any
        // other failure, such as a process of another user, keeps it.
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(dir.filePath(nev)).removeRecursively();
    }
}

} // namespace

QString MentesMunkamappa(const QString &gyoker, QString *hiba)
{
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(gyoker)) {
        if (hiba)
            *hiba = u"A mentések mappája nem hozható létre: "_s + gyoker;
        return {};
    }
    // The pid lets a later run tell whether the writer is still alive; the UUID part keeps the
    // names of different runs apart.
    const QString nev = u".keszul_"_s + QString::number(QCoreApplication::applicationPid()) + u'_' +
                        QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir dir(gyoker);
    // Cleanup runs before the new folder exists, and this process is alive anyway, so the run's
    // own folder is never removed.
    elhagyottMunkamappakTorlese(dir);
    if (!dir.mkdir(nev)) {
        if (hiba)
            *hiba = u"A mentések mappájába nem lehet írni: "_s + gyoker;
        return {};
    }
    return dir.filePath(nev);
}

QString MentesLezarasa(const QString &munkamappa, const QDateTime &ido, QString *hiba)
{
    // The root is the work folder's parent, so the rename stays inside one directory.
    QDir gyoker = QFileInfo(munkamappa).dir();
    const QString alap = u"mentes_"_s + ido.toString(u"yyyyMMdd_HHmmss"_s);
    QString nev = alap;
    // Two backups in the same second: "mentes_20240131_235900" is taken, so the loop tries "_2",
    // then "_3", and so on.
    for (int n = 2; gyoker.exists(nev); ++n)
        nev = alap + u'_' + QString::number(n);
    if (!gyoker.rename(QFileInfo(munkamappa).fileName(), nev)) {
        if (hiba)
            *hiba = u"A kész mentés mappája nem nevezhető át: "_s + munkamappa;
        return {};
    }
    return gyoker.filePath(nev);
}

void MentesElvetese(const QString &munkamappa)
{
    // QDir with an empty path is the working directory, so the guard stops it from being removed;
    // mentes passes an empty path when it is not rotating.
    if (!munkamappa.isEmpty())
        QDir(munkamappa).removeRecursively();
}

QStringList KeszMentesek(const QString &gyoker)
{
    QStringList nevek;
    const QDir dir(gyoker);
    for (const QString &nev : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (keszNev().match(nev).hasMatch())
            nevek << nev;
    }
    // Oldest first, so trimming takes from the front.
    std::sort(nevek.begin(), nevek.end(), korabbi);
    QStringList utak;
    for (const QString &nev : nevek)
        utak << dir.filePath(nev);
    return utak;
}

QStringList RegiMentesekTorlese(const QString &gyoker, int megtartas)
{
    QStringList torolt;
    // Zero or a negative count keeps every backup.
    if (megtartas <= 0)
        return torolt;
    const QStringList kesz = KeszMentesek(gyoker);
    // With 5 finished and 3 kept, i=0 and i=1 are removed (0+3<5, 1+3<5), and i=2 stops. A folder
    // that fails to be removed is left out of the result.
    for (qsizetype i = 0; i + megtartas < kesz.size(); ++i) {
        if (QDir(kesz.at(i)).removeRecursively())
            torolt << kesz.at(i);
    }
    return torolt;
}

} // namespace tb::parancs
