#pragma once

// The text of a PDF file as a standard tool reads it (poppler's pdftotext, the tool behind most
// desktop PDF viewers' search and copy): what a user finds and copies.

#include <QString>

namespace tb::test {

// The whole file's text, pages one after another; a null text when the tool is missing or
// cannot read the file.
QString PdftotextSzoveg(const QString &fajl);

} // namespace tb::test
