/*
 * Implements the two date fields declared beside it. TDatumEdit fixes the shown format, takes Tab
 * out of the field before the date editor can use it to step between parts, and lets a typed
 * separator advance only after digits went into the current part. DatumMezo makes the day before
 * its earliest day the minimum and shows that day as a blank. Its datum() and setDatum() turn that
 * day into a null date and back.
 */
#include "datummezo.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

// The empty field is the day before the earliest one, shown as a blank.
DatumMezo::DatumMezo(const QDate &legkorabbi, const QDate &legkesobbi, std::function<QDate()> ma,
                     QWidget *parent)
    : TDatumEdit(parent), m_legkorabbi(legkorabbi), m_legkesobbi(legkesobbi), m_ma(std::move(ma))
{
    // With an earliest day of 2024.01.01 the minimum is 2023.12.31. It is shown as the single
    // space set below, and datum() reads it back as null.
    setDateRange(nincs(), m_legkesobbi);
    setSpecialValueText(u" "_s);
    setDate(nincs());
    setMinimumWidth(fontMetrics().horizontalAdvance(u"2099.12.31."_s) + 48);
}

QDate DatumMezo::datum() const
{
    return date() == nincs() ? QDate() : date();
}

void DatumMezo::setDatum(const QDate &d)
{
    // Example: days 2020.01.01 to 2030.12.31 with a latest selectable day of 2024.05.10. Then
    // 2025.01.01 shows 2024.05.10, while 2019.12.31 or a null date blanks the field.
    setDate(d.isValid() && d >= m_legkorabbi && d <= m_legkesobbi ? std::min(d, legkesobbiValaszthato())
                                                                  : nincs());
}

void DatumMezo::keyPressEvent(QKeyEvent *event)
{
    // Only a blank field or a fully selected text is emptied; otherwise the key edits the current
    // part.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        (datum().isNull() || lineEdit()->selectedText() == lineEdit()->text())) {
        setDatum({});
        reszElhagyva();
        event->accept();
        return;
    }
    // A digit typed into the empty field starts a date: today's, its year to be typed over.
    if (datum().isNull() && !event->text().isEmpty() && event->text().front().isDigit()) {
        // std::max keeps clamp's upper bound from falling below its lower one when the latest
        // selectable day comes before the earliest day.
        setDate(std::clamp(m_ma(), m_legkorabbi, std::max(m_legkorabbi, legkesobbiValaszthato())));
        // The digit then reaches the base class and replaces the selected year.
        setSelectedSection(QDateTimeEdit::YearSection);
        reszElhagyva();
    }
    TDatumEdit::keyPressEvent(event);
}

void DatumMezo::mousePressEvent(QMouseEvent *event)
{
    if (datum().isNull() && calendarWidget()) {
        const QDate ma = m_ma();
        // The blank field holds the day before the earliest one, and the calendar would otherwise
        // open at that day's month.
        calendarWidget()->setCurrentPage(ma.year(), ma.month());
    }
    TDatumEdit::mousePressEvent(event);
}

TDatumEdit::TDatumEdit(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(u"yyyy.MM.dd."_s);
    setCalendarPopup(true);
}

void TDatumEdit::setLegkesobbiValaszthato(const QDate &nap)
{
    m_legkesobbiValaszthato = nap;
    if (QCalendarWidget *naptar = calendarWidget())
        naptar->setMaximumDate(legkesobbiValaszthato());
}

QDate TDatumEdit::legkesobbiValaszthato() const
{
    return m_legkesobbiValaszthato.isValid() ? std::min(m_legkesobbiValaszthato, maximumDate())
                                             : maximumDate();
}

bool TDatumEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The window's focus chain, not the next part of the date.
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateEdit::event(event);
}

void TDatumEdit::keyPressEvent(QKeyEvent *event)
{
    const QString szoveg = event->text();
    const bool modosito = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Trace of "2026.3.10": after "2026" the full year moves on by itself and the flag stays
    // false, so the "." is swallowed. After "3" the flag is set, so the "." moves to the day.
    if (!modosito && szoveg.size() == 1 && (szoveg.front().isPunct() || szoveg.front().isSpace())) {
        if (m_reszGepelve && currentSectionIndex() + 1 < sectionCount()) {
            setCurrentSectionIndex(currentSectionIndex() + 1);
            setSelectedSection(currentSection());
        }
        m_reszGepelve = false;
        event->accept();
        return;
    }
    const int resz = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    // Set only by a plain digit that stayed in the part it was typed into.
    m_reszGepelve =
        !modosito && szoveg.size() == 1 && szoveg.front().isDigit() && currentSectionIndex() == resz;
}

void TDatumEdit::mousePressEvent(QMouseEvent *event)
{
    // Opening the calendar gives it the field's own days; it offers no day after the latest one.
    QDateEdit::mousePressEvent(event);
    if (QCalendarWidget *naptar = calendarWidget())
        naptar->setMaximumDate(legkesobbiValaszthato());
}

void TDatumEdit::focusInEvent(QFocusEvent *event)
{
    m_reszGepelve = false;
    QDateEdit::focusInEvent(event);
}

} // namespace tb
