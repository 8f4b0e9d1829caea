#pragma once

// Remembered window sizes (per-user subkey "AblakMeret": "MAX" or width "x" height, one value
// per window named after its object name) and the positions remembered for the run
// (RunState::AblakPoziciok: name "=" left "," top "|", most recent first).

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace tb {

class AppContext;

// What a stored size text means: maximised, a size, or nothing usable ("800x" is nothing).
struct TaroltMeret
{
    bool maximalt = false;
    QSize meret;
};
std::optional<TaroltMeret> MeretErtelmezes(const QString &text);

// The position list with `nev` moved to the front at `pozicio`.
QString PozicioBeallitas(const QString &lista, const QString &nev, QPoint pozicio);
// The stored position of `nev`, if any.
std::optional<QPoint> PozicioKereses(const QString &lista, const QString &nev);

// Restores the window's remembered size (the main window "MainForm" defaults to 800x720).
void AblakMeretBetoltes(QWidget *ablak, AppContext &context);
// Stores its size ("MAX" when maximised), then its position.
void AblakMeretMentes(QWidget *ablak, AppContext &context);
void AblakPozicioMentes(QWidget *ablak, AppContext &context);
// Moves the window to its position remembered in this run; false when there is none.
bool AblakPozicioBetoltes(QWidget *ablak, AppContext &context);

} // namespace tb
