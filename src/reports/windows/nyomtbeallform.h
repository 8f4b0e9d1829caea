#pragma once

// "Nyomtató beállítások": the printer, tray, duplex, copies, top and bottom margins and the pages
// of one print from the preview. It opens with the document's values and hands its own back;
// the preview puts them into the document.

#include "ablakkonvencio.h"
#include "elokep.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace tb {

class TNyomtBeallForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TNyomtBeallForm(AppContext &context, const NyomtatasiBeallitasok &kezdet, QWidget *parent = nullptr);

    // The values as the controls hold them.
    NyomtatasiBeallitasok ertekek() const;

public slots:
    // "&Rendben" (F10): tidies the page range, asks about extreme margins, closes with OK.
    void RendbenBtnClick();

private:
    void talcakFeltoltese(const QString &talca);
    void tartomanyAllapot();
    void margoSzerkesztes();

    QComboBox *m_nyomtato;
    QComboBox *m_talca;
    QComboBox *m_duplex;
    QLineEdit *m_peldanyszam;
    QSpinBox *m_felsoMargo;
    QSpinBox *m_alsoMargo;
    QRadioButton *m_rbOsszes;
    QRadioButton *m_rbAktualis;
    QRadioButton *m_rbResz;
    QLineEdit *m_oldaltol;
    QLineEdit *m_oldalig;
};

} // namespace tb
