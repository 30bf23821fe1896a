#!/usr/bin/python3
"""invocations.py run TASK BIN TESTS TIME_LIMIT JSON [SOLUTIONS]: the invocation matrix of one task
(invocations.py summary JSON...: a line on each).

Compiles every solution of packages/TASK/solutions, or of the folder
SOLUTIONS (the headers say what each must get, catalogue.py), and runs it
on every test TESTS/NN.in, each run limited to TIME_LIMIT seconds of
processor time, judged by the task's own checker (BIN/TASK_testlib: AC, WA, PE); a run over the limit is TLE, one that
ends by a signal or exit code other than 0 is RE. Writes the verdicts and
times to JSON, says on standard error every solution whose verdicts or
subtask scores differ from its header, and exits 1 then.
"""
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import catalogue  # noqa: E402
import progress  # noqa: E402

WORKERS = max(1, min(6, (os.cpu_count() or 2) - 1))
CHECKER = {0: 'AC', 1: 'WA', 2: 'PE'}


def compile_solution(source, exe):
    p = subprocess.run(['g++', '-std=c++17', '-O2', '-x', 'c++', str(source), '-o', str(exe)],
                       capture_output=True, text=True)
    if p.returncode:
        raise SystemExit(f'invocations: {source.name} does not compile:\n{p.stderr}')


def limit(seconds):
    def set_limits():
        # Processor time, so that a loaded machine does not turn AC into TLE.
        resource.setrlimit(resource.RLIMIT_CPU, (seconds, seconds + 1))
    return set_limits


def run_once(exe, test, answer, checker, seconds, scratch):
    output = scratch / f'{exe.name}.{test.stem}.out'
    with open(test, 'rb') as stdin, open(output, 'wb') as stdout:
        start = time.monotonic()
        child = subprocess.Popen([str(exe)], stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL,
                                 preexec_fn=limit(seconds))
        # Reaped here, by wait4 for its processor time; Popen must not wait for it again.
        _, status, usage = os.wait4(child.pid, 0) if wall_wait(child, 4 * seconds + 2) else (0, 0, None)
        child.returncode = status
    if usage is None:
        return 'TLE', round(time.monotonic() - start, 3)
    cpu = usage.ru_utime + usage.ru_stime
    if cpu > seconds or (os.WIFSIGNALED(status) and os.WTERMSIG(status) in (signal.SIGXCPU, signal.SIGKILL)):
        return 'TLE', round(cpu, 3)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        return 'RE', round(cpu, 3)
    code = subprocess.run([str(checker), str(test), str(output), str(answer)],
                          capture_output=True).returncode
    output.unlink()
    return CHECKER.get(code, f'checker exit {code}'), round(cpu, 3)


def wall_wait(child, seconds):
    """True when the child ended within SECONDS of wall time (a sleeping one is killed)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.waitid(os.P_PID, child.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None:
            return True
        time.sleep(0.005)
    child.kill()
    os.waitpid(child.pid, 0)
    return False


def subtask_of_tests(tests_dir):
    """(test names in order, [(points, key, [indices])]) from write_tests' files."""
    names = (tests_dir / 'names').read_text().split()
    groups, at = [], 0
    for line in (tests_dir / 'subtasks').read_text().splitlines():
        points, count, key = line.split()[:3]
        groups.append((int(points), key, list(range(at, at + int(count)))))
        at += int(count)
    return names, groups


def judge_row(solution, cells, groups):
    """The row's subtask scores and its faults against the header."""
    scores = {key: points if all(cells[i][0] == 'AC' for i in tests) else 0 for points, key, tests in groups}
    got = sorted({c[0] for c in cells} - {'AC'}, key=lambda v: catalogue.VERDICTS.index(v)
                 if v in catalogue.VERDICTS else 9)
    faults = []
    if got != sorted(solution.verdicts, key=catalogue.VERDICTS.index):
        faults.append(f'verdicts {", ".join(got) or "none"}, its header says {", ".join(solution.verdicts) or "none"}')
    for points, key, _ in groups:
        want = points if key == 'samples' or key in solution.passes else 0
        if key != 'samples' and scores[key] != want:
            faults.append(f'subtask {key}: {scores[key]} points, its header says {want}')
    return scores, faults


def run(task, bin_dir, tests_dir, seconds, out_json, folder=None):
    tests_dir, bin_dir = Path(tests_dir), Path(bin_dir)
    names, groups = subtask_of_tests(tests_dir)
    try:
        solutions = catalogue.catalogue(task, folder)
    except ValueError as e:
        raise SystemExit(f'invocations: {task}: {e}')
    checker = bin_dir / f'{task}_testlib'
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(WORKERS) as pool:
        scratch = Path(scratch)
        exes = [scratch / s.path.stem for s in solutions]
        list(pool.map(compile_solution, [s.path for s in solutions], exes))
        jobs = [(e, tests_dir / f'{i + 1:02d}.in') for e in exes for i in range(len(names))]
        shown = progress.Progress(f'{task}: solutions run on the tests', len(jobs))
        def one(job):
            result = run_once(job[0], job[1], job[1].with_suffix('.ans'), checker, seconds, scratch)
            shown.step()
            return result
        cells = list(pool.map(one, jobs))
        shown.done()
    rows, failed = [], False
    for k, s in enumerate(solutions):
        row = cells[k * len(names):(k + 1) * len(names)]
        scores, faults = judge_row(s, row, groups)
        for f in faults:
            print(f'invocations: {task} {s.name}: {f}', file=sys.stderr)
        failed |= bool(faults)
        rows.append({'name': s.name, 'mistake': s.mistake, 'cells': row, 'scores': scores,
                     'expected': s.score, 'passes': sorted(s.passes), 'verdicts': s.verdicts,
                     'faults': faults})
    Path(out_json).write_text(json.dumps({'task': task, 'tests': names, 'time_limit': seconds,
                                          'groups': [[p, k, t] for p, k, t in groups], 'rows': rows}, indent=1))
    return 1 if failed else 0


def summary(paths):
    """One line per task: solutions by subtasks, and how many got what their headers say."""
    for path in paths:
        m = json.loads(Path(path).read_text())
        keys = [k for _, k, _ in m['groups'] if k != 'samples']
        right = sum(not r['faults'] for r in m['rows'])
        print(f'{m["task"]}: {len(m["rows"])} solutions x {len(keys)} subtasks on {len(m["tests"])} tests; '
              f'{right} got the verdicts and points their headers say')


if __name__ == '__main__':
    if len(sys.argv) > 2 and sys.argv[1] == 'summary':
        sys.exit(summary(sys.argv[2:]))
    if len(sys.argv) not in (7, 8) or sys.argv[1] != 'run':
        sys.exit('usage: invocations.py run TASK BIN TESTS TIME_LIMIT JSON [SOLUTIONS] | summary JSON...')
    sys.exit(run(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6], *sys.argv[7:]))
