"""The flows: what a person does with the installed program, and what they find afterwards."""

import configparser
import datetime
import glob
import os
import re
import subprocess
import time

import openpyxl

import pyatspi

import kezelo as k_
from munkamenet import PROGRAM
from kezelo import beir, billentyu, gepel, gomb, kattint, keres, mezo, szoveg

FOABLAK = "KORVELLINE Tallerbox"
CEGNEV = "Élet Őrző Kft."


class Folyamat:
    def __init__(self, fuggveny, idokorlat, gepi_beallitasok):
        self.fuggveny = fuggveny
        self.idokorlat = idokorlat
        self.gepi_beallitasok = gepi_beallitasok


FOLYAMATOK = {}


def folyamat(nev, idokorlat=240, gepi_beallitasok=None):
    def bejegyez(f):
        FOLYAMATOK[nev] = Folyamat(f, idokorlat, gepi_beallitasok)
        return f
    return bejegyez


class Kornyezet:
    """One flow's program and the places where its user finds the results."""

    def __init__(self, mm, etc):
        self.mm = mm
        self.etc = etc
        self.app = None
        self.adatmappa = os.path.join(mm.home, ".local/share/KORVELLINE/Tallerbox")
        self.beallitasfajl = os.path.join(mm.home, ".config/KORVELLINE/Tallerbox.conf")
        self.kilepesi_uzenetek = []
        self.hibak = []

    def ellenoriz(self, feltetel, uzenet):
        """A check whose failure does not stop the flow: the flow goes on to its other checks
        and fails at its end with every such failure."""
        if not feltetel:
            print("desktop: FAILED CHECK: %s" % uzenet, flush=True)
            self.hibak.append(uzenet)

    def kep(self, nev, ablak_=None):
        """A screenshot into the output folder: the screen, or the window ABLAK_ alone."""
        kep = self.mm.kepernyokep(nev)
        if kep and ablak_ is not None:
            x, y, w, h = k_.terulet(ablak_)
            subprocess.run(["convert", kep, "-crop", "%dx%d+%d+%d" % (w, h, max(x, 0), max(y, 0)), "+repage", kep],
                           check=False, timeout=30)
        return kep

    # ---- the program ------------------------------------------------------------------
    def indit(self, *args):
        self.mm.program_indit(*args)
        self.app = k_.program()
        return self.app

    def ablak(self, nev, **kw):
        try:
            return k_.ablak(self.app, nev, **kw)
        except k_.NincsMeg:
            self._leall_e()
            raise

    def _leall_e(self):
        if not self.mm.program_fut():
            raise AssertionError("the program ended (status %s); its output:\n%s"
                                 % (self.mm.program.returncode, open(self.mm.program_napló).read()))

    def uzenet(self, reszlet, mp=k_.VARAKOZAS):
        """The shown message box whose text contains RESZLET: (window, title, text)."""
        hatarido = time.monotonic() + mp
        while True:
            for w in k_.ablakok(self.app):
                if w.getRole() == pyatspi.ROLE_ALERT:
                    t = "\n".join(szoveg(a) for a in k_.mind(w, pyatspi.ROLE_LABEL))
                    if reszlet in t:
                        return w, w.name, t
            if time.monotonic() > hatarido:
                self._leall_e()
                raise AssertionError("no message saying '%s'; shown: %s" % (reszlet, k_.uzenetek(self.app)))
            time.sleep(0.3)

    def valasz(self, reszlet, gombfelirat, mp=k_.VARAKOZAS):
        """Answers the message box containing RESZLET with the button GOMBFELIRAT; its text."""
        w, _, t = self.uzenet(reszlet, mp)
        kattint(gomb(w, gombfelirat))
        k_.var(lambda: not k_.latszik(w) or w not in k_.ablakok(self.app), 10, "the message to close")
        return t

    def nincs_uzenet(self):
        u = k_.uzenetek(self.app)
        assert not u, "unexpected messages: %s" % u

    def kilepes(self, mp=120):
        """Exits as a person does: "Kilépés", "Igen"; waits for the program to end."""
        self.kilepesi_uzenetek = []
        fo = self.ablak(FOABLAK)
        kattint(gomb(fo, "Kilépés"))
        self.valasz("Biztos benne, hogy ki szeretne lépni a programból?", "Igen")
        hatarido = time.monotonic() + mp
        while self.mm.program_fut():
            # A reminder or a warning at exit is answered, and kept for the checks.
            for w in k_.ablakok(self.app) if self.mm.program_fut() else []:
                if w.getRole() == pyatspi.ROLE_ALERT:
                    t = "\n".join(szoveg(a) for a in k_.mind(w, pyatspi.ROLE_LABEL))
                    self.kilepesi_uzenetek.append(t)
                    for f in ("Nem", "OK"):
                        try:
                            kattint(gomb(w, f, mp=0))
                            break
                        except k_.NincsMeg:
                            pass
            if time.monotonic() > hatarido:
                raise AssertionError("the program did not end after 'Kilépés'")
            time.sleep(0.5)
        return self.mm.program.returncode

    # ---- where the user finds the results ----------------------------------------------
    def rendszer_db(self):
        return os.path.join(self.adatmappa, "KORVELLINE", "kv_tallerbox_rendszer.sqlite")

    def ceg_dbk(self):
        return sorted(p for p in glob.glob(os.path.join(self.adatmappa, "KORVELLINE", "*.sqlite"))
                      if not p.endswith("kv_tallerbox_rendszer.sqlite"))

    def sql(self, db, lekerdezes):
        """Rows of a query run by the sqlite3 tool on a database file, as lists of texts."""
        r = subprocess.run(["sqlite3", "-readonly", "-separator", "\t", db, lekerdezes],
                           capture_output=True, text=True, timeout=60)
        assert r.returncode == 0, "sqlite3 %s: %s" % (db, r.stderr)
        return [sor.split("\t") for sor in r.stdout.splitlines()]

    def beallitasok(self):
        """The user's settings file as the program left it (section -> key -> value)."""
        c = configparser.RawConfigParser(strict=False, interpolation=None)
        c.optionxform = str
        if os.path.exists(self.beallitasfajl):
            c.read(self.beallitasfajl, encoding="utf-8")
        return c

    def fa_mentese(self, nev):
        if self.app is None:
            return
        try:
            with open(os.path.join(self.mm.kimenet, nev), "w", encoding="utf-8") as f:
                f.write(k_.fa(self.app))
        except Exception as e:  # the program may be gone
            print("desktop: no accessibility tree: %s" % e)


# ---- what a person sees ---------------------------------------------------------------------
def qt_kulcs(nyers):
    """A key of a Qt settings file as the program meant it ("%E1" and "%U0151" are letters)."""
    return re.sub(r"%U([0-9A-Fa-f]{4})|%([0-9A-Fa-f]{2})",
                  lambda m: chr(int(m.group(1) or m.group(2), 16)), nyers)


def felhasznaloi_beallitas(k, szakasz, kulcs):
    """A value of the user's settings file, or None."""
    c = k.beallitasok()
    for sz in c.sections():
        if qt_kulcs(sz) == szakasz:
            for kk, v in c.items(sz):
                if qt_kulcs(kk) == kulcs:
                    return v
    return None


def szelek_tiszták(k, acc, leiras):
    """The control's text is not cut at its top or bottom edge: on a screenshot, the top and the
    bottom pixel rows of its rectangle hold only the background (one colour). A text too high for
    its rectangle is drawn over both edges (capital accents cut off at the top)."""
    x, y, w, h = k_.terulet(acc)
    assert w > 0 and h > 0, "%s is not on the screen" % leiras
    kep = k.mm.kepernyokep("fejlec-ellenorzes")
    assert kep, "no screenshot"
    hibak = []
    for sor, hol in ((y, "top"), (y + h - 1, "bottom")):
        r = subprocess.run(["convert", kep, "-crop", "%dx1+%d+%d" % (w, x, sor), "+repage", "-format", "%k", "info:"],
                           capture_output=True, text=True, timeout=30)
        assert r.returncode == 0, r.stderr
        if int(r.stdout.strip() or 0) > 1:
            hibak.append(hol)
    os.remove(kep)
    assert not hibak, ("%s: the text '%s' is cut off at the %s edge of its %dx%d rectangle "
                       "(its letters reach the edge)" % (leiras, acc.name, " and ".join(hibak), w, h))


# ---- shared steps ---------------------------------------------------------------------------
ELSO_INDITAS = "Üdvözöljük a Tallerbox házipénztár programban!"


def elso_ceg(k, cegnev=CEGNEV, kep=None):
    """First start: the first-start window explains the three ways in; "Új könyvek ezen a gépen"
    opens the new-company window; the company is named and saved."""
    k.indit()
    elso = k.ablak(ELSO_INDITAS, mp=90)
    for felirat in ("Új könyvek ezen a gépen", "Visszatöltés mentésből", "Kiszolgálón tárolt könyvek"):
        keres(elso, nev=felirat, szerep=pyatspi.ROLE_PUSH_BUTTON)
    if kep:
        k.kep(kep, elso)
    kattint(keres(elso, nev="Új könyvek ezen a gépen", szerep=pyatspi.ROLE_PUSH_BUTTON))
    uj = k.ablak("Új cég rögzítése", mp=90)
    kattint(mezo(uj, "Cég neve:"))
    beir(mezo(uj, "Cég neve:"), cegnev)
    kattint(gomb(uj, "Mentés"))
    return k.ablak(FOABLAK, mp=90)


def bizonylat(k, tipus, nev, jogcim, bizszam, szov, osszeg, nyomtatas="Nem"):
    """A voucher typed in the editor opened by "Bevétel" or "Kiadás" on the main window (or in
    the one open), saved.
    nyomtatas answers the question whether to print it ("Igen" leaves the preview open)."""
    cim = "Új bevétel rögzítése" if tipus == "Bevétel" else "Új kiadás rögzítése"
    if not any(a.name == cim for a in k_.ablakok(k.app)):
        kattint(gomb(k.ablak(FOABLAK), tipus))
    w = k.ablak(cim)
    ugyfel = "Összeg befizetője" if tipus == "Bevétel" else "Összeg átvevője"
    kattint(mezo(w, ugyfel))
    billentyu("ctrl+a")
    mezok = ((ugyfel, nev), ("Jogcím", jogcim), ("Bizonylatszám", bizszam), ("Szöveg", szov), ("Összeg", osszeg))
    for i, (felirat, ertek) in enumerate(mezok):
        if i:
            billentyu("Tab")
        beir(mezo(w, felirat), ertek)
    for felirat, ertek in mezok:
        assert szoveg(mezo(w, felirat)) == ertek, "%s holds %r, typed %r" % (felirat, szoveg(mezo(w, felirat)), ertek)
    kattint(gomb(w, "Mentés"))
    k.valasz("Szeretné most kinyomtatni a pénztárbizonylatot?", nyomtatas)
    if nyomtatas == "Nem":
        k_.var(lambda: cim not in [a.name for a in k_.ablakok(k.app)], 20, "the editor to close")


def nyitas_figyelmeztetessel(k):
    """The first voucher: before the editor the program offers to give the opening balance now;
    the small window takes just that field, and the editor follows."""
    fo = k.ablak(FOABLAK)
    kattint(gomb(fo, "Bevétel"))
    k.valasz("A házipénztár nyitó egyenlegét a Beállítások\\Általános beállítások ablakban adhatja meg!", "Igen")
    nyito = k.ablak("Nyitó egyenleg")
    k.kep("nyito_egyenleg", nyito)
    kattint(mezo(nyito, "Nyitó egyenleg:"))
    billentyu("ctrl+a")
    beir(mezo(nyito, "Nyitó egyenleg:"), "100000")
    kattint(gomb(nyito, "Mentés"))
    return k.ablak("Új bevétel rögzítése")


def pdf_mentese(k, elokep, cel):
    """"PDF készítés" in the preview, the file named in the save dialog; the PDF's text."""
    kattint(gomb(elokep, "PDF készítés"))
    d = k.ablak("PDF fájl mentése")
    kattint(mezo(d, "Fájl neve:"))
    billentyu("ctrl+a")
    beir(mezo(d, "Fájl neve:"), cel)
    billentyu("Return")
    k.valasz("Szeretné most megnyitni a PDF dokumentumot?", "Nem")
    assert os.path.isfile(cel), "no PDF at %s" % cel
    r = subprocess.run(["pdftotext", "-layout", cel, "-"], capture_output=True, text=True, timeout=60)
    assert r.returncode == 0, r.stderr
    return r.stdout


def ceg_rekordok(k):
    dbk = k.ceg_dbk()
    assert len(dbk) == 1, "company databases: %s" % dbk
    return k.sql(dbk[0], "SELECT TIPUS, SORSZAM, BEVETEL, KIADAS, DATUM, UGYFELNEV, JOGCIM1, "
                         "BIZONYLATSZAM1, SZOVEG1, OSSZEG1 FROM PENZMOZGASOK ORDER BY ID")


def ma():
    return time.strftime("%Y-%m-%d")


def ma_hu():
    return time.strftime("%Y.%m.%d.")


NEV_OSZLOPOK = ["Dátum", "Sorszám", "Név", "Jogcím", "Bizonylatszám", "Szöveg", "Bevétel", "Kiadás",
                "Egyenleg", "Kerekítés", "Mell."]


# ---- the flows --------------------------------------------------------------------------------
@folyamat("elso_inditas")
def elso_inditas(k):
    """A new user's first start, up to the first voucher in the company's database."""
    fo = elso_ceg(k, kep="elso_inditas")
    k.kep("foablak", fo)
    # The main window names the company and asks to look at the settings first.
    fejlec = keres(fo, nev=CEGNEV, reszlet=True, szerep=pyatspi.ROLE_LABEL)
    keres(fo, nev="A program használata előtt feltétlen tekintse át a cégre vonatkozó beállításokat a "
                  "Beállítások gombra kattintva!", szerep=pyatspi.ROLE_LABEL)
    szelek_tiszták(k, keres(fo, nev=FOABLAK, szerep=pyatspi.ROLE_LABEL), "the title")
    szerk = nyitas_figyelmeztetessel(k)
    assert "B00001" in " ".join(a.name for a in k_.mind(szerk, pyatspi.ROLE_LABEL)), "no first number shown"
    bizonylat(k, "Bevétel", "Kovács Ágnes", "Pénztár feltöltés", "BF-1", "Első befizetés", "12345")
    assert ceg_rekordok(k) == [["B", "1", "123450000", "0", ma(), "Kovács Ágnes", "Pénztár feltöltés", "BF-1",
                                "Első befizetés", "123450000"]], ceg_rekordok(k)
    # The company name in the header keeps its capital accents.
    assert fejlec.name.startswith(CEGNEV), fejlec.name
    try:
        szelek_tiszták(k, fejlec, "the company name in the main window's header")
    except AssertionError as e:
        k.ellenoriz(False, str(e))
    assert k.kilepes() == 0


def automata_mentesek(mappa):
    return sorted(glob.glob(os.path.join(glob.escape(mappa), "automata_mentés_kv_tallerbox_*.grm")))


def kezelesi_beallitasok(k):
    """"Beállítások" on the main window, then "Kezelési beállítások"."""
    kattint(gomb(k.ablak(FOABLAK), "Beállítások"))
    kattint(gomb(k.ablak("Beállítások"), "Kezelési beállítások"))
    return k.ablak("Kezelési beállítások")


def beallitasok_mentese(k, w):
    kattint(gomb(w, "Mentés"))
    k.nincs_uzenet()
    kattint(gomb(k.ablak("Beállítások"), "Bezárás"))
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK], 20, "the settings window to close")


def mentes_ellenorzese(k, mappa):
    """The exit made today's automatic backup of the company in MAPPA: a database file holding
    the company's vouchers."""
    mentesek = automata_mentesek(mappa)
    assert mentesek, ("no automatic backup in %s after the exit; messages at exit: %s; the "
                      "folder in the settings: %r" % (mappa, k.kilepesi_uzenetek,
                                                      felhasznaloi_beallitas(k, "Beállítások", "Automatamentés útvonal")))
    assert len(mentesek) == 1 and time.strftime("%Y%m%d") in mentesek[0], mentesek
    sorok = k.sql(mentesek[0], "SELECT UGYFELNEV, OSSZEG1 FROM PENZMOZGASOK ORDER BY ID")
    assert sorok == [["Kovács Ágnes", "123450000"]], sorok


@folyamat("beallitasok_mentes", idokorlat=300)
def beallitasok_mentes(k):
    """"Kezelési beállítások" saved unchanged keeps the backup folder in the data folder, and the
    exit backup is found there; a folder typed in is used from then on."""
    elso_ceg(k)
    nyitas_figyelmeztetessel(k)
    bizonylat(k, "Bevétel", "Kovács Ágnes", "Pénztár feltöltés", "BF-1", "Első befizetés", "12345")
    alap = os.path.join(k.adatmappa, "Automatikus mentés")
    w = kezelesi_beallitasok(k)
    k.kep("kezelesi_beallitasok", w)
    hely = szoveg(mezo(w, "Automatikus biztonsági mentések helye:"))
    k.ellenoriz(hely == alap, "the backup folder shown is %r, not the one in the data folder, %r" % (hely, alap))
    beallitasok_mentese(k, w)
    tarolt = felhasznaloi_beallitas(k, "Beállítások", "Automatamentés útvonal")
    k.ellenoriz(tarolt in (None, alap), "saving unchanged stored the backup folder %r, not %r" % (tarolt, alap))
    assert k.kilepes() == 0
    try:
        mentes_ellenorzese(k, alap)
    except AssertionError as e:
        k.ellenoriz(False, str(e))

    # A folder typed in: the next exit's backup lands there, and the field shows it.
    sajat = os.path.join(k.mm.home, "Mentések")
    os.makedirs(sajat)
    k.indit()
    k.ablak(FOABLAK, mp=90)
    w = kezelesi_beallitasok(k)
    # A click on the field opens the folder chooser; the folder is typed there.
    kattint(mezo(w, "Automatikus biztonsági mentések helye:"))
    valaszto = k.ablak("Automatikus biztonsági mentések helye")
    kattint(mezo(valaszto, "Könyvtár:"))
    billentyu("ctrl+a")
    beir(mezo(valaszto, "Könyvtár:"), sajat)
    # The first Enter goes into the folder typed, the second one chooses it.
    billentyu("Return")
    if valaszto in k_.ablakok(k.app):
        billentyu("Return")
    hely = szoveg(mezo(w, "Automatikus biztonsági mentések helye:"))
    assert hely == sajat, "the field shows %r after choosing %r" % (hely, sajat)
    beallitasok_mentese(k, w)
    assert felhasznaloi_beallitas(k, "Beállítások", "Automatamentés útvonal") == sajat
    assert k.kilepes() == 0
    mentes_ellenorzese(k, sajat)


GEPI_BEALLITASOK = "[General]\nPort=5432\n"


@folyamat("gepi_beallitasok", gepi_beallitasok=GEPI_BEALLITASOK)
def gepi_beallitasok(k):
    """A computer with machine settings (as a workstation joined to a server has): what the user
    changes in the program is kept across a restart."""
    elso_ceg(k)
    w = kezelesi_beallitasok(k)
    nem_navigal = "Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)"
    kattint(keres(w, nev=nem_navigal))
    kilepes_kerdes = keres(w, nev="Programból történő kilépéskor mindig legyen figyelmeztető üzenet")
    assert kilepes_kerdes.getState().contains(pyatspi.STATE_CHECKED)
    beallitasok_mentese(k, w)
    assert k.kilepes() == 0
    k.ellenoriz(felhasznaloi_beallitas(k, "Beállítások", "Navigálás") is not None,
        "the user's settings file has no 'Navigálás' after saving; it holds:\n%s"
        % (open(k.beallitasfajl, encoding="utf-8").read() if os.path.exists(k.beallitasfajl) else "(no file)"))

    k.indit()
    k.ablak(FOABLAK, mp=90)
    w = kezelesi_beallitasok(k)
    valasztott = [r.name for r in k_.mind(w, pyatspi.ROLE_RADIO_BUTTON) if r.getState().contains(pyatspi.STATE_CHECKED)]
    assert valasztott == [nem_navigal], "after a restart the ENTER choice is %s" % valasztott
    kattint(gomb(w, "Mégse"))
    kattint(gomb(k.ablak("Beállítások"), "Bezárás"))
    assert k.kilepes() == 0


def normal(s):
    return s.replace("\xa0", " ")


def racs(w, nev=None):
    """The register's grid (or the table named NEV) as a screen reader has it: header texts and
    rows of cell texts."""
    t = keres(w, nev=nev, szerep=pyatspi.ROLE_TABLE)
    ti = t.queryTable()
    fejlec = [normal(ti.getColumnHeader(c).name) if ti.getColumnHeader(c) else None for c in range(ti.nColumns)]
    sorok = [[normal(ti.getAccessibleAt(r, c).name) for c in range(ti.nColumns)] for r in range(ti.nRows)]
    return fejlec, sorok


def utana(cimkek, felirat, db):
    """The DB label texts after the label FELIRAT (the values a screen reader reads after it)."""
    i = cimkek.index(felirat)
    return cimkek[i + 1:i + 1 + db]


def ket_bizonylat(k):
    """An opening balance of 100 000 Ft, an income of 12 345 Ft and an expense of 2 000 Ft."""
    elso_ceg(k)
    nyitas_figyelmeztetessel(k)
    bizonylat(k, "Bevétel", "Kovács Ágnes", "Pénztár feltöltés", "BF-1", "Első befizetés", "12345")
    bizonylat(k, "Kiadás", "Őri Ödön", "Irodaszer", "SZ-77", "Írószer", "2000")


def hazipenztar(k):
    kattint(gomb(k.ablak(FOABLAK), "Házipénztár"))
    return k.ablak("Házipénztár")


@folyamat("penztar_racs")
def penztar_racs(k):
    """The register and its totals as a screen reader reads them."""
    ket_bizonylat(k)
    w = hazipenztar(k)
    keres(w, nev="Házipénztár áttekintése (2 tétel)", szerep=pyatspi.ROLE_LABEL)
    cimkek = [normal(a.name) for a in k_.mind(w, pyatspi.ROLE_LABEL)]
    assert utana(cimkek, "Időszak bevétel, kiadás, összesen:", 3) == ["12 345 Ft", "2 000 Ft", "10 345 Ft"], cimkek
    assert utana(cimkek, "Időszak nyitó:", 1) == ["100 000 Ft"], cimkek
    assert utana(cimkek, "Időszak záró:", 1) == ["110 345 Ft"], cimkek
    k.kep("hazipenztar", w)
    fejlec, sorok = racs(w)
    assert sorok[0][:3] == [ma_hu(), "%s-B00001" % time.strftime("%Y"), "Kovács Ágnes"], sorok
    # Only the shown columns, in their order, with their header texts.
    k.ellenoriz(fejlec == NEV_OSZLOPOK, "the register's grid presents %d columns to a screen reader, "
                "not the %d shown: %s" % (len(fejlec), len(NEV_OSZLOPOK), fejlec))
    assert [s[:len(NEV_OSZLOPOK)] for s in sorok] == [
        [ma_hu(), "%s-B00001" % time.strftime("%Y"), "Kovács Ágnes", "Pénztár feltöltés", "BF-1",
         "Első befizetés", "12 345 Ft", "0 Ft", "112 345 Ft", "0 Ft", "0"],
        [ma_hu(), "%s-K00001" % time.strftime("%Y"), "Őri Ödön", "Irodaszer", "SZ-77", "Írószer", "0 Ft",
         "2 000 Ft", "110 345 Ft", "0 Ft", "0"]], sorok
    # "Excelbe ment": the shown columns and rows with the totals, in a workbook the user names.
    kattint(gomb(w, "Excelbe ment"))
    d = k.ablak("Fájlnév megadása")
    assert szoveg(mezo(d, "Fájl neve:")) == "Pénztárforgalom.xlsx", szoveg(mezo(d, "Fájl neve:"))
    fajl = os.path.join(k.mm.home, "Pénztárforgalom.xlsx")
    kattint(mezo(d, "Fájl neve:"))
    billentyu("ctrl+a")
    beir(mezo(d, "Fájl neve:"), fajl)
    billentyu("Return")
    k.valasz("Szeretné most megnyitni az XLS táblázatot?", "Nem")
    nap = datetime.datetime.combine(datetime.date.today(), datetime.time())
    ev = time.strftime("%Y")
    assert list(openpyxl.load_workbook(fajl).active.iter_rows(values_only=True)) == [
        tuple(NEV_OSZLOPOK),
        (nap, ev + "-B00001", "Kovács Ágnes", "Pénztár feltöltés", "BF-1", "Első befizetés", 12345, 0, 112345, 0, 0),
        (nap, ev + "-K00001", "Őri Ödön", "Irodaszer", "SZ-77", "Írószer", 0, 2000, 110345, 0, 0),
        (None, None, None, None, None, None, 12345, 2000, 10345, 0, None)]
    # Closing the register after its cells were read does not hang the program.
    kattint(gomb(w, "Bezárás"))
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK], 15, "the register to close")
    # The "Egyéb" menu (F12) is on the accessibility tree with its entries.
    w = hazipenztar(k)
    billentyu("F12")
    try:
        keres(k.app, nev="Adatfogadás külső rendszerből", mp=10)
        billentyu("Escape")
    except k_.NincsMeg:
        k.ellenoriz(False, "the register's 'Egyéb' menu (F12) is not presented on the accessibility "
                    "bus; shown windows: %s" % [(a.name, a.getRoleName()) for a in k_.ablakok(k.app)])
        billentyu("Escape")
    kattint(gomb(w, "Bezárás"))
    assert k.kilepes() == 0


NAPLO_OSZLOPOK = ["Azonosító", "Időpont", "Felhasználó", "Munkaállomás", "Művelet", "Bizonylat", "Változás", "Megjegyzés"]


def egyeb_menu(k, felfele):
    """F12 in the register, then the entry FELFELE places up from the menu's end, by keys."""
    billentyu("F12")
    assert menupont(k, "Változásnapló") is not None, "the register's 'Egyéb' menu (F12) did not open"
    billentyu(*["Up"] * felfele, "Return")


@folyamat("valtozasnaplo")
def valtozasnaplo(k):
    """The change log as a person reaches it from the register, by keys: "Bizonylat története" in
    the "Egyéb" menu (F12) shows the first voucher's history, "Változásnapló" this month's log;
    each is read from the screen reader's table and the history is printed to PDF."""
    ket_bizonylat(k)
    w = hazipenztar(k)
    ev = time.strftime("%Y")
    billentyu("Home")
    egyeb_menu(k, 2)
    t = k.ablak("A(z) %s-B00001 számú bizonylat története" % ev)
    fejlec, sorok = racs(t, "Naplósorok")
    assert fejlec == NAPLO_OSZLOPOK, fejlec
    assert [s[4:7] for s in sorok] == [["Új bizonylat", ev + "-B00001",
                                        "Bevétel, %s, Kovács Ágnes, 12 345 Ft" % ma_hu()]], sorok
    assert sorok[0][1].startswith(ma_hu()) and sorok[0][0].isdigit(), sorok
    # The current row's fields before and after, in the table its label names.
    fejlec, reszletek = racs(t, "Részletek (a kijelölt sor adatai előtte és utána)")
    assert fejlec == ["Adat", "Előtte", "Utána"], fejlec
    assert ["Bevétel", "", "12 345 Ft"] in reszletek and ["Név", "", "Kovács Ágnes"] in reszletek, reszletek
    k.kep("bizonylat_tortenete", t)
    billentyu("alt+n")
    elokep = k.ablak("Nyomtatási előkép")
    szoveg_ = normal(pdf_mentese(k, elokep, os.path.join(k.mm.home, "tortenet.pdf")))
    for resz in ("A(z) %s-B00001 számú bizonylat története" % ev, "( 1 sor )", "Új bizonylat",
                 "Kovács Ágnes, 12 345 Ft"):
        assert resz in szoveg_, "the history's PDF lacks %r:\n%s" % (resz, szoveg_)
    billentyu("Escape")
    k_.var(lambda: "Nyomtatási előkép" not in [a.name for a in k_.ablakok(k.app)], 20, "the preview to close")
    billentyu("Escape")
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK, "Házipénztár"], 20,
           "the history to close")

    egyeb_menu(k, 1)
    n = k.ablak("Változásnapló")
    fejlec, sorok = racs(n, "Naplósorok")
    # The general settings saved with the opening balance kept the numbering and strict-mode
    # defaults: nothing of theirs is logged, only the vouchers.
    assert [s[4:6] for s in sorok] == [["Új bizonylat", ev + "-B00001"], ["Új bizonylat", ev + "-K00001"]], sorok
    cimkek = [normal(a.name) for a in k_.mind(n, pyatspi.ROLE_LABEL)]
    for felirat in ("Időszak:", "Felhasználó:", "Művelet:"):
        assert felirat in cimkek, cimkek
    k.kep("valtozasnaplo", n)
    kattint(gomb(n, "Bezárás"))
    kattint(gomb(k.ablak("Házipénztár"), "Bezárás"))
    assert k.kilepes() == 0


@folyamat("nyomtatas_pdf")
def nyomtatas_pdf(k):
    """A voucher and the cash report printed to PDF through the preview, read back."""
    elso_ceg(k)
    nyitas_figyelmeztetessel(k)
    bizonylat(k, "Bevétel", "Kovács Ágnes", "Pénztár feltöltés", "BF-1", "Első befizetés", "12345",
              nyomtatas="Igen")
    k.kep("elokep", k.ablak("Nyomtatási előkép"))
    szoveg_ = normal(pdf_mentese(k, k.ablak("Nyomtatási előkép"), os.path.join(k.mm.home, "bizonylat.pdf")))
    for resz in ("BEVÉTELI PÉNZTÁRBIZONYLAT", "%s-B00001" % time.strftime("%Y"), "Kovács Ágnes", "12 345 Ft",
                 "tizenkettőezer-háromszáznegyvenöt forint", "Pénztár feltöltés", "BF-1", "Első befizetés",
                 ma_hu(), CEGNEV):
        assert resz in szoveg_, "the voucher's PDF lacks %r:\n%s" % (resz, szoveg_)
    kattint(gomb(k.ablak("Nyomtatási előkép"), "Bezárás"))
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK], 20, "the editor to close")
    bizonylat(k, "Kiadás", "Őri Ödön", "Irodaszer", "SZ-77", "Írószer", "2000")

    w = hazipenztar(k)
    billentyu("shift+F9")
    j = k.ablak("Időszaki pénztárjelentés nyomtatása")
    kattint(keres(j, nev="Pénztárjelentés nyomtatása címletezés nélkül"))
    kattint(gomb(j, "Rendben"))
    jelentes = normal(pdf_mentese(k, k.ablak("Nyomtatási előkép"), os.path.join(k.mm.home, "jelentes.pdf")))
    sorok = [" ".join(s.split()) for s in jelentes.splitlines() if s.strip()]
    ev = time.strftime("%Y")
    for sor in ("Időszaki pénztárjelentés", "( %s.01.01. - %s.12.31. )" % (ev, ev),
                "%s %s-B00001 Kovács Ágnes 12 345 0 112 345" % (ma_hu(), ev),
                "%s %s-K00001 Őri Ödön 0 2 000 110 345" % (ma_hu(), ev),
                "Bevételi pénztárbizonylat: 1 db Nyitó egyenleg: 100 000",
                "Kiadási pénztárbizonylat: 1 db Időszaki forgalom: 12 345 2 000 10 345",
                "Összesen: 2 db Záró egyenleg: 110 345"):
        assert any(sor in s for s in sorok), "the cash report's PDF lacks the line %r:\n%s" % (sor, "\n".join(sorok))
    kattint(gomb(k.ablak("Nyomtatási előkép"), "Bezárás"))
    kattint(gomb(j, "Mégse"))
    kattint(gomb(w, "Bezárás"))
    assert k.kilepes() == 0


def oszlop_valasztasa(k, ablak_, mezonev, betu):
    """Chooses column BETU in the import's drop-down list MEZONEV with the keyboard: the list
    opened by a click, its first entry (none), then down to the letter, Enter."""
    kattint(mezo(ablak_, mezonev))
    time.sleep(0.5)
    billentyu("Home", *["Down"] * (ord(betu) - ord("A") + 1), "Return")


@folyamat("import_xlsx")
def import_xlsx(k):
    """Incomes taken from a small .xlsx workbook through the register's import, found in the
    register and the company's database."""
    elso_ceg(k)
    nap = datetime.date.today()
    munkafuzet = openpyxl.Workbook()
    lap = munkafuzet.active
    lap.append(["Dátum", "Vevő", "Számlaszám", "Megjegyzés", "Összeg"])
    lap.append([nap, "Ügyfél Ödön Bt.", "SZ-2026-001", "Árubevétel", 25000])
    lap.append([nap, "Érdi Éva", "SZ-2026-002", "Szolgáltatás", 4990])
    lap.append([nap, "Nulla Nándor", "SZ-2026-003", "Nincs összeg", 0])
    fajl = os.path.join(k.mm.home, "Bevételek.xlsx")
    munkafuzet.save(fajl)

    w = hazipenztar(k)
    # F12 opens "Egyéb"; its first entry is "Adatfogadás külső rendszerből", whose first entry
    # is the incomes' import.
    billentyu("F12", "Down")
    time.sleep(0.5)
    billentyu("Right", "Return")
    cim = "Kimenő számlák (bevételek) beemelése"
    d = k.ablak(cim)
    kattint(gomb(d, "Tallózás"))
    fd = k.ablak("Fájlnév megadása")
    kattint(mezo(fd, "Fájl neve:"))
    billentyu("ctrl+a")
    beir(mezo(fd, "Fájl neve:"), fajl)
    billentyu("Return")
    k_.var(lambda: szoveg(mezo(d, "A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?")) == fajl,
           10, "the file name in the import window")
    ig = mezo(d, "A táblázat hányadik soráig tartson a beolvasás?")
    kattint(ig)
    billentyu("ctrl+a")
    beir(ig, "4")
    kattint(gomb(d, "Tovább"))
    keres(d, nev="2. lépés: Beállítások megadása", szerep=pyatspi.ROLE_LABEL)
    for mezonev, betu in (("Dátum*", "A"), ("Partner neve*", "B"), ("Bizonylatszám*", "C"),
                          ("Bruttó összeg*", "E"), ("Szöveg (megjegyzés)", "D")):
        oszlop_valasztasa(k, d, mezonev, betu)
    t = keres(d, szerep=pyatspi.ROLE_TABLE).queryTable()
    fejlec = [t.getColumnHeader(i).name for i in range(t.nColumns)]
    k.kep("import", d)
    assert fejlec[:5] == ["A: Dátum", "B: Partner neve", "C: Bizonylatszám", "D: Szöveg", "E: Bruttó összeg"], fejlec
    kattint(gomb(d, "Tovább"))
    keres(d, nev="Sorok beolvasása kész (3 db)", szerep=pyatspi.ROLE_LABEL)
    uzenet = szoveg(mezo(d, "Hibák, figyelmeztetések"))
    assert "4. sor" in uzenet and "Érdi" not in uzenet, "the check's messages: %r" % uzenet
    kattint(gomb(d, "Tovább"))
    # The row without an amount was named above; going on despite it is the user's choice.
    try:
        k.valasz("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?", "Igen", mp=5)
    except AssertionError:
        pass
    keres(d, nev="4. lépés: Beemelni kívánt adatok megtekintése (előnézet)", szerep=pyatspi.ROLE_LABEL)
    keres(d, nev="2 sor megtekintése:", szerep=pyatspi.ROLE_LABEL)
    kattint(gomb(d, "Tovább"))
    k.valasz("Biztos benne, hogy a táblázatban szereplő adatokat szeretné új tételként beemelni?", "Igen")
    k.valasz("Az adatok beemelése befejeződött!", "OK", mp=60)
    k_.var(lambda: cim not in [a.name for a in k_.ablakok(k.app)], 20, "the import window to close")
    assert ceg_rekordok(k) == [
        ["B", "1", "250000000", "0", nap.isoformat(), "Ügyfél Ödön Bt.", "Kimenő számla kiegy.", "SZ-2026-001", "Árubevétel", "250000000"],
        ["B", "2", "49900000", "0", nap.isoformat(), "Érdi Éva", "Kimenő számla kiegy.", "SZ-2026-002", "Szolgáltatás", "49900000"],
    ], ceg_rekordok(k)
    _, sorok = racs(w)
    assert [s[2] for s in sorok] == ["Ügyfél Ödön Bt.", "Érdi Éva"], sorok
    kattint(gomb(w, "Bezárás"))
    assert k.kilepes() == 0


@folyamat("korlatozott_felhasznalo")
def korlatozott_felhasznalo(k):
    """An ordinary user without the right to record incomes: the administrator makes the account
    and takes the right away; after a restart the user logs in, is refused "Bevétel" and may still
    open "Kiadás"."""
    fo = elso_ceg(k)
    kattint(keres(fo, nev="Felhasználói fiókok", szerep=pyatspi.ROLE_LINK))
    lista = k.ablak("Felhasználói fiókok karbantartása")
    kattint(gomb(lista, "Új fiók"))
    uj = k.ablak("Új felhasználói fiók rögzítése")
    kattint(mezo(uj, "Felhasználónév:"))
    for i, (felirat, ertek) in enumerate((("Felhasználónév", "pénztáros"), ("Teljes név", "Ügyes Örs"),
                                          ("Jelszó", "Titok-123"), ("Jelszó ismételt megadása", "Titok-123"))):
        if i:
            billentyu("Tab")
        if "Jelszó" in felirat:
            gepel(ertek)  # a password field does not show what was typed
        else:
            beir(mezo(uj, felirat), ertek)
    kattint(gomb(uj, "Mentés"))
    _, sorok = racs(lista)
    assert [s[:2] for s in sorok] == [["Rendszergazda", "Rendszergazda"], ["pénztáros", "Ügyes Örs"]], sorok
    kattint(keres(lista, szerep=pyatspi.ROLE_TABLE).queryTable().getAccessibleAt(1, 0))
    kattint(gomb(lista, "Jogosultság"))
    jog = k.ablak("Jogosultságok")
    keres(jog, nev="Jogosultságok (Ügyes Örs)", szerep=pyatspi.ROLE_LABEL)
    # The income's and the expense's boxes of a right are named after its row and their column.
    bevetel = keres(jog, nev="Új pénztárbizonylat, Bevétel", szerep=pyatspi.ROLE_CHECK_BOX)
    kiadasjog = keres(jog, nev="Új pénztárbizonylat, Kiadás", szerep=pyatspi.ROLE_CHECK_BOX)
    assert bevetel.getState().contains(pyatspi.STATE_CHECKED), "a new account starts with every right"
    kattint(bevetel)
    assert not bevetel.getState().contains(pyatspi.STATE_CHECKED)
    assert kiadasjog.getState().contains(pyatspi.STATE_CHECKED), "the expense's right went with the income's"
    kattint(gomb(jog, "Mentés"))
    kattint(gomb(k.ablak("Felhasználói fiókok karbantartása"), "Bezárás"))
    assert k.kilepes() == 0
    rendszer = k.sql(k.rendszer_db(), "SELECT LOGINNAME, FULLNAME FROM FELHASZNALOK ORDER BY ID")
    assert rendszer == [["Rendszergazda", "Rendszergazda"], ["pénztáros", "Ügyes Örs"]], rendszer

    k.indit()
    be = k.ablak("Bejelentkezés", mp=90)
    kattint(mezo(be, "Felhasználónév:"))
    billentyu("ctrl+a")
    beir(mezo(be, "Felhasználónév:"), "pénztáros")
    billentyu("Tab")
    gepel("Titok-123")
    kattint(gomb(be, "Rendben"))
    fo = k.ablak(FOABLAK, mp=90)
    keres(fo, nev="%s (Ügyes Örs)" % CEGNEV, szerep=pyatspi.ROLE_LABEL)
    linkek = [a.name for a in k_.mind(fo, pyatspi.ROLE_LINK)]
    assert "Cégek karbantartása" not in linkek and "Felhasználói fiókok" not in linkek, linkek
    kattint(gomb(fo, "Bevétel"))
    k.valasz("Nincs jogosultsága ehhez a funkcióhoz!", "OK")
    assert [a.name for a in k_.ablakok(k.app)] == [FOABLAK], "a window opened after the refusal"
    kattint(gomb(fo, "Kiadás"))
    # The offer of the opening balance, declined: straight on to the editor.
    k.valasz("A házipénztár nyitó egyenlegét", "Nem")
    kiadas = k.ablak("Új kiadás rögzítése")
    kattint(gomb(kiadas, "Mégse"))
    k.valasz("Biztos benne, hogy nem menti el az adatokat?", "Igen")
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK], 20, "the editor to close")
    assert ceg_rekordok(k) == [], ceg_rekordok(k)
    assert k.kilepes() == 0


def menupont(k, nev):
    """The shown menu entry NEV on the accessibility bus (a popup menu the program opened), or None."""
    try:
        return keres(k.app, nev=nev, szerep=pyatspi.ROLE_MENU_ITEM, mp=10)
    except k_.NincsMeg:
        return None


def sajat_gyerekek(nev):
    """Process ids of this process's children running the program file NEV."""
    out = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                allapot = f.read()
            szulo = int(allapot[allapot.rindex(")") + 2:].split()[1])
            if szulo == os.getpid() and os.readlink("/proc/%s/exe" % pid) == nev:
                out.append(int(pid))
        except (OSError, ValueError):
            pass
    return out


class Atvett:
    """A program started by the program itself (a restart), taken over as its parent: the
    driver is the subreaper of its session, so the orphan's exit status comes back to it."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            kesz, allapot = os.waitpid(self.pid, os.WNOHANG)
            if kesz == self.pid:
                self.returncode = os.waitstatus_to_exitcode(allapot)
        return self.returncode

    def wait(self, timeout=None):
        hatarido = time.monotonic() + (timeout if timeout is not None else 1e9)
        while self.poll() is None:
            if time.monotonic() > hatarido:
                raise subprocess.TimeoutExpired(PROGRAM, timeout)
            time.sleep(0.2)
        return self.returncode

    def terminate(self):
        if self.poll() is None:
            os.kill(self.pid, 15)

    def kill(self):
        if self.poll() is None:
            os.kill(self.pid, 9)


def ujrainditasra_kesz():
    """Makes this process the subreaper of what it starts (PR_SET_CHILD_SUBREAPER), so that a
    program the program starts for itself becomes this process's child when its starter ends."""
    import ctypes
    libc = ctypes.CDLL(None, use_errno=True)
    assert libc.prctl(36, 1, 0, 0, 0) == 0, "prctl(PR_SET_CHILD_SUBREAPER): errno %d" % ctypes.get_errno()


def folyamat_azonosito(app):
    """The process id of an application on the bus; None for one gone meanwhile."""
    try:
        return app.get_process_id()
    except Exception:
        return None


def ujrainditott(k, mp=90):
    """The program ended after saying it must restart: its exit status was 0, and the program it
    started for itself is taken over as the flow's program, with its main window."""
    regi = k.mm.program.pid
    k.ellenoriz(k.mm.program_var(60) == 0, "the program ended with status %s before its restart"
                % k.mm.program.returncode)
    pid = k_.var(lambda: [p for p in sajat_gyerekek(PROGRAM) if p != regi], mp,
                 "the program to start again by itself")[0]
    k.mm.program = Atvett(pid)
    hatarido = time.monotonic() + mp
    while True:
        appok = [a for a in k_.gyerekek(pyatspi.Registry.getDesktop(0))
                 if k_._nev(a).lower() in ("tallerbox", "korvelline tallerbox")]
        uj = [a for a in appok if folyamat_azonosito(a) == pid]
        if uj:
            k.app = uj[0]
            break
        if time.monotonic() > hatarido:
            raise AssertionError("the restarted program (process %d) is not on the accessibility bus" % pid)
        time.sleep(0.3)
    return k.ablak(FOABLAK, mp=mp)


def cegek_karbantartasa(k):
    """The companies window from the main window's link, the company CEGNEV selected."""
    kattint(keres(k.ablak(FOABLAK), nev="Cégek karbantartása", szerep=pyatspi.ROLE_LINK))
    w = k.ablak("Cégek karbantartása")
    ceg_kivalasztasa(w, CEGNEV)
    return w


def ceg_kivalasztasa(w, cegnev):
    """A click on the company's name in the companies window's list."""
    _, sorok = racs(w)
    nevek = [s[0] for s in sorok]
    assert cegnev in nevek, "the companies window lists %s" % nevek
    kattint(keres(w, szerep=pyatspi.ROLE_TABLE).queryTable().getAccessibleAt(nevek.index(cegnev), 0))


def ceg_db(k, cegnev):
    """The database file of the company named CEGNEV, by its row in the system database."""
    sor = k.sql(k.rendszer_db(), "SELECT ADATBAZIS FROM CEGEK WHERE CEGNEV = '%s'" % cegnev.replace("'", "''"))
    assert len(sor) == 1, "companies named %r: %s" % (cegnev, sor)
    return os.path.join(os.path.dirname(k.rendszer_db()), sor[0][0] + ".sqlite")


def fajl_megadasa(k, cim, fajl):
    """The file typed into the file dialog CIM, as a person types a path, and Enter."""
    d = k.ablak(cim)
    kattint(mezo(d, "Fájl neve:"))
    billentyu("ctrl+a")
    beir(mezo(d, "Fájl neve:"), fajl)
    billentyu("Return")


PENZMOZGASOK = "SELECT TIPUS, SORSZAM, UGYFELNEV, BEVETEL, KIADAS FROM PENZMOZGASOK ORDER BY ID"
MENTETT = [["B", "1", "Kovács Ágnes", "123450000", "0"], ["K", "1", "Őri Ödön", "0", "20000000"]]
FELULIRT = MENTETT + [["K", "2", "Ügyes Örs", "0", "5000000"]]


@folyamat("mentes", idokorlat=300)
def mentes(k):
    """Backups from the companies window and their restores. With one company: the system backup
    named in the save dialog and read back, one more voucher recorded, the company's backup file
    chosen in the restore's file dialog; the program restarts with the backed-up vouchers, and the
    overwritten books wait in the data folder's safety copies. With a second company: the first
    one's own backup through the "Mentés" menu, restored into the second one."""
    ket_bizonylat(k)
    w = cegek_karbantartasa(k)
    # With one company "Mentés" backs up the whole system: the system database and the company's
    # own backup file beside it.
    kattint(gomb(w, "Mentés"))
    k.valasz("Biztos benne, hogy szeretné elindítani a mentési folyamatot?", "Igen")
    mappa = os.path.join(k.mm.home, "Mentések")
    os.makedirs(mappa)
    rendszer = os.path.join(mappa, "Élet Őrző rendszer.grs")
    fajl_megadasa(k, "Mentés helye", rendszer)
    k.valasz("A mentés sikeresen befejeződött!", "OK", mp=60)
    assert os.path.isfile(rendszer) and os.path.isfile(rendszer[:-4] + ".gri"), os.listdir(mappa)
    reszek = glob.glob(os.path.join(glob.escape(mappa), "*.grm"))
    assert len(reszek) == 1 and time.strftime("%Y%m%d") in reszek[0], os.listdir(mappa)
    ceg_mentes = reszek[0]
    assert os.path.isfile(ceg_mentes[:-4] + ".gri"), "no information file beside %s" % ceg_mentes
    assert k.sql(ceg_mentes, PENZMOZGASOK) == MENTETT, k.sql(ceg_mentes, PENZMOZGASOK)
    kattint(gomb(w, "Bezárás"))
    k_.var(lambda: [a.name for a in k_.ablakok(k.app)] == [FOABLAK], 20, "the companies window to close")

    # The books change after the backup.
    bizonylat(k, "Kiadás", "Ügyes Örs", "Posta", "P-3", "Bélyeg", "500")
    assert k.sql(k.ceg_dbk()[0], PENZMOZGASOK) == FELULIRT, k.sql(k.ceg_dbk()[0], PENZMOZGASOK)
    adatbazis = k.sql(k.rendszer_db(), "SELECT ADATBAZIS FROM CEGEK")
    assert len(adatbazis) == 1, adatbazis
    adatbazis = adatbazis[0][0]

    # The company's backup restored through the "Visszatöltés" menu.
    w = cegek_karbantartasa(k)
    kattint(gomb(w, "Visszatöltés"))
    pont = menupont(k, "Kiválasztott cég adatainak visszatöltése")
    if pont is None:
        billentyu("Escape")
        raise AssertionError("the companies window's 'Visszatöltés' menu is not presented on the "
                             "accessibility bus: a screen reader user cannot choose the restore")
    k.kep("visszatoltes_menu")
    ujrainditasra_kesz()
    kattint(pont)
    kerdes = k.valasz("Biztos benne, hogy szeretné felülírni az eddigi adatokat?", "Igen")
    assert "Ön a(z) %s adatainak fájlból történő visszatöltésére készül!" % CEGNEV in kerdes, kerdes
    fajl_megadasa(k, "Visszatölteni kívánt állomány megadása", ceg_mentes)
    k.valasz("A visszatöltés sikeresen befejeződött!", "OK", mp=60)
    # The company in use was restored: the program says it starts again, and does.
    k.valasz("A visszatöltés után a program azonnali újraindítása szükséges!", "OK")
    fo = ujrainditott(k)
    k.kep("ujrainditas_utan", fo)
    dbk = k.ceg_dbk()
    assert len(dbk) == 1, dbk
    k.ellenoriz(k.sql(dbk[0], PENZMOZGASOK) == MENTETT, "after the restore the company's database holds %s, "
                "not the backed-up vouchers %s" % (k.sql(dbk[0], PENZMOZGASOK), MENTETT))
    # The state the restore overwrote is kept as a safety copy.
    biztonsagi = os.path.join(k.adatmappa, "Visszatöltés előtti mentések")
    minta = re.compile(re.escape(adatbazis) + r"_%s_\d{6}\.grm$" % time.strftime("%Y%m%d"))
    masolatok = sorted(f for f in (os.listdir(biztonsagi) if os.path.isdir(biztonsagi) else [])
                       if minta.match(f))
    k.ellenoriz(len(masolatok) == 1, "safety copies of %s in %s: %s" % (
        adatbazis, biztonsagi, os.listdir(biztonsagi) if os.path.isdir(biztonsagi) else "(no folder)"))
    if len(masolatok) == 1:
        regi = k.sql(os.path.join(biztonsagi, masolatok[0]), PENZMOZGASOK)
        k.ellenoriz(regi == FELULIRT, "the safety copy holds %s, not the overwritten %s" % (regi, FELULIRT))

    # With a second company "Mentés" offers its menu: the first company's own backup, restored
    # into the second one (not the company in use: no restart), after the question about the name.
    masik = "Ügyes Örs Bt."
    w = cegek_karbantartasa(k)
    kattint(gomb(w, "Új cég"))
    uj = k.ablak("Új cég rögzítése")
    kattint(mezo(uj, "Cég neve:"))
    beir(mezo(uj, "Cég neve:"), masik)
    kattint(gomb(uj, "Mentés"))
    k_.var(lambda: "Új cég rögzítése" not in [a.name for a in k_.ablakok(k.app)], 60, "the new company saved")
    ceg_kivalasztasa(w, CEGNEV)
    kattint(gomb(w, "Mentés"))
    pont = menupont(k, "Kiválasztott cég adatainak elmentése")
    assert pont is not None, "the companies window's 'Mentés' menu is not on the accessibility bus"
    kattint(pont)
    kerdes = k.valasz("Biztos benne, hogy szeretné elindítani a mentési folyamatot?", "Igen")
    assert "Ön a(z) %s adatainak elmentésére készül!" % CEGNEV in kerdes, kerdes
    d = k.ablak("Mentés helye")
    javasolt = szoveg(mezo(d, "Fájl neve:"))
    assert javasolt.startswith("mentés_kv_tallerbox_") and javasolt.endswith(".grm"), javasolt
    cel = os.path.join(mappa, "Élet Őrző cég.grm")
    fajl_megadasa(k, "Mentés helye", cel)
    k.valasz("A mentés sikeresen befejeződött!", "OK", mp=60)
    assert os.path.isfile(cel[:-4] + ".gri"), "no information file beside %s" % cel
    assert k.sql(cel, PENZMOZGASOK) == MENTETT, k.sql(cel, PENZMOZGASOK)

    ceg_kivalasztasa(w, masik)
    kattint(gomb(w, "Visszatöltés"))
    pont = menupont(k, "Kiválasztott cég adatainak visszatöltése")
    assert pont is not None, "the companies window's 'Visszatöltés' menu is not on the accessibility bus"
    kattint(pont)
    kerdes = k.valasz("Biztos benne, hogy szeretné felülírni az eddigi adatokat?", "Igen")
    assert "Ön a(z) %s adatainak" % masik in kerdes, kerdes
    fajl_megadasa(k, "Visszatölteni kívánt állomány megadása", cel)
    k.valasz('Figyelem! A mentésállomány "%s" adatait tartalmazza!' % CEGNEV, "Igen")
    k.valasz("A visszatöltés sikeresen befejeződött!", "OK", mp=60)
    assert k.mm.program_fut(), "the program ended after restoring a company not in use"
    assert k.sql(ceg_db(k, masik), PENZMOZGASOK) == MENTETT, k.sql(ceg_db(k, masik), PENZMOZGASOK)
    assert k.sql(ceg_db(k, CEGNEV), PENZMOZGASOK) == MENTETT, k.sql(ceg_db(k, CEGNEV), PENZMOZGASOK)
    k.nincs_uzenet()
    kattint(gomb(w, "Bezárás"))
    assert k.kilepes() == 0
