#!/usr/bin/env python3
"""Writes random rigs (bones, IK, transform and path constraints, a weighted mesh, Bezier keys)
for the reference poses and the benchmark. Deterministic: the same seed gives the same rig.

    make-rigs.py OUT.json SEED BONES
"""
import json
import random
import sys


def rig(seed, bone_count):
    rnd = random.Random(seed)
    r = lambda a, b: round(rnd.uniform(a, b), 2)
    bones = [{"name": "root"}]
    parents = {0: None}
    for i in range(1, bone_count):
        parent = rnd.randrange(0, i)
        parents[i] = parent
        bone = {"name": f"b{i}", "parent": bones[parent]["name"], "length": r(5, 30),
                "x": r(-20, 30), "y": r(-10, 10), "rotation": r(-90, 90)}
        if rnd.random() < 0.15:
            bone.update({"scaleX": r(0.6, 1.5), "scaleY": r(0.6, 1.5), "shearX": r(-10, 10)})
        if rnd.random() < 0.08:
            bone["transform"] = rnd.choice(["noScale", "noRotationOrReflection", "onlyTranslation"])
        bones.append(bone)

    def descendants(i):
        out = {i}
        changed = True
        while changed:
            changed = False
            for child, parent in parents.items():
                if parent in out and child not in out:
                    out.add(child)
                    changed = True
        return out

    used = set()
    blocked = set()

    def free_target(constrained):
        banned = set()
        for c in constrained:
            banned |= descendants(c)
        choices = [i for i in range(1, bone_count) if i not in banned and i not in used]
        return rnd.choice(choices) if choices else 0

    order = 0
    iks, transforms, paths = [], [], []
    for n in range(3):
        candidates = [i for i in range(2, bone_count) if parents[i] not in (None, 0)
                      and i not in used and parents[i] not in used
                      and all(parents[c] != i for c in range(bone_count))]
        if not candidates:
            break
        child = rnd.choice(candidates)
        parent = parents[child]
        chain = [parent, child] if n < 2 else [child]
        target = free_target(chain)
        used.update(chain)
        ik = {"name": f"ik{n}", "order": order, "bones": [bones[i]["name"] for i in chain],
              "target": bones[target]["name"], "mix": r(0.5, 1), "bendPositive": rnd.random() < 0.5}
        if len(chain) == 2:
            ik["softness"] = r(0, 8)
        else:
            ik.update({"stretch": True, "compress": rnd.random() < 0.5})
        iks.append(ik)
        order += 1
    for n in range(2):
        choices = [i for i in range(1, bone_count) if i not in used]
        constrained = rnd.sample(choices, 2)
        target = free_target(constrained)
        used.update(constrained)
        transforms.append({
            "name": f"tc{n}", "order": order, "bones": [bones[i]["name"] for i in constrained],
            "target": bones[target]["name"], "local": n == 1, "relative": rnd.random() < 0.5,
            "rotation": r(-20, 20), "x": r(-5, 5), "rotateMix": r(0.3, 1),
            "translateMix": r(0.3, 1), "scaleMix": r(0, 1), "shearMix": r(0, 1)})
        order += 1
    # A chain of three fresh bones along a path hung on another bone.
    path_bones = []
    for k in range(3):
        parent = "root" if k == 0 else path_bones[-1]
        name = f"p{k}"
        bones.append({"name": name, "parent": parent, "length": 12, "x": 0 if k == 0 else 12})
        path_bones.append(name)
    carrier = bones[free_target([])]["name"]
    paths.append({"name": "follow", "order": order, "bones": path_bones, "target": "track",
                  "position": 0.1, "spacing": 1})

    slots = [{"name": f"s{i}", "bone": bones[i]["name"], "attachment": "box"}
             for i in range(1, bone_count, 4)]
    slots.append({"name": "track", "bone": carrier, "attachment": "track"})
    weighted = [b["name"] for b in bones[1:3]]
    slots.append({"name": "cloth", "bone": "root", "attachment": "cloth"})
    attachments = {s["name"]: {"box": {"x": 5, "width": 12, "height": 6}} for s in slots[:-2]}
    attachments["track"] = {"track": {
        "type": "path", "vertexCount": 9, "lengths": [50, 110, 0],
        "vertices": [-10, 0, 0, 0, 10, 0, 30, 20, 50, 20, 70, 20, 80, 0, 100, 0, 110, 0]}}
    attachments["cloth"] = {"cloth": {
        "type": "mesh", "path": "box", "hull": 4, "width": 20, "height": 10,
        "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
        "vertices": [1, 1, -5, -5, 1, 2, 1, 5, -5, 0.5, 2, 5, -5, 0.5,
                     2, 1, 5, 5, 0.5, 2, 5, 5, 0.5, 1, 2, -5, 5, 1]}}
    del weighted

    def curve():
        return {"curve": r(0, 0.5), "c2": r(0, 1), "c3": r(0.5, 1), "c4": r(0, 1)}

    def animation(seed_offset):
        keyed = rnd.sample(range(1, bone_count), min(bone_count - 1, 24))
        timelines = {}
        for i in keyed:
            frames = {"rotate": [dict({"time": 0, "angle": r(-40, 40)}, **curve()),
                                 {"time": 0.5, "angle": r(-60, 60)}, {"time": 1, "angle": r(-40, 40)}]}
            if rnd.random() < 0.4:
                frames["translate"] = [dict({"time": 0}, **curve()), {"time": 1, "x": r(-10, 10), "y": r(-10, 10)}]
            if rnd.random() < 0.2:
                frames["scale"] = [{"time": 0}, {"time": 1, "x": r(0.7, 1.3), "y": r(0.7, 1.3)}]
            timelines[bones[i]["name"]] = frames
        return {
            "bones": timelines,
            "ik": {iks[0]["name"]: [dict({"time": 0, "mix": 1}, **curve()), {"time": 1, "mix": r(0.2, 0.8)}]},
            "transform": {transforms[0]["name"]: [{"time": 0}, {"time": 1, "rotateMix": r(0, 1)}]},
            "path": {"follow": {"position": [dict({"time": 0, "position": 0}, **curve()), {"time": 1, "position": 0.8}]}},
            "deform": {"default": {"cloth": {"cloth": [{"time": 0}, {"time": 1, "vertices": [r(-2, 2) for _ in range(12)]}]}}},
        }

    return {
        "skeleton": {"hash": f"random-{seed}", "spine": "3.8.99"},
        "bones": bones, "slots": slots, "ik": iks, "transform": transforms, "path": paths,
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": {"walk": animation(1), "wave": animation(2)},
    }


if __name__ == "__main__":
    out, seed, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(out, "w") as f:
        json.dump(rig(seed, count), f, indent=None, separators=(",", ":"))
        f.write("\n")
