#!/usr/bin/env python3
"""Writes the 100 level files of assets/levels/ and their level_set.json.

The first levels teach. Level 1 is short and has no deadly blocks of its own: the only way to die
there is to land again on a block the ball has already bounced on, which the colour hint explains
at the first such bounce. Its name is chosen so that its first row keeps the block under the
ball's start (the hint to swipe shows at that first bounce, before anything can kill) with a hole
right beside it and a black block under that hole. Levels 2 and 3 bring in a few deadly blocks.

From level 4 on the curve: shafts grow from 12 to about 60 rows, deadly blocks from 4 % to 45 % of
the placed blocks, block density from 50 % to 78 %; every tenth level is a short breather.
Colours cycle through the 15 non-black palette entries so that neighbouring levels never share
one.

tests/gameplay/shipped_levels_test.cpp holds the first level to what is said above.
"""
import json
import os

COLOURS = ["Red", "Cyan", "Orange", "Purple", "Green", "Pink", "Blue", "Yellow", "Magenta",
           "Aquamarine", "Salmon", "NavyBlue", "Grass", "DarkGreen", "White"]

# The teaching levels: name, rows, empty rows, block chance, deadly chance.
INTRO = {
    1: ("Level 1 First Fall", 8, 0, 0.45, 0.0),
    2: ("Level 2", 10, 1, 0.47, 0.02),
    3: ("Level 3", 11, 1, 0.49, 0.035),
}


def level(k):
    colour = COLOURS[(k - 1) % len(COLOURS)]
    if k in INTRO:
        name, rows, empty, blocks, deadly = INTRO[k]
        return {
            "name": name,
            "color": colour,
            "rowCount": rows,
            "emptyRowCount": empty,
            "blockChancePerRow": blocks,
            "deadlyBlocksChancePerRow": deadly,
        }
    t = (k - 1) / 99.0
    breather = k % 10 == 0
    rows = round(12 + 48 * t) + (k % 3) - (6 if breather else 0)
    deadly = 0.04 + 0.41 * t ** 1.15
    blocks = 0.50 + 0.28 * t
    if breather:
        deadly *= 0.6
    empty = max(0, round(rows * (0.12 - 0.07 * t)))
    return {
        "name": f"Level {k}",
        "color": colour,
        "rowCount": rows,
        "emptyRowCount": empty,
        "blockChancePerRow": round(blocks, 3),
        "deadlyBlocksChancePerRow": round(deadly, 3),
    }


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "assets", "levels")
    os.makedirs(folder, exist_ok=True)
    names = []
    for k in range(1, 101):
        name = f"level_{k:03d}.json"
        with open(os.path.join(folder, name), "w") as f:
            json.dump(level(k), f, indent=2)
            f.write("\n")
        names.append(name)
    with open(os.path.join(folder, "level_set.json"), "w") as f:
        json.dump({"levelDefinitions": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
