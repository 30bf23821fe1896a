#!/usr/bin/python3
"""matrix_page.py PAGE MATRIX_JSON...: the invocation matrix as one static page.

For each task (one JSON of invocations.py each): a summary, the solutions by
subtask with the points each got and the points its header expects; then
the matrix, solutions by tests, each cell the verdict and the processor
time. No script, nothing loaded from outside.
"""
import html
import json
import sys
from pathlib import Path

STYLE = """body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 24px; color: #222; background: #fafafa; }
h2 { margin: 32px 0 8px; border-bottom: 1px solid #ccc; }
table { border-collapse: collapse; background: #fff; margin-bottom: 16px; }
th, td { border: 1px solid #ccc; padding: 2px 5px; font-size: 13px; text-align: center; }
td.name, td.why { text-align: left; } td.why { font-size: 12px; max-width: 420px; }
.wrap { overflow-x: auto; }
.AC { background: #c8e6c9; } .WA { background: #ffcdd2; } .PE { background: #ffe0b2; }
.TLE { background: #bbdefb; } .RE { background: #e1bee7; } .bad { outline: 3px solid #d32f2f; }
.cell small { display: block; color: #555; font-size: 10px; }
th.test { writing-mode: vertical-rl; transform: rotate(180deg); font-weight: normal; white-space: nowrap; }"""


def esc(text):
    return html.escape(str(text))


def summary(m):
    groups = [g for g in m['groups'] if g[1] != 'samples']
    head = ''.join(f'<th>{esc(k)}<br>{p}</th>' for p, k, _ in groups)
    rows = []
    for r in m['rows']:
        cells = []
        for p, k, _ in groups:
            want = p if k in r['passes'] else 0
            got = r['scores'][k]
            cells.append(f'<td class="{"AC" if got == p else "WA"}{"" if got == want else " bad"}">'
                         f'{got} / {want}</td>')
        total = sum(r['scores'][k] for _, k, _ in groups)
        verdicts = ', '.join(r['verdicts']) or 'AC'
        mark = '' if not r['faults'] else ' bad'
        rows.append(f'<tr><td class="name">{esc(r["name"])}</td><td class="why">{esc(r["mistake"])}</td>'
                    f'<td>{esc(verdicts)}</td>{"".join(cells)}<td class="{mark}">{total} / {r["expected"]}</td></tr>')
    return (f'<table><tr><th>solution</th><th>mistake</th><th>verdicts</th>{head}<th>score</th></tr>\n'
            + '\n'.join(rows) + '</table>\n<p>Each subtask: the points got / the points its header expects.</p>')


def matrix(m):
    groups = m['groups']
    top = ''.join(f'<th colspan="{len(t)}">{esc(k)} ({p})</th>' for p, k, t in groups if t)
    names = ''.join(f'<th class="test">{esc(n)}</th>' for n in m['tests'])
    rows = []
    for r in m['rows']:
        cells = ''.join(f'<td class="cell {esc(v)}">{esc(v)}<small>{t:.2f}</small></td>' for v, t in r['cells'])
        rows.append(f'<tr><td class="name">{esc(r["name"])}</td>{cells}</tr>')
    return (f'<div class="wrap"><table><tr><th></th>{top}</tr><tr><th>solution</th>{names}</tr>\n'
            + '\n'.join(rows) + '</table></div>')


def main():
    page, parts = Path(sys.argv[1]), []
    for path in sys.argv[2:]:
        m = json.loads(Path(path).read_text())
        runs = len(m['rows']) * len(m['tests'])
        faults = sum(bool(r['faults']) for r in m['rows'])
        parts.append(f'<h2 id="{esc(m["task"])}">{esc(m["task"])}</h2>\n<p>{len(m["rows"])} solutions on '
                     f'{len(m["tests"])} tests ({runs} runs, {m["time_limit"]} s of processor time each); '
                     f'{faults} solutions differ from their headers.</p>\n' + summary(m) + matrix(m))
    page.write_text(f'''<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Invocations</title>
<style>
{STYLE}
</style>
</head>
<body>
<h1>Invocations</h1>
<p>Every solution of the catalogue on every test, judged by the task's own checker: AC, WA, PE (a
malformed answer), TLE (over the time limit) or RE (a crash or an exit code other than 0), with the
processor time in seconds. A red frame marks what differs from the solution's header.</p>
{"".join(parts)}
</body>
</html>
''')


if __name__ == '__main__':
    main()
