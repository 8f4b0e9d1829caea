/*
 * Reads and writes a small sectioned text file of key=value lines, with section and key names
 * matched case-insensitively. elemzes() turns bytes into the in-memory sections, szoveg() turns
 * them back into UTF-8 text, and olvasas() and iras() put a file around the two. beallit() and
 * ertek() work on the sections in between, each taking the first section and key that match, and
 * the file order is kept throughout.
 */
#include "inifajl.h"

#include <QFile>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

bool egyezik(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line per entry: line breaks inside a value would start a new line of the file.
QString egySoros(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

} // namespace

IniFajl::Szakasz *IniFajl::szakasz(const QString &nev)
{
    for (Szakasz &sz : m_szakaszok)
        if (egyezik(sz.nev, nev))
            return &sz;
    return nullptr;
}

const IniFajl::Szakasz *IniFajl::szakasz(const QString &nev) const
{
    // Reuses the non-const lookup, so both find the same first matching section.
    return const_cast<IniFajl *>(this)->szakasz(nev);
}

void IniFajl::beallit(const QString &szakaszNev, const QString &kulcs, const QString &ertek)
{
    Szakasz *sz = szakasz(szakaszNev);
    if (!sz) {
        // The pointer is taken after the append, so it points at the new element.
        m_szakaszok.append({szakaszNev, {}});
        sz = &m_szakaszok.last();
    }
    for (Sor &sor : sz->sorok)
        if (egyezik(sor.first, kulcs)) {
            // A key that already exists keeps its place and takes the new value.
            sor.second = ertek;
            return;
        }
    sz->sorok.append({kulcs, ertek});
}

QString IniFajl::ertek(const QString &szakaszNev, const QString &kulcs, const QString &alap) const
{
    // A key that is present with an empty value returns empty, not `alap`.
    if (const Szakasz *sz = szakasz(szakaszNev))
        for (const Sor &sor : sz->sorok)
            if (egyezik(sor.first, kulcs))
                return sor.second.trimmed();
    return alap;
}

QList<IniFajl::Sor> IniFajl::sorok(const QString &szakaszNev) const
{
    const Szakasz *sz = szakasz(szakaszNev);
    return sz ? sz->sorok : QList<Sor>{};
}

QByteArray IniFajl::szoveg() const
{
    QString s;
    for (const Szakasz &sz : m_szakaszok) {
        s += u'[' + egySoros(sz.nev) + u"]\n"_s;
        for (const Sor &sor : sz.sorok)
            s += egySoros(sor.first) + u'=' + egySoros(sor.second) + u'\n';
        s += u'\n';
    }
    return s.toUtf8();
}

IniFajl IniFajl::elemzes(const QByteArray &szoveg)
{
    IniFajl ini;
    QString aktualis;
    bool vanSzakasz = false;
    QByteArray adat = szoveg;
    // The UTF-8 byte order mark is dropped so that it does not stick to the first line.
    if (adat.startsWith("\xEF\xBB\xBF"))
        adat.remove(0, 3);
    for (const QString &nyers : QString::fromUtf8(adat).split(u'\n')) {
        // Trimming also removes the '\r' of Windows line ends.
        const QString sor = nyers.trimmed();
        if (sor.isEmpty() || sor.startsWith(u';'))
            continue;
        if (sor.startsWith(u'[') && sor.endsWith(u']')) {
            aktualis = sor.mid(1, sor.size() - 2).trimmed();
            vanSzakasz = true;
            // A repeated header, in any letter case, adds its lines to the first section of that
            // name.
            if (!ini.szakasz(aktualis))
                ini.m_szakaszok.append({aktualis, {}});
            continue;
        }
        const qsizetype egyenlo = sor.indexOf(u'=');
        // Skips lines before any section and lines with no key before '='. The split is at the
        // first '=', so a value may hold more of them.
        if (!vanSzakasz || egyenlo <= 0)
            continue;
        ini.szakasz(aktualis)->sorok.append({sor.left(egyenlo).trimmed(), sor.mid(egyenlo + 1).trimmed()});
    }
    return ini;
}

std::optional<IniFajl> IniFajl::olvasas(const QString &fajl)
{
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An information file is a few hundred bytes; anything far larger is not one.
    constexpr qint64 Legfeljebb = 1 << 20;
    if (f.size() > Legfeljebb)
        return std::nullopt;
    const QByteArray adat = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return elemzes(adat);
}

bool IniFajl::iras(const QString &fajl, QString *hiba) const
{
    QSaveFile f(fajl);
    // QSaveFile replaces the file only on commit(), so a failed write leaves the old file as it
    // was.
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(szoveg()) >= 0 && f.commit();
    if (!ok && hiba)
        *hiba = f.errorString();
    return ok;
}

} // namespace tb
