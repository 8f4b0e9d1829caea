/*
 * Builds and runs the cash register window: a header row with the filtered-list marker, a browse
 * grid over a TNaploModell, a totals block, and a button row in which each button triggers a
 * QAction that also carries a window shortcut. Data flows from the filter form into GenerateQuery,
 * which builds a NaploLista from the Penztarkonyv, hands it to the model, then refreshes the
 * header labels and totals. Frissites wraps that query in the grid's rebuild so a given voucher ID
 * can be reselected. Voucher actions read the current row through kijelolt, pass permission
 * checks, then open the editor or the report callback, and rebuild when that callback reports a
 * change. showEvent does one-time setup on the first show, and its strict-mode settings are read
 * only after the first load because they come from the list.
 */
#include "hazipenztarnyilvform.h"

#include "ablakmeret.h"
#include "adatimport.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "excelexport.h"
#include "fokonyviatadas.h"
#include "hazipenztarszerkform.h"
#include "hazipenztarszuresform.h"
#include "jogosultsag.h"
#include "naplomodell.h"
#include "naplomuveletek.h"
#include "penztarkonyv.h"
#include "racs.h"
#include "registry.h"
#include "szinsema.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Makes a label parented to `parent` with the given object name; the text is empty unless given,
// for labels whose text is set later (the totals and the closed-period notice).
QLabel *cimke(QWidget *parent, const QString &nev, const QString &szoveg = {})
{
    auto *l = new QLabel(szoveg, parent);
    l->setObjectName(nev);
    return l;
}

} // namespace

// Builds the layout top to bottom: header row, grid, totals, then buttons. The grid's column
// settings are stored per user under a key derived from the journal mode read from the registry,
// and the callback handed to ListaRacs runs ModositAct.
THazipenztarnyilvForm::THazipenztarnyilvForm(AppContext &context, THazipenztarSzuresForm &szures,
                                             QWidget *parent)
    : TAlapDialog(context, u"HazipenztarnyilvForm"_s, u"Házipénztár"_s, u"hazipenztar.htm"_s, parent),
      m_szures(szures), m_mod(NaploModBeolvasas(context.registry()))
{
    setPozicioMemoria(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(8, 4, 8, 4);
    fejlecKeszites(layout);

    const Szinsema szinek = SzinsemaBetoltes(context.registry());
    m_modell = new TNaploModell(m_mod, szinek, this);
    m_racs = ListaRacs(context, m_modell,
                       beallitas::KulcsPeldany{beallitas::Tar::Felhasznalo,
                                               beallitas::AlkulcsGridParameter.toString(),
                                               NaploRacsKulcs(m_mod), QString()},
                       torzs(), layout, [this] { ModositAct(); });
    // The sort label goes to the right end of the header row.
    if (auto *fejlecSor = qobject_cast<QHBoxLayout *>(layout->itemAt(0)->layout()))
        fejlecSor->addWidget(m_racs->rendezesSor());
    // Totals are added after the grid, so they sit below it in the vertical layout.
    osszesitoKeszites(layout);
    gombokKeszites();
    setMinimumHeight(600);
}

THazipenztarnyilvForm::~THazipenztarnyilvForm() = default;

const NaploLista &THazipenztarnyilvForm::lista() const
{
    return m_modell->lista();
}

// This row must be the first item added to `layout`, because the constructor finds it as itemAt(0)
// to append the grid's sort label. The marker and the clear-filter link start hidden, and
// GenerateQuery shows them together. The closed-period label reuses the bold font and gets its
// text in lezartidoszakFriss.
void THazipenztarnyilvForm::fejlecKeszites(QVBoxLayout *layout)
{
    auto *sor = new QHBoxLayout;
    m_szurtJelzo = cimke(torzs(), u"szurtlistajelzo"_s, u"( Szűrt lista! )"_s);
    QFont f = m_szurtJelzo->font();
    f.setBold(true);
    m_szurtJelzo->setFont(f);
    m_szurtJelzo->setStyleSheet(u"color: #c00000;"_s);
    m_szurtJelzo->hide();
    sor->addWidget(m_szurtJelzo);
    m_szuresKi = new TLinkLabel(u"Szűrés kikapcsolása"_s, torzs());
    m_szuresKi->setObjectName(u"labelszureskikapcs"_s);
    m_szuresKi->setToolTip(u"Szűrés kikapcsolása [ Shift+F4 ]"_s);
    m_szuresKi->hide();
    connect(m_szuresKi, &TLinkLabel::clicked, this, &THazipenztarnyilvForm::SzuresKiAct);
    sor->addWidget(m_szuresKi);
    m_lezart = cimke(torzs(), u"LabelLezartIdoszak"_s);
    m_lezart->setFont(f);
    sor->addSpacing(20);
    sor->addWidget(m_lezart);
    sor->addStretch(1);
    layout->addLayout(sor);
}

// Row 0 holds income, expense, difference and rounding; row 1 holds the opening and closing
// balances. Column 6 takes all the stretch, so the values stay packed to the left.
void THazipenztarnyilvForm::osszesitoKeszites(QVBoxLayout *layout)
{
    auto *g = new QGridLayout;
    // Value labels are bold and right-aligned; CalcOsszesen sets their text after each rebuild.
    const auto ertek = [&](const QString &nev) {
        QLabel *l = cimke(torzs(), nev);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    g->addWidget(cimke(torzs(), u"LabelOsszesen"_s, u"Időszak bevétel, kiadás, összesen:"_s), 0, 0);
    m_bevetel = ertek(u"LabelBevetelOsszeg"_s);
    m_kiadas = ertek(u"LabelKiadasOsszeg"_s);
    m_kulonbseg = ertek(u"LabelKulonbseg"_s);
    g->addWidget(m_bevetel, 0, 1);
    g->addWidget(m_kiadas, 0, 2);
    g->addWidget(m_kulonbseg, 0, 3);
    g->addWidget(cimke(torzs(), u"LabelKerekitesCim"_s, u"Kerekítés:"_s), 0, 4);
    m_kerekites = ertek(u"LabelKerekites"_s);
    g->addWidget(m_kerekites, 0, 5);
    m_nyitoCimke = cimke(torzs(), u"LabelNyitoCim"_s, u"Időszak nyitó:"_s);
    m_nyito = ertek(u"LabelNyito"_s);
    m_zaroCimke = cimke(torzs(), u"LabelZaroCim"_s, u"Időszak záró:"_s);
    m_zaro = ertek(u"LabelZaro"_s);
    g->addWidget(m_nyitoCimke, 1, 0);
    g->addWidget(m_nyito, 1, 1);
    g->addWidget(m_zaroCimke, 1, 2);
    g->addWidget(m_zaro, 1, 3);
    g->setColumnStretch(6, 1);
    layout->addLayout(g);
}

// Adding the action to the dialog with WindowShortcut makes its key work anywhere in the window.
// An empty key sequence, as given for Módosítás, leaves the action with no shortcut.
QAction *THazipenztarnyilvForm::akcio(const QString &nev, const QString &szoveg,
                                      const QKeySequence &billentyu)
{
    auto *a = new QAction(szoveg, this);
    a->setObjectName(nev);
    if (!billentyu.isEmpty()) {
        a->setShortcut(billentyu);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(a);
    return a;
}

// Actions are created first, and menus and buttons then reuse them, so a shortcut, a menu entry
// and a button for the same task all trigger one QAction. Actions whose text or enabled state
// showEvent changes later are kept in members.
void THazipenztarnyilvForm::gombokKeszites()
{
    // Actions with their shortcuts.
    QAction *ujBevetel = akcio(u"UjBevetelAct"_s, u"Új bevétel rögzítése"_s, QKeySequence(u"Alt+B"_s));
    QAction *ujKiadas = akcio(u"UjKiadasAct"_s, u"Új kiadás rögzítése"_s, QKeySequence(u"Alt+K"_s));
    connect(ujBevetel, &QAction::triggered, this, [this] { UjBizonylat(Bevetel); });
    connect(ujKiadas, &QAction::triggered, this, [this] { UjBizonylat(Kiadas); });
    auto *ujMenu = new QMenu(this);
    ujMenu->setObjectName(u"UjMenu"_s);
    ujMenu->addAction(ujBevetel);
    ujMenu->addAction(ujKiadas);
    QAction *uj = akcio(u"UjAction"_s, u"Új tétel"_s, QKeySequence(Qt::Key_Insert));
    // Ins does not create a voucher directly; it pops up the income/expense choice at the mouse
    // position.
    connect(uj, &QAction::triggered, this, [ujMenu] { ujMenu->exec(QCursor::pos()); });

    QAction *modosit = akcio(u"ModositAct"_s, u"Módosítás"_s, {});
    connect(modosit, &QAction::triggered, this, &THazipenztarnyilvForm::ModositAct);
    QAction *masol = akcio(u"MasolasAct"_s, u"Másolás"_s, QKeySequence(u"Ctrl+Ins"_s));
    connect(masol, &QAction::triggered, this, &THazipenztarnyilvForm::MasolasAct);
    m_torolAct = akcio(u"ToroltAct"_s, u"Törlés"_s, QKeySequence(u"Ctrl+Del"_s));
    connect(m_torolAct, &QAction::triggered, this, &THazipenztarnyilvForm::ToroltAct);
    QAction *szures = akcio(u"SzuresAct"_s, u"Szűrés"_s, QKeySequence(Qt::Key_F4));
    connect(szures, &QAction::triggered, this, &THazipenztarnyilvForm::SzuresAct);
    QAction *szuresKi = akcio(u"SzuresKiAct"_s, u"Szűrés kikapcsolása"_s, QKeySequence(u"Shift+F4"_s));
    connect(szuresKi, &QAction::triggered, this, &THazipenztarnyilvForm::SzuresKiAct);
    QAction *frissit = akcio(u"FrissitAct"_s, u"Frissítés"_s, QKeySequence(Qt::Key_F5));
    // F5 rebuilds the list and reselects the voucher that is current in the grid.
    connect(frissit, &QAction::triggered, this, [this] { Frissites(m_racs->aktualisId()); });
    QAction *excel = akcio(u"ExcelAct"_s, u"Excelbe ment"_s, QKeySequence(u"Alt+X"_s));
    connect(excel, &QAction::triggered, this, &THazipenztarnyilvForm::ExcelAct);

    QAction *solo =
        akcio(u"SoloBizonylatNyomtAct"_s, u"Pénztárbizonylat nyomtatása"_s, QKeySequence(Qt::Key_F9));
    // F9 and the first entry of the print menu both run the single-voucher print.
    connect(solo, &QAction::triggered, this, [this] { BizonylatnyomtatasMeghivasa(false); });
    QAction *penztarjelentes =
        akcio(u"PenztarjelentesAct"_s, u"Időszaki pénztárjelentés"_s, QKeySequence(u"Shift+F9"_s));
    connect(penztarjelentes, &QAction::triggered, this, [this] { PenztarJelentesPro(false); });
    QAction *napi =
        akcio(u"NapiPenztarjelentesAct"_s, u"Napi pénztárjelentés"_s, QKeySequence(u"Ctrl+Shift+F9"_s));
    connect(napi, &QAction::triggered, this, [this] { PenztarJelentesPro(true); });
    m_sorrendFel = akcio(u"SorrendFelAct"_s, u"Időrendben eggyel korábbi"_s, QKeySequence(u"Ctrl+PgUp"_s));
    // Ctrl+PgUp and Ctrl+PgDown move the selected voucher within its day; showEvent may disable
    // both.
    connect(m_sorrendFel, &QAction::triggered, this, [this] { NaponBeluliAtrendezesAct(true); });
    m_sorrendLe = akcio(u"SorrendLeAct"_s, u"Időrendben eggyel későbbi"_s, QKeySequence(u"Ctrl+PgDown"_s));
    connect(m_sorrendLe, &QAction::triggered, this, [this] { NaponBeluliAtrendezesAct(false); });

    // Menus.
    auto *nyomtatasMenu = new QMenu(this);
    nyomtatasMenu->setObjectName(u"NyomtatasMenu"_s);
    QAction *kivalasztott = nyomtatasMenu->addAction(u"Kiválasztott pénztárbizonylat nyomtatása"_s);
    connect(kivalasztott, &QAction::triggered, this, [this] { BizonylatnyomtatasMeghivasa(false); });
    QAction *osszes = nyomtatasMenu->addAction(u"Táblázatban látható pénztárbizonylatok nyomtatása"_s);
    connect(osszes, &QAction::triggered, this, [this] { BizonylatnyomtatasMeghivasa(true); });
    QAction *nyomtatas = akcio(u"BizNyomtatasAct"_s, u"Nyomtatás"_s, QKeySequence(u"Alt+N"_s));
    connect(nyomtatas, &QAction::triggered, this, [nyomtatasMenu] { nyomtatasMenu->exec(QCursor::pos()); });

    auto *jelentesMenu = new QMenu(this);
    jelentesMenu->setObjectName(u"JelentesMenu"_s);
    jelentesMenu->addAction(penztarjelentes);
    jelentesMenu->addAction(napi);
    jelentesMenu->addSeparator();
    connect(jelentesMenu->addAction(u"Grafikonos kimutatások"_s), &QAction::triggered, this,
            [this] { KimutatasAct(Kimutatas::Grafikon); });
    jelentesMenu->addSeparator();
    connect(jelentesMenu->addAction(u"Bizonylat lista"_s), &QAction::triggered, this,
            [this] { KimutatasAct(Kimutatas::BizonylatLista); });
    connect(jelentesMenu->addAction(u"Napi záró egyenlegek havi átlaga"_s), &QAction::triggered, this,
            [this] { KimutatasAct(Kimutatas::HaviAtlag); });
    QAction *jelentes = akcio(u"JelentesNyomtatasAct"_s, u"Kimutatások"_s, QKeySequence(u"Alt+U"_s));
    connect(jelentes, &QAction::triggered, this, [jelentesMenu] { jelentesMenu->exec(QCursor::pos()); });

    // Each submenu built here is recorded in m_sorrendMenuk, so showEvent can hide every copy. It
    // is built twice: once for the Egyéb menu and once for the grid menu.
    const auto sorrendMenu = [this](QWidget *parent) {
        auto *m = new QMenu(u"Napon belüli sorrend állítása"_s, parent);
        m->addAction(m_sorrendFel);
        m->addAction(m_sorrendLe);
        m_sorrendMenuk << m;
        return m;
    };
    m_egyebMenu = new QMenu(this);
    m_egyebMenu->setObjectName(u"EgyebMenu"_s);
    MenuCim(m_egyebMenu, u"Egyéb funkciók:"_s);
    m_egyebMenu->addMenu(sorrendMenu(m_egyebMenu));
    QMenu *import = m_egyebMenu->addMenu(u"Adatfogadás külső rendszerből"_s);
    // The entries read as the captions of the import windows they open.
    connect(import->addAction(ImportFajtaAdatai(beallitas::ImportFajta::Kimeno).cim), &QAction::triggered,
            this, [this] { KimutatasAct(Kimutatas::ImportBevetel); });
    connect(import->addAction(ImportFajtaAdatai(beallitas::ImportFajta::Bejovo).cim), &QAction::triggered,
            this, [this] { KimutatasAct(Kimutatas::ImportKiadas); });
    QAction *feladas = m_egyebMenu->addAction(u"Főkönyvi feladás a könyvelőnek"_s);
    feladas->setObjectName(u"FokonyviFeladasAct"_s);
    connect(feladas, &QAction::triggered, this, [this] {
        // The list's days, or the whole journal when it is not filtered by date.
        Penztarkonyv konyv(context().adatModul().engine(), context().adatModul().MainConnection());
        // An invalid bound means the filter has no date limit on that side, and the journal's
        // first or last date takes its place. A filter with only a start date therefore runs from
        // that start to the journal's last date.
        const QDate tol = lista().tol().isValid() ? lista().tol() : konyv.ElsoDatum();
        const QDate ig = lista().ig().isValid() ? lista().ig() : konyv.UtolsoDatum();
        FokonyviAtadasKeszitese(context(), this, tol, ig);
    });
    m_egyebMenu->addSeparator();
    QAction *tortenet = m_egyebMenu->addAction(u"Bizonylat története (változásnapló)"_s);
    tortenet->setObjectName(u"BizonylatTorteneteAct"_s);
    connect(tortenet, &QAction::triggered, this, [this] { KimutatasAct(Kimutatas::BizonylatTortenet); });
    QAction *valtozasnaplo = m_egyebMenu->addAction(u"Változásnapló"_s);
    valtozasnaplo->setObjectName(u"ValtozasnaploAct"_s);
    connect(valtozasnaplo, &QAction::triggered, this, [this] { KimutatasAct(Kimutatas::Valtozasnaplo); });
    QAction *egyeb = akcio(u"EgyebAct"_s, u"Egyéb"_s, QKeySequence(Qt::Key_F12));
    connect(egyeb, &QAction::triggered, this, [this] { m_egyebMenu->exec(QCursor::pos()); });

    // The grid's context menu.
    auto *racsMenu = new QMenu(this);
    racsMenu->setObjectName(u"RacsMenu"_s);
    MenuCim(racsMenu, u"Pénztárbizonylathoz kapcsolódó műveletek:"_s);
    racsMenu->addAction(modosit);
    racsMenu->addAction(masol);
    racsMenu->addAction(m_torolAct);
    racsMenu->addSeparator();
    racsMenu->addAction(solo);
    racsMenu->addSeparator();
    racsMenu->addMenu(sorrendMenu(racsMenu));
    racsMenu->addAction(tortenet);
    m_racs->setRacsMenu(racsMenu);

    // Buttons: each runs its action.
    const auto gomb = [this](const QString &nev, QAction *a, const QString &jel) {
        QToolButton *b = AlakGomb(this, gombsor(), nev, a->text(), jel);
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [b, a] { b->setText(a->text()); });
        return b;
    };
    gomb(u"UjBtn"_s, uj, u"[ Ins ]"_s);
    gomb(u"ModositBtn"_s, modosit, u"[ Enter ]"_s);
    gomb(u"MasolasBtn"_s, masol, u"[ Ctrl+Ins ]"_s);
    gomb(u"TorlesBtn"_s, m_torolAct, u"[ Ctrl+Del ]"_s);
    gomb(u"SzuresBtn"_s, szures, u"[ F4 ]"_s);
    gomb(u"NyomtatasBtn"_s, nyomtatas, u"[ Alt+N ]"_s);
    gomb(u"KimutatasokBtn"_s, jelentes, u"[ Alt+U ]"_s);
    gomb(u"ExcelBtn"_s, excel, u"[ Alt+X ]"_s);
    gomb(u"EgyebBtn"_s, egyeb, u"[ F12 ]"_s);
    gomb(u"FrissitesBtn"_s, frissit, u"[ F5 ]"_s);
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);
}

// Only the first show does the setup below; later show events reach only the base class.
void THazipenztarnyilvForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    if (!m_elsoMegjelenes)
        return;
    m_elsoMegjelenes = false;
    AblakMeretBetoltes(this, context());
    // The minimum width is 1024 pixels at 96 dpi, scaled by the screen's logical dpi. For example,
    // 144 dpi gives qRound(1024*144/96) = 1536; with no screen, 96 is assumed and the width is
    // 1024.
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    setMinimumWidth(qRound(1024.0 * ppi / 96.0));
    // The date sort is set before Frissites(0), so the first rebuild already runs with it.
    m_racs->setRendezes(u"DATUM"_s, Qt::AscendingOrder);
    // This must precede the lista().beallitasok() read below, since those settings arrive with the
    // list's query.
    Frissites(0);
    // Strict mode: the delete action voids; reordering only without strict mode and with one
    // common sequence. Both settings come with the list, read in its query (a server is asked
    // once, not once a setting).
    const KonyvBeallitasok &beallitasok = lista().beallitasok();
    m_rontasMod = beallitasok.szigoru;
    m_torolAct->setText(beallitasok.szigoru ? u"Rontás"_s : u"Törlés"_s);
    // Reordering is allowed only when both szigoru and kulon are false; either one being true
    // disables both actions and hides both submenus.
    const bool atrendezheto = !beallitasok.szigoru && !beallitasok.kulon;
    m_sorrendFel->setEnabled(atrendezheto);
    m_sorrendLe->setEnabled(atrendezheto);
    for (QMenu *m : m_sorrendMenuk)
        m->menuAction()->setVisible(atrendezheto);
    m_racs->setFocus();
}

// Window size is saved on every close that passes through done, whether accepted or rejected,
// before the base class closes the dialog.
void THazipenztarnyilvForm::done(int result)
{
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

// Builds the list from the filter's criteria. Because the wait callback processes events with user
// input excluded, the window repaints but no user action can start while the list is being built.
void THazipenztarnyilvForm::GenerateQuery()
{
    WaitCursor wait(context().cursor());
    Penztarkonyv konyv(context().adatModul().engine(), context().adatModul().MainConnection());
    NaploLista lista = NaploLista::felepites(konyv, m_szures.szuro(), [](std::chrono::milliseconds ms) {
        // Waiting between two renumbering attempts keeps the window painted.
        QThread::msleep(static_cast<unsigned long>(ms.count()));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Both values are read before the list is moved into the model; after the move, only the
    // model's copy is valid.
    const bool rendben = lista.sorszamRendben();
    const QStringList leiras = lista.leiras();
    m_modell->beallit(std::move(lista));
    // A failed renumbering only produces a warning; the list is still shown.
    if (!rendben)
        context().FigyelmeztetoUzenet(SorszamJavitasSikertelenUzenet());

    // The local `lista` has been moved from, so this->lista() is used to reach the model's list.
    setCim(NaploCimSzoveg(this->lista().size()));
    setWindowTitle(u"Házipénztár"_s);
    // An empty description means no active filter, and in that case the marker, its tooltip and
    // the clear link all disappear.
    m_szurtJelzo->setVisible(!leiras.isEmpty());
    m_szurtJelzo->setToolTip(leiras.isEmpty() ? QString() : SzurtListaTipp(leiras));
    m_szuresKi->setVisible(!leiras.isEmpty());
    // Totals and the closed-period notice are recomputed inside every rebuild, so they always
    // match the list shown.
    CalcOsszesen();
    lezartidoszakFriss();
}

// Every reload goes through the grid's ujraepites with GenerateQuery as the step, so the grid can
// restore its state and select visszaId around the query.
void THazipenztarnyilvForm::Frissites(qint64 visszaId)
{
    m_racs->ujraepites([this] { GenerateQuery(); }, visszaId);
}

void THazipenztarnyilvForm::CalcOsszesen()
{
    const NaploOsszesitoSzovegek s = NaploOsszesitok(lista());
    m_bevetel->setText(s.bevetel);
    m_kiadas->setText(s.kiadas);
    m_kulonbseg->setText(s.kulonbseg);
    m_kerekites->setText(s.kerekites);
    // The opening and closing rows are shown only when lista().csakDatum() is true; their texts
    // are set either way.
    const bool csakDatum = lista().csakDatum();
    for (QLabel *l : {m_nyitoCimke, m_nyito, m_zaroCimke, m_zaro})
        l->setVisible(csakDatum);
    m_nyito->setText(s.nyito);
    m_zaro->setText(s.zaro);
}

void THazipenztarnyilvForm::lezartidoszakFriss()
{
    m_lezart->setText(LezartIdoszakSzoveg(lista().lezartNap()));
}

// The grid row is mapped to a list index through the model, since the grid's sorted order can
// differ from the list's. A negative index from listaSor leaves `tetel` untouched and returns
// false.
bool THazipenztarnyilvForm::kijelolt(KijeloltTetel *tetel) const
{
    const qsizetype sor = m_modell->listaSor(m_racs->currentIndex().row());
    if (sor < 0)
        return false;
    *tetel = KijeloltTetelSorbol(lista(), sor);
    return true;
}

// An injected editor replaces THazipenztarszerkForm. Either way the result is the last saved ID,
// and only a positive ID rebuilds and selects that voucher, so closing without saving leaves the
// list as it is.
void THazipenztarnyilvForm::TetelSzerkMeghiv(QChar tipus, qint64 id, qint64 forrasId)
{
    qint64 mentett = 0;
    if (m_szerkeszto) {
        mentett = m_szerkeszto(tipus, id, forrasId);
    } else {
        THazipenztarszerkForm szerkeszto(context(), tipus, id, forrasId, this);
        // The print offer is given only to the built-in editor; an injected editor does not
        // receive it here.
        szerkeszto.setNyomtatasAjanlo(m_nyomtatasAjanlo);
        szerkeszto.exec();
        // Saved and closed, or saved at least once in continuous recording.
        mentett = szerkeszto.mentettId();
    }
    if (mentett > 0)
        Frissites(mentett);
}

void THazipenztarnyilvForm::UjBizonylat(QChar tipus)
{
    // The permission code is the new-voucher function name with the type character appended, so
    // income and expense are checked separately.
    if (JogosultsagEllenorzes(context(), QString(funkcio::HazipenztarUj.toString() + tipus)))
        TetelSzerkMeghiv(tipus, 0, 0);
}

void THazipenztarnyilvForm::ModositAct()
{
    KijeloltTetel t;
    // Editing needs a selected row and the closed-day check on it; the editor gets the voucher's
    // own ID and no source.
    if (kijelolt(&t) && ModositasEngedelyezett(context(), t, lista().lezartNap()))
        TetelSzerkMeghiv(t.tipus, t.id, 0);
}

void THazipenztarnyilvForm::MasolasAct()
{
    KijeloltTetel t;
    // Copying opens an editor for a new voucher (id 0) seeded from the selected one, passed as
    // forrasId.
    if (kijelolt(&t) && MasolasEngedelyezett(context(), t))
        TetelSzerkMeghiv(t.tipus, 0, t.id);
}

void THazipenztarnyilvForm::ToroltAct()
{
    KijeloltTetel t;
    if (!kijelolt(&t))
        return;
    // m_rontasMod, set from strict mode in showEvent, decides whether this deletes or voids. The
    // list is rebuilt when either the data or the closed period changed.
    const MuveletEredmeny r = TorlesVagyRontas(context(), t, lista().lezartNap(), m_rontasMod);
    if (r.frissites || r.lezartFrissites)
        Frissites(r.visszateresId);
}

void THazipenztarnyilvForm::NaponBeluliAtrendezesAct(bool fel)
{
    // Returns at once while QApplication has any override cursor set, so no move starts while one
    // is in effect.
    if (QApplication::overrideCursor())
        return;
    KijeloltTetel t;
    if (!kijelolt(&t))
        return;
    const MuveletEredmeny r = NaponBeluliAtrendezesMuvelet(context(), t, lista().lezartNap(),
                                                           lista().csakDatum(), fel ? Irany::Fel : Irany::Le);
    // After a real change, visszateresId is reselected; when only the closed period changed, the
    // originally selected voucher t.id is reselected instead.
    if (r.frissites || r.lezartFrissites)
        Frissites(r.frissites ? r.visszateresId : t.id);
}

void THazipenztarnyilvForm::SzuresAct()
{
    // The filter always opens here in normal mode, since PenztarJelentesPro may switch it to daily
    // mode temporarily.
    m_szures.setNapiMod(false);
    if (m_szures.exec() == QDialog::Accepted) {
        Frissites(0);
        m_racs->setFocus();
    }
}

void THazipenztarnyilvForm::SzuresKiAct()
{
    m_szures.SzuresTorlese();
    Frissites(0);
}

// An empty list prints nothing. A single voucher needs a selection, the print permission for its
// type and the own-voucher view right for its user. Batch printing passes "expense only" or
// "income only" when exactly one of the two filter flags is set, and neither when both or none are
// set.
void THazipenztarnyilvForm::BizonylatnyomtatasMeghivasa(bool kotegelt)
{
    // The built-in PDF output always counts as a printer, so printing is never refused for the
    // lack of one.
    if (lista().isEmpty())
        return;
    if (!kotegelt) {
        KijeloltTetel t;
        if (!kijelolt(&t) ||
            !JogosultsagEllenorzes(context(), QString(funkcio::BizonylatNyomtatas.toString() + t.tipus)) ||
            !SajatBizonylatJogosultsag(context(), funkcio::UserOwnView, t.felhasznalonev, false))
            return;
        KimutatasAct(Kimutatas::BizonylatNyomtatas);
        return;
    }
    const NaploSzuroFeltetelek f = m_szures.feltetelek();
    if (!KotegesNyomtatasEngedelyezett(context(), f.kiadas && !f.bevetel, f.bevetel && !f.kiadas))
        return;
    KimutatasAct(Kimutatas::KotegesNyomtatas);
}

// A daily report needs a one-day list. Otherwise the user is warned and the filter opens in daily
// mode, which is reset to normal whether or not the filter is confirmed. Cancelling stops here;
// confirming rebuilds the list before the report check runs on it.
void THazipenztarnyilvForm::PenztarJelentesPro(bool napi)
{
    if (!JogosultsagEllenorzes(context(), funkcio::JelentesNyomtatas))
        return;
    if (napi && !EgyNaposSzures(lista())) {
        context().FigyelmeztetoUzenet(NapiJelentesSzuresUzenet);
        m_szures.setNapiMod(true);
        const bool ok = m_szures.exec() == QDialog::Accepted;
        m_szures.setNapiMod(false);
        if (!ok)
            return;
        Frissites(0);
        m_racs->setFocus();
    }
    if (!PenztarjelentesEngedelyezett(context(), lista()))
        return;
    KimutatasAct(napi ? Kimutatas::NapiJelentes : Kimutatas::IdoszakiJelentes);
}

// Each kind has its own gate (a permission, a non-empty list, or the import right with the expense
// flag); kinds not listed pass straight through. Without an opener nothing happens, and a true
// result rebuilds with no row reselected and refocuses the grid.
void THazipenztarnyilvForm::KimutatasAct(Kimutatas k)
{
    switch (k) {
    case Kimutatas::BizonylatLista:
        if (lista().isEmpty() || !JogosultsagEllenorzes(context(), funkcio::ListaNyomtatas))
            return;
        break;
    case Kimutatas::HaviAtlag:
        if (!JogosultsagEllenorzes(context(), funkcio::AtlagNyomtatas))
            return;
        break;
    case Kimutatas::Grafikon:
        if (!JogosultsagEllenorzes(context(), funkcio::GrafikonBelep))
            return;
        break;
    case Kimutatas::BizonylatTortenet:
        if (lista().isEmpty())
            return;
        break;
    case Kimutatas::ImportBevetel:
    case Kimutatas::ImportKiadas:
        if (!ImportEngedelyezett(context(), k == Kimutatas::ImportKiadas))
            return;
        break;
    default:
        break;
    }
    if (m_kimutatas && m_kimutatas(*this, k, m_racs->aktualisId())) {
        Frissites(0);
        m_racs->setFocus();
    }
}

// Walks the model's rows in display order and maps each one to its list index, so entry i is the
// list row shown at grid row i.
std::vector<std::int32_t> THazipenztarnyilvForm::megjelenitettSorrend() const
{
    std::vector<std::int32_t> sorrend;
    sorrend.reserve(std::size_t(m_modell->rowCount()));
    for (int r = 0; r < m_modell->rowCount(); ++r)
        sorrend.push_back(std::int32_t(m_modell->listaSor(r)));
    return sorrend;
}

// logicalIndex(v) turns visual position v into the model column, so moved columns are exported
// where they appear, and hidden ones are skipped.
void THazipenztarnyilvForm::ExcelAct()
{
    if (lista().isEmpty() || !JogosultsagEllenorzes(context(), funkcio::ListaNyomtatas))
        return;
    // The visible columns in the grid's order, the rows in the grid's order.
    QList<ExcelOszlop> oszlopok;
    const QHeaderView *fejlec = m_racs->horizontalHeader();
    for (int v = 0; v < fejlec->count(); ++v) {
        const int o = fejlec->logicalIndex(v);
        if (m_racs->isColumnHidden(o))
            continue;
        const NaploOszlopLeiras &l = m_modell->leirasok().at(o);
        oszlopok.append({l.oszlop, m_modell->oszlop(o).felirat, l.igazitas});
    }
    const std::vector<std::int32_t> sorrend = megjelenitettSorrend();
    const Szinsema sz = SzinsemaBetoltes(context().registry());
    // Four colours are passed; the third and fourth are both the warning colour.
    const NaploSorSzinek szinek{WindowsSzinSzam(sz.zaras), WindowsSzinSzam(sz.rontott),
                                WindowsSzinSzam(sz.figyelmeztetes), WindowsSzinSzam(sz.figyelmeztetes)};
    // The window is disabled only for the export call itself and enabled again when
    // NaploExcelExport returns.
    MunkafuzetMentese(context(), this, u"Pénztárforgalom.xlsx"_s, [&](const QString &cel) {
        setEnabled(false);
        const ExcelEredmeny eredmeny = NaploExcelExport(lista(), oszlopok, sorrend, szinek, cel);
        setEnabled(true);
        return eredmeny;
    });
}

} // namespace tb

namespace tb {

// The filter form lives on this stack frame and is shared by reference with the register, so its
// criteria persist across the register's filter actions until this function returns. It starts
// cleared and reset to its initial state. When the setting asks for a filter first and the user
// cancels it, the register never opens.
void HazipenztarMegnyitasa(AppContext &context, QWidget *parent, const HazipenztarNyitok &nyitok)
{
    THazipenztarSzuresForm szures(context, parent);
    szures.Init();
    szures.SzuresTorlese();
    szures.InduloElsoalaphelyzet();
    if (context.beallitasok().get(beallitas::KimutatasElottSzures) && szures.exec() != QDialog::Accepted)
        return;
    THazipenztarnyilvForm nyilvantartas(context, szures, parent);
    nyilvantartas.setSzerkesztoNyito(nyitok.szerkeszto);
    nyilvantartas.setKimutatasNyito(nyitok.kimutatas);
    nyilvantartas.setNyomtatasAjanlo(nyitok.nyomtatasAjanlo);
    nyilvantartas.exec();
}

} // namespace tb
