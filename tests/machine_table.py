#!/usr/bin/env python3
"""Fails unless what names the Linux machines outside the machine table,
cmake/machines.txt, agrees with it: the cross presets, each machine's
folder of code, and every list in the tests and documents that names the
machines (LISTS). (The build, tests/setup and tests/run_all read the table
itself.)"""

import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLUMNS = "name triplet folder processor emulator cpu options".split()
# What each machine's folder, platform/linux/machine/FOLDER/, holds.
FOLDER_FILES = ("frame_step.h", "fault_context.cpp", "switch_stack.cpp")

# The lists that name the machines: the file; where in it the list is (the
# first group of a pattern); the names in it, if not every word there (each
# match's groups); what the list is; whether it names the machines by
# their name or their folder; and which machines it names: every row, the
# rows with an emulator, or those of them whose tests have not run on the
# machine itself (NATIVE).
LISTS = [
    ("README.md", r"^- Debian 12 and 13 on (.*?)\.\s", None,
     "the supported systems", "name", "all"),
    ("README.md", r"named by the machine's Debian architecture as the package is \((.*?)\)",
     None, "the release archives' names", "name", "all"),
    ("README.md", r"([\w\s,]+) are tested\s+under an emulator", None,
     "the machines tested under an emulator", "name", "emulated only"),
    ("doc/development.md", r"^## Where the test command has run$(.*?)^## ", None,
     "where the test command has run", "name", "all"),
    ("doc/development.md", r"^## Builds and presets$(.*?)^## ", r"^\| `([\w-]+)` \|",
     "the table of presets", "name", "emulated"),
    ("doc/development.md", r"the other Linux machines under their emulator,(.*?)\(the machine",
     None, "the test command's cross builds", "name", "emulated"),
    ("tests/system/test_faults.py", r"^MACHINES = \{$(.*?)^\}", r'^\s+"(\w+)": Machine\(',
     "the table of MACHINES", "folder", "all"),
    ("tests/faultprog/fault_main.cpp", r"^// An instruction this machine does not define\.(.*?)^#else",
     r"^#(?:el)?if .*//(.*)$", "UNDEFINED_INSTRUCTION's tests (each comment names its folders)",
     "folder", "all"),
]
NATIVE = ("doc/development.md", r"^- Debian 12 and 13 on (.*?):",
          "line of the machines the tests have run on natively")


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
    workflows = {p["name"]: [(s["type"], s["name"]) for s in p["steps"]]
                 for p in presets.get("workflowPresets", [])}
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
            # The three in order: what tests/run_all runs.
            steps = [(kind, preset) for kind in ("configure", "build", "test")]
            if workflows.get(preset) != steps:
                yield (f"CMakePresets.json: workflow preset {preset} should be {steps}, "
                       f"not {workflows.get(preset)}")
    for preset in configure.values():
        named = preset.get("cacheVariables", {}).get("HANOI_CROSS_MACHINE")
        if named is not None and named not in emulated:
            yield f"CMakePresets.json: {preset['name']} cross-builds for {named}, no emulated row"


def wrong_files(rows):
    for row in rows:
        folder = f"platform/linux/machine/{row['folder']}"
        for name in FOLDER_FILES:
            if not os.path.exists(os.path.join(ROOT, folder, name)):
                yield f"{row['name']}: no {folder}/{name}"


def words(path, region, names=None):
    """The words of the first group of `region` in `path`, or of the
    groups of each match of `names` there; None if `region` is not."""
    found = re.search(region, read(path), re.M | re.S)
    if found is None:
        return None
    text = found.group(1)
    if names is not None:
        text = " ".join(" ".join(m) if isinstance(m, tuple) else m
                        for m in re.findall(names, text, re.M))
    return set(re.findall(r"[\w-]+", text))


def wrong_lists(rows):
    native = words(NATIVE[0], NATIVE[1])
    if native is None:
        yield f"{NATIVE[0]}: no {NATIVE[2]} (where {NATIVE[1]!r} matches)"
        native = set()
    kinds = {"all": rows,
             "emulated": [row for row in rows if row["emulator"] != "-"],
             "emulated only": [row for row in rows
                               if row["emulator"] != "-" and row["name"] not in native]}
    for path, region, names, what, key, kind in LISTS:
        named = words(path, region, names)
        if named is None:
            yield f"{path}: no {what} (where {region!r} matches)"
            continue
        for row in kinds[kind]:
            if row[key] not in named:
                label = row["name"] if key == "name" else f"{row['name']} (folder {row[key]})"
                yield f"{path}: {label} missing from {what}"


def main():
    rows = machines()
    wrong = [*wrong_presets(rows), *wrong_files(rows), *wrong_lists(rows)]
    for line in wrong:
        print(line)
    print(f"{len(rows)} machines, {len(wrong)} disagreements")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
