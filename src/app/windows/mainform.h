#pragma once

// The main window: the program's title strip with its version, the open company and the
// buttons of the daily work.

#include <QMainWindow>

class QLabel;

namespace tb {

class AppContext;

class TMainForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
    QLabel *m_fejFelirat;
    QLabel *m_verzio;
    QLabel *m_cegNev;
};

} // namespace tb
