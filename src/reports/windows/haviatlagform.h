#pragma once

// "Napi záró egyenlegek havi átlaga": the year to average and the style options; "&Rendben"
// computes the twelve monthly averages and shows them through the preview. The window stays open.

#include "ablakkonvencio.h"
#include "listastilusdoboz.h"

#include <memory>

class QComboBox;

namespace tb {

class THaviAtlagForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit THaviAtlagForm(AppContext &context, QWidget *parent = nullptr);
    ~THaviAtlagForm() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RendbenAct();

    QComboBox *m_ev;
    std::unique_ptr<ListaStilusDoboz> m_stilus;
};

} // namespace tb
