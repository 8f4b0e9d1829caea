/*
 * Company maintenance dialog: a sortable grid of the companies (CegekListaja through
 * TCegekModell), with buttons and keys for new, edit, delete, backup, restore, refresh and the two
 * database checks. Every change reloads the grid through betoltes, which keeps the selection on a
 * company ID and reports the company count. Long operations run through letiltva with the dialog
 * disabled; restores report their outcome to visszatoltesVege, which may ask the owner to restart.
 * The owner is told through signals about the count, a renamed or to-be-closed company in use, and
 * a needed restart; the window size is loaded on opening and saved in done.
 */
#include "cegekform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "cegek.h"
#include "cegekmodform.h"
#include "folyamatbanform.h"
#include "jogosultsag.h"
#include "kiszolgaloform.h"
#include "mentesmuveletek.h"
#include "naploellenorzes.h"
#include "racs.h"
#include "racsmodell.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The companies as the grid shows them: name and last backup; ID, database and change counter
// are hidden fields.
TCegekModell *CegekModell(QObject *parent)
{
    // Two visible columns and three hidden fields; the last lambda is each record's key, which the
    // grid's current ID and idSora rely on.
    return new TCegekModell(
        {{{u"CEGNEV"_s, u"Cég neve"_s, 48},
          [](const Ceg &c) {
              return QVariant(c.cegnev);
          }},
         {{u"UTOLSOMENTES"_s, u"Utolsó mentés dátuma"_s, 23},
          [](const Ceg &c) {
              // An invalid date gives a null value, an empty cell.
              return c.utolsoMentes.isValid() ? QVariant(c.utolsoMentes) : QVariant();
          }},
         {RejtettOszlop(u"ID"_s),
          [](const Ceg &c) {
              return QVariant(c.id);
          }},
         {RejtettOszlop(u"ADATBAZIS"_s),
          [](const Ceg &c) {
              return QVariant(c.adatbazis);
          }},
         {RejtettOszlop(u"BUILDNO"_s),
          [](const Ceg &c) {
              return QVariant(c.buildNo);
          }}},
        [](const Ceg &c) { return qint64(c.id); }, parent);
}

} // namespace

TCegekForm::TCegekForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"CegekForm"_s, u"Cégek karbantartása"_s, u"cegek.htm"_s, parent)
{
    setMinimumSize(661, 510);
    resize(661, 510);

    m_modell = CegekModell(this);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    // The grid's activation callback opens the editor through modositas, which on an empty list
    // creates a company instead.
    m_racs = ListaRacs(context, m_modell, beallitas::GridCegek, torzs(), layout, [this] { modositas(); });
    // Under the list, so that the button strip keeps its width.
    auto *naploSor = new QHBoxLayout;
    naploSor->addStretch(1);
    auto *naploGomb = new QPushButton(u"Változás&napló ellenőrzése"_s, torzs());
    naploGomb->setObjectName(u"NaploEllenorzesBtn"_s);
    naploGomb->setAutoDefault(false);
    connect(naploGomb, &QPushButton::clicked, this, [this] { naploEllenorzes(); });
    naploSor->addWidget(naploGomb);
    // The whole database file read through for damage, which the opening no longer does each time.
    auto *epsegGomb = new QPushButton(u"&Adatbázis ellenőrzése"_s, torzs());
    epsegGomb->setObjectName(u"AdatbazisEllenorzesBtn"_s);
    epsegGomb->setAutoDefault(false);
    connect(epsegGomb, &QPushButton::clicked, this, [this] { adatbazisEllenorzes(); });
    naploSor->addWidget(epsegGomb);
    layout->addLayout(naploSor);
    // Where the books are kept: the administrator joins this workstation to a server's books.
    if (RendszergazdaBelepve(context)) {
        auto *kiszolgalo =
            new TLinkLabel(u"Adatbázis-kiszolgáló (a könyvek helye) beállítása… [ Alt+K ]"_s, torzs());
        kiszolgalo->setObjectName(u"KiszolgaloLink"_s);
        connect(kiszolgalo, &TLinkLabel::clicked, this, [this] { kiszolgaloBeallitas(); });
        auto *billentyu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), this);
        connect(billentyu, &QShortcut::activated, this, [this] { kiszolgaloBeallitas(); });
        layout->addWidget(kiszolgalo);
    }

    gomb(u"UjBtn"_s, u"Új cég"_s, u"[ Ins ]"_s, QKeySequence(Qt::Key_Insert), [this] { ujCeg(); });
    // Enter has no key sequence here; the grid's activation covers it.
    gomb(u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s, {}, [this] { modositas(); });
    gomb(u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { torles(); });
    gomb(u"MentBtn"_s, u"Mentés"_s, u"[ Alt+M ]"_s, QKeySequence(Qt::ALT | Qt::Key_M),
         [this] { MentActExecute(); });
    gomb(u"VisszatoltesBtn"_s, u"Visszatöltés"_s, u"[ Alt+V ]"_s, QKeySequence(Qt::ALT | Qt::Key_V),
         [this] { VisszatoltesActExecute(); });
    gomb(u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { frissites(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    // Builds a two-item popup whose first action is the default.
    const auto menu = [this](const QString &nev, const QString &elso, const QString &elsoNev,
                             const std::function<void()> &elsoMuvelet, const QString &masodik,
                             const QString &masodikNev, const std::function<void()> &masodikMuvelet) {
        auto *m = new QMenu(this);
        m->setObjectName(nev);
        QAction *a = m->addAction(elso, this, elsoMuvelet);
        a->setObjectName(elsoNev);
        m->setDefaultAction(a);
        m->addAction(masodik, this, masodikMuvelet)->setObjectName(masodikNev);
        return m;
    };
    m_mentMenu = menu(
        u"MentMenu"_s, u"Kiválasztott cég adatainak elmentése"_s, u"Kivlasztottcgmentse1"_s,
        [this] { Kivlasztottcgmentse1Click(); }, u"Aktuális rendszerállapot (összes cég) elmentése"_s,
        u"Teljesrendszersszescgmentse1"_s, [this] { Teljesrendszersszescgmentse1Click(); });
    m_toltMenu = menu(
        u"ToltMenu"_s, u"Kiválasztott cég adatainak visszatöltése"_s, u"Kivlasztottcgvisszatltse1"_s,
        [this] { Kivlasztottcgvisszatltse1Click(); },
        u"Korábbi rendszerállapot (összes cég) helyreállítása"_s, u"Teljesrendszervisszatltse1"_s,
        [this] { Teljesrendszervisszatltse1Click(); });

    AblakMeretBetoltes(this, context);
    // The sort is set before the first load, since betoltes reads the sort field from the grid.
    m_racs->setRendezes(u"CEGNEV"_s, Qt::AscendingOrder);
    // The selection starts on the company in use.
    betoltes(context.allapot.AktualisCegID());
    m_racs->setFocus();
}

int TCegekForm::aktualisId() const
{
    return int(m_racs->aktualisId());
}

void TCegekForm::betoltes(int id)
{
    // Only UTOLSOMENTES orders by last backup; any other sort field orders by name.
    const CegRendezes rendezes =
        m_racs->rendezoMezo() == u"UTOLSOMENTES"_s ? CegRendezes::UtolsoMentes : CegRendezes::Cegnev;
    qsizetype cegSzam = 0;
    // The rebuild reselects `id`; the count is captured inside and emitted after the rebuild.
    m_racs->ujraepites(
        [&] {
            QList<Ceg> cegek = CegekListaja(context(), rendezes, m_racs->rendezoIrany());
            cegSzam = cegek.size();
            m_modell->beallit(std::move(cegek));
        },
        id);
    emit cegSzamValtozott(int(cegSzam));
}

void TCegekForm::frissites()
{
    betoltes(aktualisId());
}

void TCegekForm::ujCeg()
{
    // ID 0 opens the editor for a new company; after saving, the grid moves to its new ID.
    TCegekModForm szerkeszto(context(), 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(szerkeszto.mentettId());
}

void TCegekForm::modositas()
{
    // On an empty list, editing means creating the first company.
    if (m_modell->rowCount() == 0) {
        ujCeg();
        return;
    }
    const int id = aktualisId();
    TCegekModForm szerkeszto(context(), id, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(id);
    // The new name is read back from the reloaded model, so the owner sees it as saved.
    if (id == context().allapot.AktualisCegID())
        emit aktualisCegAtnevezve(m_modell->rekord(m_modell->idSora(id)).cegnev);
}

void TCegekForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    // The grid is reloaded whatever the delete did, keeping the same ID selected when it still
    // exists.
    CegTorles(context(), aktualisId());
    frissites();
}

void TCegekForm::naploEllenorzes()
{
    if (m_modell->rowCount() == 0)
        return;
    letiltva(
        [this] { CegNaploEllenorzesKozlese(context(), m_modell->rekord(m_modell->idSora(aktualisId()))); });
}

void TCegekForm::adatbazisEllenorzes()
{
    if (m_modell->rowCount() == 0)
        return;
    letiltva([this] { CegAdatbazisEllenorzes(context(), aktualisId()); });
}

void TCegekForm::MentActExecute()
{
    // With a single company the whole-system backup runs directly, without the menu.
    if (m_modell->rowCount() == 1)
        Teljesrendszersszescgmentse1Click();
    else
        m_mentMenu->popup(QCursor::pos());
}

void TCegekForm::VisszatoltesActExecute()
{
    m_toltMenu->popup(QCursor::pos());
}

void TCegekForm::letiltva(const std::function<void()> &muvelet)
{
    setEnabled(false);
    // The guard re-enables the dialog even when the operation throws, and brings it back to the
    // front after the dialogs it opened.
    const auto vissza = qScopeGuard([this] {
        setEnabled(true);
        activateWindow();
        raise();
    });
    muvelet();
}

void TCegekForm::Kivlasztottcgmentse1Click()
{
    if (m_modell->rowCount() == 0)
        return;
    letiltva([this] {
        if (KivalasztottCegMentese(context(), this, m_modell->rekord(m_modell->idSora(aktualisId()))))
            frissites();
    });
}

void TCegekForm::Teljesrendszersszescgmentse1Click()
{
    letiltva([this] {
        // Refreshed first so that the backed-up companies are the database's current list, copied
        // from the model.
        frissites();
        QList<Ceg> cegek;
        for (int i = 0; i < m_modell->rowCount(); ++i)
            cegek << m_modell->rekord(i);
        TFolyamatbanForm folyamatban(this);
        // The progress window appears only when the first progress is reported.
        Folyamat folyamat{folyamatban, [&](int ertek, int maximum) {
                              if (!folyamatban.isVisible())
                                  folyamatban.megjelenit();
                              folyamatban.haladas(ertek, maximum);
                          }};
        const bool ok = TeljesRendszerMentese(context(), this, cegek, folyamat);
        folyamatban.bezar();
        if (ok)
            frissites();
    });
}

void TCegekForm::Kivlasztottcgvisszatltse1Click()
{
    if (m_modell->rowCount() == 0)
        return;
    // The outcome is taken out of letiltva and handled after the dialog is enabled again, because
    // handling it may close the dialog.
    int vege = 0;
    letiltva([&] {
        vege = int(KivalasztottCegVisszatoltese(context(), this,
                                                m_modell->rekord(m_modell->idSora(aktualisId())),
                                                [this] { emit aktualisCegLezarasKell(); }));
    });
    visszatoltesVege(vege);
}

void TCegekForm::Teljesrendszervisszatltse1Click()
{
    int vege = 0;
    letiltva([&] {
        TFolyamatbanForm folyamatban(this);
        // For a system restore the progress window is shown from the start.
        folyamatban.megjelenit();
        Folyamat folyamat{folyamatban, [&](int ertek, int maximum) {
                              folyamatban.haladas(ertek, maximum);
                          }};
        vege = int(KorabbiRendszerallapotVisszatoltese(
            context(), this, [this] { emit aktualisCegLezarasKell(); }, folyamat));
        folyamatban.bezar();
    });
    visszatoltesVege(vege);
}

void TCegekForm::kiszolgaloBeallitas()
{
    TKiszolgaloForm kiszolgalo(context(), this);
    if (kiszolgalo.exec() != QDialog::Accepted)
        return;
    // The books are elsewhere from now on: the program starts anew on them.
    emit ujrainditasKell();
    reject();
}

void TCegekForm::visszatoltesVege(int vege)
{
    // The int from the restore is read back as VisszatoltesVege; Elmaradt leaves the grid as it
    // is.
    switch (VisszatoltesVege(vege)) {
    case VisszatoltesVege::Elmaradt:
        return;
    case VisszatoltesVege::Sikerult:
        frissites();
        return;
    case VisszatoltesVege::UjrainditasKell:
        emit ujrainditasKell();
        reject();
        return;
    }
}

void TCegekForm::done(int result)
{
    // The size is saved on every way of closing, before the base class closes.
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

} // namespace tb
