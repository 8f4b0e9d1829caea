/*
 * Runs pdftotext with UTF-8 output to stdout ("-") and returns that text, or a null string when
 * the process fails, takes more than 60 seconds or exits nonzero.
 */
#include "pdfszoveg.h"

#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

QString PdftotextSzoveg(const QString &fajl)
{
    QProcess proc;
    proc.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, fajl, u"-"_s});
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        return {};
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace tb::test
