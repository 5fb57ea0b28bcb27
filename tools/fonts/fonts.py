#!/usr/bin/python3
"""Bakes the game's fonts with fontbake and writes fonts.xml, the font library's list.

    fonts.py FONTBAKE fonts.txt OUT_DIR
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

FOLDER = "data/share/font"
FONT_ROOT = "/usr/share/fonts/truetype"


def main():
    fontbake, listing, out = sys.argv[1:4]
    folder = os.path.join(out, FOLDER)
    os.makedirs(folder, exist_ok=True)
    fonts = ET.Element("fonts")
    with open(listing, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, file, pixels = line.split()
            base = os.path.join(folder, name)
            subprocess.run([fontbake, os.path.join(FONT_ROOT, file), pixels, base],
                           check=True, stdout=subprocess.DEVNULL)
            ET.SubElement(fonts, "font", {"name": name, "texture": f"{FOLDER} {name}.png",
                                          "xml": f"{FOLDER} {name}.xml"})
    ET.indent(fonts)
    ET.ElementTree(fonts).write(os.path.join(folder, "fonts.xml"), encoding="utf-8",
                                xml_declaration=True)


if __name__ == "__main__":
    main()
