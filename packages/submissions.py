#!/usr/bin/python3
"""submissions.py TASK MATRIX_JSON DIR: the catalogue as a Kattis package's submissions/.

Each solution of packages/TASK/solutions goes to DIR/<folder>/ by the
verdict its header gives (accepted, wrong_answer, time_limit_exceeded,
run_time_error). A solution with mixed verdicts goes where problemtools'
verifyproblem must place it, the verdict of its first failing test in the
order problemtools runs them (the examples, then the secret tests, each by
name, which the number in front of each name makes the plan's order), as
the invocation matrix found it; its copy carries DOMjudge's
"@EXPECTED_RESULTS@:" line with every verdict it may get.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import catalogue  # noqa: E402


def first_failure(row, names, allowed):
    """The verdict of the first test, in problemtools' order, whose verdict is one of ALLOWED."""
    # The packages name test k "NN-<name>" with NN = k + 1 and the examples
    # first, so problemtools' order (data/sample, then data/secret, each by
    # file name) is the plan's.
    for k in range(len(names)):
        if row['cells'][k][0] in allowed:
            return row['cells'][k][0]
    raise SystemExit(f'submissions: {row["name"]} fails no test')


def main():
    task, matrix, out = sys.argv[1], json.loads(Path(sys.argv[2]).read_text()), Path(sys.argv[3])
    rows = {r['name']: r for r in matrix['rows']}
    for s in catalogue.catalogue(task):
        text = s.path.read_text()
        verdict = s.verdicts[0] if s.verdicts else 'AC'
        if len(s.verdicts) > 1:
            verdict = first_failure(rows[s.name], matrix['tests'], set(s.verdicts))
            results = ', '.join(dict.fromkeys(catalogue.DOMJUDGE[v] for v in s.verdicts))
            text = f'// @EXPECTED_RESULTS@: {results}\n' + text
        folder = out / catalogue.KATTIS[verdict]
        folder.mkdir(parents=True, exist_ok=True)
        (folder / s.name).write_text(text)


if __name__ == '__main__':
    main()
