#!/usr/bin/python3
"""subtasks.py CMS_TASK_DIR...: every test meets the constraint of its subtask.

Reads the subtasks from the folder's gen/GEN ("# ST: POINTS" lines) and
their keys from packages/<task>/tests.txt, and holds each test's input to
its subtask's constraint, so that a subtask's points mean what the
statement says. Exit 1 on the first test that breaks its constraint.
"""
import itertools
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def numbers(path):
    rows = [list(map(int, line.split())) for line in path.read_text().splitlines()[1:]]
    return rows


# ---- stones: (centre, radius, gain) ----
def interval(s):
    return s[0] - s[1], s[0] + s[1]


def stones_apart(rows):
    spans = sorted(interval(s) for s in rows)
    return all(b[0] > a[1] for a, b in zip(spans, spans[1:]))


def stones_unnested(rows):
    spans = [interval(s) for s in rows]
    return not any(a[0] <= b[0] and b[1] <= a[1] for a, b in itertools.permutations(spans, 2))


# ---- components: (x1, y1, x2, y2) ----
def turn(ax, ay, bx, by, cx, cy):
    v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    return (v > 0) - (v < 0)


def on(a, x, y):
    return min(a[0], a[2]) <= x <= max(a[0], a[2]) and min(a[1], a[3]) <= y <= max(a[1], a[3])


def meet(a, b):
    """(share a point, cross at one point that is an endpoint of neither)."""
    d1, d2 = turn(*a, b[0], b[1]), turn(*a, b[2], b[3])
    d3, d4 = turn(*b, a[0], a[1]), turn(*b, a[2], a[3])
    proper = d1 * d2 < 0 and d3 * d4 < 0
    touch = proper or any(d == 0 and on(s, x, y) for d, s, x, y in (
        (d1, a, b[0], b[1]), (d2, a, b[2], b[3]), (d3, b, a[0], a[1]), (d4, b, a[2], a[3])))
    return touch, proper


def segments_crossing(rows):
    rows = sorted(rows, key=lambda s: min(s[0], s[2]))
    for i, a in enumerate(rows):
        right = max(a[0], a[2])
        for b in rows[i + 1:]:
            if min(b[0], b[2]) > right:
                break
            touch, proper = meet(a, b)
            if touch and not proper:
                return False
    return True


CHECKS = {
    'samples': lambda rows: True,
    'full': lambda rows: True,
    'small': lambda rows: len(rows) <= 12,
    'apart': stones_apart,
    'unnested': stones_unnested,
    'near': lambda rows: all(abs(c) <= 10000 for s in rows for c in s),
    'crossing': segments_crossing,
}


def keys(task):
    out = ['samples']
    for line in (ROOT / 'packages' / task / 'tests.txt').read_text().splitlines():
        if line.startswith('subtask '):
            out.append(line.split()[2])
    return out


def check(folder):
    task = folder.name
    sizes = []
    for line in (folder / 'gen' / 'GEN').read_text().splitlines():
        if line.startswith('# ST:'):
            sizes.append(0)
        elif line.strip() and (not line.startswith('#') or line.startswith('#COPY:')):
            sizes[-1] += 1
    subtask_keys = keys(task)
    if len(sizes) != len(subtask_keys):
        print(f'  FAILED: {task}: gen/GEN has {len(sizes)} subtasks, tests.txt {len(subtask_keys)}')
        return False
    test, ok = 0, True
    for key, size in zip(subtask_keys, sizes):
        for _ in range(size):
            if not CHECKS[key](numbers(folder / 'input' / f'input{test}.txt')):
                print(f'  FAILED: {task} test {test:03d} breaks the constraint "{key}" of its subtask')
                ok = False
            test += 1
    print(f'  {"ok" if ok else "FAILED"}: every test of {task} meets its subtask\'s constraint ({", ".join(subtask_keys)})')
    return ok


if __name__ == '__main__':
    results = [check(Path(d)) for d in sys.argv[1:]]
    sys.exit(0 if all(results) else 1)
