#!/usr/bin/python3
"""Runs every shell command that README.md and docs/*.md show, in a fresh clone.

    tests/docs/run.py [--root REPO] [DOC...]   (default: README.md, then docs/*.md)

The committed tree (HEAD) of REPO (default: this repository) is cloned into
a temporary folder. Each fenced block whose opening line is ```sh runs there
with bash -euo pipefail, from the clone's top folder, HOME a temporary folder of its own; the blocks of one
document run in order, and a document stops at its first failing block.
README.md always runs first, since the other documents build on its set-up.
A block tagged console is a transcript: each line that begins "$ " is a
command, run in order in one bash session (so a `cd` carries on), and the
lines after it are what it prints, standard error included, compared line by
line (CR at line ends ignored; a line "..." stands for any number of lines).
Blocks tagged text are only shown. Words after `sh` or `console`:

    needs=mingw        the mingw-w64 cross compiler    (KIT_REQUIRE_WINE=1: required)
    needs=wine         the cross compiler and Wine     (KIT_REQUIRE_WINE=1: required)
    needs=problemtools `verifyproblem`                 (KIT_REQUIRE_PROBLEMTOOLS=1: required)
    needs=cms-client   `cmsImportTask`                 (KIT_REQUIRE_CMS_CLIENT=1: required)
    needs=rsvg-convert `rsvg-convert` (librsvg2-bin)   (KIT_REQUIRE_BROWSER=1: required)
    system             changes the machine's packages: run only as root with KIT_DOCS_SYSTEM=1
    bench              a benchmark: run only with KIT_DOCS_BENCH=1 (a test
                       never depends on timings)
    long               a run of an hour or more: run only with KIT_DOCS_LONG=1
    run-by-ci          never run here (CI runs them itself; scripts/run-tests calls this test)

A block that does not run is named, with the reason; none is left out
silently. The blocks find problemtools and the CMS client where this test
found them (KIT_PROBLEMTOOLS, KIT_CMS_CLIENT), since the clone lies elsewhere. Exit status 0 only when every block that ran passed and no required
tool was missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DPKG = shutil.which("dpkg")
FENCE = re.compile(r"^```(\S*)(.*)$")


def blocks(doc: Path):
    """(line, language, tags, text) of each fenced block of DOC."""
    lines = doc.read_text(encoding="utf-8").split("\n")
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m or not m.group(1):
            i += 1
            continue
        start, language, tags = i + 1, m.group(1), m.group(2).split()
        i += 1
        body = []
        while i < len(lines) and lines[i] != "```":
            body.append(lines[i])
            i += 1
        if i == len(lines):
            raise SystemExit(f"{doc.name}:{start}: the block never ends")
        i += 1
        yield start, language, tags, "\n".join(body) + "\n"


def transcript(text: str):
    """The (command, expected lines) pairs of a console block."""
    steps = []
    for line in text.rstrip("\n").split("\n"):
        if line.startswith("$ "):
            steps.append((line[2:], []))
        elif steps:
            steps[-1][1].append(line)
        else:
            raise ValueError(f"output before the first command: {line!r}")
    return steps


def matches(expected, actual) -> bool:
    """ACTUAL lines against EXPECTED, where a line "..." stands for any lines."""
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[k:]) for k in range(len(actual) + 1))
    return bool(actual) and actual[0] == expected[0] and matches(expected[1:], actual[1:])


MARK = "\n@@kit-docs-%d@@\n"


def console_script(steps) -> str:
    """One bash session running the steps, each one's output after its mark."""
    lines = ["kit_docs_status=0"]
    for i, (command, _) in enumerate(steps):
        lines.append(f"printf '{MARK % i}'".replace("\n", "\\n"))
        # $? is the previous command's, as in a terminal, for `echo $?`.
        lines.append(f"(exit $kit_docs_status); {{ {command}\n}} 2>&1; kit_docs_status=$?")
    return "\n".join(lines) + "\n"


def console_faults(steps, output: str):
    """What differs between the transcript and the session's OUTPUT, as text lines."""
    faults = []
    for i, (command, expected) in enumerate(steps):
        begin = output.find(MARK % i)
        if begin < 0:
            return faults + [f"$ {command}: never reached"]
        begin += len(MARK % i)
        end = output.find(MARK % (i + 1), begin)
        got = output[begin:] if end < 0 else output[begin:end]
        actual = [line.rstrip("\r") for line in got.split("\n")]
        while actual and not actual[-1]:
            actual.pop()
        want = [line.rstrip() for line in expected]
        while want and not want[-1]:
            want.pop()
        if not matches(want, [line.rstrip() for line in actual]):
            faults.append(f"$ {command}")
            faults += ["  shown:"] + [f"    {line}" for line in want]
            faults += ["  printed:"] + [f"    {line}" for line in actual]
    return faults


def write_tool(folder: Path, name: str, script: str) -> None:
    path = folder / name
    path.write_text("#!/bin/sh\n" + script)
    path.chmod(0o755)


def judge_tools(folder: Path, env: dict) -> dict:
    """Puts the judge tools a jury would type onto FOLDER, and names in ENV where they were found (the
    clone lies elsewhere, so the kit's scripts would not find them beside it); returns what is missing,
    by need."""
    missing = {}
    problemtools = Path(os.environ.get("KIT_PROBLEMTOOLS", ROOT.parent / "shared/tools/problemtools"))
    if not (problemtools / "problemtools").is_dir():
        missing["problemtools"] = f"problemtools not found at {problemtools}"
    elif subprocess.run(["/usr/bin/python3", "-c", "import yaml"], capture_output=True).returncode:
        missing["problemtools"] = "python3-yaml not installed (apt-get install python3-yaml)"
    else:
        env["KIT_PROBLEMTOOLS"] = str(problemtools.resolve())
        write_tool(folder, "verifyproblem",
                   f'PYTHONPATH="{problemtools.resolve()}" exec /usr/bin/python3 -m problemtools.verifyproblem "$@"\n')

    cms = Path(os.environ.get("KIT_CMS_CLIENT", ROOT.parent / "shared/tools/cms"))
    client = cms / "cms-client"
    if not os.access(client, os.X_OK):
        missing["cms-client"] = f"the CMS client not found at {cms}"
    else:
        probe = subprocess.run([str(client), "--help"], capture_output=True, text=True)
        if probe.returncode:
            missing["cms-client"] = (probe.stderr.strip() or "the CMS client does not start").replace("\n", "; ")
        else:
            env["KIT_CMS_CLIENT"] = str(cms.resolve())
            # cmsImportTask [-S] [-L LOADER] TASK_DIR: the task loaded by CMS's own loader.
            write_tool(folder, "cmsImportTask", f"""set -e
options=""
while [ $# -gt 1 ]; do
  case $1 in
    -S|--no-statement) options="$options -S" ;;
    -L|--loader) options="$options --loader $2"; shift ;;
    *) echo "cmsImportTask (CMS client): option $1 is not supported here" >&2; exit 2 ;;
  esac
  shift
done
exec "{client.resolve()}" $options info "$1"
""")

    if not shutil.which("rsvg-convert"):
        missing["rsvg-convert"] = "librsvg2-bin not installed (rsvg-convert)"
    if not shutil.which("x86_64-w64-mingw32-g++"):
        missing["mingw"] = "g++-mingw-w64-x86-64 not installed"
    if "mingw" in missing or not shutil.which("wine"):
        missing["wine"] = "g++-mingw-w64-x86-64, wine64 and wine not installed"
    return missing


REQUIRED_BY = {"mingw": "KIT_REQUIRE_WINE", "wine": "KIT_REQUIRE_WINE",
               "problemtools": "KIT_REQUIRE_PROBLEMTOOLS", "cms-client": "KIT_REQUIRE_CMS_CLIENT",
               "rsvg-convert": "KIT_REQUIRE_BROWSER"}


def why_not(tags, missing):
    """None when the block runs; else (reason, is_failure)."""
    for tag in tags:
        if tag == "run-by-ci":
            return "run by CI itself, not here", False
        if tag == "long" and os.environ.get("KIT_DOCS_LONG") != "1":
            return "a long run: KIT_DOCS_LONG=1 runs it", False
        if tag == "bench" and os.environ.get("KIT_DOCS_BENCH") != "1":
            return "a benchmark: KIT_DOCS_BENCH=1 runs it", False
        if tag == "system" and not (os.environ.get("KIT_DOCS_SYSTEM") == "1" and os.geteuid() == 0):
            return "changes this machine's packages: runs as root with KIT_DOCS_SYSTEM=1", False
        if tag.startswith("needs="):
            for need in tag[len("needs="):].split(","):
                if need not in REQUIRED_BY:
                    return f"unknown need '{need}'", True
                if need in missing:
                    switch = REQUIRED_BY[need]
                    required = os.environ.get(switch) == "1"
                    return f"{missing[need]} ({switch}=1 {'is set' if required else 'makes this a failure'})", required
        elif tag not in ("long", "bench", "system"):
            return f"unknown tag '{tag}'", True
    return None


def kit_package_installed() -> bool:
    return bool(DPKG) and subprocess.run([DPKG, "-s", "olympiad-kit"], capture_output=True).returncode == 0


def main() -> int:
    global ROOT
    args = sys.argv[1:]
    if args[:1] == ["--root"] and len(args) >= 2:
        ROOT, args = Path(args[1]).resolve(), args[2:]
    head = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "HEAD"], capture_output=True, text=True,
                          check=True).stdout.strip()
    if subprocess.run(["git", "-C", str(ROOT), "status", "--porcelain", "--", "README.md", "docs"],
                      capture_output=True, text=True).stdout:
        print("docs: README.md or docs/ has uncommitted changes; this tests the last commit")
    work = Path(tempfile.mkdtemp(prefix="kit-docs-"))
    failed = 0
    try:
        clone = work / "kit"
        subprocess.run(["git", "clone", "--quiet", "--no-checkout", str(ROOT), str(clone)], check=True)
        subprocess.run(["git", "-C", str(clone), "checkout", "--quiet", "--detach", head], check=True)
        names = [Path(d) for d in args] or sorted(p.relative_to(clone) for p in (clone / "docs").glob("*.md"))
        # The docs are read after the README: its set-up (the build, the install) comes first.
        names = [Path("README.md")] + [n for n in names if n != Path("README.md")]
        tools, home = work / "tools", work / "home"
        tools.mkdir()
        home.mkdir()
        # ~/.local/bin on the path, as Debian's default profile puts it once it exists.
        env = dict(os.environ, HOME=str(home), PATH=f"{tools}:{home}/.local/bin:{os.environ['PATH']}",
                   CMAKE_BUILD_PARALLEL_LEVEL=os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count())))
        missing = judge_tools(tools, env)
        env.pop("KIT_BUILD_DIR", None)  # the clone builds in its own folders
        deb_before = kit_package_installed()
        for name in names:
            for line, language, tags, text in blocks(clone / name):
                if language not in ("sh", "console"):
                    continue
                where = f"{name}:{line}"
                skip = why_not(tags, missing)
                if skip:
                    reason, failure = skip
                    print(f"{'FAILED ' if failure else 'not run'} {where}: {reason}")
                    failed += failure
                    continue
                started = time.monotonic()
                if language == "console":
                    steps = transcript(text)
                    run = subprocess.run(["bash", "-c", console_script(steps)], cwd=clone, env=env,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                    faults = console_faults(steps, run.stdout.decode("utf-8", errors="replace"))
                    report = ["the transcript differs:"] + faults if faults else []
                else:
                    run = subprocess.run(["bash", "-euo", "pipefail", "-c", text], cwd=clone, env=env,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                    tail = run.stdout.decode("utf-8", errors="replace").rstrip("\n").split("\n")[-40:]
                    report = [f"exit status {run.returncode}; the block:"] + \
                        [f"  {t}" for t in text.rstrip("\n").split("\n")] + \
                        ["its output (the end):"] + [f"  {t}" for t in tail] if run.returncode else []
                seconds = time.monotonic() - started
                if not report:
                    print(f"ok      {where} ({seconds:.0f} s)")
                    continue
                failed += 1
                print(f"FAILED  {where} after {seconds:.0f} s: " + report[0])
                print("".join(f"    {t}\n" for t in report[1:]), end="")
                print(f"  the rest of {name} is not run")
                break
        if not deb_before and kit_package_installed():
            # The docs' .deb install is tried for real; the machine is left as it was.
            subprocess.run([DPKG, "--remove", "olympiad-kit"], capture_output=True, check=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("docs: every shown command ran" if not failed else f"docs: {failed} FAILED")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
