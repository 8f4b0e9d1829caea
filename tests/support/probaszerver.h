#pragma once

// A scripted HTTP server on 127.0.0.1 for the tests of the update check. Each path answers as
// the test sets it (by default 404); it records every connection and every path asked for.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace tb::test {

class ProbaSzerver final : public QObject
{
public:
    struct Valasz
    {
        Valasz(int allapot_ = 200, QByteArray tartalom_ = {})
            : allapot(allapot_), tartalom(std::move(tartalom_))
        {
        }
        // Reads the request and never answers.
        static Valasz hallgatag()
        {
            Valasz v;
            v.hallgat = true;
            return v;
        }
        Valasz fejleccel(const QByteArray &nev, const QByteArray &ertek) const
        {
            Valasz v = *this;
            v.fejlecek.append({nev, ertek});
            return v;
        }
        // Without Content-Length: the body ends when the connection closes.
        Valasz hosszNelkul() const
        {
            Valasz v = *this;
            v.hosszMegadva = false;
            return v;
        }

        int allapot;
        QByteArray tartalom;
        QList<QPair<QByteArray, QByteArray>> fejlecek; // extra header lines
        bool hosszMegadva = true;
        bool hallgat = false;
    };

    // The address of the update server's status file on this server.
    static constexpr QStringView AllapotFajlUtvonal = u"/letoltes/frissitesek/!fajlinfo.txt";

    ProbaSzerver();
    ~ProbaSzerver() override;

    // "http://127.0.0.1:<port>/".
    QUrl cim() const;
    void valasz(const QString &utvonal, Valasz v) { m_valaszok.insert(utvonal, std::move(v)); }
    // The status file with this text (status 200).
    void allapotFajl(const QByteArray &tartalom) { valasz(AllapotFajlUtvonal.toString(), {200, tartalom}); }

    int kapcsolatok() const { return m_kapcsolatok; }
    const QStringList &keresek() const { return m_keresek; }

private:
    void kapcsolat();
    void olvasas(QTcpSocket *s);

    QTcpServer m_szerver;
    QHash<QString, Valasz> m_valaszok;
    QList<QPointer<QTcpSocket>> m_nyitva;
    int m_kapcsolatok = 0;
    QStringList m_keresek;
};

} // namespace tb::test
