/*
 * Shows the user accounts in a sortable grid and routes buttons, keyboard shortcuts and a context
 * menu to new, modify, delete, rights and refresh. FelhasznalokModell defines the columns and keys
 * every row by its ID; each change is followed by betoltes, which reads the list in the grid's
 * sort order and makes a row current again by that ID. The window size is restored on opening and
 * saved in done.
 */
#include "felhasznalokform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "felhasznalok.h"
#include "felhasznalokmodform.h"
#include "jogosultsagokform.h"
#include "racs.h"
#include "racsmodell.h"

#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The accounts as the grid shows them: login and full name; ID and change counter are hidden.
TFelhasznalokModell *FelhasznalokModell(QObject *parent)
{
    // Login and full name are the visible columns; ID and change counter are hidden columns. The
    // last lambda gives the row key the grid uses to find a row again after a reload.
    return new TFelhasznalokModell(
        {{{u"LOGINNAME"_s, u"Bejelentkezési név"_s, 30},
          [](const Felhasznalo &f) {
              return QVariant(f.loginNev);
          }},
         {{u"FULLNAME"_s, u"Teljes név"_s, 59},
          [](const Felhasznalo &f) {
              return QVariant(f.teljesNev);
          }},
         {RejtettOszlop(u"ID"_s),
          [](const Felhasznalo &f) {
              return QVariant(f.id);
          }},
         {RejtettOszlop(u"BUILDNO"_s),
          [](const Felhasznalo &f) {
              return QVariant(f.buildNo);
          }}},
        [](const Felhasznalo &f) { return qint64(f.id); }, parent);
}

} // namespace

TFelhasznalokForm::TFelhasznalokForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"FelhasznalokForm"_s, u"Felhasználói fiókok karbantartása"_s,
                  u"felhasznalok.htm"_s, parent)
{
    setMinimumSize(601, 510);
    resize(601, 510);

    m_modell = FelhasznalokModell(this);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    // The grid is given modositas as its callback, the same action as the Módosítás button.
    m_racs =
        ListaRacs(context, m_modell, beallitas::GridFelhasznalok, torzs(), layout, [this] { modositas(); });

    gomb(u"UjBtn"_s, u"Új fiók"_s, u"[ Ins ]"_s, QKeySequence(Qt::Key_Insert), [this] { ujFiok(); });
    gomb(u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s, {}, [this] { modositas(); });
    gomb(u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { torles(); });
    gomb(u"JogosultsagBtn"_s, u"Jogosultság"_s, u"[ Alt+J ]"_s, QKeySequence(Qt::ALT | Qt::Key_J),
         [this] { jogosultsag(); });
    gomb(u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { frissites(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"FelhasznaloMenu"_s);
    MenuCim(m_menu, u"Felhasználóhoz kapcsolódó műveletek:"_s);
    connect(m_menu->addAction(u"Módosítás"_s), &QAction::triggered, this, &TFelhasznalokForm::modositas);
    connect(m_menu->addAction(u"Törlés"_s), &QAction::triggered, this, &TFelhasznalokForm::torles);
    m_menu->addSeparator();
    connect(m_menu->addAction(u"Jogosultság"_s), &QAction::triggered, this, &TFelhasznalokForm::jogosultsag);
    m_racs->setRacsMenu(m_menu);

    AblakMeretBetoltes(this, context);
    // The default order is set before the first reading, so the list is first read by full name,
    // ascending.
    m_racs->setRendezes(u"FULLNAME"_s, Qt::AscendingOrder);
    betoltes(0);
    m_racs->setFocus();
}

int TFelhasznalokForm::aktualisId() const
{
    return int(m_racs->aktualisId());
}

void TFelhasznalokForm::betoltes(int id)
{
    // Only the login column maps to its own order; any other sort column, a hidden one included,
    // reads the list by full name.
    const FelhasznaloRendezes rendezes = m_racs->rendezoMezo() == u"LOGINNAME"_s
                                             ? FelhasznaloRendezes::LoginNev
                                             : FelhasznaloRendezes::TeljesNev;
    // The grid is rebuilt around the loading lambda so that the row of `id` can be made current
    // afterwards.
    m_racs->ujraepites(
        [&] { m_modell->beallit(FelhasznalokListaja(context(), rendezes, m_racs->rendezoIrany())); }, id);
}

void TFelhasznalokForm::frissites()
{
    betoltes(aktualisId());
}

void TFelhasznalokForm::ujFiok()
{
    TFelhasznalokModForm szerkeszto(context(), 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    // After a save the new account's row becomes current.
    betoltes(szerkeszto.mentettId());
}

void TFelhasznalokForm::modositas()
{
    // On an empty list the edit action opens the editor for a new account instead.
    if (m_modell->rowCount() == 0) {
        ujFiok();
        return;
    }
    const int id = aktualisId();
    TFelhasznalokModForm szerkeszto(context(), id, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    // The edited account's ID is kept, so its row stays current even if its name moves it in the
    // sort order.
    betoltes(id);
}

void TFelhasznalokForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    // The login name comes from the current row's record; after the refresh, a removed row leaves
    // the first row current.
    FelhasznaloTorles(context(), aktualisId(), m_modell->rekord(m_racs->currentIndex().row()).loginNev);
    frissites();
}

void TFelhasznalokForm::jogosultsag()
{
    if (m_modell->rowCount() == 0)
        return;
    const Felhasznalo fiok = m_modell->rekord(m_racs->currentIndex().row());
    const int id = aktualisId();
    // The administrator is recognised both by ID and by login name, and neither can be restricted.
    if (id == RendszergazdaID || RendszergazdaNev(fiok.loginNev)) {
        context().FigyelmeztetoUzenet(u"A Rendszergazda jogosultságai nem korlátozhatóak!"_s);
        return;
    }
    TJogosultsagokForm jogok(context(), id, fiok.teljesNev, this);
    jogok.exec();
}

void TFelhasznalokForm::done(int result)
{
    // The size is saved before the base class closes the dialog.
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

} // namespace tb
