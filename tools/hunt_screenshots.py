#!/usr/bin/env python3
"""Takes the hunt build's tour screenshots through the automation driver under Xvfb.

  tools/hunt_screenshots.py [--game build/release/app/wildscope] [--out /tmp/shots]
                            [--content DIR]   # another content folder, e.g. a windy first mission

Writes into the output folder, each run on a fresh preference store of its own:
  splash.png, main_menu.png, settings.png, hunters_log.png, mission_list.png (the second mission
  on locked), weapon_shop.png, mission_brief.png, mission.png, scope.png, vision.png, pause.png,
  level_failed.png (the clock run down), level_clear.png (the autoplay bot's first mission),
  free_hunting.png, contracts.png, zombies.png.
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

    def step_until_object(self, name, limit=600, dt=None):
        for _ in range(limit):
            if self.exists(name):
                return True
            if dt:
                self.must(cmd="step", dt=dt)
            else:
                self.must(cmd="step")
        return False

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

    d.must(cmd="step", frames=20)
    d.shoot(args.out, "splash.png")
    d.step_until_scene("MainMenu")
    d.must(cmd="step", frames=30)
    d.shoot(args.out, "main_menu.png")

    d.must(cmd="press", handler="Accept")
    d.must(cmd="press", handler="OpenSettings")
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "settings.png")
    d.must(cmd="press", handler="Close")
    d.must(cmd="press", handler="InstantitatePrefab", arg="HuntersLog")
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "hunters_log.png")
    d.must(cmd="press", handler="Close")
    d.must(cmd="step", frames=2)

    d.must(cmd="press", handler="Hunt")
    d.step_until_scene("LevelSelection")
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "mission_list.png")
    d.must(cmd="press", handler="SelectLevel", arg=1)
    d.step_until_scene("WeaponSelection")
    d.must(cmd="step", frames=10)
    d.shoot(args.out, "weapon_shop.png")

    d.must(cmd="press", handler="LoadScene")
    for _ in range(600):
        if d.must(cmd="step")["scene"] != "WeaponSelection":
            break
    d.must(cmd="step", frames=240)  # the objective types itself out
    d.shoot(args.out, "mission_brief.png")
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

    d.must(cmd="input", button="Pause", down=True)
    d.must(cmd="step")
    d.must(cmd="input", button="Pause", down=False)
    d.must(cmd="step", frames=10)
    d.send(cmd="ads", action="finish")  # the interstitial the pause menu opens covers it
    d.must(cmd="step", frames=5)
    d.shoot(args.out, "pause.png")
    d.must(cmd="press", handler="Resume")
    # Half-second frames run the mission clock down.
    if d.step_until_object("LevelFailMenu(Clone)", limit=2000, dt=0.5):
        d.must(cmd="step", frames=30)
        d.send(cmd="ads", action="finish")  # an ad, if one came up
        d.must(cmd="step", frames=5)
        d.shoot(args.out, "level_failed.png")
    else:
        print("the clock never ran out: level_failed.png skipped")
    d.send(cmd="quit")

    # The free modes, each on its own store, straight from the main menu.
    for mode, handler in (("free_hunting", "PlayFreeHunting"), ("contracts", "PlayContractKill"),
                          ("zombies", "PlayEndlessZombieMode")):
        free = Driver(os.path.abspath(args.game), f"{prefs}-{mode}", content)
        free.step_until_scene("MainMenu")
        free.must(cmd="step", frames=30)
        free.must(cmd="press", handler="Accept")
        free.must(cmd="press", handler=handler)
        free.step_until_scene("WeaponSelection")
        free.must(cmd="step", frames=10)
        free.must(cmd="press", handler="LoadScene")
        free.step_until_scene("Free Hunting")
        free.must(cmd="step", frames=30)
        free.must(cmd="press", handler="Play")
        free.must(cmd="step", frames=300)
        target = nearest_living(free)
        if target:
            free.must(cmd="aim", path=target["path"])
            free.must(cmd="step", frames=2)
        free.shoot(args.out, f"{mode}.png")
        free.send(cmd="quit")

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
