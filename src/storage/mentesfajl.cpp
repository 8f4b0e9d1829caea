#include "mentesfajl.h"

#include "schema.h"
#include "sqlerror.h"
#include "valtozasnaplo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <filesystem>
#include <limits>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

void hibaSzoveg(QString *hiba, const QString &szoveg)
{
    if (hiba)
        *hiba = szoveg;
}

// A connection name of its own for each use of a backup file.
QString kapcsolatNev()
{
    return u"tallerbox-mentes-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::filesystem::path fsPath(const QString &p)
{
    return std::filesystem::path(p.toStdU16String());
}

// How deep the check of a file's pages goes.
enum class Melyseg
{
    // A file from anywhere: every page, every row against its table's constraints, every index
    // against its table's rows.
    Teljes,
    // A file the embedded engine has just copied page by page and flushed, with no error from
    // any write: it must be whole, its size the pages its header counts. Its pages are copies
    // of a database checked when it was opened; reading them back would read the cache that the
    // writes have just filled, not the disk, and the restore checks the file completely before
    // loading it.
    Lapmasolat,
};

bool egesz(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(u"SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"_s) || !q.next())
        return false;
    const qint64 meret = q.value(0).toLongLong();
    return meret > 0 && meret == QFileInfo(db.databaseName()).size();
}

MentesFajlAllapot ellenorzes(QSqlDatabase &db, MentesFajta fajta, int programBuild, Melyseg melyseg,
                             QString *hiba)
{
    if (melyseg == Melyseg::Lapmasolat && !egesz(db))
        return MentesFajlAllapot::Serult;
    if (melyseg == Melyseg::Teljes) {
        QSqlQuery q(db);
        if (!q.exec(u"PRAGMA integrity_check"_s) || !q.next() || q.value(0).toString() != u"ok"_s)
            return MentesFajlAllapot::Serult;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(u"SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"_s) || !q.next())
            return MentesFajlAllapot::Serult;
        if (q.value(0).toLongLong() > 0)
            return MentesFajlAllapot::IdegenTartalom;
    }
    for (const TableDef *t : MentesTablai(fajta)) {
        QSqlQuery q(db);
        q.prepare(u"SELECT 1 FROM sqlite_master m, pragma_table_info(m.name) c "
                  u"WHERE m.type = 'table' AND lower(m.name) = lower(?) AND lower(c.name) = lower(?)"_s);
        q.addBindValue(t->name);
        q.addBindValue(t->primaryKeyColumn);
        if (!q.exec() || !q.next())
            return MentesFajlAllapot::MasFajta;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(u"PRAGMA user_version"_s) || !q.next())
            return MentesFajlAllapot::Serult;
        if (q.value(0).toLongLong() > programBuild)
            return MentesFajlAllapot::UjabbBuild;
    }
    if (fajta == MentesFajta::Ceg) {
        QSqlQuery q(db);
        q.prepare(u"SELECT ERTEK FROM BEALLITASOK WHERE CIM = ?"_s);
        q.addBindValue(u"Build"_s);
        if (!q.exec())
            return MentesFajlAllapot::Serult;
        if (q.next() && q.value(0).toString().trimmed().toLongLong() > programBuild)
            return MentesFajlAllapot::UjabbBuild;
    }
    // A page copy holds the rows of a database that took them.
    if (melyseg == Melyseg::Teljes)
        for (const TableDef *t : MentesTablai(fajta))
            if (!Engine::checkBackupRows(db, *t, hiba))
                return MentesFajlAllapot::ErvenytelenErtek;
    return MentesFajlAllapot::Rendben;
}

// The new file's own settings: no journal beside it, the program's build as its stamp.
bool belyegzes(const QString &fajl, int programBuild, QString *hiba)
{
    const QString nev = kapcsolatNev();
    bool ok = Engine::openBackupFile(nev, fajl, false, hiba);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(nev, false);
        QSqlQuery q(db);
        // The stamp is a number of the program's own. The caller flushes the file afterwards.
        ok = q.exec(u"PRAGMA synchronous=OFF"_s) && q.exec(u"PRAGMA journal_mode=DELETE"_s) &&
             q.exec(u"PRAGMA user_version="_s + QString::number(qMax(0, programBuild)));
        if (!ok)
            hibaSzoveg(hiba, q.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(nev);
    return ok;
}

// A new file beside `fajl`, hidden, that no other writer picks: "." + its name + ".tmp-" + the
// writing process's id + "-" + a unique id. The process id tells a later run whether the file's
// writer still runs (MentesMaradvanyokTorlese).
QString ideiglenesNev(const QString &fajl)
{
    const QFileInfo info(fajl);
    return info.absoluteDir().filePath(u'.' + info.fileName() + u".tmp-"_s +
                                       QString::number(QCoreApplication::applicationPid()) + u'-' +
                                       QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// The names ideiglenesNev gives, and those of the files the embedded engine keeps beside them;
// also the names of earlier versions, which carried no process id.
const QRegularExpression &maradvanyMinta()
{
    static const QRegularExpression minta(
        uR"(^\..+\.tmp-(?:([0-9]{1,10})-)?[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})"
        uR"((?:-journal|-wal|-shm)?$)"_s);
    return minta;
}

// Whether a process of that id runs on this computer; when that cannot be told, it does.
bool folyamatFut(qint64 azonosito)
{
    if (azonosito == QCoreApplication::applicationPid())
        return true;
#ifdef Q_OS_WIN
    return true;
#else
    if (azonosito <= 0 || azonosito > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(pid_t(azonosito), 0) == 0 || errno != ESRCH;
#endif
}

MentesFajlAllapot fajlEllenorzes(const QString &fajl, MentesFajta fajta, int programBuild, Melyseg melyseg,
                                 QString *hiba = nullptr)
{
    if (!QFileInfo(fajl).isFile() || !QFileInfo(fajl).isReadable())
        return MentesFajlAllapot::Hianyzik;
    const QString nev = kapcsolatNev();
    MentesFajlAllapot allapot = MentesFajlAllapot::Serult;
    if (Engine::openBackupFile(nev, fajl, true, nullptr)) {
        QSqlDatabase db = QSqlDatabase::database(nev, false);
        allapot = ellenorzes(db, fajta, programBuild, melyseg, hiba);
        db.close();
    }
    QSqlDatabase::removeDatabase(nev);
    return allapot;
}

} // namespace

QList<const TableDef *> MentesTablai(MentesFajta fajta)
{
    return fajta == MentesFajta::Rendszer ? schema::RendszerTablak() : schema::CegesTablak();
}

MentesFajlAllapot MentesFajlEllenorzes(const QString &fajl, MentesFajta fajta, int programBuild,
                                       QString *hiba)
{
    return fajlEllenorzes(fajl, fajta, programBuild, Melyseg::Teljes, hiba);
}

int MentesMaradvanyokTorlese(const QString &mappa)
{
    const QDateTime regi = QDateTime::currentDateTimeUtc().addSecs(-MaradvanyElavulasOra * 3600);
    int torolt = 0;
    const QFileInfoList fajlok = QDir(mappa).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : fajlok) {
        if (f.isSymLink())
            continue;
        const QRegularExpressionMatch talalat = maradvanyMinta().match(f.fileName());
        if (!talalat.hasMatch())
            continue;
        const QString folyamat = talalat.captured(1);
        const bool gazdatlan = !folyamat.isEmpty() && !folyamatFut(folyamat.toLongLong());
        if ((gazdatlan || f.lastModified().toUTC() < regi) && QFile::remove(f.filePath()))
            ++torolt;
    }
    return torolt;
}

MentesIras MentesFajlIras(Engine &engine, QSqlDatabase &db, MentesFajta fajta, const QString &cel,
                          int programBuild, const KiseroFajl *kisero, QString *hiba)
{
    MentesMaradvanyokTorlese(QFileInfo(cel).absolutePath());
    if (kisero && QFileInfo(kisero->fajl).absolutePath() != QFileInfo(cel).absolutePath())
        MentesMaradvanyokTorlese(QFileInfo(kisero->fajl).absolutePath());
    const QString ideiglenes = ideiglenesNev(cel);
    const QString kiseroIdeiglenes = kisero ? ideiglenesNev(kisero->fajl) : QString();
    const auto takaritas = [&] {
        for (const QString &f : QStringList{ideiglenes, ideiglenes + u"-journal"_s, ideiglenes + u"-wal"_s,
                                            ideiglenes + u"-shm"_s, kiseroIdeiglenes})
            if (!f.isEmpty())
                QFile::remove(f);
    };
    // A company's backup carries its change log too, for the record: a restore keeps the log of
    // the database it restores into (valtozasnaplo.h), so the log is never loaded from a file.
    QList<const TableDef *> tablak = MentesTablai(fajta);
    if (fajta == MentesFajta::Ceg && engine.tableExists(db, schema::Valtozasnaplo().name))
        tablak.append(&schema::Valtozasnaplo());
    bool ok = engine.writeBackup(db, ideiglenes, tablak, hiba) && belyegzes(ideiglenes, programBuild, hiba);
    if (ok && !FajlLemezre(ideiglenes)) {
        hibaSzoveg(hiba, u"A mentésállomány nem írható lemezre: "_s + ideiglenes);
        ok = false;
    }
    // A file the server engine wrote row by row is checked completely, its rows against the
    // constraints of its tables too.
    const Melyseg melyseg = engine.kind() == EngineKind::SQLite ? Melyseg::Lapmasolat : Melyseg::Teljes;
    if (ok && fajlEllenorzes(ideiglenes, fajta, programBuild, melyseg) != MentesFajlAllapot::Rendben) {
        hibaSzoveg(hiba, u"Az elkészült mentésállomány ellenőrzése nem sikerült: "_s + ideiglenes);
        ok = false;
    }
    if (!ok) {
        takaritas();
        return MentesIras::MentesHiba;
    }
    if (kisero) {
        QFile f(kiseroIdeiglenes);
        if (!f.open(QIODevice::WriteOnly) || f.write(kisero->tartalom) != kisero->tartalom.size() ||
            !f.flush()) {
            hibaSzoveg(hiba, f.errorString());
            f.close();
            takaritas();
            return MentesIras::KiseroHiba;
        }
        f.close();
        if (!FajlLemezre(kiseroIdeiglenes)) {
            takaritas();
            return MentesIras::KiseroHiba;
        }
    }
    if (!FajlCsere(ideiglenes, cel, hiba)) {
        takaritas();
        return MentesIras::MentesHiba;
    }
    if (kisero && !FajlCsere(kiseroIdeiglenes, kisero->fajl, hiba)) {
        takaritas();
        return MentesIras::KiseroHiba;
    }
    return MentesIras::Rendben;
}

bool MentesFajlBetoltes(Engine &engine, QSqlDatabase &db, MentesFajta fajta, const QString &fajl,
                        QString *hiba)
{
    if (!engine.loadBackup(db, fajl, MentesTablai(fajta), hiba))
        return false;
    if (fajta != MentesFajta::Ceg)
        return true;
    // The log is never loaded from a file: the database keeps its own, or gets an empty one.
    try {
        NaploTablaBiztositas(engine, db);
        return true;
    } catch (const SqlError &e) {
        hibaSzoveg(hiba, e.text());
        return false;
    }
}

std::optional<QStringList> MentesCegAdatbazisai(const QString &rendszerMentes)
{
    const QString nev = kapcsolatNev();
    std::optional<QStringList> nevek;
    if (Engine::openBackupFile(nev, rendszerMentes, true, nullptr)) {
        QSqlDatabase db = QSqlDatabase::database(nev, false);
        QSqlQuery q(db);
        if (q.exec(u"SELECT ADATBAZIS FROM CEGEK ORDER BY ID"_s)) {
            nevek.emplace();
            while (q.next())
                nevek->append(q.value(0).toString());
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(nev);
    return nevek;
}

bool FajlLemezre(const QString &utvonal)
{
#ifdef Q_OS_WIN
    QFile f(utvonal);
    if (QFileInfo(utvonal).isDir())
        return true;
    return f.open(QIODevice::ReadWrite) && _commit(f.handle()) == 0;
#else
    const int fd = ::open(QFile::encodeName(utvonal).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool FajlCsere(const QString &forras, const QString &cel, QString *hiba)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(forras), fsPath(cel), ec);
    if (ec) {
        hibaSzoveg(hiba, QString::fromLocal8Bit(ec.message()));
        return false;
    }
    FajlLemezre(QFileInfo(cel).absolutePath());
    return true;
}

} // namespace tb
