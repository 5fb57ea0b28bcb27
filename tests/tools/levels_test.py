"""Checks of the level sources and the level tool: every level is fair, an ambiguous picture
is refused, the line solver agrees with brute force, and every board with its clue panels fits
the 1024x768 screen."""
import itertools
import os
import random
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get("VANTORO_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "../.."))
LEVELS = os.path.join(SOURCE, "tools/levels")
sys.path.insert(0, LEVELS)
import levelgen  # noqa: E402
import nonogram  # noqa: E402

PACKS = sorted(os.path.join(LEVELS, "packs", f) for f in os.listdir(os.path.join(LEVELS, "packs")))
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
EAR = 130  # the clue panels' backgrounds stand this far left of and above the board


def run_tool(*args):
    return subprocess.run([sys.executable, os.path.join(LEVELS, "levelgen.py"), *args],
                          capture_output=True, text=True)


class LevelSources(unittest.TestCase):
    def test_every_level_is_solved_by_line_logic_alone(self):
        result = run_tool("--check", *PACKS)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        packs = [levelgen.Pack(p) for p in PACKS]
        self.assertGreaterEqual(len(packs), 4)
        self.assertTrue(all(len(p.levels) >= 20 for p in packs))
        sizes = {len(rows) for p in packs for _, rows in p.levels}
        self.assertEqual(sizes, {5, 10, 15})

    def test_a_picture_with_two_solutions_is_refused(self):
        result = run_tool("--check", os.path.join(FIXTURES, "two_solutions.txt"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("needs a guess", result.stdout)

    def test_line_solver_agrees_with_enumeration(self):
        def brute(clue, cells):
            seen = None
            for bits in itertools.product([0, 1], repeat=len(cells)):
                if nonogram.clues_of(bits) != clue:
                    continue
                if any((c == nonogram.FILLED and not b) or (c == nonogram.EMPTY and b)
                       for c, b in zip(cells, bits)):
                    continue
                seen = seen or [set() for _ in cells]
                for j, b in enumerate(bits):
                    seen[j].add(b)
            if seen is None:
                return None
            return [nonogram.UNKNOWN if len(s) == 2 else
                    nonogram.FILLED if 1 in s else nonogram.EMPTY for s in seen]

        rng = random.Random(7)
        for _ in range(1500):
            n = rng.randint(1, 9)
            clue = nonogram.clues_of([rng.random() < 0.5 for _ in range(n)])
            cells = [rng.choice([0, 0, 1, 2]) for _ in range(n)]
            self.assertEqual(nonogram.solve_line(clue, cells), brute(clue, cells), (clue, cells))


class LevelFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        result = run_tool("--out", cls.out.name, "--template",
                          os.path.join(LEVELS, "player.xml"), *PACKS)
        assert result.returncode == 0, result.stdout + result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def levels(self):
        for pack in (levelgen.Pack(p) for p in PACKS):
            for index, (name, rows) in enumerate(pack.levels):
                path = os.path.join(self.out.name, pack.folder, levelgen.level_file(index))
                yield name, rows, ET.parse(path).getroot()

    def test_cells_follow_the_picture_row_by_row(self):
        for name, rows, root in self.levels():
            types = [e.get("type") for e in root.find("gElements")]
            self.assertEqual(types, ["100" if c else "101" for row in rows for c in row], name)

    def test_board_and_clue_panels_fit_the_screen(self):
        for name, rows, root in self.levels():
            s = root.find("settings")
            cell = float(s.get("elSize").split()[0])
            cols, count = map(int, s.get("grid").split())
            block = int(s.get("block").split()[0])
            shift = int(s.get("shiftBlock").split()[0])
            x, y = map(float, s.get("position").split())
            blocks = -(-cols // block)
            w = int(block * cell * blocks - (blocks + 1) * shift)
            left, top = x - w / 2, y - w / 2
            self.assertGreaterEqual(left - EAR, 0, name)
            self.assertGreaterEqual(top - EAR, 0, name)
            self.assertLessEqual(left + w, 1024 - 180, name)  # the controls stand at the right
            self.assertLessEqual(top + w, 768, name)
            self.assertLessEqual(int(s.get("bonuses")), sum(map(sum, rows)), name)
            for sprite in ("block", "selection", "selection_yes", "selection_no"):
                self.assertIsNotNone(s.find(sprite), name)

    def test_clue_lines_fit_their_panel(self):
        # A line's numbers stand 16 pixels apart from a first offset of 20 inside the panel.
        for name, rows, _ in self.levels():
            for line in list(rows) + [list(c) for c in zip(*rows)]:
                self.assertLessEqual(20 + 16 * (len(nonogram.clues_of(line)) - 1), EAR - 10, name)

    def test_pack_descriptions_and_template_player(self):
        other = os.path.join(self.out.name, "data/share/main/other")
        descriptions = ET.parse(os.path.join(other, "packs_description.xml")).getroot()
        player = ET.parse(os.path.join(other, "player.xml")).getroot()
        packs = player.find("packs")
        self.assertEqual([d.get("id") for d in descriptions], [p.get("id") for p in packs])
        for description, pack in zip(descriptions, packs):
            for key in ("id", "key", "stars2pass", "price", "path"):
                self.assertIsNotNone(description.get(key))
            ids = [int(level.get("id")) for level in pack]
            self.assertEqual(ids, list(range(len(ids))))
            folder = os.path.join(self.out.name, description.get("path"))
            for level in pack:
                self.assertTrue(os.path.isfile(os.path.join(folder, level.get("file"))))
        first = packs[0][0]
        self.assertEqual(first.get("lock"), "false")


if __name__ == "__main__":
    unittest.main()
