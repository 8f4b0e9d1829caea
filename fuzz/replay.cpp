// Replays fuzz inputs through the fuzz target without libFuzzer: every file named on the
// command line, and every file in a folder named there. Exit status 0 when all ran; a crash
// or a sanitizer report ends it otherwise.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *adat, size_t meret);

int main(int argc, char **argv)
{
    QStringList fajlok;
    for (int n = 1; n < argc; ++n) {
        const QString ut = QString::fromLocal8Bit(argv[n]);
        if (QFileInfo(ut).isDir()) {
            const QDir dir(ut);
            for (const QString &f : dir.entryList(QDir::Files, QDir::Name))
                fajlok << dir.filePath(f);
        } else {
            fajlok << ut;
        }
    }
    if (fajlok.isEmpty()) {
        std::fprintf(stderr, "replay: no input\n");
        return 2;
    }
    for (const QString &f : fajlok) {
        QFile be(f);
        if (!be.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(f));
            return 2;
        }
        const QByteArray adat = be.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(adat.constData()), std::size_t(adat.size()));
    }
    std::printf("replay: %s inputs ran\n", qPrintable(QString::number(fajlok.size())));
    return 0;
}
