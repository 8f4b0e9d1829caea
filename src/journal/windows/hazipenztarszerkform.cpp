/*
 * Edits one cash voucher through a BizonylatSzerkeszto held in m_szerk. TetelAdatokbetoltese
 * copies the voucher into the widgets. urlapBeolvasas and osszegekBeolvasasa copy the widgets back
 * into m_szerk->bizonylat(). RendbenActionExecute reads, checks and saves the voucher, then either
 * reloads for the next one or closes the dialog. The one-line panel and the three-line table share
 * the line-1 widgets, which elrendezes moves between the two grids. The date field's focus-in date
 * (m_belepesiDatum) decides whether leaving the field assigns a new serial number and queries the
 * balance again.
 */
#include "hazipenztarszerkform.h"

#include "appcontext.h"
#include "datummezo.h"
#include "keresomezo.h"
#include "osszegedit.h"
#include "torzsadatfelvetel.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// An empty field stores no text (NULL).
QString mezoErtek(const QString &szoveg)
{
    return szoveg.isEmpty() ? QString() : szoveg;
}

// Creates a label owned by `szulo`; with a field given it becomes the label's buddy, so the
// label's mnemonic moves the focus to that field.
QLabel *felirat(QWidget *szulo, const QString &szoveg, QWidget *mezo = nullptr)
{
    auto *l = new QLabel(szoveg, szulo);
    if (mezo)
        l->setBuddy(mezo);
    return l;
}

// Same as felirat but bold; used for the table headings and the total.
QLabel *feliratFelkover(QWidget *szulo, const QString &szoveg, QWidget *mezo = nullptr)
{
    QLabel *l = felirat(szulo, szoveg, mezo);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// m_szerk is built in the initializer list, so its settings and the opening-balance question can
// be read before any widget exists. epites must run before the lines below that touch m_datum,
// m_nezetGomb and m_nezetAction.
THazipenztarszerkForm::THazipenztarszerkForm(AppContext &context, QChar tipus, qint64 id,
                                             qint64 masolasForras, QWidget *parent)
    : TAlapDialog(context, u"HazipenztarszerkForm"_s, QString(), u"hazipenztar_rogzites.htm"_s, parent),
      m_szerk(std::make_unique<BizonylatSzerkeszto>(context, tipus, id, masolasForras))
{
    m_nyitoKerdes = m_szerk->nyitoEgyenlegTajekoztatas();
    epites();
    m_datum->setEnabled(m_szerk->datumSzerkesztheto());
    // When the "haromSoros" setting is on, the view button's container is hidden and the action
    // disabled, so the three-line layout cannot be left.
    m_nezetGomb->parentWidget()->setVisible(!m_szerk->beallitasok().haromSoros);
    m_nezetAction->setEnabled(!m_szerk->beallitasok().haromSoros);
    // Runs last because it fills the widgets and calls elrendezes, which needs both grids and the
    // view button.
    TetelAdatokbetoltese();
}

THazipenztarszerkForm::~THazipenztarszerkForm() = default;

void THazipenztarszerkForm::epites()
{
    auto *v = new QVBoxLayout(torzs());
    v->setContentsMargins(16, 10, 16, 10);
    v->setSpacing(8);
    v->addWidget(fejresz());
    v->addWidget(egySorosPanel());
    v->addWidget(haromSorosPanel());

    auto *mellekletSor = new QHBoxLayout;
    m_melleklet = new QSpinBox(torzs());
    m_melleklet->setObjectName(u"DBMelleklet"_s);
    // The attachment count is limited to 0..MaxMelleklet.
    m_melleklet->setRange(0, MaxMelleklet);
    mellekletSor->addWidget(felirat(torzs(), u"Mellékletek száma:"_s, m_melleklet));
    mellekletSor->addWidget(m_melleklet);
    mellekletSor->addWidget(
        felirat(torzs(), u"(a pénztárbizonylathoz csatolt alapbizonylatok darabszáma)"_s));
    mellekletSor->addStretch(1);
    v->addLayout(mellekletSor);

    m_egyenleg = new QLabel(torzs());
    m_egyenleg->setObjectName(u"LabelEgyenleg"_s);
    v->addWidget(m_egyenleg);
    v->addStretch(1);

    m_rendbenAction = new QAction(u"&Mentés"_s, this);
    m_rendbenAction->setObjectName(u"RendbenAction"_s);
    connect(m_rendbenAction, &QAction::triggered, this, &THazipenztarszerkForm::RendbenActionExecute);
    addAction(m_rendbenAction);
    m_nezetAction = new QAction(u"Nézet"_s, this);
    m_nezetAction->setObjectName(u"NezetAction"_s);
    m_nezetAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    connect(m_nezetAction, &QAction::triggered, this, &THazipenztarszerkForm::NezetActionExecute);
    addAction(m_nezetAction);

    m_mentesGomb = okGomb(u"MentesBtn"_s, u"&Mentés"_s);
    // The button only triggers the action, so the button and the action's own triggering run the
    // same slot.
    connect(m_mentesGomb, &QToolButton::clicked, m_rendbenAction, &QAction::trigger);
    m_nezetGomb = AlakGomb(this, gombsor(), u"NezetBtn"_s, u"3 soros nézet"_s, u"[ ALT+N ]"_s, 120);
    connect(m_nezetGomb, &QToolButton::clicked, m_nezetAction, &QAction::trigger);
    gombsor()->addStretch(1);
    megseGomb();
    // Until this call the line-1 fields sit in no grid; it places them in the one-line panel and
    // sets the view button's text.
    elrendezes(false);

    connect(m_datum, &QDateEdit::editingFinished, this, &THazipenztarszerkForm::datumKilepes);
    // Any date change hides the balance label, so the balance of another day is not left on show;
    // datumKilepes or NyitoEgyenlegLekeres shows it again.
    connect(m_datum, &QDateEdit::dateChanged, m_egyenleg, &QWidget::hide);
    m_datum->installEventFilter(this);
    for (TOsszegEdit *o : m_osszeg)
        connect(o, &QLineEdit::editingFinished, this, [this] { OsszegValueFrissites(); });
    // The partner field and all six item lookup fields use the search mode from the settings.
    const KeresesMod mod = m_szerk->beallitasok().keresesMod;
    for (TKeresoMezo *k :
         {m_ugyfel, m_jogcim[0], m_jogcim[1], m_jogcim[2], m_szoveg[0], m_szoveg[1], m_szoveg[2]})
        k->setMod(mod);
}

// Header grid: row 0 holds the serial number across both columns, right-aligned; row 1 the date
// and row 2 the partner. Their label texts stay empty until TetelAdatokbetoltese sets them by the
// voucher type.
QWidget *THazipenztarszerkForm::fejresz()
{
    auto *w = new QWidget(torzs());
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    m_sorszam = new QLabel(w);
    m_sorszam->setObjectName(u"FeliratSorszam"_s);
    QFont f = m_sorszam->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_sorszam->setFont(f);
    g->addWidget(m_sorszam, 0, 0, 1, 2, Qt::AlignRight);

    m_datum = new TDatumEdit(w);
    m_datum->setObjectName(u"DBDatum"_s);
    m_datumFelirat = felirat(w, {}, m_datum);
    g->addWidget(m_datumFelirat, 1, 0);
    g->addWidget(m_datum, 1, 1, Qt::AlignLeft);

    m_ugyfel = new TKeresoMezo(w, UgyfelnevHossz);
    m_ugyfel->setObjectName(u"EditUgyfelnev"_s);
    m_ugyfel->setMinimumWidth(420);
    m_ugyfelFelirat = felirat(w, {}, m_ugyfel);
    g->addWidget(m_ugyfelFelirat, 2, 0);
    g->addWidget(m_ugyfel, 2, 1);
    g->setColumnStretch(1, 1);

    // The item lines' fields; their place depends on the layout (elrendezes()).
    for (int i = 0; i < 3; ++i) {
        // Object names carry the line number (1..3); mezo() finds fields by object name with
        // findChild.
        const QString n = QString::number(i + 1);
        m_jogcim[i] = new TKeresoMezo(w, JogcimHossz);
        m_jogcim[i]->setObjectName(u"EditJogcim"_s + n);
        m_jogcim[i]->setMinimumWidth(170);
        m_bizonylatszam[i] = new QLineEdit(w);
        m_bizonylatszam[i]->setObjectName(u"DBBizonylatszam"_s + n);
        m_bizonylatszam[i]->setMaxLength(BizonylatszamHossz);
        m_szoveg[i] = new TKeresoMezo(w, SzovegHossz);
        m_szoveg[i]->setObjectName(u"EditSzoveg"_s + n);
        m_szoveg[i]->setMinimumWidth(260);
        m_osszeg[i] = new TOsszegEdit(w);
        m_osszeg[i]->setObjectName(u"osszeg"_s + n);
        m_osszeg[i]->setMinimumWidth(110);
    }
    return w;
}

// Labels go in column 0; elrendezes(false) puts the line-1 fields in column 1. The rounding label
// sits at row 3, column 2, and column 3 takes the spare width.
QWidget *THazipenztarszerkForm::egySorosPanel()
{
    m_egySorPanel = new QWidget(torzs());
    m_egySorPanel->setObjectName(u"EgySorosPanel"_s);
    m_egySorRacs = new QGridLayout(m_egySorPanel);
    m_egySorRacs->setContentsMargins(0, 0, 0, 0);
    m_egySorRacs->addWidget(felirat(m_egySorPanel, u"Jogcím:"_s, m_jogcim[0]), 0, 0);
    m_egySorRacs->addWidget(felirat(m_egySorPanel, u"Bizonylatszám:"_s, m_bizonylatszam[0]), 1, 0);
    m_egySorRacs->addWidget(felirat(m_egySorPanel, u"Szöveg:"_s, m_szoveg[0]), 2, 0);
    m_egySorRacs->addWidget(felirat(m_egySorPanel, u"Összeg:"_s, m_osszeg[0]), 3, 0);
    m_kerekitesEgySoros = new QLabel(m_egySorPanel);
    m_kerekitesEgySoros->setObjectName(u"LabelKerekitesEgySoros"_s);
    m_egySorRacs->addWidget(m_kerekitesEgySoros, 3, 2);
    m_egySorRacs->setColumnStretch(3, 1);
    return m_egySorPanel;
}

// Row 0 holds the headings in columns 1–4, rows 1–3 the lines with their number in column 0, rows
// 4–5 the rounding and the total. The headings' buddies are the line-1 fields.
QWidget *THazipenztarszerkForm::haromSorosPanel()
{
    m_haromSorPanel = new QWidget(torzs());
    m_haromSorPanel->setObjectName(u"HaromSorosPanel"_s);
    // Its fields are named by their column heading and line number.
    m_haromSorPanel->setProperty("tablazat", true);
    m_haromSorRacs = new QGridLayout(m_haromSorPanel);
    QGridLayout *g = m_haromSorRacs;
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(feliratFelkover(m_haromSorPanel, u"Jogcím:"_s, m_jogcim[0]), 0, 1);
    g->addWidget(feliratFelkover(m_haromSorPanel, u"Bizonylatszám:"_s, m_bizonylatszam[0]), 0, 2);
    g->addWidget(feliratFelkover(m_haromSorPanel, u"Szöveg:"_s, m_szoveg[0]), 0, 3);
    g->addWidget(feliratFelkover(m_haromSorPanel, u"Összeg:"_s, m_osszeg[0]), 0, 4);
    for (int i = 0; i < 3; ++i)
        g->addWidget(felirat(m_haromSorPanel, QString::number(i + 1) + u'.', m_jogcim[i]), i + 1, 0);
    for (int i = 1; i < 3; ++i) {
        g->addWidget(m_jogcim[i], i + 1, 1);
        g->addWidget(m_bizonylatszam[i], i + 1, 2);
        g->addWidget(m_szoveg[i], i + 1, 3);
        g->addWidget(m_osszeg[i], i + 1, 4);
    }
    m_kerekites = new QLabel(m_haromSorPanel);
    m_kerekites->setObjectName(u"LabelKerekites"_s);
    m_kerekites->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(felirat(m_haromSorPanel, u"Kerekítés:"_s), 4, 3, Qt::AlignRight);
    g->addWidget(m_kerekites, 4, 4);
    m_vegosszeg = new QLabel(m_haromSorPanel);
    m_vegosszeg->setObjectName(u"LabelVegosszeg"_s);
    m_vegosszeg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(feliratFelkover(m_haromSorPanel, u"ÖSSZESEN:"_s), 5, 3, Qt::AlignRight);
    g->addWidget(m_vegosszeg, 5, 4);
    QFont f = m_vegosszeg->font();
    f.setBold(true);
    m_vegosszeg->setFont(f);
    g->setColumnStretch(3, 1);
    return m_haromSorPanel;
}

// Removes the line-1 widgets from both grids (only one holds them) and adds them to the grid being
// shown. Adding a widget to a layout on another widget reparents it, and reparented widgets are
// hidden, hence the show().
void THazipenztarszerkForm::elrendezes(bool harom)
{
    m_haromSoros = harom;
    // Line 1 lives in the layout shown: one field under the other, or the first row of the table.
    const std::array<QWidget *, 4> sor1{m_jogcim[0], m_bizonylatszam[0], m_szoveg[0], m_osszeg[0]};
    for (QWidget *w : sor1) {
        m_egySorRacs->removeWidget(w);
        m_haromSorRacs->removeWidget(w);
    }
    for (int i = 0; i < 4; ++i) {
        if (harom)
            m_haromSorRacs->addWidget(sor1[i], 1, i + 1);
        else
            m_egySorRacs->addWidget(sor1[i], i, 1, Qt::AlignLeft);
        sor1[i]->show();
    }
    m_egySorPanel->setVisible(!harom);
    m_haromSorPanel->setVisible(harom);
    m_nezetGomb->setText(harom ? u"1 soros nézet"_s : u"3 soros nézet"_s);

    QList<QWidget *> sorrend{m_datum, m_ugyfel};
    for (int i = 0; i < 3; ++i)
        sorrend << m_jogcim[i] << m_bizonylatszam[i] << m_szoveg[i] << m_osszeg[i];
    sorrend << m_melleklet << m_mentesGomb;
    for (qsizetype i = 1; i < sorrend.size(); ++i)
        setTabOrder(sorrend[i - 1], sorrend[i]);
    AkadalymentesNevek(this);
}

// Runs at opening and after each continuous save. When betoltes fails, the editor is closed
// through toroltTetelBezaras and no field is filled.
void THazipenztarszerkForm::TetelAdatokbetoltese()
{
    m_sorszam->clear();
    m_egyenleg->clear();
    if (!m_szerk->betoltes()) {
        toroltTetelBezaras(u"Ezt a tételt egy másik felhasználó törölte a rendszerből!"_s);
        return;
    }
    // The labels follow the type (of a changed voucher as stored).
    const bool bevetel = m_szerk->tipus() == Bevetel;
    m_datumFelirat->setText(bevetel ? u"Befizetés dátuma:"_s : u"Kiadás dátuma:"_s);
    m_ugyfelFelirat->setText(bevetel ? u"Összeg befizetője:"_s : u"Összeg átvevője:"_s);

    const Bizonylat &b = m_szerk->bizonylat();
    m_ugyfel->setLista(m_szerk->ugyfelLista().nevek);
    m_ugyfel->setSzoveg(b.ugyfelnev);
    for (int i = 0; i < 3; ++i) {
        const BizonylatTetel &t = b.tetelek[i];
        m_jogcim[i]->setLista(m_szerk->jogcimLista().nevek);
        m_jogcim[i]->setSzoveg(t.jogcim);
        m_bizonylatszam[i]->setText(t.bizonylatszam);
        m_szoveg[i]->setLista(m_szerk->szovegLista().nevek);
        m_szoveg[i]->setSzoveg(t.szoveg);
        m_osszeg[i]->setErtek(t.osszeg);
    }
    m_melleklet->setValue(b.melleklet);
    // The range is set before the date, so the stored date is checked against the current bounds.
    m_datum->setDateRange(LegkorabbiDatum, LegkesobbiDatum);
    m_datum->setLegkesobbiValaszthato(m_szerk->ma());
    {
        // Blocks dateChanged while loading, so the handler that hides the balance does not run.
        const QSignalBlocker csend(m_datum);
        m_datum->setDate(b.datum);
    }
    setCim(m_szerk->cim());
    // The three-line layout is used when the setting asks for it or when the voucher needs it
    // (haromSorSzukseges).
    elrendezes(m_szerk->beallitasok().haromSoros || m_szerk->haromSorSzukseges());
    // Skips the balance query here; datumKilepes below does it.
    OsszegValueFrissites(false);
    // A null focus-in date always differs from a loaded valid date, so datumKilepes assigns a
    // serial number and queries the balance.
    m_belepesiDatum = QDate();
    datumKilepes();
    if (m_datum->isEnabled())
        m_datum->setFocus();
    else
        m_ugyfel->setFocus();
}

// Records the date when the date field gains focus; every event still goes on to the base filter.
bool THazipenztarszerkForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_datum && event->type() == QEvent::FocusIn)
        m_belepesiDatum = m_datum->date();
    return TAlapDialog::eventFilter(watched, event);
}

// Writes only the three amounts into the voucher items; the other fields are read by
// urlapBeolvasas.
void THazipenztarszerkForm::osszegekBeolvasasa()
{
    for (int i = 0; i < 3; ++i)
        m_szerk->bizonylat().tetelek[i].osszeg = m_osszeg[i]->ertek();
}

// Reads the amounts, computes rounding and total with OsszegSzamolas, and updates the rounding
// label of both layouts and the total.
void THazipenztarszerkForm::OsszegValueFrissites(bool egyenlegIs)
{
    osszegekBeolvasasa();
    // Fields not being typed in show their amounts in the amount format.
    for (TOsszegEdit *o : m_osszeg)
        if (!o->hasFocus())
            o->setErtek(o->ertek());
    const Bizonylat &b = m_szerk->bizonylat();
    const Osszesites o = OsszegSzamolas({b.tetelek[0].osszeg, b.tetelek[1].osszeg, b.tetelek[2].osszeg});
    m_kerekites->setText(OsszegSzoveg(o.kerekites));
    m_kerekitesEgySoros->setText(EgySorosKerekitesSzoveg(o.kerekites));
    m_vegosszeg->setText(OsszegSzoveg(o.osszesen));
    if (egyenlegIs)
        NyitoEgyenlegLekeres();
}

// The date and amounts are pushed into the voucher first, so the balance reflects the unsaved
// input. The label is shown again after dateChanged hid it.
void THazipenztarszerkForm::NyitoEgyenlegLekeres()
{
    m_szerk->bizonylat().datum = m_datum->date();
    osszegekBeolvasasa();
    m_egyenleg->setText(EgyenlegSzoveg(m_szerk->tipus(), m_szerk->egyenleg()));
    m_egyenleg->show();
}

// Only a date different from the focus-in date is stored, renumbered with sorszamAdas and followed
// by a balance query. If the day is changed and changed back before leaving, nothing is
// renumbered; only the hidden balance label is shown again.
void THazipenztarszerkForm::datumKilepes()
{
    const QDate datum = m_datum->date();
    if (datum != m_belepesiDatum) {
        m_szerk->bizonylat().datum = datum;
        m_szerk->sorszamAdas();
        m_sorszam->setText(m_szerk->sorszamFelirat());
        NyitoEgyenlegLekeres();
    } else {
        m_egyenleg->show();
    }
    // Updated so a further editingFinished without a new focus-in does not renumber again.
    m_belepesiDatum = datum;
}

// First normalizes each lookup field's text with KeresoMezoTisztitas and writes it back, so the
// field shows what is stored. The partner name is stored as typed; empty item texts become null
// through mezoErtek. Amounts are not read here.
void THazipenztarszerkForm::urlapBeolvasas()
{
    for (TKeresoMezo *k :
         {m_ugyfel, m_jogcim[0], m_jogcim[1], m_jogcim[2], m_szoveg[0], m_szoveg[1], m_szoveg[2]})
        k->setSzoveg(KeresoMezoTisztitas(k->szoveg()));
    Bizonylat &b = m_szerk->bizonylat();
    b.datum = m_datum->date();
    b.ugyfelnev = m_ugyfel->szoveg();
    for (int i = 0; i < 3; ++i) {
        BizonylatTetel &t = b.tetelek[i];
        t.jogcim = mezoErtek(m_jogcim[i]->szoveg());
        t.bizonylatszam = mezoErtek(m_bizonylatszam[i]->text());
        t.szoveg = mezoErtek(m_szoveg[i]->szoveg());
    }
    b.melleklet = m_melleklet->value();
}

// Returns null when MezoNev gives no name or no child has that name.
QWidget *THazipenztarszerkForm::mezo(SzerkesztoMezo mezo) const
{
    const QString nev = MezoNev(mezo);
    return nev.isEmpty() ? nullptr : findChild<QWidget *>(nev);
}

void THazipenztarszerkForm::fokusz(SzerkesztoMezo mezo)
{
    QWidget *w = this->mezo(mezo);
    if (!w)
        return;
    // A field of lines 2 and 3 is shown by the three-line layout only.
    if (!m_haromSoros && w->parentWidget() == m_haromSorPanel)
        elrendezes(true);
    w->setFocus();
}

// The field is focused first; a message is shown only when the error has text.
void THazipenztarszerkForm::hibaJelzes(const EllenorzesHiba &hiba)
{
    fokusz(hiba.mezo);
    if (!hiba.uzenet.isEmpty())
        context().FigyelmeztetoUzenet(hiba.uzenet);
}

// Moving the focus to the save button first makes a field being edited emit editingFinished (date
// renumbering, amount formatting) before the form is read. The amounts are refreshed after
// urlapBeolvasas because it does not read them. A failed check or save only marks the field and
// keeps the editor open.
void THazipenztarszerkForm::RendbenActionExecute()
{
    m_mentesGomb->setFocus();
    urlapBeolvasas();
    OsszegValueFrissites();
    if (const std::optional<EllenorzesHiba> hiba = m_szerk->ellenorzesek(context().uzenetek())) {
        hibaJelzes(*hiba);
        return;
    }
    const MentesEredmeny eredmeny = m_szerk->mentes();
    if (!eredmeny.ok()) {
        hibaJelzes(m_szerk->mentesHiba(eredmeny));
        return;
    }
    // The serial label is refreshed from the editor after the save.
    m_sorszam->setText(m_szerk->sorszamFelirat());
    // Each master-data candidate of the saved voucher is offered through TorzsadatFelvetel.
    for (const TorzsadatJelolt &j : m_szerk->torzsadatJeloltek())
        TorzsadatFelvetel(context(), j.tabla, j.nev, m_szerk->tipus());
    if (m_nyomtatasAjanlo)
        m_nyomtatasAjanlo(m_szerk->mentettId(), m_szerk->tipus());
    if (const QString figyelmeztetes = m_szerk->limitFigyelmeztetes(); !figyelmeztetes.isEmpty())
        context().FigyelmeztetoUzenet(figyelmeztetes);
    // In continuous recording the form reloads for the next voucher and stays open.
    if (m_szerk->folyamatos()) {
        if (m_szerk->beallitasok().folyamatosUzenet)
            context().InformaciosUzenet(
                u"A bizonylat lementése sikeresen befejeződött, rögzítheti a következő tételt!"_s,
                u"Információ"_s);
        TetelAdatokbetoltese();
        return;
    }
    // Set before accept(); reject() skips its question while this is true.
    m_kerdesNelkul = true;
    accept();
}

bool THazipenztarszerkForm::tobbSorAdat() const
{
    for (int i = 1; i < 3; ++i) {
        if (!m_jogcim[i]->szoveg().trimmed().isEmpty() || !m_bizonylatszam[i]->text().trimmed().isEmpty() ||
            !m_szoveg[i]->szoveg().trimmed().isEmpty() || !m_osszeg[i]->ertek().isZero())
            return true;
    }
    return false;
}

void THazipenztarszerkForm::tovabbiSorokTorlese()
{
    for (int i = 1; i < 3; ++i) {
        m_jogcim[i]->setSzoveg({});
        m_bizonylatszam[i]->clear();
        m_szoveg[i]->setSzoveg({});
        m_osszeg[i]->setErtek(Money());
    }
}

void THazipenztarszerkForm::NezetActionExecute()
{
    if (m_szerk->beallitasok().haromSoros)
        return;
    if (m_haromSoros) {
        if (tobbSorAdat()) {
            if (context().uzenetek().question(u"Az 1 soros nézetre történő váltással a 2. és 3. sorokban "
                                              u"megadott adatok el fognak veszni!\n"
                                              u"Biztosan át kíván váltani az 1 soros nézetre?"_s,
                                              u"Kérdés"_s,
                                              MessageService::Answer::No) != MessageService::Answer::Yes)
                return;
            tovabbiSorokTorlese();
            OsszegValueFrissites();
        }
        elrendezes(false);
    } else {
        elrendezes(true);
    }
    // The first field still waiting for input.
    if (m_ugyfel->szoveg().trimmed().isEmpty())
        m_ugyfel->setFocus();
    else if (m_jogcim[0]->szoveg().trimmed().isEmpty())
        m_jogcim[0]->setFocus();
    else if (m_bizonylatszam[0]->text().trimmed().isEmpty())
        m_bizonylatszam[0]->setFocus();
    else if (m_szoveg[0]->szoveg().trimmed().isEmpty())
        m_szoveg[0]->setFocus();
    else if (m_osszeg[0]->ertek().isZero())
        m_osszeg[0]->setFocus();
    else if (m_haromSoros && m_jogcim[1]->szoveg().trimmed().isEmpty())
        m_jogcim[1]->setFocus();
}

// Asks only when m_kerdesNelkul is false and the voucher is not a change of an existing one
// (modositas). No is the default, and only Yes closes.
void THazipenztarszerkForm::reject()
{
    if (!m_kerdesNelkul && !m_szerk->modositas() &&
        context().uzenetek().question(u"Biztos benne, hogy nem menti el az adatokat?"_s, u"Kérdés"_s,
                                      MessageService::Answer::No) != MessageService::Answer::Yes)
        return;
    TAlapDialog::reject();
}

} // namespace tb
