#pragma once

// The run's context: one object that main() builds and hands to every window it opens. It holds
// the run state, the settings stores, the data module and the replaceable services, so that no
// code reaches for globals and tests can put doubles in place of each service.

#include "beallitasok.h"
#include "runstate.h"
#include "services.h"

#include <QObject>
#include <memory>

namespace tb {

class Beallitasok;
class RegistryStore;
class TDataModule1;

class AppContext : public QObject
{
    Q_OBJECT
public:
    AppContext(std::unique_ptr<RegistryStore> registry, std::unique_ptr<MessageService> messages,
               std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    RunState allapot;

    RegistryStore &registry() { return *m_registry; }
    // Every stored setting, each read from and written to its own store (beallitastar.h).
    Beallitasok beallitasok();
    MessageService &uzenetek() { return *m_messages; }
    const Clock &ora() const { return *m_clock; }

    // The hourglass; null until the windows layer installs one.
    CursorService *cursor() const { return m_cursor.get(); }
    void setCursorService(std::unique_ptr<CursorService> cursor);

    void setMessageService(std::unique_ptr<MessageService> messages);

    // Help pages, the desktop's default applications and file dialogs. Until the windows layer
    // (or a test) installs them, help and opening do nothing and dialogs answer "cancelled".
    HelpService &sugo() { return *m_help; }
    DesktopService &asztal() { return *m_desktop; }
    FileDialogService &fajlDialogus() { return *m_fileDialogs; }
    void setHelpService(std::unique_ptr<HelpService> help);
    void setDesktopService(std::unique_ptr<DesktopService> desktop);
    void setFileDialogService(std::unique_ptr<FileDialogService> dialogs);
    // The printers; none until the windows layer (or a test) installs the service.
    PrinterService &nyomtatok() { return *m_printers; }
    void setPrinterService(std::unique_ptr<PrinterService> printers);

    // The data module, made for the engine of allapot.Tarhely() on first use and remade by
    // resetDataModule() when the engine or its location changes.
    TDataModule1 &adatModul();
    void resetDataModule();

    // Warning and information boxes (titles "Figyelmeztetés" and "Információ" unless given).
    void FigyelmeztetoUzenet(const QString &text, const QString &title = QString());
    void InformaciosUzenet(const QString &text, const QString &title = QString());

signals:
    // A setting was written through beallitasok(): a change the user asked for. The run state's
    // copies of settings follow it here (appcontext.cpp); windows that show a setting may listen.
    void beallitasValtozott(const tb::beallitas::KulcsPeldany &kulcs);

private:
    void allapotBeallitasa(const beallitas::KulcsPeldany &kulcs);

    std::unique_ptr<RegistryStore> m_registry;
    std::unique_ptr<MessageService> m_messages;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<CursorService> m_cursor;
    std::unique_ptr<HelpService> m_help;
    std::unique_ptr<DesktopService> m_desktop;
    std::unique_ptr<FileDialogService> m_fileDialogs;
    std::unique_ptr<PrinterService> m_printers;
    std::unique_ptr<TDataModule1> m_dataModule;
};

} // namespace tb
