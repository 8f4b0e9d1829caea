/*
 * Builds the journal filter's conditions. Each public builder checks the column name against a
 * plain-identifier pattern. It then appends three things to the shared SzuroFeltetel: an " AND "
 * fragment, the values for its placeholders in the same order, and one description line. Text
 * comparisons pass both the column and the placeholder through the engine's caseFold.
 * LeirasLezaras finishes the description lines once every builder has run. IdoszakHatarok stands
 * apart: it turns a period code into a from/to date pair.
 */
#include "szures.h"

#include "engine.h"
#include "money.h"
#include "segedfuggvenyek.h"

#include <QRegularExpression>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString DatumFormatum = u"yyyy.MM.dd."_s;

// Column names are written into the SQL text, so only plain identifiers may get there.
bool ervenyesOszlop(const QString &column)
{
    // Static, so the pattern is compiled once. The dot is allowed so qualified names such as
    // "hp.ugyfelnev" pass, while spaces, quotes and operators fail.
    static const QRegularExpression identifier(u"^[A-Za-z_][A-Za-z0-9_.]*$"_s);
    const bool ok = identifier.match(column).hasMatch();
    // With assertions on, a bad name stops here. With them off, the false return makes each
    // builder add nothing.
    Q_ASSERT_X(ok, "szures", "column names must be the program's own identifiers");
    return ok;
}

std::optional<qint64> szamErtek(const QString &text, TolIgErtek ertek)
{
    if (ertek == TolIgErtek::Osszeg) {
        // An amount is bound as Money's raw integer, not as the typed text. An unreadable amount
        // gives nullopt, and TolIgFeltetel then refuses the whole range.
        const std::optional<Money> amount = Money::parse(text);
        if (!amount)
            return std::nullopt;
        return amount->raw();
    }
    bool ok = false;
    // ok is false for anything that is not an integer within qint64, such as "12a" or a
    // twenty-digit number.
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// The column equals the bound value, letter case aside (Á = á, a != á).
QString egyenlo(const Engine &engine, const QString &column)
{
    // The placeholder goes through the same caseFold as the column, so both sides are folded
    // alike.
    return engine.caseFold(column) + u" = "_s + engine.caseFold(u"?"_s);
}

// The comparison of one text column for a mode; appends its values.
QString szovegOsszehasonlitas(const Engine &engine, const QString &column, const QString &value, int mode,
                              QVariantList &values)
{
    if (mode == SzovegPontosan) {
        values << value;
        return egyenlo(engine, column);
    }
    // SQLIdezes with the pattern flag turns the user's wildcards into LIKE syntax. The ESCAPE
    // clause below names LikeEscape, the character that escapes the literal "%" and "_". For plain
    // letters such as "abc", mode 0 binds "abc%" and mode 2 binds "%abc%".
    const QString pattern = SQLIdezes(value, true);
    values << (mode == SzovegKezdodik ? QString(pattern + u'%') : QString(u'%' + pattern + u'%'));
    return engine.caseFold(column) + u" LIKE "_s + engine.caseFold(u"?"_s) + u" ESCAPE '"_s + LikeEscape +
           u'\'';
}

QString szovegLeiras(const QString &description, const QString &value, int mode)
{
    switch (mode) {
    case SzovegKezdodik:
        return description + u" \""_s + value + u"\" részlettel kezdődik,"_s;
    case SzovegPontosan:
        return description + u": \""_s + value + u"\" ,"_s;
    default:
        return description + u" \""_s + value + u"\" részletet tartalmazza,"_s;
    }
}

bool ervenyesMod(int mode)
{
    // Callers test this before appending, so a mode such as 3 adds neither SQL nor values.
    return mode == SzovegKezdodik || mode == SzovegPontosan || mode == SzovegTartalmazza;
}

} // namespace

bool TolIgFeltetel(SzuroFeltetel &feltetel, const QString &fromText, const QString &description,
                   const QString &column, const QString &toText, TolIgErtek ertek)
{
    if (!ervenyesOszlop(column))
        return false;
    const QString from = fromText.trimmed();
    const QString to = toText.trimmed();
    if (from.isEmpty() && to.isEmpty())
        return false;

    // Both ends are parsed before anything is appended, so one bad end leaves feltetel untouched
    // even when the other end is valid.
    std::optional<qint64> fromValue;
    std::optional<qint64> toValue;
    // The assignment inside the condition stores the parsed value, and the negation tests it. For
    // from "10" and to "x", fromValue becomes 10 and the next check returns false.
    if (!from.isEmpty() && !(fromValue = szamErtek(from, ertek)))
        return false;
    if (!to.isEmpty() && !(toValue = szamErtek(to, ertek)))
        return false;

    QString text;
    if (fromValue) {
        feltetel.sql += u" AND "_s + column + u" >= ?"_s;
        feltetel.values << *fromValue;
        text = u"nagyobb egyenlő, mint "_s + from;
    }
    if (toValue) {
        feltetel.sql += u" AND "_s + column + u" <= ?"_s;
        feltetel.values << *toValue;
        // text is overwritten when there is also an upper end. "10".."20" gives "10 - 20", while
        // "10" alone keeps "nagyobb egyenlő, mint 10".
        text = fromValue ? QString(from + u" - "_s + to) : QString(u"kisebb egyenlő, mint "_s + to);
    }
    feltetel.leiras << description + u' ' + text + u',';
    return true;
}

bool DatumTolIgFeltetel(SzuroFeltetel &feltetel, const QString &column, const QString &description,
                        const QDate &to, const QDate &from)
{
    if (!ervenyesOszlop(column))
        return false;
    if (!from.isValid() && !to.isValid())
        return false;

    QString text;
    if (from.isValid()) {
        feltetel.sql += u" AND "_s + column + u" >= ?"_s;
        // The QDate itself is bound; DatumFormatum is used only for the description.
        feltetel.values << from;
        text = from.toString(DatumFormatum) + u" dátumtól"_s;
    }
    if (to.isValid()) {
        feltetel.sql += u" AND "_s + column + u" <= ?"_s;
        feltetel.values << to;
        text = from.isValid() ? QString(from.toString(DatumFormatum) + u" - "_s + to.toString(DatumFormatum))
                              : QString(to.toString(DatumFormatum) + u" dátumig"_s);
    }
    feltetel.leiras << description + u' ' + text + u',';
    return true;
}

bool SzovegFeltetel(SzuroFeltetel &feltetel, const Engine &engine, const QString &value,
                    const QString &description, const QString &column, int mode)
{
    if (!ervenyesOszlop(column) || value.isEmpty() || !ervenyesMod(mode))
        return false;
    // szovegOsszehasonlitas appends its own bound value, so the values stay in step with the
    // fragment's placeholders.
    feltetel.sql += u" AND "_s + szovegOsszehasonlitas(engine, column, value, mode, feltetel.values);
    feltetel.leiras << szovegLeiras(description, value, mode);
    return true;
}

bool HaromMezosSzovegFeltetel(SzuroFeltetel &feltetel, const Engine &engine, const QString &value,
                              const QString &description, const QString &columnStem, int mode)
{
    if (!ervenyesOszlop(columnStem) || value.isEmpty() || !ervenyesMod(mode))
        return false;
    QStringList parts;
    // Each of the three columns gets its own copy of the value, giving three placeholders and
    // three values. The parentheses keep the OR group from mixing with the surrounding AND
    // conditions.
    for (const QChar n : {u'1', u'2', u'3'})
        parts << szovegOsszehasonlitas(engine, columnStem + n, value, mode, feltetel.values);
    feltetel.sql += u" AND ("_s + parts.join(u" OR "_s) + u')';
    feltetel.leiras << szovegLeiras(description, value, mode);
    return true;
}

bool FelhasznaloFeltetel(SzuroFeltetel &feltetel, const Engine &engine,
                         const QList<QPair<QString, QString>> &selected, const QString &description,
                         const QString &column)
{
    if (!ervenyesOszlop(column) || selected.isEmpty())
        return false;
    QStringList parts;
    QStringList captions;
    for (const auto &[value, caption] : selected) {
        // The literal text "NULL" takes the IS NULL branch, which binds no value. Every other
        // value gets a placeholder and a bound value.
        if (value == u"NULL"_s) {
            parts << column + u" IS NULL"_s;
        } else {
            parts << egyenlo(engine, column);
            feltetel.values << value;
        }
        captions << u'"' + caption + u'"';
    }
    feltetel.sql += u" AND ("_s + parts.join(u" OR "_s) + u')';
    feltetel.leiras << description + u' ' + captions.join(u", "_s) + u',';
    return true;
}

void LeirasLezaras(QStringList &leiras)
{
    if (leiras.isEmpty())
        return;
    QString &last = leiras.last();
    // chop(1) removes the trailing comma that every builder writes. A date line then ends with the
    // "." of "yyyy.MM.dd.", so it gets no second dot.
    last.chop(1);
    if (!last.endsWith(u'.'))
        last += u'.';
}

void IdoszakHatarok(QDate &from, QDate &to, const QString &code, const QDate &today)
{
    // A valid from is used as the reference, so a period applies to a date already picked;
    // otherwise today is used.
    const QDate reference = from.isValid() ? from : today;
    if (!reference.isValid())
        return;
    const qsizetype underscore = code.indexOf(u'_');
    // Only the text after the first underscore counts: "DatumPopup_HO03" becomes "HO03". A code
    // without an underscore is used whole.
    const QString c = underscore < 0 ? code : code.mid(underscore + 1);
    const int year = reference.year();

    QDate newFrom;
    QDate newTo;
    // Sets the first day of `first` and the last day of `last` in the reference year. daysInMonth
    // of the last month's first day copes with February in leap years.
    const auto months = [&](int first, int last) {
        newFrom = QDate(year, first, 1);
        const QDate lastMonth(year, last, 1);
        newTo = QDate(year, last, lastMonth.daysInMonth());
    };

    if (c == u"EV"_s) {
        months(1, 12);
    } else if (c == u"F1"_s) {
        months(1, 6);
    } else if (c == u"F2"_s) {
        months(7, 12);
    } else if (c.size() == 2 && c.startsWith(u'N') && c.at(1) >= u'1' && c.at(1) <= u'4') {
        // Quarter q spans months 3q-2 to 3q, so "N3" gives July to September.
        const int quarter = c.at(1).digitValue();
        months(quarter * 3 - 2, quarter * 3);
    } else if (c == u"HO"_s) {
        months(reference.month(), reference.month());
    } else if (c.size() == 4 && c.startsWith(u"HO"_s) && c.at(2).isDigit() && c.at(3).isDigit()) {
        const int month = c.mid(2).toInt();
        // Two digits outside 01-12, such as "HO13" or "HO00", return and leave both dates
        // unchanged.
        if (month < 1 || month > 12)
            return;
        months(month, month);
    } else if (c == u"HET"_s) {
        // Qt counts Monday as 1 and Sunday as 7, so a Sunday belongs to the Monday before it.
        newFrom = reference.addDays(1 - reference.dayOfWeek());
        // Adding six days to the Monday gives the Sunday. A Wednesday (day 3) moves back two days,
        // a Sunday (day 7) six.
        newTo = newFrom.addDays(6);
    } else if (c == u"NAP"_s) {
        newFrom = reference;
        newTo = reference;
    } else {
        return;
    }
    // Both ends are assigned together, and only after a known code, so the pair never mixes an old
    // bound with a new one.
    from = newFrom;
    to = newTo;
}

} // namespace tb
