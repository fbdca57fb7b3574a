"""tools/economy.py: the story's cash against the rifles' prices.

    python3 -m unittest discover -s tests/tools -p test_economy.py
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "economy.py")


def rifle(name, price):
    return {"name": name, "price": price}


def mission(number, *counts):
    return {"number": number, "targets": [{"species": "STAG", "count": c} for c in counts]}


class EconomyTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def run_script(self, missions, snipers, assault, *flags):
        paths = []
        for name, data in (("missions.json", {"missions": missions}),
                           ("weapons.json", {"sniperRifles": snipers, "assaultRifles": assault})):
            path = os.path.join(self.tmp.name, name)
            with open(path, "w", encoding="utf-8") as f:
                json.dump(data, f)
            paths.append(path)
        return subprocess.run([sys.executable, SCRIPT, "--missions", paths[0], "--weapons",
                               paths[1], *flags], capture_output=True, text=True)

    def test_rifles_are_bought_cheapest_first_as_soon_as_the_story_pays_for_them(self):
        # $3000 at the start, $3 a kill: 100 kills pay $300.
        done = self.run_script([mission(1, 60, 40), mission(2, 50)],
                               [rifle("Hunter", 0), rifle("Small", 450), rifle("Big", 2900)],
                               [rifle("Scout", 0), rifle("Tiny", 50)], "--check")
        self.assertEqual(0, done.returncode, done.stderr)
        out = done.stdout
        self.assertIn("buys Tiny $50, Small $450; cash $2500", out)
        self.assertIn("| 1 | 100 | $300 | $2800 |", out)
        self.assertIn("| 2 | 50 | $450 | $50 | Big $2900 |", out)
        self.assertIn('| "Big" | sniper | $2900 | 2 |', out)
        self.assertIn("every rifle bought by mission 2, $50 left", out)
        self.assertNotIn("Hunter", out, "the first rifle of a list is owned from the start")

    def test_a_story_too_short_for_the_dearest_rifle_fails_the_check(self):
        args = ([mission(1, 2)], [rifle("Hunter", 0), rifle("Big", 3100)], [rifle("Scout", 0)])
        done = self.run_script(*args, "--check")
        self.assertEqual(1, done.returncode)
        self.assertIn('| "Big" | sniper | $3100 | never |', done.stdout)
        self.assertIn("$94 short", done.stdout)
        self.assertEqual(0, self.run_script(*args).returncode, "only --check fails")


if __name__ == "__main__":
    unittest.main()
