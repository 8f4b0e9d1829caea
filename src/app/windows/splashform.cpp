/*
 * Shows a fixed-size, frameless start-up window with the program's name, a please-wait line and
 * one message label that `status` rewrites. Being a StatusSink, it can be handed to the start-up
 * code, which reports each step to it.
 */
#include "splashform.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

// The window is frameless and shown as a splash screen. Its size is fixed at 337×290, which is
// also the rectangle used to centre it below.
TSplashForm::TSplashForm(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"SplashForm"_s);
    setFixedSize(337, 290);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x20, 0x30, 0x50));
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 24);
    auto *title = new QLabel(u"Tallerbox"_s, this);
    title->setObjectName(u"CimLabel"_s);
    QFont big = title->font();
    big.setPointSize(26);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto *subtitle = new QLabel(u"házipénztár program"_s, this);
    subtitle->setObjectName(u"AlcimLabel"_s);
    subtitle->setAlignment(Qt::AlignCenter);
    auto *wait = new QLabel(u"Kérem várjon..."_s, this);
    wait->setObjectName(u"VarjonLabel"_s);
    wait->setAlignment(Qt::AlignCenter);
    // This label holds the only text that changes later, through `status`. Word wrap lets long
    // step texts take several lines.
    m_uzenet = new QLabel(u"Program indítása folyamatban"_s, this);
    m_uzenet->setObjectName(u"UzenetLabel"_s);
    m_uzenet->setAlignment(Qt::AlignCenter);
    m_uzenet->setWordWrap(true);

    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addStretch(1);
    layout->addWidget(wait);
    layout->addWidget(m_uzenet);

    // The window is centred in the available area of the primary screen. When there is no screen,
    // it stays where Qt puts it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::status(const QString &text)
{
    m_uzenet->setText(text);
    // A hidden window only takes the text. A shown one is repainted at once, and pending events
    // run without user input, so the new line appears during a long start-up step while clicks and
    // keys wait.
    if (isVisible()) {
        repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace tb
