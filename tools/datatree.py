#!/usr/bin/python3
"""Assembles the game's data tree: the committed Resources/ files and the generated ones are
laid into one output tree, and every folder the game mounts with the pack password becomes a
password-protected ZIP pack named as the folder (no extension), as the resource repository
mounts it. Folders to pack are "data/share/main/other", "data/share/image/gui", the language
folders "data/<lang>" and the folders listed in resource_list.xml.

    datatree.py --out DIR [--plain] TREE...

The pack password comes from the environment (VANTORO_PACK_PASSWORD), never from the command
line of this script, and is not printed. Only what changed is rewritten.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FIXED_PACKS = ["data/share/main/other", "data/share/image/gui"]
RESOURCE_LIST = "data/share/main/other/resource_list.xml"


def collect(trees):
    """Relative path -> source file; later trees win."""
    files = {}
    for tree in trees:
        for folder, dirs, names in os.walk(tree):
            dirs.sort()
            for name in names:
                if name.endswith((".stamp", ".swp")) or name.startswith("."):
                    continue
                full = os.path.join(folder, name)
                files[os.path.relpath(full, tree).replace(os.sep, "/")] = full
    return files


def packed_folders(files):
    folders = list(FIXED_PACKS)
    listing = files.get(RESOURCE_LIST)
    if listing:
        for child in ET.parse(listing).getroot():
            value = child.get("value")
            if value and value not in folders:
                folders.append(value)
    for path in files:
        parts = path.split("/")
        # data/<lang>/strings.xml: the language folders
        if len(parts) == 3 and parts[0] == "data" and parts[2] == "strings.xml":
            folders.append("data/" + parts[1])
    return folders


def owner(path, folders):
    """The packed folder a file belongs to, or None. Mounts do not recurse, so a packed
    folder holds files only."""
    folder = path.rsplit("/", 1)[0] if "/" in path else ""
    for other in folders:
        if folder.startswith(other + "/"):
            sys.exit(f"datatree: {path}: a mounted folder holds no subfolders")
    return folder if folder in folders else None


def newer(sources, target):
    if not os.path.exists(target):
        return True
    stamp = os.path.getmtime(target)
    return any(os.path.getmtime(s) > stamp for s in sources)


def copy(source, target):
    if newer([source], target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.isdir(target):
            shutil.rmtree(target)
        shutil.copy2(source, target)


def make_pack(members, target, password):
    """members: name inside the pack -> source file."""
    if not newer(list(members.values()), target) and os.path.isfile(target):
        return
    with tempfile.TemporaryDirectory() as work:
        for name, source in members.items():
            shutil.copy2(source, os.path.join(work, name))
        archive = os.path.join(work, "pack.zip")
        subprocess.run(["zip", "-q", "-X", "-9", "-P", password, archive, *sorted(members)],
                       cwd=work, check=True)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.isdir(target):
            shutil.rmtree(target)
        shutil.move(archive, target + ".tmp")
        os.replace(target + ".tmp", target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--plain", action="store_true", help="keep packed folders as folders")
    parser.add_argument("trees", nargs="+")
    args = parser.parse_args()
    password = os.environ.get("VANTORO_PACK_PASSWORD", "")
    if not args.plain and not password:
        sys.exit("datatree: VANTORO_PACK_PASSWORD is not set")

    files = collect(args.trees)
    folders = packed_folders(files)
    packs = {}
    wanted = set()
    for path, source in files.items():
        folder = owner(path, folders)
        if folder and not args.plain:
            packs.setdefault(folder, {})[path.rsplit("/", 1)[1]] = source
            wanted.add(folder)
        else:
            copy(source, os.path.join(args.out, path))
            wanted.add(path)
    for folder, members in packs.items():
        make_pack(members, os.path.join(args.out, folder), password)

    # Files that no source gives any more, and folders that became packs or the reverse.
    for folder, dirs, names in os.walk(args.out, topdown=False):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), args.out).replace(os.sep, "/")
            if rel not in wanted:
                os.remove(os.path.join(folder, name))
        if folder != args.out and not os.listdir(folder):
            os.rmdir(folder)


if __name__ == "__main__":
    main()
