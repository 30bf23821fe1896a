#!/usr/bin/python3
"""checker_source.py: one self-contained C++ file of a task's judge bridge.

    checker_source.py MANIFEST SOURCE_ROOT OUT

MANIFEST (written by judge/checker_source.cmake) names the task, every
source file of the bridge with the platform it is bound to (any, posix,
win32), and per protocol the bridge's definitions (BRIDGE_TASK=...;...).

OUT holds the prologue (checker_source_prologue.h), then every source in
turn with the kit's own headers written out in place (each once where no
#if holds it, else under its own guard macro), then the epilogue. The
protocol is chosen when OUT is compiled: testlib's by default, any other
by its name in capitals (-DCMS, -DKATTIS, -DEJUDGE); only that protocol's
front is compiled. OUT_kattis.cpp (OUT's name with _kattis) is the same with KATTIS
defined at its top, for a judge that compiles a source with a command of
its own (problemtools' output validators). OUT.d lists every file read,
for the build's dependencies.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"\s*(//.*)?$')
OPENS = re.compile(r'^\s*#\s*if')
CLOSES = re.compile(r'^\s*#\s*endif')
PRAGMA_ONCE = re.compile(r'^\s*#\s*pragma\s+once\s*$')
GUARD = {'any': None, 'posix': '!defined(_WIN32)', 'win32': 'defined(_WIN32)'}
DEFAULT = 'testlib'  # the protocol chosen without a macro


def macro(protocol):
    """The macro that chooses a protocol, None for the default."""
    return None if protocol == DEFAULT else protocol.upper()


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
        # Headers written per #if condition (None: outside any). One written
        # outside serves every later file; one written inside an #if serves
        # the files under the same condition and may be written again under
        # another (its own guard macro keeps a second copy empty).
        self.written = {None: set()}

    def name(self, path):
        return path.relative_to(self.root).as_posix()

    def header(self, name, including):
        for folder in [including.parent] + self.folders:
            if (folder / name).is_file():
                return (folder / name).resolve()
        sys.exit(f'checker_source: "{name}" included by {self.name(including)} is not found')

    def file(self, path, condition):
        self.read.add(path)
        self.out.append(f'// ---- {self.name(path)} ----\n')
        depth = 0  # of the file's own #if blocks
        for line in path.read_text().splitlines(keepends=True):
            if PRAGMA_ONCE.match(line):
                continue
            depth += bool(OPENS.match(line)) - bool(CLOSES.match(line))
            m = INCLUDE.match(line)
            if not m:
                self.out.append(line)
                continue
            h = self.header(m.group(1), path)
            # Under an #if of the file itself the header serves no other
            # file: it is written out again wherever it is included next.
            written = self.written.setdefault(condition, set()) if depth == 0 else set()
            if h in self.written[None] or h in written:
                continue
            written.add(h)
            guard = 'KIT_ONE_FILE_' + re.sub(r'\W', '_', self.name(h)).upper()
            self.out.append(f'#ifndef {guard}\n#define {guard}\n')
            self.file(h, condition if depth == 0 else f'{condition} {path}:{depth}')
            self.out.append(f'#endif  // {guard}\n// ---- (back in) {self.name(path)} ----\n')


def front_file(defines, sources):
    """The source of the front a protocol's bridge calls (BRIDGE_FRONT)."""
    wanted = defines['BRIDGE_FRONT'] + '.cpp'
    for _, path in sources:
        if path.name == wanted:
            return path
    sys.exit(f'checker_source: {wanted} is not among the bridge\'s sources')


def protocol_condition(name, protocols):
    """The preprocessor condition under which protocol `name` is chosen."""
    if macro(name) is not None:
        return f'defined({macro(name)})'
    return ' && '.join(f'!defined({macro(p)})' for p in protocols if macro(p) is not None)


def choice(task, protocols):
    """The file's head: how to build it, and each protocol's definitions."""
    macros = [f'-D{macro(p)}' for p in protocols if macro(p) is not None]
    lines = [f'// {task}_check.cpp: the {task} checker and its judge bridge in one file,',
             "// written by the kit's build from its sources; edit those, not this.",
             '//',
             f'//   g++ -x c++ -O2 -static [{" | ".join(macros)}] {task}_check.cpp -o {task}_check',
             '//',
             f"// Without a macro it speaks {DEFAULT}'s protocol."]
    for n, (p, d) in enumerate(protocols.items()):
        lines.append(f'{"#if" if n == 0 else "#elif"} {protocol_condition(p, protocols)}')
        lines += [f'#define {key} {d[key]}' for key in ('BRIDGE_TASK', 'BRIDGE_FRONT', 'BRIDGE_NAME')]
    chosen = ' + '.join(f'defined({macro(p)})' for p in protocols if macro(p) is not None)
    lines += ['#endif', f'#if {chosen} > 1', '#error "choose at most one protocol"', '#endif']
    return '\n'.join(lines) + '\n'


def write_outputs(out, text, read):
    """OUT, its Kattis twin and the dependency file."""
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text)
    # The same for a judge that compiles a source without a macro of ours
    # (a Kattis output validator, built by problemtools' own command).
    kattis = out.with_name(out.stem + '_kattis.cpp')
    kattis.write_text(f'// {kattis.name}: {out.name} with the Kattis front chosen.\n#define KATTIS\n' + text)
    deps = ' '.join(str(p).replace(' ', '\\ ') for p in sorted(read))
    Path(str(out) + '.d').write_text(f'{out}: {deps}\n')


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    task, sources, protocols = read_manifest(sys.argv[1])
    root, out = Path(sys.argv[2]).resolve(), Path(sys.argv[3])
    fronts = {front_file(d, sources): p for p, d in protocols.items()}
    writer = Writer(root, sorted({p.parent for _, p in sources}))

    prologue = Path(__file__).with_name('checker_source_prologue.h')
    epilogue = prologue.with_name('checker_source_epilogue.h')
    writer.read |= {prologue, epilogue}
    writer.out += [choice(task, protocols), prologue.read_text()]
    for branch, path in sources:
        condition = GUARD[branch]
        if path in fronts:
            condition = protocol_condition(fronts[path], protocols)
        if condition:
            writer.out.append(f'#if {condition}\n')
        writer.file(path, condition)
        if condition:
            writer.out.append(f'#endif  // {writer.name(path)}\n')
    writer.out.append(epilogue.read_text())
    write_outputs(out, ''.join(writer.out), writer.read)


if __name__ == '__main__':
    main()
