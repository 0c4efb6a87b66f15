#!/usr/bin/python3
"""Cuts the game's two fonts down to the characters the game can write, for the browser build's download.

Usage: subset_fonts.py OUT_DIR TEXT_FILE...

The Latin font keeps printable ASCII, the Latin-1 and Latin Extended-A letters and the general punctuation
(names and numbers are made at run time from those), plus every character of the given files; the Chinese font
keeps only the characters of the given files (the text resources and the game's sources) and ASCII.
"""
import pathlib
import re
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
LATIN_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F)]


# Sources also write characters as escapes: "\u2708".
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def characters_of(files):
    found = set()
    for name in files:
        text = pathlib.Path(name).read_text(encoding="utf-8", errors="ignore")
        found.update(ord(c) for c in text)
        found.update(int(short or long, 16) for short, long in ESCAPE.findall(text))
    return {c for c in found if c >= 0x20}


def write_subset(font, codepoints, out_path):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    font.save(out_path)


def main():
    # fontTools reports each table it leaves out (FFTM, ...); none of them is drawn.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir = pathlib.Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    written = characters_of(sys.argv[2:])
    latin = {c for low, high in LATIN_RANGES for c in range(low, high + 1)}
    write_subset(TTFont(DEJAVU), latin | written, out_dir / "DejaVuSans.ttf")
    # The collection's first face is the proportional one the desktop's font lookup picks.
    write_subset(TTCollection(WQY).fonts[0], set(range(0x20, 0x7F)) | written, out_dir / "wqy-microhei.ttf")


if __name__ == "__main__":
    main()
