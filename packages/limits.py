#!/usr/bin/python3
"""limits.py TASK BIN TESTS: every limit of every subtask is reached by one of its tests.

Runs BIN/TASK_validate --limits on each test TESTS/NN.in (the validator
names the limits an input reaches) and holds each subtask of TESTS/subtasks
to the limits packages/TASK/limits.txt requires of it. Says each limit that
no test of its subtask reaches, and exits 1 then.
"""
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]


def required(task):
    out = {}
    for line in (ROOT / 'packages' / task / 'limits.txt').read_text().splitlines():
        if line.strip() and not line.startswith('#'):
            key, *limits = line.split()
            out[key] = limits
    return out


def reached(validator, test):
    p = subprocess.run([str(validator), '--limits'], stdin=open(test, 'rb'), capture_output=True, text=True)
    if p.returncode != 42:
        raise SystemExit(f'limits: {test.name} is invalid: {p.stderr.strip()}')
    return set(p.stdout.split())


def main():
    task, bin_dir, tests = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    want, at, missing = required(task), 0, []
    lines = (tests / 'subtasks').read_text().splitlines()
    missing += [f'{k}: no such subtask' for k in want if k not in [line.split()[2] for line in lines]]
    for line in lines:
        _, count, key = line.split()[:3]
        seen = set()
        for k in range(at, at + int(count)):
            seen |= reached(bin_dir / f'{task}_validate', tests / f'{k + 1:02d}.in')
        at += int(count)
        missing += [f'{key}: {limit}' for limit in want.get(key, []) if limit not in seen]
    for m in missing:
        print(f'limits: {task} subtask {m} is reached by no test', file=sys.stderr)
    sys.exit(1 if missing else 0)


if __name__ == '__main__':
    main()
