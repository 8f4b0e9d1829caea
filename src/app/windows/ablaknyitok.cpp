/*
 * Connects windows that open one another by building closures that capture the AppContext by
 * reference. The main window's buttons, the register's openers and the closing window's report
 * callback are all made here, so the context must outlive every window holding one of these
 * closures. A new or edited voucher goes through SzerkesztoMegnyitasa. It may first offer the
 * opening balance, then attaches the print offer, runs the editor modally and returns the id it
 * saved. The register's report requests go through one switch on the requested kind. Only an
 * accepted import there yields true.
 */
#include "ablaknyitok.h"

#include "adatimportform.h"
#include "appcontext.h"
#include "beallitasfoform.h"
#include "bizonylatlistanyomtform.h"
#include "grafikonkimutform.h"
#include "haviatlagform.h"
#include "hazipenztarnyomtform.h"
#include "hazipenztarszerkform.h"
#include "hazipenztarzarasform.h"
#include "jogosultsag.h"
#include "mainform.h"
#include "mentes.h"
#include "nyitoegyenlegform.h"
#include "penztarjelentesform.h"
#include "services.h"
#include "torzsfoform.h"
#include "valtozasnaploform.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The print offer goes to the window in front: the editor that saved.
std::function<void(qint64, QChar)> NyomtatasAjanlo(AppContext &context)
{
    // The window is looked up when the offer runs, not when the closure is made, so each call goes
    // to whatever modal window is in front at that moment.
    return [&context](qint64 id, QChar tipus) {
        MentesUtaniNyomtatas(context, id, tipus, QApplication::activeModalWidget());
    };
}

// The voucher editor with its print offer. A new voucher in a company without vouchers and
// without an opening balance first offers the balance: Yes opens the small window with just that
// field, No (or Esc) goes on to the editor. The voucher saved last, 0 for none.
qint64 SzerkesztoMegnyitasa(AppContext &context, QChar tipus, qint64 id, qint64 forrasId, QWidget *parent)
{
    THazipenztarszerkForm szerkeszto(context, tipus, id, forrasId, parent);
    // Short-circuit order matters: the question is asked only when the editor supplies its text,
    // and the balance window opens only on Yes. The editor's balance is refreshed only when that
    // window reports success. On No, or a failed balance window, the editor opens with its balance
    // unchanged.
    if (!szerkeszto.nyitoEgyenlegKerdes().isEmpty() &&
        context.uzenetek().question(szerkeszto.nyitoEgyenlegKerdes(), u"Kérdés"_s,
                                    MessageService::Answer::Yes) == MessageService::Answer::Yes &&
        NyitoEgyenlegMegadasa(context, parent))
        szerkeszto.EgyenlegFrissites();
    // Set before exec(), since the save that triggers the offer happens inside the editor's event
    // loop.
    szerkeszto.setNyomtatasAjanlo(NyomtatasAjanlo(context));
    szerkeszto.exec();
    // Read after exec() returns; 0 when the editor closed without saving.
    return szerkeszto.mentettId();
}

} // namespace

HazipenztarNyitok HazipenztarNyitokKeszitese(AppContext &context)
{
    HazipenztarNyitok nyitok;
    nyitok.nyomtatasAjanlo = NyomtatasAjanlo(context);
    // The register's editor opens over the register, which is the window in front.
    nyitok.szerkeszto = [&context](QChar tipus, qint64 id, qint64 forrasId) {
        // The parent is resolved at each call, so the editor stacks on the register that is modal
        // at that moment.
        return SzerkesztoMegnyitasa(context, tipus, id, forrasId, QApplication::activeModalWidget());
    };
    // The returned bool is true only for an import whose window was accepted; every other kind,
    // including unknown ones, returns false.
    nyitok.kimutatas = [&context](THazipenztarnyilvForm &nyilvantartas, THazipenztarnyilvForm::Kimutatas k,
                                  qint64 kijelolt) {
        using K = THazipenztarnyilvForm::Kimutatas;
        switch (k) {
        case K::BizonylatNyomtatas: {
            THazipenztarnyomtForm nyomtatas(context, &nyilvantartas);
            nyomtatas.SzimplaBizonylatNyomtatas(kijelolt, &nyilvantartas.lista(), true);
            return false;
        }
        case K::KotegesNyomtatas: {
            THazipenztarnyomtForm nyomtatas(context, &nyilvantartas);
            // The batch print gets the register's rows in the order they are currently displayed.
            nyomtatas.setLista(&nyilvantartas.lista(), nyilvantartas.megjelenitettSorrend());
            nyomtatas.exec();
            return false;
        }
        case K::ImportBevetel:
        case K::ImportKiadas: {
            TAdatImportForm import(context,
                                   k == K::ImportBevetel ? beallitas::ImportFajta::Kimeno
                                                         : beallitas::ImportFajta::Bejovo,
                                   nullptr, &nyilvantartas);
            // Only this branch can return true: exec() must end with Accepted.
            return import.exec() == QDialog::Accepted;
        }
        case K::Grafikon:
            GrafikonMeghivasa(context, &nyilvantartas);
            return false;
        case K::IdoszakiJelentes:
        case K::NapiJelentes: {
            // The same list feeds both reports; the flag is true for the periodic report and false
            // for the daily one.
            TPenztarjelentesForm jelentes(
                context, PenztarjelentesAdatListabol(nyilvantartas.lista(), k == K::IdoszakiJelentes),
                &nyilvantartas);
            jelentes.exec();
            return false;
        }
        case K::BizonylatLista: {
            TBizonylatlistanyomtForm lista(context, nyilvantartas.lista(),
                                           nyilvantartas.megjelenitettSorrend(), &nyilvantartas);
            lista.exec();
            return false;
        }
        case K::HaviAtlag: {
            THaviAtlagForm atlag(context, &nyilvantartas);
            atlag.exec();
            return false;
        }
        case K::BizonylatTortenet: {
            KijeloltTetel tetel;
            // Nothing opens when the register has no selected row.
            if (nyilvantartas.kijelolt(&tetel))
                BizonylatTortenetMegnyitasa(context, tetel.id, tetel.calcSorszam, &nyilvantartas);
            return false;
        }
        case K::Valtozasnaplo:
            ValtozasnaploMegnyitasa(context, &nyilvantartas);
            return false;
        default:
            return false;
        }
    };
    return nyitok;
}

void UjBizonylatMegnyitasa(AppContext &context, QChar tipus, QWidget *parent)
{
    // Id 0 and source id 0 ask for a new voucher; the saved id is not needed here and is dropped.
    SzerkesztoMegnyitasa(context, tipus, 0, 0, parent);
}

void ZarasUtaniPenztarjelentes(AppContext &context, const QDate &tol, const QDate &ig, QWidget *parent)
{
    // On a refused permission no report opens at all.
    if (!JogosultsagEllenorzes(context, funkcio::JelentesNyomtatas))
        return;
    // Daily or periodic as the interval's days decide.
    PenztarjelentesMegnyitasa(context, tol, ig, false, parent);
}

void ZarasMegnyitasa(AppContext &context, QWidget *parent)
{
    THazipenztarZarasForm zaras(context, parent);
    // The closing window calls this back with the interval it chose and the parent to use.
    zaras.setPenztarjelentes([&context](const QDate &tol, const QDate &ig, QWidget *szulo) {
        ZarasUtaniPenztarjelentes(context, tol, ig, szulo);
    });
    zaras.exec();
}

bool BeallitasokMegnyitasa(AppContext &context, QWidget *parent, beallitasfo::Panel panel)
{
    TBeallitasFoForm beallitasok(context, parent);
    // For a category other than the start panel the window switches first. If it did not land on
    // the requested panel, it is never shown and the call returns false.
    if (panel != beallitasfo::Panel::Fo) {
        beallitasok.KategoriaMegnyitas(panel);
        // A refused category: the user asked for that panel, not for the window.
        if (beallitasok.aktualisPanel() != panel)
            return false;
    }
    beallitasok.exec();
    // A window closed without saving leaves the main window untouched.
    if (!beallitasok.mentett())
        return false;
    // qobject_cast yields null for any parent that is not a TMainForm, so only the main window
    // re-reads its settings.
    if (auto *foablak = qobject_cast<TMainForm *>(parent))
        foablak->BeallitasokMentese();
    return true;
}

void FoablakNyitokBeallitasa(AppContext &context, TMainForm &foablak)
{
    // Every closure captures the context and the main window by reference; the main window stores
    // them, so the context must live at least as long.
    foablak.setAutomataMentes([&](int cegId) { AutomataMentes(context, cegId); });
    foablak.setUjBizonylatNyito([&](QChar tipus) { UjBizonylatMegnyitasa(context, tipus, &foablak); });
    foablak.setNyito(TMainForm::Gomb::Torzs, [&] {
        TTorzsfoForm torzs(context, &foablak);
        torzs.exec();
    });
    foablak.setNyito(TMainForm::Gomb::Zaras, [&] { ZarasMegnyitasa(context, &foablak); });
    foablak.setNyito(TMainForm::Gomb::Grafikon, [&] { GrafikonMeghivasa(context, &foablak); });
    foablak.setNyito(TMainForm::Gomb::Beallitas,
                     [&] { BeallitasokMegnyitasa(context, &foablak, beallitasfo::Panel::Fo); });
    foablak.setNyito(TMainForm::Gomb::Hazipenztar,
                     [&] { HazipenztarMegnyitasa(context, &foablak, HazipenztarNyitokKeszitese(context)); });
}

} // namespace tb
