#!/usr/bin/python3
"""drift.py OUT_DIR BIN_DIR: make-packages' own checks fail when a solution or a test drifts.

From the stones tests as packaged (OUT_DIR/cms/stones, gen/GEN for the
subtasks), the invocation matrix and the limits check must
- pass two catalogue solutions with their headers as they are;
- fail, naming the subtask, when a header claims a subtask it fails
  (no_overlap_discount.cpp said to pass unnested);
- fail when the tests that catch a mistake leave a subtask (the overlap
  tests taken out of unnested: overlap_square_32_bits.cpp passes it), and
  the limits check then finds the subtask short of its largest radius.
"""
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'packages'))
import catalogue  # noqa: E402

failures = []


def check(ok, what, log=''):
    print(('  ok: ' if ok else '  FAILED: ') + what)
    if not ok:
        failures.append(what)
        print('    ' + log.strip().replace('\n', '\n    '))


def tests_dir(cms, out, leave=()):
    """The packaged tests as write_tests lays them out, without those of GEN lines in LEAVE."""
    keys = [k for _, k in catalogue.subtasks('stones')]
    groups, k = [], 0
    for line in (cms / 'gen' / 'GEN').read_text().splitlines():
        if line.startswith('# ST:'):
            groups.append([int(line.split()[2]), keys[len(groups)], []])
        elif line.strip() and (not line.startswith('#') or line.startswith('#COPY:')):
            groups[-1][2].append((k, line.strip()))
            k += 1
    out.mkdir()
    names = []
    for group in groups:
        group[2] = [(i, g) for i, g in group[2] if not any(g.startswith(w) for w in leave)]
        for i, g in group[2]:
            names.append(g.replace(' ', '_'))
            shutil.copy(cms / 'input' / f'input{i}.txt', out / f'{len(names):02d}.in')
            shutil.copy(cms / 'output' / f'output{i}.txt', out / f'{len(names):02d}.ans')
    (out / 'names').write_text(''.join(f'{x}\n' for x in names))
    (out / 'subtasks').write_text(''.join(f'{p} {len(t)} {k} -\n' for p, k, t in groups))
    return out


def matrix(bin_dir, tests, solutions, scratch):
    p = subprocess.run([sys.executable, str(ROOT / 'packages' / 'invocations.py'), 'run', 'stones', str(bin_dir),
                        str(tests), '1', str(scratch / 'm.json'), str(solutions)], capture_output=True, text=True)
    return p.returncode, p.stderr


def main():
    out, bin_dir = Path(sys.argv[1]), Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        full = tests_dir(out / 'cms' / 'stones', scratch / 'full')
        # overlap 2 and 3: the overlap tests of unnested (tests.txt).
        short = tests_dir(out / 'cms' / 'stones', scratch / 'short', leave=('overlap 2 ', 'overlap 3 '))
        kept, lying = scratch / 'kept', scratch / 'lying'
        kept.mkdir(), lying.mkdir()
        for name in ('no_overlap_discount.cpp', 'overlap_square_32_bits.cpp'):
            shutil.copy(ROOT / 'packages' / 'stones' / 'solutions' / name, kept / name)
        text = (kept / 'no_overlap_discount.cpp').read_text()
        (lying / 'no_overlap_discount.cpp').write_text(
            text.replace('// Passes: apart.', '// Passes: apart, unnested.').replace('// Score: 20.', '// Score: 45.'))
        code, log = matrix(bin_dir, full, kept, scratch)
        check(code == 0 and not log, 'two solutions as their headers say pass the matrix', log)
        code, log = matrix(bin_dir, full, lying, scratch)
        check(code == 1 and 'no_overlap_discount.cpp: subtask unnested: 0 points, its header says 25' in log,
              'a header claiming a subtask it fails stops the matrix', log)
        code, log = matrix(bin_dir, short, kept, scratch)
        check(code == 1 and 'overlap_square_32_bits.cpp: subtask unnested: 25 points, its header says 0' in log,
              'without the tests that catch a mistake in unnested, the matrix stops', log)
        p = subprocess.run([sys.executable, str(ROOT / 'packages' / 'limits.py'), 'stones', str(bin_dir), str(short)],
                           capture_output=True, text=True)
        check(p.returncode == 1 and 'subtask unnested: radius-max is reached by no test' in p.stderr,
              'and the limits check finds unnested short of its largest radius', p.stderr)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
