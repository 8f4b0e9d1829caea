#pragma once

// "Szűrés" of the chart window: the date interval and the text criteria that the chart's
// figures apply. It lives as long as the chart window, which reads szures() before every
// refresh. Cancel puts back the two dates the window opened with; the other fields keep their
// edits. "Szűrés KI" (Shift+F4) clears every field and leaves the window open.

#include "ablakkonvencio.h"
#include "grafikon.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tb {

class DatumMezo;
class TKeresoMezo;

class TGrafikonSzuresForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TGrafikonSzuresForm(AppContext &context, QWidget *parent = nullptr);

    // Clears every field: no dates, document number "kezdődik:", the others "pontosan:".
    void SzuresTorlese();
    // Sets both dates by a period code in the year of the start date (today when it is empty).
    void IdoszakBeallitas(const QString &kod);

    GrafikonSzures szures() const;
    // Sets one text field of the quick filter: a chosen name exactly, or nothing.
    enum class Mezo
    {
        Partner,
        Jogcim,
        Szoveg
    };
    void setMezo(Mezo mezo, const QString &nev);

    QMenu *datumMenu() const { return m_datumMenu; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QDate m_nyitoTol;
    QDate m_nyitoIg;
    DatumMezo *m_datumtol;
    DatumMezo *m_datumig;
    QToolButton *m_idoszakBtn;
    QMenu *m_datumMenu;
    QComboBox *m_bizonylatszamMod;
    QLineEdit *m_bizonylatszam;
    QComboBox *m_ugyfelnevMod;
    TKeresoMezo *m_ugyfelnev;
    QComboBox *m_jogcimMod;
    TKeresoMezo *m_jogcim;
    QComboBox *m_szovegMod;
    TKeresoMezo *m_szoveg;
};

} // namespace tb
