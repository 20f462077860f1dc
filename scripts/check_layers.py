#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists includes and links that go against the layers, and fails on any.

usage: check_layers.py BUILD_DIR

Reads the targets of a configured build through CMake's file API: which files each target
holds and which targets it links. Two rules:
  1. a library links only targets of its own layer or below (the table LAYERS);
  2. a file includes only headers of its own target or of a target it links, so that no
     folder reaches a header of a layer above it, even through a shared include folder.
A header belongs to the target that lists it or the source file of the same name beside it.
"""
import glob
import json
import os
import re
import subprocess
import sys

# From the bottom up. A target not named here is a program or a test: it may use everything.
LAYERS = [
    ("base", ["mavik_base"]),
    ("data", ["mavik_definitions", "mavik_memory", "mavik_files", "mavik_clone",
              "mavik_pageindex", "mavik_sheetcore", "mavik_printcore"]),
    ("documents", ["mavik_appcore"]),
    ("page logic", ["mavik_pagescore", "mavik_csv", "mavik_clonesession", "mavik_survey"]),
    ("painting", ["mavik_sheetpaint", "mavik_printpaint"]),
    ("user interface", ["mavik_sheet", "mavik_pages", "mavik_cloneui", "mavik_print",
                        "mavik_appui"]),
]
RANK = {target: rank for rank, (_, targets) in enumerate(LAYERS) for target in targets}
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def codemodel(build):
    query = os.path.join(build, ".cmake", "api", "v1", "query", "codemodel-v2")
    os.makedirs(os.path.dirname(query), exist_ok=True)
    open(query, "a").close()
    subprocess.run(["cmake", build], check=True, stdout=subprocess.DEVNULL)
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = json.load(open(sorted(glob.glob(os.path.join(reply, "index-*.json")))[-1]))
    model = next(o for o in index["objects"] if o["kind"] == "codemodel")
    data = json.load(open(os.path.join(reply, model["jsonFile"])))
    source = data["paths"]["source"]
    targets = {}
    for entry in data["configurations"][0]["targets"]:
        target = json.load(open(os.path.join(reply, entry["jsonFile"])))
        targets[target["name"]] = {
            "type": target["type"],
            "files": [s["path"] for s in target.get("sources", [])
                      if s["path"].endswith(SOURCE_SUFFIXES) and not os.path.isabs(s["path"])],
            "links": {d["id"].split("::")[0] for d in target.get("dependencies", [])},
        }
    return source, targets


def owners(targets):
    owner = {}
    for name, target in targets.items():
        if name not in RANK:
            continue
        for path in target["files"]:
            owner[path] = name
            owner.setdefault(os.path.splitext(path)[0] + ".h", name)
    return owner


def project_headers(source):
    headers = {}
    for folder, dirs, files in os.walk(source):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in files:
            if name.endswith(".h"):
                path = os.path.relpath(os.path.join(folder, name), source)
                headers.setdefault(name, []).append(path)
    return headers


def resolve(name, includer, headers):
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), name))
    candidates = headers.get(os.path.basename(name), [])
    if beside in candidates:
        return beside
    return candidates[0] if len(candidates) == 1 else None


def link_findings(targets):
    for name, target in sorted(targets.items()):
        if name not in RANK:
            continue
        for linked in sorted(target["links"]):
            if linked in RANK and RANK[linked] > RANK[name]:
                yield (f"{name} ({LAYERS[RANK[name]][0]}) links {linked} "
                       f"({LAYERS[RANK[linked]][0]})")


def include_findings(source, targets):
    owner = owners(targets)
    headers = project_headers(source)
    seen = set()
    for name, target in sorted(targets.items()):
        reach = target["links"] | {name}
        files = list(target["files"])
        if name in RANK:
            files += [path for path, who in owner.items() if who == name]
        for path in files:
            if (name, path) in seen or not os.path.exists(os.path.join(source, path)):
                continue
            seen.add((name, path))
            text = open(os.path.join(source, path), encoding="utf-8", errors="replace").read()
            for included in INCLUDE.findall(text):
                header = resolve(included, path, headers)
                who = owner.get(header)
                if who is not None and who not in reach:
                    yield f"{path} ({name}) includes {header} of {who}, which it does not link"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source, targets = codemodel(sys.argv[1])
    unknown = [n for n in RANK if n not in targets]
    findings = list(link_findings(targets)) + list(include_findings(source, targets))
    findings += [f"{n} is in the layer table but not a target of the build" for n in unknown]
    for finding in findings:
        print(finding)
    print(f"{len(findings)} against the layers, {len(targets)} targets checked")
    sys.exit(1 if findings else 0)


if __name__ == "__main__":
    main()
