// tallerbox-tablazatolvaso FIRST LAST COLUMNS MAXBYTES MAXCELLS MAXTEXT -- FILE
// Reads the cells of rows FIRST..LAST and the columns COLUMNS (0 is A, comma separated) of the
// first worksheet of FILE (at most MAXBYTES long; at most MAXCELLS cells, texts cut to MAXTEXT
// characters) and writes them to standard output in the form MunkalapDekodolas()
// reads. The program runs it as a child process under limits (ElkulonitettOlvaso); a reading
// error is written as a result too, with exit status 0; a wrong command line exits with 2.

#include "munkafuzet.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <new>

int main(int argc, char **argv)
{
    QStringList args;
    for (int n = 1; n < argc; ++n)
        args << QString::fromLocal8Bit(argv[n]);
    const auto keres = tb::tablazat::OlvasoArgumentumokbol(args);
    if (!keres)
        return 2;
    QByteArray ki;
    try {
        tb::tablazat::MunkafuzetOlvaso olvaso(keres->korlatok);
        ki = tb::tablazat::MunkalapKodolas(olvaso.olvas(keres->fajl, keres->keres));
    } catch (const std::bad_alloc &) {
        ki = tb::tablazat::MunkalapKodolas({tb::tablazat::OlvasasHiba::Korlat, {}});
    }
    return std::fwrite(ki.constData(), 1, std::size_t(ki.size()), stdout) == std::size_t(ki.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
