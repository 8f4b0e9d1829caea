#pragma once

// What every window shares: the heading strip with the title and the help button, the orange
// separator, the button strip with shape buttons and their key hints, clickable labels, the
// colour scheme, F1 / F10 / Esc and Enter navigation.
//
// The pieces carry the object names that the colour scheme and the tests look for: "Shape1"
// (heading strip), "AblakFejFelirat" (title), "HelpBtn" ("Segítség [F1]"), "Shape2"
// (separator), "Shape3" (button strip). A shape button is a QToolButton with the dynamic
// property "alakGomb"; its key hint is a label named after the button + "Hint".

#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QString>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QFrame;
class QLabel;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace tb {

class AppContext;
struct Szinsema;

// A label that acts as a link: link colour, the hand pointer while hovered (unless the
// hourglass shows), clicked() on a left click. It takes the focus (Tab), opens with Enter,
// keypad Enter and Space, and offers assistive technology a link with a press action.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(const QString &text, QWidget *parent = nullptr);

    // What a click does: emits clicked().
    void click();

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The heading strip: white, the title label "AblakFejFelirat" and, when `sugoTema` is not
// empty, the help button "HelpBtn" at the right.
QFrame *FejlecSav(QWidget *parent, const QString &cim, bool sugoGomb);
// A strip (heading, button strip) at least `legalabb` pixels high, and never lower than its
// contents need: a larger font or the capital accents of a name make it taller, never cut.
void SavMagassag(QWidget *sav, int legalabb);
// The orange separator strip (7 pixels).
QFrame *Elvalaszto(QWidget *parent);
// A field's caption, with the field as its buddy (its accessible name and Alt key).
QLabel *MezoFelirat(const QString &szoveg, QWidget *mezo, QWidget *parent);
// The button strip; put the buttons into its horizontal layout.
QFrame *GombSav(QWidget *parent, QHBoxLayout **layout);

// A shape button of `width` x 70 pixels (75 for the main buttons) with its key hint below; wider
// when its text needs more.
// Returns the button; the pair is added to `layout`.
QToolButton *AlakGomb(QWidget *parent, QBoxLayout *layout, const QString &objectName, const QString &text,
                      const QString &hint, int width = 100);

// A bold, inactive first entry naming what a menu's actions act on.
void MenuCim(QMenu *menu, const QString &szoveg);

// Applies the colour scheme to the window and its children.
void SzinekBeallitasa(QWidget *ablak, const Szinsema &szinek);

// Enter moves the focus to the next control instead of pressing the default button (the
// "Navigálás" = "Enter" setting). Installed on the window's input controls, radio buttons and
// lists to choose from.
void EnterNavigacioTelepites(QWidget *ablak);

// Enter and keypad Enter press a focused push or tool button (as Space does), in both
// navigation modes; strip buttons get it when they are made, the rest of a common dialog's
// buttons when it is first shown.
void GombEnterTelepites(QAbstractButton *gomb);
void GombokEnterTelepites(QWidget *ablak);

// The name assistive technology announces for every field of the window (line and text edits,
// lists, spin boxes, date pickers, grids): the text of its visible label (the label's buddy),
// without the "&" of its key and the closing colon. A field in a table (the grid layout of a
// widget whose property "tablazat" is true), check boxes included, is named by its column and
// row headings: "Jogcím 2." for a numbered line, "Házipénztár, Bevétel" for a named row; a field
// without a label takes the title of the group box it stands in. Drop-down lists are named so on
// every platform, their text being their value (and, unless editable, their read-only text). A name the
// window set itself stays; the object name is left alone. Runs when a common dialog is first
// shown; a window that moves its fields runs it again.
void AkadalymentesNevek(QWidget *ablak);
// A label's text as a name: without the "&" of its key and the closing colon.
QString FeliratNev(const QString &felirat);

// The common dialog: heading, separator, a body for the window's own controls, the button
// strip; F1 opens the help topic, F10 presses the confirming button, Esc cancels. The window
// applies the colour scheme when shown and takes (and leaves) its position remembered for the
// run, unless `pozicioMemoria` is false.
class TAlapDialog : public QDialog
{
    Q_OBJECT
public:
    TAlapDialog(AppContext &context, const QString &objectName, const QString &cim, const QString &sugoTema,
                QWidget *parent = nullptr);

    AppContext &context() const { return m_context; }
    // The area between the heading and the button strip.
    QWidget *torzs() const { return m_torzs; }
    QHBoxLayout *gombsor() const { return m_gombsor; }
    QLabel *fejFelirat() const { return m_fejFelirat; }
    // Changes the title in the heading and the window caption.
    void setCim(const QString &cim);

    // The confirming button ("&Mentés", "&Rendben" ...) with the hint "[ F10 ]", pressed by F10;
    // it is the default button unless Enter navigation is on. The cancel button "Mégse" (Esc).
    QToolButton *okGomb(const QString &objectName, const QString &text);
    QToolButton *megseGomb(const QString &objectName = QStringLiteral("MegseBtn"),
                           const QString &text = QStringLiteral("Mégse"));

    // A shape button of the strip, `szelesseg` pixels wide, that runs `muvelet` when clicked and,
    // with a key, by its shortcut.
    QToolButton *gomb(const QString &objectName, const QString &text, const QString &hint,
                      const QKeySequence &billentyu, const std::function<void()> &muvelet,
                      int szelesseg = 100);

    void setPozicioMemoria(bool on) { m_pozicioMemoria = on; }
    // The help topic that F1 and the help button open from now on (a window showing several pages).
    void setSugoTema(const QString &sugoTema) { m_sugoTema = sugoTema; }

    // The row the window was opened to change is gone (another user deleted it): as soon as the
    // window appears, the warning `uzenet` is shown and the window closes with Cancel, asking
    // nothing on the way.
    void toroltTetelBezaras(const QString &uzenet);

protected:
    void showEvent(QShowEvent *event) override;
    // Also gives the keys back to the window the dialog was opened over.
    void done(int result) override;

private:
    AppContext &m_context;
    QString m_sugoTema;
    QLabel *m_fejFelirat;
    QWidget *m_torzs;
    QHBoxLayout *m_gombsor;
    bool m_pozicioMemoria = true;
    bool m_elsoMegjelenes = true;
    QString m_toroltUzenet;
};

} // namespace tb
