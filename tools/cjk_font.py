#!/usr/bin/python3
"""Writes assets/fonts/FarmTowerCJK-SC.otf and FarmTowerCJK-JP.otf: Noto Sans CJK (Debian's
fonts-noto-cjk) cut down to the characters of the language table, so the game draws Chinese and
Japanese without shipping the 19 MB collection.

DejaVu Sans, the UI font, has no CJK glyphs; the text renderer draws a text that needs them with
these fonts instead (Japanese first when the text holds kana). Each subset also keeps printable
ASCII and the punctuation the tables use, since a whole text is drawn in one font and amounts
("1.5K", "x2") are put into the texts at run time.

Run it after tools/lang_table.py; it needs python3-fonttools (Debian's, hence /usr/bin/python3).
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

import assets_out

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "assets", "refdata", "language.txt")
OUT = assets_out.folder("fonts")
SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FACES = {"SC": (2, "CN"), "JP": (0, "JA")}  # face index in the collection, table column
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "…、。，：！？（）「」・ー％"


def column_text(column):
    with open(TABLE, encoding="utf-8") as f:
        lines = f.read().split("\n")
    names = lines[1].split("\t")
    i = names.index(column)
    return "".join(line.split("\t")[i] for line in lines[2:] if line.count("\t") >= i)


def main():
    if not os.path.exists(SOURCE):
        sys.exit(f"{SOURCE} is missing: apt-get install fonts-noto-cjk")
    os.makedirs(OUT, exist_ok=True)
    collection = TTCollection(SOURCE)
    for tag, (face, column) in FACES.items():
        chars = sorted(set(column_text(column).replace("\\n", "") + EXTRA))
        font = collection.fonts[face]
        font.recalcTimestamp = False  # the same table gives the same bytes
        options = subset.Options()
        options.layout_features = ["kern", "palt", "vert"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = False
        options.desubroutinize = True
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in chars])
        sub.subset(font)
        path = os.path.join(OUT, f"FarmTowerCJK-{tag}.otf")
        font.save(path)
        collection = TTCollection(SOURCE)  # subsetting changed the shared tables
        print(f"{path}: {len(chars)} characters, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
