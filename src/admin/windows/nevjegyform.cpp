/*
 * Builds the "Névjegy" dialog: the version, a group with the maker's contacts as clickable links,
 * the computer's name and the server it connects to. The server line switches between a clickable
 * label and an edit field with save and cancel buttons, through `szerkesztes`. A click on the
 * label opens the field only after three checks pass: administrator rights, no connection data
 * given in the command line, and a confirmation. Saving compares the typed text with the current
 * one, writes a new data source into the settings, updates the label and emits `programVegeKell`.
 */
#include "nevjegyform.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "engine.h"
#include "jogosultsag.h"
#include "nevjegy.h"
#include "registry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The tooltip shows the target, and a click opens it through the desktop service. The lambda holds
// `context` by reference, and the connection ends when `szulo` is destroyed.
TLinkLabel *link(QWidget *szulo, const QString &nev, const QString &szoveg, AppContext &context,
                 const QUrl &cel)
{
    auto *l = new TLinkLabel(szoveg, szulo);
    l->setObjectName(nev);
    l->setToolTip(cel.toString());
    QObject::connect(l, &TLinkLabel::clicked, szulo, [&context, cel] { context.asztal().openUrl(cel); });
    return l;
}

// A value label whose text can be selected with the mouse and copied.
QLabel *ertek(QWidget *szulo, const QString &nev, const QString &szoveg)
{
    auto *l = new QLabel(szoveg, szulo);
    l->setObjectName(nev);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TNevjegyForm::TNevjegyForm(AppContext &context, const QString &programNev, const QString &verzio,
                           QWidget *parent, const QStringList &argumentumok)
    : TAlapDialog(context, u"NevjegyForm"_s, u"Névjegy"_s, QString(), parent), m_argumentumok(argumentumok)
{
    fejFelirat()->setText(programNev);
    setMinimumWidth(460);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(14, 12, 14, 12);
    auto *verzioLabel = new QLabel(u"Verziószám: "_s + verzio, torzs());
    verzioLabel->setObjectName(u"LabelVerzio"_s);
    layout->addWidget(verzioLabel);

    auto *keszito = new QGroupBox(u"A programot készítette"_s, torzs());
    keszito->setObjectName(u"GBKeszito"_s);
    auto *k = new QFormLayout(keszito);
    // addRow with a single widget spans both columns, so the bold name heads the group above its
    // labelled rows.
    auto *cegNev = new QLabel(keszito::Nev.toString(), keszito);
    QFont felkover = cegNev->font();
    felkover.setBold(true);
    cegNev->setFont(felkover);
    k->addRow(cegNev);
    k->addRow(u"Postacím:"_s, ertek(keszito, u"LabelPostacim"_s, keszito::Postacim.toString()));
    k->addRow(u"Ügyfélszolgálat:"_s, link(keszito, u"LinkUgyfelszolgalat"_s, u"Kattintson erre a linkre!"_s,
                                          context, QUrl(keszito::UgyfelszolgalatUrl.toString())));
    k->addRow(u"E-mail cím:"_s, link(keszito, u"LinkEmail"_s, keszito::Email.toString(), context,
                                     QUrl(u"mailto:"_s + keszito::Email.toString())));
    k->addRow(u"Weboldal:"_s, link(keszito, u"LinkWeboldal"_s, keszito::Weboldal.toString(), context,
                                   QUrl(keszito::Weboldal.toString())));
    layout->addWidget(keszito);

    auto *gep = new QFormLayout;
    gep->addRow(u"Számítógép neve:"_s,
                ertek(torzs(), u"LabelSzamitogepNev"_s, context.allapot.SzamitogepNev()));
    auto *csatlakozasSor = new QHBoxLayout;
    // The label's text is both what the edit field starts from and what `adatforrasMentes`
    // compares the typed text against.
    m_csatlakozas = new TLinkLabel(CsatlakozasInfo(context.allapot), torzs());
    m_csatlakozas->setObjectName(u"fcLabelCsatlakozasInfo"_s);
    m_csatlakozas->setToolTip(u"A kiszolgáló gép megváltoztatása"_s);
    m_adatforras = new QLineEdit(torzs());
    m_adatforras->setObjectName(u"EditAdatforras"_s);
    m_adatforras->setMaxLength(128);
    m_adatforras->setMinimumWidth(220);
    m_mentes = new QToolButton(torzs());
    m_mentes->setObjectName(u"ButtonSave"_s);
    m_mentes->setToolTip(u"Mentés"_s);
    m_mentes->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_megse = new QToolButton(torzs());
    m_megse->setObjectName(u"ButtonCancel"_s);
    m_megse->setToolTip(u"Mégse"_s);
    m_megse->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    csatlakozasSor->addWidget(m_csatlakozas);
    csatlakozasSor->addWidget(m_adatforras, 1);
    csatlakozasSor->addWidget(m_mentes);
    csatlakozasSor->addWidget(m_megse);
    csatlakozasSor->addStretch(1);
    auto *csatlakozasFelirat = new QLabel(u"Csatlakozik ehhez:"_s, torzs());
    csatlakozasFelirat->setBuddy(m_adatforras);
    gep->addRow(csatlakozasFelirat, csatlakozasSor);
    // The encryption of the connection in force; the embedded books have no connection.
    const ServerLocation &hely = context.allapot.Tarhely();
    // Only a PostgreSQL location gets the encryption row, with its mode and the mode's
    // description.
    if (hely.kind == EngineKind::PostgreSQL)
        gep->addRow(u"Titkosítás:"_s, ertek(torzs(), u"LabelTitkositas"_s,
                                            hely.sslMode + u" – "_s + TlsModLeiras(hely.sslMode)));
    layout->addLayout(gep);
    layout->addStretch(1);
    // Starts in display mode: the label shows, and the field and its two buttons are hidden.
    szerkesztes(false);

    gombsor()->addStretch(1);
    megseGomb(u"BezarBtn"_s, u"Bezárás"_s);
    connect(m_csatlakozas, &TLinkLabel::clicked, this, &TNevjegyForm::csatlakozasKattintas);
    connect(m_mentes, &QToolButton::clicked, this, &TNevjegyForm::adatforrasMentes);
    connect(m_megse, &QToolButton::clicked, this, &TNevjegyForm::adatforrasMegse);
    // Enter in the field saves, just like the save button.
    connect(m_adatforras, &QLineEdit::returnPressed, this, &TNevjegyForm::adatforrasMentes);
}

// The label and the editor are never visible together. On opening, the field gets the label's
// current text, focused and fully selected so typing replaces it. Closing leaves the field's text
// as is, but the next opening copies the label again, so cancelled edits are lost.
void TNevjegyForm::szerkesztes(bool be)
{
    m_csatlakozas->setVisible(!be);
    m_adatforras->setVisible(be);
    m_mentes->setVisible(be);
    m_megse->setVisible(be);
    if (be) {
        m_adatforras->setText(m_csatlakozas->text());
        m_adatforras->setFocus();
        m_adatforras->selectAll();
    }
}

void TNevjegyForm::csatlakozasKattintas()
{
    // The checks run in order: administrator rights first, then connection data given on the
    // command line, and last a question defaulting to No.
    if (!RendszergazdaBelepve(context())) {
        context().FigyelmeztetoUzenet(
            u"A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!"_s);
        return;
    }
    // Uses the command line given to the constructor, by default the program's own arguments.
    if (IkonosParameterezes(m_argumentumok)) {
        context().FigyelmeztetoUzenet(
            u"Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak "
            u"megadva, így a kiszolgáló gép nevét az ikon tulajdonságainál tudja "
            u"szerkeszteni!"_s);
        return;
    }
    if (context().uzenetek().question(
            u"Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?"_s + u"\r\n"_s +
                u"( Helytelen kiszolgáló gép megadása esetén a program nem fog elindulni! )"_s,
            u"Figyelem"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return;
    szerkesztes(true);
}

void TNevjegyForm::adatforrasMegse()
{
    szerkesztes(false);
}

void TNevjegyForm::adatforrasMentes()
{
    // AdatforrasErtelmezes compares the typed text with the label and sorts it into one of three
    // outcomes: unchanged, empty or new.
    const AdatforrasBeiras b = AdatforrasErtelmezes(m_adatforras->text(), m_csatlakozas->text());
    switch (b.eredmeny) {
    case AdatforrasBeiras::Eredmeny::Valtozatlan:
        // Nothing was changed, so the field closes without writing anything.
        szerkesztes(false);
        return;
    case AdatforrasBeiras::Eredmeny::Ures:
        // An empty entry keeps the field open and focused for another try.
        m_adatforras->setFocus();
        context().FigyelmeztetoUzenet(u"Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!"_s);
        return;
    case AdatforrasBeiras::Eredmeny::Uj:
        break;
    }
    // A machine setting that cannot be written has been told; the field stays open.
    if (!context().beallitasok().write(beallitas::Adatforras, b.szoveg))
        return;
    // The label changes only after the setting was written, so it never shows a server that was
    // not stored.
    m_csatlakozas->setText(b.szoveg);
    szerkesztes(false);
    context().InformaciosUzenet(
        u"A beállítások életbelépéséhez indítsa újra a programot!"_s + u"\r\n"_s +
        u"Amennyiben helytelenül adta meg a kiszolgáló gép nevét és a program ezt követően "
        u"nem indul el, úgy futtassa újra a program telepítőjét!"_s);
    // Sent after the restart notice was shown, once the new server is in the settings.
    emit programVegeKell();
}

} // namespace tb
