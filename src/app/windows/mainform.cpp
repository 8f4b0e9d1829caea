#include "mainform.h"

#include "appcontext.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TMainForm::TMainForm(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"KORVELLINE Tallerbox"_s);
    resize(800, 720);
    setMinimumSize(800, 600);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_fejFelirat = new QLabel(u"KORVELLINE Tallerbox"_s, central);
    m_fejFelirat->setObjectName(u"AblakFejFelirat"_s);
    QFont f = m_fejFelirat->font();
    f.setPointSize(18);
    f.setBold(true);
    m_fejFelirat->setFont(f);
    m_verzio = new QLabel(m_context.allapot.ProgramVerzio, central);
    m_verzio->setObjectName(u"LabelVerzio"_s);
    m_cegNev = new QLabel(central);
    m_cegNev->setObjectName(u"CegNevLabel"_s);
    layout->addWidget(m_fejFelirat);
    layout->addWidget(m_verzio);
    layout->addWidget(m_cegNev);
    layout->addStretch(1);
    setCentralWidget(central);
}

} // namespace tb
