#pragma once

// Where the program's own files are: its help pages and its pictures. An installed program finds
// them relative to itself (<prefix>/bin/tallerbox -> <prefix>/share/tallerbox), so that it never
// reads the source tree it was built from; a program started from its build folder, which has no
// data folder beside it, falls back to the source tree.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tb {

enum class ProgramFajlok
{
    Sugo,  // the help pages: "help" under the installation folder
    Kepek, // the pictures (the default background): the installation folder itself
};

// The installed data folder of a program in `programMappa`: <programMappa>/../share/tallerbox.
QString TelepitettAdatMappa(const QString &programMappa);

// The folders to look in, in order: under the installation folder of the settings
// ("Program útvonala"; the start-up makes it the program's own folder when unset), then under the
// installed data folder when that exists, otherwise under the source tree.
QStringList ProgramFajlMappak(ProgramFajlok fajta, const QString &programUtvonal,
                              const QString &programMappa = QCoreApplication::applicationDirPath());

} // namespace tb
