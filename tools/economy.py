#!/usr/bin/env python3
"""The hunt's economy: can a player buy every rifle by playing the story once through?

    python3 tools/economy.py            # the cash after each mission and when each rifle is bought
    python3 tools/economy.py --check    # the same; exits 1 when some rifle is still out of reach
    python3 tools/economy.py --readme   # writes the figures into README.md between its markers

Cash comes only from the first-run grant of the main menu and the cash every animal pays when it
leaves play (both read from the game's sources, so the figures follow the code). Rewarded videos,
the free modes, failed attempts, escaped animals and shots at animals that are not targets all
pay too, but are left out: the figures are what the fewest kills that clear each mission once
earn. A clear needs exactly its targets' kills (missions.json "targets").

The rifles are bought cheapest first (both lists together; a tie goes to the sniper rifles, then
to list order), each as soon as the cash covers it. The first rifle of each list is owned from
the start.
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = os.path.join(ROOT, "README.md")
BEGIN = "<!-- economy.py: begin -->"
END = "<!-- economy.py: end -->"


def constant(relative, name):
    """The integer `name` = N; of a C++ source of the game."""
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        found = re.search(r"\b" + name + r"\s*=\s*(\d+)\s*;", f.read())
    if not found:
        sys.exit(f"economy.py: {relative} no longer defines {name}")
    return int(found.group(1))


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def rifles_for_sale(weapons):
    """(price, list order, list name, rifle name) of every rifle that must be bought."""
    rifles = []
    for order, key in enumerate(("sniperRifles", "assaultRifles")):
        for index, rifle in enumerate(weapons[key][1:], start=1):
            rifles.append((rifle["price"], order, index, key, rifle["name"]))
    return sorted(rifles)


def run(missions, weapons, starting_cash, cash_per_kill):
    """The story played once through; returns (lines of the report, every rifle bought)."""
    queue = rifles_for_sale(weapons)
    cash = starting_cash
    earned = 0
    lines = []
    bought_at = []

    def buy(when):
        nonlocal cash
        spent = []
        while queue and queue[0][0] <= cash:
            price, _, _, key, name = queue.pop(0)
            cash -= price
            kind = "sniper" if key == "sniperRifles" else "assault"
            bought_at.append((name, kind, price, when))
            spent.append(f"{name} ${price}")
        return ", ".join(spent)

    bought = buy(0)
    lines.append(f"start: ${starting_cash} first-run grant; buys {bought or 'nothing'}; "
                 f"cash ${cash}")
    lines.append("")
    lines.append("| mission | kills | earned so far | cash after buying | bought |")
    lines.append("| --- | --- | --- | --- | --- |")
    for mission in missions["missions"]:
        kills = sum(target["count"] for target in mission["targets"])
        pay = kills * cash_per_kill
        cash += pay
        earned += pay
        bought = buy(mission["number"])
        lines.append(f"| {mission['number']} | {kills} | ${earned} | ${cash} | {bought} |")
    lines.append("")
    lines.append("| rifle | list | price | bought after mission |")
    lines.append("| --- | --- | --- | --- |")
    for name, kind, price, when in bought_at:
        lines.append(f"| \"{name}\" | {kind} | ${price} | {when if when else 'start'} |")
    for price, order, _, key, name in queue:
        kind = "sniper" if order == 0 else "assault"
        lines.append(f"| \"{name}\" | {kind} | ${price} | never |")
    lines.append("")
    total = sum(price for _, _, price, _ in bought_at) + sum(r[0] for r in queue)
    story = len(missions["missions"])
    if queue:
        short = sum(r[0] for r in queue) - cash
        lines.append(f"{story} missions pay ${earned} (+ ${starting_cash}) against ${total} of "
                     f"rifles: ${short} short")
    else:
        last = bought_at[-1][3] if bought_at else 0
        lines.append(f"{story} missions pay ${earned} (+ ${starting_cash}) against ${total} of "
                     f"rifles: every rifle bought by mission {last}, ${cash} left")
    return lines, not queue


def write_readme(report):
    """Replaces what stands between README's markers with `report`."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < start:
        sys.exit(f"economy.py: README.md has no {BEGIN} ... {END} block")
    text = text[:start + len(BEGIN)] + "\n" + report + "\n" + text[end:]
    with open(README, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--missions", default=os.path.join(ROOT, "content/data/missions.json"))
    parser.add_argument("--weapons", default=os.path.join(ROOT, "content/data/weapons.json"))
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when the story does not pay for every rifle")
    parser.add_argument("--readme", action="store_true",
                        help="write the figures into README.md between its markers")
    args = parser.parse_args()
    starting_cash = constant("game/menus/main_menus.h", "kStartingCash")
    cash_per_kill = constant("game/mission/level_loader.cpp", "kCashPerDeparture")
    lines, every = run(load(args.missions), load(args.weapons), starting_cash, cash_per_kill)
    report = "\n".join([f"first-run grant ${starting_cash}; ${cash_per_kill} per animal that "
                        "leaves play", ""] + lines)
    print(report)
    if args.readme:
        write_readme(report)
    return 0 if every or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())
