/*
 * Builds the preview window: a scroll area holding the rendered page image, a page counter under
 * it, and a strip of buttons whose shortcuts call the paging, zoom, settings, PDF and print
 * methods. On the first show it loads the window size and the zoom saved for the document's
 * orientation, generates the pages and draws the first one; done() stores size and zoom back only
 * when that first show happened. Every change of page, zoom or viewer size ends in megjelenites,
 * which renders the current page at the effective percentage and resizes the page holder. Accepted
 * settings may regenerate the pages, which returns to the first page.
 */
#include "previewform.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "nyomtatvany.h"
#include "nyomtbeallform.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Room left around the page in the viewer, pixels on each side.
constexpr int LapKeret = 8;
// What one notch of the wheel scrolls, pixels.
constexpr int GorgetesLepes = 20;
// The strip holds twelve buttons within the window's minimum width.
constexpr int GombSzelesseg = 80;

} // namespace

TPreviewForm::TPreviewForm(AppContext &context, Nyomtatvany &nyomtatvany, QWidget *parent)
    : TAlapDialog(context, u"PreviewForm"_s, u"Nyomtatási előkép"_s, u"nyomtatasielokep.htm"_s, parent),
      m_nyomtatvany(nyomtatvany)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The minimum width is 1024 pixels at 96 dpi, scaled to the screen's DPI: at 144 dpi it
    // becomes 1536.
    setMinimumSize(qRound(1024 * logicalDpiX() / 96.0), 500);

    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    m_nezo = new QScrollArea(torzs());
    m_nezo->setObjectName(u"ppViewer1"_s);
    m_nezo->setAlignment(Qt::AlignCenter);
    m_nezo->setBackgroundRole(QPalette::Dark);
    m_nezo->setFocusPolicy(Qt::NoFocus);
    // The page with some of the viewer's grey around it.
    auto *lapTarto = new QWidget;
    auto *lapKeret = new QVBoxLayout(lapTarto);
    lapKeret->setContentsMargins(LapKeret, LapKeret, LapKeret, LapKeret);
    m_lap = new QLabel(lapTarto);
    m_lap->setObjectName(u"OldalKep"_s);
    m_lap->setFrameShape(QFrame::Box);
    lapKeret->addWidget(m_lap);
    m_nezo->setWidget(lapTarto);
    layout->addWidget(m_nezo, 1);
    m_oldalszam = new QLabel(torzs());
    m_oldalszam->setObjectName(u"OldalszamLabel"_s);
    m_oldalszam->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_oldalszam);
    // The scroll area gets the filter for its resizes, and its viewport gets it because wheel
    // events arrive there.
    m_nezo->installEventFilter(this);
    m_nezo->viewport()->installEventFilter(this);

    gombsor()->setSpacing(4);
    // Wraps a member function pointer in the callback that TAlapDialog::gomb expects, with every
    // button at the same fixed width.
    const auto gomb = [this](const QString &nev, const QString &szoveg, const QString &jel,
                             const QKeySequence &billentyu, void (TPreviewForm::*muvelet)()) {
        return TAlapDialog::gomb(
            nev, szoveg, jel, billentyu, [this, muvelet] { (this->*muvelet)(); }, GombSzelesseg);
    };
    // The captions with "&" answer to Alt and their letter.
    gomb(u"ElsoOldalBtn"_s, u"Első oldal"_s, u"[ Home ]"_s, QKeySequence(Qt::Key_Home),
         &TPreviewForm::ElsoOldal);
    gomb(u"EloreLapozBtn"_s, u"Előre lapoz"_s, u"[ PgUp ]"_s, QKeySequence(Qt::Key_PageUp),
         &TPreviewForm::EloreLapoz);
    gomb(u"HatraLapozBtn"_s, u"Hátra lapoz"_s, u"[ PgDn ]"_s, QKeySequence(Qt::Key_PageDown),
         &TPreviewForm::HatraLapoz);
    gomb(u"UtolsoOldalBtn"_s, u"Utolsó oldal"_s, u"[ End ]"_s, QKeySequence(Qt::Key_End),
         &TPreviewForm::UtolsoOldal);
    gomb(u"IgazitHBtn"_s, u"Igazít &hossz."_s, u"[ Alt+H ]"_s, {}, &TPreviewForm::IgazitHossz);
    gomb(u"IgazitSzBtn"_s, u"Igazít &szél."_s, u"[ Alt+S ]"_s, {}, &TPreviewForm::IgazitSzel);
    // With the keypad modifier in the sequence, only the keypad's plus and minus keys zoom.
    gomb(u"NagyitBtn"_s, u"Nagyítás"_s, u"[ + ]"_s, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
         &TPreviewForm::Nagyit);
    gomb(u"KicsinyitBtn"_s, u"Kicsinyítés"_s, u"[ - ]"_s, QKeySequence(Qt::KeypadModifier | Qt::Key_Minus),
         &TPreviewForm::Kicsinyit);
    gombsor()->addStretch(1);
    gomb(u"BeallitasokBtn"_s, u"&Beállítások"_s, u"[ Alt+B ]"_s, {}, &TPreviewForm::Beallitasok);
    gomb(u"PDFExportBtn"_s, u"&PDF készítés"_s, u"[ Alt+P ]"_s, {}, &TPreviewForm::PdfKeszites);
    // Kept so that printing can disable it and the window can return focus to it.
    m_nyomtatasBtn = gomb(u"NyomtatasBtn"_s, u"Nyomtatás"_s, u"[ F9 ]"_s, QKeySequence(Qt::Key_F9),
                          &TPreviewForm::Nyomtat);
    // The default button: Enter prints as well.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(enter), this), &QShortcut::activated, m_nyomtatasBtn,
                &QToolButton::click);
    megseGomb(u"MegseBtn"_s, u"Bezárás"_s)->setFixedWidth(GombSzelesseg);
}

double TPreviewForm::hatalyosSzazalek() const
{
    // The viewer's frame, the page margin and the label's frame, on both sides: with frames of 1
    // pixel this is 2*(1+8+1) = 20 pixels taken from each dimension.
    const int keret = 2 * (m_nezo->frameWidth() + LapKeret + m_lap->frameWidth());
    QSizeF hely(m_nezo->width() - keret, m_nezo->height() - keret);
    // The page's width leaves room for the vertical scroll bar that a page taller than the
    // viewer brings, so that the width does not change when the bar shows.
    if (m_zoom.mod == ZoomMod::OldalSzelesseg)
        hely.rwidth() -= m_nezo->verticalScrollBar()->sizeHint().width();
    // The percentage follows from the zoom mode and its stored percentage, the page's paper size,
    // the free space and the screen DPI.
    return HatalyosSzazalek(m_zoom, m_oldalak.oldal.meret(), hely, logicalDpiX());
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    // Loading runs on the first show only, so showing the window again keeps the current page and
    // zoom.
    if (!m_megjelent) {
        m_megjelent = true;
        RegistryStore &registry = context().registry();
        // A blank saved size is replaced before AblakMeretBetoltes reads it.
        if (registry.read(beallitas::AblakMeretElokep).trimmed().isEmpty())
            registry.write(beallitas::AblakMeretElokep, u"MAX"_s);
        AblakMeretBetoltes(this, context());
        m_zoom = ZoomBetoltes(registry, m_nyomtatvany.fekvo());
        // Each new window starts with an empty page list, which prints every page.
        m_oldalLista.clear();
        oldalGeneralas();
        // Focus on the print button makes Space print at once.
        m_nyomtatasBtn->setFocus();
    }
    TAlapDialog::showEvent(event);
}

void TPreviewForm::done(int result)
{
    // A window closed before it was ever shown leaves the stored size and zoom untouched.
    if (m_megjelent) {
        AblakMeretMentes(this, context());
        ZoomMentes(context().registry(), m_nyomtatvany.fekvo(), m_zoom);
    }
    TAlapDialog::done(result);
}

bool TPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nezo && event->type() == QEvent::Resize) {
        // The fitting modes follow the viewer's size.
        if (m_zoom.mod == ZoomMod::EgeszOldal || m_zoom.mod == ZoomMod::OldalSzelesseg)
            megjelenites();
        // Returning false lets the scroll area handle its own resize as well.
        return false;
    }
    if (watched == m_nezo->viewport() && event->type() == QEvent::Wheel) {
        // A purely horizontal wheel motion has a zero y delta and goes on to the default handling.
        const int irany = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (irany == 0)
            return false;
        // Ctrl with the wheel zooms; otherwise each event scrolls a fixed 20 pixels whatever the
        // delta's size, and returning true stops the default scrolling.
        if (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier) {
            if (irany > 0)
                Nagyit();
            else
                Kicsinyit();
        } else {
            QScrollBar *sav = m_nezo->verticalScrollBar();
            sav->setValue(sav->value() + (irany > 0 ? -GorgetesLepes : GorgetesLepes));
        }
        return true;
    }
    return TAlapDialog::eventFilter(watched, event);
}

void TPreviewForm::oldalGeneralas()
{
    // Regenerating always returns to the first page.
    m_oldalak = m_nyomtatvany.Generalas();
    m_aktualis = 0;
    megjelenites();
}

void TPreviewForm::lapozas(int index)
{
    // Out-of-range requests stop at the ends: with 5 pages, 7 gives 4 and -1 gives 0; with no
    // pages, the upper bound max(-1, 0) keeps the index at 0.
    const int uj = std::clamp(index, 0, std::max(oldalSzam() - 1, 0));
    if (uj == m_aktualis)
        return;
    m_aktualis = uj;
    megjelenites();
    // A newly shown page starts from its top.
    m_nezo->verticalScrollBar()->setValue(0);
}

void TPreviewForm::zoomBeallitas(const Zoom &zoom)
{
    // An unchanged zoom causes no redraw.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    megjelenites();
}

void TPreviewForm::megjelenites()
{
    m_oldalszam->setText(QString::number(aktualisOldal()) + u". oldal / "_s + QString::number(oldalSzam()));
    const double arany = devicePixelRatioF();
    // Renders at dots per inch = logical DPI × percentage / 100 × device pixel ratio: 96 dpi at
    // 150% on a ratio-2 screen gives 288.
    QImage kep = OldalKep(m_oldalak, m_aktualis, logicalDpiX() * hatalyosSzazalek() / 100 * arany);
    // The image is then shown at its logical size, so it is sharp on high-DPI screens.
    kep.setDevicePixelRatio(arany);
    m_lap->setPixmap(QPixmap::fromImage(kep));
    // The holder's new size tells the scroll area its new scroll range.
    m_nezo->widget()->adjustSize();
}

void TPreviewForm::Beallitasok()
{
    // The settings window starts from the document's values and the current page list.
    TNyomtBeallForm ablak(context(), BeallitasKezdoErtekek(m_nyomtatvany, m_oldalLista), this);
    if (ablak.exec() != QDialog::Accepted)
        return;
    const NyomtatasiBeallitasok ertekek = ablak.ertekek();
    // The page list is taken from the accepted values, with the page now on screen as the
    // reference.
    m_oldalLista = OldalListaSzoveg(ertekek, aktualisOldal());
    // The pages are regenerated only when applying the values reports a change to the document.
    if (BeallitasokAlkalmazasa(ertekek, m_nyomtatvany))
        oldalGeneralas();
}

void TPreviewForm::PdfKeszites()
{
    // The suggested file name is the document's name after FajlnevTisztitas.
    PDFMentes(context(), m_oldalak, FajlnevTisztitas(m_nyomtatvany.dokumentumNev), this);
}

void TPreviewForm::Nyomtat()
{
    // No second print while one is being sent.
    if (m_nyomtatas)
        return;
    bool sikeres = false;
    {
        // The guard restores the flag and the button when the block ends, even if Nyomtatas
        // throws, and before accept() closes the window.
        m_nyomtatas = true;
        m_nyomtatasBtn->setEnabled(false);
        const auto vege = qScopeGuard([this] {
            m_nyomtatas = false;
            m_nyomtatasBtn->setEnabled(true);
        });
        sikeres = Nyomtatas(context(), m_nyomtatvany, m_oldalak, m_oldalLista, this);
    }
    // Closing with Accepted is what makes NyomtatasiElokep return true; on failure the window
    // stays open with focus on the print button.
    if (sikeres)
        accept();
    else
        m_nyomtatasBtn->setFocus();
}

bool NyomtatasiElokep(AppContext &context, Nyomtatvany &nyomtatvany, QWidget *parent)
{
    // The window lives only for this modal run, so every call builds a new one.
    TPreviewForm ablak(context, nyomtatvany, parent);
    return ablak.exec() == QDialog::Accepted;
}

} // namespace tb
