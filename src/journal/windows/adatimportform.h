#pragma once

// The spreadsheet import: a four-page wizard opened from the register for outgoing invoices
// (income vouchers) or incoming invoices (expense vouchers). Page 1 names the file and the rows,
// page 2 maps the columns, page 3 shows what reading found, page 4 previews the rows and writes
// them. The reading and writing are the journal's (adatimport.h); the file is read through a
// spreadsheet reader in a child process.

#include "ablakkonvencio.h"
#include "adatimport.h"
#include "beallitasok.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace tb {

namespace tablazat {
class TablazatOlvaso;
struct Munkalap;
} // namespace tablazat

class TAdatImportForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // `olvaso`: how the file is read (nullptr: the reader program in a child process).
    TAdatImportForm(AppContext &context, beallitas::ImportFajta fajta,
                    std::unique_ptr<tablazat::TablazatOlvaso> olvaso = nullptr, QWidget *parent = nullptr);
    ~TAdatImportForm() override;

    // The page shown, 1 to 4.
    int lap() const;
    const ImportOlvasas &olvasas() const { return m_olvasas; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made (their tab order).
    void fajlLapKeszites();
    void oszlopLapKeszites();
    void ellenorzesLapKeszites();
    void elonezetLapKeszites();
    void gombokKeszitese();
    void beallitasokBetoltese();
    void TallozBtnClick();
    void TovabbBtnClick();
    void VisszaBtnClick();
    bool Lap1Tovabb();
    bool Lap2Tovabb();
    bool Lap3Tovabb();
    void Lap4Tovabb();
    void lapra(int lap);
    void TablazatBeolvasasa();
    void ElonezetToltes();
    void ElsoSorokToltes(const tablazat::Munkalap &lap);
    void ElsoSorokJeloles();
    void ImportFolyamatjelzoAlaphelyzet();
    void sorHatar(QLineEdit *edit);
    void foglalt(bool igen);

    beallitas::ImportFajta m_fajta;
    std::unique_ptr<tablazat::TablazatOlvaso> m_olvaso;
    ImportBeallitas m_beallitas;
    ImportOlvasas m_olvasas;
    bool m_foglalt = false;

    QStackedWidget *m_lapok;
    QLineEdit *m_fajlnev;
    QToolButton *m_tallozBtn;
    QLineEdit *m_induloSor;
    QLineEdit *m_zaroSor;
    QComboBox *m_datum;
    QComboBox *m_partner;
    QComboBox *m_bizonylatszam;
    QComboBox *m_brutto;
    QCheckBox *m_kihagyas;
    QComboBox *m_jogcim;
    QComboBox *m_szoveg;
    QComboBox *m_melleklet;
    QTableWidget *m_elsoSorok;
    QLabel *m_folyamat;
    QPlainTextEdit *m_naplo;
    QLabel *m_elonezetFelirat;
    QTableWidget *m_elonezet;
    QToolButton *m_tovabbBtn;
    QToolButton *m_visszaBtn;
    QToolButton *m_megseBtn;
};

} // namespace tb
