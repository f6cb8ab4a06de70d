#!/usr/bin/env python3
"""The layer map holds: every include names a header by its path from the source root, no header
name repeats, and no file includes a folder above its own row or beside it in its row (docs/layers.txt, the table the
README's picture is drawn from). Files the build makes go by their bare names (the table's
"generated" line).

  check_layers.py ROOT            check the tree; exit 1 and say where it does not hold
  check_layers.py ROOT --draw     print the README's picture of the table
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = ('.h', '.hpp', '.c', '.cpp', '.rc', '.rci')


def read_table(root):
    """Rows from top to bottom; each a list of folders. '#' starts a comment."""
    rows, outside, generated = [], [], []
    with open(os.path.join(root, 'docs', 'layers.txt'), encoding='utf-8') as table:
        for line in table:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            label, _, folders = line.partition(':')
            names = folders.split()
            if label.strip() == 'outside':
                outside.extend(names)
            elif label.strip() == 'generated':
                generated.extend(names)
            else:
                rows.append((label.strip(), names))
    return rows, outside, generated


def unit_of(path, units):
    """The longest folder of the table that holds the path."""
    best = None
    for unit in units:
        if path == unit or path.startswith(unit + '/'):
            if best is None or len(unit) > len(best):
                best = unit
    return best


def sources(root, folders):
    for folder in folders:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, '/')


def check(root):
    rows, outside, generated = read_table(root)
    row_of = {}
    for index, (_, folders) in enumerate(rows):
        for folder in folders:
            row_of[folder] = index
    units = list(row_of)
    faults = []
    for path in sources(root, units + outside):
        own = unit_of(path, units)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                name = match.group(1)
                where = f'{path}:{number}: "{name}"'
                if os.path.isfile(os.path.join(root, name)):
                    target = name
                elif name in generated or (
                        path.endswith(('.rc', '.rci')) and '/' not in name and
                        os.path.isfile(os.path.join(os.path.dirname(os.path.join(root, path)), name))):
                    # A file the build makes, and a resource script's own parts beside it, go by name.
                    continue
                else:
                    faults.append(f'{where} is not a path from the source root')
                    continue
                if own is None:
                    continue  # tests, tools and benchmarks may use any layer they exercise
                theirs = unit_of(target, units)
                if theirs is None:
                    faults.append(f'{where} includes {target}, which is in no layer of docs/layers.txt')
                elif theirs != own and row_of[theirs] <= row_of[own]:
                    how = 'beside it in its row' if row_of[theirs] == row_of[own] else 'in a layer above it'
                    faults.append(f'{where} includes {theirs}/, {how} ({own}/ is in row "{rows[row_of[own]][0]}")')
    # A header's name says which one it is: no two headers of the layers share a name.
    seen = {}
    for path in sources(root, units):
        if path.endswith(('.h', '.hpp')):
            name = os.path.basename(path)
            if name in seen:
                faults.append(f'{path}: the header name is also {seen[name]}')
            seen.setdefault(name, path)
    return faults


def draw(root):
    rows, _, _ = read_table(root)
    width = max(len(label) for label, _ in rows)
    lines = []
    for index, (label, folders) in enumerate(rows):
        lines.append(f'{label:<{width}}  ' + '   '.join(f + '/' for f in folders))
        if index + 1 < len(rows):
            lines.append(' ' * width + '  │')
    return '\n'.join(lines) + '\n'


def main():
    root = sys.argv[1]
    if sys.argv[2:] == ['--draw']:
        sys.stdout.write(draw(root))
        return 0
    faults = check(root)
    readme = open(os.path.join(root, 'README.md'), encoding='utf-8').read()
    if '```\n' + draw(root) + '```' not in readme:
        faults.append('README.md: the layer picture is not the one docs/layers.txt draws '
                      '(tools/layers/check_layers.py ROOT --draw prints it)')
    for fault in faults:
        print(fault)
    if faults:
        print(f'layers: {len(faults)} faults')
        return 1
    print('layers: every include is a path from the root and points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
