#pragma once

// The text of a PDF file as Qt's PDF reader gives it, for the tests that link Qt Pdf (this header
// alone brings it in; the support library does not).

#include <QPdfDocument>
#include <QPdfSelection>
#include <QStringList>

namespace tb::test {

// Each page's text, white space simplified; one "(no PDF)" when the file does not load.
inline QStringList PdfOldalak(const QString &fajl)
{
    QPdfDocument pdf(nullptr);
    if (pdf.load(fajl) != QPdfDocument::Error::None)
        return {QStringLiteral("(no PDF)")};
    QStringList s;
    for (int i = 0; i < pdf.pageCount(); ++i)
        s << pdf.getAllText(i).text().simplified();
    return s;
}

// The pages' texts joined by " | "; their number into `oldalak` (0 when the file does not load).
inline QString PdfSzoveg(const QString &fajl, int *oldalak = nullptr)
{
    const QStringList s = PdfOldalak(fajl);
    if (oldalak)
        *oldalak = s == QStringList{QStringLiteral("(no PDF)")} ? 0 : int(s.size());
    return s.join(QStringLiteral(" | "));
}

} // namespace tb::test
