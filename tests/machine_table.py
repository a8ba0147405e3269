#!/usr/bin/env python3
"""Fails unless what names the Linux machines outside the machine table,
cmake/machines.txt, agrees with it: the cross presets, the fault tests'
table of what each machine does, the machine's folder of code, and the
README's list of supported machines. (The build, tests/setup and
tests/run_all read the table itself.)"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS = "name triplet folder processor emulator cpu options".split()
# What each machine's folder, platform/linux/machine/FOLDER/, holds.
FOLDER_FILES = ("frame_step.h", "fault_context.cpp", "switch_stack.cpp")


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def machines():
    rows = []
    for line in read("cmake/machines.txt").splitlines():
        if line.strip() and not line.lstrip().startswith("#"):
            fields = line.split()
            if len(fields) != len(COLUMNS):
                raise SystemExit(f"cmake/machines.txt: not {len(COLUMNS)} columns: {line!r}")
            rows.append(dict(zip(COLUMNS, fields)))
    return rows


def wrong_presets(rows):
    presets = json.loads(read("CMakePresets.json"))
    configure = {p["name"]: p for p in presets["configurePresets"]}
    built = {p["name"]: (p.get("configurePreset"), None) for p in presets["buildPresets"]}
    tested = {p["name"]: (p.get("configurePreset"), p.get("inherits"))
              for p in presets["testPresets"]}
    emulated = [row["name"] for row in rows if row["emulator"] != "-"]
    for name in emulated:
        # Each machine: its cross build, and its static build, whose program
        # is the machine's release archive's.
        for preset, inherits, cache in ((name, "cross", {"HANOI_CROSS_MACHINE": name}),
                                        (f"static-{name}", name, {"HANOI_STATIC": "ON"})):
            got = configure.get(preset)
            if got is None:
                yield f"CMakePresets.json: no configure preset {preset}"
                continue
            if got.get("inherits") != inherits or got.get("cacheVariables") != cache:
                yield (f"CMakePresets.json: {preset} should inherit {inherits} and set {cache}, "
                       f"not {got.get('inherits')} and {got.get('cacheVariables')}")
            if got.get("binaryDir") != f"${{sourceDir}}/build-{preset}":
                yield f"CMakePresets.json: {preset} builds in {got.get('binaryDir')}"
            # Its tests, under the emulator, run side by side (the test
            # preset cross).
            for kind, table, want in (("build", built, (preset, None)),
                                      ("test", tested, (preset, "cross"))):
                if table.get(preset) != want:
                    yield (f"CMakePresets.json: {kind} preset {preset} should be of its "
                           f"configure preset{', inheriting ' + want[1] if want[1] else ''}")
    for preset in configure.values():
        named = preset.get("cacheVariables", {}).get("HANOI_CROSS_MACHINE")
        if named is not None and named not in emulated:
            yield f"CMakePresets.json: {preset['name']} cross-builds for {named}, no emulated row"


def wrong_files(rows):
    faults = read("tests/system/test_faults.py")
    known = set(re.findall(r'^\s+"(\w+)": Machine\(', faults, re.M))
    for row in rows:
        folder = row["folder"]
        if folder not in known:
            yield f"tests/system/test_faults.py: MACHINES has no row for {folder} ({row['name']})"
        for name in FOLDER_FILES:
            path = f"platform/linux/machine/{folder}/{name}"
            if not os.path.exists(os.path.join(ROOT, path)):
                yield f"{row['name']}: no {path}"


def wrong_readme(rows):
    supported = re.search(r"^- Debian 12 and 13 on (.*?)\.\s", read("README.md"), re.M | re.S)
    if supported is None:
        yield "README.md: no line '- Debian 12 and 13 on ...' of supported machines"
        return
    named = set(re.findall(r"[\w-]+", supported.group(1)))
    for row in rows:
        if row["name"] not in named:
            yield f"README.md: the supported machines leave out {row['name']}"


def main():
    rows = machines()
    wrong = [*wrong_presets(rows), *wrong_files(rows), *wrong_readme(rows)]
    for line in wrong:
        print(line)
    print(f"{len(rows)} machines, {len(wrong)} disagreements")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
