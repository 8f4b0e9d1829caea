#include "money.h"

#include <QtNumeric>

namespace tb {

namespace {

constexpr int Decimals = 4;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// Space, no-break space and narrow no-break space all group thousands.
bool isSpaceGroupSeparator(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The whole part of an amount with optional thousands grouping: the first group has one to three
// digits, every further group exactly three, and only one kind of separator is used ("." counts
// as a separator only when `dotGroups` is set). Empty text reads as 0 with `digits` left at 0.
std::optional<qint64> parseWholePart(QStringView text, bool dotGroups, int &digits)
{
    enum class Separator
    {
        None,
        Space,
        Dot
    };
    Separator used = Separator::None;
    qint64 whole = 0;
    int groupLength = 0;
    digits = 0;
    for (const QChar c : text) {
        if (isDigit(c)) {
            whole = whole * 10 + digitValue(c);
            if (whole > Money::MaxWhole)
                return std::nullopt;
            ++groupLength;
            ++digits;
            continue;
        }
        Separator kind = Separator::None;
        if (isSpaceGroupSeparator(c))
            kind = Separator::Space;
        else if (dotGroups && c == u'.')
            kind = Separator::Dot;
        if (kind == Separator::None)
            return std::nullopt;
        if (used == Separator::None) {
            if (groupLength < 1 || groupLength > 3)
                return std::nullopt;
        } else if (kind != used || groupLength != 3) {
            return std::nullopt;
        }
        used = kind;
        groupLength = 0;
    }
    if (used != Separator::None && groupLength != 3)
        return std::nullopt;
    return whole;
}

// The decimals as ten-thousandths. Digits beyond the fourth must be zeros.
std::optional<qint64> parseFraction(QStringView text, int &digits)
{
    qint64 fraction = 0;
    digits = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        if (digits < Decimals)
            fraction = fraction * 10 + digitValue(c);
        else if (c != u'0')
            return std::nullopt;
        ++digits;
    }
    for (int i = digits; i < Decimals; ++i)
        fraction *= 10;
    return fraction;
}

quint64 magnitude(qint64 value)
{
    // The negation is done in unsigned arithmetic, so the most negative qint64 is fine too.
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

} // namespace

void Money::throwOverflow()
{
    throw MoneyOverflow("Az összeg kívül esik a kezelhető tartományon.");
}

Money Money::fromForint(qint64 whole)
{
    if (whole > MaxWhole || whole < -MaxWhole)
        throwOverflow();
    return Money(whole * Scale);
}

std::optional<Money> Money::checkedAdd(Money other) const
{
    qint64 result = 0;
    if (qAddOverflow(m_raw, other.m_raw, &result) || result < MinRaw)
        return std::nullopt;
    return Money(result);
}

std::optional<Money> Money::checkedSub(Money other) const
{
    qint64 result = 0;
    if (qSubOverflow(m_raw, other.m_raw, &result) || result < MinRaw)
        return std::nullopt;
    return Money(result);
}

std::optional<Money> Money::checkedMul(qint64 factor) const
{
    qint64 result = 0;
    if (qMulOverflow(m_raw, factor, &result) || result < MinRaw)
        return std::nullopt;
    return Money(result);
}

std::optional<Money> Money::checkedDiv(qint64 divisor) const
{
    if (divisor == 0)
        return std::nullopt;
    const quint64 dividend = magnitude(m_raw);
    const quint64 absDivisor = magnitude(divisor);
    quint64 quotient = dividend / absDivisor;
    const quint64 remainder = dividend % absDivisor;
    // Half away from zero: round up when 2 * remainder >= divisor (written so it cannot overflow).
    if (remainder >= absDivisor - remainder)
        ++quotient;
    // |quotient| <= |m_raw| <= MaxRaw: with a divisor of 1 nothing is rounded, otherwise the
    // quotient is at most half the dividend.
    const auto result = static_cast<qint64>(quotient);
    return Money((m_raw < 0) != (divisor < 0) ? -result : result);
}

Money &Money::operator+=(Money other)
{
    const auto result = checkedAdd(other);
    if (!result)
        throwOverflow();
    return *this = *result;
}

Money &Money::operator-=(Money other)
{
    const auto result = checkedSub(other);
    if (!result)
        throwOverflow();
    return *this = *result;
}

Money &Money::operator*=(qint64 factor)
{
    const auto result = checkedMul(factor);
    if (!result)
        throwOverflow();
    return *this = *result;
}

Money &Money::operator/=(qint64 divisor)
{
    if (divisor == 0)
        throw std::domain_error("Összeg osztása nullával.");
    return *this = *checkedDiv(divisor);
}

std::optional<Money> Money::parse(QStringView text)
{
    QStringView s = text.trimmed();
    if (s.endsWith(u"ft", Qt::CaseInsensitive))
        s = s.chopped(2).trimmed();

    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == QChar(0x2212) || s.front() == u'+')) {
        negative = s.front() != u'+';
        s = s.sliced(1);
    }

    // A "," is always the decimal separator and then "." may group thousands; without a ","
    // a single "." is the decimal separator.
    QStringView wholeText = s;
    QStringView fractionText;
    bool dotGroups = false;
    if (const qsizetype comma = s.indexOf(u','); comma >= 0) {
        if (s.indexOf(u',', comma + 1) >= 0)
            return std::nullopt;
        wholeText = s.first(comma);
        fractionText = s.sliced(comma + 1);
        dotGroups = true;
    } else if (const qsizetype dot = s.indexOf(u'.'); dot >= 0) {
        if (s.indexOf(u'.', dot + 1) >= 0)
            return std::nullopt;
        wholeText = s.first(dot);
        fractionText = s.sliced(dot + 1);
    }

    int wholeDigits = 0;
    int fractionDigits = 0;
    const auto whole = parseWholePart(wholeText, dotGroups, wholeDigits);
    const auto fraction = parseFraction(fractionText, fractionDigits);
    if (!whole || !fraction || wholeDigits + fractionDigits == 0)
        return std::nullopt;
    if (*whole == MaxWhole && *fraction > MaxRaw % Scale)
        return std::nullopt;

    const qint64 raw = *whole * Scale + *fraction;
    return Money(negative ? -raw : raw);
}

QString Money::toPlainString() const
{
    const quint64 value = magnitude(m_raw);
    const auto scale = static_cast<quint64>(Scale);
    QString result;
    if (m_raw < 0)
        result += u'-';
    result +=
        QString::number(value / scale) + u'.' + QString::number(value % scale).rightJustified(Decimals, u'0');
    return result;
}

} // namespace tb
