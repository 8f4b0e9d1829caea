/*
 * A four-page wizard that brings the rows of a spreadsheet (XLS, XLSX or ODS) into the register as
 * vouchers of one import kind. Tovább drives the pages in order. Page 1 checks the file and reads
 * its first rows. Page 2 maps the sheet's columns to the voucher fields and reads the whole table.
 * Page 3 shows what reading reported, and page 4 previews the rows and writes them. The kind's
 * stored settings fill the fields at start and are saved again after pages 1 and 2. m_olvasas
 * carries the read result to pages 3 and 4, and while m_foglalt marks a read or write in progress,
 * next, back, cancel and closing are ignored.
 */
#include "adatimportform.h"

#include "appcontext.h"
#include "datamodule.h"
#include "segedfuggvenyek.h"
#include "tablazat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Passed to the base dialog together with the window's title.
const QString SugoTema = u"adatimport.htm"_s;
// The closing line of pages 1 to 3; page 4 has none, because its Tovább writes the rows.
const QString Folytatas = u"A folytatáshoz kattintson a Tovább gombra!"_s;
// The preview heading when reading yielded no row to bring in.
const QString NincsSor = u"A táblázat egyetlen beemelhető sort sem tartalmaz!"_s;
// The rows of the sheet shown while the columns are chosen.
constexpr int ElsoSorokSzama = 10;

// Makes a wrapping label, bold when felkover is set; the wizard's titles and warnings use the bold
// form.
QLabel *cimke(const QString &szoveg, QWidget *szulo, bool felkover = false)
{
    auto *l = new QLabel(szoveg, szulo);
    l->setWordWrap(true);
    if (felkover) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Appends a page to the stack with its bold title as first line, and hands back its layout through
// elrendezes. Pages are indexed in the order they are added, and lapra(n) shows index n - 1, so
// pages must be built from 1 to 4.
QWidget *ujLap(QStackedWidget *lapok, const QString &nev, const QString &cim, QVBoxLayout **elrendezes)
{
    auto *lap = new QWidget(lapok);
    lap->setObjectName(nev);
    auto *l = new QVBoxLayout(lap);
    l->setContentsMargins(12, 12, 12, 12);
    l->addWidget(cimke(cim, lap, true));
    lapok->addWidget(lap);
    *elrendezes = l;
    return lap;
}

// A grid that shows and never edits: Tab leaves it, the arrows move within it.
void csakOlvashatoRacs(QTableWidget *racs)
{
    racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs->setTabKeyNavigation(false);
    racs->setSortingEnabled(false);
    racs->setFocusPolicy(Qt::StrongFocus);
}

// Fires while the rows are read or written: the label follows, the window stays painted.
void folyamatKiiras(QLabel *label, const QString &szoveg, int n)
{
    // The text is set on every call, but events are processed only on the 1st, 201st, 401st and
    // later such calls. A long run thus repaints without an event pass per row, while user input
    // stays queued.
    label->setText(szoveg);
    if (n % 200 == 1)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Without a reader given, an ElkulonitettOlvaso is made, so m_olvaso is set for both the probe on
// page 1 and the full read on page 2.
TAdatImportForm::TAdatImportForm(AppContext &context, beallitas::ImportFajta fajta,
                                 std::unique_ptr<tablazat::TablazatOlvaso> olvaso, QWidget *parent)
    : TAlapDialog(context, u"AdatImportForm"_s, ImportFajtaAdatai(fajta).cim, SugoTema, parent),
      m_fajta(fajta), m_olvaso(olvaso ? std::move(olvaso) : std::make_unique<tablazat::ElkulonitettOlvaso>())
{
    // 555 pixels at 96 DPI, scaled with the screen: at 144 DPI, 555 * 144 / 96 gives 832 after
    // integer division.
    setMinimumWidth(555 * logicalDpiX() / 96);
    auto *fo = new QVBoxLayout(torzs());
    fo->setContentsMargins(0, 0, 0, 0);
    m_lapok = new QStackedWidget(torzs());
    m_lapok->setObjectName(u"Lapok"_s);
    fo->addWidget(m_lapok);

    // The order matters: the combos must exist before beallitasokBetoltese selects their stored
    // columns, and Vissza before lapra(1) hides it.
    fajlLapKeszites();
    oszlopLapKeszites();
    ellenorzesLapKeszites();
    elonezetLapKeszites();
    gombokKeszitese();
    beallitasokBetoltese();
    lapra(1);
}

// 1. the file and the rows
void TAdatImportForm::fajlLapKeszites()
{
    QVBoxLayout *l = nullptr;
    QWidget *lap = ujLap(m_lapok, u"Lap1"_s, u"1. lépés: Táblázat megadása"_s, &l);
    l->addWidget(cimke(u"FIGYELMEZTETÉS!"_s, lap, true));
    l->addWidget(cimke(u"Az adatok beemelése előtt mindenképpen javasolt a program adatbázisáról biztonsági "
                       u"mentést készíteni, így később visszaállíthatja az eredeti állapotot!"_s,
                       lap));
    auto *fajlCimke =
        cimke(u"A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?"_s, lap);
    l->addWidget(fajlCimke);
    auto *fajlSor = new QHBoxLayout;
    m_fajlnev = new QLineEdit(lap);
    m_fajlnev->setObjectName(u"EditFajlnev"_s);
    // The name changes only through Tallózás or the stored settings, so the checks of Lap1Tovabb
    // always see a chosen path.
    m_fajlnev->setReadOnly(true);
    fajlCimke->setBuddy(m_fajlnev);
    m_tallozBtn = new QToolButton(lap);
    m_tallozBtn->setObjectName(u"TallozBtn"_s);
    m_tallozBtn->setText(u"T&allózás"_s);
    connect(m_tallozBtn, &QToolButton::clicked, this, [this] { TallozBtnClick(); });
    fajlSor->addWidget(m_fajlnev, 1);
    fajlSor->addWidget(m_tallozBtn);
    l->addLayout(fajlSor);
    // Both row limits take up to five digits, and the validator lets the field be empty. Leaving a
    // field raises anything below 1 to 1 (see sorHatar).
    const auto sorMezo = [&](const QString &nev, const QString &szoveg) {
        auto *e = new QLineEdit(lap);
        e->setObjectName(nev);
        e->setMaxLength(5);
        e->setMaximumWidth(80);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^[0-9]{0,5}$"_s), e));
        connect(e, &QLineEdit::editingFinished, this, [this, e] { sorHatar(e); });
        auto *c = cimke(szoveg, lap);
        c->setBuddy(e);
        auto *sor = new QHBoxLayout;
        sor->addWidget(c, 1);
        sor->addWidget(e);
        l->addLayout(sor);
        return e;
    };
    m_induloSor = sorMezo(u"EditInduloSor"_s, u"A táblázat hányadik sorától induljon a beolvasás?"_s);
    l->addWidget(
        cimke(u"(Amennyiben a táblázat első sora fejlécet tartalmaz, úgy adja meg, hogy legalább a 2. "
              u"sortól induljon a beolvasás!)"_s,
              lap));
    m_zaroSor = sorMezo(u"EditZaroSor"_s, u"A táblázat hányadik soráig tartson a beolvasás?"_s);
    l->addStretch(1);
    l->addWidget(cimke(Folytatas, lap));
}

// 2. the columns
void TAdatImportForm::oszlopLapKeszites()
{
    QVBoxLayout *l = nullptr;
    QWidget *lap = ujLap(m_lapok, u"Lap2"_s, u"2. lépés: Beállítások megadása"_s, &l);
    l->addWidget(
        cimke(u"Adja meg, hogy a táblázatban melyik oszlopok felelnek meg az alábbi mezőknek:"_s, lap));
    l->addWidget(cimke(u"(A kötelezően megadandó mező *-al jelölve!)"_s, lap));
    auto *racs = new QGridLayout;
    l->addLayout(racs);
    int sor = 0;
    // Combo entry n + 1 stands for sheet column n. Entry 0 maps to -1, which Lap2Tovabb refuses
    // for the four starred fields.
    const QStringList oszlopok = OszlopLista();
    const auto lista = [&](const QString &nev, const QString &szoveg, const QString &megjegyzes) {
        auto *c = new QComboBox(lap);
        c->setObjectName(nev);
        c->addItems(oszlopok);
        c->setMaxVisibleItems(20);
        auto *f = cimke(szoveg, lap);
        f->setWordWrap(false); // a field's name on one line, the column as wide as the longest
        f->setBuddy(c);
        racs->addWidget(f, sor, 0);
        racs->addWidget(c, sor, 1);
        if (!megjegyzes.isEmpty())
            racs->addWidget(cimke(megjegyzes, lap), sor, 2);
        ++sor;
        return c;
    };
    // Section headings span all three grid columns.
    racs->addWidget(cimke(u"Alapadatok:"_s, lap, true), sor++, 0, 1, 3);
    m_datum = lista(u"ComboDatum"_s, u"Dátum*:"_s, u"(pl. számla kelte)"_s);
    m_partner = lista(u"ComboPartner"_s, u"Partner neve*:"_s, {});
    m_bizonylatszam = lista(u"ComboBizonylatszam"_s, u"Bizonylatszám*:"_s, u"(pl. számla sorszáma)"_s);
    m_brutto = lista(u"ComboBrutto"_s, u"Bruttó összeg*:"_s, u"(0-ás összegek nem kerülnek importálásra!)"_s);
    m_kihagyas = new QCheckBox(
        u"Automatikus kihagyás, ha az összes alapadat alapján található már megegyező tétel"_s, lap);
    m_kihagyas->setObjectName(u"CBKihagyas"_s);
    racs->addWidget(m_kihagyas, sor++, 0, 1, 3);
    racs->addWidget(cimke(u"Kiegészítő (opcionális) adatok:"_s, lap, true), sor++, 0, 1, 3);
    m_jogcim = lista(u"ComboJogcim"_s, u"Jogcím:"_s, ImportFajtaAdatai(m_fajta).jogcimPelda);
    m_szoveg = lista(u"ComboSzoveg"_s, u"Szöveg (megjegyzés):"_s, u"(pl. \"számla kiegyenlítése\")"_s);
    m_melleklet =
        lista(u"ComboMelleklet"_s, u"Mellékletek száma:"_s, u"(Csatolt alapbizonylatok száma, pl: 1)"_s);
    // Only the notes column stretches, so captions and combos keep their natural width.
    racs->setColumnStretch(2, 1);
    auto *elsoSorokCimke = cimke(u"A táblázat első sorai (a kiválasztott oszlopok kiemelve):"_s, lap);
    l->addWidget(elsoSorokCimke);
    m_elsoSorok = new QTableWidget(lap);
    m_elsoSorok->setObjectName(u"ElsoSorokRacs"_s);
    csakOlvashatoRacs(m_elsoSorok);
    m_elsoSorok->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are one text line plus 8 pixels high. The grid is at least seven such rows plus two
    // lines tall: 16-pixel lines give 24 * 7 + 32 = 200 pixels.
    m_elsoSorok->verticalHeader()->setDefaultSectionSize(m_elsoSorok->fontMetrics().height() + 8);
    m_elsoSorok->setMinimumHeight(m_elsoSorok->verticalHeader()->defaultSectionSize() * 7 +
                                  m_elsoSorok->fontMetrics().height() * 2);
    elsoSorokCimke->setBuddy(m_elsoSorok);
    l->addWidget(m_elsoSorok, 1);
    // Any change of a mapping redoes the grid's headings and shading.
    for (QComboBox *c : {m_datum, m_partner, m_bizonylatszam, m_brutto, m_jogcim, m_szoveg, m_melleklet})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ElsoSorokJeloles(); });
    l->addWidget(cimke(Folytatas, lap));
}

// 3. what reading found
void TAdatImportForm::ellenorzesLapKeszites()
{
    QVBoxLayout *l = nullptr;
    QWidget *lap = ujLap(m_lapok, u"Lap3"_s, u"3. lépés: Táblázat adatainak ellenőrzése"_s, &l);
    l->addWidget(
        cimke(u"Amennyiben a program bármilyen hibát észlel, úgy a beolvasási folyamat végét követően "
              u"módosítsa az Excel állományt a kiírt üzeneteknek megfelelően, majd ismételje meg ezt a "
              u"funkciót!"_s,
              lap));
    // Shows the read's progress, then the count of rows read.
    m_folyamat = cimke(QString(), lap);
    m_folyamat->setObjectName(u"LabelFolyamat"_s);
    l->addWidget(m_folyamat);
    auto *naploCimke = cimke(u"Hibák, figyelmeztetések:"_s, lap);
    l->addWidget(naploCimke);
    m_naplo = new QPlainTextEdit(lap);
    m_naplo->setObjectName(u"EllenorNaplo"_s);
    m_naplo->setReadOnly(true);
    naploCimke->setBuddy(m_naplo);
    l->addWidget(m_naplo, 1);
    l->addWidget(cimke(Folytatas, lap));
}

// 4. the preview
void TAdatImportForm::elonezetLapKeszites()
{
    QVBoxLayout *l = nullptr;
    QWidget *lap =
        ujLap(m_lapok, u"Lap4"_s, u"4. lépés: Beemelni kívánt adatok megtekintése (előnézet)"_s, &l);
    m_elonezetFelirat = cimke(QString(), lap);
    m_elonezetFelirat->setObjectName(u"LabelElonezet"_s);
    l->addWidget(m_elonezetFelirat);
    m_elonezet = new QTableWidget(lap);
    m_elonezet->setObjectName(u"ElonezetRacs"_s);
    const QStringList fejlec{u"Dátum"_s,  u"Partner neve"_s,        u"Bizonylatszám"_s, u"Összeg"_s,
                             u"Jogcím"_s, u"Szöveg (megjegyzés)"_s, u"Mell."_s};
    // Each preview column's width in average characters. A column takes this width plus 12 pixels,
    // or its heading plus 16 if that is wider, so "Mell." at 1 takes its heading's width. With
    // 7-pixel characters, Dátum gets 12 * 7 + 12 = 96.
    const int szelessegek[] = {12, 35, 22, 14, 30, 50, 1};
    m_elonezet->setColumnCount(int(fejlec.size()));
    m_elonezet->setHorizontalHeaderLabels(fejlec);
    const int betu = m_elonezet->fontMetrics().averageCharWidth();
    for (int o = 0; o < fejlec.size(); ++o)
        m_elonezet->setColumnWidth(o,
                                   std::max(szelessegek[o] * betu + 12,
                                            m_elonezet->fontMetrics().horizontalAdvance(fejlec.at(o)) + 16));
    csakOlvashatoRacs(m_elonezet);
    m_elonezet->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_elonezet->setSelectionMode(QAbstractItemView::SingleSelection);
    m_elonezet->verticalHeader()->hide();
    m_elonezetFelirat->setBuddy(m_elonezet);
    l->addWidget(m_elonezet, 1);
}

// Back, next and cancel in the strip.
void TAdatImportForm::gombokKeszitese()
{
    // lapra hides Vissza on page 1; a click on Tovább runs the current page's step.
    m_visszaBtn = gomb(u"VisszaBtn"_s, u"&Vissza"_s, u"[ ALT+V ]"_s, {}, [this] { VisszaBtnClick(); });
    m_tovabbBtn = okGomb(u"TovabbBtn"_s, u"&Tovább"_s);
    connect(m_tovabbBtn, &QToolButton::clicked, this, [this] { TovabbBtnClick(); });
    m_megseBtn = megseGomb();
}

// The stored settings of the kind.
void TAdatImportForm::beallitasokBetoltese()
{
    // m_beallitas keeps the kind's stored settings; pages 1 and 2 update it and save it back.
    m_beallitas = ImportBeallitasBetoltes(context(), m_fajta);
    m_fajlnev->setText(m_beallitas.fajl);
    m_induloSor->setText(QString::number(m_beallitas.induloSor));
    m_zaroSor->setText(QString::number(m_beallitas.zaroSor));
    const ImportOszlopok &o = m_beallitas.oszlopok;
    // A stored column n selects entry n + 1, so -1 selects entry 0, which counts as unset. These
    // changes already fire ElsoSorokJeloles, which does nothing while the grid has no column.
    for (auto [c, n] :
         {std::pair{m_datum, o.datum}, std::pair{m_partner, o.partner},
          std::pair{m_bizonylatszam, o.bizonylatszam}, std::pair{m_brutto, o.brutto},
          std::pair{m_jogcim, o.jogcim}, std::pair{m_szoveg, o.szoveg}, std::pair{m_melleklet, o.melleklet}})
        c->setCurrentIndex(n + 1);
    m_kihagyas->setChecked(m_beallitas.kihagyas);
}

TAdatImportForm::~TAdatImportForm() = default;

// The page number, 1 to 4, from the stack's 0-based index.
int TAdatImportForm::lap() const
{
    return m_lapok->currentIndex() + 1;
}

// On page 1 the focus goes to Tallózás, because the file name field is read-only.
void TAdatImportForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    if (lap() == 1)
        m_tallozBtn->setFocus();
}

// Cancel and Escape are ignored while a read or write runs, because folyamatKiiras lets events
// through in the middle of it.
void TAdatImportForm::reject()
{
    if (!m_foglalt)
        TAlapDialog::reject();
}

void TAdatImportForm::closeEvent(QCloseEvent *event)
{
    if (m_foglalt)
        event->ignore();
    else
        TAlapDialog::closeEvent(event);
}

// Sets the flag and switches the busy cursor; without a cursor service only the flag changes.
// Calls come in pairs around each read and write.
void TAdatImportForm::foglalt(bool igen)
{
    m_foglalt = igen;
    if (igen) {
        if (CursorService *c = context().cursor())
            c->busy();
    } else if (CursorService *c = context().cursor()) {
        c->restore();
    }
}

// Empty or zero text reads as 0 with toInt and becomes "1". Larger numbers stay as typed, since
// the validator already limits them to five digits.
void TAdatImportForm::sorHatar(QLineEdit *edit)
{
    if (edit->text().toInt() < 1)
        edit->setText(u"1"_s);
}

// Shows page n, counted from 1. The preview page fills the screen for its wide grid, and leaving
// it restores the normal size.
void TAdatImportForm::lapra(int n)
{
    m_lapok->setCurrentIndex(n - 1);
    m_visszaBtn->setVisible(n > 1);
    if (n == 4)
        showMaximized();
    else if (isMaximized())
        showNormal();
}

void TAdatImportForm::TallozBtnClick()
{
    // The dialog opens in the current file's folder, or at its default place when no file is set
    // yet.
    const QString mappa = QFileInfo(m_fajlnev->text()).absolutePath();
    const QString fajl = context().fajlDialogus().openFileName(
        this, u"Fájlnév megadása"_s, m_fajlnev->text().isEmpty() ? QString() : mappa,
        u"Táblázatok (*.xls *.xlsx *.ods);;Excel fájlok (*.xls *.xlsx);;OpenDocument táblázatok (*.ods)"_s);
    // Cancelling gives an empty name and leaves the field as it was.
    if (fajl.isEmpty())
        return;
    m_fajlnev->setText(fajl);
    m_induloSor->setFocus();
}

void TAdatImportForm::TovabbBtnClick()
{
    if (m_foglalt)
        return;
    switch (lap()) {
    case 1:
        if (Lap1Tovabb()) {
            lapra(2);
            m_datum->setFocus();
        }
        break;
    case 2:
        // After mapping, the table is read. With an empty log, page 3 has nothing to show, so
        // Lap3Tovabb asks nothing and the wizard goes straight to the preview. Otherwise it stays
        // on page 3. A read error is always added to the log, so it also stops here.
        if (Lap2Tovabb() && m_olvasas.naplo.isEmpty() && Lap3Tovabb())
            lapra(4);
        break;
    case 3:
        if (Lap3Tovabb())
            lapra(4);
        break;
    case 4:
        Lap4Tovabb();
        break;
    }
}

void TAdatImportForm::VisszaBtnClick()
{
    // Page 1 has no page before it; lapra also hides Vissza there.
    if (m_foglalt || lap() == 1)
        return;
    lapra(lap() - 1);
}

bool TAdatImportForm::Lap1Tovabb()
{
    // The row limits are normalized before they can be saved.
    sorHatar(m_induloSor);
    sorHatar(m_zaroSor);
    const QString fajl = m_fajlnev->text();
    if (fajl.isEmpty()) {
        context().FigyelmeztetoUzenet(u"Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!"_s);
        m_tallozBtn->setFocus();
        return false;
    }
    if (!QFileInfo(fajl).isFile()) {
        context().FigyelmeztetoUzenet(u"A megadott fájl nem található!"_s);
        m_tallozBtn->setFocus();
        return false;
    }
    // The suffix is compared in lower case, so "Adat.XLSX" passes.
    const QString kiterjesztes = QFileInfo(fajl).suffix().toLower();
    if (kiterjesztes != u"xls"_s && kiterjesztes != u"xlsx"_s && kiterjesztes != u"ods"_s) {
        context().FigyelmeztetoUzenet(
            u"A megadott fájl nem Excel (XLS, XLSX) vagy OpenDocument (ODS) formátumú!"_s);
        m_tallozBtn->setFocus();
        return false;
    }
    // A file that is no workbook is refused here, before the columns are mapped.
    foglalt(true);
    // Every importable column is asked for, so the grid shows the sheet before any mapping exists.
    QList<int> mindenOszlop;
    for (int o = 0; o < ImportOszlopDarab; ++o)
        mindenOszlop << o;
    const tablazat::OlvasasEredmeny probe = m_olvaso->olvas(fajl, {1, ElsoSorokSzama, mindenOszlop});
    foglalt(false);
    if (!probe.ok()) {
        context().FigyelmeztetoUzenet(tablazat::OlvasasHibaUzenet(probe.hiba));
        m_tallozBtn->setFocus();
        return false;
    }
    // The file and the row limits are kept and saved only after a successful probe; a failed probe
    // leaves the stored settings as they were.
    ElsoSorokToltes(probe.lap);
    m_beallitas.fajl = fajl;
    m_beallitas.induloSor = m_induloSor->text().toInt();
    m_beallitas.zaroSor = m_zaroSor->text().toInt();
    ImportBeallitasMentes(context(), m_beallitas);
    return true;
}

bool TAdatImportForm::Lap2Tovabb()
{
    // The four starred fields must have a column. The first unset one gets the focus before the
    // warning.
    for (QComboBox *c : {m_datum, m_partner, m_bizonylatszam, m_brutto}) {
        if (c->currentIndex() <= 0) {
            c->setFocus();
            context().FigyelmeztetoUzenet(u"Kérem, adja meg az oszlop betűjelét!"_s);
            return false;
        }
    }
    // Entry n + 1 is stored as column n, and an unset optional field is stored as -1.
    ImportOszlopok &o = m_beallitas.oszlopok;
    o.datum = m_datum->currentIndex() - 1;
    o.partner = m_partner->currentIndex() - 1;
    o.bizonylatszam = m_bizonylatszam->currentIndex() - 1;
    o.brutto = m_brutto->currentIndex() - 1;
    o.jogcim = m_jogcim->currentIndex() - 1;
    o.szoveg = m_szoveg->currentIndex() - 1;
    o.melleklet = m_melleklet->currentIndex() - 1;
    m_beallitas.kihagyas = m_kihagyas->isChecked();
    ImportBeallitasMentes(context(), m_beallitas);
    // The page switches before the read, so the progress label is on screen while it runs.
    lapra(3);
    TablazatBeolvasasa();
    // True whether or not reading succeeded; TovabbBtnClick tells the cases apart by the log.
    return true;
}

void TAdatImportForm::TablazatBeolvasasa()
{
    // Earlier results are dropped, so a read repeated after Vissza starts from nothing.
    m_folyamat->clear();
    m_naplo->clear();
    m_olvasas = {};
    foglalt(true);
    // Lets page 3 and the busy cursor paint before the read holds the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_olvasas =
        TablazatBeolvasas(*m_olvaso, context().adatModul().MainConnection(), m_beallitas,
                          context().ora().today(), [this](int n, int osszes) {
                              folyamatKiiras(m_folyamat,
                                             u"Sorok beolvasása folyamatban ("_s + QString::number(n) + u'/' +
                                                 QString::number(osszes) + u')',
                                             n);
                          });
    // On a read error the message joins the log, so TovabbBtnClick stays on page 3 and Lap3Tovabb
    // asks before going on; the preview is not refilled.
    if (m_olvasas.hiba != tablazat::OlvasasHiba::Nincs) {
        foglalt(false);
        const QString uzenet = tablazat::OlvasasHibaUzenet(m_olvasas.hiba);
        m_olvasas.naplo << uzenet;
        m_naplo->setPlainText(uzenet);
        context().FigyelmeztetoUzenet(uzenet);
        return;
    }
    m_folyamat->setText(u"Sorok beolvasása kész ("_s + QString::number(m_olvasas.olvasottSorok) + u" db)"_s);
    m_naplo->setPlainText(m_olvasas.naplo.join(u'\n'));
    // The busy state ends only after the preview is filled.
    ElonezetToltes();
    foglalt(false);
}

void TAdatImportForm::ElonezetToltes()
{
    // A copy is sorted, so m_olvasas keeps the read order for the write. stable_sort keeps rows of
    // the same date in the order they were read.
    QList<ImportSor> sorok = m_olvasas.sorok;
    std::stable_sort(sorok.begin(), sorok.end(),
                     [](const ImportSor &a, const ImportSor &b) { return a.b.datum < b.b.datum; });
    m_elonezet->setRowCount(int(sorok.size()));
    for (int r = 0; r < sorok.size(); ++r) {
        const Bizonylat &b = sorok.at(r).b;
        // The voucher's first item supplies the number, amount, title and text.
        const BizonylatTetel &t = b.tetelek[0];
        // The amount is shown as read when the voucher's type is the kind's own type, and negated
        // otherwise: 5 000 of the other type shows as -5 000 Ft.
        const Money elojeles = b.tipus == ImportFajtaAdatai(m_fajta).tipus ? t.osszeg : -t.osszeg;
        const QStringList ertekek{b.datum.toString(u"yyyy.MM.dd."_s),
                                  b.ugyfelnev,
                                  t.bizonylatszam,
                                  OsszegFormazas(elojeles, 0) + u" Ft"_s,
                                  t.jogcim,
                                  t.szoveg,
                                  QString::number(b.melleklet)};
        for (int o = 0; o < ertekek.size(); ++o) {
            auto *item = new QTableWidgetItem(ertekek.at(o));
            // The amount and the attachment count are right-aligned.
            if (o == 3 || o == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_elonezet->setItem(r, o, item);
        }
    }
    if (!sorok.isEmpty())
        m_elonezet->selectRow(0);
}

void TAdatImportForm::ElsoSorokToltes(const tablazat::Munkalap &lap)
{
    // The grid shows at most ElsoSorokSzama rows and 1 to ImportOszlopDarab columns, whatever the
    // sheet reports; a sheet of 0 columns still gets one.
    const int oszlopok = std::clamp(lap.oszlopok, 1, ImportOszlopDarab);
    const int sorok = std::clamp(lap.sorok, 0, ElsoSorokSzama);
    // clear() also drops the headings, which ElsoSorokJeloles rebuilds.
    m_elsoSorok->clear();
    m_elsoSorok->setColumnCount(oszlopok);
    m_elsoSorok->setRowCount(sorok);
    QStringList sorszamok;
    for (int r = 1; r <= sorok; ++r)
        sorszamok << QString::number(r);
    m_elsoSorok->setVerticalHeaderLabels(sorszamok);
    for (int r = 0; r < sorok; ++r) {
        for (int o = 0; o < oszlopok; ++o) {
            // Sheet rows count from 1 and columns from 0.
            const tablazat::Cella c = lap.cella(r + 1, o);
            // Uses the cell's formatted text when CellaSzoveg gives one, and its raw text
            // otherwise.
            auto *item = new QTableWidgetItem(CellaSzoveg(c).value_or(c.szoveg));
            if (c.tipus == tablazat::Cella::Tipus::Szam)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_elsoSorok->setItem(r, o, item);
        }
    }
    ElsoSorokJeloles();
    if (sorok > 0)
        m_elsoSorok->setCurrentCell(0, 0);
}

// Each column's letter heads it; a chosen column also names its fields and is shaded.
void TAdatImportForm::ElsoSorokJeloles()
{
    // Each field with its combo. Several fields may name the same column.
    const std::pair<QComboBox *, QString> mezok[] = {{m_datum, u"Dátum"_s},
                                                     {m_partner, u"Partner neve"_s},
                                                     {m_bizonylatszam, u"Bizonylatszám"_s},
                                                     {m_brutto, u"Bruttó összeg"_s},
                                                     {m_jogcim, u"Jogcím"_s},
                                                     {m_szoveg, u"Szöveg"_s},
                                                     {m_melleklet, u"Mellékletek száma"_s}};
    // The shading is the palette's highlight lightened to 185 percent.
    const QColor arnyek = palette().color(QPalette::Highlight).lighter(185);
    for (int o = 0; o < m_elsoSorok->columnCount(); ++o) {
        QStringList nevek;
        // With Dátum and Partner neve both on entry 3, column 2's heading reads OszlopBetu(2) + ":
        // Dátum, Partner neve", in bold.
        for (const auto &[lista, nev] : mezok)
            if (lista->currentIndex() - 1 == o)
                nevek << nev;
        auto *fejlec = new QTableWidgetItem(nevek.isEmpty() ? OszlopBetu(o)
                                                            : OszlopBetu(o) + u": "_s + nevek.join(u", "_s));
        QFont f = fejlec->font();
        f.setBold(!nevek.isEmpty());
        fejlec->setFont(f);
        m_elsoSorok->setHorizontalHeaderItem(o, fejlec);
        for (int r = 0; r < m_elsoSorok->rowCount(); ++r)
            if (QTableWidgetItem *item = m_elsoSorok->item(r, o))
                item->setBackground(nevek.isEmpty() ? QBrush() : QBrush(arnyek));
        // As wide as the heading and the texts, a long text cut at 30 characters.
        m_elsoSorok->resizeColumnToContents(o);
        // With 7-pixel characters the cap is 210 pixels, yet the heading plus 16 pixels always
        // fits.
        const int szoveg =
            std::min(m_elsoSorok->columnWidth(o), m_elsoSorok->fontMetrics().averageCharWidth() * 30);
        m_elsoSorok->setColumnWidth(o,
                                    std::max(szoveg, QFontMetrics(f).horizontalAdvance(fejlec->text()) + 16));
    }
}

bool TAdatImportForm::Lap3Tovabb()
{
    // Asks only when the log has entries. No is the default, and any answer but Yes keeps the
    // page.
    if (!m_olvasas.naplo.isEmpty() &&
        context().uzenetek().question(u"A feltárt hibák ellenére biztos benne, hogy folytatja az adatok "
                                      u"beemelését?\n(Ez hiányos importálást eredményezhet!)"_s,
                                      u"Kérdés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return false;
    // The preview heading is set here, as page 4 is entered.
    ImportFolyamatjelzoAlaphelyzet();
    return true;
}

void TAdatImportForm::ImportFolyamatjelzoAlaphelyzet()
{
    // Also restores the heading after a failed write, whose progress text replaced it.
    m_elonezetFelirat->setText(m_olvasas.sorok.isEmpty()
                                   ? NincsSor
                                   : QString::number(m_olvasas.sorok.size()) + u" sor megtekintése:"_s);
}

// Writes the rows read as new vouchers, with the progress shown in the preview's heading.
void TAdatImportForm::Lap4Tovabb()
{
    foglalt(true);
    // The grid is not repainted while the write lets events through.
    m_elonezet->setUpdatesEnabled(false);
    const bool kesz = ImportalasVeglegesitese(context(), m_olvasas, [this](int n, int osszes) {
        folyamatKiiras(m_elonezetFelirat,
                       u"Új tételek rögzítése folyamatban ("_s + QString::number(n) + u'/' +
                           QString::number(osszes) + u')',
                       n);
    });
    m_elonezet->setUpdatesEnabled(true);
    foglalt(false);
    // On success the dialog closes as accepted. Otherwise it stays on page 4, and the preview
    // regains the focus and its row count.
    if (kesz) {
        accept();
        return;
    }
    m_elonezet->setFocus();
    ImportFolyamatjelzoAlaphelyzet();
}

} // namespace tb
