#include "cegekform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "cegek.h"
#include "cegekmodform.h"
#include "listamodell.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
enum Oszlop
{
    OszlopCegnev,
    OszlopUtolsoMentes
};
}

TCegekForm::TCegekForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"CegekForm"_s, u"Cégek karbantartása"_s, u"cegek.htm"_s, parent)
{
    setMinimumSize(661, 510);
    resize(661, 510);

    m_modell = new TListaModell({u"Cég neve"_s, u"Utolsó mentés dátuma"_s}, this);
    m_racs = ListaRacs(torzs(), u"CegekGrid"_s, m_modell, OszlopCegnev);
    m_racs->horizontalHeader()->resizeSection(OszlopCegnev, 420);
    m_racs->installEventFilter(this);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_racs);

    QToolButton *uj = AlakGomb(this, gombsor(), u"UjBtn"_s, u"Új cég"_s, u"[ Ins ]"_s);
    QToolButton *modosit = AlakGomb(this, gombsor(), u"ModositBtn"_s, u"Módosítás"_s, u"[ Enter ]"_s);
    QToolButton *torol = AlakGomb(this, gombsor(), u"TorlesBtn"_s, u"Törlés"_s, u"[ Ctrl+Del ]"_s);
    QToolButton *frissit = AlakGomb(this, gombsor(), u"FrissitBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s);
    gombsor()->addStretch(1);
    megseGomb(u"BezarBtn"_s, u"Bezárás"_s);

    connect(uj, &QToolButton::clicked, this, &TCegekForm::ujCeg);
    connect(modosit, &QToolButton::clicked, this, &TCegekForm::modositas);
    connect(torol, &QToolButton::clicked, this, &TCegekForm::torles);
    connect(frissit, &QToolButton::clicked, this, &TCegekForm::frissites);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, uj,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, torol,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, frissit,
            &QToolButton::click);
    connect(m_racs, &QTableView::doubleClicked, this, &TCegekForm::modositas);
    connect(m_racs->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TCegekForm::frissites);

    AblakMeretBetoltes(this, context);
    betoltes(context.allapot.AktualisCegID, OszlopCegnev);
}

int TCegekForm::aktualisId() const
{
    return m_modell->azonosito(m_racs->currentIndex().row());
}

void TCegekForm::betoltes(int id, int oszlop, int tartalekSor)
{
    const QHeaderView *fejlec = m_racs->horizontalHeader();
    const CegRendezes rendezes = fejlec->sortIndicatorSection() == OszlopUtolsoMentes
                                     ? CegRendezes::UtolsoMentes
                                     : CegRendezes::Cegnev;
    const QList<Ceg> cegek = CegekListaja(context(), rendezes, fejlec->sortIndicatorOrder());
    QList<int> azonositok;
    QList<QStringList> sorok;
    for (const Ceg &c : cegek) {
        azonositok << c.id;
        sorok << QStringList{
            c.cegnev, c.utolsoMentes.isValid() ? c.utolsoMentes.toString(u"yyyy.MM.dd. HH:mm"_s) : QString()};
    }
    m_modell->beallit(azonositok, sorok);
    int sor = m_modell->sorAzonositoval(id);
    if (sor < 0)
        sor = std::min(tartalekSor, m_modell->rowCount() - 1);
    AktualisSor(m_racs, sor, oszlop);
    emit cegSzamValtozott(int(cegek.size()));
}

void TCegekForm::frissites()
{
    betoltes(aktualisId(), m_racs->currentIndex().column(), m_racs->currentIndex().row());
}

void TCegekForm::ujCeg()
{
    TCegekModForm szerkeszto(context(), 0, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(szerkeszto.mentettId(), m_racs->currentIndex().column());
}

void TCegekForm::modositas()
{
    if (m_modell->rowCount() == 0) {
        ujCeg();
        return;
    }
    const int id = aktualisId();
    TCegekModForm szerkeszto(context(), id, this);
    if (szerkeszto.exec() != QDialog::Accepted)
        return;
    betoltes(id, m_racs->currentIndex().column());
    if (id == context().allapot.AktualisCegID)
        emit aktualisCegAtnevezve(m_modell->szoveg(m_modell->sorAzonositoval(id), OszlopCegnev));
}

void TCegekForm::torles()
{
    if (m_modell->rowCount() == 0)
        return;
    CegTorles(context(), aktualisId());
    frissites();
}

void TCegekForm::done(int result)
{
    AblakMeretMentes(this, context());
    TAlapDialog::done(result);
}

bool TCegekForm::eventFilter(QObject *watched, QEvent *event)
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
