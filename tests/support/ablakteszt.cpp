/*
 * Window-test helpers that find controls by object name and drive them with QTest keys and clicks,
 * act on whatever modal window or pop-up comes to the front from a polling timer, check the names
 * assistive technology reads, read query columns, and install triggers that abort a table's
 * statements. Every key helper sends its key to the widget billentyuCel picks at that moment, so
 * typing follows the focus as it moves. The timer helpers are started before the call that opens a
 * window, because that window's exec() runs its own event loop, in which the timer fires.
 */
#include "ablakteszt.h"

#include "dbhelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

void kattint(QWidget *ablak, const QString &gomb)
{
    QAbstractButton *b = elem<QAbstractButton>(ablak, gomb);
    if (!b) {
        QTest::qFail(qPrintable(u"no button "_s + gomb), __FILE__, __LINE__);
        return;
    }
    b->click();
}

void begepel(QWidget *ablak, const QString &mezo, const QString &szoveg)
{
    auto *e = elem<QLineEdit>(ablak, mezo);
    if (!e) {
        QTest::qFail(qPrintable(u"no edit "_s + mezo), __FILE__, __LINE__);
        return;
    }
    e->setFocus();
    // Ctrl+A then Delete clears what the edit already holds, so the typed text replaces it rather
    // than adding to it.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : szoveg) {
        if (c.unicode() < 128)
            QTest::keyClick(e, c.toLatin1());
        else // letters beyond ASCII (á, ő) have no key code of their own: the key's text counts
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QWidget *elol()
{
    if (QWidget *w = QApplication::activePopupWidget())
        return w;
    return QApplication::activeModalWidget();
}

QString elolAblak()
{
    const QWidget *w = elol();
    return w ? QString::fromLatin1(w->metaObject()->className()) : QString();
}

void amikorElol(QString *osztaly, std::function<void()> lepes)
{
    // The timer has no parent and deletes itself once a window is found; until then it polls every
    // 10 ms.
    auto *idozito = new QTimer;
    idozito->setInterval(10);
    QObject::connect(idozito, &QTimer::timeout, [idozito, osztaly, lepes] {
        QWidget *ablak = elol();
        if (!ablak)
            return;
        // Keys go to the window that has become active (the window system's part).
        if (!ablak->isActiveWindow()) {
            // Activation comes from the window system later, so this tick ends and a later tick
            // checks again.
            ablak->activateWindow();
            return;
        }
        idozito->stop();
        idozito->deleteLater();
        *osztaly = elolAblak();
        // The step may close and delete the window; the QPointer becomes null then, and Esc is
        // pressed only for a window still open.
        const QPointer<QWidget> megnyilt(ablak);
        if (lepes)
            lepes();
        if (megnyilt && megnyilt->isVisible())
            billentyu(Qt::Key_Escape);
    });
    idozito->start();
}

QWidget *billentyuCel()
{
    // An open pop-up, such as a combo box's list, takes the keys before the focused control of the
    // window behind it.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget *w = QApplication::focusWidget())
        return w;
    return QApplication::activeWindow();
}

void gepel(const QString &szoveg)
{
    for (const QChar c : szoveg) {
        QWidget *cel = billentyuCel();
        if (!cel) {
            QTest::qFail("no window takes the keys", __FILE__, __LINE__);
            return;
        }
        if (c.unicode() < 128)
            QTest::keyClicks(cel, QString(c));
        else // Hungarian letters beyond Latin-1 (ő, ű) as the keyboard sends them
            QTest::sendKeyEvent(QTest::Click, cel, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void billentyu(Qt::Key key, Qt::KeyboardModifiers mod)
{
    if (QWidget *cel = billentyuCel())
        QTest::keyClick(cel, key, mod);
    else
        QTest::qFail("no window takes the keys", __FILE__, __LINE__);
}

QString fokuszNev()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

bool aktival(QWidget *ablak)
{
    // False when the window has not become active within QTest's wait.
    QApplication::setActiveWindow(ablak);
    return QTest::qWaitForWindowActive(ablak);
}

bool tabbalIde(const QString &nev, int legfeljebb)
{
    // Focus is checked before each press, so a control that already has the focus returns true
    // without any key.
    for (int i = 0; i <= legfeljebb; ++i) {
        if (fokuszNev() == nev)
            return true;
        billentyu(Qt::Key_Tab);
    }
    return false;
}

namespace {

bool mezo(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

QString feliratSzoveg(QString szoveg)
{
    szoveg.remove(u'&');
    szoveg = szoveg.trimmed();
    if (szoveg.endsWith(u':'))
        szoveg.chop(1);
    return szoveg.trimmed();
}

} // namespace

QStringList akadalymentesNevHibak(QWidget *ablak)
{
    QStringList hibak;
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        // Skipped: non-fields, controls hidden in this window, those Tab never reaches, and those
        // inside another top-level window.
        if (!mezo(w) || !w->isVisibleTo(ablak) || !(w->focusPolicy() & Qt::TabFocus) || w->window() != ablak)
            continue;
        bool resz = false;
        // A field inside another field, such as the line edit of a spin box, is left out; its
        // outer field is the one checked.
        for (const QWidget *p = w->parentWidget(); p && p != ablak; p = p->parentWidget())
            resz = resz || mezo(p);
        if (resz)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const QString nev = iface ? iface->text(QAccessible::Name) : QString();
        // A name equal to the object name counts as no name for a reader.
        if (nev.isEmpty() || nev == w->objectName()) {
            hibak << w->objectName() + u": \""_s + nev + u'"';
            continue;
        }
        for (const QLabel *l : ablak->findChildren<QLabel *>()) {
            // The label's text is compared without its "&" and closing colon: "&Cégnév:" must
            // appear in the name as "Cégnév".
            if (l->buddy() == w && l->isVisibleTo(ablak) && !nev.contains(feliratSzoveg(l->text())))
                hibak << w->objectName() + u": \""_s + nev + u"\" without its label \""_s + l->text() + u'"';
        }
    }
    return hibak;
}

QStringList oszlop(QSqlDatabase db, const QString &sql, const QVariantList &ertekek)
{
    QStringList l;
    QSqlQuery q = execBound(db, sql, ertekek);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

QString uzenetek(TestEnv &env)
{
    return env.messages().texts().join(u" | "_s);
}

namespace {

QString tiltasNev(const QString &tabla, const QString &muvelet)
{
    // The same name for setting and removing, e.g. ("Cegek", "INSERT") gives "tilt_cegek_insert".
    return u"tilt_"_s + tabla.toLower() + u'_' + muvelet.toLower();
}

} // namespace

void muveletTiltas(TestEnv &env, QSqlDatabase db, const QString &tabla, const QString &muvelet)
{
    const QString nev = tiltasNev(tabla, muvelet);
    // SQLite raises the abort inside the trigger body; the other engine needs a plpgsql function
    // that the row trigger calls.
    if (env.engineKind() == EngineKind::SQLite) {
        execBound(db, u"CREATE TRIGGER "_s + nev + u" BEFORE "_s + muvelet + u" ON "_s + tabla +
                          u" BEGIN SELECT RAISE(ABORT, 'tiltva'); END"_s);
    } else {
        execBound(db,
                  u"CREATE FUNCTION "_s + nev +
                      u"() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'tiltva'; END $$ LANGUAGE plpgsql"_s);
        execBound(db, u"CREATE TRIGGER "_s + nev + u" BEFORE "_s + muvelet + u" ON "_s + tabla +
                          u" FOR EACH ROW EXECUTE FUNCTION "_s + nev + u"()"_s);
    }
}

void muveletTiltasFeloldas(TestEnv &env, QSqlDatabase db, const QString &tabla, const QString &muvelet)
{
    const QString nev = tiltasNev(tabla, muvelet);
    if (env.engineKind() == EngineKind::SQLite) {
        execBound(db, u"DROP TRIGGER IF EXISTS "_s + nev);
    } else {
        // The trigger is dropped before its function, since the function cannot be dropped while a
        // trigger still uses it.
        execBound(db, u"DROP TRIGGER IF EXISTS "_s + nev + u" ON "_s + tabla);
        execBound(db, u"DROP FUNCTION IF EXISTS "_s + nev + u"()"_s);
    }
}

} // namespace tb::test
