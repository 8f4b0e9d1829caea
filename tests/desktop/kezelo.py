"""Finding and using the program's windows over the accessibility bus, as a screen reader user
does: by the visible names and roles, with real key presses and mouse clicks (XTest, xdotool)."""

import subprocess
import time

import pyatspi

VARAKOZAS = 30  # seconds a window or control may take to appear


class NincsMeg(AssertionError):
    pass


def _nev(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def _szerep(acc):
    try:
        return acc.getRole()
    except Exception:
        return None


def latszik(acc):
    try:
        s = acc.getState()
        return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def gyerekek(acc):
    try:
        n = acc.childCount
    except Exception:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            c = None
        if c is not None:
            out.append(c)
    return out


TABLA_SZEREPEK = (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST)


def bejar(gyoker, tablakba=False):
    """Every descendant, depth first; the cells of tables only with tablakba."""
    verem = [gyoker]
    while verem:
        acc = verem.pop()
        yield acc
        if not tablakba and acc is not gyoker and _szerep(acc) in TABLA_SZEREPEK:
            continue
        verem.extend(reversed(gyerekek(acc)))


def program(nev="Tallerbox", mp=VARAKOZAS):
    """The program's application object on the bus."""
    hatarido = time.monotonic() + mp
    while True:
        asztal = pyatspi.Registry.getDesktop(0)
        for app in gyerekek(asztal):
            if _nev(app).lower() in (nev.lower(), "tallerbox", "korvelline tallerbox"):
                return app
        if time.monotonic() > hatarido:
            raise NincsMeg("the program did not appear on the accessibility bus; applications: %s"
                           % [_nev(a) for a in gyerekek(asztal)])
        time.sleep(0.3)


def ablakok(app):
    return [w for w in gyerekek(app) if latszik(w)]


def ablak(app, nev, mp=VARAKOZAS, reszlet=False):
    """The shown top-level window named NEV (or containing it with reszlet)."""
    hatarido = time.monotonic() + mp
    while True:
        for w in ablakok(app):
            n = _nev(w)
            if n == nev or (reszlet and nev in n):
                return w
        if time.monotonic() > hatarido:
            raise NincsMeg("no window '%s'; shown windows: %s" % (nev, [_nev(w) for w in ablakok(app)]))
        time.sleep(0.3)


def keres(gyoker, nev=None, szerep=None, feltetel=None, mp=VARAKOZAS, reszlet=False, lathato=True):
    """The first shown control under GYOKER with that name and role; waits up to MP seconds."""
    hatarido = time.monotonic() + mp
    while True:
        for acc in bejar(gyoker):
            if szerep is not None and _szerep(acc) != szerep:
                continue
            if nev is not None:
                n = _nev(acc)
                if not (n == nev or (reszlet and nev in n)):
                    continue
            if lathato and not latszik(acc):
                continue
            if feltetel is not None and not feltetel(acc):
                continue
            return acc
        if time.monotonic() > hatarido:
            raise NincsMeg("no control '%s' (role %s) in '%s'" % (nev, szerep and pyatspi.Role(szerep), _nev(gyoker)))
        time.sleep(0.3)


def mind(gyoker, szerep=None, lathato=True, tablakba=False):
    return [a for a in bejar(gyoker, tablakba)
            if (szerep is None or _szerep(a) == szerep) and (not lathato or latszik(a))]


def fa(gyoker, melyseg=0, tablakba=False, max_melyseg=30):
    """The tree as text (for failure reports and exploring)."""
    sorok = []

    def jar(acc, m):
        try:
            e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            hely = "%d,%d %dx%d" % (e.x, e.y, e.width, e.height)
        except Exception:
            hely = "-"
        sorok.append("%s%s '%s' [%s]%s" % ("  " * m, _szerep(acc) and acc.getRoleName(), _nev(acc), hely,
                                            "" if latszik(acc) else " (hidden)"))
        if m >= max_melyseg or not latszik(acc) or (
                not tablakba and m > melyseg and _szerep(acc) in TABLA_SZEREPEK):
            return
        for c in gyerekek(acc):
            jar(c, m + 1)

    jar(gyoker, melyseg)
    return "\n".join(sorok)


def terulet(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def _xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=30)


def kattint(acc, ketszer=False):
    """A mouse click in the middle of the control, as a person clicks."""
    x, y, w, h = terulet(acc)
    if w <= 0 or h <= 0:
        raise NincsMeg("'%s' has no area on the screen" % _nev(acc))
    _xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
    time.sleep(0.1)
    _xdotool("click", "--repeat", "2" if ketszer else "1", "1")
    time.sleep(0.3)


def gepel(szoveg):
    """Types the text with key events, each character by its key symbol through the
    accessibility registry (XTest). xdotool's typing turns capital accented letters into small
    ones, so it is not used for text."""
    for ch in szoveg:
        kod = ord(ch)
        if kod < 0x100:
            pyatspi.Registry.generateKeyboardEvent(kod, None, pyatspi.KEY_SYM)
            time.sleep(0.04)
        else:
            # A letter outside Latin-1 (ő, ű) is put on a spare key first: the program must see
            # the new key map before the key comes.
            time.sleep(0.15)
            pyatspi.Registry.generateKeyboardEvent(0x1000000 + kod, None, pyatspi.KEY_SYM)
            time.sleep(0.15)
    time.sleep(0.3)


def beir(mezo_, ertek, probak=3):
    """Types ERTEK into the focused field MEZO_ and looks at what the field shows, as a careful
    person does; a key lost on the way (a busy machine) is typed again, the field's text
    selected first. Fails when the field never shows the text."""
    gepel(ertek)
    for _ in range(probak - 1):
        if szoveg(mezo_) == ertek:
            return
        billentyu("ctrl+a")
        gepel(ertek)
    assert szoveg(mezo_) == ertek, "the field '%s' shows %r, typed %r" % (_nev(mezo_), szoveg(mezo_), ertek)


def billentyu(*billentyuk):
    """Presses keys by their X names, e.g. 'Tab', 'Return', 'alt+b', 'ctrl+a'."""
    for b in billentyuk:
        _xdotool("key", "--delay", "60", b)
        time.sleep(0.15)
    time.sleep(0.2)


def szoveg(acc):
    """The text a control shows (its text interface, else its name); of an editable list, its
    field's text."""
    if _szerep(acc) == pyatspi.ROLE_COMBO_BOX:
        for c in gyerekek(acc):
            if _szerep(c) == pyatspi.ROLE_TEXT:
                return szoveg(c)
    try:
        t = acc.queryText()
        return t.getText(0, -1)
    except Exception:
        return _nev(acc)


def mezo(gyoker, felirat, mp=VARAKOZAS):
    """An editable field named after its visible label."""
    def szerkesztheto(a):
        try:
            return a.getState().contains(pyatspi.STATE_EDITABLE) or _szerep(a) in (
                pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
                pyatspi.ROLE_PASSWORD_TEXT)
        except Exception:
            return False
    cel = felirat.rstrip(":").strip()
    return keres(gyoker, feltetel=lambda a: _nev(a).rstrip(":").strip() == cel and szerkesztheto(a), mp=mp)


def gomb(gyoker, felirat, mp=VARAKOZAS):
    """A push button by its caption (an "&" accelerator does not count)."""
    def egyezik(a):
        return _szerep(a) in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON) and \
            _nev(a).replace("&", "") == felirat
    return keres(gyoker, feltetel=egyezik, mp=mp)


def uzenetek(app):
    """The shown message boxes: (title, text) pairs."""
    out = []
    for w in ablakok(app):
        if _szerep(w) == pyatspi.ROLE_ALERT:
            cimkek = [szoveg(a) for a in mind(w, pyatspi.ROLE_LABEL) if szoveg(a)]
            out.append((_nev(w), "\n".join(cimkek)))
    return out


def var(feltetel, mp=VARAKOZAS, leiras="condition"):
    hatarido = time.monotonic() + mp
    while True:
        v = feltetel()
        if v:
            return v
        if time.monotonic() > hatarido:
            raise NincsMeg("timed out waiting for " + leiras)
        time.sleep(0.3)
