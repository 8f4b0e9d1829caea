#pragma once

// The please-wait window: a borderless box with the message label "UzenetLabel" and a progress
// bar that callers show when they know how much work is left. One is made at start-up and reused.

#include "services.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace tb {

class TFolyamatbanForm final : public QDialog, public StatusSink
{
    Q_OBJECT
public:
    explicit TFolyamatbanForm(QWidget *parent = nullptr);

    // Shows the window with "Kis türelmét kérem..." and repaints at once.
    void megjelenit();
    // Hides the window and its progress bar.
    void bezar();
    // The message label's text, repainted at once.
    void status(const QString &text) override;
    // Shows the progress bar with `maximum` steps.
    void haladas(int ertek, int maximum);

private:
    QLabel *m_uzenet;
    QProgressBar *m_haladas;
};

} // namespace tb
