// The fuzz target of spreadsheet reading: every input is taken as
//   - the reader program's answer, read back by the program (MunkalapDekodolas);
//   - a workbook, read by the format readers (.xlsx and .ods through liborcus; anything else
//     but .xls is refused at once), each cell it gives converted as the import converts it;
//   - cell values: its first eight bytes as a number, the rest as text.
// Built with clang's libFuzzer (scripts/fuzz.sh), and as a plain program that replays the
// committed corpus in the test suite (replay.cpp).

#include "adatimport.h"
#include "munkafuzet.h"
#include "tablazat.h"

#include <QDate>
#include <cstdint>
#include <cstring>

namespace {

using tb::tablazat::Cella;

void atalakitas(const Cella &c)
{
    const QDate ma(2026, 3, 14);
    (void)tb::CellaOsszeg(c);
    (void)tb::CellaDatum(c, false, ma);
    (void)tb::CellaDatum(c, true, ma);
    (void)tb::CellaEgesz(c);
    if (const std::optional<QString> s = tb::CellaSzoveg(c)) {
        (void)tb::SzovegTisztitas(*s, 22);
        (void)tb::SzovegTisztitas(*s, 100);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *adat, size_t meret)
{
    const QByteArray be(reinterpret_cast<const char *>(adat), qsizetype(meret));
    const tb::tablazat::Keres keres{1, 200, {0, 1, 2, 3, 4, 5, 6}};
    tb::tablazat::Korlatok korlatok;
    korlatok.fajlMeret = 1 << 20;
    korlatok.cellak = 20000;
    korlatok.szovegHossz = 1000;
    korlatok.memoria = 64 << 20;

    if (const auto e = tb::tablazat::MunkalapDekodolas(be, keres, korlatok))
        for (const auto &[hely, c] : e->lap.cellak)
            atalakitas(c);

    // FreeXL, built without the sanitizers, reads beyond a buffer of its own on a crafted record
    // (rongalt-betutipus.xls of the corpus): a fault of the library, which the program meets
    // only in the reader's child process, where it ends as a refusal. So .xls inputs are not
    // handed to it here.
    if (!tb::tablazat::XlsFajl(be)) {
        tb::tablazat::MunkafuzetOlvaso olvaso(korlatok);
        const tb::tablazat::OlvasasEredmeny e = olvaso.olvasMemoriabol(be, keres);
        for (const auto &[hely, c] : e.lap.cellak)
            atalakitas(c);
    }

    Cella szam;
    szam.tipus = Cella::Tipus::Szam;
    if (meret >= sizeof(double))
        std::memcpy(&szam.szam, adat, sizeof(double));
    atalakitas(szam);
    Cella szoveg;
    szoveg.tipus = Cella::Tipus::Szoveg;
    szoveg.szoveg = QString::fromUtf8(be.mid(meret >= sizeof(double) ? sizeof(double) : 0));
    atalakitas(szoveg);
    return 0;
}
