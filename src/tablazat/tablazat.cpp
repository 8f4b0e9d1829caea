/*
 * Carries a worksheet read by a separate reader process back to the caller as a binary QDataStream
 * message, and runs that process. MunkalapKodolas writes the message that MunkalapDekodolas reads
 * back, checking every count, type and position against the request and the limits.
 * OlvasoArgumentumok and OlvasoArgumentumokbol form and parse the reader's fixed 8-argument
 * command line. ElkulonitettOlvaso::olvas checks the file, starts the reader with resource limits,
 * collects its standard output under a deadline and a size cap, and decodes it.
 */
#include "tablazat.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QSet>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace tb::tablazat {

namespace {

// First field of every message. Decoding rejects any other value.
constexpr quint32 Jel = 0x54425431; // "TBT1"

// Length-prefixed UTF-8: a 32-bit byte count, then the raw bytes.
void szovegIras(QDataStream &ki, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    ki << quint32(utf8.size());
    ki.writeRawData(utf8.constData(), int(utf8.size()));
}

bool szovegOlvasas(QDataStream &be, QString &s, int maxHossz)
{
    quint32 hossz = 0;
    be >> hossz;
    // The claimed length is compared with the bytes still in the device before anything is
    // allocated, so a huge length cannot force a large allocation.
    if (be.status() != QDataStream::Ok || hossz > quint32(be.device()->bytesAvailable()))
        return false;
    QByteArray utf8(qsizetype(hossz), Qt::Uninitialized);
    if (be.readRawData(utf8.data(), int(hossz)) != int(hossz))
        return false;
    s = QString::fromUtf8(utf8);
    // Truncation counts UTF-16 units of the decoded string, not bytes.
    if (s.size() > maxHossz)
        s.truncate(maxHossz);
    return true;
}

} // namespace

Cella Munkalap::cella(int sor, int oszlop) const
{
    const auto it = cellak.find({sor, oszlop});
    // A position without an entry reads as an empty cell.
    return it == cellak.end() ? Cella{} : it->second;
}

QString OlvasasHibaUzenet(OlvasasHiba hiba)
{
    switch (hiba) {
    case OlvasasHiba::Nincs:
        return {};
    case OlvasasHiba::Ures:
        return u"A megadott fájl üres, nem tartalmaz táblázatot!"_s;
    case OlvasasHiba::NemMunkafuzet:
        return u"A megadott fájl nem olvasható táblázat: nem Excel (XLS, XLSX) vagy OpenDocument (ODS) "
               u"munkafüzet, vagy sérült!"_s;
    case OlvasasHiba::TulNagyFajl:
        return u"A megadott fájl túl nagy ahhoz, hogy táblázatként beolvassa a program!"_s;
    case OlvasasHiba::Korlat:
        return u"A táblázat beolvasása leállt, mert a fájl a megengedettnél több memóriát vagy cellát "
               u"igényelne. A fájl valószínűleg sérült vagy szándékosan hibás!"_s;
    case OlvasasHiba::Idotullepes:
        return u"A táblázat beolvasása leállt, mert túl sokáig tartott. A fájl valószínűleg sérült vagy "
               u"szándékosan hibás!"_s;
    case OlvasasHiba::Osszeomlas:
        return u"A táblázat beolvasása hibával leállt. A fájl valószínűleg sérült vagy szándékosan hibás!"_s;
    case OlvasasHiba::NemIndithato:
        return u"A táblázatolvasó segédprogram nem indítható el, telepítse újra a programot!"_s;
    case OlvasasHiba::NemTalalhato:
        return u"A megadott fájl nem található!"_s;
    case OlvasasHiba::NemOlvashato:
        return u"A megadott fájl nem olvasható: nincs hozzá olvasási joga!"_s;
    }
    return {};
}

QByteArray MunkalapKodolas(const OlvasasEredmeny &eredmeny)
{
    QByteArray adat;
    QDataStream ki(&adat, QIODevice::WriteOnly);
    ki.setVersion(QDataStream::Qt_6_0);
    const Munkalap &lap = eredmeny.lap;
    // Header: marker, error code, 1904 flag, row and column counts, cell count. Each cell follows
    // as row, column, type and a payload that depends on the type. The cells come in map order,
    // sorted by row and then column.
    ki << Jel << quint8(eredmeny.hiba) << quint8(lap.datum1904 ? 1 : 0) << qint32(lap.sorok)
       << qint32(lap.oszlopok) << quint32(lap.cellak.size());
    for (const auto &[hely, c] : lap.cellak) {
        ki << qint32(hely.first) << qint32(hely.second) << quint8(c.tipus);
        switch (c.tipus) {
        case Cella::Tipus::Ures:
            break;
        case Cella::Tipus::Szam:
            ki << c.szam;
            break;
        case Cella::Tipus::Szoveg:
        case Cella::Tipus::Hiba:
            szovegIras(ki, c.szoveg);
            break;
        case Cella::Tipus::Datum:
            // A date travels as its Julian day number, in 64 bits.
            ki << c.datum.toJulianDay();
            break;
        case Cella::Tipus::Logikai:
            ki << quint8(c.logikai ? 1 : 0);
            break;
        }
    }
    return adat;
}

std::optional<OlvasasEredmeny> MunkalapDekodolas(const QByteArray &adat, const Keres &keres,
                                                 const Korlatok &korlatok)
{
    QDataStream be(adat);
    be.setVersion(QDataStream::Qt_6_0);
    quint32 jel = 0;
    quint8 hiba = 0, d1904 = 0;
    qint32 sorok = 0, oszlopok = 0;
    quint32 darab = 0;
    be >> jel >> hiba >> d1904 >> sorok >> oszlopok >> darab;
    // An error code above NemOlvashato, a flag other than 0 or 1, or a negative size rejects the
    // message.
    if (be.status() != QDataStream::Ok || jel != Jel || hiba > quint8(OlvasasHiba::NemOlvashato) ||
        d1904 > 1 || sorok < 0 || oszlopok < 0)
        return std::nullopt;
    OlvasasEredmeny e;
    e.hiba = OlvasasHiba(hiba);
    e.lap.datum1904 = d1904 == 1;
    e.lap.sorok = sorok;
    e.lap.oszlopok = oszlopok;
    // A result carrying an error must have no cells and nothing after its header.
    if (!e.ok())
        return darab == 0 && be.atEnd() ? std::optional(e) : std::nullopt;
    const QSet<int> oszlopSet(keres.oszlopok.begin(), keres.oszlopok.end());
    // Each cell takes at least 9 bytes: a count beyond what is left is a lie.
    if (qint64(darab) > korlatok.cellak || qint64(darab) * 9 > be.device()->bytesAvailable())
        return std::nullopt;
    for (quint32 n = 0; n < darab; ++n) {
        qint32 sor = 0, oszlop = 0;
        quint8 tipus = 0;
        be >> sor >> oszlop >> tipus;
        if (be.status() != QDataStream::Ok || tipus > quint8(Cella::Tipus::Hiba))
            return std::nullopt;
        // A cell outside the requested rows or columns rejects the whole message, not just that
        // cell.
        if (sor < keres.elsoSor || sor > keres.utolsoSor || !oszlopSet.contains(oszlop))
            return std::nullopt;
        Cella c;
        c.tipus = Cella::Tipus(tipus);
        switch (c.tipus) {
        case Cella::Tipus::Ures:
            break;
        case Cella::Tipus::Szam:
            be >> c.szam;
            break;
        case Cella::Tipus::Szoveg:
        case Cella::Tipus::Hiba:
            if (!szovegOlvasas(be, c.szoveg, korlatok.szovegHossz))
                return std::nullopt;
            break;
        case Cella::Tipus::Datum: {
            qint64 jd = 0;
            be >> jd;
            // A Julian day that makes no valid date rejects the message.
            c.datum = QDate::fromJulianDay(jd);
            if (!c.datum.isValid())
                return std::nullopt;
            break;
        }
        case Cella::Tipus::Logikai: {
            quint8 l = 0;
            be >> l;
            c.logikai = l != 0;
            break;
        }
        }
        if (be.status() != QDataStream::Ok)
            return std::nullopt;
        // A second cell at the same position rejects the message.
        if (!e.lap.cellak.emplace(std::pair<int, int>(sor, oszlop), std::move(c)).second)
            return std::nullopt;
    }
    // Bytes left after the last cell reject the message.
    if (!be.atEnd())
        return std::nullopt;
    return e;
}

QStringList OlvasoArgumentumok(const OlvasoKeres &k)
{
    QStringList oszlopok;
    for (int o : k.keres.oszlopok)
        oszlopok << QString::number(o);
    // The order is fixed: first row, last row, comma-joined columns, file size limit, cell limit,
    // text length limit, "--", file. An empty column list gives an empty third argument.
    return {QString::number(k.keres.elsoSor),
            QString::number(k.keres.utolsoSor),
            oszlopok.join(u','),
            QString::number(k.korlatok.fajlMeret),
            QString::number(k.korlatok.cellak),
            QString::number(k.korlatok.szovegHossz),
            u"--"_s,
            k.fajl};
}

std::optional<OlvasoKeres> OlvasoArgumentumokbol(const QStringList &a)
{
    // Exactly 8 arguments, with "--" in the seventh place.
    if (a.size() != 8 || a.at(6) != u"--"_s)
        return std::nullopt;
    OlvasoKeres k;
    bool ok[6] = {};
    k.keres.elsoSor = a.at(0).toInt(&ok[0]);
    k.keres.utolsoSor = a.at(1).toInt(&ok[1]);
    k.korlatok.fajlMeret = a.at(3).toLongLong(&ok[2]);
    k.korlatok.cellak = a.at(4).toLongLong(&ok[3]);
    k.korlatok.szovegHossz = a.at(5).toInt(&ok[4]);
    ok[5] = true;
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    // The first row must be at least 1, and no limit may be negative.
    if (k.keres.elsoSor < 1 || k.korlatok.fajlMeret < 0 || k.korlatok.cellak < 0 ||
        k.korlatok.szovegHossz < 0)
        return std::nullopt;
    if (!a.at(2).isEmpty()) {
        for (const QString &o : a.at(2).split(u',')) {
            bool jo = false;
            const int n = o.toInt(&jo);
            // Column indexes run from 0 to 16383. A malformed entry rejects the whole command
            // line.
            if (!jo || n < 0 || n > 16383)
                return std::nullopt;
            k.keres.oszlopok << n;
        }
    }
    k.fajl = a.at(7);
    return k;
}

ElkulonitettOlvaso::ElkulonitettOlvaso(QString program, Korlatok korlatok)
    : m_program(std::move(program)), m_korlatok(korlatok)
{
}

QString ElkulonitettOlvaso::OlvasoProgram()
{
    // An executable in ../libexec/tallerbox/ next to the application directory is preferred.
    // Otherwise the reader is expected beside the application itself.
    const QString nev = QString::fromLatin1(OlvasoProgramNev);
    const QDir dir(QCoreApplication::applicationDirPath());
    const QString telepitett = dir.filePath(u"../libexec/tallerbox/"_s + nev);
    if (QFileInfo(telepitett).isExecutable())
        return QDir::cleanPath(telepitett);
    return dir.filePath(nev);
}

OlvasasEredmeny ElkulonitettOlvaso::olvas(const QString &fajl, const Keres &keres)
{
    // The file is checked before any process is started, in this order: missing, unreadable,
    // empty, too large.
    const QFileInfo info(fajl);
    if (!info.isFile())
        return {OlvasasHiba::NemTalalhato, {}};
    if (!info.isReadable())
        return {OlvasasHiba::NemOlvashato, {}};
    if (info.size() == 0)
        return {OlvasasHiba::Ures, {}};
    if (info.size() > m_korlatok.fajlMeret)
        return {OlvasasHiba::TulNagyFajl, {}};

    QProcess p;
    p.setProgram(m_program);
    p.setArguments(OlvasoArgumentumok({info.absoluteFilePath(), keres, m_korlatok}));
    // The reader gets no input, and its error output is discarded. Only its standard output is
    // read.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    const Korlatok k = m_korlatok;
    // The lambda keeps its own copy of the limits for use in the child.
    p.setChildProcessModifier([k] {
        // Runs in the child between fork and exec: only async-signal-safe calls.
        const auto korlat = [](int mi, rlim_t ertek) {
            const rlimit r{ertek, ertek};
            setrlimit(mi, &r);
        };
        // Caps address space at the memory limit and processor time at the time limit, in seconds.
        // An allocation past the cap fails in the child.
        korlat(RLIMIT_AS, rlim_t(k.memoria));
        korlat(RLIMIT_CPU, rlim_t(k.idoMp));
        korlat(RLIMIT_FSIZE, 0); // the reader writes no file
        korlat(RLIMIT_CORE, 0);
    });
#endif
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000))
        return {OlvasasHiba::NemIndithato, {}};
    QByteArray kimenet;
    // Read while waiting; stop a reader that talks beyond any sensible answer.
    const qint64 maxKimenet = m_korlatok.cellak * 64 + (qint64(m_korlatok.szovegHossz) * 4 + 64) * 64;
    // The wall-clock deadline has the same number of seconds as the processor-time limit.
    QDeadlineTimer hatarido(qint64(m_korlatok.idoMp) * 1000);
    while (p.state() != QProcess::NotRunning) {
        if (hatarido.hasExpired()) {
            p.kill();
            p.waitForFinished(5000);
            return {OlvasasHiba::Idotullepes, {}};
        }
        // Waits at most 200 ms per round, so the deadline and the output size are checked often.
        p.waitForReadyRead(int(qMin<qint64>(hatarido.remainingTime(), 200)));
        kimenet += p.readAllStandardOutput();
        if (kimenet.size() > maxKimenet) {
            p.kill();
            p.waitForFinished(5000);
            return {OlvasasHiba::Korlat, {}};
        }
    }
    // Picks up what the reader wrote just before it exited.
    kimenet += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit) {
#ifdef Q_OS_UNIX
        // The processor-time limit ends the reader with SIGXCPU (then SIGKILL).
        if (p.exitCode() == SIGXCPU || p.exitCode() == SIGKILL)
            return {OlvasasHiba::Idotullepes, {}};
#endif
        return {OlvasasHiba::Osszeomlas, {}};
    }
    // A normal exit with a nonzero code also counts as a crash.
    if (p.exitCode() != 0)
        return {OlvasasHiba::Osszeomlas, {}};
    // Output that does not decode is a crash. Otherwise the decoded result is returned, including
    // an error that the reader reported itself.
    std::optional<OlvasasEredmeny> e = MunkalapDekodolas(kimenet, keres, m_korlatok);
    if (!e)
        return {OlvasasHiba::Osszeomlas, {}};
    return *e;
}

} // namespace tb::tablazat
