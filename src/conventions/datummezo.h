#pragma once

#include <QDate>
#include <QDateEdit>
#include <functional>

namespace tb {

// A date field that Tab and Shift+Tab leave at once for the next or previous field, as they leave
// every other field; its year, month and day are reached by the arrow keys (Left and Right move
// the cursor into them, Up and Down step the one it is in), by typing or by the calendar. Typed,
// a part moves on to the next when it is full ("2026" "03" "10") or at a "." (or another
// separator: "2026.3.10", "2026-03-10"); a separator right after a full part, or in the day, does
// nothing, so a date typed as it is shown ("2026.03.10.") is that date and the keys after it
// stay in the field. Dates are shown as "2024.03.01.".
//
// A field may offer days up to a latest one (today, for instance): the calendar stops there, but
// a later day typed is kept as typed, never turned into another day by a refused digit; the
// window that takes the date refuses it with its own message (tulKesoi()).
class TDatumEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDatumEdit(QWidget *parent = nullptr);

    // The latest day the calendar offers; a null date: the field's own latest day.
    void setLegkesobbiValaszthato(const QDate &nap);
    QDate legkesobbiValaszthato() const;
    // The date shown is later than the latest selectable day.
    bool tulKesoi() const { return date() > legkesobbiValaszthato(); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    // Forgets the digits typed into the current part (the date was set another way).
    void reszElhagyva() { m_reszGepelve = false; }

private:
    // Digits have been typed into the current part since the cursor came into it.
    bool m_reszGepelve = false;
    QDate m_legkesobbiValaszthato;
};

// A date field that may be left empty: the empty field means "no date" (a filter bound not set,
// a period opened again). Delete or Backspace over the whole text empties it; a digit typed into
// the empty field starts from today with the year to be typed over; the calendar of an empty
// picker opens at today's month. Typing and Tab work as in every date field (TDatumEdit).
class DatumMezo final : public TDatumEdit
{
    Q_OBJECT
public:
    // The picker takes days from `legkorabbi` to `legkesobbi`; `ma` gives today.
    DatumMezo(const QDate &legkorabbi, const QDate &legkesobbi, std::function<QDate()> ma,
              QWidget *parent = nullptr);

    // The date shown; null when the field is empty.
    QDate datum() const;
    // Shows `d`; a null date, or one outside the picker's days, empties the field. A date after
    // the latest selectable day (setLegkesobbiValaszthato()) shows that day.
    void setDatum(const QDate &d);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QDate nincs() const { return m_legkorabbi.addDays(-1); }

    QDate m_legkorabbi;
    QDate m_legkesobbi;
    std::function<QDate()> m_ma;
};

} // namespace tb
