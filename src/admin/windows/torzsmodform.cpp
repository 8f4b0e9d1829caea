/*
 * Edits one master-data item in a dialog. The constructor builds a panel for every category but
 * shows only the one matching the given table, and keeps pointers to that panel's fields. With a
 * nonzero ID it fills the fields from the stored item, or schedules a warning and close when the
 * item is gone. mentes reads the fields, runs the check, which supplies a build number, then
 * saves. Only a nonzero saved ID accepts the dialog.
 */
#include "torzsmodform.h"

#include "appcontext.h"
#include "schema.h"
#include "torzsadatok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const TorzsKategoria &kategoria(const QString &tabla)
{
    // An unknown table falls back to the first category, so the constructor always has a category;
    // the base-class call and the member both receive a reference to the same entry.
    const TorzsKategoria *k = TorzsKategoriaTablabol(tabla);
    return k ? *k : TorzsKategoriak().first();
}

QString cim(const QString &egyesSzam, int id)
{
    if (id == 0)
        return u"Új "_s + egyesSzam + u" rögzítése"_s;
    return egyesSzam + u" módosítása"_s;
}

} // namespace

TTorzsModForm::TTorzsModForm(AppContext &context, const QString &tabla, const QString &egyesSzam, int id,
                             QWidget *parent)
    : TAlapDialog(context, u"TorzsModForm"_s, cim(egyesSzam, id), kategoria(tabla).sugoTema, parent),
      m_kategoria(kategoria(tabla)), m_id(id)
{
    // Opens centred over the list window every time.
    setPozicioMemoria(false);
    auto *layout = new QVBoxLayout(torzs());
    layout->setContentsMargins(12, 12, 12, 12);
    for (const TorzsKategoria &k : TorzsKategoriak()) {
        auto *panel = new QWidget(torzs());
        panel->setObjectName(k.tabla + u"Panel"_s);
        auto *urlap = new QFormLayout(panel);
        urlap->setContentsMargins(0, 0, 0, 0);
        auto *nev = new QLineEdit(panel);
        nev->setObjectName(u"DB"_s + k.tabla + u"Megnevezes"_s);
        nev->setMaxLength(k.nevHossz);
        // Long names get a wider field: a length of 60 gives 380 pixels, while 50 or less gives
        // 200.
        nev->setMinimumWidth(k.nevHossz > 50 ? 380 : 200);
        auto *nevFelirat = new QLabel(k.nevMezo, panel);
        nevFelirat->setBuddy(nev);
        urlap->addRow(nevFelirat, nev);
        auto *alap = new QCheckBox(u"Alapértelmezett felajánlásnak kijelöl"_s, panel);
        alap->setObjectName(u"CB"_s + k.tabla + u"Alapertelmezett"_s);
        urlap->addRow(QString(), alap);
        auto *hely = new QComboBox(panel);
        hely->setObjectName(k.tabla + u"Felajanlas"_s);
        hely->addItems(FelajanlasSzovegek());
        auto *helyFelirat = new QLabel(u"Felajánlás helye:"_s, panel);
        helyFelirat->setBuddy(hely);
        urlap->addRow(helyFelirat, hely);
        QLineEdit *szamla = nullptr;
        if (FokonyviSzamos(k)) {
            szamla = new QLineEdit(panel);
            szamla->setObjectName(u"DB"_s + k.tabla + u"FokonyviSzam"_s);
            // For every category that has the account field, its maximum length comes from the
            // FOKONYVISZAM column of the Jogcim schema.
            szamla->setMaxLength(schema::Jogcim().column(u"FOKONYVISZAM"_s)->length);
            auto *szamlaFelirat = new QLabel(u"Főkönyvi számla:"_s, panel);
            szamlaFelirat->setBuddy(szamla);
            urlap->addRow(szamlaFelirat, szamla);
        }
        layout->addWidget(panel);
        // Panels are matched to the category by address, which works because kategoria returns a
        // reference into TorzsKategoriak itself. Only the matching panel is visible and feeds the
        // member pointers.
        const bool sajat = &k == &m_kategoria;
        panel->setVisible(sajat);
        if (sajat) {
            m_nev = nev;
            m_alapertelmezett = alap;
            m_felajanlas = hely;
            m_fokonyviSzam = szamla;
        }
    }
    layout->addStretch(1);

    m_mentesGomb = okGomb(u"MentesBtn"_s, u"&Mentés"_s);
    gombsor()->addStretch(1);
    megseGomb();
    connect(m_mentesGomb, &QToolButton::clicked, this, &TTorzsModForm::mentes);

    // New items start at the first offer place.
    m_felajanlas->setCurrentIndex(0);
    if (id != 0) {
        if (const std::optional<TorzsTetel> t = TorzsTetelBetoltes(context, m_kategoria, id)) {
            m_nev->setText(t->megnevezes);
            m_felajanlas->setCurrentIndex(FelajanlasIndex(t->tipus));
            m_alapertelmezett->setChecked(t->alapertelmezett);
            if (m_fokonyviSzam)
                m_fokonyviSzam->setText(t->fokonyviSzam);
            // The loaded build number goes to the check in mentes as betoltottBuildNo.
            m_buildNo = t->buildNo;
        } else {
            // The message is only stored here; TAlapDialog shows it after the window appears and
            // then closes the window as Rejected.
            toroltTetelBezaras(u"Ezt a tételt egy másik felhasználó törölte a rendszerből!"_s);
        }
    }
    m_nev->setFocus();
    adjustSize();
}

void TTorzsModForm::mentes()
{
    m_mentesGomb->setFocus();
    TorzsUrlap urlap;
    urlap.id = m_id;
    // The name is normalised before the check and written back into the field, so the user sees
    // the checked form even when the check fails.
    urlap.megnevezes = TorzsNevNormalizalas(m_nev->text());
    urlap.felajanlas = m_felajanlas->currentIndex();
    urlap.alapertelmezett = m_alapertelmezett->isChecked();
    urlap.betoltottBuildNo = m_buildNo;
    if (m_fokonyviSzam)
        urlap.fokonyviSzam = m_fokonyviSzam->text().trimmed();
    m_nev->setText(urlap.megnevezes);

    int buildNo = 0;
    // Only Rendben goes on to the save. A name error puts the focus back on the name field, and
    // any other error keeps the window open as it is. buildNo is filled by the check and handed to
    // the save.
    switch (TorzsadatEllenorzes(context(), m_kategoria, urlap, &buildNo)) {
    case TorzsEllenorzes::NevHiba:
        m_nev->setFocus();
        return;
    case TorzsEllenorzes::Hiba:
        return;
    case TorzsEllenorzes::Rendben:
        break;
    }
    const int id = TorzsadatMentes(context(), m_kategoria, urlap, buildNo);
    // A saved ID of 0 means the save did not happen, and the window stays open.
    if (id == 0)
        return;
    m_mentettId = id;
    accept();
}

} // namespace tb
