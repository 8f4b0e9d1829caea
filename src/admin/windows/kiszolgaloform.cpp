/*
 * Builds the dialog for a database-server connection. The fields start from the stored connection,
 * and `kapcsolat()` reads them back into a KiszolgaloKapcsolat. The check button and saving both
 * run KapcsolatEllenorzes on those values with the saved password. Both keep the result in m_proba
 * and show its message in the result label. Saving first requires a server name and a role. It
 * asks before keeping settings that failed the trial. It then writes them to the machine or user
 * settings and accepts the dialog.
 */
#include "kiszolgaloform.h"

#include "appcontext.h"
#include "engine.h"
#include "registry.h"
#include "services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Creates a line edit owned by `szulo`, so Qt deletes it with the form, with its object name and
// starting text already set.
QLineEdit *mezo(QWidget *szulo, const QString &nev, const QString &szoveg)
{
    auto *e = new QLineEdit(szoveg, szulo);
    e->setObjectName(nev);
    return e;
}

} // namespace

TKiszolgaloForm::TKiszolgaloForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"KiszolgaloForm"_s, u"Kapcsolódás adatbázis-kiszolgálóhoz"_s, u"cegek.htm"_s,
                  parent)
{
    setMinimumWidth(560);
    // Set by the loader to tell whether a password is stored; it only decides the password field's
    // placeholder.
    bool jelszoMentve = false;
    const KiszolgaloKapcsolat k = KiszolgaloKapcsolatBetoltes(context, &jelszoMentve);

    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(14, 12, 14, 12);
    auto *bevezeto =
        new QLabel(u"Ha a könyveket több gép közösen használja, azok egy PostgreSQL-kiszolgálón "
                   u"vannak. Adja meg a kiszolgáló adatait, amelyeket a kiszolgáló gazdájától kap, "
                   u"majd ellenőrizze a kapcsolatot."_s,
                   torzs());
    bevezeto->setObjectName(u"BevezetoLabel"_s);
    bevezeto->setWordWrap(true);
    layout->addWidget(bevezeto);

    auto *urlap = new QFormLayout;
    m_kiszolgalo = mezo(torzs(), u"EditKiszolgalo"_s, k.kiszolgalo);
    m_port = mezo(torzs(), u"EditPort"_s, QString::number(k.port));
    // The field accepts only whole numbers from 1 to 65535, but it may still be left empty;
    // `kapcsolat()` then reads the port as 0.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_szerepkor = mezo(torzs(), u"EditSzerepkor"_s, k.szerepkor);
    // The stored password is never shown: typing one replaces it.
    m_jelszo = mezo(torzs(), u"EditJelszo"_s, QString());
    m_jelszo->setEchoMode(QLineEdit::Password);
    if (jelszoMentve)
        m_jelszo->setPlaceholderText(u"(mentve; csak módosításhoz írja be)"_s);
    m_tlsMod = new QComboBox(torzs());
    m_tlsMod->setObjectName(u"ComboTlsMod"_s);
    // Each item shows the mode with its description but carries the bare mode as item data, which
    // is what `kapcsolat()` reads through currentData().
    for (const QString &mod : TlsModok())
        m_tlsMod->addItem(mod + u" – "_s + TlsModLeiras(mod), mod);
    // indexOf gives -1 when the stored mode is not in TlsModok(); the combo then has no current
    // item and `kapcsolat()` reads an empty mode.
    m_tlsMod->setCurrentIndex(int(TlsModok().indexOf(k.tlsMod)));
    m_caFajl = mezo(torzs(), u"EditCaFajl"_s, k.caFajl);
    auto *caSor = new QHBoxLayout;
    caSor->addWidget(m_caFajl, 1);
    auto *caGomb = new QToolButton(torzs());
    caGomb->setObjectName(u"CaFajlBtn"_s);
    caGomb->setText(u"Tallózás…"_s);
    connect(caGomb, &QToolButton::clicked, this, &TKiszolgaloForm::caFajlValasztas);
    caSor->addWidget(caGomb);

    // The label's buddy is always the field, so the &-mnemonic in its text moves focus there even
    // when the row holds a layout, as the CA row does.
    const auto sor = [&](const QString &felirat, QWidget *w, QLayout *l = nullptr) {
        auto *label = new QLabel(felirat, torzs());
        label->setBuddy(w);
        if (l)
            urlap->addRow(label, l);
        else
            urlap->addRow(label, w);
    };
    sor(u"&Kiszolgáló neve vagy címe:"_s, m_kiszolgalo);
    sor(u"&Port:"_s, m_port);
    sor(u"&Szerepkör:"_s, m_szerepkor);
    sor(u"&Jelszó:"_s, m_jelszo);
    sor(u"&Titkosítás (TLS):"_s, m_tlsMod);
    sor(u"&CA-tanúsítvány fájlja:"_s, m_caFajl, caSor);
    layout->addLayout(urlap);

    auto *tlsTipp =
        new QLabel(u"Irodai hálózaton a „verify-full” ajánlott: a kapcsolat titkosított, és a program "
                   u"a kiszolgáló tanúsítványát és nevét is ellenőrzi."_s,
                   torzs());
    tlsTipp->setObjectName(u"TlsTippLabel"_s);
    tlsTipp->setWordWrap(true);
    layout->addWidget(tlsTipp);

    RegistryStore &reg = context.registry();
    m_gepre =
        new QCheckBox(u"Mentés a &gép beállításai közé (a gép minden felhasználójára érvényes)"_s, torzs());
    m_gepre->setObjectName(u"CheckGepre"_s);
    // When the machine store cannot be written the box is disabled, and `mentes` also checks
    // isEnabled, so a disabled box never selects machine saving.
    m_gepre->setEnabled(reg.gepiIrhato());
    layout->addWidget(m_gepre);
    auto *hely = new QLabel(
        reg.gepiIrhato() ? u"Alapértelmezés szerint a kapcsolat csak az Ön felhasználójánál érvényes."_s
                         : u"A gép beállításait ("_s + reg.gepiTarolo() +
                               u") a program nem írhatja: a kapcsolat az Ön felhasználói beállításai közé "
                               u"kerül, és csak Önre érvényes."_s,
        torzs());
    hely->setObjectName(u"MentesHelyeLabel"_s);
    hely->setWordWrap(true);
    layout->addWidget(hely);

    m_eredmeny = new QLabel(torzs());
    m_eredmeny->setObjectName(u"EredmenyLabel"_s);
    m_eredmeny->setWordWrap(true);
    // Selectable so the error text of a failed trial can be copied.
    m_eredmeny->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_eredmeny);
    layout->addStretch(1);

    gomb(
        u"EllenorzesBtn"_s, u"Kapcsolat ellenőrzése"_s, u"[ Alt+E ]"_s, QKeySequence(Qt::ALT | Qt::Key_E),
        [this] { ellenorzes(); }, 160);
    gombsor()->addStretch(1);
    // The button's click runs `mentes`, which accepts the dialog itself, and only after the
    // settings were written.
    connect(okGomb(u"MentesBtn"_s, u"&Mentés"_s), &QToolButton::clicked, this, &TKiszolgaloForm::mentes);
    megseGomb();
    m_kiszolgalo->setFocus();
}

// Text fields are trimmed, but the password is not, since spaces may belong to it; an empty port
// reads as 0 through toInt().
KiszolgaloKapcsolat TKiszolgaloForm::kapcsolat() const
{
    KiszolgaloKapcsolat k;
    k.kiszolgalo = m_kiszolgalo->text().trimmed();
    k.port = m_port->text().toInt();
    k.szerepkor = m_szerepkor->text().trimmed();
    k.jelszo = m_jelszo->text();
    k.tlsMod = m_tlsMod->currentData().toString();
    k.caFajl = m_caFajl->text().trimmed();
    return k;
}

void TKiszolgaloForm::ellenorzes()
{
    WaitCursor varakozas(context().cursor());
    // The form's values go together with the stored password from MentettJelszo; the result stays
    // in m_proba for `utolsoProba()`.
    m_proba = KapcsolatEllenorzes(kapcsolat(), MentettJelszo(context()));
    m_ellenorizve = true;
    m_eredmeny->setText(m_proba.uzenet);
    // A working connection is reported as information, any other state as a warning; the label
    // shows the same text either way.
    if (m_proba.allapot == KapcsolatAllapot::Rendben)
        context().InformaciosUzenet(m_proba.uzenet);
    else
        context().FigyelmeztetoUzenet(m_proba.uzenet);
}

void TKiszolgaloForm::mentes()
{
    const KiszolgaloKapcsolat k = kapcsolat();
    // Server name and role are both required; focus goes to the server name when it is empty,
    // otherwise to the role.
    if (k.kiszolgalo.isEmpty() || k.szerepkor.isEmpty()) {
        context().FigyelmeztetoUzenet(u"Adja meg a kiszolgáló nevét és a szerepkört!"_s);
        (k.kiszolgalo.isEmpty() ? m_kiszolgalo : m_szerepkor)->setFocus();
        return;
    }
    {
        WaitCursor varakozas(context().cursor());
        m_proba = KapcsolatEllenorzes(k, MentettJelszo(context()));
    }
    m_eredmeny->setText(m_proba.uzenet);
    // A successful trial saves without asking; otherwise the question defaults to No, and any
    // answer but Yes leaves the dialog open without saving.
    if (m_proba.allapot != KapcsolatAllapot::Rendben &&
        context().uzenetek().question(m_proba.uzenet + u"\n\nEnnek ellenére menti a beállításokat?"_s,
                                      u"Kérdés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return;
    // Machine saving needs the box both enabled and ticked.
    const bool gepre = m_gepre->isEnabled() && m_gepre->isChecked();
    // The save returns an error text, empty on success; on an error the warning is shown and the
    // dialog stays open.
    if (const QString hiba = KiszolgaloKapcsolatMentes(context(), k, gepre); !hiba.isEmpty()) {
        context().FigyelmeztetoUzenet(hiba);
        return;
    }
    context().InformaciosUzenet(
        (gepre ? u"A kapcsolat a gép beállításai közé került ("_s + context().registry().gepiTarolo() +
                     u"), a gép minden felhasználójára érvényes."_s
               : u"A kapcsolat az Ön felhasználói beállításai közé került, csak Önre érvényes."_s) +
        u"\nA program a kiszolgálón tárolt könyvekkel indul el újra."_s);
    accept();
}

void TKiszolgaloForm::caFajlValasztas()
{
    // The file dialog starts from the current field text; cancelling gives an empty name and
    // leaves the field unchanged.
    const QString fajl = context().fajlDialogus().openFileName(
        this, u"A hitelesítésszolgáltató (CA) tanúsítványa"_s, m_caFajl->text(),
        u"Tanúsítvány (*.crt *.pem);;Minden fájl (*)"_s);
    if (!fajl.isEmpty())
        m_caFajl->setText(fajl);
}

} // namespace tb
