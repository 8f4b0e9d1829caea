#pragma once

// The main window: the title strip with the version, the open company and the account links,
// the background picture with the first-use notice, and the eight buttons of the daily work.
// Its start-up part logs the user in, chooses and enters the company; closing it asks, reminds
// of backups and closes the connections.

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>

class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace tb {

class AppContext;
class StatusSink;
class TFolyamatbanForm;
class TLinkLabel;

class TMainForm final : public QMainWindow
{
    Q_OBJECT
public:
    // The buttons whose windows belong to other parts of the program.
    enum class Gomb
    {
        Hazipenztar,
        Zaras,
        Grafikon,
        Torzs,
        Beallitas
    };
    using Nyito = std::function<void()>;
    using UjBizonylatNyito = std::function<void(QChar tipus)>;

    explicit TMainForm(AppContext &context, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Installs what a button opens once its permission check passed.
    void setNyito(Gomb gomb, Nyito nyito);
    void setUjBizonylatNyito(UjBizonylatNyito nyito);
    // Runs before exit and before a company change: the automatic backup of the company left.
    void setAutomataMentes(std::function<void(int cegId)> mentes);
    // Runs when the program ends because a restore replaced the company in use or the system:
    // the program is to start again.
    void setUjrainditas(std::function<void()> ujrainditas);

    // Logs the user in, chooses the company and enters it, reporting on `status`. False when the
    // program must end (the reason was shown).
    bool Inditas(StatusSink &status);

    // Enters the company through CegBelepes, with the please-wait window, and shows its name and
    // the links of the current user. False when the entry failed (the company in effect before,
    // if any, stays so).
    bool Cegbelepes(int cegId);
    // The settings applied once per company entry (and again after a reconnection).
    void AlabeallitasokEGYSZERIBetoltese();
    // Shows the company's name (the label's hint) cut with "..." so that it never reaches the title.
    void FeliratCegnevKiirasFrissites();
    // Loads the background picture: `fajl`, else the default picture. False when none loaded.
    bool HatterkepBetoltese(const QString &fajl);

    // After the settings window saved: the first-use notice goes away for good, and the colours,
    // the company name and the settings applied at company entry are taken again.
    void BeallitasokMentese();

    // What the exit flow decided: whether the window may close. Shows the questions.
    bool KilepesEngedelyezes();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *fejlecKeszites();
    QWidget *hatterKeszites();
    QFrame *gombsavKeszites();
    void ElsoMegjelenitesEllenorzesek();
    // The first company, made by the administrator at start-up: its ID, 0 when cancelled.
    int ElsoCegLetrehozasa();
    // The first start of a computer without books (TElsoInditasForm) until a way in succeeds:
    // the first company's ID; 0 when the program is to end, after the restart was asked for
    // (m_ujrainditas) when the books were restored or the workstation joined a server.
    int ElsoInditas();
    void ModulFuggoEljaras();
    void HatterkepValasztas();
    bool jog(QStringView kod);

    void BevetelBtnClick();
    void KiadasBtnClick();
    void HazipenztarRogzitesMeghiv(QChar tipus);
    void gombNyitas(Gomb gomb, QStringView kod);
    void BeallBtnClick();
    void LabelCegValasztasClick();
    void LabelCegKarbClick();
    void LabelUserKarbClick();
    void LabelJelszoModClick();
    void LabelNevjegyClick();

    AppContext &m_context;
    TFolyamatbanForm *m_folyamatban;
    QLabel *m_fejFelirat = nullptr;
    TLinkLabel *m_verzio = nullptr;
    TLinkLabel *m_nevjegy = nullptr;
    QLabel *m_cegnev = nullptr;
    TLinkLabel *m_cegValasztas = nullptr;
    TLinkLabel *m_cegKarb = nullptr;
    TLinkLabel *m_userKarb = nullptr;
    TLinkLabel *m_jelszoMod = nullptr;
    QLabel *m_hatterkep = nullptr;
    QFrame *m_figyelem = nullptr;
    QPixmap *m_kep = nullptr;
    QTimer m_atmeretezes;
    bool m_elsoMegjelenes = true;
    bool m_figyelemElesitve = false;
    bool m_kilepesEldontve = false;
    std::map<Gomb, Nyito> m_nyitok;
    UjBizonylatNyito m_ujBizonylat;
    std::function<void(int)> m_automataMentes;
    std::function<void()> m_ujrainditas;
};

} // namespace tb
