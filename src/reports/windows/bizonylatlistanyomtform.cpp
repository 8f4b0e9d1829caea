/*
 * Dialog that asks whether the voucher list prints as a simple or a detailed list, and in which
 * list style, then previews it. The list and the row order given at construction become the print
 * data only when Rendben is pressed. The choices are written to the registry first, and the dialog
 * closes only when the preview call returns true.
 */
#include "bizonylatlistanyomtform.h"

#include "appcontext.h"
#include "bizonylatlista.h"
#include "naplolista.h"
#include "previewform.h"
#include "registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TBizonylatlistanyomtForm::TBizonylatlistanyomtForm(AppContext &context, const NaploLista &lista,
                                                   std::vector<std::int32_t> sorrend, QWidget *parent)
    : TAlapDialog(context, u"BizonylatlistanyomtForm"_s, u"Bizonylat lista nyomtatása"_s,
                  u"bizonylatlista_nyomtatas.htm"_s, parent),
      m_lista(lista), m_sorrend(std::move(sorrend))
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);

    auto *tartalom = new QGroupBox(u"Tartalmi beállítások:"_s, torzs());
    tartalom->setObjectName(u"TartalomCsoport"_s);
    auto *tipus = new QGroupBox(u"Lista típusa:"_s, tartalom);
    auto *tipusSor = new QHBoxLayout(tipus);
    m_egyszeru = new QRadioButton(u"Egyszerű lista"_s, tipus);
    m_egyszeru->setObjectName(u"RBEgyszeru"_s);
    m_reszletes = new QRadioButton(u"Részletes lista"_s, tipus);
    m_reszletes->setObjectName(u"RBReszletes"_s);
    tipusSor->addWidget(m_egyszeru);
    tipusSor->addWidget(m_reszletes);
    tipusSor->addStretch(1);
    (new QVBoxLayout(tartalom))->addWidget(tipus);
    layout->addWidget(tartalom);

    // The style box reads and writes its own date, grid and shading keys. Its group is added to
    // the layout like any other widget.
    m_stilus = std::make_unique<ListaStilusDoboz>(
        torzs(), ListaStilusKulcsok{&beallitas::BizonylatlistaDatum, &beallitas::BizonylatlistaRacsozas,
                                    &beallitas::BizonylatlistaSatirozas});
    layout->addWidget(m_stilus->csoport());
    layout->addStretch(1);

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(ok, &QToolButton::clicked, this, &TBizonylatlistanyomtForm::RendbenAct);
    EnterNavigacioTelepites(this);
}

TBizonylatlistanyomtForm::~TBizonylatlistanyomtForm() = default;

void TBizonylatlistanyomtForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. These
    // must not reset choices the user has already made.
    if (event->spontaneous())
        return;
    const RegistryStore &registry = context().registry();
    // Only "R" selects the detailed list; any other stored value, including none, selects the
    // simple one.
    const bool reszletes = registry.read(beallitas::BizonylatlistaTipus) == u"R"_s;
    m_reszletes->setChecked(reszletes);
    m_egyszeru->setChecked(!reszletes);
    m_stilus->betoltes(registry);
    if (QWidget *ok = findChild<QWidget *>(u"OKBtn"_s))
        ok->setFocus();
}

void TBizonylatlistanyomtForm::RendbenAct()
{
    RegistryStore &registry = context().registry();
    const bool reszletes = m_reszletes->isChecked();
    // Choices are saved before the document is built, so they persist even if the preview is
    // cancelled.
    registry.write(beallitas::BizonylatlistaTipus, reszletes ? u"R"_s : u"E"_s);
    m_stilus->mentes(registry);
    Nyomtatvany nyomtatvany;
    {
        // The wait cursor covers only the building; the block ends it before the preview opens.
        WaitCursor varakozas(context().cursor());
        nyomtatvany = BizonylatlistaNyomtatvany(context(), BizonylatlistaAdatListabol(m_lista, m_sorrend),
                                                reszletes, m_stilus->stilus(context()));
    }
    // A false result leaves the dialog open, so the settings can be changed and tried again.
    if (NyomtatasiElokep(context(), nyomtatvany, this))
        accept();
}

} // namespace tb
