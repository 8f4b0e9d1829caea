/*
 * Builds the user account editor: login, full name, password twice, "Jelszó nélkül" and the right
 * to change one's own password freely. Loading fills the fields and keeps the change counter;
 * m_teljesSzerkesztes decides whether login, full name and that right can be edited at all. Saving
 * trims the names, passes everything as a FelhasznaloUrlap to FelhasznaloEllenorzes and
 * FelhasznaloRogzites, and then writes the password right in a separate step.
 */
#include "felhasznalokmodform.h"

#include "appcontext.h"
#include "felhasznalok.h"
#include "schema.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Makes a labelled line edit of at most `hossz` characters, masked when `jelszo` is set; the
// label's buddy makes the label's mnemonic focus the field.
QLineEdit *mezo(QWidget *szulo, QFormLayout *urlap, const QString &felirat, const QString &nev, int hossz,
                bool jelszo = false)
{
    auto *edit = new QLineEdit(szulo);
    edit->setObjectName(nev);
    edit->setMaxLength(hossz);
    if (jelszo)
        edit->setEchoMode(QLineEdit::Password);
    auto *label = new QLabel(felirat, szulo);
    label->setBuddy(edit);
    urlap->addRow(label, edit);
    return edit;
}

} // namespace

TFelhasznalokModForm::TFelhasznalokModForm(AppContext &context, int id, QWidget *parent)
    : TAlapDialog(context, u"FelhasznalokModForm"_s,
                  id == 0 ? u"Új felhasználói fiók rögzítése"_s : u"Felhasználói fiók módosítása"_s,
                  u"felhasznalok_rogzites.htm"_s, parent),
      m_id(id)
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);
    auto *urlap = new QFormLayout;
    m_login = mezo(torzs(), urlap, u"Felhasználónév:"_s, u"DBLoginname"_s, schema::LoginNevHossz);
    m_teljesNev = mezo(torzs(), urlap, u"Teljes név:"_s, u"DBFullname"_s, 50);
    m_jelszo = mezo(torzs(), urlap, u"Jelszó:"_s, u"DBPassword"_s, schema::JelszoHossz, true);
    m_jelszoIsmet =
        mezo(torzs(), urlap, u"Jelszó ismételt megadása:"_s, u"IsmetPassword"_s, schema::JelszoHossz, true);
    m_login->setMinimumWidth(260);
    // The stored password is never shown, so empty fields mean "unchanged"; an existing account
    // loses its password only through this box.
    m_jelszoNelkul = new QCheckBox(u"Jelszó nélkül"_s, torzs());
    m_jelszoNelkul->setObjectName(u"CBJelszoNelkul"_s);
    urlap->addRow(QString(), m_jelszoNelkul);
    // Checking the box clears and disables both password fields; unchecking enables them again but
    // leaves them empty.
    connect(m_jelszoNelkul, &QCheckBox::toggled, this, [this](bool nelkul) {
        for (QLineEdit *e : {m_jelszo, m_jelszoIsmet}) {
            if (nelkul)
                e->clear();
            e->setEnabled(!nelkul);
        }
    });
    layout->addLayout(urlap);
    m_jelszoMod = new QCheckBox(u"A jelszót a felhasználó szabadon módosíthatja"_s, torzs());
    m_jelszoMod->setObjectName(u"CBJelszoMod"_s);
    layout->addWidget(m_jelszoMod);
    layout->addStretch(1);

    QString loginNev;
    bool megvan = true;
    if (id == 0) {
        // A new account starts with the free password change allowed.
        m_jelszoMod->setChecked(true);
    } else if (const std::optional<Felhasznalo> f = FelhasznaloBetoltes(context, id)) {
        loginNev = f->loginNev;
        m_login->setText(f->loginNev);
        m_teljesNev->setText(f->teljesNev);
        m_buildNo = f->buildNo;
        // Only the password's hash is stored, so the fields open empty: left empty, they keep
        // the current password.
        for (QLineEdit *e : {m_jelszo, m_jelszoIsmet})
            e->setPlaceholderText(u"változatlan"_s);
        // The stored right is read for an existing account into its box.
        m_jelszoMod->setChecked(JelszoSzabadonModosithato(context, id));
    } else {
        megvan = false;
        toroltTetelBezaras(u"Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!"_s);
    }
    // The box is shown only for an existing account that was found, since a new account has no
    // current password to lose.
    m_jelszoNelkul->setVisible(id != 0 && megvan);
    // Full editing needs the logged-in user to be the administrator by ID, and the edited account
    // not to be the administrator by name.
    m_teljesSzerkesztes =
        !RendszergazdaNev(loginNev) && context.allapot.AktualisFelhasznaloID() == RendszergazdaID;
    m_login->setEnabled(m_teljesSzerkesztes);
    m_teljesNev->setEnabled(m_teljesSzerkesztes);
    m_jelszoMod->setVisible(m_teljesSzerkesztes);

    m_mentesGomb = okGomb(u"MentesBtn"_s, u"&Mentés"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(m_mentesGomb, &QToolButton::clicked, this, &TFelhasznalokModForm::mentes);
    // The focus goes to the first field the user may change.
    if (m_teljesSzerkesztes)
        m_login->setFocus();
    else
        m_jelszo->setFocus();
}

void TFelhasznalokModForm::mentes()
{
    m_mentesGomb->setFocus();
    FelhasznaloUrlap urlap;
    urlap.id = m_id;
    urlap.loginNev = m_login->text().trimmed();
    urlap.teljesNev = m_teljesNev->text().trimmed();
    // The passwords are taken as typed, unlike the names, which are trimmed.
    urlap.jelszo = m_jelszo->text();
    urlap.jelszoIsmet = m_jelszoIsmet->text();
    urlap.betoltottBuildNo = m_buildNo;
    urlap.jelszoNelkul = m_jelszoNelkul->isChecked();
    m_login->setText(urlap.loginNev);
    m_teljesNev->setText(urlap.teljesNev);

    int buildNo = 0;
    // On an error the dialog stays open; the login, full name or repeated password field gets the
    // focus when the error names it, other errors leave it on the save button.
    if (const std::optional<FelhasznaloHiba> hiba = FelhasznaloEllenorzes(context(), urlap, &buildNo)) {
        if (hiba->mezo == FelhasznaloMezo::LoginNev)
            m_login->setFocus();
        else if (hiba->mezo == FelhasznaloMezo::TeljesNev)
            m_teljesNev->setFocus();
        else if (hiba->mezo == FelhasznaloMezo::JelszoIsmet)
            m_jelszoIsmet->setFocus();
        context().FigyelmeztetoUzenet(hiba->uzenet);
        return;
    }
    // An ID of 0 leaves the dialog open.
    const int id = FelhasznaloRogzites(context(), urlap, buildNo);
    if (id == 0)
        return;
    m_mentettId = id;
    // The right is written only when its box was editable; a failure here only warns, because the
    // account is already saved and the dialog is still accepted.
    if (m_teljesSzerkesztes && !JelszoModositasMentes(context(), id, m_jelszoMod->isChecked()))
        context().FigyelmeztetoUzenet(
            u"A jelszó módosításra vonatkozó jogosultság elmentése nem sikerült!"_s);
    accept();
}

} // namespace tb
