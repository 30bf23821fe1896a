#!/usr/bin/python3
"""cms_runs.py CMS_CLIENT OUT_DIR: the CMS and Polygon folders through CMS's own code.

For both tasks and both formats (OUT_DIR/cms/<task>, italy_yaml, and
OUT_DIR/polygon/<task>, CMS's polygon loader), the CMS client must
- `info`, with the statement: load the folder, with no warning, as a Batch
  task with a comparator, a static checker, every test and a maximum score
  of 100, the examples alone public in italy_yaml, every test in Polygon's;
- `check`: give 1.0 for every packaged answer, and 0.0 with the checker's
  own text for a garbage output;
- `judge`: score the reference solution 100 and each catalogue solution
  (packages/<task>/solutions, catalogue.py) at the points of exactly the
  subtasks its header says it passes (on the Polygon folder, those that end
  within the time limit).
The runs go in parallel; each prints one line, ok or FAILED.
"""
import ast
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'packages'))
import catalogue  # noqa: E402
LANGUAGE = 'C++17 / g++'  # the oldest standard the sources need
failures = []


def report(ok, what, log=''):
    print(('  ok: ' if ok else '  FAILED: ') + what)
    if not ok:
        failures.append(what)
        print('    ' + log.strip().replace('\n', '\n    '))


def run(client, *args):
    p = subprocess.run([client, *args], capture_output=True, text=True, timeout=900)
    return p.returncode, p.stdout + p.stderr


class Folder:
    def __init__(self, kind, task, path):
        self.kind, self.task, self.path = kind, task, path
        if kind == 'cms':
            self.answers = sorted(path.glob('output/output*.txt'), key=lambda p: int(p.stem[6:]))
            self.reference = path / 'sol' / f'{task}.cpp'
            self.loader = 'italy_yaml'
        else:
            self.answers = sorted(p for p in path.glob('tests/*.a'))
            self.reference = path / 'solutions' / f'{task}.cpp'
            self.loader = 'polygon_task'
        # Every catalogue solution on the italy_yaml folder; on the Polygon one, those
        # that end within the time limit, which is what that loader changes.
        self.solutions = [s for s in catalogue.catalogue(task) if kind == 'cms' or 'TLE' not in s.verdicts]

    def name(self):
        return f'{self.kind}/{self.task}'


def public(f):
    """The testcases whose outcomes contestants see: italy_yaml makes the examples public; CMS's
    polygon loader makes every test public, whatever the package says."""
    samples = len(list((f.path.parents[1] / 'kattis' / f.task / 'data' / 'sample').glob('*.in')))
    return sorted('%03d' % k for k in range(samples if f.kind == 'cms' else len(f.answers)))


def info(client, f):
    code, log = run(client, 'info', str(f.path))
    want = [f'loader:            {f.loader} ', "task type:         Batch ['alone', ['', ''], 'comparator']",
            'checker manager:   checker (present)', 'checker static:    yes',
            f'testcases:         {len(f.answers)} ', 'max score:         100.0 ', "statements:        ['en']",
            f'public testcases:  {public(f)}\n']
    missing = [w for w in want if w not in log]
    if re.search(r' (WARNING|CRITICAL) ', log):
        missing.append('no warning from the loader')
    report(code == 0 and not missing, f'{f.name()}: info loads it with its statement, a static checker, '
           f'Batch with a comparator, {len(f.answers)} tests, 100 points, '
           f'{"the examples" if f.kind == "cms" else "every test"} public, no warning', log if missing else '')


def check_answer(client, f, k, answer):
    code, log = run(client, 'check', str(f.path), str(k), str(answer))
    return code == 0 and 'outcome:    1.0' in log, log


def check_all(client, f, pool):
    results = list(pool.map(lambda ka: check_answer(client, f, *ka), enumerate(f.answers)))
    bad = [k for k, (ok, _) in enumerate(results) if not ok]
    report(not bad, f'{f.name()}: check gives 1.0 for each of the {len(results)} packaged answers',
           results[bad[0]][1] if bad else '')


def check_garbage(client, f, scratch):
    garbage = scratch / 'garbage.txt'
    garbage.write_bytes(b'\x01garbage, not an answer\n')
    code, log = run(client, 'check', str(f.path), '0', str(garbage))
    text = re.search(r'^text:\s+(.*)$', log, re.M)
    ok = code == 0 and 'outcome:    0.0' in log and text and text.group(1) not in ('', 'None')
    report(bool(ok), f'{f.name()}: check gives 0.0 and the checker\'s text for a garbage output'
           + (f' ({text.group(1)})' if ok else ''), log if not ok else '')


def judge(client, f, source, ranking):
    code, log = run(client, 'judge', str(f.path), str(source), '--language', LANGUAGE)
    m = re.search(r'^score: (\S+) / (\S+) .*ranking (\[.*\])$', log, re.M)
    got = m and (m.group(1), m.group(2), ast.literal_eval(m.group(3)))
    want_score = float(sum(int(p) for p in ranking))
    ok = code == 0 and got and float(got[0]) == want_score and got[1] == '100.0' and got[2] == ranking
    report(bool(ok), f'{f.name()}: judge scores {source.name} {want_score:g} (subtasks {"/".join(ranking)})'
           + (f', got {got[0]}' if got else ''), log if not ok else '')


def main():
    client, out = sys.argv[1], Path(sys.argv[2])
    folders = [Folder(kind, task, out / kind / task) for task in ('stones', 'components') for kind in ('cms', 'polygon')]
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(max_workers=12) as pool:
        jobs = []
        for f in folders:
            jobs.append(pool.submit(info, client, f))
            jobs.append(pool.submit(check_garbage, client, f, Path(scratch)))
            full = ['0'] + [str(p) for p, _ in catalogue.subtasks(f.task)[1:]]
            jobs.append(pool.submit(judge, client, f, f.reference, full))
            for s in f.solutions:
                jobs.append(pool.submit(judge, client, f, s.path, s.ranking(f.task)))
        for f in folders:
            check_all(client, f, pool)
        for j in jobs:
            j.result()
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
