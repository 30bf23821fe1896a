#!/usr/bin/python3
"""export_program.py: a built target of the kit as sources a judge compiles.

    export_program.py BUILD_DIR TARGET OUT_DIR flat
    export_program.py BUILD_DIR TARGET OUT_FILE one

Reads CMake's file API reply in BUILD_DIR (make-packages asks for it) and
copies the target's sources, those of every library it links, and the
headers they include into OUT_DIR:

- flat: every file side by side, for a judge that compiles all sources of a
  folder with its own command (a Kattis submission or input validator);
- one: a single source file, for a judge that takes one file and compiles
  it with its own command and no include path (a CMS or Polygon
  solution): the sources in link order, each header written once where it
  is first included. The target's sources must share no file-local name.

Nothing outside the source tree is copied and no absolute path is written.
"""
import json
import os
import re
import shutil
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def reply(build):
    api = build / '.cmake/api/v1/reply'
    index = json.loads(max(api.glob('index-*.json')).read_text())
    model = json.loads((api / index['reply']['codemodel-v2']['jsonFile']).read_text())
    config = model['configurations'][0]
    targets = {}
    for t in config['targets']:
        targets[t['id']] = json.loads((api / t['jsonFile']).read_text())
    return Path(model['paths']['source']), targets


def closure(targets, name):
    """The target and every target it depends on, the target first."""
    start = next(t for t in targets.values() if t['name'] == name)
    seen, order, todo = set(), [], [start]
    while todo:
        t = todo.pop(0)
        if t['id'] in seen:
            continue
        seen.add(t['id'])
        order.append(t)
        todo += [targets[d['id']] for d in t.get('dependencies', [])]
    return order


def units(source_root, chain):
    """(source, include folders) of every compiled file."""
    out = []
    for t in chain:
        for group in t.get('compileGroups', []):
            includes = [Path(i['path']) for i in group.get('includes', [])]
            for k in group['sourceIndexes']:
                src = t['sources'][k]
                if not src.get('isGenerated'):
                    out.append((source_root / src['path'], includes))
    return out


def headers(unit_list):
    """Every header the sources include, followed through the headers."""
    found, todo = set(), list(unit_list)
    while todo:
        file, includes = todo.pop()
        for name in INCLUDE.findall(file.read_text()):
            for folder in [file.parent] + includes:
                h = (folder / name).resolve()
                if h.is_file():
                    if h not in found:
                        found.add(h)
                        todo.append((h, includes))
                    break
    return sorted(found)


def inside(root, path):
    rel = Path(os.path.relpath(path, root))
    if rel.parts[0] == '..':
        sys.exit(f'export_program: {path} lies outside the source tree')
    return rel


def inline(file, includes, written):
    """The file's text with each quoted include replaced by the header, once."""
    out = []
    for line in file.read_text().splitlines():
        if re.match(r'^\s*#\s*pragma\s+once\b', line):
            continue
        m = INCLUDE.match(line)
        if not m:
            out.append(line)
            continue
        header = next((h for h in ((d / m.group(1)).resolve() for d in [file.parent] + includes) if h.is_file()),
                      None)
        if header is None:
            out.append(line)
        elif header not in written:
            written.add(header)
            out.append(inline(header, includes, written))
    return '\n'.join(out)


def export_one(root, name, unit_list, out):
    written, parts = set(), [f'// {name}: one file made from the kit\'s sources; edit those, not this.']
    for src, includes in unit_list:
        parts.append(f'// ---- {inside(root, src)}\n' + inline(src, includes, written))
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text('\n'.join(parts) + '\n')


def main():
    if len(sys.argv) != 5 or sys.argv[4] not in ('flat', 'one'):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    build, name, out, form = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3]), sys.argv[4]
    root, targets = reply(build)
    chain = closure(targets, name)
    unit_list = units(root, chain)
    if form == 'one':
        export_one(root, name, unit_list, out)
        return
    files = [src for src, _ in unit_list] + headers(unit_list)
    out.mkdir(parents=True, exist_ok=True)
    placed = {}
    for f in files:
        rel = inside(root, f)
        dest = out / rel.name
        if dest in placed and placed[dest] != f:
            sys.exit(f'export_program: {rel} and {inside(root, placed[dest])} share a name')
        placed[dest] = f
        dest.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(f, dest)


if __name__ == '__main__':
    main()
