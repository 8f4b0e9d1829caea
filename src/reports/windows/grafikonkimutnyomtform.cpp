/*
 * A print-settings dialog for one chart. It offers printer and tray, copies, margins, orientation,
 * centring and background removal, and shows a preview page below the fields. The first real show
 * loads the stored settings and then clears m_betoltes. After that, each layout change re-renders
 * the chart image through the supplied renderer and redraws the preview. Printing and PDF export
 * both save the settings first. They then build the page from the current image and fields, so the
 * image must already exist, which the first show ensures.
 */
#include "grafikonkimutnyomtform.h"

#include "appcontext.h"
#include "folyamatbanform.h"
#include "registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The viewer's resolution.
constexpr double ElokepDpi = 40;

// Spin box limited to 0..max; a caller that needs a higher floor raises the minimum afterwards.
QSpinBox *szamMezo(const QString &nev, int max, QWidget *szulo)
{
    auto *s = new QSpinBox(szulo);
    s->setObjectName(nev);
    s->setRange(0, max);
    return s;
}

} // namespace

TGrafikonKimutNyomtForm::TGrafikonKimutNyomtForm(AppContext &context, KepKeszito kepKeszito,
                                                 QSize grafikonMeret, const QString &cim, QWidget *parent)
    : TAlapDialog(context, u"GrafikonKimutNyomtForm"_s, u"Grafikon nyomtatás beállítása"_s,
                  u"grafikonkimutnyomt.htm"_s, parent),
      m_kepKeszito(std::move(kepKeszito)), m_grafikonMeret(grafikonMeret), m_cim(cim)
{
    auto *fo = new QVBoxLayout(torzs());
    fo->setContentsMargins(12, 12, 12, 12);
    auto *racs = new QGridLayout;
    fo->addLayout(racs);
    int sor = 0;
    // Puts the label in column `oszlop` and the widget in the next column of row `sor`. `sor` is
    // captured by reference, so the `++sor` between calls moves later fields down a row. Making
    // the label the widget's buddy lets its mnemonic focus the field.
    const auto mezo = [&](const QString &felirat, QWidget *w, int oszlop = 0) {
        auto *l = new QLabel(felirat, torzs());
        l->setBuddy(w);
        racs->addWidget(l, sor, oszlop);
        racs->addWidget(w, sor, oszlop + 1, Qt::AlignLeft);
    };

    m_nyomtato = new QComboBox(torzs());
    m_nyomtato->setObjectName(u"NyomtatoCombo"_s);
    // The default entry comes first, then the installed printers, then the PDF printer last.
    m_nyomtato->addItem(AlapertelmezettFelirat);
    m_nyomtato->addItems(context.nyomtatok().printers());
    m_nyomtato->addItem(PdfNyomtatoNev);
    mezo(u"Nyomtató:"_s, m_nyomtato);
    m_talca = new QComboBox(torzs());
    m_talca->setObjectName(u"TalcaCombo"_s);
    mezo(u"Tálca:"_s, m_talca, 2);
    ++sor;
    m_peldany = szamMezo(u"EditPeldanyszam"_s, 999, torzs());
    // Raises the floor from 0, so copies run from 1 to 999.
    m_peldany->setMinimum(1);
    mezo(u"Példányszám:"_s, m_peldany);
    ++sor;
    m_bal = szamMezo(u"BalMargo"_s, 50, torzs());
    mezo(u"Bal margó:"_s, m_bal);
    m_jobb = szamMezo(u"JobbMargo"_s, 50, torzs());
    mezo(u"Jobb margó:"_s, m_jobb, 2);
    ++sor;
    m_felso = szamMezo(u"FelsoMargo"_s, 50, torzs());
    mezo(u"Felső margó:"_s, m_felso);
    m_also = szamMezo(u"Alsomargo"_s, 50, torzs());
    mezo(u"Alsó margó:"_s, m_also, 2);
    ++sor;
    auto *tajolas = new QWidget(torzs());
    auto *tajolasSor = new QHBoxLayout(tajolas);
    tajolasSor->setContentsMargins(0, 0, 0, 0);
    m_fekvo = new QRadioButton(u"Fekvő"_s, tajolas);
    m_fekvo->setObjectName(u"RBFekvo"_s);
    m_allo = new QRadioButton(u"Álló"_s, tajolas);
    m_allo->setObjectName(u"RBAllo"_s);
    tajolasSor->addWidget(m_fekvo);
    tajolasSor->addWidget(m_allo);
    mezo(u"Tájolás:"_s, tajolas);
    ++sor;
    m_kozepre = new QCheckBox(u"Középre igazítás"_s, torzs());
    m_kozepre->setObjectName(u"CBCenter"_s);
    racs->addWidget(m_kozepre, sor, 1);
    m_hatterNelkul = new QCheckBox(u"Háttérszín eltávolítása"_s, torzs());
    m_hatterNelkul->setObjectName(u"CBNoHatter"_s);
    racs->addWidget(m_hatterNelkul, sor, 3);
    // The empty column 4 takes the spare width, so the fields stay packed to the left.
    racs->setColumnStretch(4, 1);

    m_elokep = new QLabel(torzs());
    m_elokep->setObjectName(u"Elokep"_s);
    m_elokep->setAlignment(Qt::AlignCenter);
    m_elokep->setMinimumSize(480, 480);
    // Stretch 1 gives the preview all spare height.
    fo->addWidget(m_elokep, 1);

    gomb(u"OKBtn"_s, u"Nyomtatás"_s, u"[ F9 ]"_s, Qt::Key_F9, [this] { OKBtnClick(); });
    gomb(
        u"PDFExportBtn"_s, u"&PDF készítés"_s, u"[ Alt+P ]"_s, {}, [this] { PDFExportBtnClick(); }, 120);
    gombsor()->addStretch(1);
    megseGomb();

    // Every handler checks m_betoltes, so filling the fields in showEvent does not redraw the
    // preview once per setValue.
    for (QSpinBox *s : {m_bal, m_jobb, m_felso, m_also})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!m_betoltes)
                elrendezes();
        });
    // Only m_fekvo is connected: the two radio buttons share a parent and are auto-exclusive, so
    // checking m_allo unchecks m_fekvo and fires its toggled signal anyway.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_fekvo, m_kozepre})
        connect(b, &QAbstractButton::toggled, this, [this] {
            if (!m_betoltes)
                elrendezes();
        });
    connect(m_hatterNelkul, &QCheckBox::toggled, this, [this] {
        if (!m_betoltes)
            elrendezes();
    });
    // The current tray text is passed along, so it stays selected if the new printer offers it
    // too.
    connect(m_nyomtato, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_betoltes)
            talcakFeltoltese(m_talca->currentText());
    });
    EnterNavigacioTelepites(this);
}

void TGrafikonKimutNyomtForm::talcakFeltoltese(const QString &talca)
{
    m_talca->clear();
    m_talca->addItems(TalcaFeliratok(context(), m_nyomtato->currentText()));
    // findText returns -1 for a missing tray, and qMax turns that into the first entry.
    m_talca->setCurrentIndex(qMax(0, m_talca->findText(AlapertelmezettCsere(talca))));
}

void TGrafikonKimutNyomtForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Loads only on the first programmatic show; later shows keep what the user changed.
    if (event->spontaneous() || !m_betoltes)
        return;
    const GrafikonNyomtatasBeallitas b = GrafikonNyomtatasBetoltes(context().registry());
    Nyomtatvany lista;
    // The printer and tray come from the list-printing settings, not from the chart settings.
    ListaNyomtatoBeallitas(context().registry(), lista, false);
    m_nyomtato->setCurrentIndex(qMax(0, m_nyomtato->findText(AlapertelmezettCsere(lista.nyomtato.nyomtato))));
    talcakFeltoltese(lista.nyomtato.talca);
    m_peldany->setValue(b.peldany);
    m_bal->setValue(b.balMargo);
    m_jobb->setValue(b.jobbMargo);
    m_felso->setValue(b.felsoMargo);
    m_also->setValue(b.alsoMargo);
    m_fekvo->setChecked(b.fekvo);
    m_allo->setChecked(!b.fekvo);
    m_kozepre->setChecked(b.kozepre);
    m_hatterNelkul->setChecked(b.hatterNelkul);
    // Cleared only once every field holds its stored value, so exactly one elrendezes follows.
    m_betoltes = false;
    elrendezes();
    m_nyomtato->setFocus();
}

GrafikonNyomtatasBeallitas TGrafikonKimutNyomtForm::beallitas() const
{
    GrafikonNyomtatasBeallitas b;
    // The spin box minimum is 1, and qMax keeps that floor in the returned settings too.
    b.peldany = qMax(1, m_peldany->value());
    b.balMargo = m_bal->value();
    b.jobbMargo = m_jobb->value();
    b.felsoMargo = m_felso->value();
    b.alsoMargo = m_also->value();
    b.fekvo = m_fekvo->isChecked();
    b.kozepre = m_kozepre->isChecked();
    b.hatterNelkul = m_hatterNelkul->isChecked();
    return b;
}

void TGrafikonKimutNyomtForm::kepKeszites()
{
    // The chart keeps its proportions inside the picture box, at the print resolution.
    const QSizeF hely = GrafikonKepHely(beallitas()).size() / 25.4 * GrafikonNyomtatasDpi;
    // Fits the chart's own proportions into that area. For example, an 800x400 chart in a
    // 2000x1500 area becomes 2000x1000.
    const QSize meret = QSizeF(m_grafikonMeret).scaled(hely, Qt::KeepAspectRatio).toSize();
    // An empty fit, such as from margins that leave no room, falls back to the chart's own size.
    m_kep = m_kepKeszito(meret.isEmpty() ? m_grafikonMeret : meret, m_hatterNelkul->isChecked());
}

void TGrafikonKimutNyomtForm::elrendezes()
{
    // The image is re-rendered on every change because its size depends on the margins and
    // orientation.
    kepKeszites();
    // Renders page 0 of the generated pages at the low preview resolution.
    const QImage oldal = OldalKep(nyomtatvany().Generalas(), 0, ElokepDpi);
    m_elokep->setPixmap(QPixmap::fromImage(oldal));
}

Nyomtatvany TGrafikonKimutNyomtForm::nyomtatvany() const
{
    // Uses the stored m_kep, not a fresh render.
    Nyomtatvany n = GrafikonNyomtatvany(m_kep, m_cim, beallitas());
    n.nyomtato.nyomtato = AlapertelmezettCsere(m_nyomtato->currentText());
    n.nyomtato.talca = AlapertelmezettCsere(m_talca->currentText());
    return n;
}

void TGrafikonKimutNyomtForm::OKBtnClick()
{
    // Focus moves to the button before the values are read, so any field being edited loses focus
    // first.
    if (QWidget *ok = findChild<QWidget *>(u"OKBtn"_s))
        ok->setFocus();
    // The settings are saved even when the printing then fails or is cancelled.
    GrafikonNyomtatasMentes(context().registry(), beallitas());
    const Nyomtatvany n = nyomtatvany();
    // The dialog stays open when Nyomtatas reports failure.
    if (Nyomtatas(context(), n, n.Generalas(), QString(), this))
        accept();
}

void TGrafikonKimutNyomtForm::PDFExportBtnClick()
{
    GrafikonNyomtatasMentes(context().registry(), beallitas());
    const Nyomtatvany n = nyomtatvany();
    // The waiting window lives on the stack for the whole PDFMentes call, which is why the
    // callback may capture it by reference.
    TFolyamatbanForm varakozas(this);
    // While the chosen file is written: the please-wait window, and this window takes no input;
    // both put back also when the writing fails. The save dialog and the questions come without.
    PDFMentes(context(), n.Generalas(), n.dokumentumNev, this,
              [this, &varakozas](const std::function<bool()> &iras) {
                  setEnabled(false);
                  varakozas.megjelenit();
                  varakozas.status(u"Grafikon konvertálása PDF fájlba"_s);
                  // The guard also runs if `iras` throws.
                  const auto vege = qScopeGuard([this, &varakozas] {
                      varakozas.bezar();
                      setEnabled(true);
                      // The keys come back here, not to where the window system puts them.
                      activateWindow();
                  });
                  // The writer's result is passed back to PDFMentes unchanged.
                  return iras();
              });
}

} // namespace tb
