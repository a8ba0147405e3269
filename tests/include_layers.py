#!/usr/bin/env python3
"""Fails unless every include in the program and its run-time goes to the
same layer or one below it: puzzle/ > runtime/ > textio/ > platform/, and
no system's platform code includes another system's."""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYERS = ["platform", "textio", "runtime", "puzzle"]  # lowest first
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SYSTEMS = ("platform/linux/", "platform/windows/")


def wrong_includes():
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(ROOT, layer)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                with open(os.path.join(ROOT, path), encoding="utf-8") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    top = target.split("/")[0]
                    if top not in LAYERS:
                        yield f"{path}: includes {target}, which is in no layer"
                    elif LAYERS.index(top) > LAYERS.index(layer):
                        yield f"{path}: includes {target}, from the layer above"
                    for system in SYSTEMS:
                        if target.startswith(system) and path.startswith(SYSTEMS) \
                                and not path.startswith(system):
                            yield f"{path}: includes another system's {target}"


def main():
    wrong = list(wrong_includes())
    for line in wrong:
        print(line)
    if wrong:
        sys.exit(f"{len(wrong)} includes against the layers")
    print("every include goes to its own layer or one below")


if __name__ == "__main__":
    main()
