/*
 * Builds one dialog holding both a password panel and a company list, showing only the panel of
 * the chosen mode. In company mode the list holds the companies the current user may enter, with
 * the last used one preselected. In login mode the last login name is filled in. The OK button and
 * a double-click on a company both go to RendbenActExecute. It validates the input, reports a
 * failure while keeping the dialog open, and on success stores the choice and accepts.
 */
#include "bejelentkezesform.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "bejelentkezes.h"
#include "jogosultsag.h"
#include "registry.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Maximum number of characters in both the login name and the password field.
constexpr int MezoHossz = 30;

} // namespace

TBejelentkezesForm::TBejelentkezesForm(AppContext &context, Mod mod, QWidget *parent)
    : TAlapDialog(context, u"BejelentkezesForm"_s,
                  mod == Mod::Felhasznalok ? u"Bejelentkezés"_s : u"Cég kiválasztása"_s, QString(), parent),
      m_mod(mod)
{
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(24, 16, 24, 16);

    m_jelszoPanel = new QWidget(torzs());
    m_jelszoPanel->setObjectName(u"JelszoPanel"_s);
    auto *form = new QFormLayout(m_jelszoPanel);
    m_login = new QLineEdit(m_jelszoPanel);
    m_login->setObjectName(u"EditLogin"_s);
    m_login->setMaxLength(MezoHossz);
    auto *loginLabel = new QLabel(u"&Felhasználónév:"_s, m_jelszoPanel);
    loginLabel->setBuddy(m_login);
    form->addRow(loginLabel, m_login);
    m_jelszo = new QLineEdit(m_jelszoPanel);
    m_jelszo->setObjectName(u"EditPassword"_s);
    m_jelszo->setMaxLength(MezoHossz);
    m_jelszo->setEchoMode(QLineEdit::Password);
    auto *jelszoLabel = new QLabel(u"&Jelszó:"_s, m_jelszoPanel);
    jelszoLabel->setBuddy(m_jelszo);
    form->addRow(jelszoLabel, m_jelszo);
    layout->addWidget(m_jelszoPanel);

    m_cegvalPanel = new QWidget(torzs());
    m_cegvalPanel->setObjectName(u"CegvalPanel"_s);
    auto *cegLayout = new QVBoxLayout(m_cegvalPanel);
    cegLayout->setContentsMargins(0, 0, 0, 0);
    m_cegek = new QListWidget(m_cegvalPanel);
    m_cegek->setObjectName(u"CegekLista"_s);
    auto *cegLabel = new QLabel(u"&Cégek listája:"_s, m_cegvalPanel);
    cegLabel->setBuddy(m_cegek);
    cegLayout->addWidget(cegLabel);
    cegLayout->addWidget(m_cegek);
    layout->addWidget(m_cegvalPanel);
    // A double-click on a company acts as pressing OK, with the same checks.
    connect(m_cegek, &QListWidget::itemDoubleClicked, this, &TBejelentkezesForm::RendbenActExecute);

    gombsor()->addStretch();
    m_ok = okGomb(u"OKBtn"_s, u"&Rendben"_s);
    connect(m_ok, &QToolButton::clicked, this, &TBejelentkezesForm::RendbenActExecute);
    megseGomb();

    m_jelszoPanel->setVisible(m_mod == Mod::Felhasznalok);
    m_cegvalPanel->setVisible(m_mod == Mod::Cegek);
    if (m_mod == Mod::Cegek) {
        // If no listed id matches the remembered one, no item is current, and OK then warns until
        // one is picked.
        const int utolso = context.beallitasok().get(beallitas::LegutolsoCeg);
        for (const auto &[id, nev] : EngedelyezettCegek(context, context.allapot.AktualisFelhasznaloID())) {
            auto *item = new QListWidgetItem(nev, m_cegek);
            // The company id is kept in UserRole and read back in RendbenActExecute.
            item->setData(Qt::UserRole, id);
            if (id == utolso)
                m_cegek->setCurrentItem(item);
        }
    } else {
        m_login->setText(context.beallitasok().read(beallitas::LegutolsoFelhasznalo));
    }
    resize(420, m_mod == Mod::Cegek ? 380 : 240);
}

void TBejelentkezesForm::showEvent(QShowEvent *event)
{
    TAlapDialog::showEvent(event);
    // In login mode the name is usually prefilled, so the cursor goes straight to the password.
    if (m_mod == Mod::Cegek)
        m_cegek->setFocus();
    else
        m_jelszo->setFocus();
}

void TBejelentkezesForm::RendbenActExecute()
{
    m_ok->setFocus();
    AppContext &ctx = context();
    if (m_mod == Mod::Cegek) {
        const QListWidgetItem *item = m_cegek->currentItem();
        // With no current item the id is 0, which falls into the same warning as an invalid id.
        const int id = item ? item->data(Qt::UserRole).toInt() : 0;
        if (id <= 0) {
            ctx.FigyelmeztetoUzenet(u"Kérem, válasszon ki egy céget!"_s);
            return;
        }
        // A refused entry returns without accepting, so the dialog stays open for another choice.
        if (!JogosultsagEllenorzesCegre(ctx, funkcio::CegBelepes, id, ctx.allapot.AktualisFelhasznaloID(),
                                        false))
            return;
        m_valasztottCeg = id;
        // The company is remembered only after the permission check passed.
        ctx.beallitasok().set(beallitas::LegutolsoCeg, id);
        accept();
        return;
    }
    const std::optional<Felhasznalo> f = Bejelentkezes(ctx, m_login->text(), m_jelszo->text());
    if (!f) {
        // After a failed login the cursor returns to the name and the dialog stays open.
        m_login->setFocus();
        ctx.FigyelmeztetoUzenet(u"A felhasználónév és jelszó páros nem megfelelő!"_s);
        return;
    }
    Bejelentkeztet(ctx, *f);
    // The name is stored exactly as typed, and only after a successful login.
    ctx.beallitasok().write(beallitas::LegutolsoFelhasznalo, m_login->text());
    accept();
}

} // namespace tb
