#!/usr/bin/python3
"""The catalogue of solutions of a task, read from their headers.

Each packages/<task>/solutions/*.cpp opens with comment lines
    // Mistake: what it gets wrong (more lines may follow)
    // Passes: KEY, KEY.        the subtasks it must pass ("all", "none")
    // Verdicts: WA, TLE.       the verdicts other than AC it must get ("none")
    // Score: N.                the points of those subtasks
The headers are the one source of what each solution must get: the
invocation matrix, the CMS runs and every package's folders and tags follow
them.
"""
import re
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
VERDICTS = ('WA', 'PE', 'TLE', 'RE')
# Kattis's submissions/ folders, Polygon's tags and DOMjudge's results, by verdict.
KATTIS = {'AC': 'accepted', 'WA': 'wrong_answer', 'PE': 'wrong_answer', 'TLE': 'time_limit_exceeded',
          'RE': 'run_time_error'}
POLYGON = {'AC': 'accepted', 'WA': 'wrong-answer', 'PE': 'presentation-error', 'TLE': 'time-limit-exceeded',
           'RE': 'rejected'}
DOMJUDGE = {'AC': 'CORRECT', 'WA': 'WRONG-ANSWER', 'PE': 'WRONG-ANSWER', 'TLE': 'TIMELIMIT', 'RE': 'RUN-ERROR'}


def subtasks(task):
    """[(points, key)] of packages/<task>/tests.txt, the examples first."""
    out = [(0, 'samples')]
    for line in (ROOT / 'packages' / task / 'tests.txt').read_text().splitlines():
        if line.startswith('subtask '):
            _, points, key = line.split()[:3]
            out.append((int(points), key))
    return out


@dataclass
class Solution:
    path: Path
    mistake: str
    passes: set
    verdicts: list
    score: int

    @property
    def name(self):
        return self.path.name

    def ranking(self, task):
        """The points CMS must give per subtask, the examples first, as strings."""
        return [str(p) if k == 'samples' or k in self.passes else '0' for p, k in subtasks(task)]

    def polygon_tag(self):
        if not self.verdicts:
            return 'accepted'
        return POLYGON[self.verdicts[0]] if len(self.verdicts) == 1 else 'rejected'


def field(text, name):
    m = re.search(rf'^// {name}: (.*?)\.?$', text, re.M)
    if not m:
        raise ValueError(f'no "// {name}:" line')
    return m.group(1)


def read(task, path):
    text = path.read_text()
    mistake = re.search(r'^// Mistake: (.*?)(?=^// [A-Z][a-z]+: )', text, re.M | re.S)
    if not mistake:
        raise ValueError(f'{path.name}: no "// Mistake:" paragraph')
    keys = [k for _, k in subtasks(task)][1:]
    passes = field(text, 'Passes')
    passes = set(keys) if passes == 'all' else set() if passes == 'none' else set(passes.split(', '))
    verdicts = field(text, 'Verdicts')
    verdicts = [] if verdicts == 'none' else verdicts.split(', ')
    score = int(field(text, 'Score'))
    wrong = [k for k in passes if k not in keys] + [v for v in verdicts if v not in VERDICTS]
    if wrong:
        raise ValueError(f'{path.name}: unknown subtask or verdict {wrong[0]}')
    points = sum(p for p, k in subtasks(task) if k in passes)
    if points != score:
        raise ValueError(f'{path.name}: its subtasks are worth {points}, its header says {score}')
    if (score == 100) != (not verdicts):
        raise ValueError(f'{path.name}: a score of {score} with verdicts {verdicts or "none"}')
    first, *rest = mistake.group(1).splitlines()
    text = ' '.join([first.strip()] + [line[3:].strip() for line in rest])
    return Solution(path, text.strip(), passes, verdicts, score)


def catalogue(task, folder=None):
    """The solutions of packages/<task>/solutions, or of FOLDER."""
    folder = Path(folder) if folder else ROOT / 'packages' / task / 'solutions'
    return [read(task, p) for p in sorted(folder.glob('*.cpp'))]
