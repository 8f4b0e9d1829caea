/*
 * Parses a UTF-8 status file line by line into an AllapotFajl. Lines with the "DETAIL:" prefix
 * carry release notes, lines with "SYSMSG:" carry system messages, and any other line may be a
 * version line of the form "code|version". Lines with another product code, or that are malformed,
 * are skipped silently. Invalid UTF-8 rejects the whole file, while empty content gives an empty
 * AllapotFajl.
 */
#include "allapotfajl.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace tb::online {

namespace {

// Each kind of line is compared against this, as its first field, to select the lines that belong
// to this product.
const QString Kod = QString::number(TermekKod);
constexpr QStringView ReszletElotag = u"DETAIL:";
constexpr QStringView UzenetElotag = u"SYSMSG:";

// Decimal digits only, at most nine of them, so that the number always fits an int.
std::optional<int> Szamjegyek(QStringView s)
{
    if (s.isEmpty() || s.size() > 9)
        return std::nullopt;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return s.toInt();
}

// The notes attached to a version are the last valid DETAIL line that appeared before it in the
// file.
std::optional<VerzioSor> VerzioSorbol(QStringView sor, const QString &reszletek)
{
    const QList<QStringView> mezok = sor.split(u'|');
    if (mezok.size() != 2 || mezok[0] != Kod)
        return std::nullopt;
    const std::optional<int> build = VerzioBuild(mezok[1]);
    if (!build)
        return std::nullopt;
    return VerzioSor{mezok[1].toString(), *build, reszletek};
}

// The release notes: "|" characters removed, "<br>" a line break.
std::optional<QString> ReszletSorbol(QStringView sor)
{
    // Field 1 is ignored, and the fields from index 2 onward are joined without separators;
    // "DETAIL:code|x|a|b" gives "ab".
    const QList<QStringView> mezok = sor.sliced(ReszletElotag.size()).split(u'|');
    if (mezok.size() < 3 || mezok[0] != Kod)
        return std::nullopt;
    QString szoveg;
    for (const QStringView m : mezok.sliced(2))
        szoveg += m;
    return szoveg.replace(u"<br>"_s, u"\n"_s);
}

std::optional<Rendszeruzenet> UzenetSorbol(QStringView sor)
{
    QList<QStringView> mezok = sor.sliced(UzenetElotag.size()).split(u'|');
    // The closing "|" may be missing; nothing may follow it.
    if (mezok.size() == 7 && mezok[6].isEmpty())
        mezok.removeLast();
    // Accepts exactly six fields: code, range, text, digits, an optional https link and a text
    // that is not blank.
    if (mezok.size() != 6 || mezok[0] != Kod)
        return std::nullopt;
    // A range such as "100-200" gives tol 100 and ig 200; the order of the two numbers is not
    // checked.
    const QList<QStringView> tartomany = mezok[1].split(u'-');
    if (tartomany.size() != 2)
        return std::nullopt;
    const std::optional<int> tol = Szamjegyek(tartomany[0]);
    const std::optional<int> ig = Szamjegyek(tartomany[1]);
    if (!tol || !ig || !Szamjegyek(mezok[3]) || mezok[5].trimmed().isEmpty())
        return std::nullopt;
    QUrl cim;
    if (!mezok[4].isEmpty()) {
        cim = QUrl(mezok[4].toString(), QUrl::StrictMode);
        if (!cim.isValid() || cim.scheme() != u"https"_s || cim.host().isEmpty())
            return std::nullopt;
    }
    return Rendszeruzenet{*tol, *ig, mezok[2].toString(), mezok[3].toString(), cim, mezok[5].toString()};
}

} // namespace

// Each dot-separated part must be digits, and the build is the last part: "1.2.345" gives 345,
// while "" or "1..2" gives nullopt.
std::optional<int> VerzioBuild(QStringView verzio)
{
    std::optional<int> build;
    for (const QStringView resz : verzio.split(u'.')) {
        build = Szamjegyek(resz);
        if (!build)
            return std::nullopt;
    }
    return build;
}

std::optional<AllapotFajl> AllapotFajlErtelmezes(const QByteArray &tartalom)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString szoveg = utf8.decode(tartalom);
    if (utf8.hasError())
        return std::nullopt;

    AllapotFajl fajl;
    QString reszletek;
    for (QStringView sor : QStringView(szoveg).split(u'\n')) {
        // Handles CRLF line endings.
        if (sor.endsWith(u'\r'))
            sor.chop(1);
        if (sor.startsWith(ReszletElotag)) {
            if (const std::optional<QString> r = ReszletSorbol(sor))
                reszletek = *r;
        } else if (sor.startsWith(UzenetElotag)) {
            if (std::optional<Rendszeruzenet> u = UzenetSorbol(sor))
                fajl.uzenetek.append(std::move(*u));
        } else if (std::optional<VerzioSor> v = VerzioSorbol(sor, reszletek)) {
            // The highest build wins, and on a tie the earlier line is kept along with the notes
            // it was given.
            if (!fajl.verzio || v->build > fajl.verzio->build)
                fajl.verzio = std::move(v);
        }
    }
    return fajl;
}

} // namespace tb::online
