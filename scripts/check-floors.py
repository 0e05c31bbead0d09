#!/usr/bin/env python3
"""Checks that the library's folders include only from their own floor and the floors below it.

The order of the floors and the ties that run against it are both read from the README's "Layout"
section, so the README is the one place they are stated: the indented line of folders joined by "->"
is the order (folders on one floor are joined by "/" and may include each other), and every bullet
"- `FILE` includes `PATH`, `PATH` and `PATH`: why" names ties. Any other include of a library file
that runs up a floor fails the check, as does a named tie the code no longer has: the README then
names a tie that is not there. Tests, benchmarks and fuzz targets stand above every floor.

    scripts/check-floors.py [--root TREE]
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TIE = re.compile(r'^- `(?P<file>[^`]+)` includes (?P<paths>`[^`]+`(?:(?:, and |, | and )`[^`]+`)*)')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def fail(message):
    print(f"check-floors: {message}", file=sys.stderr)
    sys.exit(2)


def layout_section(readme):
    lines = []
    inside = False
    for line in readme.splitlines():
        if line.startswith('#'):
            if inside:
                break
            inside = line.strip('# ').strip() == 'Layout'
        elif inside:
            lines.append(line)
    if not lines:
        fail('the README has no "Layout" section')
    return lines


def read_floors(section):
    for line in section:
        if line.startswith('    ') and '->' in line:
            return [[folder.strip() for folder in floor.split('/')] for floor in line.split('->')]
    fail('the README\'s "Layout" section states no order of floors (an indented line "a -> b -> c")')


def read_ties(section):
    # A bullet may run over several lines; its continuation lines are indented.
    bullets = []
    continues = False
    for line in section:
        if line.startswith('- '):
            bullets.append(line)
            continues = True
        elif continues and line.startswith('  ') and line.strip():
            bullets[-1] += ' ' + line.strip()
        else:
            continues = False
    ties = set()
    for bullet in bullets:
        match = TIE.match(bullet)
        if match:
            for path in re.findall(r'`([^`]+)`', match.group('paths')):
                ties.add((match.group('file'), path))
    return ties


def library_subsystems(root):
    # The folders CMakeLists.txt builds into the library must each stand on a floor.
    try:
        with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as cmake:
            match = re.search(r'set\(KAVRINO_SUBSYSTEMS([^)]*)\)', cmake.read())
    except FileNotFoundError:
        return []
    return match.group(1).split() if match else []


def main():
    parser = argparse.ArgumentParser(description='Checks the include floors that the README names.')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    root = os.path.abspath(parser.parse_args().root)

    try:
        with open(os.path.join(root, 'README.md'), encoding='utf-8') as readme:
            section = layout_section(readme.read())
    except FileNotFoundError:
        fail(f'{root} has no README.md')
    floors = read_floors(section)
    ties = read_ties(section)
    floor_of = {folder: level for level, floor in enumerate(floors) for folder in floor}
    above_all = len(floors)

    problems = []
    for folder in library_subsystems(root):
        if folder not in floor_of:
            problems.append(f'CMakeLists.txt builds {folder}/ into the library, but it stands on no floor')

    includes = 0
    files = 0
    found_ties = set()
    for folder, level in sorted(floor_of.items()):
        for directory, subdirectories, names in os.walk(os.path.join(root, folder)):
            subdirectories.sort()
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                file = os.path.relpath(path, root).replace(os.sep, '/')
                files += 1
                with open(path, encoding='utf-8', errors='replace') as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        includes += 1
                        # Includes name paths from the tree's root; one without a folder is a neighbour.
                        target = included if '/' in included else os.path.relpath(
                            os.path.join(directory, included), root).replace(os.sep, '/')
                        if not os.path.exists(os.path.join(root, target)):
                            continue
                        target_level = floor_of.get(target.split('/')[0], above_all)
                        if target_level <= level:
                            continue
                        if (file, included) in ties:
                            found_ties.add((file, included))
                        else:
                            problems.append(f'{file}: includes {included}, which stands above it')
    for file, included in sorted(ties - found_ties):
        problems.append(f'the README names the tie {file} -> {included}, which the code no longer has')

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f'check-floors: {len(problems)} include(s) against the floors that the README\'s "Layout" '
              'section names', file=sys.stderr)
        return 1
    print(f'check-floors: {includes} includes of {files} library files keep the floors '
          f'{" -> ".join(" / ".join(floor) for floor in floors)}, with {len(ties)} named ties')
    return 0


if __name__ == '__main__':
    sys.exit(main())
