#!/usr/bin/python3
"""export_program.py: a built target of the kit as sources a judge compiles.

    export_program.py BUILD_DIR TARGET OUT_DIR flat|tree

Reads CMake's file API reply in BUILD_DIR (make-packages asks for it) and
copies the target's sources, those of every library it links, and the
headers they include into OUT_DIR:

- flat: every file side by side, for a judge that compiles all sources of a
  folder with its own command (a Kattis submission or input validator);
- tree: the files under src/ in their folders, with a `build` script that
  compiles each one with the flags of the kit's build and links them the
  same way, and a `run` script (a Kattis output validator).

Nothing outside the source tree is copied and no absolute path is written.
"""
import json
import os
import re
import shlex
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
    """(source, compile arguments, include folders) of every compiled file."""
    out = []
    for t in chain:
        for group in t.get('compileGroups', []):
            args = [a for f in group['compileCommandFragments'] for a in shlex.split(f['fragment'])]
            # A judge's compiler may warn where ours does not; it must not refuse the build for it.
            args = [a for a in args if a != '-Werror']
            args += ['-D' + d['define'] for d in group.get('defines', [])]
            includes = [Path(i['path']) for i in group.get('includes', [])]
            for k in group['sourceIndexes']:
                src = t['sources'][k]
                if not src.get('isGenerated'):
                    out.append((source_root / src['path'], args, includes))
    return out


def headers(unit_list):
    """Every header the sources include, followed through the headers."""
    found, todo = set(), [(src, inc) for src, _, inc in unit_list]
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


def link_arguments(target):
    """Link flags and system libraries; the kit's own archives are rebuilt from source."""
    args = []
    for f in target.get('link', {}).get('commandFragments', []):
        if f['role'] == 'libraries' and (f['fragment'].endswith('.a') or '/' in f['fragment']):
            continue
        args += shlex.split(f['fragment'])
    return args


def write_script(path, text):
    path.write_text(text)
    path.chmod(0o755)


def export_tree(root, target, unit_list, out):
    lines = ['#!/bin/sh', '# Builds the validator from src/ with the kit\'s own flags.', 'set -e',
             'cd "$(dirname "$0")"', 'mkdir -p obj']
    objects = []
    for n, (src, args, includes) in enumerate(unit_list):
        rel = inside(root, src)
        obj = f'obj/{n}-{rel.stem}.o'
        objects.append(obj)
        inc = ['-I' + str(Path('src') / inside(root, i)) for i in includes]
        lines.append(' '.join(['"${CXX:-g++}"'] + [shlex.quote(a) for a in args + inc] +
                              ['-c', shlex.quote(str(Path('src') / rel)), '-o', obj]))
    lines.append(' '.join(['"${CXX:-g++}"'] + [shlex.quote(a) for a in link_arguments(target)] + objects +
                          ['-o', 'validator']))
    write_script(out / 'build', '\n'.join(lines) + '\n')
    write_script(out / 'run', '#!/bin/sh\nexec "$(dirname "$0")/validator" "$@"\n')


def main():
    if len(sys.argv) != 5 or sys.argv[4] not in ('flat', 'tree'):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    build, name, out, form = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3]), sys.argv[4]
    root, targets = reply(build)
    chain = closure(targets, name)
    unit_list = units(root, chain)
    files = [src for src, _, _ in unit_list] + headers(unit_list)
    out.mkdir(parents=True, exist_ok=True)
    placed = {}
    for f in files:
        rel = inside(root, f)
        dest = out / (rel.name if form == 'flat' else Path('src') / rel)
        if dest in placed and placed[dest] != f:
            sys.exit(f'export_program: {rel} and {inside(root, placed[dest])} share a name')
        placed[dest] = f
        dest.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(f, dest)
    if form == 'tree':
        export_tree(root, chain[0], unit_list, out)


if __name__ == '__main__':
    main()
