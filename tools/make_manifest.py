#!/usr/bin/python3
"""Writes assets/manifest.txt: every generated file, one path per line, relative to
the assets folder (the sources under src/ and the manifest itself are left out)."""
import os
import sys


def main():
    root = sys.argv[1]
    paths = []
    for d, dirs, files in os.walk(root):
        rel = os.path.relpath(d, root)
        if rel == "src" or rel.startswith("src" + os.sep):
            continue
        for f in files:
            p = os.path.normpath(os.path.join(rel, f))
            if p in ("manifest.txt",) or f.endswith(".md"):
                continue
            paths.append(p.replace(os.sep, "/"))
    with open(os.path.join(root, "manifest.txt"), "w") as out:
        out.write("".join(p + "\n" for p in sorted(paths)))


if __name__ == "__main__":
    main()
