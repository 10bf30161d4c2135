#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder its layer may not reach.

    check_layers.py SRC_DIR LAYERS_FILE

Every '#include "folder/..."' line is checked against the table; the longest folder
name that a path starts with is the folder it belongs to (kits/app before kits).
"""
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    rules = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                sys.exit(f"{path}:{number}: expected 'folder: allowed folders'")
            name, allowed = line.split(":", 1)
            rules[name.strip()] = set(allowed.split())
    return rules


def folder_of(path, folders):
    """The longest listed folder that the path lies in, or its first component."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best if best is not None else path.split("/", 1)[0]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_layers.py SRC_DIR LAYERS_FILE")
    src, table = sys.argv[1], sys.argv[2]
    rules = read_table(table)
    folders = [name for name in rules if not any(c in name for c in "*?[")]
    patterns = [name for name in rules if any(c in name for c in "*?[")]

    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".c", ".inc")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            own = folder_of(rel, folders)
            allowed = rules.get(own, set())
            for pattern in patterns:
                if fnmatch.fnmatch(rel, pattern):
                    allowed = rules[pattern]
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = folder_of(m.group(1), folders)
                    if target != own and target not in allowed:
                        faults.append(f"src/{rel}:{number}: {own} may not include "
                                      f"{target} (\"{m.group(1)}\")")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers of {table}")
        return 1
    print(f"layers hold: every include of {src} follows {table}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
