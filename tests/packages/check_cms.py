#!/usr/bin/python3
"""check_cms.py CMS_TASK_DIR...: a CMS task folder against CMS's rules.

CMS places the one uploaded checker in a sandbox as `checker`, beside the
test's input.txt and correct_output.txt and nothing else, and runs
`./checker input.txt correct_output.txt <contestant output>`. It takes the
first line of standard output, stripped, through float(); the first line of
standard error, stripped, must be UTF-8 without control characters or code
points U+007F..U+00BF. A non-zero exit, a signal, or anything else unreadable
is a checker failure. This script holds every test of each folder to that,
with the correct output (score 1.0) and with wrong ones (score 0.0), and
checks that the checker is one static executable.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

FORBIDDEN = re.compile('[\x00-\x08\x0a-\x1f\x7f-\xbf]')
failures = []


def fail(what):
    failures.append(what)
    print('  FAILED: ' + what)


def static_elf(path):
    """An ELF file with no program interpreter: it needs no shared library."""
    data = path.read_bytes()
    if data[:4] != b'\x7fELF' or data[4] != 2:
        return False
    phoff, = struct.unpack_from('<Q', data, 0x20)
    phentsize, phnum = struct.unpack_from('<HH', data, 0x36)
    return all(struct.unpack_from('<I', data, phoff + k * phentsize)[0] != 3 for k in range(phnum))


def judge(checker, test, contestant):
    """(score, message) as CMS reads them, or None after reporting a failure."""
    with tempfile.TemporaryDirectory() as box:
        box = Path(box)
        shutil.copy2(checker, box / 'checker')
        shutil.copy(test.input, box / 'input.txt')
        shutil.copy(test.output, box / 'correct_output.txt')
        (box / 'contestant').write_bytes(contestant)
        run = subprocess.run(['./checker', 'input.txt', 'correct_output.txt', 'contestant'], cwd=box,
                             stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    where = test.name
    if run.returncode != 0:
        fail(f'{where}: checker exit status {run.returncode}')
        return None
    try:
        score = float(run.stdout.decode('utf-8').split('\n')[0].strip())
        message = run.stderr.decode('utf-8').split('\n')[0].strip()
    except (UnicodeDecodeError, ValueError) as e:
        fail(f'{where}: output CMS cannot read ({e})')
        return None
    if FORBIDDEN.search(message):
        fail(f'{where}: message {message!r} holds characters CMS refuses')
        return None
    return score, message


class Test:
    def __init__(self, task, k):
        self.name = f'{task.name}/{k:03d}'
        self.input = task / 'input' / f'input{k}.txt'
        self.output = task / 'output' / f'output{k}.txt'


def check_task(task):
    print(f'CMS folder {task.name}:')
    checker = task / 'check' / 'checker'
    if not (checker.is_file() and os.access(checker, os.X_OK) and static_elf(checker)):
        fail(f'{task.name}: check/checker is not one static executable')
        return
    tests = [Test(task, k) for k in range(len(list((task / 'input').glob('input*.txt'))))]
    if not tests:
        fail(f'{task.name}: no tests')
    for test in tests:
        if not (test.input.is_file() and test.output.is_file()):
            fail(f'{test.name}: no input{test.name[-3:]}.txt and output pair')
            continue
        correct = test.output.read_bytes()
        wrong = [b'', b'x\n']
        if not correct.startswith(b'0\n'):
            wrong.append(b'0\n')  # something is to be named, and nothing is
        verdicts = [(correct, 1.0)] + [(w, 0.0) for w in wrong]
        for output, expected in verdicts:
            got = judge(checker, test, output)
            if got is not None and got[0] != expected:
                fail(f'{test.name}: score {got[0]} for {output[:20]!r} ({got[1]}), expected {expected}')
    print(f'  {len(tests)} tests checked')


def main():
    for task in sys.argv[1:]:
        check_task(Path(task))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
