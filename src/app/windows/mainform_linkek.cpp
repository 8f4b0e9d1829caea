// The main window's links to the administration windows, and the first company at start-up.

#include "ablakkonvencio.h"
#include "appcontext.h"
#include "bejelentkezes.h"
#include "cegbelepes.h"
#include "cegekform.h"
#include "cegekmodform.h"
#include "elsoinditasform.h"
#include "felhasznalokform.h"
#include "felhasznalokmodform.h"
#include "folyamatbanform.h"
#include "kiszolgaloform.h"
#include "mainform.h"
#include "mentesmuveletek.h"
#include "nevjegyform.h"

#include <QApplication>
#include <QLabel>

namespace tb {

// The dialog has this window as its parent only once it is shown; at start-up it opens on its own.
// It returns the saved company's ID when accepted, and 0 when cancelled.
int TMainForm::ElsoCegLetrehozasa()
{
    TCegekModForm szerkeszto(m_context, 0, isVisible() ? this : nullptr);
    if (szerkeszto.exec() != QDialog::Accepted)
        return 0;
    return szerkeszto.mentettId();
}

// The first-start window is offered again after every way in that neither succeeded nor ended the
// program. Examples are a new company that was cancelled, a restore that needs no restart, or a
// server window that was cancelled.
int TMainForm::ElsoInditas()
{
    QWidget *szulo = isVisible() ? this : nullptr;
    // Asks for the restart and yields 0, so that each branch can end the start-up with `return
    // ujrainditas();`.
    const auto ujrainditas = [this] {
        if (m_ujrainditas)
            m_ujrainditas();
        return 0;
    };
    for (;;) {
        TElsoInditasForm elso(m_context, szulo);
        if (elso.exec() != QDialog::Accepted)
            return 0;
        switch (elso.valasztas()) {
        case TElsoInditasForm::Valasztas::Nincs:
            return 0;
        case TElsoInditasForm::Valasztas::UjKonyvek:
            if (const int cegId = ElsoCegLetrehozasa(); cegId > 0)
                return cegId;
            break;
        case TElsoInditasForm::Valasztas::Visszatoltes: {
            TFolyamatbanForm folyamatban(szulo);
            // The progress window is shown only at the first progress report, so a restore that
            // reports nothing never shows it.
            Folyamat folyamat{folyamatban, [&](int ertek, int maximum) {
                                  if (!folyamatban.isVisible())
                                      folyamatban.megjelenit();
                                  folyamatban.haladas(ertek, maximum);
                              }};
            // The restore gets a way to leave the company in use, and then the progress window is
            // closed whatever the outcome.
            const VisszatoltesVege vege = KorabbiRendszerallapotVisszatoltese(
                m_context, szulo, [this] { CegKilepes(m_context); }, folyamat);
            folyamatban.bezar();
            if (vege == VisszatoltesVege::UjrainditasKell)
                return ujrainditas();
            break;
        }
        case TElsoInditasForm::Valasztas::Kiszolgalo: {
            TKiszolgaloForm kiszolgalo(m_context, szulo);
            // An accepted server window means the workstation joined a server, so the program ends
            // for a restart.
            if (kiszolgalo.exec() == QDialog::Accepted)
                return ujrainditas();
            break;
        }
        }
    }
}

void TMainForm::LabelCegKarbClick()
{
    TCegekForm cegek(m_context, this);
    // The company-choice link is shown only while there are at least two companies. For example, a
    // count of 2 shows it and a count of 1 hides it.
    connect(&cegek, &TCegekForm::cegSzamValtozott, this,
            [this](int cegSzam) { m_cegValasztas->setVisible(cegSzam > 1); });
    // A renamed current company updates both the tooltip and the full-text property before the
    // shown name is cut to fit again.
    connect(&cegek, &TCegekForm::aktualisCegAtnevezve, this, [this](const QString &nev) {
        const QString felirat = CegnevFelirat(nev, m_context.allapot.AktualisTeljesNev());
        m_cegnev->setToolTip(felirat);
        m_cegnev->setProperty("teljesSzoveg", felirat);
        FeliratCegnevKiirasFrissites();
    });
    // Holds the ID of the company closed while the dialog was open. It stays 0 when none was
    // closed, which keeps the re-entry below from running.
    int lezartCeg = 0;
    connect(&cegek, &TCegekForm::aktualisCegLezarasKell, this, [&] {
        lezartCeg = m_context.allapot.AktualisCegID();
        CegKilepes(m_context);
    });
    bool ujrainditas = false;
    connect(&cegek, &TCegekForm::ujrainditasKell, this, [&] { ujrainditas = true; });
    cegek.exec();
    // A restore that closed the company and then changed nothing: the company goes on; the
    // program ends only when it cannot be entered again.
    if (!ujrainditas && lezartCeg != 0 && !CegNyitva(m_context) && !Cegbelepes(lezartCeg))
        ujrainditas = true;
    if (ujrainditas) {
        // After a restore the program ends without questions and without an automatic backup.
        m_kilepesEldontve = true;
        if (m_ujrainditas)
            m_ujrainditas();
        close();
        QApplication::quit();
    }
}

void TMainForm::LabelUserKarbClick()
{
    TFelhasznalokForm felhasznalok(m_context, this);
    felhasznalok.exec();
}

void TMainForm::LabelJelszoModClick()
{
    TFelhasznalokModForm sajat(m_context, m_context.allapot.AktualisFelhasznaloID(), this);
    sajat.exec();
}

void TMainForm::LabelNevjegyClick()
{
    // The about window gets the title strip's text and the version link's text as they are shown
    // now.
    TNevjegyForm nevjegy(m_context, m_fejFelirat->text(), m_verzio->text(), this);
    bool vege = false;
    connect(&nevjegy, &TNevjegyForm::programVegeKell, this, [&] { vege = true; });
    nevjegy.exec();
    if (vege) {
        // As after a restore, the flag is set before `close()`, so the window closes without the
        // exit questions.
        m_kilepesEldontve = true;
        close();
        QApplication::quit();
    }
}

} // namespace tb
