#pragma once

// "Pénztár zárása": closes the cash book up to a day, or opens it again when the day is left
// empty, and after a closing can print the cash report of an interval of the closed period.
// The checks, the closing itself and its messages are PenztarZaras() and its neighbours
// (penztarzaras.h); the window moves values between its controls and them.
//
// Closes with OK after a stored change, otherwise with Cancel.

#include "ablakkonvencio.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QFrame;
class QToolButton;

namespace tb {

class DatumMezo;
enum class ZarasMezo;

class THazipenztarZarasForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // Prints the cash report of the interval over the window; asked for after a closing when the
    // report box is checked.
    using Penztarjelentes = std::function<void(const QDate &tol, const QDate &ig, QWidget *parent)>;

    explicit THazipenztarZarasForm(AppContext &context, QWidget *parent = nullptr);
    ~THazipenztarZarasForm() override;

    void setPenztarjelentes(Penztarjelentes jelentes) { m_jelentes = std::move(jelentes); }

    QDate datum() const;
    bool jelentesNyomtatas() const;
    QDate jelentesTol() const;
    QDate jelentesIg() const;

public slots:
    // "&Rendben" (F10): the report checks, the question, the closing or the reopening, the
    // message of the outcome; closes with OK when the change was stored.
    void RendbenActExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Leaving the closing day: the report ends on it and starts on the first of its month; an
    // empty day clears the report start and unchecks the report.
    void datumElhagyasa();
    void jelentesAllapot();
    QWidget *mezo(ZarasMezo m) const;
    QFrame *figyelmeztetoPanel();

    Penztarjelentes m_jelentes;
    DatumMezo *m_datum;
    QCheckBox *m_cbJelentes;
    DatumMezo *m_jelentesTol;
    DatumMezo *m_jelentesIg;
    QFrame *m_panel;
    QToolButton *m_rendben;
};

} // namespace tb
