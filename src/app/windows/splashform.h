#pragma once

// The start-up window: the program's name and a line telling what is being done.

#include "services.h"

#include <QWidget>

class QLabel;

namespace tb {

class TSplashForm final : public QWidget, public StatusSink
{
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);

    // Shows the text in UzenetLabel and repaints at once.
    void status(const QString &text) override;

private:
    QLabel *m_uzenet;
};

} // namespace tb
