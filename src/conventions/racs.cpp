/*
 * Implements the list grid TRacs, a QTableView over a TRacsModell, together with its search row,
 * its sort row and menu, and the helpers that word their texts, pick fonts and parse stored column
 * layouts. Sorting goes through the model: a header click or a menu entry calls setRendezes(), and
 * rendezesFrissites() brings the header mark, label and menu in line with the model's sort. A
 * printable key typed in the grid moves into the search field, which sorts by the current column
 * and jumps to the row the model finds as the text is edited. Column order and widths are stored
 * as "field&characters|" text whenever the user moves or resizes a column, and they are loaded on
 * each model reset. The m_elrendezesAlatt flag keeps the grid's own layout changes from being
 * stored.
 */
#include "racs.h"

#include "ablakkonvencio.h"
#include "appcontext.h"
#include "beallitastar.h"
#include "racsakadalymentes.h"
#include "racsmodell.h"
#include "registry.h"
#include "szinsema.h"

#include <QAccessible>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

constexpr int KeresoHossz = 50;
// The most entries the sort menu holds; at two per column, the 255th entry is the ascending one of
// the 128th column.
constexpr int MenuMaximum = 255;
// Padding of a column besides its characters, in pixels.
constexpr int OszlopTobblet = 4;

// The keys that the search field hands back to the grid.
bool enterVagyEsc(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}

} // namespace

QString KeresesAlapInfo()
{
    return u"(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"_s;
}

QString KeresesInfo(const QString &felirat)
{
    return u"(Keresés "_s + felirat + u" szerint.)"_s;
}

QString KeresesTiltottInfo(const QString &felirat)
{
    return u"(FIGYELEM! A(z) "_s + felirat + u" oszlopban a keresés funkció nem használható!)"_s;
}

// Upper-cases the character and requires a single-character result, so a character that
// upper-cases to two starts nothing. Codes 33 to 96 cover the digits, the upper-case letters and
// most punctuation, and lower-case letters reach that range after upper-casing. Space and '~'
// start nothing. Example: 'k' becomes 'K' (75) and starts a search.
bool KeresestIndit(QChar c)
{
    const QString nagy = QString(c).toUpper();
    if (nagy.size() != 1)
        return false;
    const char16_t k = nagy.at(0).unicode();
    if (k >= 33 && k <= 96)
        return true;
    if (k == u'{' || k == u'|' || k == u'}')
        return true;
    return QStringView(u"ÁÉÍÓŐÖÚŰÜ").contains(QChar(k));
}

QString RendezesFeliratSzoveg(const QString &felirat, Qt::SortOrder irany)
{
    return felirat + u" szerint "_s + (irany == Qt::AscendingOrder ? u"növekvő"_s : u"csökkenő"_s);
}

// Example: size 8 gives 8-point Tahoma cells, a 9-point Arial header and rows at 120%. Size 9
// gives Arial 9 for both and 110%, and 10 or more gives 100%. A size below 1 counts as 1.
RacsBetuk RacsBetuSzabaly(int betumeret)
{
    const int s = std::max(1, betumeret);
    RacsBetuk b;
    b.cellaMeret = s;
    b.fejlecBetu = u"Arial"_s;
    if (s > 8) {
        b.cellaBetu = u"Arial"_s;
        b.fejlecMeret = s;
    } else {
        b.cellaBetu = u"Tahoma"_s;
        b.fejlecMeret = s + 1;
    }
    b.sorMagassagSzazalek = s <= 8 ? 120 : (s == 9 ? 110 : 100);
    return b;
}

void GridBetuBeallitas(QTableView *racs, int betumeret)
{
    const RacsBetuk b = RacsBetuSzabaly(betumeret);
    QFont cella(b.cellaBetu);
    cella.setPointSize(b.cellaMeret);
    racs->setFont(cella);
    QFont fejlec(b.fejlecBetu);
    fejlec.setPointSize(b.fejlecMeret);
    fejlec.setBold(false);
    fejlec.setItalic(false);
    racs->horizontalHeader()->setFont(fejlec);
    QHeaderView *sorok = racs->verticalHeader();
    // Keeps the row height computed below from being raised to the header's minimum section size.
    sorok->setMinimumSectionSize(1);
    sorok->setSectionResizeMode(QHeaderView::Fixed);
    // Example: a 15-pixel line at 120% gives rows of 18 pixels, and Fixed keeps every row at that
    // height.
    sorok->setDefaultSectionSize(qRound(QFontMetrics(cella).height() * b.sorMagassagSzazalek / 100.0));
}

// Splits the text at '|' and each part at its first '&'. Example: "Nev&20|Cim&x|" gives Nev with
// width 20 and Cim with width 0, which loading leaves at its default; the closing '|' adds no
// entry.
QList<ElrendezesResz> ElrendezesErtelmezes(const QString &szoveg)
{
    QList<ElrendezesResz> reszek;
    QStringView maradek(szoveg);
    while (!maradek.isEmpty()) {
        const qsizetype vonal = maradek.indexOf(u'|');
        const QStringView resz = vonal < 0 ? maradek : maradek.left(vonal);
        maradek = vonal < 0 ? QStringView() : maradek.mid(vonal + 1);
        const qsizetype jel = resz.indexOf(u'&');
        ElrendezesResz r;
        r.mezo = (jel < 0 ? resz : resz.left(jel)).toString();
        if (jel >= 0) {
            bool ok = false;
            const int szelesseg = resz.mid(jel + 1).toInt(&ok);
            // A column narrower than one character would vanish: such a width is not usable.
            r.szelesseg = ok && szelesseg > 0 ? szelesseg : 0;
        }
        reszek << r;
    }
    return reszek;
}

TRacs::TRacs(AppContext &context, TRacsModell *modell, const beallitas::KulcsPeldany &elrendezesKulcs,
             QWidget *parent)
    : QTableView(parent), m_context(context), m_modell(modell), m_kulcs(elrendezesKulcs)
{
    // Before the grid takes its model: with assistive technology running, setting the model is
    // announced, and the interface made then would stay Qt's table of every model column.
    RacsAkadalymentesTelepites();
    setObjectName(u"wwDBGrid1"_s);
    setModel(modell);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    QHeaderView *fejlec = horizontalHeader();
    fejlec->setSectionsClickable(true);
    fejlec->setSectionsMovable(true);
    fejlec->setSortIndicatorShown(true);
    fejlec->setHighlightSections(false);
    fejlec->setStretchLastSection(false);

    // The search row is a child of the grid's parent, not of the grid, so a layout can place it
    // apart from the grid; ListaRacs puts it above.
    m_keresoSor = new QWidget(parent);
    m_keresoSor->setObjectName(u"KeresoSor"_s);
    auto *sor = new QHBoxLayout(m_keresoSor);
    sor->setContentsMargins(0, 0, 0, 0);
    auto *felirat = new QLabel(u"Keresés:"_s, m_keresoSor);
    felirat->setObjectName(u"LabelKereses"_s);
    m_info = new QLabel(KeresesAlapInfo(), m_keresoSor);
    m_info->setObjectName(u"KeresesInfoLabel"_s);
    m_kereso = new QLineEdit(m_keresoSor);
    m_kereso->setObjectName(u"KeresoMezo"_s);
    m_kereso->setMaxLength(KeresoHossz);
    // Enter and Esc in the search field are this grid's to handle (see eventFilter).
    m_kereso->setProperty("sajatEnter", true);
    felirat->setBuddy(m_kereso);
    sor->addWidget(felirat);
    sor->addWidget(m_kereso, 1);
    sor->addWidget(m_info, 2);
    m_kereso->installEventFilter(this);
    // Only with a parent: without one, the row and the grid would be separate windows.
    if (parent)
        setTabOrder(m_kereso, this);

    connect(m_kereso, &QLineEdit::textEdited, this, &TRacs::kereses);
    connect(fejlec, &QHeaderView::sectionClicked, this, &TRacs::fejlecKattintas);
    // Moves and resizes made by the user are stored at once; those made while the grid lays itself
    // out are not.
    connect(fejlec, &QHeaderView::sectionMoved, this, [this] {
        if (!m_elrendezesAlatt)
            GridParameterMentes();
    });
    connect(fejlec, &QHeaderView::sectionResized, this, [this] {
        if (!m_elrendezesAlatt)
            GridParameterMentes();
    });
    // A new list starts from the default columns; the stored layout goes over them. What the
    // header does to its sections meanwhile is not the user's doing and is not stored.
    connect(modell, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_elrendezesAlatt = true; });
    connect(modell, &QAbstractItemModel::modelReset, this, [this] {
        // GridParameterBetoltes() ends by clearing m_elrendezesAlatt, which closes the flag raised
        // in modelAboutToBeReset. The sort mark is then put back on the sorted column, whose place
        // may have changed.
        GridParameterBetoltes();
        rendezesFrissites();
    });

    setAktualisSorSzin(SzinsemaBetoltes(context.registry()).aktualisSor);
    GridBetuBeallitas(this, context.allapot.TablazatBetumeret());
    // Only the default layout is applied here; the stored one comes with the next model reset or
    // ujraepites().
    alapElrendezes();
}

TRacs::~TRacs()
{
    // The search field belongs to the row, which the grid's parent owns and which may outlive the
    // grid.
    if (m_kereso)
        m_kereso->removeEventFilter(this);
    // Without a parent, nothing but the grid owns the row.
    if (m_keresoSor && !m_keresoSor->parentWidget())
        delete m_keresoSor;
}

// Built on the first call and reused afterwards. Until it exists, rendezesFrissites() sets only
// the header mark.
QWidget *TRacs::rendezesSor()
{
    if (m_rendezesSor)
        return m_rendezesSor;
    m_rendezesSor = new QWidget(parentWidget());
    m_rendezesSor->setObjectName(u"RendezesSor"_s);
    auto *sor = new QHBoxLayout(m_rendezesSor);
    sor->setContentsMargins(0, 0, 0, 0);
    sor->setSpacing(5);
    sor->addStretch(1);
    auto *elotag = new QLabel(u"Sorrend:"_s, m_rendezesSor);
    elotag->setObjectName(u"LabelSorrendelotag"_s);
    sor->addWidget(elotag);
    auto *felirat = new TLinkLabel(QString(), m_rendezesSor);
    felirat->setObjectName(u"SorrendFelirat"_s);
    felirat->setToolTip(u"Kattintson a táblázat fejlécére!"_s);
    sor->addWidget(felirat);
    m_rendezesFelirat = felirat;
    m_rendezesMenu = new QMenu(this);
    m_rendezesMenu->setObjectName(u"RendezPopup"_s);
    connect(felirat, &TLinkLabel::clicked, this, [this] { m_rendezesMenu->popup(QCursor::pos()); });
    rendezesFrissites();
    return m_rendezesSor;
}

QString TRacs::rendezoMezo() const
{
    return m_modell->rendezoMezo();
}

Qt::SortOrder TRacs::rendezoIrany() const
{
    return m_modell->rendezoIrany();
}

void TRacs::setRendezes(const QString &mezo, Qt::SortOrder irany)
{
    // The model reports whether it sorted. The header is refreshed either way, which undoes a mark
    // the header moved on its own. The signal is sent only after a sort, with the field as the
    // model holds it.
    const bool rendezve = m_modell->rendezes(mezo, irany);
    rendezesFrissites();
    if (!rendezve)
        return;
    if (currentIndex().isValid())
        scrollTo(currentIndex());
    emit rendezesValtozott(m_modell->rendezoMezo(), irany);
}

void TRacs::fejlecKattintas(int oszlop)
{
    if (oszlop < 0 || oszlop >= m_modell->columnCount())
        return;
    const RacsOszlop &o = m_modell->oszlop(oszlop);
    if (o.szamitott) {
        // The header has turned its own mark already: put it back where the sort is.
        rendezesFrissites();
        return;
    }
    Qt::SortOrder irany = Qt::AscendingOrder;
    // Only a click on the field already sorted ascending turns it descending; any other click
    // sorts ascending. Example: with Nev sorted ascending, a click on Nev gives descending and the
    // next click ascending again.
    if (o.mezo == m_modell->rendezoMezo() && m_modell->rendezoIrany() == Qt::AscendingOrder)
        irany = Qt::DescendingOrder;
    setRendezes(o.mezo, irany);
}

void TRacs::rendezesFrissites()
{
    // mezoOszlopa() gives -1 for a field with no column, and an indicator of -1 shows no mark.
    const int oszlop = m_modell->mezoOszlopa(m_modell->rendezoMezo());
    horizontalHeader()->setSortIndicator(oszlop, m_modell->rendezoIrany());
    if (!m_rendezesFelirat)
        return;
    m_rendezesFelirat->setText(
        oszlop < 0 ? QString()
                   : RendezesFeliratSzoveg(m_modell->oszlop(oszlop).felirat, m_modell->rendezoIrany()));
    // Rebuilt on each refresh so that its check marks follow the sort.
    RendezesMenuFeltoltes(
        m_rendezesMenu, this, m_modell->rendezoMezo(),
        [this](const QString &mezo, Qt::SortOrder irany) { setRendezes(mezo, irany); },
        m_modell->rendezoIrany());
}

void TRacs::valtoztatas()
{
    // The grid is disabled while the action runs, so no click or key reaches it. The guard then
    // re-enables and refocuses it, also on an exception, unless the action deleted the grid.
    if (!m_valtoztatas)
        return;
    QPointer<TRacs> racs(this);
    setEnabled(false);
    const auto vege = qScopeGuard([racs] {
        if (racs) {
            racs->setEnabled(true);
            racs->setFocus();
        }
    });
    m_valtoztatas();
}

void TRacs::setRacsMenu(QMenu *menu)
{
    // The context-menu connection is made only once. Its handler reads m_racsMenu on each request,
    // so a later call only swaps the menu, and a null menu shows nothing. The cell under the mouse
    // becomes current first.
    if (!m_racsMenu) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &hely) {
            const QModelIndex index = indexAt(hely);
            if (index.isValid())
                setCurrentIndex(index);
            if (m_racsMenu)
                m_racsMenu->popup(viewport()->mapToGlobal(hely));
        });
    }
    m_racsMenu = menu;
}

qint64 TRacs::aktualisId() const
{
    return m_modell->id(currentIndex().row());
}

int TRacs::aktualisOszlop() const
{
    const QHeaderView *fejlec = horizontalHeader();
    // Fallback order: the current cell's column, then the remembered column if it is still in
    // range and shown, then the first shown column on screen. The result is -1 when no column is
    // shown.
    if (currentIndex().isValid())
        return currentIndex().column();
    if (m_utolsoOszlop >= 0 && m_utolsoOszlop < m_modell->columnCount() &&
        !fejlec->isSectionHidden(m_utolsoOszlop))
        return m_utolsoOszlop;
    const QList<int> lathatok = lathatoOszlopok();
    return lathatok.isEmpty() ? -1 : lathatok.first();
}

QList<int> TRacs::lathatoOszlopok() const
{
    const QHeaderView *fejlec = horizontalHeader();
    QList<int> oszlopok;
    // Walks the visual positions, so the list is in on-screen order with hidden columns left out.
    for (int v = 0; v < fejlec->count(); ++v) {
        const int oszlop = fejlec->logicalIndex(v);
        if (oszlop >= 0 && oszlop < m_modell->columnCount() && !fejlec->isSectionHidden(oszlop))
            oszlopok << oszlop;
    }
    return oszlopok;
}

QString TRacs::aktualisMezo() const
{
    const int oszlop = aktualisOszlop();
    return oszlop < 0 ? QString() : m_modell->oszlop(oszlop).mezo;
}

void TRacs::ugras(qint64 id, const QString &mezo)
{
    // A missing or hidden field falls back to the current column. The column is remembered even
    // when no row can be shown, and an id not in the list lands on the first row.
    int oszlop = m_modell->mezoOszlopa(mezo);
    if (oszlop < 0 || horizontalHeader()->isSectionHidden(oszlop))
        oszlop = aktualisOszlop();
    m_utolsoOszlop = oszlop;
    if (m_modell->rowCount() == 0 || oszlop < 0)
        return;
    const int sor = m_modell->idSora(id);
    sorra(sor < 0 ? 0 : sor, oszlop);
}

void TRacs::sorra(int sor, int oszlop)
{
    if (sor < 0 || sor >= m_modell->rowCount() || oszlop < 0)
        return;
    const QModelIndex index = m_modell->index(sor, oszlop);
    setCurrentIndex(index);
    scrollTo(index);
}

void TRacs::ujraepites(const std::function<void()> &epites, qint64 visszaId)
{
    // Read before the rebuild, which may change the current cell; the row is then found again by
    // visszaId.
    const QString mezo = aktualisMezo();
    epites();
    GridParameterBetoltes();
    ugras(visszaId, mezo);
    sorValtozott();
}

void TRacs::alapElrendezes()
{
    m_elrendezesAlatt = true;
    const auto vege = qScopeGuard([this] { m_elrendezesAlatt = false; });
    QHeaderView *fejlec = horizontalHeader();
    // Puts each logical column back at the visual position equal to its number, in ascending
    // order, so the positions already set stay put. Example: on-screen order 2,0,1 becomes 0,2,1
    // after column 0 moves, then 0,1,2 after column 1.
    for (int oszlop = 0; oszlop < fejlec->count(); ++oszlop) {
        const int hely = fejlec->visualIndex(oszlop);
        if (hely != oszlop)
            fejlec->moveSection(hely, oszlop);
    }
    // Visibility and default width come from the model's column description.
    for (int oszlop = 0; oszlop < fejlec->count() && oszlop < m_modell->columnCount(); ++oszlop) {
        const RacsOszlop &o = m_modell->oszlop(oszlop);
        fejlec->setSectionHidden(oszlop, !o.lathato);
        fejlec->resizeSection(oszlop, alapSzelesseg(oszlop));
    }
}

QString TRacs::GridParameterBetoltes()
{
    const QString szoveg = m_context.beallitasok().read(m_kulcs);
    // Starts from the default layout, so fields missing from the text keep their default place and
    // width. alapElrendezes() clears the flag on its way out, which is why the flag is raised
    // again below.
    alapElrendezes();
    m_elrendezesAlatt = true;
    const auto vege = qScopeGuard([this] { m_elrendezesAlatt = false; });
    QHeaderView *fejlec = horizontalHeader();
    const int n = fejlec->count();
    int hely = 0;
    for (const ElrendezesResz &resz : ElrendezesErtelmezes(szoveg)) {
        const int oszlop = m_modell->mezoOszlopa(resz.mezo);
        // Each listed field moves to the next position in list order. Example: columns Nev 0, Kod
        // 1, Cim 2 with "Kod&8|Nev&30|" show Kod, Nev, Cim. A position past the last one is
        // clamped to it.
        if (oszlop >= 0 && oszlop < n) {
            fejlec->moveSection(fejlec->visualIndex(oszlop), std::min(hely, n - 1));
            if (resz.szelesseg > 0)
                fejlec->resizeSection(oszlop, taroltSzelesseg(oszlop, resz.szelesseg));
        }
        ++hely; // unknown fields take their place too
    }
    return szoveg;
}

QString TRacs::elrendezesSzoveg() const
{
    const QHeaderView *fejlec = horizontalHeader();
    QString szoveg;
    // Stores only the shown columns, in on-screen order, with widths as character counts, for
    // example "Nev&30|Kod&8|".
    for (const int oszlop : lathatoOszlopok())
        szoveg += m_modell->oszlop(oszlop).mezo + u'&' +
                  QString::number(pixelbolKarakter(fejlec->sectionSize(oszlop))) + u'|';
    return szoveg;
}

void TRacs::GridParameterMentes()
{
    m_context.beallitasok().write(m_kulcs, elrendezesSzoveg());
}

int TRacs::karakterbolPixel(int karakter) const
{
    // Example: with a 7-pixel '0', 10 characters give 74 pixels, and pixelbolKarakter() turns 74
    // back into (74 - 4) / 7 = 10.
    return karakter * fontMetrics().horizontalAdvance(u'0') + OszlopTobblet;
}

int TRacs::pixelbolKarakter(int pixel) const
{
    const int egy = std::max(1, fontMetrics().horizontalAdvance(u'0'));
    // A zero digit width counts as 1, and the result is never below one character.
    return std::max(1, qRound(double(pixel - OszlopTobblet) / egy));
}

// The wider of the model's character width and each sample text as it is drawn.
int TRacs::alapSzelesseg(int oszlop) const
{
    const RacsOszlop &o = m_modell->oszlop(oszlop);
    int szelesseg = karakterbolPixel(o.szelesseg);
    for (const QString &minta : o.mintak)
        szelesseg = std::max(szelesseg, cellaSzelesseg(minta));
    return szelesseg;
}

int TRacs::cellaSzelesseg(const QString &szoveg) const
{
    // Measured as the cells are drawn: the style's text margins, and the grid line.
    QStyleOptionViewItem opcio;
    initViewItemOption(&opcio);
    opcio.features |= QStyleOptionViewItem::HasDisplay;
    opcio.text = szoveg;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcio, QSize(), this).width() +
           (showGrid() ? 1 : 0);
}

int TRacs::taroltSzelesseg(int oszlop, int karakter) const
{
    // The default width is stored as its nearest count of characters: that count gives it back.
    const int alap = alapSzelesseg(oszlop);
    // Example: a default of 83 pixels with a 7-pixel '0' is stored as 11 characters. Eleven
    // characters would give back only 81 pixels, so a stored 11 yields 83 and the column does not
    // shrink with each save and load.
    return karakter == pixelbolKarakter(alap) ? alap : karakterbolPixel(karakter);
}

void TRacs::setAktualisSorSzin(const QColor &szin)
{
    m_modell->setAktualisSorSzin(szin);
    sorValtozott();
}

void TRacs::sorValtozott()
{
    if (m_modell->aktualisSorSzinBe())
        m_modell->setAktualisId(aktualisId());
}

void TRacs::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The table view would announce the cell by its place among all columns, hidden ones too;
    // the grid announces it among the shown columns (racsakadalymentes.h).
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent esemeny(this, QAccessible::Focus);
        esemeny.setChild(RacsAkadalymentesGyermek(this, current));
        QAccessible::updateAccessibility(&esemeny);
    }
    // Remembered for aktualisOszlop() for when the current cell is lost.
    if (current.isValid())
        m_utolsoOszlop = current.column();
    // Moving within a row changes nothing for the row colour; a new row, or a current cell gained
    // or lost, does.
    if (current.row() != previous.row() || current.isValid() != previous.isValid())
        sorValtozott();
}

void TRacs::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    // As in currentChanged(), QTableView's handler is passed over. One event goes out for added
    // cells and one for removed cells, each naming only its first cell, and none goes out when
    // that cell has no child number.
    for (const auto &[indexek, fajta] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                         std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
        const int gyermek = indexek.isEmpty() ? -1 : RacsAkadalymentesGyermek(this, indexek.first());
        if (gyermek < 0)
            continue;
        QAccessibleEvent esemeny(this, fajta);
        esemeny.setChild(gyermek);
        QAccessible::updateAccessibility(&esemeny);
    }
}

bool TRacs::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, so the keypad's Enter counts as Enter.
        const bool sima = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (sima && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                     key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            // Accepting the override makes these keys arrive as key presses in the grid instead of
            // being taken by a window shortcut bound to them.
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TRacs::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modositok = event->modifiers() & ~Qt::KeypadModifier;
    // Enter runs the change action whatever modifiers are held.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        valtoztatas();
        return;
    }
    if (modositok == Qt::NoModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        event->accept();
        // Home and End go to the first and last row in the current column, instead of to the first
        // and last column of the row.
        sorra(key == Qt::Key_Home ? 0 : m_modell->rowCount() - 1, aktualisOszlop());
        return;
    }
    const QString szoveg = event->text();
    // Any character that KeresestIndit() accepts, with Shift at most, replaces the search text and
    // moves the focus there. keresesBelepes() is also called directly in case no focus event has
    // come; its flag makes a second entry do nothing.
    if (!(modositok & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && szoveg.size() == 1 &&
        KeresestIndit(szoveg.at(0))) {
        event->accept();
        m_kereso->setText(szoveg);
        m_kereso->setCursorPosition(int(szoveg.size()));
        m_kereso->setFocus();
        keresesBelepes();
        kereses();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TRacs::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double-click runs the change action.
    if (event->button() != Qt::LeftButton) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    valtoztatas();
}

bool TRacs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_kereso)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        keresesBelepes();
        break;
    case QEvent::FocusOut:
        keresesKilepes();
        break;
    case QEvent::ShortcutOverride:
        // Claims Enter and Esc ahead of any window shortcut, so they arrive below as key presses.
        if (enterVagyEsc(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (enterVagyEsc(static_cast<QKeyEvent *>(event))) {
            // Swallowed (Esc does not close the window): on to the grid.
            keresesKilepes();
            setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void TRacs::keresesBelepes()
{
    // Entered once until keresesKilepes(). With no shown column the flag is still set and the
    // field keeps its state.
    if (m_keresesben)
        return;
    m_keresesben = true;
    const int oszlop = aktualisOszlop();
    if (oszlop < 0)
        return;
    const RacsOszlop &o = m_modell->oszlop(oszlop);
    // A calculated column cannot be searched: the field is emptied and made read-only, and the
    // warning is shown.
    if (o.szamitott) {
        m_kereso->setReadOnly(true);
        m_kereso->clear();
        m_info->setText(KeresesTiltottInfo(o.felirat));
        return;
    }
    m_kereso->setReadOnly(false);
    // Resorted ascending by the column, unless it is already sorted by that field in either
    // direction.
    if (o.mezo != m_modell->rendezoMezo())
        setRendezes(o.mezo, Qt::AscendingOrder);
    m_info->setText(KeresesInfo(o.felirat));
}

void TRacs::keresesKilepes()
{
    if (!m_keresesben)
        return;
    // One last search with the text as it stands.
    kereses();
    m_keresesben = false;
    m_info->setText(KeresesAlapInfo());
    m_kereso->setReadOnly(false);
}

void TRacs::kereses()
{
    // Does nothing for a calculated column or an empty text.
    if (m_kereso->isReadOnly() || m_kereso->text().isEmpty())
        return;
    const int sor = m_modell->kereses(m_kereso->text());
    // A negative row from the model means no match; the cursor keeps its column.
    if (sor >= 0)
        sorra(sor, aktualisOszlop());
}

TRacs *ListaRacs(AppContext &context, TRacsModell *modell, const beallitas::KulcsPeldany &elrendezesKulcs,
                 QWidget *parent, QBoxLayout *layout, std::function<void()> valtoztatas)
{
    auto *racs = new TRacs(context, modell, elrendezesKulcs, parent);
    // The search row goes above, and the grid takes the remaining height.
    layout->addWidget(racs->keresoSor());
    layout->addWidget(racs, 1);
    racs->setValtoztatas(std::move(valtoztatas));
    return racs;
}

void RendezesMenuFeltoltes(QMenu *popup, const TRacs *racs, const QString &rendezoMezo,
                           const std::function<void(const QString &mezo, Qt::SortOrder irany)> &kezelo,
                           Qt::SortOrder irany)
{
    popup->clear();
    const TRacsModell *modell = racs->modell();
    // Two entries, ascending then descending, for each shown column that is neither hidden in the
    // model nor calculated, in on-screen order.
    for (const int oszlop : racs->lathatoOszlopok()) {
        const RacsOszlop &o = modell->oszlop(oszlop);
        if (!o.lathato || o.szamitott)
            continue;
        for (const Qt::SortOrder bejegyzesIrany : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // Stops at MenuMaximum entries, which may fall between a column's two entries.
            if (popup->actions().size() >= MenuMaximum)
                return;
            const QString felirat =
                o.felirat + (bejegyzesIrany == Qt::AscendingOrder ? u" (növekvő)"_s : u" (csökkenő)"_s);
            QAction *a = popup->addAction(felirat);
            a->setData(o.mezo);
            a->setStatusTip(o.mezo);
            a->setCheckable(true);
            // Field names are compared without regard to case.
            a->setChecked(o.mezo.compare(rendezoMezo, Qt::CaseInsensitive) == 0 && irany == bejegyzesIrany);
            const QString mezo = o.mezo;
            QObject::connect(a, &QAction::triggered, popup, [kezelo, mezo, felirat] {
                // The direction is read back from the entry's label.
                kezelo(mezo, felirat.contains(u"(csökkenő)"_s) ? Qt::DescendingOrder : Qt::AscendingOrder);
            });
        }
    }
}

} // namespace tb
