/*
 * Turns a login password into a stored string of scheme, iteration count, salt and key joined by
 * '$', and checks a typed password against such a string. hash and verify both start from
 * normalise, so trailing spaces and whatever hungarian::fold folds away never change the outcome.
 * verify takes the iteration count and salt from the stored string itself, and compares a
 * non-empty value without the scheme prefix as normalised text.
 */
#include "password.h"

#include "hungarian.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace tb::password {

namespace {

const QString Scheme = u"pbkdf2-sha256"_s;
constexpr int Iterations = 120000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray derive(const QString &normalised, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, normalised.toUtf8(), salt,
                                              iterations, HashBytes);
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString normalise(const QString &password)
{
    QString s = password;
    // Only U+0020 is cut, and only at the end: "  ab  " becomes "  ab".
    while (s.endsWith(u' '))
        s.chop(1);
    return hungarian::fold(s);
}

QString hash(const QString &password)
{
    const QString n = normalise(password);
    if (n.isEmpty())
        return {};
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derive(n, salt, Iterations);
    // 16 salt bytes give 24 Base64 characters and 32 key bytes give 44; Base64 has no '$', so
    // verify splits this into exactly four parts.
    return Scheme + u'$' + QString::number(Iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

bool verify(const QString &password, const QString &stored)
{
    const QString n = normalise(password);
    if (stored.isEmpty())
        return n.isEmpty();
    if (needsRehash(stored))
        return n == normalise(stored);
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    return equalConstantTime(derive(n, salt, iterations), expected);
}

bool needsRehash(const QString &stored)
{
    return !stored.isEmpty() && !stored.startsWith(Scheme + u'$');
}

} // namespace tb::password
