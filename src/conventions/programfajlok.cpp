/*
 * Lists, in search order, the folders that hold the help pages or pictures. The configured program
 * path comes first, then the installed share folder beside the executable. When that folder is
 * missing and the build defines TALLERBOX_SOURCE_DIR, the source tree's help or data folder is
 * listed instead.
 */
#include "programfajlok.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

QString alMappa(ProgramFajlok fajta, const QString &mappa)
{
    return fajta == ProgramFajlok::Sugo ? QDir(mappa).filePath(u"help"_s) : QDir::cleanPath(mappa);
}

} // namespace

QString TelepitettAdatMappa(const QString &programMappa)
{
    return QDir::cleanPath(QDir(programMappa).filePath(u"../share/tallerbox"_s));
}

QStringList ProgramFajlMappak(ProgramFajlok fajta, const QString &programUtvonal, const QString &programMappa)
{
    QStringList mappak;
    if (!programUtvonal.isEmpty())
        mappak << alMappa(fajta, programUtvonal);
    const QString telepitett = TelepitettAdatMappa(programMappa);
    if (QFileInfo(telepitett).isDir()) {
        mappak << alMappa(fajta, telepitett);
    } else {
#ifdef TALLERBOX_SOURCE_DIR
        const QDir forras(QStringLiteral(TALLERBOX_SOURCE_DIR));
        mappak << (fajta == ProgramFajlok::Sugo ? forras.filePath(u"help"_s) : forras.filePath(u"data"_s));
#endif
    }
    // A folder already listed is kept only at its first place.
    mappak.removeDuplicates();
    return mappak;
}

} // namespace tb
