/*
 * Prints cash vouchers and offers the after-save print prompt. BeallitasBetoltese fills the paper
 * and copy fields from the company settings, and beallitas() merges the fields back together with
 * the colour scheme. Both print paths build their Nyomtatvany from that result. The batch path,
 * KotegesNyomtatas on Rendben, prints the list and order handed over by setLista. The single path,
 * SzimplaBizonylatNyomtatas, prints one voucher. MentesUtaniNyomtatas checks a user setting, the
 * permission and the user's answer before it creates a dialog for one voucher without showing it.
 */
#include "hazipenztarnyomtform.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "jogosultsag.h"
#include "naplolista.h"
#include "previewform.h"
#include "registry.h"
#include "szinsema.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Turns a copy field into a count from 1 to 9; any other text gives 1. For example, an empty field
// gives toInt 0, which becomes 1, and so does "12".
int Peldany(const QLineEdit *mezo)
{
    const int p = mezo->text().toInt();
    return p >= 1 && p <= 9 ? p : 1;
}

} // namespace

THazipenztarnyomtForm::THazipenztarnyomtForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"HazipenztarnyomtForm"_s, u"Pénztárbizonylat nyomtatás"_s,
                  u"hazipenztar_nyomtatas.htm"_s, parent)
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);

    auto *lap = new QGroupBox(u"Lap típusa:"_s, torzs());
    lap->setObjectName(u"LapTipusCsoport"_s);
    auto *lapSor = new QHBoxLayout(lap);
    m_a4 = new QRadioButton(u"A4"_s, lap);
    m_a4->setObjectName(u"RBA4"_s);
    m_a5 = new QRadioButton(u"A5"_s, lap);
    m_a5->setObjectName(u"RBA5"_s);
    lapSor->addWidget(m_a4);
    lapSor->addWidget(m_a5);
    lapSor->addStretch(1);
    layout->addWidget(lap);

    auto *peldanyok = new QGroupBox(u"Példányszám:"_s, torzs());
    auto *racs = new QGridLayout(peldanyok);
    m_bevetelPeldany = peldanyMezo(u"EditBevPLD"_s);
    m_kiadasPeldany = peldanyMezo(u"EditKiaPLD"_s);
    // Each row gets a label whose shortcut jumps to the field, then the field, then the word
    // "példány". The fields were created under torzs() and are reparented to the group here.
    const std::pair<QString, QLineEdit *> sorok[] = {{u"&Bevételi pénztárbizonylat:"_s, m_bevetelPeldany},
                                                     {u"&Kiadási pénztárbizonylat:"_s, m_kiadasPeldany}};
    int sor = 0;
    for (const auto &[felirat, mezo] : sorok) {
        auto *cimke = new QLabel(felirat, peldanyok);
        cimke->setBuddy(mezo);
        mezo->setParent(peldanyok);
        racs->addWidget(cimke, sor, 0);
        racs->addWidget(mezo, sor, 1);
        racs->addWidget(new QLabel(u"példány"_s, peldanyok), sor, 2);
        ++sor;
    }
    racs->setColumnStretch(3, 1);
    layout->addWidget(peldanyok);
    layout->addStretch(1);

    QToolButton *ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(ok, &QToolButton::clicked, this, &THazipenztarnyomtForm::KotegesNyomtatas);
    EnterNavigacioTelepites(this);
}

QLineEdit *THazipenztarnyomtForm::peldanyMezo(const QString &nev)
{
    auto *mezo = new QLineEdit(torzs());
    mezo->setObjectName(nev);
    mezo->setMaxLength(1);
    // The validator accepts one digit from 1 to 9, or nothing. The empty state is allowed while
    // typing and becomes "1" when editing ends.
    mezo->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[1-9]?"_s), mezo));
    mezo->setMaximumWidth(mezo->fontMetrics().horizontalAdvance(u"99"_s) + 16);
    mezo->setAlignment(Qt::AlignRight);
    connect(mezo, &QLineEdit::editingFinished, mezo, [mezo] {
        if (mezo->text().isEmpty())
            mezo->setText(u"1"_s);
    });
    return mezo;
}

void THazipenztarnyomtForm::setLista(const NaploLista *lista, std::vector<std::int32_t> sorrend)
{
    m_lista = lista;
    m_sorrend = std::move(sorrend);
}

void THazipenztarnyomtForm::BeallitasBetoltese()
{
    m_ceg = PenztarbizonylatBeallitasBetoltes(context());
    // Both radio buttons are set explicitly, so exactly one is checked after loading.
    m_a4->setChecked(m_ceg.a4);
    m_a5->setChecked(!m_ceg.a4);
    m_bevetelPeldany->setText(QString::number(m_ceg.bevetelPeldany));
    m_kiadasPeldany->setText(QString::number(m_ceg.kiadasPeldany));
}

PenztarbizonylatBeallitas THazipenztarnyomtForm::beallitas() const
{
    // Starts from the loaded company settings, so values the dialog does not show, such as
    // keszito, pass through unchanged.
    PenztarbizonylatBeallitas b = m_ceg;
    b.a4 = m_a4->isChecked();
    b.bevetelPeldany = Peldany(m_bevetelPeldany);
    b.kiadasPeldany = Peldany(m_kiadasPeldany);
    // The colours are read from the registry on each call, not kept in the dialog.
    const Szinsema szinek = SzinsemaBetoltes(context().registry());
    b.bevetelSzin = szinek.bevetelBizonylat;
    b.kiadasSzin = szinek.kiadasBizonylat;
    return b;
}

void THazipenztarnyomtForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // Only a show requested by the program reloads the settings; a spontaneous show keeps the
    // values typed for this run.
    if (!event->spontaneous()) {
        BeallitasBetoltese();
        if (QWidget *ok = findChild<QWidget *>(u"OKBtn"_s))
            ok->setFocus();
    }
}

void THazipenztarnyomtForm::KotegesNyomtatas()
{
    // Without a list, or with an empty order, nothing is printed and the dialog stays open.
    if (!m_lista || m_sorrend.empty())
        return;
    const PenztarbizonylatBeallitas b = beallitas();
    Nyomtatvany nyomtatvany;
    {
        // The wait cursor covers only building the document, not the preview.
        WaitCursor varakozas(context().cursor());
        nyomtatvany = PenztarbizonylatNyomtatvany(
            context(), PenztarbizonylatokListabol(context(), *m_lista, m_sorrend, b.keszito), b,
            u"Pénztárbizonylat"_s);
    }
    // The dialog closes only when the preview returns true.
    if (NyomtatasiElokep(context(), nyomtatvany, this))
        accept();
}

bool THazipenztarnyomtForm::SzimplaBizonylatNyomtatas(qint64 id, const NaploLista *lista, bool elokep)
{
    // Loads the settings itself, because this path does not require the dialog to have been shown.
    BeallitasBetoltese();
    const PenztarbizonylatBeallitas b = beallitas();
    std::optional<PenztarbizonylatAdat> adat;
    if (lista) {
        // keres gives the voucher's row in the list, which is passed as a one-element order. When
        // the id is not in the list, adat stays empty and the warning below is shown.
        if (const std::optional<qsizetype> sor = lista->keres(id)) {
            const QList<PenztarbizonylatAdat> egy =
                PenztarbizonylatokListabol(context(), *lista, {std::int32_t(*sor)}, b.keszito);
            adat = egy.first();
        }
    } else {
        // Without a list, the voucher is loaded by its id.
        adat = PenztarbizonylatBetoltes(context(), id, b.keszito);
    }
    if (!adat) {
        context().FigyelmeztetoUzenet(
            u"A nyomtatás nem lehetséges, mert a pénztárbizonylat nem található!"_s);
        return false;
    }
    // The document name comes from the voucher type and its serial number.
    const QString nev = BizonylatDokumentumNev(adat->bizonylat.tipus, adat->sorszam);
    Nyomtatvany nyomtatvany = PenztarbizonylatNyomtatvany(context(), {*adat}, b, nev);
    // The preview and the printer get the dialog's parent as their parent, since this path does
    // not show the dialog itself.
    if (elokep)
        NyomtatasiElokep(context(), nyomtatvany, parentWidget());
    else
        Nyomtatas(context(), nyomtatvany, nyomtatvany.Generalas(), QString(), parentWidget());
    return true;
}

void MentesUtaniNyomtatas(AppContext &context, qint64 id, QChar tipus, QWidget *parent)
{
    RegistryStore &registry = context.registry();
    if (!registry.get(beallitas::BizonylatnyomtatasKerdes))
        return;
    // The permission code is the voucher-print function's code with the voucher type character
    // appended.
    const QString jog = funkcio::BizonylatNyomtatas.toString() + tipus;
    if (!JogosultsagEllenorzesCegre(context, jog, context.allapot.AktualisCegID(),
                                    context.allapot.AktualisFelhasznaloID(), true))
        return;
    // Yes is the default answer; any other answer ends here without printing.
    if (context.uzenetek().question(u"Szeretné most kinyomtatni a pénztárbizonylatot?"_s, u"Kérdés"_s,
                                    MessageService::Answer::Yes) != MessageService::Answer::Yes)
        return;
    // The dialog exists only on the stack for this one print and is not shown.
    THazipenztarnyomtForm nyomtatas(context, parent);
    nyomtatas.SzimplaBizonylatNyomtatas(id, nullptr, registry.get(beallitas::NyomtatasiElokep));
}

} // namespace tb
