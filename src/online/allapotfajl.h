#pragma once

// The status file that the update server publishes: the newest version of each product, its
// release notes and the system messages addressed to ranges of program builds. The file comes
// from the network and is read as untrusted text: a line that is not exactly of its form is
// ignored, and only the lines of this program's product code count.
//
//   version line     "6|" version                       digits and dots only ("1.0.0.21")
//   detail line      "DETAIL:6|" date "|" text          release notes of the version line after it
//   system message   "SYSMSG:6|" lowest build "-" highest build "|" conditions "|" number "|"
//                    https address or nothing "|" text "|"
//
// The file is UTF-8 (an optional byte-order mark), lines end with LF or CR LF.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>

namespace tb::online {

// The product code of this program in the status file and on the download page.
inline constexpr int TermekKod = 6;

struct VerzioSor
{
    QString verzio;    // as published, digits and dots
    int build = 0;     // its last number
    QString reszletek; // the release notes of the detail line before it; empty when none
};

struct Rendszeruzenet
{
    int buildTol = 0; // the builds it is meant for, both ends included
    int buildIg = 0;
    QString feltetelek; // "NAVBEKOT_1", "NAVBEKOT_0" or empty
    QString szam;       // digits only: it names the "Olvasott uzenet_" setting
    QUrl cim;           // an https address, or empty
    QString szoveg;     // never empty
};

struct AllapotFajl
{
    // The version line with the highest build; none when the file has no well-formed one.
    std::optional<VerzioSor> verzio;
    // In the order of the file.
    QList<Rendszeruzenet> uzenetek;
};

// The file's lines that concern this program. Nothing when the text is not UTF-8.
std::optional<AllapotFajl> AllapotFajlErtelmezes(const QByteArray &tartalom);

// The build number of a version text made of numbers separated by single dots ("1.0.0.21" ->
// 21); nothing for anything else (empty parts, signs, spaces, letters, a number beyond int).
std::optional<int> VerzioBuild(QStringView verzio);

// Whether a system message's conditions hold. "NAVBEKOT_1" holds when the company setting
// "NAVONLINE-USER" is not empty, "NAVBEKOT_0" when it is; an empty field always holds. The
// setting is read through `navOnlineUser` only when a condition needs it.
template <class Olvaso>
bool FeltetelekTeljesulnek(QStringView feltetelek, Olvaso navOnlineUser)
{
    const bool kell1 = feltetelek.contains(u"NAVBEKOT_1");
    const bool kell0 = feltetelek.contains(u"NAVBEKOT_0");
    if (!kell1 && !kell0)
        return true;
    const bool van = !navOnlineUser().isEmpty();
    return (!kell1 || van) && (!kell0 || !van);
}

} // namespace tb::online
