#pragma once

// Companies: the rows of CEGEK on the system connection, each with a database of its own whose
// name is made once, when the company is created, and never changes afterwards.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tb {

class AppContext;
class StatusSink;

struct Ceg
{
    int id = 0;
    QString cegnev;
    QString adatbazis;
    int buildNo = 0;
    QDateTime utolsoMentes; // null while the company was never backed up
};

enum class CegRendezes
{
    Cegnev,
    UtolsoMentes
};

// Every company in the given order (ties by ID). Database errors propagate as SqlError.
QList<Ceg> CegekListaja(AppContext &context, CegRendezes rendezes = CegRendezes::Cegnev,
                        Qt::SortOrder irany = Qt::AscendingOrder);
// One company; nothing when the row is gone. Database errors propagate as SqlError.
std::optional<Ceg> CegBetoltes(AppContext &context, int id);

// A refused check before saving: its warning, and whether the name edit takes the focus (an
// empty or taken name); otherwise the focus stays on Save.
struct CegHiba
{
    QString uzenet;
    bool nevMezore = false;
};

// The checks made before a company is saved, in order, for its trimmed name; `betoltottBuildNo`
// is the change counter read when the editor opened (existing companies only). Returns the
// first check that fails, nothing when all pass; then `ujBuildNo` receives the change counter to
// write. Database errors propagate as SqlError.
std::optional<CegHiba> CegEllenorzes(AppContext &context, int id, const QString &cegnev, int betoltottBuildNo,
                                     int *ujBuildNo);

// Writes the company: a new one (id 0) gets a new database name made from its name, an existing
// one its new name and change counter. Returns the company's ID; 0 when writing failed, after the
// warning "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!".
int CegRogzites(AppContext &context, int id, const QString &cegnev, int buildNo);

// Deletes the company after asking: its database first (a database that no longer exists is no
// error), then its CEGEK row and every permission row naming it, in one transaction. The open
// company cannot be deleted. Every refusal and failure is told to the user; true when the company
// is gone.
bool CegTorles(AppContext &context, int id);

// Reads the company's whole database through for damage (on demand: the opening of a database
// reads it through only after a crash or a change made while the program was closed) and tells
// the outcome to the user. True when the database opened and no damage was found.
bool CegAdatbazisEllenorzes(AppContext &context, int id);

// Drops the company's database through the server connection. A database that does not exist
// is no failure. One whose name cannot be a company's (the system database's, say) is never
// touched: neither its sessions ended nor itself dropped. Tells nothing.
bool CegAdatbazisEltavolitas(AppContext &context, const QString &adatbazis);

// A table that a new company may take over from another one.
struct AtvehetoTabla
{
    QString tabla;
    QString felirat; // caption of its check box, and the name used in progress texts and warnings
};
// In the order they are copied: names, titles, text snippets, settings.
const QList<AtvehetoTabla> &AtvehetoTablak();

// Progress of a long step: `ertek` of `maximum` done.
using Haladas = std::function<void(int ertek, int maximum)>;

// Copies every row of `tabla` from `forras` into the same table of `cel`, emptied first. The
// target's columns must all be in the source (by name) and the two column counts must be equal,
// key columns aside: they are made from their names. The rows get new identities and a zero
// change counter. Failures are told to the user and leave
// the target empty; true when every row was copied.
bool TablaAtvetel(AppContext &context, QSqlDatabase forras, QSqlDatabase cel, const QString &tabla,
                  const QString &felirat, StatusSink &status, const Haladas &haladas = {});

// Makes the database of a newly recorded company: the database and its tables, then (when
// `forrasCegId` is not 0) the named tables copied from that company's database, in the order of
// AtvehetoTablak(). The standard seed rows are written only when nothing is taken over. A copied
// BEALLITASOK keeps neither the source's build stamp nor its closed period. A source that cannot
// be opened is reported (before the first progress text) and skipped. True when the database is
// complete; false leaves the company's row in place (its first entry completes the database).
bool UjCegAdatbazis(AppContext &context, const QString &adatbazis, int forrasCegId, const QStringList &tablak,
                    StatusSink &status, const Haladas &haladas = {});

} // namespace tb
