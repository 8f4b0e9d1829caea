"""A desktop session for one run of the installed program, as the ordinary user who runs it.

Starts a virtual X display (Xvfb), a D-Bus session bus and the accessibility bus
(at-spi-bus-launcher), and the installed /usr/bin/tallerbox in it with the user's own home.
Everything is started by this process and stopped by it again.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

PROGRAM = "/usr/bin/tallerbox"
SCREEN = "1280x1024x24"


class Munkamenet:
    def __init__(self, home, kimenet, gepi_beallitasok=None):
        """home: the user's (fresh) home; kimenet: folder for logs and screenshots;
        gepi_beallitasok: a folder standing for /etc/xdg (XDG_CONFIG_DIRS), or None."""
        self.home = home
        self.kimenet = kimenet
        self.gepi_beallitasok = gepi_beallitasok
        self.folyamatok = []
        self.program = None
        self.program_napló = None
        self.env = None
        self.inditasok = 0

    # ---- the desktop -------------------------------------------------------------------
    def indit(self):
        env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.home,
            "USER": os.environ.get("USER", "tallerbox"),
            "LOGNAME": os.environ.get("USER", "tallerbox"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local/state"),
            "XDG_RUNTIME_DIR": tempfile.mkdtemp(prefix="run-", dir=self.home),
        }
        if self.gepi_beallitasok:
            env["XDG_CONFIG_DIRS"] = self.gepi_beallitasok
        # The X display: Xvfb picks a free number and writes it to the pipe.
        r, w = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=self._naplo("xvfb.log"), env=env)
        os.close(w)
        self.folyamatok.append(xvfb)
        szam = b""
        hatarido = time.monotonic() + 30
        while not szam.endswith(b"\n") and time.monotonic() < hatarido:
            resz = os.read(r, 16)
            if not resz:
                break
            szam += resz
        os.close(r)
        if not szam.strip():
            raise RuntimeError("Xvfb did not start (see xvfb.log)")
        env["DISPLAY"] = ":" + szam.decode().strip()

        # The session bus, its address and process id on two lines.
        dbus = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--nopidfile", "--print-address=1", "--print-pid=1"],
            capture_output=True, text=True, env=env, check=True, timeout=30)
        cim, pid = dbus.stdout.split("\n")[:2]
        self.dbus_pid = int(pid)
        env["DBUS_SESSION_BUS_ADDRESS"] = cim.strip()

        # The accessibility bus and its registry, switched on as a screen reader does.
        self.folyamatok.append(subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            stdout=subprocess.DEVNULL, stderr=self._naplo("at-spi.log"), env=env))
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["NO_AT_BRIDGE"] = "0"
        self.env = env
        os.environ.update(env)
        hatarido = time.monotonic() + 30
        while True:
            kesz = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], capture_output=True, text=True, env=env)
            if kesz.returncode == 0:
                break
            if time.monotonic() > hatarido:
                raise RuntimeError("the accessibility bus did not start: " + kesz.stderr)
            time.sleep(0.2)
        subprocess.run(
            ["dbus-send", "--session", "--type=method_call", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
             "string:IsEnabled", "variant:boolean:true"], env=env, check=False)

    def _naplo(self, nev):
        return open(os.path.join(self.kimenet, nev), "ab")

    # ---- the program -------------------------------------------------------------------
    def program_indit(self, *args):
        self.inditasok += 1
        self.program_napló = os.path.join(self.kimenet, "tallerbox-%d.log" % self.inditasok)
        self.program = subprocess.Popen([PROGRAM, *args], stdin=subprocess.DEVNULL,
                                        stdout=self._naplo(os.path.basename(self.program_napló)),
                                        stderr=subprocess.STDOUT, env=self.env,
                                        cwd=self.home, start_new_session=True)
        return self.program

    def program_var(self, mp=60):
        """Waits until the program ended; its exit status."""
        return self.program.wait(timeout=mp)

    def program_fut(self):
        return self.program is not None and self.program.poll() is None

    def program_leallit(self):
        if self.program_fut():
            self.program.terminate()
            try:
                self.program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait(timeout=10)

    def kepernyokep(self, nev):
        """Saves the whole screen as KIMENET/NEV.png; the path, or None when it could not."""
        cel = os.path.join(self.kimenet, nev + ".png")
        try:
            subprocess.run(["import", "-window", "root", cel], env=self.env, timeout=30, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return cel
        except Exception:
            return None

    def leallit(self):
        self.program_leallit()
        for p in reversed(self.folyamatok):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if getattr(self, "dbus_pid", None):
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        run = self.env.get("XDG_RUNTIME_DIR") if self.env else None
        if run:
            shutil.rmtree(run, ignore_errors=True)
