#pragma once

// Exact money amounts: a fixed-point number with four decimals held in a 64-bit integer,
// the same precision as the SQL `money` column type.
//
// Range: ±922 337 203 685 477.5807. The range is symmetric on purpose: the single raw value
// below it (the most negative qint64) is not a valid amount, so negation and abs() can never
// overflow.
//
// Overflow policy:
//   - the checked*() members return std::nullopt when the result would leave the range
//     (or, for division, when the divisor is zero);
//   - the operators and the factory functions never wrap: they throw tb::MoneyOverflow
//     (a std::overflow_error) when the result would leave the range, and division by zero
//     throws std::domain_error. Reaching the limit means a corrupt or absurd amount, so the
//     operation is abandoned and the application-wide error handler reports it.
//
// There is deliberately no conversion from or to floating point: amounts come from integers,
// from the database's text form or from what the user typed (parse()).

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tb {

// Thrown when a money operation would leave the representable range.
class MoneyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

class Money
{
public:
    // Raw units per forint: the raw value counts ten-thousandths.
    static constexpr qint64 Scale = 10000;
    // Largest raw value; the smallest is its negation.
    static constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
    static constexpr qint64 MinRaw = -MaxRaw;
    // Largest whole-forint amount (its fraction can still go up to .5807).
    static constexpr qint64 MaxWhole = MaxRaw / Scale;

    // Zero.
    constexpr Money() = default;

    // The amount `tenThousandths` / 10 000. Throws MoneyOverflow for the one raw value below MinRaw.
    static constexpr Money fromRaw(qint64 tenThousandths)
    {
        if (tenThousandths < MinRaw)
            throwOverflow();
        return Money(tenThousandths);
    }
    // A whole number of forints. Throws MoneyOverflow beyond ±MaxWhole.
    static Money fromForint(qint64 whole);

    // The largest and the smallest amount.
    static constexpr Money maximum() { return Money(MaxRaw); }
    static constexpr Money minimum() { return Money(MinRaw); }

    // The amount in ten-thousandths.
    constexpr qint64 raw() const { return m_raw; }
    // The whole forints, truncated toward zero (-12.75 gives -12).
    constexpr qint64 wholePart() const { return m_raw / Scale; }

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Money abs() const { return Money(m_raw < 0 ? -m_raw : m_raw); }
    constexpr Money operator-() const { return Money(-m_raw); }

    // Arithmetic that reports overflow instead of throwing.
    std::optional<Money> checkedAdd(Money other) const;
    std::optional<Money> checkedSub(Money other) const;
    std::optional<Money> checkedMul(qint64 factor) const;
    // Division by an integer, rounded half away from zero; std::nullopt when `divisor` is 0.
    std::optional<Money> checkedDiv(qint64 divisor) const;

    // Throwing arithmetic (see the overflow policy above).
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    Money &operator*=(qint64 factor);
    // Rounds half away from zero: 10.0000 / 3 = 3.3333, 0.0005 / 2 = 0.0003, -0.0005 / 2 = -0.0003.
    Money &operator/=(qint64 divisor);

    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator*(Money a, qint64 factor) { return a *= factor; }
    friend Money operator*(qint64 factor, Money a) { return a *= factor; }
    friend Money operator/(Money a, qint64 divisor) { return a /= divisor; }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

    // Reads an amount as a user types it or as a database returns it:
    //   - surrounding white space is ignored; an optional sign "+", "-" or U+2212 comes first;
    //   - thousands may be grouped by space, no-break space (U+00A0) or narrow no-break space
    //     (U+202F), or by "." when a "," decimal separator follows ("1.234.567,5"); the groups
    //     after the first one have exactly three digits; spaces of the three kinds may be mixed,
    //     but spaces and "." may not;
    //   - the decimal separator is "," or "."; a single "." without a "," is the decimal
    //     separator ("1.234" is 1.234, not 1234);
    //   - at most four decimals; further decimals are accepted only when they are all zero, so
    //     that nothing is ever rounded away;
    //   - an optional trailing "Ft" (any letter case, with or without a space before it).
    // Returns std::nullopt for empty text, anything else, or an amount out of range.
    static std::optional<Money> parse(QStringView text);

    // The canonical machine form: optional "-", the whole part without grouping, "." and
    // exactly four decimals ("-1234.5000", "0.0000"). parse() reads it back unchanged.
    QString toPlainString() const;

private:
    constexpr explicit Money(qint64 raw) : m_raw(raw) {}
    [[noreturn]] static void throwOverflow();

    qint64 m_raw = 0;
};

// Money cannot be scaled by a floating-point number: the factor would be truncated to an
// integer without a word. Use integer factors or the rounding helpers instead.
template <std::floating_point F>
Money operator*(Money, F) = delete;
template <std::floating_point F>
Money operator*(F, Money) = delete;
template <std::floating_point F>
Money operator/(Money, F) = delete;

} // namespace tb
