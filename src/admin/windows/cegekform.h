#pragma once

// "Cégek karbantartása": the list of companies with new, modify, delete and refresh, the
// backup and restore menus ("Mentés", "Visszatöltés"), the change-log check and the server connection.

#include "ablakkonvencio.h"

class QMenu;

namespace tb {

struct Ceg;
template <typename T>
class TListaModell;
using TCegekModell = TListaModell<Ceg>;
class TRacs;

class TCegekForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TCegekForm(AppContext &context, QWidget *parent = nullptr);

    // The ID of the current row, 0 when the list is empty.
    int aktualisId() const;

public slots:
    void ujCeg();
    void modositas();
    void torles();
    // Reads the list again, keeping the current row (by ID) and column.
    void frissites();
    // "Mentés": with one company the system backup at once, otherwise the menu MentMenu.
    void MentActExecute();
    // "Visszatöltés": the menu ToltMenu.
    void VisszatoltesActExecute();
    void Kivlasztottcgmentse1Click();
    void Teljesrendszersszescgmentse1Click();
    void Kivlasztottcgvisszatltse1Click();
    void Teljesrendszervisszatltse1Click();
    // "Napló ellenőrzése": checks the change log of the current company and shows the result.
    void naploEllenorzes();
    // "Adatbázis ellenőrzése": reads the current company's database through for damage.
    void adatbazisEllenorzes();
    // The server link (administrators, Alt+K): the connection to a server's books; saved, the program
    // starts anew on them.
    void kiszolgaloBeallitas();

signals:
    // After every reading of the list: the number of companies.
    void cegSzamValtozott(int cegSzam);
    // The open company (RunState::AktualisCegID) was renamed here.
    void aktualisCegAtnevezve(const QString &ujNev);
    // The database of the open company is about to be replaced: leave it (CegKilepes).
    void aktualisCegLezarasKell();
    // A restore replaced the open company or the whole system: the program must start anew.
    // The window closes right after.
    void ujrainditasKell();

protected:
    void done(int result) override;

private:
    // Reads the rows in the grid's order and makes the row of `id` current (the first row when
    // it is gone), keeping the column.
    void betoltes(int id);

    // Runs a menu operation with the window disabled, then brings it to the front again.
    void letiltva(const std::function<void()> &muvelet);
    void visszatoltesVege(int vege);

    TCegekModell *m_modell;
    TRacs *m_racs;
    QMenu *m_mentMenu;
    QMenu *m_toltMenu;
};

} // namespace tb
