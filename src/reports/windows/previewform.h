#pragma once

// The print preview "Nyomtatási előkép": shows a document's pages at the remembered zoom, pages
// through them, changes the printer settings for this document, saves it as PDF and prints it.
// A new window is made for every use; its size and zoom live in the per-user settings, so each
// use opens as the previous one was left.

#include "ablakkonvencio.h"
#include "elokep.h"
#include "jelentes.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace tb {

struct Nyomtatvany;

class TPreviewForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TPreviewForm(AppContext &context, Nyomtatvany &nyomtatvany, QWidget *parent = nullptr);

    // The page list the next print uses: "" every page, "3" one page, "2-5" a range.
    void OldalListaBeallitas(const QString &oldalLista) { m_oldalLista = oldalLista; }
    const QString &oldalLista() const { return m_oldalLista; }

    const TordeltJelentes &oldalak() const { return m_oldalak; }
    int oldalSzam() const { return int(m_oldalak.oldalak.size()); }
    // The page on screen, from 1.
    int aktualisOldal() const { return m_aktualis + 1; }
    const Zoom &zoom() const { return m_zoom; }
    // The percentage of the paper's real size at which the page shows now.
    double hatalyosSzazalek() const;

    void ElsoOldal() { lapozas(0); }
    void EloreLapoz() { lapozas(m_aktualis - 1); }
    void HatraLapoz() { lapozas(m_aktualis + 1); }
    void UtolsoOldal() { lapozas(oldalSzam() - 1); }
    void IgazitHossz() { zoomBeallitas({ZoomMod::EgeszOldal, m_zoom.szazalek}); }
    void IgazitSzel() { zoomBeallitas({ZoomMod::OldalSzelesseg, m_zoom.szazalek}); }
    void Nagyit() { zoomBeallitas(Nagyitas(m_zoom, hatalyosSzazalek())); }
    void Kicsinyit() { zoomBeallitas(Kicsinyites(m_zoom, hatalyosSzazalek())); }
    // The printer settings window; its values go into the document and the page list.
    void Beallitasok();
    // Saves the pages as a PDF file; the preview stays open.
    void PdfKeszites();
    // Prints the pages; the window closes with OK when every send was accepted.
    void Nyomtat();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void oldalGeneralas();
    void lapozas(int index);
    void zoomBeallitas(const Zoom &zoom);
    void megjelenites();

    Nyomtatvany &m_nyomtatvany;
    TordeltJelentes m_oldalak;
    QString m_oldalLista;
    int m_aktualis = 0;
    Zoom m_zoom;
    bool m_megjelent = false;
    bool m_nyomtatas = false;

    QScrollArea *m_nezo;
    QLabel *m_lap;
    QLabel *m_oldalszam;
    QToolButton *m_nyomtatasBtn;
};

// Shows the document in a new preview window; true when it was printed from there.
bool NyomtatasiElokep(AppContext &context, Nyomtatvany &nyomtatvany, QWidget *parent = nullptr);

} // namespace tb
