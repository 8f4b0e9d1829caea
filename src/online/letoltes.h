#pragma once

// One small file fetched over HTTPS, with limits: the whole transfer must end within a time
// limit, the body may not grow beyond a size limit, only the status 200 counts as success, and a
// redirect is followed only to an https address. Nothing is written to disk: the body is kept in
// memory for the caller.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace tb::online {

struct LetoltesKorlatok
{
    std::chrono::milliseconds ido{10000}; // the whole transfer, redirects included
    qint64 meret = 64 * 1024;             // bytes of the body
};

struct LetoltesEredmeny
{
    bool sikeres = false;
    QByteArray tartalom; // the body, when successful
    QString hiba;        // why not, for the curious; never shown as the server sent it
};

// Whether an address may serve the files: https to any host; plain http only to this computer
// (the loopback addresses and "localhost"), where no network lies between.
bool MegbizhatoCim(const QUrl &cim);

// Fetches `cim` once started; kesz() is emitted exactly once, after start() has returned.
class KorlatosLetoltes final : public QObject
{
    Q_OBJECT
public:
    explicit KorlatosLetoltes(QUrl cim, LetoltesKorlatok korlatok = {}, QObject *parent = nullptr);
    ~KorlatosLetoltes() override;

    void start();

signals:
    void kesz(const tb::online::LetoltesEredmeny &eredmeny);

private:
    void olvasas();
    void megszakitas(const QString &ok);
    void befejezes();
    void vege(LetoltesEredmeny eredmeny);

    QUrl m_cim;
    LetoltesKorlatok m_korlatok;
    QNetworkAccessManager *m_halozat;
    QPointer<QNetworkReply> m_valasz;
    QTimer m_hatarido;
    QByteArray m_tartalom;
    QString m_megszakitasOka;
    bool m_kesz = false;
};

} // namespace tb::online
