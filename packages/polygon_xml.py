#!/usr/bin/python3
"""polygon_xml.py TASK TITLE TIME_MS MEMORY_BYTES SUBTASKS DIR: a Polygon package's problem.xml.

Writes DIR/problem.xml for the tests DIR/tests/NN and NN.a, the checker
files/check.cpp, the statement and the solutions in DIR/solutions (TASK.cpp
the main one, every other one tagged by its header, catalogue.py), and DIR/files/cms_conf.py, which
gives CMS's polygon loader the same subtasks as the italy_yaml folder.
SUBTASKS holds one line per subtask, "POINTS COUNT KEY TEXT", the examples
first: Polygon's groups, each scored only when all its tests pass.
"""
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr

sys.path.insert(0, str(Path(__file__).resolve().parent))
import catalogue  # noqa: E402


def subtasks(path):
    for line in Path(path).read_text().splitlines():
        points, count, key, _ = line.split(' ', 3)
        yield int(points), int(count), key


def tests_xml(groups):
    rows, number = [], 0
    for g, (points, count, key) in enumerate(groups):
        for k in range(count):
            number += 1
            # The group's points on its first test: the sum is what complete-group scores.
            share = points if k == 0 else 0
            sample = ' sample="true"' if key == 'samples' else ''
            rows.append(f'          <test method="manual"{sample} group="{g}" points="{share}"/>')
    return number, '\n'.join(rows)


def main():
    task, title, time_ms, memory, path, out = sys.argv[1:]
    out = Path(out)
    groups = list(subtasks(path))
    count, tests = tests_xml(groups)
    group_rows = '\n'.join(f'          <group name="{g}" points="{p}" points-policy="complete-group" '
                           f'feedback-policy="complete"/>' for g, (p, _, _) in enumerate(groups))
    solutions = [f'      <solution tag="main">\n        <source path="solutions/{task}.cpp" type="cpp.g++17"/>\n'
                 f'      </solution>']
    for s in sorted((out / 'solutions').glob('*.cpp')):
        if s.name != f'{task}.cpp':  # the catalogue's: tagged by their headers
            tag = catalogue.read(task, s).polygon_tag()
            solutions.append(f'      <solution tag="{tag}">\n        <source path="solutions/{s.name}" '
                             f'type="cpp.g++17"/>\n      </solution>')
    checker = ('    <checker type="testlib">\n      <source path="files/check.cpp" type="cpp.g++17"/>\n'
               '      <copy path="check.cpp"/>\n    </checker>\n') if (out / 'files/check.cpp').exists() else ''
    (out / 'problem.xml').write_text(f'''<?xml version="1.0" encoding="utf-8" standalone="no"?>
<problem revision="1" short-name={quoteattr(task)}>
  <names>
    <name language="english" value={quoteattr(title)}/>
  </names>
  <statements>
    <statement charset="UTF-8" language="english" mathjax="true" path="statements/english/problem.tex" type="application/x-tex"/>
    <statement language="english" path="statements/.pdf/english/problem.pdf" type="application/pdf"/>
    <statement charset="UTF-8" language="english" mathjax="true" path="statements/.html/english/index.html" type="text/html"/>
  </statements>
  <judging input-file="" output-file="">
    <testset name="tests">
      <time-limit>{time_ms}</time-limit>
      <memory-limit>{memory}</memory-limit>
      <test-count>{count}</test-count>
      <input-path-pattern>tests/%02d</input-path-pattern>
      <answer-path-pattern>tests/%02d.a</answer-path-pattern>
      <tests>
{tests}
      </tests>
      <groups>
{group_rows}
      </groups>
    </testset>
  </judging>
  <assets>
{checker}    <solutions>
{chr(10).join(solutions)}
    </solutions>
  </assets>
</problem>
''')
    parameters = [[p, c] for p, c, _ in groups]
    (out / 'files/cms_conf.py').write_text(f'''# CMS's polygon loader reads this: the subtasks of problem.xml's groups,
# each scored only when all its tests pass, as in the italy_yaml folder.
general = {{"token_mode": "disabled", "score_mode": "max_subtask", "feedback_level": "full"}}
datasets = {{"tests": {{"score_type": "GroupMin", "score_type_parameters": {parameters}}}}}
''')


if __name__ == '__main__':
    main()
