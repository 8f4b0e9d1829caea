#!/usr/bin/python3
"""The installed program tried as a person would.

    desktop_test.py install      installs the package named by TALLERBOX_DEB into this machine
    desktop_test.py FLOW         runs one flow against the installed /usr/bin/tallerbox
    desktop_test.py --list       names the flows

A flow runs as an ordinary user with a fresh home (as root: a throw-away system user made for
the run and removed after it), on a virtual display with a D-Bus session and the accessibility
bus, and drives the program over AT-SPI with real key presses and clicks. It saves screenshots
and its logs into TALLERBOX_DESKTOP_OUTPUT (default: ./kimenet/FLOW).

Exit status: 0 passed, 1 failed, 77 skipped (no package given: a plain ctest run without the
package that scripts/test.sh builds).
"""

import os
import pwd
import random
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.dont_write_bytecode = True  # nothing written into the source tree
ITT = os.path.dirname(os.path.abspath(__file__))
SKIP = 77


def log(*a):
    print("desktop:", *a, file=sys.stderr, flush=True)


def csomag():
    """The package's path from TALLERBOX_DEB; exits with SKIP when it is not given at all."""
    deb = os.environ.get("TALLERBOX_DEB")
    if deb is None:
        log("SKIPPED: no package given. These tests try the installed Debian package; run "
            "scripts/test.sh, or set TALLERBOX_DEB to a package built by scripts/package.sh.")
        sys.exit(SKIP)
    if not deb or not os.path.isfile(deb):
        log("ERROR: TALLERBOX_DEB names no package (%r): the package could not be built "
            "(see scripts/package.sh above)" % deb)
        sys.exit(1)
    return os.path.abspath(deb)


def root_parancs():
    if os.geteuid() == 0:
        return []
    if shutil.which("sudo") and subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0:
        return ["sudo", "-n"]
    return None


def deb_verzio(deb):
    return subprocess.run(["dpkg-deb", "-f", deb, "Version"], capture_output=True, text=True,
                          check=True).stdout.strip()


def telepitett_verzio():
    r = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status} ${Version}", "tallerbox"],
                       capture_output=True, text=True)
    allapot = r.stdout.split()
    return allapot[1] if r.returncode == 0 and len(allapot) == 2 and allapot[0] == "installed" else None


def telepites():
    deb = csomag()
    root = root_parancs()
    if root is None:
        log("ERROR: installing the package needs root or password-less sudo; as root run: "
            "apt-get install -y %s" % deb)
        return 1
    log("installing %s" % deb)
    r = subprocess.run([*root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "-o", "DPkg::Lock::Timeout=300", "install", "-y",
                        "--reinstall", "--no-install-recommends", deb], stdin=subprocess.DEVNULL)
    if r.returncode != 0:
        log("ERROR: apt-get could not install %s (status %d)" % (deb, r.returncode))
        return 1
    if telepitett_verzio() != deb_verzio(deb) or not os.access("/usr/bin/tallerbox", os.X_OK):
        log("ERROR: after apt-get the package is not installed as %s" % deb_verzio(deb))
        return 1
    log("installed tallerbox %s" % deb_verzio(deb))
    return 0


def felhasznalo_folyamatainak_leallitasa(uid):
    """Ends every process of the throw-away user UID (made for one run, so all of them are the
    run's), by their ids."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.stat("/proc/" + pid).st_uid == uid:
                os.kill(int(pid), 9)
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            pass


# ---- one flow, from the outside ---------------------------------------------------------------
def folyamat_futtatasa(nev):
    import folyamatok
    if nev not in folyamatok.FOLYAMATOK:
        log("ERROR: no flow %r; flows: %s" % (nev, ", ".join(folyamatok.FOLYAMATOK)))
        return 2
    deb = csomag()
    if telepitett_verzio() != deb_verzio(deb):
        log("ERROR: the package %s is not installed (installed: %s); the test desktop_install "
            "installs it" % (deb, telepitett_verzio()))
        return 1
    kimenet = os.path.abspath(os.environ.get("TALLERBOX_DESKTOP_OUTPUT") or os.path.join("kimenet", nev))
    shutil.rmtree(kimenet, ignore_errors=True)
    os.makedirs(kimenet)
    munka = tempfile.mkdtemp(prefix="tallerbox-desktop-")
    os.chmod(munka, 0o755)
    felhasznalo = None
    try:
        home = os.path.join(munka, "home")
        sajat_kimenet = os.path.join(munka, "kimenet")
        etc = os.path.join(munka, "etc-xdg")
        os.makedirs(home)
        os.makedirs(sajat_kimenet)
        os.makedirs(os.path.join(etc, "KORVELLINE"))
        gepi = folyamatok.FOLYAMATOK[nev].gepi_beallitasok
        if gepi is not None:
            with open(os.path.join(etc, "KORVELLINE", "Tallerbox.conf"), "w", encoding="utf-8") as f:
                f.write(gepi)
        for gyoker, mappak, fajlok in os.walk(etc):
            for m in mappak:
                os.chmod(os.path.join(gyoker, m), 0o755)
            for fa in fajlok:
                os.chmod(os.path.join(gyoker, fa), 0o644)
        # The driver runs from a copy that the user can read (the source tree may be in root's home).
        driver = os.path.join(munka, "driver")
        os.makedirs(driver)
        for f in os.listdir(ITT):
            if f.endswith(".py"):
                shutil.copy(os.path.join(ITT, f), driver)
        for m in (munka, driver):
            os.chmod(m, 0o755)
        belso = ["/usr/bin/python3", os.path.join(driver, "desktop_test.py"), "--belul", nev, home,
                 sajat_kimenet, etc]
        if os.geteuid() == 0:
            # The X servers' socket folder, shared by every user: made as X makes it, so that the
            # user's display does not make it theirs.
            if not os.path.isdir("/tmp/.X11-unix"):
                os.mkdir("/tmp/.X11-unix")
                os.chmod("/tmp/.X11-unix", 0o1777)
            felhasznalo = "tbdesk%05d" % random.randrange(100000)
            subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", home,
                            "--shell", "/bin/sh", felhasznalo], check=True)
            pw = pwd.getpwnam(felhasznalo)
            for m in (home, sajat_kimenet):
                os.chown(m, pw.pw_uid, pw.pw_gid)
            os.chmod(home, 0o700)
            parancs = ["runuser", "-u", felhasznalo, "--", "env", "-i", "USER=" + felhasznalo, *belso]
            log("flow %s as the ordinary user %s (home %s)" % (nev, felhasznalo, home))
        else:
            parancs = ["env", "-i", "USER=" + pwd.getpwuid(os.getuid()).pw_name, *belso]
            log("flow %s as %s (home %s)" % (nev, pwd.getpwuid(os.getuid()).pw_name, home))
        p = subprocess.Popen(parancs, start_new_session=True, cwd=munka)
        try:
            rc = p.wait(timeout=folyamatok.FOLYAMATOK[nev].idokorlat)
        except subprocess.TimeoutExpired:
            log("ERROR: flow %s did not end in %d s" % (nev, folyamatok.FOLYAMATOK[nev].idokorlat))
            os.killpg(p.pid, 9)
            p.wait()
            rc = 1
        for f in os.listdir(sajat_kimenet):
            forras = os.path.join(sajat_kimenet, f)
            if os.path.isfile(forras):
                shutil.copy(forras, kimenet)
        log("flow %s %s; screenshots and logs in %s" % (nev, "passed" if rc == 0 else "FAILED", kimenet))
        return rc
    finally:
        if felhasznalo:
            # Processes the run left behind (the bus daemons) go with the user made for it.
            felhasznalo_folyamatainak_leallitasa(pwd.getpwnam(felhasznalo).pw_uid)
            subprocess.run(["userdel", felhasznalo], capture_output=True)
        shutil.rmtree(munka, ignore_errors=True)


# ---- one flow, as the user ---------------------------------------------------------------------
def belul(nev, home, kimenet, etc):
    import folyamatok
    from munkamenet import Munkamenet
    mm = Munkamenet(home, kimenet, etc)
    k = None
    try:
        mm.indit()
        k = folyamatok.Kornyezet(mm, etc)
        folyamatok.FOLYAMATOK[nev].fuggveny(k)
        if k.hibak:
            raise AssertionError("%d check(s) failed:\n  " % len(k.hibak) + "\n  ".join(k.hibak))
        log("flow %s: all checks held" % nev)
        return 0
    except Exception:
        traceback.print_exc()
        if mm.kepernyokep("hiba"):
            log("the failure's screenshot: hiba.png, the accessibility tree: akadalymentes-fa.txt")
        if k is not None:
            k.fa_mentese("akadalymentes-fa.txt")
        return 1
    finally:
        mm.leallit()


def main(argv):
    sys.path.insert(0, ITT)
    if len(argv) == 2 and argv[1] == "install":
        return telepites()
    if len(argv) == 2 and argv[1] == "--list":
        import folyamatok
        print("\n".join(folyamatok.FOLYAMATOK))
        return 0
    if len(argv) == 6 and argv[1] == "--belul":
        return belul(*argv[2:])
    if len(argv) == 2:
        return folyamat_futtatasa(argv[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
