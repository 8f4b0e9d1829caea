/*
 * Builds the run context with fallback services that do nothing, so every service accessor except
 * cursor() returns a usable object before the windows layer or a test installs its own. Each
 * setter replaces a service and destroys the one it held. The data module is made on first request
 * and dropped by resetDataModule(). Settings changes announced through beallitasValtozott are
 * routed to allapotBeallitasa, which copies a few of them into the run state.
 */
#include "appcontext.h"

#include "beallitastar.h"
#include "datamodule.h"
#include "registry.h"
#include "segedfuggvenyek.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

class NoHelp final : public HelpService
{
public:
    void SugoTema(const QString &) override {}
};

class NoDesktop final : public DesktopService
{
public:
    // Reports that nothing was opened.
    bool openUrl(const QUrl &) override { return false; }
};

class NoFileDialogs final : public FileDialogService
{
public:
    // An empty name is how a dialog answers "cancelled".
    QString openFileName(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QObject *, const QString &, const QString &, const QString &) override { return {}; }
};

class NoPrinters final : public PrinterService
{
public:
    QStringList printers() const override { return {}; }
    QString defaultPrinter() const override { return {}; }
    QStringList trays(const QString &) const override { return {}; }
    // With no printers listed, every print job reports failure.
    bool print(const Job &, const PagePainter &) override { return false; }
};

} // namespace

AppContext::AppContext(std::unique_ptr<RegistryStore> registry, std::unique_ptr<MessageService> messages,
                       std::unique_ptr<Clock> clock)
    : m_registry(std::move(registry)), m_messages(std::move(messages)), m_clock(std::move(clock)),
      m_help(std::make_unique<NoHelp>()), m_desktop(std::make_unique<NoDesktop>()),
      m_fileDialogs(std::make_unique<NoFileDialogs>()), m_printers(std::make_unique<NoPrinters>())
{
    // The context listens to its own signal, so each setting written through beallitasok() also
    // reaches the run state's copies.
    connect(this, &AppContext::beallitasValtozott, this, &AppContext::allapotBeallitasa);
}

// Only three keys are mirrored into the run state; any other key is ignored here. The Navigalas
// setting becomes a flag that is true only for the Enter mode.
void AppContext::allapotBeallitasa(const beallitas::KulcsPeldany &kulcs)
{
    namespace b = beallitas;
    const Beallitasok t = beallitasok();
    if (kulcs == b::Navigalas.peldany())
        allapot.enterNavigacioRogzitese(t.get(b::Navigalas) == b::NavigalasMod::Enter);
    else if (kulcs == b::TablazatBetumeret.peldany())
        allapot.tablazatBetumeretRogzitese(t.get(b::TablazatBetumeret));
    else if (kulcs == b::PdfBetukBeagyazasa.peldany())
        allapot.pdfBetukBeagyazasaRogzitese(t.get(b::PdfBetukBeagyazasa));
}

AppContext::~AppContext() = default;

Beallitasok AppContext::beallitasok()
{
    return Beallitasok(*this);
}

void AppContext::setCursorService(std::unique_ptr<CursorService> cursor)
{
    m_cursor = std::move(cursor);
}

void AppContext::setMessageService(std::unique_ptr<MessageService> messages)
{
    m_messages = std::move(messages);
}

void AppContext::setHelpService(std::unique_ptr<HelpService> help)
{
    m_help = std::move(help);
}

void AppContext::setDesktopService(std::unique_ptr<DesktopService> desktop)
{
    m_desktop = std::move(desktop);
}

void AppContext::setFileDialogService(std::unique_ptr<FileDialogService> dialogs)
{
    m_fileDialogs = std::move(dialogs);
}

void AppContext::setPrinterService(std::unique_ptr<PrinterService> printers)
{
    m_printers = std::move(printers);
}

TDataModule1 &AppContext::adatModul()
{
    // Made lazily; after resetDataModule() the next call builds a new module, so a reference taken
    // before the reset must not be used after it.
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
    // An empty title falls back to the default title.
    m_messages->warning(text, title.isEmpty() ? u"Figyelmeztetés"_s : title);
}

void AppContext::InformaciosUzenet(const QString &text, const QString &title)
{
    m_messages->information(text, title.isEmpty() ? u"Információ"_s : title);
}

} // namespace tb
