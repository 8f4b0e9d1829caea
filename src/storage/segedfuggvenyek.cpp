/*
 * Implements amount rounding and formatting on Money's raw ten-thousandths, LIKE-pattern building,
 * text cleanup for file names and storage, and conversions of dates and version texts. Kerekites()
 * is the base: KeszpenzKerekites() and OsszegFormazas() both round through it before reading any
 * digit. The functions share no state and work only on their arguments.
 */
#include "segedfuggvenyek.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

constexpr int MaxDecimals = 4;

// 10^(4 - decimals): the raw units of the last kept decimal.
qint64 roundingUnit(int decimals)
{
    qint64 unit = 1;
    // One factor of ten per dropped decimal: decimals 2 runs for i = 2 and 3, giving 100.
    for (int i = decimals; i < MaxDecimals; ++i)
        unit *= 10;
    return unit;
}

} // namespace

Money Kerekites(Money x, int decimals)
{
    decimals = qMax(decimals, 0);
    if (decimals >= MaxDecimals)
        return x;
    const qint64 unit = roundingUnit(decimals);
    const qint64 raw = x.raw();
    // Division truncates toward zero, and the remainder keeps the sign of raw; a half or more of a
    // unit then moves one unit away from zero. Example with 0 decimals: -25000 gives units -2 and
    // remainder -5000, and 2 × 5000 ≥ 10000 makes it -3.
    qint64 units = raw / unit;
    const qint64 remainder = raw % unit;
    if (2 * (remainder < 0 ? -remainder : remainder) >= unit)
        units += raw < 0 ? -1 : 1;
    return Money::fromRaw(units) * unit;
}

Money KeszpenzKerekites(Money x)
{
    // What is added to the amount without its last digit, indexed by that digit.
    static constexpr std::array<qint64, 10> RoundedLastDigit = {0, 0, 0, 5, 5, 5, 5, 5, 10, 10};
    const qint64 whole = Kerekites(x, 0).wholePart();
    const qint64 absolute = whole < 0 ? -whole : whole;
    // Works on the absolute value so that the table applies to both signs. Example: 1003 gives
    // last digit 3, so 1000 + 5 = 1005; 1008 gives 1000 + 10 = 1010.
    const qint64 lastDigit = absolute % 10;
    const qint64 rounded = absolute - lastDigit + RoundedLastDigit[static_cast<std::size_t>(lastDigit)];
    return Money::fromForint(whole < 0 ? -rounded : rounded);
}

QString OsszegSzoveg(Money osszeg)
{
    return OsszegFormazas(osszeg, 0) + u" Ft"_s;
}

QString OsszegFormazas(Money x, int decimals, const QLocale &locale)
{
    decimals = qMax(decimals, 0);
    const Money rounded = Kerekites(x, decimals);
    const qint64 value = rounded.abs().raw();

    // The whole digits, the last one first.
    std::array<char16_t, 20> digits{};
    int count = 0;
    // The count == 0 test writes a single "0" for an amount below one forint. Twenty slots hold
    // the nineteen digits of any qint64.
    for (qint64 whole = value / Money::Scale; count == 0 || whole > 0; whole /= 10)
        digits[std::size_t(count++)] = char16_t(u'0' + whole % 10);
    const QString groupSeparator = locale.groupSeparator();
    QString result;
    result.reserve(count + (count - 1) / 3 * groupSeparator.size() + 2 + (decimals > 0 ? decimals + 1 : 0));
    if (rounded.isNegative())
        result += locale.negativeSign();
    for (int i = count - 1; i >= 0; --i) {
        result += QChar(digits[std::size_t(i)]);
        // A separator follows each digit whose index from the right is a multiple of three: 1234
        // puts one after the "1", giving "1 234".
        if (i > 0 && i % 3 == 0)
            result += groupSeparator;
    }

    if (decimals > 0) {
        // The ten-thousandths padded to four digits, then cut to the asked decimals: 1.05 gives
        // 500, then "0500", and with 2 decimals "05".
        const QString fraction = QString::number(value % Money::Scale).rightJustified(MaxDecimals, u'0');
        result += locale.decimalPoint() + fraction.first(qMin(decimals, MaxDecimals));
        // Beyond the fourth decimal every digit is zero.
        for (int i = MaxDecimals; i < decimals; ++i)
            result += u'0';
    }
    return result;
}

QString SQLIdezes(const QString &text, bool minta)
{
    if (!minta)
        return text;
    QString pattern;
    pattern.reserve(text.size() + text.size() / 4 + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'*') {
            // "**" consumes both stars and emits one literal "*", which LIKE does not treat as
            // special.
            if (i + 1 < text.size() && text.at(i + 1) == u'*') {
                pattern += u'*';
                ++i;
            } else {
                pattern += u'%';
            }
        } else if (c == u'?') {
            pattern += u'_';
        } else if (c == LikeEscape || c == u'%' || c == u'_') {
            pattern += LikeEscape;
            pattern += c;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

QString FajlnevTisztitas(const QString &text)
{
    static constexpr QStringView Forbidden = u"\"\\/|><:*?";
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\t' || c == QChar(31))
            continue;
        result += Forbidden.contains(c) ? u'_' : c;
    }
    return result;
}

QString TarolhatoSzoveg(const QString &text)
{
    QString tiszta = text;
    // Scanning from the end lets remove() leave the indexes still to be visited unchanged. A high
    // surrogate is only kept when the low one after it was seen first.
    for (qsizetype n = tiszta.size() - 1; n >= 0; --n) {
        const QChar c = tiszta.at(n);
        if (c.isLowSurrogate() && n > 0 && tiszta.at(n - 1).isHighSurrogate())
            --n; // a whole pair stays
        else if (c.isNull() || c.isSurrogate())
            tiszta.remove(n, 1);
    }
    return tiszta;
}

QString SortoresCsere(const QString &text)
{
    QString result = text;
    // Pairs are replaced before single characters; otherwise CR LF would become two spaces.
    result.replace(u"\r\n"_s, u" "_s);
    result.replace(u"\n\r"_s, u" "_s);
    result.replace(u'\n', u' ');
    result.replace(u'\r', u' ');
    return result;
}

QString SQLSzam(const QString &number, QChar localSeparator, QChar serverSeparator)
{
    QString result = number;
    if (localSeparator != serverSeparator)
        result.replace(localSeparator, serverSeparator);
    return result;
}

int BuildSzam(const QString &version)
{
    bool ok = false;
    // lastIndexOf() gives -1 when there is no ".", so sliced(0) takes the whole text.
    const int build = version.sliced(version.lastIndexOf(u'.') + 1).toInt(&ok);
    return ok ? build : 0;
}

QString DatumSzamjegyek(const QDate &date, QStringView shortDateFormat)
{
    QString digits;
    for (const QChar c : date.toString(shortDateFormat)) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

namespace {
QDate NapszamKezdet()
{
    return {1899, 12, 30};
}
} // namespace

qint64 DatumNapszam(const QDate &date)
{
    // The 0 of an invalid date maps back through NapszamDatum() to 30 December 1899, not to an
    // invalid date.
    return date.isValid() ? NapszamKezdet().daysTo(date) : 0;
}

QDate NapszamDatum(qint64 days)
{
    return NapszamKezdet().addDays(days);
}

} // namespace tb
