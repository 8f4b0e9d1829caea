/*
 * Builds and drives the please-wait dialog: a fixed-size frameless box with an icon, a wrapping
 * message label and a progress bar that stays hidden until haladas() is called. Each method that
 * shows text or progress repaints and then handles pending events other than user input. The
 * window therefore updates while the caller's work keeps the event loop busy, and no click or key
 * is handled meanwhile.
 */
#include "folyamatbanform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TFolyamatbanForm::TFolyamatbanForm(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(u"FolyamatbanForm"_s);
    setFixedSize(376, 97);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(249, 248, 242)); // 15923449
    setPalette(p);
    auto *layout = new QHBoxLayout(this);
    auto *kep = new QLabel(this);
    kep->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    layout->addWidget(kep);
    auto *jobb = new QVBoxLayout;
    m_uzenet = new QLabel(this);
    m_uzenet->setObjectName(u"UzenetLabel"_s);
    m_uzenet->setWordWrap(true);
    jobb->addWidget(m_uzenet);
    m_haladas = new QProgressBar(this);
    m_haladas->setObjectName(u"ProgressBar"_s);
    m_haladas->hide();
    jobb->addWidget(m_haladas);
    layout->addLayout(jobb, 1);
}

void TFolyamatbanForm::megjelenit()
{
    m_uzenet->setText(u"Kis türelmét kérem..."_s);
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFolyamatbanForm::bezar()
{
    m_haladas->hide();
    hide();
}

void TFolyamatbanForm::status(const QString &text)
{
    m_uzenet->setText(text);
    m_uzenet->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFolyamatbanForm::haladas(int ertek, int maximum)
{
    // The maximum is set first because QProgressBar ignores a value outside its current range, so
    // an old, smaller maximum would keep the new value out.
    m_haladas->setMaximum(maximum);
    m_haladas->setValue(ertek);
    m_haladas->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tb
