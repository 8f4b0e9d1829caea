/*
 * Cash report print dialog with a denomination grid. The constructor loads the denominations,
 * fills the grid and shows the total. Edits of the count column go through darabMentes, which
 * updates m_cimletek and the total. The total's colour shows whether it matches the closing
 * balance m_zaro. Automatic filling, Rendben's check that the denominations add up to m_zaro
 * unless printing without them, and the print itself all work on m_cimletek.
 * PenztarjelentesMegnyitasa loads the report data and runs the dialog modally.
 */
#include "penztarjelentesform.h"

#include "appcontext.h"
#include "datamodule.h"
#include "listastilusdoboz.h"
#include "previewform.h"
#include "registry.h"
#include "szinsema.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Column indexes of the grid; only DarabOszlop is made editable.
enum Oszlop
{
    DarabOszlop,
    CimletOszlop,
    OsszegOszlop
};

// The count is typed in digits only.
class DarabSzerkeszto final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // The validator admits only digits, so signs and separators cannot be typed, though an
        // empty text is still accepted.
        auto *mezo = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
        if (mezo)
            mezo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), mezo));
        return mezo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The editor starts from the integer count kept in UserRole, not from the " db" display
        // text.
        if (auto *mezo = qobject_cast<QLineEdit *>(editor))
            mezo->setText(QString::number(index.data(Qt::UserRole).toInt()));
    }
};

QString DbSzoveg(int db)
{
    // The count is formatted by ListaOsszeg as if it were a forint amount, then " db" is appended.
    return ListaOsszeg(Money::fromForint(db)) + u" db"_s;
}

QString FtSzoveg(Money m)
{
    return ListaOsszeg(m) + u" Ft"_s;
}

} // namespace

TPenztarjelentesForm::TPenztarjelentesForm(AppContext &context, PenztarjelentesAdat adat, QWidget *parent)
    : TAlapDialog(context, u"PenztarjelentesForm"_s, u"Pénztárjelentés nyomtatása"_s,
                  u"penztarjelentes.htm"_s, parent),
      m_adat(std::move(adat))
{
    // The title depends on whether the report data covers a single day or a period.
    setCim(m_adat.napi() ? u"Napi pénztárjelentés nyomtatása"_s : u"Időszaki pénztárjelentés nyomtatása"_s);
    // The amount the denominations have to add up to; the label, the total's colour and Rendben's
    // check all compare against it.
    m_zaro = CimletezendoOsszeg(m_adat);

    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new QLabel(u"Kérem, adja meg a címletek darabszámát!"_s, torzs()));
    m_zaroCimke = new QLabel(torzs());
    m_zaroCimke->setObjectName(u"ZaroEgyenlegLabel"_s);
    m_zaroCimke->setText(u"Záró egyenleg ("_s + ListaDatum(m_adat.ig) + u"): "_s + FtSzoveg(m_zaro));
    layout->addWidget(m_zaroCimke);

    m_racs = new QTableWidget(0, 3, torzs());
    m_racs->setObjectName(u"wwDBGrid1"_s);
    m_racs->setHorizontalHeaderLabels({u"Darab"_s, u"Címlet"_s, u"Összeg"_s});
    m_racs->verticalHeader()->hide();
    m_racs->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts editing, so a digit typed on a row goes straight into that row's count
    // editor.
    m_racs->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    // The delegate is parented to the grid, and the closeEditor connection below reaches it
    // through itemDelegateForColumn.
    m_racs->setItemDelegateForColumn(DarabOszlop, new DarabSzerkeszto(m_racs));
    m_racs->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_racs->installEventFilter(this);
    layout->addWidget(m_racs, 1);
    connect(m_racs, &QTableWidget::itemChanged, this, &TPenztarjelentesForm::darabMentes);
    // Enter on an edited row saves it and moves to the next row.
    connect(m_racs->itemDelegateForColumn(DarabOszlop), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // SubmitModelCache is the hint an Enter commit gives. On the last row the current
                // cell stays where it is.
                if (hint == QAbstractItemDelegate::SubmitModelCache &&
                    m_racs->currentRow() + 1 < m_racs->rowCount())
                    m_racs->setCurrentCell(m_racs->currentRow() + 1, DarabOszlop);
            });

    auto *osszegSor = new QHBoxLayout;
    osszegSor->addStretch(1);
    m_osszeg = new QLabel(torzs());
    m_osszeg->setObjectName(u"OsszegLabel"_s);
    m_osszeg->setAutoFillBackground(true);
    m_osszeg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_osszeg->setMinimumWidth(160);
    osszegSor->addWidget(m_osszeg);
    layout->addLayout(osszegSor);

    auto *egyeb = new QGroupBox(u"Egyéb beállítások:"_s, torzs());
    egyeb->setObjectName(u"EgyebCsoport"_s);
    auto *egyebLayout = new QVBoxLayout(egyeb);
    const auto doboz = [&](const QString &nev, const QString &felirat, const QString &tipp = {}) {
        auto *cb = new QCheckBox(felirat, egyeb);
        cb->setObjectName(nev);
        cb->setToolTip(tipp);
        egyebLayout->addWidget(cb);
        return cb;
    };
    m_bizonylatszam = doboz(u"CBBizonylatszam"_s, u"Bizonylatszám feltüntetése a szövegben"_s);
    m_cimletezesNelkul = doboz(u"CBCimletezesNelkul"_s, u"Pénztárjelentés nyomtatása címletezés nélkül"_s);
    m_racsozas = doboz(u"CBRacsozas"_s, u"Sor segéd rácsozás"_s,
                       u"Minden sort vízszintes vonallal különít el egymástól."_s);
    m_satirozas = doboz(u"CBSatirozas"_s, u"Sor segéd satírozás"_s,
                        u"Minden második sort halvány szürke színnel jelez."_s);
    m_automatikus =
        doboz(u"CBAutomatikusFeltoltes"_s, u"A program töltse ki automatikusan a címletezés táblázatot"_s);
    layout->addWidget(egyeb);
    connect(m_automatikus, &QCheckBox::toggled, this, [this](bool be) {
        if (be)
            AutomatikusFeltoltes();
    });

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(ok, &QToolButton::clicked, this, [this] { RendbenAct(); });

    m_cimletek = CimletekBetoltes(context.adatModul().MainConnection());
    racsKitoltes();
    osszegFrissites();
}

TPenztarjelentesForm::~TPenztarjelentesForm()
{
    // An editor still open commits while the grid goes: nothing of this window may answer then.
    m_racs->disconnect(this);
    // Both senders are cut: itemChanged from the grid and closeEditor from the delegate.
    m_racs->itemDelegateForColumn(DarabOszlop)->disconnect(this);
}

void TPenztarjelentesForm::racsKitoltes()
{
    // Signals are blocked, so filling the items does not run darabMentes for each cell.
    const QSignalBlocker blokk(m_racs);
    m_racs->setRowCount(int(m_cimletek.size()));
    // The denomination and amount cells are read-only and grey; only the count cell keeps the
    // default flags.
    const QColor ezust(192, 192, 192);
    for (int r = 0; r < m_cimletek.size(); ++r) {
        const Cimlet &c = m_cimletek.at(r);
        auto *darab = new QTableWidgetItem(DbSzoveg(c.darab));
        // UserRole keeps the integer count; the display text carries the formatted value with "
        // db".
        darab->setData(Qt::UserRole, c.darab);
        darab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_racs->setItem(r, DarabOszlop, darab);
        for (const auto &[oszlop, szoveg] :
             {std::pair{CimletOszlop, FtSzoveg(c.cimlet)}, std::pair{OsszegOszlop, FtSzoveg(c.osszeg())}}) {
            auto *item = new QTableWidgetItem(szoveg);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(ezust);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_racs->setItem(r, oszlop, item);
        }
    }
}

void TPenztarjelentesForm::darabMentes(QTableWidgetItem *item)
{
    // Changes outside the count column, or on rows beyond m_cimletek, are ignored.
    if (!item || item->column() != DarabOszlop || item->row() >= m_cimletek.size())
        return;
    // Blocked because setData and setText below would emit itemChanged again and re-enter this
    // method.
    const QSignalBlocker blokk(m_racs);
    Cimlet &c = m_cimletek[item->row()];
    // The editor hands back the typed text: it becomes the count, shown in its format.
    c.darab = CimletDarabErtelmezes(item->data(Qt::EditRole).toString().remove(u" db"_s));
    item->setData(Qt::UserRole, c.darab);
    item->setText(DbSzoveg(c.darab));
    // The amount cell of the same row follows the new count before the total is recomputed.
    m_racs->item(item->row(), OsszegOszlop)->setText(FtSzoveg(c.osszeg()));
    osszegFrissites();
}

void TPenztarjelentesForm::osszegFrissites()
{
    // Skipped while AutomatikusFeltoltes refills the grid; that method calls this once when it has
    // finished.
    if (m_kitoltes)
        return;
    const Money osszeg = CimletOsszeg(m_cimletek);
    m_osszeg->setText(FtSzoveg(osszeg));
    QPalette p = m_osszeg->palette();
    // Green when the sum equals the closing balance, red otherwise; the dynamic property "egyezik"
    // carries the same comparison.
    p.setColor(QPalette::Window, osszeg == m_zaro ? QColor(0, 160, 0) : QColor(200, 0, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    m_osszeg->setPalette(p);
    m_osszeg->setProperty("egyezik", osszeg == m_zaro);
}

void TPenztarjelentesForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The minimum width scales with logical DPI from 641 at 96 dpi; for example, 120 dpi gives
    // qRound(801.25) = 801. The height stays 547.
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    setMinimumSize(qRound(641.0 * ppi / 96.0), 547);
    const RegistryStore &registry = context().registry();
    m_bizonylatszam->setChecked(registry.get(beallitas::PenztarjelentesBizonylatszammal));
    m_cimletezesNelkul->setChecked(registry.get(beallitas::PenztarjelentesCimletezesNelkul));
    m_racsozas->setChecked(registry.get(beallitas::PenztarjelentesRacsozas));
    m_satirozas->setChecked(registry.get(beallitas::PenztarjelentesSatirozas));
    const bool automatikus = registry.get(beallitas::PenztarjelentesAutomatikusCimletezes);
    // setChecked(true) on a box that is already checked emits no toggled signal, so the fill is
    // started here. On an unchecked box, setChecked(true) starts it through the toggled
    // connection.
    if (automatikus && m_automatikus->isChecked())
        AutomatikusFeltoltes();
    m_automatikus->setChecked(automatikus);
    // With automatic filling the focus goes to the OK button; otherwise it goes to the first count
    // cell, ready for typing.
    if (automatikus) {
        if (QWidget *ok = findChild<QWidget *>(u"OKBtn"_s))
            ok->setFocus();
    } else {
        m_racs->setFocus();
        m_racs->setCurrentCell(0, DarabOszlop);
    }
}

bool TPenztarjelentesForm::eventFilter(QObject *watched, QEvent *event)
{
    // In the grid only digits, backspace and Enter count; other keys (letters, signs) are ignored.
    // Keys typed into the count's editor reach the grid too when the editor leaves them.
    if (watched == m_racs && event->type() == QEvent::KeyPress && QApplication::focusWidget() == m_racs) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString szoveg = k->text();
        // A digit passes and, through AnyKeyPressed, starts an edit. A letter such as "a" is
        // swallowed.
        const bool szamjegy = szoveg.size() == 1 && szoveg.at(0).isDigit();
        const bool navigacio = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                               k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                               k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown ||
                               k->key() == Qt::Key_Escape || k->key() == Qt::Key_F1 ||
                               k->key() == Qt::Key_F10 || k->key() == Qt::Key_F2;
        // Keys that produce no text, such as Left, Home or modifiers, pass because of the
        // empty-text test, even though they are not in the navigation list.
        if (!szamjegy && !navigacio && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Return &&
            k->key() != Qt::Key_Enter && !szoveg.isEmpty())
            return true;
        // Enter moves down one row without opening an editor. On the last row it falls through to
        // the normal handling.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            m_racs->currentRow() + 1 < m_racs->rowCount()) {
            m_racs->setCurrentCell(m_racs->currentRow() + 1, DarabOszlop);
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

void TPenztarjelentesForm::AutomatikusFeltoltes()
{
    // The wait cursor is held for the whole fill, including the grid rebuild.
    WaitCursor varakozas(context().cursor());
    m_kitoltes = true;
    // m_veletlen is used when set; otherwise the clock-based OraVeletlen() is passed.
    AutomatikusCimletezes(m_cimletek, m_zaro, m_veletlen ? m_veletlen : OraVeletlen());
    racsKitoltes();
    m_kitoltes = false;
    osszegFrissites();
    // After a fill the first count cell becomes current again.
    m_racs->setCurrentCell(0, DarabOszlop);
}

bool TPenztarjelentesForm::RendbenAct()
{
    // While the application has an override cursor, Rendben does nothing and reports false.
    if (QApplication::overrideCursor())
        return false;
    // Leaving the grid saves a pending edit.
    if (QWidget *ok = findChild<QWidget *>(u"OKBtn"_s))
        ok->setFocus();
    // A mismatch blocks printing unless printing without denominations is checked. In that case
    // the options are not saved either.
    if (!m_cimletezesNelkul->isChecked() && CimletOsszeg(m_cimletek) != m_zaro) {
        context().FigyelmeztetoUzenet(CimletezesElteresUzenet);
        return false;
    }
    // The options are saved only after the check passes, and before the preview is built.
    RegistryStore &registry = context().registry();
    registry.set(beallitas::PenztarjelentesBizonylatszammal, m_bizonylatszam->isChecked());
    registry.set(beallitas::PenztarjelentesCimletezesNelkul, m_cimletezesNelkul->isChecked());
    registry.set(beallitas::PenztarjelentesRacsozas, m_racsozas->isChecked());
    registry.set(beallitas::PenztarjelentesSatirozas, m_satirozas->isChecked());
    registry.set(beallitas::PenztarjelentesAutomatikusCimletezes, m_automatikus->isChecked());
    // The result is the preview's return value.
    return PenztarjelentesNyomtatasa();
}

bool TPenztarjelentesForm::PenztarjelentesNyomtatasa()
{
    // Starts from the company's list style and takes the rule and shading choices from this
    // window's own boxes, which have no date option.
    ListaStilus stilus = ListaStilusBetoltes(context());
    stilus.racs = m_racsozas->isChecked();
    stilus.satir = m_satirozas->isChecked();
    stilus.satirSzin = SzinsemaBetoltes(context().registry()).listaSatir;
    PenztarjelentesOpciok opciok;
    opciok.bizonylatszammal = m_bizonylatszam->isChecked();
    opciok.cimletezesNelkul = m_cimletezesNelkul->isChecked();
    Nyomtatvany nyomtatvany = PenztarjelentesNyomtatvany(context(), m_adat, m_cimletek, opciok, stilus);
    return NyomtatasiElokep(context(), nyomtatvany, this);
}

void PenztarjelentesMegnyitasa(AppContext &context, const QDate &tol, const QDate &ig, bool idoszaki,
                               QWidget *parent)
{
    PenztarjelentesAdat adat;
    {
        // The wait cursor covers only loading the report data, not the dialog.
        WaitCursor varakozas(context.cursor());
        adat = PenztarjelentesAdatBetoltes(context, tol, ig, idoszaki);
    }
    TPenztarjelentesForm ablak(context, std::move(adat), parent);
    // Runs modally; the window and its data are destroyed when exec returns.
    ablak.exec();
}

} // namespace tb
