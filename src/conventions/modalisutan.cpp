#include "modalisutan.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace tb {

namespace {

// The waiting itself: watches the modal window in front until it hides, then looks again.
class ModalisFigyelo final : public QObject
{
    Q_OBJECT
public:
    ModalisFigyelo(QObject *kontextus, std::function<void()> muvelet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ujra();
    void kesobb();

    std::function<void()> m_muvelet;
    QPointer<QWidget> m_figyelt;
};

} // namespace

void ModalisAblakokUtan(QObject *kontextus, std::function<void()> muvelet)
{
    if (!QApplication::activeModalWidget()) {
        muvelet();
        return;
    }
    new ModalisFigyelo(kontextus, std::move(muvelet));
}

ModalisFigyelo::ModalisFigyelo(QObject *kontextus, std::function<void()> muvelet)
    : QObject(kontextus), m_muvelet(std::move(muvelet))
{
    ujra();
}

void ModalisFigyelo::ujra()
{
    if (!m_muvelet)
        return; // done already
    if (m_figyelt)
        m_figyelt->removeEventFilter(this);
    if (QWidget *elol = QApplication::activeModalWidget()) {
        m_figyelt = elol;
        elol->installEventFilter(this);
        connect(elol, &QObject::destroyed, this, &ModalisFigyelo::kesobb, Qt::UniqueConnection);
        return;
    }
    // Deleted once the work is done; the work runs from a copy, as it may open windows of its own.
    const std::function<void()> muvelet = std::exchange(m_muvelet, {});
    m_figyelt = nullptr;
    deleteLater();
    muvelet();
}

void ModalisFigyelo::kesobb()
{
    // Looked at again from the event loop: the window that closed may be followed at once by
    // another one (a question after a dialog).
    QTimer::singleShot(0, this, &ModalisFigyelo::ujra);
}

bool ModalisFigyelo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_figyelt && event->type() == QEvent::Hide)
        kesobb();
    return QObject::eventFilter(watched, event);
}

} // namespace tb

#include "modalisutan.moc"
