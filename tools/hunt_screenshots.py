#!/usr/bin/env python3
"""Takes the hunt build's tour screenshots through the automation driver under Xvfb.

  tools/hunt_screenshots.py [--game build/release/app/wildscope] [--out /tmp/shots]
                            [--content DIR]   # another content folder, e.g. a windy first mission

Writes main_menu.png, weapon_shop.png, mission.png, scope.png, vision.png and level_clear.png
into the output folder, on a fresh preference store of its own.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


class Driver:
    def __init__(self, game, prefs, extra=()):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", game, "--automation",
                   "--prefs", prefs, "--seed", "2", *extra]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        return answer

    def must(self, **command):
        answer = self.send(**command)
        if not answer.get("ok"):
            sys.exit(f"{command}: {answer.get('error')}")
        return answer

    def step_until_scene(self, name, limit=600):
        for _ in range(limit):
            if self.must(cmd="step")["scene"] == name:
                return
        sys.exit(f"scene {name!r} never came")

    def exists(self, name):
        return bool(self.must(cmd="objects", name=name)["objects"])

    def shoot(self, out, name):
        self.must(cmd="screenshot", path=os.path.join(out, name))
        print("wrote", os.path.join(out, name))


def nearest_living(driver, in_sight_only=False):
    living = [a for a in driver.must(cmd="animals")["animals"] if not a["IsDead"]]
    if in_sight_only:
        living = [a for a in living if a.get("inSight")]
    living.sort(key=lambda a: a["distance"] if a["distance"] is not None else 1e9)
    return living[0] if living else None


def animal_in_sight(driver, frames=4800):
    """Walks towards the nearest living animal until one is in clear sight of the weapon camera."""
    target = None
    for _ in range(frames // 10):
        target = nearest_living(driver, in_sight_only=True)
        if target:
            break
        nearest = nearest_living(driver)
        if nearest:
            driver.must(cmd="aim", path=nearest["path"])
        driver.must(cmd="input", axis="Vertical", value=1.0)
        driver.must(cmd="step", frames=10)
    driver.must(cmd="input", axis="Vertical", value=0.0)
    if not target:
        print("no animal came into clear sight: the scope shot aims at the nearest one")
        target = nearest_living(driver)
    return target


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default="build/release/app/wildscope")
    parser.add_argument("--out", default="/tmp/shots")
    parser.add_argument("--content", help="the content folder the game reads instead of its own")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    prefs = os.path.join(tempfile.mkdtemp(), "shots.sqlite")
    content = ["--content", os.path.abspath(args.content)] if args.content else []
    d = Driver(os.path.abspath(args.game), prefs, content)

    d.step_until_scene("MainMenu")
    d.must(cmd="step", frames=30)
    d.shoot(args.out, "main_menu.png")

    d.must(cmd="press", handler="Accept")
    d.must(cmd="press", handler="Hunt")
    d.step_until_scene("LevelSelection")
    d.must(cmd="step", frames=10)
    d.must(cmd="press", handler="SelectLevel", arg=1)
    d.step_until_scene("WeaponSelection")
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "weapon_shop.png")

    d.must(cmd="press", handler="LoadScene")
    for _ in range(600):
        if d.must(cmd="step")["scene"] != "WeaponSelection":
            break
    d.must(cmd="step", frames=30)
    d.must(cmd="press", handler="Play")
    d.must(cmd="step", frames=200)
    d.shoot(args.out, "mission.png")

    target = animal_in_sight(d)
    if target:
        d.must(cmd="aim", path=target["path"])
    d.must(cmd="input", button="Zoom", down=True)
    for _ in range(40):
        if target:
            d.send(cmd="aim", path=target["path"])
        d.must(cmd="step")
    d.shoot(args.out, "scope.png")
    d.must(cmd="input", button="Zoom", down=False)
    d.must(cmd="step", frames=10)

    # The Vision switch (T on a keyboard) turns the silhouettes on with the nearest animal in view.
    target = nearest_living(d)
    if target:
        d.must(cmd="aim", path=target["path"])
    d.must(cmd="input", button="Vision", down=True)
    d.must(cmd="step")
    d.must(cmd="input", button="Vision", down=False)
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "vision.png")
    d.send(cmd="quit")

    # The level-clear screen: the autoplay bot plays the first mission; the driver only watches.
    bot = Driver(os.path.abspath(args.game), prefs + "-bot", ["--autoplay"])
    for _ in range(20000):
        if bot.exists("LevelClearMenu(Clone)"):
            bot.must(cmd="step", frames=30)
            bot.shoot(args.out, "level_clear.png")
            break
        bot.must(cmd="step")
    else:
        print("the bot cleared no mission: level_clear.png skipped")
    bot.send(cmd="quit")


if __name__ == "__main__":
    main()
