/*
 * Printer settings dialog opened from the preview. The constructor lays out a grid and fills the
 * controls from the starting NyomtatasiBeallitasok. Only after that does it connect the change
 * signals. ertekek() reads the controls back into a fresh struct. RendbenBtnClick tidies that
 * copy, writes the tidied page range back into the fields and accepts, first asking when the
 * margins are extreme. Changing the printer refills the tray list, and touching a margin forces
 * the whole-document range.
 */
#include "nyomtbeallform.h"

#include "appcontext.h"
#include "nyomtatvany.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString MargoKerdes = u"A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy "
                            u"elfogadja a beállításokat?"_s;
const QStringList DuplexSzovegek{u"Letiltva"_s, u"Engedélyezve"_s};

// A margin in millimetres: at most two digits may be typed, the arrows step within 1..50.
class MargoMezo final : public QSpinBox
{
public:
    // The range 0–99 lets any two-digit value be typed, while stepBy and stepEnabled keep arrow
    // and wheel steps inside 1–50. For example, typing 70 and stepping down once gives clamp(69,
    // 1, 50) = 50.
    explicit MargoMezo(QWidget *parent) : QSpinBox(parent) { setRange(0, 99); }

protected:
    void stepBy(int lepes) override { setValue(std::clamp(value() + lepes, 1, 50)); }
    StepEnabled stepEnabled() const override
    {
        // The step buttons are enabled per direction. At 0 or 1 only up works, at 50 or above only
        // down, and in between both.
        StepEnabled e = StepNone;
        if (value() > 1)
            e |= StepDownEnabled;
        if (value() < 50)
            e |= StepUpEnabled;
        return e;
    }
};

// A field of at most `hossz` digits; leaving it applies `kilepes` to its text.
QLineEdit *SzamMezo(const QString &nev, int hossz, QString (*kilepes)(const QString &), QWidget *szulo)
{
    auto *e = new QLineEdit(szulo);
    e->setObjectName(nev);
    e->setMaxLength(hossz);
    // With hossz 3 the pattern is ^[0-9]{0,3}$, so an empty field is accepted as well. What an
    // empty or short text turns into is left to kilepes when editing ends.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^[0-9]{0,%1}$"_s.arg(hossz)), e));
    // The field is wide enough for hossz+1 zeros plus padding.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(u'0') * (hossz + 1) + 16);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e, kilepes] { e->setText(kilepes(e->text())); });
    return e;
}

QComboBox *Lista(const QString &nev, QWidget *szulo)
{
    auto *c = new QComboBox(szulo);
    c->setObjectName(nev);
    c->setMinimumWidth(280);
    return c;
}

// Selects the entry with that text, or the first one when there is none.
void Kivalasztas(QComboBox *lista, const QString &szoveg)
{
    // findText returns -1 when the text is missing; max with 0 turns that into the first entry.
    lista->setCurrentIndex(std::max(lista->findText(szoveg), 0));
}

} // namespace

TNyomtBeallForm::TNyomtBeallForm(AppContext &context, const NyomtatasiBeallitasok &kezdet, QWidget *parent)
    : TAlapDialog(context, u"NyomtBeallForm"_s, u"Nyomtató beállítások"_s,
                  u"nyomtatasielokep_beallitasok.htm"_s, parent)
{
    auto *racs = new QGridLayout(torzs());
    racs->setContentsMargins(12, 12, 12, 12);
    racs->setHorizontalSpacing(8);
    int sor = 0;
    // Each call puts a label tied to the widget in column 0, spans the widget over columns 1–4
    // left-aligned, and moves to the next row.
    const auto mezo = [&](const QString &felirat, QWidget *w) {
        racs->addWidget(MezoFelirat(felirat, w, torzs()), sor, 0);
        racs->addWidget(w, sor, 1, 1, 4, Qt::AlignLeft);
        ++sor;
    };

    m_nyomtato = Lista(u"NyomtatoCombo"_s, torzs());
    // The default entry comes first, then the system printers, then the PDF printer entry.
    m_nyomtato->addItem(AlapertelmezettFelirat);
    m_nyomtato->addItems(context.nyomtatok().printers());
    m_nyomtato->addItem(PdfNyomtatoNev);
    mezo(u"Nyomtató:"_s, m_nyomtato);
    m_talca = Lista(u"TalcaCombo"_s, torzs());
    mezo(u"Tálca:"_s, m_talca);
    m_duplex = Lista(u"ComboDuplex"_s, torzs());
    m_duplex->addItems(DuplexSzovegek);
    mezo(u"Duplex (kétoldalas) nyomtatás:"_s, m_duplex);
    m_peldanyszam = SzamMezo(u"EditPeldanyszam"_s, 3, &PeldanyszamKilepes, torzs());
    mezo(u"Példányszám:"_s, m_peldanyszam);
    m_felsoMargo = new MargoMezo(torzs());
    m_felsoMargo->setObjectName(u"FelsoMargo"_s);
    mezo(u"Felső margó:"_s, m_felsoMargo);
    m_alsoMargo = new MargoMezo(torzs());
    m_alsoMargo->setObjectName(u"Alsomargo"_s);
    mezo(u"Alsó margó:"_s, m_alsoMargo);

    // An 8-pixel empty row separates the fields from the page-range radios.
    racs->setRowMinimumHeight(sor++, 8);
    const auto radio = [&](const QString &nev, const QString &szoveg) {
        auto *rb = new QRadioButton(szoveg, torzs());
        rb->setObjectName(nev);
        racs->addWidget(rb, sor, 0);
        return rb;
    };
    m_rbOsszes = radio(u"RBOsszes"_s, u"Összes oldal"_s);
    ++sor;
    m_rbAktualis = radio(u"RBAktualis"_s, u"Aktuális oldal"_s);
    ++sor;
    m_rbResz = radio(u"RBResz"_s, u"Rész:"_s);
    m_oldaltol = SzamMezo(u"EditOldaltol"_s, 4, &OldalszamKilepes, torzs());
    m_oldalig = SzamMezo(u"EditOldalig"_s, 4, &OldalszamKilepes, torzs());
    auto *resz = new QHBoxLayout;
    resz->setSpacing(6);
    resz->addWidget(m_oldaltol);
    resz->addWidget(MezoFelirat(u"oldaltól"_s, m_oldaltol, torzs()));
    resz->addSpacing(8);
    resz->addWidget(m_oldalig);
    resz->addWidget(MezoFelirat(u"oldalig"_s, m_oldalig, torzs()));
    resz->addStretch(1);
    racs->addLayout(resz, sor++, 1, 1, 4);
    racs->setRowStretch(sor, 1);
    racs->setColumnStretch(4, 1);

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    connect(ok, &QToolButton::clicked, this, &TNyomtBeallForm::RendbenBtnClick);
    gombsor()->addStretch(1);
    megseGomb();

    // The starting values; the connections after them, so that only the user's edits count.
    Kivalasztas(m_nyomtato, AlapertelmezettCsere(kezdet.nyomtato));
    // The trays are filled for the starting printer before the tray is selected. The combo's text
    // is matched after AlapertelmezettCsere is applied to the stored name.
    talcakFeltoltese(AlapertelmezettCsere(kezdet.talca));
    m_duplex->setCurrentIndex(kezdet.duplex ? 1 : 0);
    m_peldanyszam->setText(QString::number(kezdet.peldany));
    m_felsoMargo->setValue(kezdet.felsoMargo);
    m_alsoMargo->setValue(kezdet.alsoMargo);
    m_oldaltol->setText(kezdet.oldaltol);
    m_oldalig->setText(kezdet.oldalig);
    switch (kezdet.tartomany) {
    case OldalTartomany::Osszes:
        m_rbOsszes->setChecked(true);
        break;
    case OldalTartomany::Aktualis:
        m_rbAktualis->setChecked(true);
        break;
    case OldalTartomany::Resz:
        m_rbResz->setChecked(true);
        break;
    }
    // Sets the page fields' enabled state for the starting range, because the toggled connection
    // is made only afterwards.
    tartomanyAllapot();

    // A new printer refills the trays and looks for AlapertelmezettFelirat among them, falling
    // back to the first entry when it is missing.
    connect(m_nyomtato, &QComboBox::currentIndexChanged, this,
            [this] { talcakFeltoltese(AlapertelmezettFelirat); });
    // Only RBResz is watched. Its toggled signal fires on unchecking as well, so the page fields
    // are disabled when another radio takes over.
    connect(m_rbResz, &QRadioButton::toggled, this, &TNyomtBeallForm::tartomanyAllapot);
    connect(m_felsoMargo, &QSpinBox::valueChanged, this, &TNyomtBeallForm::margoSzerkesztes);
    connect(m_alsoMargo, &QSpinBox::valueChanged, this, &TNyomtBeallForm::margoSzerkesztes);
    m_nyomtato->setFocus();
}

void TNyomtBeallForm::talcakFeltoltese(const QString &talca)
{
    m_talca->clear();
    m_talca->addItems(TalcaFeliratok(context(), m_nyomtato->currentText()));
    Kivalasztas(m_talca, talca);
}

void TNyomtBeallForm::tartomanyAllapot()
{
    const bool resz = m_rbResz->isChecked();
    m_oldaltol->setEnabled(resz);
    m_oldalig->setEnabled(resz);
}

void TNyomtBeallForm::margoSzerkesztes()
{
    // New margins paginate the document again: only the whole of it can be chosen.
    m_rbOsszes->setChecked(true);
    // Nothing in this dialog enables these two radios again after a margin edit.
    m_rbAktualis->setEnabled(false);
    m_rbResz->setEnabled(false);
}

NyomtatasiBeallitasok TNyomtBeallForm::ertekek() const
{
    NyomtatasiBeallitasok e;
    // Both names go through AlapertelmezettCsere, the same call applied to the starting values.
    e.nyomtato = AlapertelmezettCsere(m_nyomtato->currentText());
    e.talca = AlapertelmezettCsere(m_talca->currentText());
    e.duplex = m_duplex->currentIndex() == 1;
    // The copy count goes through the same exit function as the field, so text not yet normalised
    // by editingFinished gives the same count.
    e.peldany = PeldanyszamKilepes(m_peldanyszam->text()).toInt();
    e.felsoMargo = m_felsoMargo->value();
    e.alsoMargo = m_alsoMargo->value();
    // Resz wins over Aktualis, and Osszes is the result both when it is checked and when none is.
    e.tartomany = m_rbResz->isChecked()       ? OldalTartomany::Resz
                  : m_rbAktualis->isChecked() ? OldalTartomany::Aktualis
                                              : OldalTartomany::Osszes;
    e.oldaltol = m_oldaltol->text();
    e.oldalig = m_oldalig->text();
    return e;
}

void TNyomtBeallForm::RendbenBtnClick()
{
    NyomtatasiBeallitasok e = ertekek();
    // Only the page fields and the whole-document choice are written back from the tidied copy;
    // the other controls keep their values.
    RendbenIgazitas(e);
    m_oldaltol->setText(e.oldaltol);
    m_oldalig->setText(e.oldalig);
    // When tidying turned the range into Osszes, the radio follows.
    if (e.tartomany == OldalTartomany::Osszes)
        m_rbOsszes->setChecked(true);
    // The question defaults to No, and any answer but Yes leaves the dialog open for editing.
    if (SzelsosegesMargok(e) &&
        context().uzenetek().question(MargoKerdes, u"Figyelmeztetés"_s, MessageService::Answer::No) !=
            MessageService::Answer::Yes)
        return;
    accept();
}

} // namespace tb
