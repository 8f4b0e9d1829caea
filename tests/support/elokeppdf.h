#pragma once

// The preview that opens next saved as a PDF file, as a person does it: "&PDF készítés", the file
// named in the save dialog, the offer to open it declined, the preview closed. For the tests of
// the windows that print (they link the preview's windows target).

#include "ablakteszt.h"
#include "previewform.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"

#include <QFile>

namespace tb::test {

// Answers the preview that opens next; `fajl` is removed first and is where the PDF goes.
inline QString pdfMentesElokepbol(TestEnv &env, ScriptedFileDialogs &fajlok, const QString &fajl)
{
    QFile::remove(fajl);
    fajlok.answers << fajl;
    env.messages().answerNext(MessageService::Answer::No);
    amikorMegnyilik<TPreviewForm>([](TPreviewForm *p) {
        kattint(p, QStringLiteral("PDFExportBtn"));
        kattint(p, QStringLiteral("MegseBtn"));
    });
    return fajl;
}

} // namespace tb::test
