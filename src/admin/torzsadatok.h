#pragma once

// Master data of the open company: partners (UGYFEL), titles (JOGCIM) and stock texts
// (SZOVEGTORZS), the names that the voucher editor offers. Every item says for which voucher
// type it is offered (TIPUS "B" income, "K" expense, "M" both) and may be the default offer
// (ALAPERTELMEZETT "T"). All of it lives on the company connection.
//
// Kept here: names are unique per table (letter case ignored); after an item is saved as the
// default for "B" (or "K"), no other "B" (or "K") or "M" item of its table is a default, and after
// one is saved as the default for "M", no other item of its table is; a default item is never
// deleted.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tb {

class AppContext;

// One of the three lists.
struct TorzsKategoria
{
    QString csomopont;       // caption of its node in the window's tree: "Partnerek"
    QString egyesSzam;       // singular word: "Partner"
    QString tabla;           // table name as the windows say it: "Ugyfel"
    QString lekerdezes;      // name of the list behind the grid ("UgyfelQ"), part of its layout key
    QString jogElotag;       // "UGYFEL": rights are this + "_UJ", "_MODOSIT", "_TOROL"
    QString nevFelirat;      // caption of the name column: "Partner neve"
    QString nevMezo;         // caption of the editor's name field: "Partner neve:"
    QString sugoTema;        // help topic of the item editor
    int nevHossz = 100;      // characters the name may have
    QString uresNevUzenet;   // the name is empty
    QString mindketKerdes;   // the default mark for both voucher types: asked first
    QString duplikaltUzenet; // another item has the name

    QString sqlTabla() const { return tabla.toUpper(); }
    QString jogUj() const { return jogElotag + QStringLiteral("_UJ"); }
    QString jogModosit() const { return jogElotag + QStringLiteral("_MODOSIT"); }
    QString jogTorol() const { return jogElotag + QStringLiteral("_TOROL"); }
};

// Partners, titles, stock texts: the tree's three nodes in this order.
const QList<TorzsKategoria> &TorzsKategoriak();
// The category of a table name ("Ugyfel", "UGYFEL": letter case ignored); null for none.
const TorzsKategoria *TorzsKategoriaTablabol(QStringView tabla);

// The offer place. The editor's list: 0 "Bevétel és kiadás esetén is látható" (M),
// 1 "Csak bevétel esetén látható" (B), 2 "Csak kiadás esetén látható" (K).
QStringList FelajanlasSzovegek();
// "B" 1, "K" 2, anything else 0.
int FelajanlasIndex(const QString &tipus);
// 1 "B", 2 "K", anything else "M".
QString FelajanlasTipus(int index);
// The list's text (CALCTIPUS): "bevételnél", "kiadásnál", anything else "bevételnél és kiadásnál".
QString FelajanlasListaSzoveg(const QString &tipus);

struct TorzsTetel
{
    int id = 0;
    QString tipus;
    QString megnevezes;
    bool alapertelmezett = false;
    int buildNo = 0;
    QString calcTipus;    // FelajanlasListaSzoveg(tipus), made by the database
    QString fokonyviSzam; // titles only: the ledger account; empty for none
};

// Every item of the category, ordered by `rendezoMezo` (ID, TIPUS, MEGNEVEZES, ALAPERTELMEZETT,
// BUILDNO or CALCTIPUS; anything else orders by MEGNEVEZES) in `irany`, ties by ID. Database
// errors propagate as SqlError.
QList<TorzsTetel> TorzsadatLista(AppContext &context, const TorzsKategoria &kategoria,
                                 const QString &rendezoMezo, Qt::SortOrder irany);
// One item; nothing when it is gone. Database errors propagate as SqlError.
std::optional<TorzsTetel> TorzsTetelBetoltes(AppContext &context, const TorzsKategoria &kategoria, int id);

// A name as it is saved: every CR LF, LF CR, LF and CR becomes one space, characters no engine
// keeps are removed (TarolhatoSzoveg), then it is trimmed.
QString TorzsNevNormalizalas(const QString &nev);

// What the item editor holds when it is saved.
struct TorzsUrlap
{
    int id = 0;         // 0: a new item
    QString megnevezes; // normalised
    int felajanlas = 0; // index in FelajanlasSzovegek()
    bool alapertelmezett = false;
    int betoltottBuildNo = 0; // change counter read when the editor opened
    QString fokonyviSzam;     // titles only: the ledger account, trimmed; empty for none
};

// Whether the category's items carry a ledger account (the titles: the accountant's hand-off
// books their items to it).
bool FokonyviSzamos(const TorzsKategoria &kategoria);

enum class TorzsEllenorzes
{
    Rendben,
    NevHiba, // the name is empty or taken: the name field takes the focus
    Hiba,    // refused otherwise (the question answered No, or another user changed the item)
};

// The checks before an item is saved, in order: the category's "_UJ" right for a new item or
// "_MODOSIT" for a change ("Nincs jogosultsága ehhez a funkcióhoz!"); an empty name; the default mark for
// both voucher types (the category's question, Yes goes on); another item of the same name; for an existing
// item the change counter ("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem
// lehetséges!", "A tétel adatait egy másik felhasználó módosította, így a mentés nem
// lehetséges!"). Warnings and the question are shown here. When all pass, `ujBuildNo` receives
// the change counter to write. Database errors propagate as SqlError.
TorzsEllenorzes TorzsadatEllenorzes(AppContext &context, const TorzsKategoria &kategoria,
                                    const TorzsUrlap &urlap, int *ujBuildNo);

// Writes the item and, when it is the default, clears the mark of the others it competes with,
// in one transaction. Returns the item's ID; 0 when writing failed, after the warning "Az adatok
// mentése során hiba lépett fel, így az adatok nem lettek elmentve!" (nothing is left written).
int TorzsadatMentes(AppContext &context, const TorzsKategoria &kategoria, const TorzsUrlap &urlap,
                    int buildNo);

// Deletes the item after its checks: the category's "_TOROL" right, the default mark
// ("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!" ...) and the question
// "Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?". An item that is a default in the
// database by now stays. True when the delete ran. Database errors propagate as SqlError.
bool TorzsadatTorles(AppContext &context, const TorzsKategoria &kategoria, int id, bool alapertelmezett);

} // namespace tb
