#pragma once

// User accounts: the rows of FELHASZNALOK on the system connection. The administrator has ID 1
// and the login and full name "Rendszergazda". Accounts whose login name contains "-DELETED-"
// are removed ones: no list shows them and no new account may take such a name.

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace tb {

class AppContext;
class Engine;

inline constexpr int RendszergazdaID = 1;

struct Felhasznalo
{
    int id = 0;
    QString loginNev;
    QString teljesNev;
    int buildNo = 0;
};

enum class FelhasznaloRendezes
{
    LoginNev,
    TeljesNev
};

// Every account except the removed ones, in the given order (ties by ID). Database errors
// propagate as SqlError.
QList<Felhasznalo> FelhasznalokListaja(AppContext &context,
                                       FelhasznaloRendezes rendezes = FelhasznaloRendezes::TeljesNev,
                                       Qt::SortOrder irany = Qt::AscendingOrder);
// One account (removed ones too); nothing when the row is gone.
std::optional<Felhasznalo> FelhasznaloBetoltes(AppContext &context, int id);

// Is this the administrator's login name (letter case ignored)?
bool RendszergazdaNev(const QString &loginNev);
// Does the login name mark a removed account (letter case ignored)?
bool ToroltFiokNev(const QString &loginNev);
// The condition of a query on FELHASZNALOK that leaves the removed accounts out, and the value it
// binds: the one SQL form of ToroltFiokNev().
struct FiokFeltetel
{
    QString sql;
    QVariantList values;
};
FiokFeltetel AktivFiokFeltetel(const Engine &engine);

// May the user change their own password? (JELSZO_MODOSITAS is not denied with company 0.)
bool JelszoSzabadonModosithato(AppContext &context, int felhasznaloId);

// What the account editor holds when it is saved.
struct FelhasznaloUrlap
{
    int id = 0;                // 0: a new account
    QString loginNev;          // trimmed
    QString teljesNev;         // trimmed
    QString jelszo;            // as typed
    QString jelszoIsmet;       // as typed
    int betoltottBuildNo = 0;  // change counter read when the editor opened
    bool jelszoNelkul = false; // "Jelszó nélkül": the account is saved without a password
    // Both password fields of an existing account left empty: the stored password stays, unless
    // the account is to have no password.
    bool jelszoValtozik() const
    {
        return id == 0 || jelszoNelkul || !jelszo.isEmpty() || !jelszoIsmet.isEmpty();
    }
};

// The field that takes the focus after a failed check (Nincs: the focus stays on Save).
enum class FelhasznaloMezo
{
    Nincs,
    LoginNev,
    TeljesNev,
    JelszoIsmet
};
struct FelhasznaloHiba
{
    QString uzenet;
    FelhasznaloMezo mezo = FelhasznaloMezo::Nincs;
};

// The checks before an account is saved, in order; the first failing one, nothing when all
// pass. Then `ujBuildNo` receives the change counter to write. Database errors propagate.
std::optional<FelhasznaloHiba> FelhasznaloEllenorzes(AppContext &context, const FelhasznaloUrlap &urlap,
                                                     int *ujBuildNo);

// Writes the account; the password as its hash (an empty one as the empty text: no password),
// and only when it changes. Returns the account's ID; 0 when writing failed, after the warning
// "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!".
int FelhasznaloRogzites(AppContext &context, const FelhasznaloUrlap &urlap, int buildNo);

// Stores whether the user may change their own password: in one transaction the user's
// JELSZO_MODOSITAS row of company 0 is removed, and written again when it is not allowed.
// False on a database error (nothing changed).
bool JelszoModositasMentes(AppContext &context, int felhasznaloId, bool szabad);

// Deletes the account after asking, together with all its permission rows, in one transaction.
// The administrator cannot be deleted. Refusals and failures are told to the user; true when
// the account is gone.
bool FelhasznaloTorles(AppContext &context, int id, const QString &loginNev);

} // namespace tb
