"""Checks the generated skinned models in content/models: they load, carry the clips the game
plays with sensible lengths, put the head where the game aims for it, fit their hit boxes and
have sound skin weights. Run from the repository root: python3 -m unittest tests/tools/test_creatures.py
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODELGEN = os.path.join(ROOT, "tools", "modelgen")
MODELS = os.path.join(ROOT, "content", "models")
sys.path.insert(0, MODELGEN)

import preview  # noqa: E402  poses a model at a clip's time

GROUND_CLIPS = {"Idle1": (2.0, 2.5), "Idle": (1.5, 3.0), "Walk": (0.5, 2.0), "Run": (0.3, 1.2),
                "Death": (0.8, 3.0)}
HOP_CLIPS = dict(GROUND_CLIPS, Walk=(0.3, 2.0), Run=(0.2, 1.2))
PREDATOR_CLIPS = dict(GROUND_CLIPS, Attack=(1.2, 1.5))
BIRD_CLIPS = {"Idle1": (0.5, 3.0), "Walk": (0.3, 2.0), "Run": (0.2, 1.5), "Fly": (0.3, 2.0),
              "fly": (0.3, 2.0), "fly glide": (1.0, 4.0), "TakeOff": (0.5, 2.0),
              "Land": (0.5, 2.0), "Death": (0.5, 2.0)}
PERSON_CLIPS = {"Idle": (1.0, 3.0), "Walk": (0.8, 2.0), "Run": (0.4, 1.2), "Attack": (0.8, 1.2),
                "Death": (0.8, 2.0)}
RIDER_CLIPS = {"Idle": (1.0, 3.0), "Ride": (0.5, 3.0)}

# name: (kind, hit box (x, y, z), clips, head zone checked, how far parts may reach out of the
# box: (x, y above, z) in metres, e.g. antlers above a stag, a tail and a muzzle past its ends).
CASES = {
    "stag": ("ground", (0.6, 1.3, 1.8), GROUND_CLIPS, True, (0.1, 0.65, 0.4)),
    "rabbit": ("ground", (0.25, 0.3, 0.45), HOP_CLIPS, True, (0.02, 0.15, 0.12)),
    "lion": ("ground", (0.8, 1.1, 2.0), PREDATOR_CLIPS, True, (0.02, 0.2, 0.45)),
    "tiger": ("ground", (0.8, 1.0, 2.2), PREDATOR_CLIPS, True, (0.02, 0.1, 0.45)),
    "wolf": ("ground", (0.5, 0.8, 1.3), PREDATOR_CLIPS, False, (0.02, 0.1, 0.3)),
    "boar": ("ground", (0.7, 0.8, 1.4), PREDATOR_CLIPS, False, (0.02, 0.05, 0.2)),
    "eagle": ("bird", (1.8, 0.3, 0.8), BIRD_CLIPS, True, (0.02, 0.1, 0.2)),
    "duck": ("bird", (0.6, 0.3, 0.5), BIRD_CLIPS, True, (0.02, 0.05, 0.16)),
    "person": ("person", (0.6, 1.8, 0.4), PERSON_CLIPS, False, (0.02, 0.02, 0.45)),
    "rider": ("rider", (0.7, 1.4, 1.1), RIDER_CLIPS, False, (0.0, 0.0, 0.0)),
}


def load(name):
    path = os.path.join(MODELS, name + ".glb")
    data = open(path, "rb").read()
    magic, version, total = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2 and total == len(data), path
    json_len, kind = struct.unpack_from("<II", data, 12)
    assert kind == 0x4E4F534A, path
    doc = json.loads(data[20:20 + json_len])
    bin_len, kind = struct.unpack_from("<II", data, 20 + json_len)
    assert kind == 0x004E4942, path
    return doc, data[28 + json_len:28 + json_len + bin_len]


def clip_lengths(doc, blob):
    return {a["name"]: max(max(preview.accessor(doc, blob, s["input"])) for s in a["samplers"])
            for a in doc.get("animations", [])}


def skinned_primitive(doc):
    node = next(n for n in doc["nodes"] if "skin" in n)
    return doc["meshes"][node["mesh"]]["primitives"][0]


def joint_heads(doc, blob):
    """Rest position of every skin joint, from its inverse bind matrix (a translation)."""
    skin = doc["skins"][0]
    binds = preview.accessor(doc, blob, skin["inverseBindMatrices"])
    return {doc["nodes"][j]["name"]: (-b[12], -b[13], -b[14]) for j, b in zip(skin["joints"], binds)}


def posed_points(doc, blob, clip, time):
    return [p for tri, _ in preview.triangles(doc, blob, clip, time) for p in tri]


class CreatureModels(unittest.TestCase):
    def test_every_creature_is_generated_and_committed(self):
        import creatures
        self.assertEqual(set(creatures.MODELS), set(CASES))
        with tempfile.TemporaryDirectory() as out:
            args = [sys.executable, os.path.join(MODELGEN, "generate.py"), "--out", out]
            for name in sorted(CASES):
                args += ["--only", name]
            subprocess.run(args, check=True, capture_output=True)
            for name in sorted(CASES):
                with self.subTest(name):
                    fresh = open(os.path.join(out, name + ".glb"), "rb").read()
                    committed = open(os.path.join(MODELS, name + ".glb"), "rb").read()
                    self.assertEqual(fresh, committed, "content/models is stale: regenerate")

    def test_clips_exist_with_lengths_in_range(self):
        for name, (_, _, clips, _, _) in CASES.items():
            doc, blob = load(name)
            lengths = clip_lengths(doc, blob)
            for clip, (low, high) in clips.items():
                with self.subTest(name, clip=clip):
                    self.assertIn(clip, lengths)
                    self.assertGreaterEqual(lengths[clip], low)
                    self.assertLessEqual(lengths[clip], high)

    def test_skin_weights_and_joint_indices(self):
        for name in CASES:
            with self.subTest(name):
                doc, blob = load(name)
                prim = skinned_primitive(doc)
                count = len(doc["skins"][0]["joints"])
                joints = preview.accessor(doc, blob, prim["attributes"]["JOINTS_0"])
                weights = preview.accessor(doc, blob, prim["attributes"]["WEIGHTS_0"])
                self.assertEqual(len(joints), len(weights))
                for js, ws in zip(joints, weights):
                    self.assertAlmostEqual(sum(ws), 1.0, places=4)
                    for j, w in zip(js, ws):
                        if w > 0.0:
                            self.assertLess(j, count)
                indices = preview.accessor(doc, blob, prim["indices"])
                self.assertLess(max(indices), len(joints))
                self.assertLessEqual(len(indices) // 3, 4000)

    def test_head_joint_sits_at_the_front_top(self):
        for name, (kind, (x, y, z), _, zone, _) in CASES.items():
            with self.subTest(name):
                doc, blob = load(name)
                heads = joint_heads(doc, blob)
                self.assertIn("Hips", heads)
                head = heads["Head"]
                if zone:  # where the game centres the head hit zone
                    lift = y / 2.0 if kind == "ground" else 0.0
                    radius = 0.35 * min(x, y)
                    centre = (0.0, lift + 0.4 * y, 0.5 * z + 0.5 * radius)
                    gap = sum((a - b) ** 2 for a, b in zip(head, centre)) ** 0.5
                    self.assertLess(gap, radius)
                elif kind == "ground":
                    self.assertGreater(head[1], 0.55 * y)
                    self.assertGreater(head[2], 0.25 * z)
                else:  # people: the head on top, over the body
                    self.assertGreater(head[1], 0.8 * y)
                    self.assertLess(abs(head[2]), 0.15)

    def test_rest_pose_fits_the_body_box(self):
        for name, (kind, (x, y, z), _, _, (mx, my, mz)) in CASES.items():
            with self.subTest(name):
                doc, blob = load(name)
                acc = doc["accessors"][skinned_primitive(doc)["attributes"]["POSITION"]]
                low, high = acc["min"], acc["max"]
                bottom, top = (-y / 2, y / 2) if kind == "bird" else (0.0, y)
                self.assertLessEqual(max(-low[0], high[0]), x / 2 + mx)
                self.assertGreaterEqual(low[1], bottom - 0.1 * (kind == "bird") - 0.01)
                self.assertLessEqual(high[1], top + my)
                self.assertLessEqual(max(-low[2], high[2]), z / 2 + mz)
                if kind != "bird":  # stands on the ground
                    self.assertAlmostEqual(low[1], 0.0, delta=0.01)
                self.assertGreater(high[1] - low[1], 0.6 * (y if kind != "bird" else y / 2))

    def test_death_ends_lying_still_on_the_ground(self):
        for name, (kind, (_, y, _), _, _, _) in CASES.items():
            if kind in ("rider",):
                continue
            with self.subTest(name):
                doc, blob = load(name)
                length = clip_lengths(doc, blob)["Death"]
                end = posed_points(doc, blob, "Death", length)
                before = posed_points(doc, blob, "Death", 0.9 * length)
                for a, b in zip(end, before):
                    self.assertAlmostEqual(a[1], b[1], places=3)
                if kind != "bird":  # down, and not sunk into the ground
                    self.assertLess(max(p[1] for p in end), 0.8 * y)
                    self.assertGreater(min(p[1] for p in end), -0.1)

    def test_feet_stay_near_the_ground_while_walking(self):
        for name, (kind, _, _, _, _) in CASES.items():
            if kind not in ("ground", "person"):
                continue
            doc, blob = load(name)
            length = clip_lengths(doc, blob)["Walk"]
            for step in range(4):
                with self.subTest(name, step=step):
                    points = posed_points(doc, blob, "Walk", length * step / 4)
                    self.assertGreater(min(p[1] for p in points), -0.06)
                    self.assertLess(min(p[1] for p in points), 0.1)


if __name__ == "__main__":
    unittest.main()
