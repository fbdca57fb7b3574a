"""The difficulty plot turns the bot's mission lines into a table and a PNG.

    python3 -m unittest discover -s tests/tools -p test_difficulty_plot.py
"""

import csv
import importlib
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "difficulty_plot.py")
try:
    import matplotlib  # noqa: F401

    HAVE_MATPLOTLIB = True
except ImportError:
    HAVE_MATPLOTLIB = False

# A run's output: the game's own lines around the bot's, a failed try and the retry that cleared,
# and a line of the older short form.
SAMPLE = """\
device: target frame rate 60
autoplay: bought Longbow for $2500
autoplay: mission 1 (Pine Forest) cleared at 14 s: "First Light", try 1, time left 141 s, shots 2, kills 2, rifle Longbow, cash 506, rss 120 MB
autoplay: mission 2 (Red Canyon) failed at 60.5 s: "Gale | Storm", try 1, time left 0 s, shots 9, kills 1, rifle Longbow, cash 515, rss 122 MB
Filling
autoplay: mission 2 (Red Canyon) cleared at 90.25 s: "Gale | Storm", try 2, time left 37 s, shots 4, kills 2, rifle Longbow, cash 530, rss 122 MB
autoplay: mission 3 (Marshland) cleared at 120 s
autoplay: story complete, 3 missions cleared
"""


def load_tool():
    sys.path.insert(0, os.path.dirname(TOOL))
    try:
        return importlib.import_module("difficulty_plot")
    finally:
        sys.path.pop(0)


def png_size(path):
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


class DifficultyPlotTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.log = os.path.join(self.folder.name, "story.log")
        with open(self.log, "w", encoding="utf-8") as out:
            out.write(SAMPLE)

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, *args):
        return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)

    def test_markdown_table_has_a_row_per_try_and_a_png(self):
        png = os.path.join(self.folder.name, "story.png")
        result = self.run_tool(self.log, png)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        self.assertTrue(lines[0].startswith("| mission | name | scene | try | result |"))
        self.assertEqual(len(lines), 2 + 4)
        self.assertIn("| 2 | Gale \\| Storm | Red Canyon | 1 | failed | 0 | 9 | 1 |", lines[3])
        self.assertIn("| 2 | Gale \\| Storm | Red Canyon | 2 | cleared | 37 | 4 | 2 |", lines[4])
        self.assertIn("| 3 |  | Marshland | 1 | cleared | 0 | 0 | 0 |", lines[5])
        self.assertIsNotNone(png_size(png))

    def test_csv_table(self):
        table = os.path.join(self.folder.name, "story.csv")
        result = self.run_tool(self.log, os.path.join(self.folder.name, "p.png"), "--table", table)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(table, newline="", encoding="utf-8") as written:
            rows = list(csv.DictReader(written))
        self.assertEqual([r["mission"] for r in rows], ["1", "2", "2", "3"])
        self.assertEqual(rows[0]["time left (s)"], "141")
        self.assertEqual(rows[2]["shots"], "4")
        self.assertEqual(rows[1]["name"], "Gale | Storm")

    def test_the_plain_chart_without_matplotlib(self):
        tool = load_tool()
        png = os.path.join(self.folder.name, "plain.png")
        with open(self.log, encoding="utf-8") as log:
            tool.plain_plot(tool.parse(log), png)
        self.assertEqual(png_size(png), (tool.WIDTH, tool.HEIGHT))
        with open(png, "rb") as written:
            data = written.read()
        start = data.index(b"IDAT") + 4
        length = struct.unpack(">I", data[start - 8:start - 4])[0]
        raw = zlib.decompress(data[start:start + length])
        self.assertEqual(len(raw), tool.HEIGHT * (1 + 3 * tool.WIDTH))
        for colour in (tool.GREEN, tool.RED, tool.BLUE):
            self.assertIn(bytes(colour), raw, colour)  # the curve, the failed try, the bars

    @unittest.skipIf(not HAVE_MATPLOTLIB, "matplotlib is missing")
    def test_the_matplotlib_chart(self):
        png = os.path.join(self.folder.name, "story.png")
        result = self.run_tool(self.log, png, "--table", os.path.join(self.folder.name, "t.md"))
        self.assertEqual(result.returncode, 0, result.stderr)
        width, height = png_size(png)
        self.assertGreater(width, 300)
        self.assertGreater(height, 200)

    def test_errors_name_the_log(self):
        empty = os.path.join(self.folder.name, "empty.log")
        with open(empty, "w", encoding="utf-8") as out:
            out.write("device: target frame rate 60\n")
        png = os.path.join(self.folder.name, "none.png")
        for log, says in ((empty, "no 'autoplay: mission' lines"),
                          (os.path.join(self.folder.name, "absent.log"), "No such file")):
            result = self.run_tool(log, png)
            self.assertEqual(result.returncode, 1, log)
            self.assertIn(log, result.stderr)
            self.assertIn(says, result.stderr)
        self.assertFalse(os.path.exists(png))


if __name__ == "__main__":
    unittest.main()
