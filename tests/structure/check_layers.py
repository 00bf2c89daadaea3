#!/usr/bin/env python3
"""Checks that #include lines run one way through the layers of the tree.

Usage: check_layers.py SOURCE_DIR

A file may include headers of its own layer or of a lower one. Tests,
benchmarks and examples sit above everything and are not checked. Prints one
line per include that runs back up and exits 1 when there is any.
"""
import pathlib
import re
import sys

# Lowest first. A file's layer is the first folder of its path.
LAYERS = ["platform", "grid", "resources", "control", "designtime", "module", "host"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def layer_of(relative: pathlib.PurePath):
    top = relative.parts[0] if relative.parts else ""
    return LAYERS.index(top) if top in LAYERS else None


def included_layer(root: pathlib.Path, source: pathlib.Path, kind: str, name: str):
    if kind == "<":
        # Angle includes name the platform's public headers or the system.
        return 0 if name.startswith("platform/") else None
    beside = source.parent / name
    if beside.exists():
        return layer_of(beside.resolve().relative_to(root))
    return layer_of(pathlib.PurePath(name))


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    upward = []
    for top in LAYERS:
        for source in sorted((root / top).rglob("*")):
            if source.suffix not in SOURCES or not source.is_file():
                continue
            own = layer_of(source.relative_to(root))
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = included_layer(root, source, match.group(1), match.group(2))
                if target is not None and target > own:
                    upward.append(f"{source.relative_to(root)}:{number}: {LAYERS[own]} includes "
                                  f"{match.group(2)} of {LAYERS[target]}, a higher layer")
    for line in upward:
        print(line)
    if upward:
        print(f"{len(upward)} include(s) run back up; order: {' -> '.join(LAYERS)}")
        return 1
    print(f"includes run one way: {' -> '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
