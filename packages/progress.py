"""Progress: how far a long step is, on one line of a terminal only.

When standard error is no terminal the steps say nothing, so that logs hold
the summary alone.
"""
import sys
import threading


class Progress:
    def __init__(self, what, total):
        self.what, self.total, self.count = what, total, 0
        self.shown = sys.stderr.isatty()
        self.lock = threading.Lock()
        self._draw()

    def _draw(self):
        if self.shown:
            sys.stderr.write(f'\r\033[K{self.what}: {self.count}/{self.total}')
            sys.stderr.flush()

    def step(self):
        with self.lock:
            self.count += 1
            self._draw()

    def done(self):
        if self.shown:
            sys.stderr.write('\r\033[K')
            sys.stderr.flush()
