#pragma once

// The check for a newer version and for system messages. The status file is fetched from the
// update server (the machine's "Frissítés alap URL"; empty switches every check off) with the
// limits of KorlatosLetoltes, read as untrusted text (allapotfajl.h) and told to the user through
// the context's message service:
//
//   - a newer build: the release notes and the offer to open the download page in the browser
//     (through the desktop service). Nothing is downloaded or run by the program itself;
//   - the system messages meant for this build whose conditions hold and which the user did not
//     ask to hide ("Olvasott uzenet_" + number), each with its https page opened afterwards;
//   - unless silent: "up to date", or, when the file could not be fetched or has no well-formed
//     version line, the offer of the download page.
//
// The daily check runs in the background after start-up; the version menu's check waits for its
// answer with the hourglass. Neither ever waits longer than the time limit.

#include "letoltes.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace tb {
class AppContext;
}

namespace tb::online {

struct KeresesMod
{
    bool csendes = false;  // no "up to date" and no offer after a failure
    bool verzio = true;    // look for a newer version
    bool uzenetek = false; // show the system messages
};

// The update server from "Frissítés alap URL": nothing when the setting is empty or not an
// address that MegbizhatoCim() accepts, which switches the checks off.
std::optional<QUrl> FrissitesAlapCim(AppContext &context);
// The status file and the download page on that server.
QUrl AllapotFajlCim(const QUrl &alap);
QUrl LetoltesiOldalCim(const QUrl &alap);

// Whether the daily check is due after start-up, and what it looks for: nothing when both
// "Frissítések keresése" and "Rendszeruzenetek engedelyezese" are off, when no server is set, or
// when it already ran on this day ("LastTryConnectToKorvelline"). When due, the day is stored.
// A stored day in the future (the clock was turned back) does not stop it.
std::optional<KeresesMod> NapiEllenorzesEsedekes(AppContext &context);

// Tells the user what the fetched status file says, as `mod` asks (see above).
void EredmenyKozlese(AppContext &context, const KeresesMod &mod, const QUrl &alap,
                     const LetoltesEredmeny &eredmeny);

// When the result of a check is told: the gate gets the telling and runs it at once or later
// (the daily check's result waits for the modal windows in front to close); `kontextus` is the
// checker, and nothing is told once it is gone. Without a gate the result is told at once.
using KozlesKapu = std::function<void(QObject *kontextus, std::function<void()> kozles)>;

// One check: fetches the status file, then tells the result through the gate and emits
// befejezodott().
class FrissitesKereso final : public QObject
{
    Q_OBJECT
public:
    FrissitesKereso(AppContext &context, KeresesMod mod, LetoltesKorlatok korlatok = {},
                    QObject *parent = nullptr);

    void setKozlesKapu(KozlesKapu kapu) { m_kapu = std::move(kapu); }
    // False (and nothing happens) when no server is set.
    bool start();

signals:
    void befejezodott();

private:
    AppContext &m_context;
    KeresesMod m_mod;
    LetoltesKorlatok m_korlatok;
    KozlesKapu m_kapu;
    QUrl m_alap;
};

// Starts the daily check in the background when it is due; it deletes itself when done. Its
// result is told through `kapu` (the program waits for the modal windows in front). The checker,
// or null when nothing was started.
FrissitesKereso *NapiEllenorzesInditasa(AppContext &context, QObject *szulo, LetoltesKorlatok korlatok = {},
                                        KozlesKapu kapu = {});

// The version menu's "Új verzió keresése az Interneten": not silent, version only. Waits for the
// answer (the windows keep being painted) with the hourglass.
void UjVerzioKeresese(AppContext &context, LetoltesKorlatok korlatok = {});

// The version menu's switches: store the choice and tell what it means.
void AutomatikusKeresesBeallitasa(AppContext &context, bool be);
void RendszeruzenetekBeallitasa(AppContext &context, bool be);

} // namespace tb::online
