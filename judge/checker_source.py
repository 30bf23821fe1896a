#!/usr/bin/python3
"""checker_source.py: one self-contained C++ file of a task's judge bridge.

    checker_source.py MANIFEST SOURCE_ROOT OUT

MANIFEST (written by judge/checker_source.cmake) names the task, every
source file of the bridge with the platform it is bound to (any, posix,
win32), and per protocol the bridge's definitions (BRIDGE_TASK=...;...).

OUT holds the prologue (checker_source_prologue.h), then every source in
turn with the kit's own headers written out in place (each once where no
#if holds it, else under its own guard macro), then the epilogue. The protocol is chosen when OUT is compiled: testlib's by
default, or -DCMS, -DKATTIS, -DEJUDGE; only that protocol's front is
compiled. OUT.d lists every file read, for the build's dependencies.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"\s*$')
PRAGMA_ONCE = re.compile(r'^\s*#\s*pragma\s+once\s*$')
GUARD = {'any': None, 'posix': '!defined(_WIN32)', 'win32': 'defined(_WIN32)'}
# The macro that chooses each protocol; testlib's is the default.
MACRO = {'testlib': None, 'cms': 'CMS', 'kattis': 'KATTIS', 'ejudge': 'EJUDGE'}


def read_manifest(path):
    task, sources, protocols = None, [], {}
    for line in Path(path).read_text().splitlines():
        kind, _, rest = line.partition(' ')
        if kind == 'task':
            task = rest
        elif kind == 'protocol':
            name, _, defines = rest.partition(' ')
            protocols[name] = dict(d.split('=', 1) for d in defines.split(';'))
        elif kind in GUARD:
            sources.append((kind, Path(rest)))
    return task, sources, protocols


class Writer:
    def __init__(self, root, folders):
        self.root = root
        self.folders = folders  # where the kit's headers are looked for
        self.read = set()
        self.out = []
        # A header written outside any #if serves every later file; one
        # written inside an #if may be written again (its own guard macro
        # keeps the second copy empty).
        self.written = set()

    def name(self, path):
        return path.relative_to(self.root).as_posix()

    def header(self, name, including):
        for folder in [including.parent] + self.folders:
            if (folder / name).is_file():
                return (folder / name).resolve()
        sys.exit(f'checker_source: "{name}" included by {self.name(including)} is not found')

    def file(self, path, conditional):
        self.read.add(path)
        self.out.append(f'// ---- {self.name(path)} ----\n')
        for line in path.read_text().splitlines(keepends=True):
            if PRAGMA_ONCE.match(line):
                continue
            m = INCLUDE.match(line)
            if not m:
                self.out.append(line)
                continue
            h = self.header(m.group(1), path)
            if h in self.written:
                continue
            if not conditional:
                self.written.add(h)
            guard = 'KIT_ONE_FILE_' + re.sub(r'\W', '_', self.name(h)).upper()
            self.out.append(f'#ifndef {guard}\n#define {guard}\n')
            self.file(h, conditional)
            self.out.append(f'#endif  // {guard}\n// ---- (back in) {self.name(path)} ----\n')


def front_file(defines, sources):
    """The source of the front a protocol's bridge calls (BRIDGE_FRONT)."""
    wanted = defines['BRIDGE_FRONT'] + '.cpp'
    for _, path in sources:
        if path.name == wanted:
            return path
    sys.exit(f'checker_source: {wanted} is not among the bridge\'s sources')


def protocol_condition(name):
    """The preprocessor condition under which protocol `name` is chosen."""
    if MACRO[name] is not None:
        return f'defined({MACRO[name]})'
    others = [f'!defined({m})' for m in MACRO.values() if m is not None]
    return ' && '.join(others)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    task, sources, protocols = read_manifest(sys.argv[1])
    root, out = Path(sys.argv[2]).resolve(), Path(sys.argv[3])
    fronts = {front_file(d, sources): p for p, d in protocols.items()}
    writer = Writer(root, sorted({p.parent for _, p in sources}))

    prologue = Path(__file__).with_name('checker_source_prologue.h')
    writer.read.add(prologue)
    writer.out.append(f'// {task}_check.cpp: the {task} checker and its judge bridge in one file,\n'
                      '// written by the kit\'s build from its sources; edit those, not this.\n'
                      '//\n'
                      '//   g++ -x c++ -O2 -static [-DCMS | -DKATTIS | -DEJUDGE] '
                      f'{task}_check.cpp -o {task}_check\n'
                      '//\n'
                      '// Without a macro it is a testlib checker (check INPUT OUTPUT ANSWER).\n')
    condition = ''
    for p, d in protocols.items():
        keyword = '#if' if not condition else '#elif'
        condition = protocol_condition(p)
        writer.out.append(f'{keyword} {condition}\n')
        for key in ('BRIDGE_TASK', 'BRIDGE_FRONT', 'BRIDGE_NAME'):
            writer.out.append(f'#define {key} {d[key]}\n')
    chosen = ' + '.join(f'defined({m})' for m in MACRO.values() if m is not None)
    writer.out.append(f'#endif\n#if {chosen} > 1\n#error "choose at most one protocol"\n#endif\n')
    writer.out.append(prologue.read_text())

    for branch, path in sources:
        condition = GUARD[branch]
        if path in fronts:
            condition = protocol_condition(fronts[path])
        if condition:
            writer.out.append(f'#if {condition}\n')
        writer.file(path, condition is not None)
        if condition:
            writer.out.append(f'#endif  // {writer.name(path)}\n')

    epilogue = prologue.with_name('checker_source_epilogue.h')
    writer.read.add(epilogue)
    writer.out.append(epilogue.read_text())

    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(''.join(writer.out))
    deps = ' '.join(str(p).replace(' ', '\\ ') for p in sorted(writer.read))
    Path(str(out) + '.d').write_text(f'{out}: {deps}\n')


if __name__ == '__main__':
    main()
