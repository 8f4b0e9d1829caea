#pragma once

// "Bizonylat lista nyomtatása": the register's list as displayed, simple or detailed, with the
// style options, through the preview. Closes when the preview printed.

#include "ablakkonvencio.h"
#include "listastilusdoboz.h"

#include <cstdint>
#include <memory>
#include <vector>

class QRadioButton;

namespace tb {

class NaploLista;

class TBizonylatlistanyomtForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // The register's list and its display order (list row indexes).
    TBizonylatlistanyomtForm(AppContext &context, const NaploLista &lista, std::vector<std::int32_t> sorrend,
                             QWidget *parent = nullptr);
    ~TBizonylatlistanyomtForm() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RendbenAct();

    const NaploLista &m_lista;
    std::vector<std::int32_t> m_sorrend;
    QRadioButton *m_egyszeru;
    QRadioButton *m_reszletes;
    std::unique_ptr<ListaStilusDoboz> m_stilus;
};

} // namespace tb
