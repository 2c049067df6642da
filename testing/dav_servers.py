"""Calendar servers for the sync tests, each started on 127.0.0.1 with a scratch storage and
stopped with the test: Radicale (Debian's radicale, password authentication) and Xandikos
(Debian's xandikos, no authentication). A phone is played by python3-caldav in the system's
Python (phone.py), through the same server.
"""
import json
import os
import socket
import subprocess
import tempfile
import time

SYSTEM_PYTHON = "/usr/bin/python3"
PHONE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "phone.py")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"the server ended at start (exit {process.returncode})")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"no server on port {port} after {timeout} s")


class Server:
    """A running server: its base address, a calendar and an address book of one user."""
    user = "anna"
    password = "correct horse battery staple"

    tls = False

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="dav-")
        self.port = free_port()
        self.base = f"{'https' if self.tls else 'http'}://127.0.0.1:{self.port}"
        self.log_path = os.path.join(self.root, "server.log")
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen(self.command(), stdout=self._log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
        wait_for_port(self.port, self.process)

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait()
        self._log.close()
        subprocess.run(["rm", "-rf", self.root])

    def phone(self, action, **arguments):
        """One action of the phone (phone.py) on this server; its answer."""
        request = dict(arguments, action=action, user=self.user,
                       password=self.password if self.auth else None,
                       ca=self.certificate if self.tls else None)
        done = subprocess.run([SYSTEM_PYTHON, PHONE], input=json.dumps(request).encode(),
                              capture_output=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError(f"phone {action}: {done.stderr.decode()}")
        return json.loads(done.stdout)

    def make_collections(self, name):
        """A calendar and an address book of that name; their addresses."""
        made = self.phone("make", base=self.base + "/", calendar=name,
                          book=f"{self.book_home}{name}-book/")
        return made["calendar"], made["book"]

    def requests(self):
        """How many requests the server has been sent so far."""
        with open(self.log_path, "rb") as f:
            return sum(1 for line in f if self.request_mark in line)


class Radicale(Server):
    name = "radicale"
    auth = True
    request_mark = b" request for "

    def server_options(self):
        return ""

    def command(self):
        users = os.path.join(self.root, "users")
        with open(users, "w") as f:
            f.write(f"{self.user}:{self.password}\n")
        config = os.path.join(self.root, "config")
        with open(config, "w") as f:
            f.write(f"[server]\nhosts = 127.0.0.1:{self.port}\n{self.server_options()}"
                    f"[auth]\ntype = htpasswd\nhtpasswd_filename = {users}\n"
                    "htpasswd_encryption = plain\ndelay = 0\n"
                    f"[storage]\nfilesystem_folder = {self.root}/collections\n"
                    "[rights]\ntype = owner_only\n[logging]\nlevel = info\n")
        return [SYSTEM_PYTHON, "-m", "radicale", "--config", config]

    book_home = "/anna/"


class TlsRadicale(Radicale):
    """Radicale on https, with a certificate of its own authority (openssl)."""
    tls = True

    def server_options(self):
        self.certificate = os.path.join(self.root, "cert.pem")
        key = os.path.join(self.root, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", self.certificate],
                       check=True, capture_output=True)
        return f"ssl = True\ncertificate = {self.certificate}\nkey = {key}\n"


class Xandikos(Server):
    name = "xandikos"
    auth = False
    request_mark = b'HTTP/1.1" '

    def command(self):
        return [SYSTEM_PYTHON, "-m", "xandikos", "-d", os.path.join(self.root, "store"), "--defaults",
                "-l", "127.0.0.1", "-p", str(self.port), "--current-user-principal", f"/{self.user}/"]

    book_home = "/anna/contacts/"
