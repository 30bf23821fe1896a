#!/usr/bin/python3
"""polygon_statement.py STATEMENT SUBTASKS SAMPLES SECONDS MIB FIGURE DIR: a Polygon package's statement.

Turns the Kattis statement STATEMENT (\\problemname, \\section*{Input}, ...)
and the subtasks section SUBTASKS (LaTeX, its heading first) into the
statement the way Polygon's own packages hold it, in olymp.sty's terms:
DIR/statements/english/problem.tex, a whole \\begin{problem}{TITLE}{standard
input}{standard output}{SECONDS}{MIB} ... \\end{problem} with \\InputFile,
\\OutputFile, \\Scoring, \\Examples (the first SAMPLES tests of DIR/tests as
example.NN and example.NN.a) and \\Note (the statement's other sections,
the drawn sample among them); and DIR/statement-sections/english/, the same
parts one file each, as Polygon edits them. The figure FIGURE lies beside
both, as \\includegraphics names it.
"""
import re
import shutil
import sys
from pathlib import Path

SECTION = re.compile(r"^\\section\*\{([^}]*)\}\s*$", re.M)
TITLE = re.compile(r"\\problemname\{([^}]*)\}")


def sections(statement):
    """The title, the legend and the (heading, text) pairs of a Kattis statement."""
    title = TITLE.search(statement)
    if not title:
        sys.exit("polygon_statement.py: the statement has no \\problemname")
    parts = SECTION.split(statement[title.end():])
    return title.group(1), parts[0].strip(), [(parts[i], parts[i + 1].strip()) for i in range(1, len(parts), 2)]


def problem_tex(title, limits, parts, samples):
    examples = "".join(f"\\exmpfile{{example.{k:02d}}}{{example.{k:02d}.a}}%\n" for k in range(1, samples + 1))
    body = [f"\\begin{{problem}}{{{title}}}{{standard input}}{{standard output}}{limits}", parts["legend"]]
    for command, key in (("\\InputFile", "input"), ("\\OutputFile", "output"), ("\\Scoring", "scoring")):
        body.append(f"{command}\n\n{parts[key]}")
    body.append(f"\\Examples\n\n\\begin{{example}}\n{examples}\\end{{example}}")
    if parts["notes"]:
        body.append(f"\\Note\n\n{parts['notes']}")
    return "\n\n".join(body) + "\n\n\\end{problem}\n"


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__.split("\n")[0])
    statement, subtasks, samples, seconds, mib, figure, out = sys.argv[1:]
    samples, out = int(samples), Path(out)
    title, legend, rest = sections(Path(statement).read_text(encoding="utf-8"))
    found = dict(rest)
    if "Input" not in found or "Output" not in found:
        sys.exit("polygon_statement.py: the statement lacks its Input or Output section")
    split = SECTION.split(Path(subtasks).read_text(encoding="utf-8"), maxsplit=1)
    if len(split) != 3:
        sys.exit(f"polygon_statement.py: {subtasks} does not open with a \\section* heading")
    scoring = split[2]
    # Every other section explains the examples (the drawn sample): Polygon's notes.
    notes = "\n\n".join(f"\\subsection*{{{h}}}\n{t}" for h, t in rest if h not in ("Input", "Output"))
    parts = {"name": title, "legend": legend, "input": found["Input"], "output": found["Output"],
             "scoring": scoring.strip(), "notes": notes}
    unit = "second" if seconds == "1" else "seconds"
    limits = f"{{{seconds} {unit}}}{{{mib} megabytes}}"
    whole = out / "statements/english"
    one_each = out / "statement-sections/english"
    for folder in (whole, one_each):
        folder.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(figure, folder / Path(figure).name)
        for k in range(1, samples + 1):
            shutil.copyfile(out / f"tests/{k:02d}", folder / f"example.{k:02d}")
            shutil.copyfile(out / f"tests/{k:02d}.a", folder / f"example.{k:02d}.a")
    (whole / "problem.tex").write_text(problem_tex(title, limits, parts, samples), encoding="utf-8")
    for key, text in parts.items():
        if text:
            (one_each / f"{key}.tex").write_text(text + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
