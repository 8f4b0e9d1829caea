/*
 * Fetches one file into memory and reports it with one kesz() signal. start() prepares the request
 * and wires the reply. olvasas() collects the body, megszakitas() aborts with a reason, and
 * befejezes() judges the finished reply. vege() is the one exit: it stops the timer, drops the
 * reply and emits the result. m_kesz makes any later ending a no-op.
 */
#include "letoltes.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace tb::online {

bool MegbizhatoCim(const QUrl &cim)
{
    // Any other scheme is refused, as is plain http to a named host other than "localhost". A host
    // that is not an IP address gives a null QHostAddress, which is not loopback.
    if (!cim.isValid() || cim.host().isEmpty())
        return false;
    if (cim.scheme() == u"https"_s)
        return true;
    return cim.scheme() == u"http"_s &&
           (cim.host() == u"localhost"_s || QHostAddress(cim.host()).isLoopback());
}

KorlatosLetoltes::KorlatosLetoltes(QUrl cim, LetoltesKorlatok korlatok, QObject *parent)
    : QObject(parent), m_cim(std::move(cim)), m_korlatok(korlatok), m_halozat(new QNetworkAccessManager(this))
{
    m_hatarido.setSingleShot(true);
    connect(&m_hatarido, &QTimer::timeout, this,
            [this] { megszakitas(u"no answer within the time limit"_s); });
}

KorlatosLetoltes::~KorlatosLetoltes()
{
    if (m_valasz) {
        // The reply is disconnected first, so the abort's finished() cannot call back into an
        // object being destroyed.
        m_valasz->disconnect(this);
        m_valasz->abort();
    }
}

void KorlatosLetoltes::start()
{
    if (!MegbizhatoCim(m_cim)) {
        // The call is queued, so kesz() comes after start() returns even when nothing is fetched.
        QMetaObject::invokeMethod(
            this,
            [this] {
                vege({false, {}, u"not an https address"_s});
            },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest keres(m_cim);
    // With this policy Qt waits for redirectAllowed() at each redirect. The handler below gives it
    // only for https, and at most five redirects are followed.
    keres.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    keres.setMaximumRedirectsAllowed(5);
    keres.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    keres.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Tallerbox/" TALLERBOX_VERSION));
    m_valasz = m_halozat->get(keres);
    connect(m_valasz, &QNetworkReply::redirected, this, [this](const QUrl &uj) {
        if (uj.scheme() == u"https"_s)
            emit m_valasz->redirectAllowed();
        else
            megszakitas(u"redirected to an address that is not https"_s);
    });
    connect(m_valasz, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant hossz = m_valasz->header(QNetworkRequest::ContentLengthHeader);
        // An announced length over the limit stops the transfer before the body arrives. Without
        // that header, olvasas() keeps the limit.
        if (hossz.isValid() && hossz.toLongLong() > m_korlatok.meret)
            megszakitas(u"the body is larger than the limit"_s);
    });
    connect(m_valasz, &QNetworkReply::readyRead, this, &KorlatosLetoltes::olvasas);
    connect(m_valasz, &QNetworkReply::finished, this, &KorlatosLetoltes::befejezes);
    m_hatarido.start(m_korlatok.ido);
}

void KorlatosLetoltes::olvasas()
{
    if (m_kesz || !m_valasz)
        return;
    // No more than one byte beyond the limit is ever kept.
    m_tartalom += m_valasz->read(m_korlatok.meret + 1 - m_tartalom.size());
    if (m_tartalom.size() > m_korlatok.meret)
        megszakitas(u"the body is larger than the limit"_s);
}

void KorlatosLetoltes::megszakitas(const QString &ok)
{
    if (m_kesz)
        return;
    m_megszakitasOka = ok;
    if (m_valasz)
        m_valasz->abort();
    // abort() may emit finished() at once, and befejezes() then ends the download with the stored
    // reason. This check keeps vege() from running twice.
    if (!m_kesz)
        vege({false, {}, ok});
}

void KorlatosLetoltes::befejezes()
{
    if (m_kesz)
        return;
    if (!m_megszakitasOka.isEmpty()) {
        vege({false, {}, m_megszakitasOka});
        return;
    }
    if (m_valasz->error() != QNetworkReply::NoError) {
        vege({false, {}, m_valasz->errorString()});
        return;
    }
    const int allapot = m_valasz->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (allapot != 200) {
        vege({false, {}, u"HTTP status "_s + QString::number(allapot)});
        return;
    }
    // Bytes still unread at finished() are taken now, and they may yet push the body past the
    // limit.
    olvasas();
    if (!m_kesz)
        vege({true, m_tartalom, {}});
}

void KorlatosLetoltes::vege(LetoltesEredmeny eredmeny)
{
    m_kesz = true;
    m_hatarido.stop();
    // The result holds its own copy of the body, so the buffer can be cleared here.
    m_tartalom.clear();
    if (m_valasz) {
        m_valasz->disconnect(this);
        m_valasz->deleteLater();
        m_valasz.clear();
    }
    emit kesz(eredmeny);
}

} // namespace tb::online
