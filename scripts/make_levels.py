#!/usr/bin/env python3
"""Writes the shipped levels: content/scenes/Level1.json .. Level25.json and content/build.json.

The game reads only the JSON; this script is how the levels are authored. Edit the tables below
and run `python3 scripts/make_levels.py` from the repository root, then commit both.

Road terms: the road runs along +Z from the start line; the two lanes are the halves of the
8-wide road, L at X -2 and R at X 2. The runner's gun shoots straight down its lane, so an
element takes bullets while it is the nearest thing in that lane. Every level ends with a
collector (the gate: crates not yet gathered are gathered there, and only a collector arms the
finish line) and the finish. The forward speed (7 units a second) makes a level of N seconds
7 * N units long to the finish line.

Levels 1-5 teach one element at a time: stat walls, locked walls, crates, a collector in the
middle of the road, a pipe. From level 6 on the elements are combined, with numbers that rise
level by level; the chapter boosts lower walls and crates and raise pipes on the next pass.
"""

import json
import os
import sys

FORWARD_SPEED = 7.0
LANES = {"L": -2.0, "R": 2.0}
SIDE_PIPE_X = -9.5          # where thrown crates land and slide (the crates' xDirection)
CRATE_TO_COLLECTOR = 24.0   # least road between a crate and its collector: time to slide there
GATE_TO_FINISH = 18.0       # the gate collector stands this far before the finish line
ROAD_PAST_FINISH = 700.0    # the finish steps are 22 apart beyond the line; lay the road on


# Elements of a level table, each at its z along the road.
def money(z, lane):
    return {"kind": "Money", "z": z, "lane": lane}


def coins(z, lane, count=3, step=4.0):
    """A short row of money pickups down one lane."""
    return [money(z + i * step, lane) for i in range(count)]


def crate(z, lane, value):
    """A bullet crate; a negative value locks it behind its small wall."""
    return {"kind": "BulletChoice", "z": z, "lane": lane, "value": value}


def collector(z):
    return {"kind": "BulletCollector", "z": z}


def pipe(z, lane, value):
    """A deforming pipe of that capacity; its tube runs 11 units on from z."""
    return {"kind": "Pipe", "z": z, "lane": lane, "value": value}


def wall(z, lane, type_, value=0, locked=0, max_value=None):
    """A stat wall half the road wide; locked=N puts it behind planks that take N hits."""
    w = {"kind": "Wall", "z": z, "lane": lane, "type": type_, "value": value}
    if locked:
        w["locked"] = locked
    if max_value is not None:
        w["maxValue"] = max_value
    return w


def pair(z, left, right):
    """Two walls across the road at one z: the runner picks one. Each side is
    (type, value) or (type, value, hits to unlock)."""
    def side(lane, spec):
        type_, value, *rest = spec
        return wall(z, lane, type_, value, locked=rest[0] if rest else 0)
    return [side("L", left), side("R", right)]


def flat(*parts):
    out = []
    for part in parts:
        out.extend(part if isinstance(part, list) else [part])
    return out


# ---- The first levels: one new element each --------------------------------------------------

def level1():
    # Stat walls: shoot the wall of the lane up, walk through it for its stat.
    return flat(coins(20, "R"),
                pair(50, ("FireRange", 0), ("Damage", 0)),
                coins(75, "L"),
                pair(105, ("Damage", 0), ("FireRange", 0)),
                coins(130, "R", 2),
                pair(165, ("Damage", 0), ("FireRate", 0)),
                coins(185, "L", 2))


def level2():
    # Locked walls: a few hits knock the planks off before the number can rise.
    return flat(coins(20, "R"),
                pair(50, ("FireRange", 0), ("Damage", 4, 2)),
                coins(78, "L", 2),
                pair(105, ("Damage", 6, 3), ("FireRate", 0)),
                coins(130, "R"),
                pair(160, ("Damage", -2), ("FireRange", 5, 3)),
                money(192, "L"))


def level3():
    # Crates: shot or walked into, they fly into the side pipe and wait at the gate collector.
    return flat(crate(25, "R", 3), crate(37, "R", 4), money(45, "R"),
                pair(70, ("FireRate", 8, 3), ("Damage", 0)),
                crate(100, "L", 2), crate(112, "L", -2),
                coins(120, "L", 2),
                pair(150, ("Damage", -2), ("FireRange", 0)),
                crate(175, "R", 5), money(185, "R"))


def level4():
    # A collector in the middle of the road: the runner slows, the crates fly into the gun.
    return flat(crate(25, "R", 3), crate(38, "R", -2), money(46, "R"),
                collector(68),
                pair(95, ("FireRange", 6, 3), ("Damage", -2)),
                coins(118, "L", 2),
                crate(135, "L", 4), crate(148, "L", -3),
                pair(175, ("Damage", 0), ("FireRate", 5)),
                money(200, "L"))


def level5():
    # A pipe: bullets fill it, its balls fly to the evolve bar and raise the gun's level.
    return flat(coins(18, "R", 2),
                pipe(35, "R", 4),
                crate(62, "R", 3), crate(75, "R", 2),
                collector(100),
                pair(125, ("FireRate", 6, 3), ("Damage", -3)),
                pipe(140, "L", 5),
                crate(170, "L", 4), money(180, "L"),
                pair(205, ("Damage", 0), ("FireRange", 0)))


# ---- Combined levels ------------------------------------------------------------------------

def level6():
    # Everything at once, gently: two crates, a collector, a choice of walls, two small pipes.
    return flat(crate(30, "R", 2), crate(46, "R", -2), money(55, "R"),
                collector(76),
                wall(109, "R", "Damage", -3, max_value=12),
                wall(109, "L", "FireRate", 10, locked=3),
                pipe(122, "L", 4), pipe(138, "L", 4),
                crate(159, "L", 3), money(166, "L"), crate(173, "L", -3))


def level7():
    # The shot walls: one more bullet per shot is worth more than a small stat.
    return flat(money(22, "L"), pipe(33, "L", 3),
                crate(55, "L", 4), crate(68, "L", -1),
                collector(94),
                wall(121, "L", "FireRange", 4, locked=3, max_value=20),
                wall(121, "R", "DoubleShoot"),
                crate(141, "R", 5), crate(152, "R", 0),
                pipe(161, "R", 4), money(178, "R"),
                wall(194, "R", "Damage", -5),
                wall(194, "L", "TripleShoot"))


def combined(n, plan, road):
    """Lays out a later level from its plan, a string of sections, with numbers that rise with
    the level number n. Sections, placed one after the other down the road:
      $  a row of money in the next lane       c  two crates in the next lane (one locked)
      C  three crates (two locked)              K  a collector across the road
      w  a choice of two value walls            l  a choice with a locked wall
      d  a double-shot wall against a value wall   t  a triple-shot wall against one
      p  a pipe in the next lane                P  two pipes one after the other
    Lanes alternate section by section, so the runner keeps crossing the road. The sections are
    then spread evenly over `road`, the length from the start to the gate collector."""
    items = []
    z = 24.0
    lane_cycle = ["R", "L"] if n % 2 else ["L", "R"]
    turn = 0
    last_crate = -1e9
    value_types = ["Damage", "FireRate", "FireRange"]
    drop = n // 3               # how far below zero the value walls start
    hits = 2 + n // 6           # planks of a locked wall
    crate_value = 2 + n // 3
    crate_lock = -(1 + n // 2)
    pipe_value = 4 + n // 2

    def next_lane():
        nonlocal turn
        lane = lane_cycle[turn % 2]
        turn += 1
        return lane

    for k, code in enumerate(plan):
        kind = value_types[(n + k) % 3]
        other = value_types[(n + k + 1) % 3]
        if code == "$":
            items += coins(z, next_lane())
            z += 20
        elif code in "cC":
            lane = next_lane()
            values = [crate_value, crate_lock] if code == "c" else \
                     [crate_lock, crate_value + 2, crate_lock - 2]
            for v in values:
                items.append(crate(z, lane, v))
                last_crate = z
                z += 13
            z += 8
        elif code == "K":
            z = max(z, last_crate + CRATE_TO_COLLECTOR)
            items.append(collector(z))
            z += 26
        elif code == "w":
            items += pair(z, (kind, -drop), (other, -drop // 2))
            z += 30
        elif code == "l":
            locked_left = k % 2 == 0
            a = (kind, 2 * drop, hits) if locked_left else (kind, -drop)
            b = (other, -drop) if locked_left else (other, 2 * drop, hits)
            items += pair(z, a, b)
            z += 32
        elif code in "dt":
            shot = "DoubleShoot" if code == "d" else "TripleShoot"
            shot_lane = next_lane()
            items.append(wall(z, shot_lane, shot))
            items.append(wall(z, "L" if shot_lane == "R" else "R", kind, -drop))
            z += 30
        elif code in "pP":
            lane = next_lane()
            for i in range(1 if code == "p" else 2):
                items.append(pipe(z, lane, pipe_value + 2 * i))
                z += 15
            z += 16
        else:
            sys.exit(f"Level{n}: unknown section {code!r}")
    # Spread out to the length wanted, keeping the last crates clear of the gate.
    start = 24.0
    end = max(i["z"] for i in items)
    factor = max(1.0, (road - CRATE_TO_COLLECTOR - 4 - start) / (end - start))
    for item in items:
        item["z"] = round(start + (item["z"] - start) * factor, 1)
    return items


# Levels 8-25: (plan, seconds to the finish line at the forward speed).
COMBINED = {
    8: ("$cKwp$c", 37),
    9: ("c$lKpc$w", 38),
    10: ("$dcKPc$l", 39),
    11: ("cw$Kp$cl", 40),
    12: ("$CKwp$dc", 41),
    13: ("c$lKPc$w", 42),
    14: ("$cKtpC$l", 43),
    15: ("Cw$KPc$l", 44),
    16: ("$cdKpC$wl", 45),
    17: ("c$lKPc$tw", 46),
    18: ("$CwKpc$lc", 47),
    19: ("c$dKPC$wl", 48),
    20: ("$ClKpc$tKw", 49),
    21: ("C$wKPc$lKc", 51),
    22: ("$cdKPC$lKw", 52),
    23: ("C$lKPc$tKw", 54),
    24: ("$CwKPC$dKl", 55),
    25: ("C$lKPC$tKwc", 57),
}

HAND_MADE = {1: (level1, 33), 2: (level2, 34), 3: (level3, 35), 4: (level4, 36),
             5: (level5, 37), 6: (level6, 32), 7: (level7, 33)}

TEACHES = {1: "stat walls", 2: "locked walls", 3: "bullet crates",
           4: "a collector on the road", 5: "a pipe"}


# ---- Scene writing --------------------------------------------------------------------------

def lane_x(item):
    return LANES[item["lane"]]


def wall_max(n, type_):
    """How far bullets can raise a value wall of level n: enough to be worth the shots, not so
    much that one wall wins the finish on its own (a point of damage adds to every bullet)."""
    return {"Damage": 4 + n // 2, "FireRate": 10 + n, "FireRange": 10 + n}[type_]


def crate_max(n):
    """How far bullets can raise a crate of level n: its number joins the ammunition's cycle."""
    return 8 + 2 * n


def instance(item, name, n):
    kind = item["kind"]
    x = 0.0 if kind == "BulletCollector" else lane_x(item)
    out = {"prefab": kind, "name": name, "transform": {"position": [x, 0, round(item["z"], 2)]}}
    fields = {}
    if kind == "BulletChoice":
        fields = {"value": item["value"], "maxValue": crate_max(n)}
    elif kind == "Pipe":
        fields = {"value": item["value"]}
    elif kind == "Wall":
        fields = {"type": item["type"]}
        if item["type"] not in ("DoubleShoot", "TripleShoot"):
            fields["value"] = item["value"]
            fields["maxValue"] = item.get("maxValue", wall_max(n, item["type"]))
        if item.get("locked"):
            fields["locked"] = True
            fields["unlockValue"] = item["locked"]
    if fields:
        out["overrides"] = [{"type": kind, "fields": fields}]
    return out


def box(name, position, size, color, shape="Box", rotation=None):
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer",
                            "fields": {"shape": shape, "size": size, "color": color}}]}


def tree(i, x, z):
    crowns = ["#2F8F46", "#3FA45A", "#4C9A3F"]
    return {"name": f"Tree ({i})", "transform": {"position": [x, 0, z]}, "children": [
        box("Trunk", [0, 0.8, 0], [0.4, 1.6, 0.4], "#7A5230", "Cylinder"),
        box("Crown", [0, 2.3, 0], [2.2, 2.2, 2.2], crowns[i % 3], "Sphere")]}


def validate(n, items, finish_z):
    errors = []
    collectors = sorted(i["z"] for i in items if i["kind"] == "BulletCollector")
    for item in items:
        if item["z"] >= finish_z - 2:
            errors.append(f"{item['kind']} at {item['z']} is not before the finish at {finish_z}")
        if item["kind"] == "BulletChoice":
            beyond = [c for c in collectors if c > item["z"]]
            if not beyond:
                errors.append(f"crate at {item['z']} has no collector beyond it")
            elif beyond[0] - item["z"] < CRATE_TO_COLLECTOR - 4:
                errors.append(f"crate at {item['z']} is only {beyond[0] - item['z']} before "
                              "its collector")
    seconds = finish_z / FORWARD_SPEED
    if not 30 <= seconds <= 60:
        errors.append(f"{seconds:.1f} s to the finish line")
    for e in errors:
        print(f"Level{n}: {e}", file=sys.stderr)
    return not errors


def make_level(n):
    if n in HAND_MADE:
        build, seconds = HAND_MADE[n]
        items = build()
    else:
        plan, seconds = COMBINED[n]
        items = combined(n, plan, FORWARD_SPEED * seconds - GATE_TO_FINISH)
    finish_z = round(FORWARD_SPEED * seconds, 1)
    # The gate: crates not yet gathered wait here, and it arms the finish line.
    gate = collector(finish_z - GATE_TO_FINISH)
    items = sorted(items + [gate], key=lambda i: i["z"])
    if not validate(n, items, finish_z):
        return None

    counts = {}
    children = []
    for item in items:
        kind = item["kind"]
        label = {"BulletChoice": "Crate", "BulletCollector": "Collector"}.get(kind, kind)
        if kind == "Wall":
            label = item["type"] + "Wall"
        counts[label] = counts.get(label, 0) + 1
        children.append(instance(item, f"{label}{counts[label]}", n))
    children.append({"prefab": "Finish", "name": "Finish",
                     "transform": {"position": [0, 0, finish_z]}})

    road_end = finish_z + ROAD_PAST_FINISH
    middle = round(road_end / 2 - 10, 1)
    length = round(road_end + 20, 1)
    crates = [i["z"] for i in items if i["kind"] == "BulletChoice"]
    pipe_from = (min(crates) if crates else 0) - 6
    pipe_to = max(i["z"] for i in items if i["kind"] == "BulletCollector") + 4
    trees = []
    z, i = 12.0, 1
    while z < road_end:
        x = [-6.5, 8.0, 7.5][i % 3] if i % 2 else [8.0, -6.5, 7.5][i % 3]
        trees.append(tree(i, x, round(z, 1)))
        z += 24 + (i * 7) % 11
        i += 1

    objects = [
        {"name": "LevelRoot", "components": [{"type": "LevelRoot"}], "children": children},
        box("Road", [0, -0.05, middle], [8, 0.1, length], [0.36, 0.37, 0.42, 1]),
        box("LeftKerb", [-4.1, 0.05, middle], [0.3, 0.2, length], "#F4F4F6"),
        box("RightKerb", [4.1, 0.05, middle], [0.3, 0.2, length], "#F4F4F6"),
        box("StartLine", [0, 0.01, 2], [8, 0.02, 0.6], "#F4F4F6"),
    ]
    if crates:
        objects.append(box("SidePipe", [SIDE_PIPE_X, 0.45, round((pipe_from + pipe_to) / 2, 1)],
                           [1.6, round(pipe_to - pipe_from, 1), 1.6], "#8FA6BF", "Cylinder",
                           [90, 0, 0]))
    objects.append({"name": "Trees", "children": trees})

    what = TEACHES.get(n, "the elements combined")
    header = (f"// Level {n}: {what}; {seconds} s to the finish line at the forward speed.\n"
              "// Written by scripts/make_levels.py from its level table: edit the table and run\n"
              "// it again rather than editing this file.\n")
    return header + write_objects(objects)


def write_objects(objects):
    """One track element per line, the scenery below, so that a diff shows what moved."""
    def one(value):
        return json.dumps(value, separators=(", ", ": "))

    lines = ["{", '  "objects": [']
    root, scenery = objects[0], objects[1:]
    lines.append('    {"name": "LevelRoot", "components": [{"type": "LevelRoot"}], "children": [')
    kids = root["children"]
    for k, child in enumerate(kids):
        lines.append("      " + one(child) + ("," if k + 1 < len(kids) else ""))
    lines.append("    ]},")
    for k, obj in enumerate(scenery):
        if obj["name"] == "Trees":
            lines.append('    {"name": "Trees", "children": [')
            for t, tree_obj in enumerate(obj["children"]):
                lines.append("      " + one(tree_obj) +
                             ("," if t + 1 < len(obj["children"]) else ""))
            lines.append("    ]}" + ("," if k + 1 < len(scenery) else ""))
        else:
            lines.append("    " + one(obj) + ("," if k + 1 < len(scenery) else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    count = 25
    ok = True
    for n in range(1, count + 1):
        text = make_level(n)
        if text is None:
            ok = False
            continue
        with open(os.path.join(root, "scenes", f"Level{n}.json"), "w") as f:
            f.write(text)
    if not ok:
        sys.exit("make_levels: some levels were not written")
    # Layer 8 is the bullets': they fly through each other.
    build = {"scenes": ["Game"] + [f"Level{n}" for n in range(1, count + 1)],
             "ignoredLayerPairs": [[8, 8]]}
    with open(os.path.join(root, "build.json"), "w") as f:
        f.write(json.dumps(build, separators=(", ", ": ")) + "\n")
    print(f"make_levels: wrote {count} levels and the build list")


if __name__ == "__main__":
    main()
