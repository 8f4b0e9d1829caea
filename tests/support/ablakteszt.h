#pragma once

// Helpers of the window tests: finding and pressing controls, acting inside a window's exec(),
// reading a column of rows, the shown messages, and a trigger that makes a table's statements
// fail.

#include "testenv.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVariantList>
#include <QWidget>
#include <functional>

namespace tb::test {

// The control of that object name inside the window; null (with a warning) when there is none.
template <class T>
T *elem(QWidget *ablak, const QString &nev)
{
    T *w = ablak->findChild<T *>(nev);
    if (!w)
        qWarning("no control %s", qPrintable(nev));
    return w;
}

// Clicks the button of that name (fails the test when there is none).
void kattint(QWidget *ablak, const QString &gomb);

// Types `szoveg` into the line edit of that name as a person does: focus, select all, delete,
// then the keys one by one (fails the test when there is no such edit).
void begepel(QWidget *ablak, const QString &mezo, const QString &szoveg);

// Runs `lepes` on the next window of type T as soon as it is shown (inside its exec()); a window
// that the step leaves open is cancelled, so that no test waits for ever. A wait that finds no
// window ends with `szulo`.
template <class T>
void amikorMegnyilik(std::function<void(T *)> lepes, bool *megnyilt = nullptr, QObject *szulo = nullptr)
{
    auto *idozito = new QTimer(szulo);
    idozito->setInterval(5);
    QObject::connect(idozito, &QTimer::timeout, [idozito, lepes, megnyilt] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *ablak = qobject_cast<T *>(w);
            if (!ablak || !ablak->isVisible())
                continue;
            idozito->stop();
            idozito->deleteLater();
            if (megnyilt)
                *megnyilt = true;
            lepes(ablak);
            if (ablak->isVisible())
                ablak->reject();
            return;
        }
    });
    idozito->start();
}

// The modal window or pop-up menu in front, null for none; its class name, empty for none.
QWidget *elol();
QString elolAblak();
// Runs `lepes` inside the next modal window or menu as soon as it is in front and active (a
// window that the step leaves open is closed with Esc); the class of that window goes into
// `osztaly`.
void amikorElol(QString *osztaly, std::function<void()> lepes = {});

// Where a key pressed now goes, as the window system sends it: the open drop-down or pop-up
// list, else the control with the focus.
QWidget *billentyuCel();
// Keys pressed as a person presses them, each sent where billentyuCel() says at that moment.
void gepel(const QString &szoveg);
void billentyu(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier);
// Presses Tab until the control named `nev` has the focus; false when it did not come within
// `legfeljebb` presses.
bool tabbalIde(const QString &nev, int legfeljebb = 40);
// The object name of the control with the focus.
QString fokuszNev();
// Makes the window the active one again and waits until it is.
bool aktival(QWidget *ablak);

// What is wrong with the names assistive technology reads for the window's shown, focusable
// fields (edits, lists, spin boxes, date pickers, grids): a field without a name, one named by
// its object name, one whose name does not hold the text of its visible label (without the
// key's "&" and the closing colon). Empty when every field is named.
QStringList akadalymentesNevHibak(QWidget *ablak);

// The first column of the query's rows as texts.
QStringList oszlop(QSqlDatabase db, const QString &sql, const QVariantList &ertekek = {});

// The texts of the shown messages, joined by " | ".
QString uzenetek(TestEnv &env);

// A trigger that makes every `muvelet` ("INSERT", "UPDATE" or "DELETE") on the table fail.
void muveletTiltas(TestEnv &env, QSqlDatabase db, const QString &tabla, const QString &muvelet);
// Removes that trigger again; nothing when there is none.
void muveletTiltasFeloldas(TestEnv &env, QSqlDatabase db, const QString &tabla, const QString &muvelet);

} // namespace tb::test
