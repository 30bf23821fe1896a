#!/usr/bin/env python3
"""agreement.py BIN_DIR: the testlib peers give the bridges' verdicts.

The benchmark sets each task's testlib peer (bench/peer/) beside the kit's
checker; that comparison means something only if the peer judges as the
checker does. For every shape of the tasks' generators, at sizes from 1 to
1000, this runs `<task>_peer` and the kit's `<task>_testlib` on the solver's
answer and on answers made wrong in every way a verdict tells apart (a stone
or point dropped, added, out of range, repeated, swapped, malformed, random
selections of stones on small tables), then on the fixtures of
tests/cases whose input the bridge takes as a valid jury input, and fails on
the first testlib exit code (0 accepted, 1 wrong, 2 presentation) where they
differ.
"""
import pathlib
import random
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
SHAPES = {
    "stones": ["random", "wide", "chain", "nested", "touching", "equal", "limits", "shared", "apart"],
    "components": ["tiny", "random", "wide", "collinear", "crossing", "chain", "apart", "extremes",
                   "parallel", "wrap", "general"],
}
SIZES = [1, 2, 5, 12, 40, 1000]


def stones_answers(text: str, n: int, draw: random.Random):
    numbers = [int(t) for t in text.split()[1:]]
    def listing(ks):
        return f"{len(ks)}\r\n" + " ".join(map(str, ks)) + "\r\n"
    yield "solver", text
    yield "solver, no line end at the end", text.rstrip()
    yield "nothing", "0\r\n"
    if numbers:
        yield "one dropped", listing(numbers[:-1])
        yield "repeated", listing(numbers + numbers[:1])
        yield "reversed", listing(numbers[::-1])
        yield "malformed", listing(numbers).replace(str(numbers[0]), f"{numbers[0]}x", 1)
    missing = [k for k in range(1, n + 1) if k not in numbers]
    if missing:
        yield "one added", listing(sorted(numbers + [draw.choice(missing)]))
    yield "out of range", listing(numbers + [n + 1])
    yield "zero", listing([0] + numbers)
    if n <= 40:
        for i in range(6):
            yield f"random selection {i}", listing(draw.sample(range(1, n + 1), draw.randint(1, n)))


def components_answers(text: str, n: int, draw: random.Random):
    lines = text.split("\r\n") if "\r\n" in text else text.split("\n")
    count, points = int(lines[0].split()[0]), [line for line in lines[1:] if line.strip()]
    def answer(k, pts):
        return "".join(f"{line}\r\n" for line in [str(k)] + pts)
    yield "solver", text
    yield "solver, no line end at the end", text.rstrip()
    yield "count short", answer(count - 1, points[:-1])
    yield "count over", answer(count + 1, points + ["0 0"])
    yield "lines short", answer(count, points[:-1])
    yield "count wraps", answer(count + 65536, points)
    if points:
        x, y = points[0].split()[:2]
        yield "swapped", answer(count, [f"{y} {x}"] + points[1:])
        yield "moved", answer(count, [f"{int(x) + 1} {y}"] + points[1:])
        yield "malformed", answer(count, [f"{x} {y}x"] + points[1:])
        yield "wraps", answer(count, [f"{int(x) + 65536} {y}"] + points[1:])
    if len(points) >= 2:
        yield "repeated", answer(count, points[:1] + points[:1] + points[2:])
        yield "shuffled", answer(count, draw.sample(points, len(points)))


def verdict(program, input_file, answer_file):
    run = subprocess.run([program, input_file, answer_file, answer_file], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, timeout=60)
    return run.returncode, run.stderr.decode("utf-8", "replace").strip()


def compare(bin_dir, task, input_file, answer_file, what):
    kit = verdict(bin_dir / f"{task}_testlib", input_file, answer_file)
    peer = verdict(bin_dir / f"{task}_peer", input_file, answer_file)
    if kit[0] not in (0, 1, 2):
        return None
    if kit[0] != peer[0]:
        sys.exit(f"FAIL {task}, {what}: the bridge gives {kit}, the peer {peer}")
    return kit[0]


def generated(bin_dir, work, task, tally):
    make_answers = stones_answers if task == "stones" else components_answers
    for shape in SHAPES[task]:
        for n in SIZES:
            for seed in ((1, 2) if n < 1000 else (1,)):
                data = subprocess.run([bin_dir / f"{task}_generate", shape, str(seed), str(n)], check=True,
                                      stdout=subprocess.PIPE).stdout
                (work / "input").write_bytes(data)
                solved = subprocess.run([bin_dir / f"{task}_solve"], input=data, check=True,
                                        stdout=subprocess.PIPE).stdout.decode()
                draw = random.Random(f"{task} {shape} {n} {seed}")
                for what, text in make_answers(solved, n, draw):
                    (work / "answer").write_text(text)
                    code = compare(bin_dir, task, work / "input", work / "answer",
                                   f"{shape} seed {seed} N {n}, {what}")
                    if code is None:
                        sys.exit(f"FAIL {task}, {shape} seed {seed} N {n}: the bridge refused the generator's input")
                    tally[code] += 1


def fixtures(bin_dir, task, tally):
    skipped = 0
    for case in sorted((ROOT / "tests" / "cases" / f"{task}_check").iterdir()):
        if (case / "args").exists() or not (case / "input").is_file() or not (case / "answer").is_file():
            continue
        code = compare(bin_dir, task, case / "input", case / "answer", f"fixture {case.name}")
        if code is None:
            skipped += 1
        else:
            tally[code] += 1
    return skipped


def main() -> int:
    bin_dir = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as folder:
        for task in SHAPES:
            tally = {0: 0, 1: 0, 2: 0}
            generated(bin_dir, pathlib.Path(folder), task, tally)
            skipped = fixtures(bin_dir, task, tally)
            print(f"{task}: the peer agrees with the bridge on {sum(tally.values())} runs "
                  f"({tally[0]} accepted, {tally[1]} wrong, {tally[2]} presentation); "
                  f"{skipped} fixtures with a jury input the bridge refuses not compared", flush=True)
            if min(tally.values()) == 0:
                sys.exit(f"FAIL {task}: some verdict never came up, so the comparison missed it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
