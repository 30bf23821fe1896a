#!/usr/bin/python3
"""layout.py OUT_DIR TASK...: the packages as each judge reads them.

- Every path Polygon's problem.xml names (sources, statements, the
  checker's copy, each test by the path patterns) is in the Polygon zip.
- The Kattis zip holds problem.pdf at its top, DOMjudge's statement.
- One test order and one number everywhere: the Kattis tests, sorted as
  Kattis sorts them (sample, then secret, by name), are named NN-..., NN
  their place from 1, and hold the bytes of CMS's input<NN-1>.txt and
  Polygon's tests/NN, answers alike.
- Every statement (the PDFs, the HTML, Polygon's problem.tex) states the
  time and memory limits of task.yaml, and the HTML loads no formula
  typesetter from the network.
Prints one line per fault; exit status 1 when there is one.
"""
import re
import subprocess
import sys
import zipfile
from pathlib import Path
import xml.etree.ElementTree as ET

faults = []


def fault(text):
    faults.append(text)
    print(f"FAILED: {text}")


def polygon_paths(out, task):
    package = out / "polygon" / task
    names = set(zipfile.ZipFile(out / f"{task}-polygon.zip").namelist())
    problem = ET.parse(package / "problem.xml").getroot()
    wanted = {e.get("path") for e in problem.iter() if e.get("path") is not None}
    for testset in problem.iter("testset"):
        count = int(testset.findtext("test-count"))
        for pattern in ("input-path-pattern", "answer-path-pattern"):
            wanted |= {testset.findtext(pattern) % k for k in range(1, count + 1)}
    for path in sorted(wanted - names):
        fault(f"{task}-polygon.zip lacks {path}, which problem.xml names")
    return len(wanted)


def kattis_tests(out, task):
    data = out / "kattis" / task / "data"
    return sorted((data / "sample").glob("*.in")) + sorted((data / "secret").glob("*.in"))


def one_order(out, task):
    tests = kattis_tests(out, task)
    cms, polygon = out / "cms" / task, out / "polygon" / task
    if len(list((cms / "input").iterdir())) != len(tests):
        fault(f"{task}: {len(tests)} Kattis tests but another count in the CMS folder")
    for place, test in enumerate(tests, 1):
        if not re.fullmatch(f"{place:02d}-.+", test.stem):
            fault(f"{task}: Kattis test {test.name} runs at place {place}, its name says otherwise")
        pairs = [(test, cms / f"input/input{place - 1}.txt", polygon / f"tests/{place:02d}"),
                 (test.with_suffix(".ans"), cms / f"output/output{place - 1}.txt", polygon / f"tests/{place:02d}.a")]
        for kattis, cms_file, polygon_file in pairs:
            for other in (cms_file, polygon_file):
                if not other.is_file() or other.read_bytes() != kattis.read_bytes():
                    fault(f"{task}: Kattis {kattis.name} is not {other.relative_to(out)}")
    return len(tests)


def limits(out, task):
    yaml = (out / "cms" / task / "task.yaml").read_text()
    seconds = float(re.search(r"^time_limit: *(\S+)", yaml, re.M).group(1))
    mib = int(re.search(r"^memory_limit: *(\S+)", yaml, re.M).group(1))
    unit = "second" if seconds == 1 else "seconds"
    time, memory = f"Time limit: {seconds:g} {unit}", f"Memory limit: {mib} MiB"
    html = out / "statements" / task / "html" / "index.html"
    texts = {}
    for pdf in (out / "statements" / task / "problem.pdf", out / "kattis" / task / "problem.pdf"):
        run = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True)
        texts[str(pdf.relative_to(out))] = run.stdout if run.returncode == 0 else ""
    texts[str(html.relative_to(out))] = re.sub(r"<[^>]+>", "", html.read_text(encoding="utf-8"))
    for name, text in texts.items():
        for limit in (time, memory):
            if limit not in " ".join(text.split()):
                fault(f"{name} does not state '{limit}'")
    tex = (out / "polygon" / task / "statements/english/problem.tex").read_text()
    title = ET.parse(out / "polygon" / task / "problem.xml").getroot().find("names/name").get("value")
    header = f"\\begin{{problem}}{{{title}}}{{standard input}}{{standard output}}" \
             f"{{{seconds:g} {unit}}}{{{mib} megabytes}}"
    if not tex.startswith(header):
        fault(f"{task}: Polygon's problem.tex does not open with {header}")
    page = html.read_text(encoding="utf-8")
    if re.search(r'src="https?:', page) or not (html.parent / "mathjax/MathJax.js").is_file():
        fault(f"{html.relative_to(out)}: its formulas need the network")


def main():
    out, tasks = Path(sys.argv[1]), sys.argv[2:]
    for task in tasks:
        paths = polygon_paths(out, task)
        if "problem.pdf" not in zipfile.ZipFile(out / f"{task}-kattis.zip").namelist():
            fault(f"{task}-kattis.zip has no problem.pdf at its top for DOMjudge")
        count = one_order(out, task)
        limits(out, task)
        print(f"{task}: {paths} paths of problem.xml checked, {count} tests' order, the statements' limits checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
