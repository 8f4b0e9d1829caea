#include "appcontext.h"

#include "datamodule.h"
#include "registry.h"
#include "segedfuggvenyek.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

int RunState::buildSzam() const
{
    return BuildSzam(ProgramVerzio);
}

AppContext::AppContext(std::unique_ptr<RegistryStore> registry, std::unique_ptr<MessageService> messages,
                       std::unique_ptr<Clock> clock)
    : m_registry(std::move(registry)), m_messages(std::move(messages)), m_clock(std::move(clock))
{
    allapot.ProgramVerzio = QStringLiteral(TALLERBOX_VERSION);
}

AppContext::~AppContext() = default;

void AppContext::setCursorService(std::unique_ptr<CursorService> cursor)
{
    m_cursor = std::move(cursor);
}

void AppContext::setMessageService(std::unique_ptr<MessageService> messages)
{
    m_messages = std::move(messages);
}

TDataModule1 &AppContext::adatModul()
{
    if (!m_dataModule)
        m_dataModule = std::make_unique<TDataModule1>(*this);
    return *m_dataModule;
}

void AppContext::resetDataModule()
{
    m_dataModule.reset();
}

void AppContext::FigyelmeztetoUzenet(const QString &text, const QString &title)
{
    m_messages->warning(text, title.isEmpty() ? u"Figyelmeztetés"_s : title);
}

void AppContext::InformaciosUzenet(const QString &text, const QString &title)
{
    m_messages->information(text, title.isEmpty() ? u"Információ"_s : title);
}

} // namespace tb
