"""The committed models are exactly what the generator writes.

    python3 -m unittest discover -s tests/tools -p 'test_*.py'

Runs tools/modelgen/generate.py into a temporary folder and compares it with content/models/:
every file byte for byte, no committed .glb without a generator entry, and no entry without
its committed file. Also checks that the files are sound glTF binaries with the node names
the game looks up.
"""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, "tools", "modelgen", "generate.py")
COMMITTED = os.path.join(ROOT, "content", "models")


def glb_json(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, total = struct.unpack_from("<III", data, 0)
    length, kind = struct.unpack_from("<II", data, 12)
    if magic != 0x46546C67 or version != 2 or total != len(data) or kind != 0x4E4F534A:
        raise AssertionError(f"{path}: not a glTF 2.0 binary")
    return json.loads(data[20:20 + length])


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = cls.tmp.name
        subprocess.run([sys.executable, GENERATOR, "--out", cls.out], check=True,
                       stdout=subprocess.DEVNULL)
        cls.written = sorted(n for n in os.listdir(cls.out) if n.endswith(".glb"))
        cls.committed = sorted(n for n in os.listdir(COMMITTED) if n.endswith(".glb"))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_committed_file_has_a_generator_entry(self):
        self.assertEqual([], sorted(set(self.committed) - set(self.written)),
                         "committed .glb files the generator does not write")

    def test_every_generated_file_is_committed(self):
        self.assertEqual([], sorted(set(self.written) - set(self.committed)),
                         "run tools/modelgen/generate.py and commit content/models/")

    def test_committed_files_are_byte_identical(self):
        differ = []
        for name in sorted(set(self.written) & set(self.committed)):
            with open(os.path.join(self.out, name), "rb") as a, \
                    open(os.path.join(COMMITTED, name), "rb") as b:
                if a.read() != b.read():
                    differ.append(name)
        self.assertEqual([], differ, "regenerate with tools/modelgen/generate.py and commit")

    def test_static_models_carry_the_nodes_the_game_finds(self):
        # The game finds the muzzle flash point and the spinning tyres by these names.
        wanted = {"rifle_": {"Rifle", "Muzzle"}, "classic_rifle_": {"Rifle", "Muzzle"},
                  "bike_": {"Bike", "fl", "rl"}}
        for name in self.written:
            for prefix, nodes in wanted.items():
                if name.startswith(prefix):
                    doc = glb_json(os.path.join(self.out, name))
                    with self.subTest(model=name):
                        self.assertLessEqual(nodes, {n["name"] for n in doc["nodes"]})


if __name__ == "__main__":
    unittest.main()
