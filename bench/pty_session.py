"""Runs tallymoor in an 80x25 pseudo-terminal and counts the bytes it sends to the terminal.

Keys are written to the master side; after each key the driver reads until the program is
blocked waiting for the next key, with no input left unread and no output left in the pty, so
every count covers exactly the work of the keys sent. Python standard library only.
"""
import fcntl
import os
import select
import struct
import subprocess
import termios
import time

# x86-64 and aarch64 numbers of the calls a program waits for a key in.
_WAIT_CALLS = {
    "x86_64": {0, 7, 23, 232, 270, 271, 281},   # read poll select epoll_wait pselect6 ppoll epoll_pwait
    "aarch64": {63, 72, 73, 22},                 # read pselect6 ppoll epoll_pwait
}[os.uname().machine]


class PtySession:
    def __init__(self, program, cwd, rows=25, cols=80, term="xterm", stdin_null=False):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("COLUMNS", None)
        env.pop("LINES", None)
        slave = self.slave

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(
            [program], cwd=cwd, env=env,
            stdin=subprocess.DEVNULL if stdin_null else slave, stdout=slave, stderr=slave,
            preexec_fn=controlling_terminal, close_fds=True)
        self.total = 0
        self.rusage = None
        self.status = None

    # True when the program sleeps in a call that waits for input and has read every key.
    def _waiting(self):
        try:
            with open(f"/proc/{self.proc.pid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            with open(f"/proc/{self.proc.pid}/syscall") as f:
                call = f.read().split()[0]
        except (FileNotFoundError, ProcessLookupError, IndexError):
            return False
        if state != "S" or not call.isdigit() or int(call) not in _WAIT_CALLS:
            return False
        pending = struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]
        return pending == 0

    def _read_some(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return 0
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return 0
        self.total += len(data)
        return len(data)

    def settle(self, limit=20.0):
        """Reads output until the program waits for a key (or has ended); gives the bytes read."""
        start = self.total
        deadline = time.monotonic() + limit
        quiet = 0
        while time.monotonic() < deadline:
            if self._read_some(0.002):
                quiet = 0
                continue
            if self.proc.poll() is not None:
                while self._read_some(0.01):
                    pass
                break
            quiet = quiet + 1 if self._waiting() else 0
            if quiet >= 3:
                break
        else:
            raise TimeoutError("the program did not come back to a key wait")
        return self.total - start

    def key(self, data):
        """Sends keys and gives the bytes the program sent for them."""
        os.write(self.master, data)
        return self.settle()

    def finish(self, limit=10.0):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            self._read_some(0.005)
            pid, status, rusage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                self.status, self.rusage = status, rusage
                self.proc.returncode = os.waitstatus_to_exitcode(status)
                break
        else:
            self.proc.kill()
            pid, self.status, self.rusage = os.wait4(self.proc.pid, 0)
        while self._read_some(0.005):
            pass
        os.close(self.master)
        os.close(self.slave)
        return self.rusage
