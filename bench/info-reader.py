# The floor of `trevok-cli info --json --game GAME FILE...`: a short Python
# reader of the format that gives the same fields, one JSON line a file, in
# the same order: the corps name, the production kind and its name from the
# game's table, the numbers in each box (the first member's category in the
# unit catalogue), and the numbers of templates, units and free slots.
# Files that are not whole corps files are left to the real tool.
# Usage: python3 bench/info-reader.py GAME FILE...
import json
import sys

HEADER, RECORD, SLOTS, MARK, KIND, TEMPLATE = 310, 418, 160, 24, 31, 0x80
NAME, NAME_WIDTH, PRODUCTION_KIND = 16, 24, 304
MEMBERS, MEMBER_SIZE, MEMBER_COUNT, NO_MEMBER = 34, 30, 6, 0xFFFF
CATALOGUE_HEADER, ENTRY, ENTRIES, CATEGORY = 16, 138, 2000, 25
KINDS_HEADER, KIND_ENTRY, KIND_COUNT, KIND_NAME = 16, 28, 32, 4
BOXES = ("air", "heli", "land", "sea", "undersea")


def text(field):
    return field.split(b"\0")[0].decode("cp932", "replace")


game = sys.argv[1]
catalogue = open(f"{game}/UNITINFO.DAT", "rb").read()
categories = [catalogue[CATALOGUE_HEADER + ENTRY * i + CATEGORY] for i in range(ENTRIES)]
kinds = open(f"{game}/prokind.dat", "rb").read()
kind_names = [text(kinds[KINDS_HEADER + KIND_ENTRY * k + KIND_NAME:][:NAME_WIDTH])
              for k in range(KIND_COUNT)]

out = sys.stdout
for path in sys.argv[2:]:
    data = open(path, "rb").read()
    name = data[NAME:NAME + NAME_WIDTH]
    boxes = {box: [0, 0] for box in BOXES}
    totals = [0, 0]
    lists = [0, 0]
    for s in range(SLOTS):
        base = HEADER + RECORD * s
        if data[base + MARK] == 0xFF:
            continue
        which = 0 if data[base + KIND] == TEMPLATE else 1
        lists[which] += 1
        for m in range(MEMBER_COUNT):
            at = base + MEMBERS + MEMBER_SIZE * m
            index = data[at] | data[at + 1] << 8
            if index != NO_MEMBER:
                break
        else:
            continue  # no member: counted nowhere
        category = categories[index] if index < ENTRIES else -1
        if 0 <= category <= 5:
            boxes[BOXES[0 if category <= 1 else category - 1]][which] += 1
        totals[which] += 1
    kind = data[PRODUCTION_KIND]
    counts = {box: {"templates": t, "units": u} for box, (t, u) in boxes.items()}
    counts["total"] = {"templates": totals[0], "units": totals[1]}
    out.write(json.dumps({"path": path,
                          "forceName": {"text": text(name), "raw": name.hex()},
                          "productionKind": kind,
                          "productionType": kind_names[kind] if kind < KIND_COUNT else "不明",
                          "counts": counts,
                          "templates": lists[0], "units": lists[1],
                          "freeSlots": SLOTS - lists[0] - lists[1]},
                         ensure_ascii=False, separators=(",", ":")) + "\n")
