/*
 * Shows the change log: log rows read from the database into a grid, with an optional filter row
 * above it and a table below it that holds the current row's fields before and after. The
 * constructor sets the voucher ID in the filter m_szuro, builds the widgets, restores the window
 * size, sorts by time and loads. The filter row is made only when the ID is zero. Betoltes reads
 * the rows for m_szuro, refills the user list and rebuilds the grid while keeping the current row.
 * A change of current row refreshes the details. Printing and the Excel export take the rows in
 * the model's present order.
 */
#include "valtozasnaploform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "datummezo.h"
#include "jogosultsag.h"
#include "listanyomtatas.h"
#include "previewform.h"
#include "racs.h"
#include "sqlerror.h"
#include "valtozasnaplolista.h"
#include "valtozasnaplonyomtatas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The first entries of the user and operation lists; choosing index 0 means no restriction, stored
// as an empty string.
const QString Mindenki = u"(mindenki)"_s;
const QString Mind = u"(mind)"_s;

// The grid's columns: the list's own, each showing its cell text (the row's ID as a number, so
// that it sorts as one; the change as put together when the rows were read).
template <class Sor>
TListaModell<Sor> *NaploModell(QObject *parent)
{
    // Each column gets its grid settings and a function that turns a row into that column's cell
    // value.
    QList<typename TListaModell<Sor>::Oszlop> oszlopok;
    for (const NaploListaOszlopLeiras &o : NaploListaOszlopok()) {
        RacsOszlop r{o.mezo, o.felirat, o.szelesseg};
        // The change is put together by the program: neither sorted nor searched.
        r.szamitott = o.oszlop == NaploListaOszlop::Valtozas;
        if (o.oszlop == NaploListaOszlop::Azonosito)
            r.igazitas = Qt::AlignRight | Qt::AlignVCenter;
        // The column kind is copied into the lambda, so each cell function keeps its own column
        // after the loop moves on.
        oszlopok.append({r, [oszlop = o.oszlop](const Sor &sor) {
                             switch (oszlop) {
                             case NaploListaOszlop::Azonosito:
                                 return QVariant(sor.rekord.id);
                             case NaploListaOszlop::Valtozas:
                                 return QVariant(sor.valtozas);
                             default:
                                 return QVariant(NaploListaCella(sor.rekord, oszlop));
                             }
                         }});
    }
    // The model keys rows by the record ID.
    return new TListaModell<Sor>(
        oszlopok, [](const Sor &sor) { return sor.rekord.id; }, parent);
}

} // namespace

TValtozasnaploForm::TValtozasnaploForm(AppContext &context, qint64 bizonylatId, const QString &bizonylatszam,
                                       QWidget *parent)
    : TAlapDialog(context, u"ValtozasnaploForm"_s,
                  bizonylatId > 0 ? BizonylatTortenetCim(bizonylatszam) : ValtozasnaploNev,
                  u"valtozasnaplo.htm"_s, parent)
{
    setMinimumSize(900, 560);
    resize(1100, 640);
    m_szuro.bizonylatId = bizonylatId;
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(10, 10, 10, 10);
    // Only the full log, with an ID of zero, gets the date, user and operation filters.
    if (bizonylatId == 0)
        szuroKeszites(layout);

    m_modell = NaploModell<ListaSor>(this);
    // The callback given to ListaRacs moves the focus to the details table.
    m_racs = ListaRacs(context, m_modell, beallitas::GridValtozasnaplo, torzs(), layout,
                       [this] { m_reszletek->setFocus(); });
    m_racs->setAccessibleName(u"Naplósorok"_s);
    layout->setStretchFactor(m_racs, 3);
    reszletekKeszites(layout);

    gomb(u"NyomtatasBtn"_s, u"Nyomtatás"_s, u"[ Alt+N ]"_s, QKeySequence(u"Alt+N"_s),
         [this] { NyomtatasAct(); });
    gomb(u"ExcelBtn"_s, u"Excelbe ment"_s, u"[ Alt+X ]"_s, QKeySequence(u"Alt+X"_s), [this] { ExcelAct(); });
    gomb(u"FrissitesBtn"_s, u"Frissítés"_s, u"[ F5 ]"_s, QKeySequence(Qt::Key_F5), [this] { Betoltes(); });
    gombsor()->addStretch(1);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s);

    // The details follow the grid's current row.
    connect(m_racs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TValtozasnaploForm::reszletekFrissitese);
    AblakMeretBetoltes(this, context);
    // The sort order is set before the first load, so the first list already comes in time order.
    m_racs->setRendezes(u"IDOPONT"_s, Qt::AscendingOrder);
    Betoltes();
    m_racs->setFocus();
}

TValtozasnaploForm::~TValtozasnaploForm() = default;

// Days, user and operation; each change lists again.
void TValtozasnaploForm::szuroKeszites(QBoxLayout *layout)
{
    // The default period runs from the first of this month to today: on 17 March it is 1 to 17
    // March.
    const QDate ma = context().ora().today();
    m_szuro.tol = QDate(ma.year(), ma.month(), 1);
    m_szuro.ig = ma;
    // The date fields get a function, so "today" is read from the context's clock each time it is
    // needed.
    const auto maFv = [this] {
        return context().ora().today();
    };
    m_tol = new DatumMezo(LegkorabbiDatum, LegkesobbiDatum, maFv, torzs());
    m_tol->setObjectName(u"DatumTol"_s);
    m_tol->setDatum(m_szuro.tol);
    m_ig = new DatumMezo(LegkorabbiDatum, LegkesobbiDatum, maFv, torzs());
    m_ig->setObjectName(u"DatumIg"_s);
    m_ig->setDatum(m_szuro.ig);
    m_ig->setAccessibleName(u"Időszak vége"_s);
    m_felhasznalo = new QComboBox(torzs());
    m_felhasznalo->setObjectName(u"FelhasznaloCombo"_s);
    m_muvelet = new QComboBox(torzs());
    m_muvelet->setObjectName(u"MuveletCombo"_s);
    // "(mind)" comes first, so index 0 means any operation and index 1 is the first real
    // operation.
    m_muvelet->addItem(Mind);
    m_muvelet->addItems(NaploMuveletSzovegek());

    auto *sor = new QHBoxLayout;
    sor->addWidget(MezoFelirat(u"&Időszak:"_s, m_tol, torzs()));
    sor->addWidget(m_tol);
    sor->addWidget(new QLabel(u"–"_s, torzs()));
    sor->addWidget(m_ig);
    sor->addSpacing(12);
    sor->addWidget(MezoFelirat(u"&Felhasználó:"_s, m_felhasznalo, torzs()));
    sor->addWidget(m_felhasznalo, 1);
    sor->addSpacing(12);
    sor->addWidget(MezoFelirat(u"&Művelet:"_s, m_muvelet, torzs()));
    sor->addWidget(m_muvelet, 1);
    layout->addLayout(sor);

    // Dates report when editing finishes and the lists report on each index change; szuroValtozott
    // drops the calls that changed nothing.
    connect(m_tol, &QAbstractSpinBox::editingFinished, this, &TValtozasnaploForm::szuroValtozott);
    connect(m_ig, &QAbstractSpinBox::editingFinished, this, &TValtozasnaploForm::szuroValtozott);
    connect(m_felhasznalo, &QComboBox::currentIndexChanged, this, &TValtozasnaploForm::szuroValtozott);
    connect(m_muvelet, &QComboBox::currentIndexChanged, this, &TValtozasnaploForm::szuroValtozott);
}

// The current row's fields before and after, those a change changed in bold.
void TValtozasnaploForm::reszletekKeszites(QBoxLayout *layout)
{
    m_reszletek = new QTableWidget(0, 3, torzs());
    m_reszletek->setObjectName(u"ReszletekTabla"_s);
    m_reszletek->setHorizontalHeaderLabels({u"Adat"_s, u"Előtte"_s, u"Utána"_s});
    m_reszletek->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_reszletek->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of stepping through its cells.
    m_reszletek->setTabKeyNavigation(false);
    m_reszletek->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    m_reszletek->verticalHeader()->setDefaultSectionSize(m_reszletek->fontMetrics().height() + 6);
    m_reszletek->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(
        MezoFelirat(u"&Részletek (a kijelölt sor adatai előtte és utána):"_s, m_reszletek, torzs()));
    layout->addWidget(m_reszletek, 2);
}

void TValtozasnaploForm::szuroValtozott()
{
    // With no filter row (the voucher's own history) there is nothing to read.
    if (!m_tol)
        return;
    NaploFeltetel uj = m_szuro;
    uj.tol = m_tol->datum();
    uj.ig = m_ig->datum();
    // Index 0, "(mindenki)" or "(mind)", becomes an empty string.
    uj.felhasznalo = m_felhasznalo->currentIndex() > 0 ? m_felhasznalo->currentText() : QString();
    uj.muvelet = m_muvelet->currentIndex() > 0 ? m_muvelet->currentText() : QString();
    // An unchanged filter, for example editing that ended without an edit, reloads nothing.
    if (uj.tol == m_szuro.tol && uj.ig == m_szuro.ig && uj.felhasznalo == m_szuro.felhasznalo &&
        uj.muvelet == m_szuro.muvelet)
        return;
    m_szuro = uj;
    Betoltes();
}

void TValtozasnaploForm::Betoltes()
{
    QSqlDatabase db = context().adatModul().MainConnection();
    QList<NaploRekord> sorok;
    QStringList felhasznalok;
    try {
        // The wait cursor lasts only for the database reads.
        WaitCursor varakozas(context().cursor());
        sorok = NaploOlvasas(db, m_szuro);
        if (m_felhasznalo)
            felhasznalok = NaploFelhasznalok(db);
    } catch (const SqlError &e) {
        context().FigyelmeztetoUzenet(u"A változásnaplót nem sikerült beolvasni!\n"_s + e.text());
    }
    if (m_felhasznalo) {
        // The users who wrote rows; the chosen one stays chosen.
        const QSignalBlocker csend(m_felhasznalo);
        m_felhasznalo->clear();
        m_felhasznalo->addItem(Mindenki);
        m_felhasznalo->addItems(felhasznalok);
        // A chosen user missing from the fresh list is added back so the choice stays visible and
        // selectable.
        if (!m_szuro.felhasznalo.isEmpty() && !felhasznalok.contains(m_szuro.felhasznalo))
            m_felhasznalo->addItem(m_szuro.felhasznalo);
        m_felhasznalo->setCurrentIndex(
            m_szuro.felhasznalo.isEmpty() ? 0 : m_felhasznalo->findText(m_szuro.felhasznalo));
    }
    QList<ListaSor> lista;
    lista.reserve(sorok.size());
    for (NaploRekord &r : sorok) {
        QString valtozas = NaploValtozas(r);
        // The change text is built once per row, and the record is moved into the list row.
        lista.append({std::move(r), std::move(valtozas)});
    }
    // The grid is rebuilt around the new rows, passing the current record's ID so that row can be
    // found again.
    m_racs->ujraepites([&] { m_modell->beallit(std::move(lista)); }, m_racs->aktualisId());
    reszletekFrissitese();
}

QList<NaploRekord> TValtozasnaploForm::megjelenitettSorok() const
{
    QList<NaploRekord> sorok;
    sorok.reserve(m_modell->rowCount());
    for (int r = 0; r < m_modell->rowCount(); ++r)
        sorok.append(m_modell->rekord(r).rekord);
    return sorok;
}

void TValtozasnaploForm::reszletekFrissitese()
{
    // With no current row, an empty record fills the details.
    const int sor = m_racs->currentIndex().isValid() ? m_racs->currentIndex().row() : -1;
    const NaploRekord rekord = sor >= 0 ? m_modell->rekord(sor).rekord : NaploRekord();
    const QList<NaploMezo> mezok = NaploMezok(rekord);
    // Bold marks what a change changed; a new or deleted voucher has nothing to set apart.
    const bool valtozas = !rekord.elotte.isEmpty() && !rekord.utana.isEmpty();
    m_reszletek->setRowCount(int(mezok.size()));
    for (int i = 0; i < mezok.size(); ++i) {
        const NaploMezo &m = mezok.at(i);
        const QStringList cellak{m.felirat, m.elotte, m.utana};
        for (int c = 0; c < 3; ++c) {
            auto *cella = new QTableWidgetItem(cellak.at(c));
            if (valtozas && m.valtozott()) {
                QFont f = cella->font();
                f.setBold(true);
                cella->setFont(f);
            }
            m_reszletek->setItem(i, c, cella);
        }
    }
}

void TValtozasnaploForm::NyomtatasAct()
{
    // An empty grid or a missing permission for printing lists makes the button do nothing.
    if (m_modell->rowCount() == 0 || !JogosultsagEllenorzes(context(), funkcio::ListaNyomtatas))
        return;
    Nyomtatvany nyomtatvany;
    {
        // The wait cursor covers only building the document and ends before the preview opens.
        WaitCursor varakozas(context().cursor());
        nyomtatvany = ValtozasnaploNyomtatvany(
            context(), {windowTitle(), NaploSzuroLeiras(m_szuro), megjelenitettSorok()},
            ListaStilusBetoltes(context()));
    }
    // Whether the preview printed is not used here.
    NyomtatasiElokep(context(), nyomtatvany, this);
}

void TValtozasnaploForm::ExcelAct()
{
    if (m_modell->rowCount() == 0 || !JogosultsagEllenorzes(context(), funkcio::ListaNyomtatas))
        return;
    const QList<NaploRekord> sorok = megjelenitettSorok();
    // The lambda holds the rows by reference, which stays valid because the save call returns
    // within this function.
    MunkafuzetMentese(context(), this, ValtozasnaploNev + u".xlsx"_s,
                      [&sorok](const QString &cel) { return ValtozasnaploExcelIras(sorok, cel); });
}

void BizonylatTortenetMegnyitasa(AppContext &context, qint64 bizonylatId, const QString &bizonylatszam,
                                 QWidget *parent)
{
    // A voucher ID of zero or below opens no window.
    if (bizonylatId <= 0)
        return;
    TValtozasnaploForm ablak(context, bizonylatId, bizonylatszam, parent);
    ablak.exec();
}

void ValtozasnaploMegnyitasa(AppContext &context, QWidget *parent)
{
    // ID 0 opens the full log, with the filter row.
    TValtozasnaploForm ablak(context, 0, {}, parent);
    ablak.exec();
}

} // namespace tb
