/*
 * Edits which functions one user may use, company by company. The boxes come from
 * JogosultsagFunkciok(): a function is a single box named by its code or a pair named code plus
 * 'B' and code plus 'K', each kept in m_jelolok under that name, and a checked box means allowed,
 * so what is loaded and saved is the set of unchecked names. Changing the company loads that
 * company's set, after offering to save pending changes, which m_valtozott tracks while m_tolt
 * hides the toggles of loading. The take-over group copies another user's set for a company onto
 * the boxes without writing, and Mentés writes the set for the current company and closes.
 */
#include "jogosultsagokform.h"

#include "appcontext.h"
#include "cegek.h"
#include "felhasznalok.h"
#include "jogosultsag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The object name is the function code, which is also the box's key in m_jelolok.
QCheckBox *jelolo(QWidget *szulo, const QString &kod, const QString &felirat)
{
    auto *cb = new QCheckBox(felirat, szulo);
    cb->setObjectName(kod);
    return cb;
}

// A chooser with its label; `elemek` are (ID, text) pairs.
QComboBox *valaszto(QWidget *szulo, QFormLayout *urlap, const QString &nev, const QString &felirat,
                    const QList<QPair<int, QString>> &elemek)
{
    auto *combo = new QComboBox(szulo);
    combo->setObjectName(nev);
    combo->setMinimumWidth(260);
    // The ID is stored as item data and read back with currentData() or itemData().
    for (const auto &[id, szoveg] : elemek)
        combo->addItem(szoveg, id);
    auto *label = new QLabel(felirat, szulo);
    label->setBuddy(combo);
    urlap->addRow(label, combo);
    return combo;
}

// The group box of the function's group, placed on its tab (or into `felul` above the tabs).
// Small groups (no pairs, four boxes at most) share a row of the tab, three at most; the others
// take a row of their own. A group with pairs has the column headings "Bevétel" and "Kiadás".
QGridLayout *csoportKeszites(const FunkcioLeiras &f, QTabWidget *lapok, QVBoxLayout *felul)
{
    // Counts every function of this group in the whole list, and whether any of them is a pair, to
    // choose the layout before the first box exists.
    int db = 0;
    bool parok = false;
    for (const FunkcioLeiras &g : JogosultsagFunkciok()) {
        if (g.csoport == f.csoport) {
            ++db;
            parok = parok || g.par;
        }
    }
    // Groups without a tab go into the widget that holds the layout above the tabs.
    QWidget *hely = felul->parentWidget();
    if (!f.lap.isEmpty()) {
        hely = nullptr;
        // The tab is found by its text and made on first use, with a top-aligned grid that the
        // groups are then placed into.
        for (int i = 0; i < lapok->count() && !hely; ++i)
            if (lapok->tabText(i) == f.lap)
                hely = lapok->widget(i);
        if (!hely) {
            hely = new QWidget(lapok);
            (new QGridLayout(hely))->setAlignment(Qt::AlignTop);
            lapok->addTab(hely, f.lap);
        }
    }
    auto *csoport = new QGroupBox(f.csoport, hely);
    auto *racs = new QGridLayout(csoport);
    racs->setColumnStretch(0, 1);
    if (parok) {
        // A table of boxes: each is named by its row and its column.
        csoport->setProperty("tablazat", true);
        racs->addWidget(new QLabel(u"Bevétel"_s, csoport), 0, 1, Qt::AlignHCenter);
        racs->addWidget(new QLabel(u"Kiadás"_s, csoport), 0, 2, Qt::AlignHCenter);
    }
    if (f.lap.isEmpty()) {
        felul->addWidget(csoport);
        return racs;
    }
    // Every tab page made above gets a QGridLayout, which this cast relies on.
    auto *lapRacs = static_cast<QGridLayout *>(hely->layout());
    // For example, a group of three single boxes is small and may share a row; a group of five, or
    // one with any pair, takes a full row across three columns.
    const bool kicsi = !parok && db <= 4;
    csoport->setProperty("kicsi", kicsi);
    int sor = lapRacs->rowCount();
    int oszlop = 0;
    // A small group goes next to the last item on the tab when that one is also small and not yet
    // in the third column: a previous group at row 2, column 1 puts this one at row 2, column 2;
    // at column 2 it starts a new row.
    if (kicsi && lapRacs->count() > 0) {
        int r = 0, c = 0, rs = 0, cs = 0;
        lapRacs->getItemPosition(lapRacs->count() - 1, &r, &c, &rs, &cs);
        const QWidget *elozo = lapRacs->itemAt(lapRacs->count() - 1)->widget();
        if (elozo && elozo->property("kicsi").toBool() && c < 2) {
            sor = r;
            oszlop = c + 1;
        }
    }
    if (kicsi)
        lapRacs->addWidget(csoport, sor, oszlop);
    else
        lapRacs->addWidget(csoport, sor, 0, 1, 3);
    return racs;
}

} // namespace

TJogosultsagokForm::TJogosultsagokForm(AppContext &context, int felhasznaloId, const QString &teljesNev,
                                       QWidget *parent)
    : TAlapDialog(context, u"JogosultsagokForm"_s, u"Jogosultságok"_s, u"felhasznalok_jogosultsag.htm"_s,
                  parent),
      m_felhasznaloId(felhasznaloId)
{
    fejFelirat()->setText(u"Jogosultságok ("_s + teljesNev + u')');

    QList<QPair<int, QString>> cegek;
    for (const Ceg &c : CegekListaja(context))
        cegek.append({c.id, c.cegnev});
    QList<QPair<int, QString>> felhasznalok;
    // The administrator, by ID or by login name, is not offered as a source to copy rights from.
    for (const Felhasznalo &f : FelhasznalokListaja(context))
        if (f.id != RendszergazdaID && !RendszergazdaNev(f.loginNev))
            felhasznalok.append({f.id, f.teljesNev});

    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    auto *cegSor = new QFormLayout;
    m_ceg = valaszto(torzs(), cegSor, u"CegCombo"_s, u"Cégnév:"_s, cegek);
    layout->addLayout(cegSor);

    // The boxes, grouped as JogosultsagFunkciok() says: groups without a tab above the tabs.
    auto *lapok = new QTabWidget(torzs());
    lapok->setObjectName(u"JogosultsagLapok"_s);
    // Maps each group name to its grid, so later functions of the same group are added as further
    // rows.
    QMap<QString, QGridLayout *> racsok;
    for (const FunkcioLeiras &f : JogosultsagFunkciok()) {
        QGridLayout *racs = racsok.value(f.csoport);
        if (!racs) {
            racs = csoportKeszites(f, lapok, layout);
            racsok.insert(f.csoport, racs);
        }
        // The layout's parent widget is the group box, which owns the new label and boxes.
        QWidget *csoport = racs->parentWidget();
        const int sor = racs->rowCount();
        if (f.par) {
            auto *felirat = new QLabel(f.felirat, csoport);
            // Pair boxes have no text of their own: the row label is the buddy of the Bevétel box
            // and the tooltips tell the two apart.
            QCheckBox *b = jelolo(csoport, f.kod + u'B', QString());
            QCheckBox *k = jelolo(csoport, f.kod + u'K', QString());
            b->setToolTip(f.felirat + u" (Bevétel)"_s);
            k->setToolTip(f.felirat + u" (Kiadás)"_s);
            felirat->setBuddy(b);
            racs->addWidget(felirat, sor, 0);
            racs->addWidget(b, sor, 1, Qt::AlignHCenter);
            racs->addWidget(k, sor, 2, Qt::AlignHCenter);
            m_jelolok.insert(b->objectName(), b);
            m_jelolok.insert(k->objectName(), k);
        } else {
            QCheckBox *cb = jelolo(csoport, f.kod, f.felirat);
            racs->addWidget(cb, sor, 0, 1, 3);
            m_jelolok.insert(f.kod, cb);
        }
    }
    layout->addWidget(lapok, 1);

    m_atvetelCsoport = new QGroupBox(u"Beállítások átvétele felhasználó és cégnév alapján"_s, torzs());
    m_atvetelCsoport->setObjectName(u"GBAtvetel"_s);
    auto *atvetelSor = new QHBoxLayout(m_atvetelCsoport);
    auto *forrasUrlap = new QFormLayout;
    m_forrasFelhasznalo =
        valaszto(m_atvetelCsoport, forrasUrlap, u"ForrasFelhasznaloCombo"_s, u"Felhasználó:"_s, felhasznalok);
    m_forrasCeg = valaszto(m_atvetelCsoport, forrasUrlap, u"ForrasCegCombo"_s, u"Cégnév:"_s, cegek);
    atvetelSor->addLayout(forrasUrlap, 1);
    auto *atvetGomb = new QPushButton(u"&Átvét"_s, m_atvetelCsoport);
    atvetGomb->setObjectName(u"AtvetBtn"_s);
    // Not auto-default, so focusing this button does not make it the dialog's default button.
    atvetGomb->setAutoDefault(false);
    atvetelSor->addWidget(atvetGomb, 0, Qt::AlignBottom);
    layout->addWidget(m_atvetelCsoport);
    // A single choice is made already; nothing to choose leaves the group out.
    for (QComboBox *c : {m_forrasFelhasznalo, m_forrasCeg}) {
        const bool egy = c->count() == 1;
        c->setEnabled(!egy);
        c->setCurrentIndex(egy ? 0 : -1);
    }
    // The group is hidden only when both combos hold exactly one entry each.
    m_atvetelCsoport->setVisible(m_forrasFelhasznalo->isEnabled() || m_forrasCeg->isEnabled());

    QToolButton *teljes = AlakGomb(this, gombsor(), u"TeljesJogBtn"_s, u"&Teljes jog"_s, u"[ Alt+T ]"_s);
    gombsor()->addStretch(1);
    QToolButton *mentesGomb = okGomb(u"MentesBtn"_s, u"&Mentés"_s);
    megseGomb();
    connect(teljes, &QToolButton::clicked, this, &TJogosultsagokForm::teljesJog);
    connect(mentesGomb, &QToolButton::clicked, this, &TJogosultsagokForm::mentes);
    connect(atvetGomb, &QPushButton::clicked, this, &TJogosultsagokForm::atvetel);
    // Any toggle marks the rights changed, except while betoltes is filling the boxes.
    for (QCheckBox *cb : std::as_const(m_jelolok))
        connect(cb, &QCheckBox::toggled, this, [this] {
            if (!m_tolt)
                m_valtozott = true;
        });

    // The open company is chosen first if it is listed, otherwise the first one; with no companies
    // the index is -1, currentData() gives 0 and every box starts checked.
    int kezdo = 0;
    for (int i = 0; i < m_ceg->count(); ++i)
        if (m_ceg->itemData(i).toInt() == context.allapot.AktualisCegID())
            kezdo = i;
    m_ceg->setCurrentIndex(m_ceg->count() > 0 ? kezdo : -1);
    betoltes(m_ceg->currentData().toInt());
    // Connected after the first load, so setting the starting index does not run cegValtas.
    connect(m_ceg, &QComboBox::currentIndexChanged, this, &TJogosultsagokForm::cegValtas);
}

// Each box is checked unless its name is in the set, so an empty set allows everything.
void TJogosultsagokForm::jelolesek(const QSet<QString> &letiltott)
{
    for (auto it = m_jelolok.cbegin(); it != m_jelolok.cend(); ++it)
        it.value()->setChecked(!letiltott.contains(it.key()));
}

void TJogosultsagokForm::betoltes(int cegId)
{
    m_cegId = cegId;
    // Loading sets the boxes with m_tolt on, so the toggle handler does not mark them changed, and
    // then clears the changed flag.
    m_tolt = true;
    jelolesek(cegId != 0 ? LetiltottFunkciok(context(), cegId, m_felhasznaloId) : QSet<QString>());
    m_tolt = false;
    m_valtozott = false;
}

// Collects the names of unchecked boxes in the order of JogosultsagKodok(); a code without a box
// is left out. On failure the changed flag stays set.
bool TJogosultsagokForm::mentesCegre(int cegId)
{
    QStringList letiltott;
    for (const QString &kod : JogosultsagKodok())
        if (QCheckBox *cb = m_jelolok.value(kod); cb && !cb->isChecked())
            letiltott << kod;
    if (!LetiltasokMentese(context(), cegId, m_felhasznaloId, letiltott)) {
        context().FigyelmeztetoUzenet(
            u"Hiba történt a jogosultságok elmentése közben! A beállítások nem lettek elmentve!"_s);
        return false;
    }
    m_valtozott = false;
    return true;
}

void TJogosultsagokForm::cegValtas(int index)
{
    const int ujCeg = m_ceg->itemData(index).toInt();
    // Reselecting the same company does nothing.
    if (ujCeg == m_cegId)
        return;
    // The question comes only when something changed and a company was loaded; answering no drops
    // the changes and loads the new company.
    if (m_valtozott && m_cegId != 0 &&
        context().uzenetek().question(u"Szeretné elmenteni az eddig megadott beállításokat?"_s,
                                      u"Figyelem, az adatok megváltoztak!"_s,
                                      MessageService::Answer::Yes) == MessageService::Answer::Yes &&
        !mentesCegre(m_cegId)) {
        // The changes stay on screen with their company.
        const QSignalBlocker blokk(m_ceg);
        // Signals are blocked so that moving the combo back to the unsaved company does not run
        // this method again.
        for (int i = 0; i < m_ceg->count(); ++i)
            if (m_ceg->itemData(i).toInt() == m_cegId)
                m_ceg->setCurrentIndex(i);
        return;
    }
    betoltes(ujCeg);
}

void TJogosultsagokForm::teljesJog()
{
    for (QCheckBox *cb : std::as_const(m_jelolok))
        cb->setChecked(true);
}

// An index of -1 means no choice was made, which happens whenever a combo has several entries.
void TJogosultsagokForm::atvetel()
{
    if (m_forrasFelhasznalo->currentIndex() < 0) {
        m_forrasFelhasznalo->setFocus();
        context().FigyelmeztetoUzenet(
            u"Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át "
            u"szeretné venni!"_s);
        return;
    }
    if (m_forrasCeg->currentIndex() < 0) {
        m_forrasCeg->setFocus();
        context().FigyelmeztetoUzenet(
            u"Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!"_s);
        return;
    }
    jelolesek(LetiltottFunkciok(context(), m_forrasCeg->currentData().toInt(),
                                m_forrasFelhasznalo->currentData().toInt()));
    m_valtozott = true; // nothing is written before Save
}

void TJogosultsagokForm::mentes()
{
    // With no company loaded (ID 0) nothing is written and the dialog just closes.
    if (m_cegId != 0 && !mentesCegre(m_cegId))
        return;
    accept();
}

} // namespace tb
