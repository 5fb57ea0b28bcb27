#!/usr/bin/python3
"""Writes the level files, packs_description.xml and the template player's packs from the
picture sources in packs/*.txt.

A source holds a few "name: value" lines (id, key, stars2pass, price), then one picture per
"= Name" line: rows of '#' (filled) and '.' (empty), all of one width.

    levelgen.py --check SOURCE...                   every picture is fair (line logic solves it)
    levelgen.py --out RESOURCES --template PLAYER SOURCE...
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nonogram  # noqa: E402

# Board look per picture size: cell size, bonus cells. Blocks are 5 cells with a 4-pixel gap; the
# board's centre is the same for every size, leaving room for the clue panels at its left and top
# and for the controls at its right. The clue numbers stand at one offset from the board for every
# size, so the cell sizes stay close to the middle one.
BOARD = {5: (44, 1), 10: (38, 2), 15: (30, 3)}
BLOCK, GAP = 5, 4
CENTRE = (560, 410)
ART = "data/share/image/game"
LEVEL_DIR = "data/share/levels"


class Pack:
    def __init__(self, path):
        self.path = path
        self.fields = {}
        self.levels = []  # (name, rows of bools)
        self._read(path)

    def _read(self, path):
        name, rows = None, []
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip("\n")
                if line.startswith("#") and name is None and not set(line) <= {"#", "."}:
                    continue
                if line.startswith("= "):
                    self._add(name, rows, path)
                    name, rows = line[2:].strip(), []
                elif name is None and ":" in line:
                    key, value = line.split(":", 1)
                    self.fields[key.strip()] = value.strip()
                elif line.strip():
                    if name is None or not set(line) <= {"#", "."}:
                        raise SystemExit(f"{path}:{number}: not a picture row: {line!r}")
                    rows.append([c == "#" for c in line])
        self._add(name, rows, path)
        for key in ("id", "key", "stars2pass", "price"):
            if key not in self.fields:
                raise SystemExit(f"{path}: missing '{key}:'")

    def _add(self, name, rows, path):
        if name is None:
            return
        if not rows or len({len(r) for r in rows}) != 1 or len(rows) != len(rows[0]):
            raise SystemExit(f"{path}: picture '{name}' is not square")
        if len(rows) not in BOARD:
            raise SystemExit(f"{path}: picture '{name}' has no board size for {len(rows)} cells")
        if not any(any(r) for r in rows):
            raise SystemExit(f"{path}: picture '{name}' has no filled cell")
        self.levels.append((name, rows))

    @property
    def id(self):
        return int(self.fields["id"])

    @property
    def folder(self):
        return f"{LEVEL_DIR}/pack{self.id + 1:02d}"


def level_file(index):
    return f"level{index + 1:02d}.xml"


def sprite(parent, tag, file, size, hot_spot=None):
    node = ET.SubElement(parent, tag)
    ET.SubElement(node, "FILE").text = f"{ART} {file}"
    if hot_spot:
        ET.SubElement(node, "HOT_SPOT").text = hot_spot
    ET.SubElement(node, "SIZE").text = f"{size[0]} {size[1]}"
    return node


def level_xml(rows):
    n = len(rows)
    cell, bonuses = BOARD[n]
    root = ET.Element("level")
    settings = ET.SubElement(root, "settings", {
        "elSize": f"{cell} {cell}",
        "grid": f"{n} {n}",
        "block": f"{BLOCK} {BLOCK}",
        "shiftBlock": f"{-GAP} {-GAP}",
        "position": f"{CENTRE[0]} {CENTRE[1]}",
        "bonuses": str(min(bonuses, sum(map(sum, rows)))),
    })
    block = BLOCK * cell + 2 * GAP
    sprite(settings, "block", "board_block.png", (block, block))
    sprite(settings, "selection", "cell_selection.png", (cell, cell))
    sprite(settings, "selection_yes", "cell_selection_yes.png", (cell, cell))
    sprite(settings, "selection_no", "cell_selection_no.png", (cell, cell))
    cells = ET.SubElement(root, "gElements")
    for row in rows:
        for filled in row:
            ET.SubElement(cells, "e", {"type": "100" if filled else "101"})
    return root


def write(tree_root, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    ET.indent(tree_root)
    ET.ElementTree(tree_root).write(path, encoding="utf-8", xml_declaration=True)


def check(packs):
    bad = 0
    for pack in packs:
        for name, rows in pack.levels:
            if not nonogram.is_fair(rows):
                cells = nonogram.unsolved_cells(rows)
                print(f"{pack.path}: '{name}' needs a guess: line logic leaves {len(cells)} "
                      f"cells open, first {cells[:5]}")
                bad += 1
    ids = [p.id for p in packs]
    if sorted(ids) != list(range(len(ids))):
        print(f"pack ids must run 0..{len(ids) - 1}: {ids}")
        bad += 1
    return bad


def generate(packs, out, template):
    descriptions = ET.Element("packs")
    player = ET.parse(template).getroot()
    old = player.find("packs")
    if old is not None:
        player.remove(old)
    player_packs = ET.SubElement(player, "packs")
    for pack in sorted(packs, key=lambda p: p.id):
        for index, (_, rows) in enumerate(pack.levels):
            write(level_xml(rows), os.path.join(out, pack.folder, level_file(index)))
        desc = ET.SubElement(descriptions, "pack", {
            "id": str(pack.id), "key": pack.fields["key"],
            "stars2pass": pack.fields["stars2pass"], "price": pack.fields["price"],
            "path": pack.folder})
        background = ET.SubElement(desc, "background")
        ET.SubElement(background, "FILE").text = f"{ART} background_pack{pack.id + 1}.png"
        ET.SubElement(background, "HOT_SPOT").text = "HS_UL"
        node = ET.SubElement(player_packs, "pack", {"id": str(pack.id)})
        for index in range(len(pack.levels)):
            ET.SubElement(node, "level", {
                "id": str(index), "stars": "0",
                "lock": "false" if index == 0 and pack.id == 0 else "true",
                "best_time": "0", "file": level_file(index)})
    write(descriptions, os.path.join(out, "data/share/main/other/packs_description.xml"))
    write(player, os.path.join(out, "data/share/main/other", os.path.basename(template)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--out")
    parser.add_argument("--template")
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()
    packs = [Pack(path) for path in args.sources]
    if check(packs):
        return 1
    if args.check:
        print(f"{sum(len(p.levels) for p in packs)} levels in {len(packs)} packs, "
              "each solved by line logic alone")
        return 0
    generate(packs, args.out, args.template)
    return 0


if __name__ == "__main__":
    sys.exit(main())
