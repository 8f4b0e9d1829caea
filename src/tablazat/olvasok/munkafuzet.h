#pragma once

// The readers of the workbook formats, in the process that calls them: .xls through FreeXL,
// .xlsx and .ods through liborcus. The format is told by the file's content, not by its name.
// Only the reader program (olvasoprogram.cpp) and the tests link these: the program itself reads
// through ElkulonitettOlvaso.

#include "tablazat.h"

namespace tb::tablazat {

// Whether a file starting with `eleje` is an .xls workbook (a compound document), read by FreeXL.
bool XlsFajl(const QByteArray &eleje);

class MunkafuzetOlvaso final : public TablazatOlvaso
{
public:
    explicit MunkafuzetOlvaso(Korlatok korlatok = {}) : m_korlatok(korlatok) {}
    OlvasasEredmeny olvas(const QString &fajl, const Keres &keres) override;

    // The same from a workbook held in memory (the fuzz target's entry).
    OlvasasEredmeny olvasMemoriabol(const QByteArray &tartalom, const Keres &keres);

private:
    Korlatok m_korlatok;
};

} // namespace tb::tablazat
