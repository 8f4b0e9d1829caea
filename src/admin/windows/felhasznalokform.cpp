#include "felhasznalokform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "felhasznalok.h"
#include "felhasznalokmodform.h"
#include "jogosultsagokform.h"
#include "listamodell.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
enum Oszlop
{
    OszlopLoginNev,
    OszlopTeljesNev
};
}

TFelhasznalokForm::TFelhasznalokForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"FelhasznalokForm"_s, u"Felhasználói fiókok karbantartása"_s,
                  u"felhasznalok.htm"_s, parent)
{
    setMinimumSize(601, 510);
    resize(601, 510);

    m_modell = new TListaModell({u"Bejelentkezési név"_s, u"Teljes név"_s}, this);
    m_racs = ListaRacs(torzs(), u"FelhasznalokGrid"_s, m_modell, OszlopTeljesNev);
    m_racs->horizontalHeader()->resizeSection(OszlopLoginNev, 220);
    m_racs->installEventFilter(this);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_racs);

    QToolButton *uj = AlakGomb(this, gombsor(), u"UjBtn"_s, u"Új fiók"_s, u"[ Ins ]"_s);
    QToolButton *modosit = AlakGomb(this, gombsor(), u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s);
    QToolButton *torol = AlakGomb(this, gombsor(), u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s);
    QToolButton *jog = AlakGomb(this, gombsor(), u"JogosultsagBtn"_s, u"Jogosultság"_s, u"[ Alt+J ]"_s);
    QToolButton *frissit = AlakGomb(this, gombsor(), u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s);
    gombsor()->addStretch(1);
    megseGomb(u"BezarBtn"_s, u"Bezárás"_s);

    connect(uj, &QToolButton::clicked, this, &TFelhasznalokForm::ujFiok);
    connect(modosit, &QToolButton::clicked, this, &TFelhasznalokForm::modositas);
    connect(torol, &QToolButton::clicked, this, &TFelhasznalokForm::torles);
    connect(jog, &QToolButton::clicked, this, &TFelhasznalokForm::jogosultsag);
    connect(frissit, &QToolButton::clicked, this, &TFelhasznalokForm::frissites);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, uj,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, torol,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_J), this), &QShortcut::activated, jog,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, frissit,
            &QToolButton::click);
    connect(m_racs, &QTableView::doubleClicked, this, &TFelhasznalokForm::modositas);
    connect(m_racs->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &TFelhasznalokForm::frissites);

    m_menu = new QMenu(this);
    m_menu->setObjectName(u"FelhasznaloMenu"_s);
    QAction *fejlec = m_menu->addAction(u"Felhasználóhoz kapcsolódó műveletek:"_s);
    QFont felkover = fejlec->font();
    felkover.setBold(true);
    fejlec->setFont(felkover);
    fejlec->setEnabled(false);
    connect(m_menu->addAction(u"Módosítás"_s), &QAction::triggered, this, &TFelhasznalokForm::modositas);
    connect(m_menu->addAction(u"Törlés"_s), &QAction::triggered, this, &TFelhasznalokForm::torles);
    m_menu->addSeparator();
    connect(m_menu->addAction(u"Jogosultság"_s), &QAction::triggered, this, &TFelhasznalokForm::jogosultsag);
    m_racs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_racs, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_racs->indexAt(pos);
        if (index.isValid())
            m_racs->setCurrentIndex(index);
        m_menu->popup(m_racs->viewport()->mapToGlobal(pos));
    });

    AblakMeretBetoltes(this, context);
    betoltes(0, OszlopLoginNev);
}

int TFelhasznalokForm::aktualisId() const
{
    return m_modell->azonosito(m_racs->currentIndex().row());
}

void TFelhasznalokForm::betoltes(int id, int oszlop, int tartalekSor)
{
    const QHeaderView *fejlec = m_racs->horizontalHeader();
    const FelhasznaloRendezes rendezes = fejlec->sortIndicatorSection() == OszlopLoginNev
                                             ? FelhasznaloRendezes::LoginNev
                                             : FelhasznaloRendezes::TeljesNev;
    const QList<Felhasznalo> lista = FelhasznalokListaja(context(), rendezes, fejlec->sortIndicatorOrder());
    QList<int> azonositok;
    QList<QStringList> sorok;
    for (const Felhasznalo &f : lista) {
        azonositok << f.id;
        sorok << QStringList{f.loginNev, f.teljesNev};
    }
    m_modell->beallit(azonositok, sorok);
    int sor = m_modell->sorAzonositoval(id);
    if (sor < 0)
        sor = std::min(tartalekSor, m_modell->rowCount() - 1);
    AktualisSor(m_racs, sor, oszlop);
}

void TFelhasznalokForm::frissites()
{
    betoltes(aktualisId(), m_racs->currentIndex().column(), m_racs->currentIndex().row());
}

void TFelhasznalokForm::ujFiok()
{
    TFelhasznalokModForm szerkeszto(context(), 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(szerkeszto.mentettId(), m_racs->currentIndex().column());
}

void TFelhasznalokForm::modositas()
{
    if (m_modell->rowCount() == 0) {
        ujFiok();
        return;
    }
    const int id = aktualisId();
    TFelhasznalokModForm szerkeszto(context(), id, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(id, m_racs->currentIndex().column());
}

void TFelhasznalokForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    const int sor = m_racs->currentIndex().row();
    FelhasznaloTorles(context(), aktualisId(), m_modell->szoveg(sor, OszlopLoginNev));
    frissites();
}

void TFelhasznalokForm::jogosultsag()
{
    if (m_modell->rowCount() == 0)
        return;
    const int sor = m_racs->currentIndex().row();
    const int id = aktualisId();
    if (id == RendszergazdaID || RendszergazdaNev(m_modell->szoveg(sor, OszlopLoginNev))) {
        context().FigyelmeztetoUzenet(u"A Rendszergazda jogosultságai nem korlátozhatóak!"_s);
        return;
    }
    TJogosultsagokForm jogok(context(), id, m_modell->szoveg(sor, OszlopTeljesNev), this);
    jogok.exec();
}

void TFelhasznalokForm::done(int result)
{
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

bool TFelhasznalokForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_racs && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            modositas();
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

} // namespace tb
