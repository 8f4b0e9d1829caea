/*
 * Edits the conditions that filter the cash journal. The criteria grid holds dates with a menu of
 * periods, serial numbers, four text criteria with mode lists, attachment counts, income and
 * expense amount ranges switched by checkboxes, and the voucher state; a user list sits beside it.
 * vezerlokBeallitasa pushes a NaploSzuroFeltetelek into the controls, feltetelek reads it back,
 * and szuro turns it into a NaploSzuro. The owner calls Init to fill the users. Each programmatic
 * show reloads the name lists and remembers the dates, which done restores on cancel.
 * m_felhasznalok holds the user selection; the list's checks are copied into it only on OK.
 */
#include "hazipenztarszuresform.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "datummezo.h"
#include "keresomezo.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The help topic passed to the base dialog.
const QString SugoTema = u"altalanos_kezeles.htm#szűrés"_s;
// An amount in whole forints, shown as "1 234 Ft"; zero shows as an empty field.
class OsszegSzuroMezo final : public QLineEdit
{
public:
    // The width fits the largest 11-digit amount with its suffix, plus 12 pixels. The validator
    // allows up to 15 digits or spaces (plain, non-breaking or narrow no-break) and an optional,
    // case-insensitive "F" or "Ft" suffix. After editing, the field rewrites its own text, so
    // input is normalized and zero or invalid input clears it.
    explicit OsszegSzuroMezo(QWidget *parent) : QLineEdit(parent)
    {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setMinimumWidth(fontMetrics().horizontalAdvance(u"99 999 999 999 Ft"_s) + 12);
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(u"^[0-9 \\x{00A0}\\x{202F}]{0,15}( ?[Ff][Tt]?)?$"_s), this));
        connect(this, &QLineEdit::editingFinished, this, [this] { setErtek(ertek()); });
    }

    // What the field holds; text that is no amount of at most 11 digits counts as zero.
    Money ertek() const
    {
        const std::optional<Money> m = Money::parse(text());
        // With twelve digits typed, for example, the whole part exceeds the limit and the field
        // reads as zero.
        if (!m || m->isNegative() || m->wholePart() > 99'999'999'999)
            return {};
        return *m;
    }
    // Zero gives an empty field; other amounts are formatted with no decimals and get " Ft".
    void setErtek(Money m) { setText(m.isZero() ? QString() : OsszegFormazas(m, 0) + u" Ft"_s); }
};

// Only the four amount members are passed here, each created as OsszegSzuroMezo in
// darabEsOsszegFeltetelekKeszitese.
OsszegSzuroMezo *osszegMezo(QLineEdit *edit)
{
    return static_cast<OsszegSzuroMezo *>(edit);
}

// A lookup over a name list; "Törzs keresés módja" decides how the list helps typing.
TKeresoMezo *kereso(const QString &nev, int hossz, KeresesMod mod, QWidget *szulo)
{
    auto *c = new TKeresoMezo(szulo, hossz);
    c->setObjectName(nev);
    c->setMinimumWidth(260);
    c->setMod(mod);
    return c;
}

} // namespace

// Rows are appended with the shared counter `sor`. gombokKeszitese must follow idoszakKeszites
// because it connects m_datumtol. The controls start from default conditions, and the user group
// stays hidden until Init decides.
THazipenztarSzuresForm::THazipenztarSzuresForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"HazipenztarSzuresForm"_s, u"Pénztárforgalom szűrése"_s, SugoTema, parent)
{
    auto *fo = new QHBoxLayout(torzs());
    fo->setContentsMargins(12, 12, 12, 12);
    fo->setSpacing(16);
    auto *racs = new QGridLayout;
    racs->setHorizontalSpacing(6);
    fo->addLayout(racs);
    int sor = 0;

    idoszakKeszites(racs, sor);
    szovegFeltetelekKeszitese(racs, sor);
    darabEsOsszegFeltetelekKeszitese(racs, sor);
    felhasznaloCsoportKeszites(fo);
    gombokKeszitese();

    vezerlokBeallitasa(NaploSzuroFeltetelek{});
    m_felhasznaloCsoport->hide();
}

// A "from - to" pair with its "-tól" and "-ig" labels, in the next row of `racs`.
void THazipenztarSzuresForm::tolIgSor(QGridLayout *racs, int &sor, const QString &szoveg, QWidget *elso,
                                      QWidget *tol, QWidget *ig, QWidget *utana)
{
    // When `elso` is given (a checkbox), it takes the label cell and `szoveg` is unused. The pair
    // spans columns 1–2.
    if (elso)
        racs->addWidget(elso, sor, 0);
    else
        racs->addWidget(MezoFelirat(szoveg, tol, torzs()), sor, 0);
    auto *par = new QHBoxLayout;
    par->addWidget(tol);
    par->addWidget(MezoFelirat(u"-tól"_s, tol, torzs()));
    par->addWidget(ig);
    par->addWidget(MezoFelirat(u"-ig"_s, ig, torzs()));
    if (utana)
        par->addWidget(utana);
    par->addStretch(1);
    racs->addLayout(par, sor, 1, 1, 2);
    ++sor;
}

// A text criterion, its label, mode list and value field, in the next row of `racs`.
void THazipenztarSzuresForm::szovegFeltetelSor(QGridLayout *racs, int &sor, const QString &szoveg,
                                               QComboBox *mod, QWidget *mezo)
{
    racs->addWidget(MezoFelirat(szoveg, mezo, torzs()), sor, 0);
    racs->addWidget(mod, sor, 1);
    racs->addWidget(mezo, sor, 2);
    ++sor;
}

// The dates with the menu of frequent periods.
void THazipenztarSzuresForm::idoszakKeszites(QGridLayout *racs, int &sor)
{
    // Both date fields get the dialog's clock through this function.
    const auto maFv = [this] {
        return ma();
    };
    m_datumtol = new DatumMezo(LegkorabbiDatum, LegkesobbiDatum, maFv, torzs());
    m_datumtol->setObjectName(u"datumtol"_s);
    m_datumig = new DatumMezo(LegkorabbiDatum, LegkesobbiDatum, maFv, torzs());
    m_datumig->setObjectName(u"datumig"_s);
    m_idoszakBtn = new QToolButton(torzs());
    m_idoszakBtn->setObjectName(u"IdoszakBtn1"_s);
    m_idoszakBtn->setText(u"…"_s);
    m_idoszakBtn->setToolTip(u"Gyakran használt időszakok"_s);
    tolIgSor(racs, sor, u"Dátum:"_s, nullptr, m_datumtol, m_datumig, m_idoszakBtn);

    m_datumMenu = new QMenu(this);
    m_datumMenu->setObjectName(u"DatumMenu"_s);
    // Each menu item passes its code to IdoszakBeallitas. Month codes are padded to two digits, so
    // March gives "HO03"; quarters give "N1".."N4", half-years "F1"/"F2" and the whole year "EV".
    const auto menupont = [this](const QString &szoveg, const QString &kod) {
        QAction *a = m_datumMenu->addAction(szoveg);
        a->setObjectName(u"DatumPopup_"_s + kod);
        connect(a, &QAction::triggered, this, [this, kod] { IdoszakBeallitas(kod); });
    };
    const QStringList honapok{u"Január"_s,     u"Február"_s, u"Március"_s,  u"Április"_s,
                              u"Május"_s,      u"Június"_s,  u"Július"_s,   u"Augusztus"_s,
                              u"Szeptember"_s, u"Október"_s, u"November"_s, u"December"_s};
    for (int h = 1; h <= 12; ++h)
        menupont(honapok[h - 1], u"HO"_s + QString::number(h).rightJustified(2, u'0'));
    m_datumMenu->addSeparator();
    for (int n = 1; n <= 4; ++n)
        menupont(QString::number(n) + u". negyedév"_s, u"N"_s + QString::number(n));
    m_datumMenu->addSeparator();
    menupont(u"1. félév"_s, u"F1"_s);
    menupont(u"2. félév"_s, u"F2"_s);
    m_datumMenu->addSeparator();
    menupont(u"Teljes év"_s, u"EV"_s);
    // The period menu opens at the mouse cursor.
    connect(m_idoszakBtn, &QToolButton::clicked, this, [this] { m_datumMenu->popup(QCursor::pos()); });
}

// The serial numbers, then the partner, document number, title and text conditions.
void THazipenztarSzuresForm::szovegFeltetelekKeszitese(QGridLayout *racs, int &sor)
{
    // The search mode is read once and applied to all three lookups.
    const KeresesMod keresesMod = context().beallitasok().get(beallitas::TorzsKeresesModja);
    // Serial fields accept up to five digits, or nothing.
    const auto szamMezo = [this](const QString &nev) {
        auto *e = new QLineEdit(torzs());
        e->setObjectName(nev);
        e->setMaxLength(5);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^[0-9]{0,5}$"_s), e));
        e->setMaximumWidth(80);
        return e;
    };
    m_sorszamtol = szamMezo(u"sorszamtol"_s);
    m_sorszamig = szamMezo(u"sorszamig"_s);
    tolIgSor(racs, sor, u"Sorszám (előtag nélkül):"_s, nullptr, m_sorszamtol, m_sorszamig);

    m_ugyfelnevMod = SzovegModLista(u"ugyfelnevszurmod"_s, torzs());
    m_ugyfelnev = kereso(u"ugyfelnev"_s, UgyfelnevHossz, keresesMod, torzs());
    szovegFeltetelSor(racs, sor, u"Partner neve:"_s, m_ugyfelnevMod, m_ugyfelnev);
    m_bizonylatszamMod = SzovegModLista(u"bizonylatszamszurmod"_s, torzs());
    m_bizonylatszam = new QLineEdit(torzs());
    m_bizonylatszam->setObjectName(u"bizonylatszam"_s);
    m_bizonylatszam->setMaxLength(BizonylatszamHossz);
    szovegFeltetelSor(racs, sor, u"Bizonylatszám:"_s, m_bizonylatszamMod, m_bizonylatszam);
    m_jogcimMod = SzovegModLista(u"jogcimszurmod"_s, torzs());
    m_jogcim = kereso(u"Jogcim"_s, JogcimHossz, keresesMod, torzs());
    szovegFeltetelSor(racs, sor, u"Jogcím:"_s, m_jogcimMod, m_jogcim);
    m_szovegMod = SzovegModLista(u"szovegszurmod"_s, torzs());
    m_szoveg = kereso(u"szoveg"_s, SzovegHossz, keresesMod, torzs());
    szovegFeltetelSor(racs, sor, u"Szöveg:"_s, m_szovegMod, m_szoveg);
}

// The number of attachments, the income and expense amounts and the voucher's state.
void THazipenztarSzuresForm::darabEsOsszegFeltetelekKeszitese(QGridLayout *racs, int &sor)
{
    // Attachment counts range 0..999.
    const auto darabMezo = [this](const QString &nev) {
        auto *s = new QSpinBox(torzs());
        s->setObjectName(nev);
        s->setRange(0, 999);
        return s;
    };
    m_melleklettol = darabMezo(u"melleklettol"_s);
    m_mellekletig = darabMezo(u"mellekletig"_s);
    tolIgSor(racs, sor, u"Mellékletek száma:"_s, nullptr, m_melleklettol, m_mellekletig);

    // Creates a from/to pair of amount fields and returns them through the two output pointers.
    const auto osszegPar = [this](const QString &tolNev, const QString &igNev, QLineEdit **tol,
                                  QLineEdit **ig) {
        *tol = new OsszegSzuroMezo(torzs());
        (*tol)->setObjectName(tolNev);
        *ig = new OsszegSzuroMezo(torzs());
        (*ig)->setObjectName(igNev);
    };
    m_cbBevetel = new QCheckBox(u"Bevétel:"_s, torzs());
    m_cbBevetel->setObjectName(u"CBBevetel"_s);
    osszegPar(u"beveteltol"_s, u"bevetelig"_s, &m_beveteltol, &m_bevetelig);
    tolIgSor(racs, sor, {}, m_cbBevetel, m_beveteltol, m_bevetelig);
    m_cbKiadas = new QCheckBox(u"Kiadás:"_s, torzs());
    m_cbKiadas->setObjectName(u"CBKiadas"_s);
    osszegPar(u"kiadastol"_s, u"kiadasig"_s, &m_kiadastol, &m_kiadasig);
    tolIgSor(racs, sor, {}, m_cbKiadas, m_kiadastol, m_kiadasig);
    // Toggling a checkbox enables or clears its amount pair.
    connect(m_cbBevetel, &QCheckBox::toggled, this, &THazipenztarSzuresForm::bevetelKiadasAllapot);
    connect(m_cbKiadas, &QCheckBox::toggled, this, &THazipenztarSzuresForm::bevetelKiadasAllapot);

    m_rontott = new QComboBox(torzs());
    m_rontott->setObjectName(u"RontottCombo"_s);
    m_rontott->addItems(RontottAllapotSzovegek());
    racs->addWidget(MezoFelirat(u"Bizonylat állapota szerint:"_s, m_rontott, torzs()), sor, 0);
    racs->addWidget(m_rontott, sor, 1, 1, 2);
    ++sor;
    // The stretch below the last row keeps the rows at the top.
    racs->setRowStretch(sor, 1);
}

// The users' list with its select-all and invert buttons (shown only when there is a choice).
void THazipenztarSzuresForm::felhasznaloCsoportKeszites(QHBoxLayout *fo)
{
    m_felhasznaloCsoport = new QGroupBox(u"Felhasználó"_s, torzs());
    m_felhasznaloCsoport->setObjectName(u"FelhasznaloCsoport"_s);
    auto *csoport = new QVBoxLayout(m_felhasznaloCsoport);
    m_felhasznalokClb = new QListWidget(m_felhasznaloCsoport);
    m_felhasznalokClb->setObjectName(u"FelhasznalokCLB"_s);
    m_felhasznalokClb->setMinimumWidth(200);
    csoport->addWidget(m_felhasznalokClb, 1);
    auto *csoportGombok = new QHBoxLayout;
    auto *mind = new QPushButton(u"Mind kijelöl"_s, m_felhasznaloCsoport);
    mind->setObjectName(u"MindKijelolBtn"_s);
    auto *inverz = new QPushButton(u"Inverz"_s, m_felhasznaloCsoport);
    inverz->setObjectName(u"InverzBtn"_s);
    inverz->setToolTip(u"Fordított kijelölés"_s);
    csoportGombok->addWidget(mind);
    csoportGombok->addWidget(inverz);
    csoport->addLayout(csoportGombok);
    fo->addWidget(m_felhasznaloCsoport);
    // Checks every user in the list.
    connect(mind, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_felhasznalokClb->count(); ++i)
            m_felhasznalokClb->item(i)->setCheckState(Qt::Checked);
    });
    // Flips each user's check.
    connect(inverz, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_felhasznalokClb->count(); ++i) {
            QListWidgetItem *it = m_felhasznalokClb->item(i);
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
}

// The actions and the strip's buttons; the daily report's one-day filter.
void THazipenztarSzuresForm::gombokKeszitese()
{
    // The OK action is reached only through its button; the clear action is added to the dialog
    // with a window-wide Shift+F4 shortcut.
    m_rendbenAct = new QAction(u"&Rendben"_s, this);
    m_rendbenAct->setObjectName(u"RendbenAct"_s);
    connect(m_rendbenAct, &QAction::triggered, this, &THazipenztarSzuresForm::RendbenActExecute);
    m_szuresKiAct = new QAction(u"Szűrés KI"_s, this);
    m_szuresKiAct->setObjectName(u"SzuresKiAct"_s);
    m_szuresKiAct->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
    m_szuresKiAct->setShortcutContext(Qt::WindowShortcut);
    addAction(m_szuresKiAct);
    connect(m_szuresKiAct, &QAction::triggered, this, &THazipenztarSzuresForm::SzuresTorlese);

    QToolButton *rendben = okGomb(u"RendbenBtn"_s, u"&Rendben"_s);
    connect(rendben, &QToolButton::clicked, m_rendbenAct, &QAction::trigger);
    QToolButton *szuresKi = AlakGomb(this, gombsor(), u"SzuresKiBtn"_s, u"Szűrés KI"_s, u"[ Shift+F4 ]"_s);
    connect(szuresKi, &QToolButton::clicked, m_szuresKiAct, &QAction::trigger);
    gombsor()->addStretch(1);
    megseGomb();

    // The daily report needs a one-day filter: leaving the start date copies it to the end.
    connect(m_datumtol, &QDateEdit::editingFinished, this, [this] {
        // Only in daily mode; otherwise the end date stays free.
        if (m_napiMod)
            m_datumig->setDate(m_datumtol->date());
    });
}

QDate THazipenztarSzuresForm::ma() const
{
    // Today's date from the application clock, used by the date fields and the period codes.
    return context().ora().today();
}

// Fills the users and shows the group only when there is more than one. adjustSize lets the window
// shrink when the group is hidden.
void THazipenztarSzuresForm::Init()
{
    m_felhasznalok = FelhasznaloListaFeltoltes(context());
    felhasznaloListaMegjelenites();
    m_felhasznaloCsoport->setVisible(m_felhasznalok.size() > 1);
    // The window ends at the right edge of the last group that shows.
    adjustSize();
}

// Rebuilds the list from m_felhasznalok as checkable items.
void THazipenztarSzuresForm::felhasznaloListaMegjelenites()
{
    m_felhasznalokClb->clear();
    for (const TSzuresCsopRecord &r : std::as_const(m_felhasznalok)) {
        auto *it = new QListWidgetItem(r.felirat, m_felhasznalokClb);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(r.kijelolt ? Qt::Checked : Qt::Unchecked);
    }
}

// Resets the current conditions with tb::SzuresTorlese and applies the result. Checks changed in
// the list since the last OK are replaced by the users from the reset conditions.
void THazipenztarSzuresForm::SzuresTorlese()
{
    NaploSzuroFeltetelek f = feltetelek();
    tb::SzuresTorlese(f);
    m_felhasznalok = f.felhasznalok;
    vezerlokBeallitasa(f);
}

// Only the two dates are put back into the controls.
void THazipenztarSzuresForm::InduloElsoalaphelyzet()
{
    NaploSzuroFeltetelek f = feltetelek();
    tb::InduloElsoalaphelyzet(f, context().beallitasok().read(beallitas::SzuresDatumIntervallum), ma());
    m_datumtol->setDatum(f.datumtol);
    m_datumig->setDatum(f.datumig);
}

// IdoszakHatarok adjusts the current dates by the menu code and today.
void THazipenztarSzuresForm::IdoszakBeallitas(const QString &kod)
{
    QDate tol = m_datumtol->datum();
    QDate ig = m_datumig->datum();
    IdoszakHatarok(tol, ig, kod, ma());
    m_datumtol->setDatum(tol);
    m_datumig->setDatum(ig);
}

// Amount fields take a value only when their checkbox is set. bevetelKiadasAllapot is called
// directly because toggled fires only on a change, so an unchanged checkbox would leave the
// enabled state stale.
void THazipenztarSzuresForm::vezerlokBeallitasa(const NaploSzuroFeltetelek &f)
{
    m_datumtol->setDatum(f.datumtol);
    m_datumig->setDatum(f.datumig);
    m_sorszamtol->setText(f.sorszamtol);
    m_sorszamig->setText(f.sorszamig);
    m_ugyfelnev->setEditText(f.ugyfelnev);
    m_ugyfelnevMod->setCurrentIndex(f.ugyfelnevMod);
    m_bizonylatszam->setText(f.bizonylatszam);
    m_bizonylatszamMod->setCurrentIndex(f.bizonylatszamMod);
    m_jogcim->setEditText(f.jogcim);
    m_jogcimMod->setCurrentIndex(f.jogcimMod);
    m_szoveg->setEditText(f.szoveg);
    m_szovegMod->setCurrentIndex(f.szovegMod);
    m_melleklettol->setValue(f.melleklettol);
    m_mellekletig->setValue(f.mellekletig);
    m_cbBevetel->setChecked(f.bevetel);
    m_cbKiadas->setChecked(f.kiadas);
    osszegMezo(m_beveteltol)->setErtek(f.bevetel ? f.beveteltol : Money());
    osszegMezo(m_bevetelig)->setErtek(f.bevetel ? f.bevetelig : Money());
    osszegMezo(m_kiadastol)->setErtek(f.kiadas ? f.kiadastol : Money());
    osszegMezo(m_kiadasig)->setErtek(f.kiadas ? f.kiadasig : Money());
    bevetelKiadasAllapot();
    m_rontott->setCurrentIndex(f.rontott);
    felhasznaloListaMegjelenites();
}

void THazipenztarSzuresForm::bevetelKiadasAllapot()
{
    // A disabled pair is also cleared to zero, so feltetelek reads no amount for it.
    const auto allapot = [](QCheckBox *cb, QLineEdit *tol, QLineEdit *ig) {
        const bool be = cb->isChecked();
        tol->setEnabled(be);
        ig->setEnabled(be);
        if (!be) {
            osszegMezo(tol)->setErtek({});
            osszegMezo(ig)->setErtek({});
        }
    };
    allapot(m_cbBevetel, m_beveteltol, m_bevetelig);
    allapot(m_cbKiadas, m_kiadastol, m_kiadasig);
}

// The users come from m_felhasznalok, not from the list's current checks.
NaploSzuroFeltetelek THazipenztarSzuresForm::feltetelek() const
{
    NaploSzuroFeltetelek f;
    f.datumtol = m_datumtol->datum();
    f.datumig = m_datumig->datum();
    f.sorszamtol = m_sorszamtol->text();
    f.sorszamig = m_sorszamig->text();
    f.ugyfelnev = m_ugyfelnev->currentText();
    f.ugyfelnevMod = m_ugyfelnevMod->currentIndex();
    f.bizonylatszam = m_bizonylatszam->text();
    f.bizonylatszamMod = m_bizonylatszamMod->currentIndex();
    f.jogcim = m_jogcim->currentText();
    f.jogcimMod = m_jogcimMod->currentIndex();
    f.szoveg = m_szoveg->currentText();
    f.szovegMod = m_szovegMod->currentIndex();
    f.melleklettol = m_melleklettol->value();
    f.mellekletig = m_mellekletig->value();
    f.bevetel = m_cbBevetel->isChecked();
    f.beveteltol = osszegMezo(m_beveteltol)->ertek();
    f.bevetelig = osszegMezo(m_bevetelig)->ertek();
    f.kiadas = m_cbKiadas->isChecked();
    f.kiadastol = osszegMezo(m_kiadastol)->ertek();
    f.kiadasig = osszegMezo(m_kiadasig)->ertek();
    f.rontott = m_rontott->currentIndex();
    f.felhasznalok = m_felhasznalok;
    return f;
}

NaploSzuro THazipenztarSzuresForm::szuro() const
{
    // Builds the filter from the current conditions with the data module's engine.
    return NaploSzuroKeszites(context().adatModul().engine(), feltetelek());
}

void THazipenztarSzuresForm::nevlistakBetoltese()
{
    // The partner, title and text lists come from the main connection on each call.
    const SzuresNevlistak listak = SzuresNevlistakBetoltes(context().adatModul().MainConnection());
    m_ugyfelnev->setLista(listak.partnerek);
    m_jogcim->setLista(listak.jogcimek);
    m_szoveg->setLista(listak.szovegek);
}

void THazipenztarSzuresForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Shows raised by the window system are skipped; only shows the program requests reset and
    // reload.
    if (event->spontaneous())
        return;
    // Daily mode clears every condition and sets both dates to today.
    if (m_napiMod) {
        SzuresTorlese();
        m_datumtol->setDatum(ma());
        m_datumig->setDatum(ma());
    }
    // The dates at opening, which done restores on cancel.
    m_nyitoTol = m_datumtol->datum();
    m_nyitoIg = m_datumig->datum();
    nevlistakBetoltese();
    m_datumtol->setFocus();
}

void THazipenztarSzuresForm::RendbenActExecute()
{
    // Copies the check states by index, bounded by both counts.
    for (int i = 0; i < m_felhasznalokClb->count() && i < m_felhasznalok.size(); ++i)
        m_felhasznalok[i].kijelolt = m_felhasznalokClb->item(i)->checkState() == Qt::Checked;
    accept();
}

void THazipenztarSzuresForm::done(int result)
{
    // Any result other than Accepted restores the opening dates; the other conditions keep their
    // edits.
    if (result != QDialog::Accepted) {
        m_datumtol->setDatum(m_nyitoTol);
        m_datumig->setDatum(m_nyitoIg);
    }
    TAlapDialog::done(result);
}

} // namespace tb
