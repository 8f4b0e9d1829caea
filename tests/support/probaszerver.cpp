/*
 * Listens on a free localhost port and tracks each accepted socket, sending its reads to olvasas.
 * olvasas gathers the request until the blank line that ends the headers, answers once from the
 * path's scripted Valasz, and then closes the connection.
 */
#include "probaszerver.h"

#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

ProbaSzerver::ProbaSzerver()
{
    if (!m_szerver.listen(QHostAddress::LocalHost))
        qFatal("the test server cannot listen on 127.0.0.1");
    connect(&m_szerver, &QTcpServer::newConnection, this, &ProbaSzerver::kapcsolat);
}

ProbaSzerver::~ProbaSzerver()
{
    // QPointer becomes null for sockets already deleted after disconnecting, so only live ones are
    // aborted.
    for (const QPointer<QTcpSocket> &s : std::as_const(m_nyitva)) {
        if (s)
            s->abort();
    }
}

QUrl ProbaSzerver::cim() const
{
    return QUrl(u"http://127.0.0.1:"_s + QString::number(m_szerver.serverPort()) + u"/"_s);
}

void ProbaSzerver::kapcsolat()
{
    while (QTcpSocket *s = m_szerver.nextPendingConnection()) {
        ++m_kapcsolatok;
        m_nyitva.append(s);
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { olvasas(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void ProbaSzerver::olvasas(QTcpSocket *s)
{
    // Request bytes build up across reads in the "keres" property; once "valaszolt" is set, later
    // reads are ignored.
    QByteArray keres = s->property("keres").toByteArray() + s->readAll();
    s->setProperty("keres", keres);
    if (!keres.contains("\r\n\r\n") || s->property("valaszolt").toBool())
        return;
    s->setProperty("valaszolt", true);
    // "GET /path HTTP/1.1"
    const QList<QByteArray> elsoSor = keres.left(keres.indexOf("\r\n")).split(' ');
    // Example: "GET /a%20b HTTP/1.1" records "/a b"; an unscripted path gets a 404.
    const QString utvonal = elsoSor.size() > 1 ? QUrl::fromPercentEncoding(elsoSor[1]) : QString();
    m_keresek << utvonal;
    const Valasz v = m_valaszok.value(utvonal, Valasz{404, "<html>nincs</html>"});
    // A silent answer leaves the connection open with no reply.
    if (v.hallgat)
        return;
    QByteArray fej = "HTTP/1.1 " + QByteArray::number(v.allapot) + " X\r\nConnection: close\r\n";
    if (v.hosszMegadva)
        fej += "Content-Length: " + QByteArray::number(v.tartalom.size()) + "\r\n";
    for (const auto &[nev, ertek] : v.fejlecek)
        fej += nev + ": " + ertek + "\r\n";
    s->write(fej + "\r\n");
    s->write(v.tartalom);
    s->disconnectFromHost();
}

} // namespace tb::test
