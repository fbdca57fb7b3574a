"""People: the zombies' walking person and the ride build's rider.

Both stand (or sit) on y = 0 facing +Z with the joints "Hips" (root), "Spine", "Neck", "Head",
"ArmLeft"/"ArmRight" and "LegLeft"/"LegRight" with "ShinLeft"/"ShinRight" below the knees.
The person fills the zombies' hit box (0.6 x 1.8 x 0.4) with its arms reaching out in front;
the rider sits where the bike's seat, bars and pegs are (the bike stands on y = 0 too).
"""

import math

import gltf_writer
import rig
from rig import euler, ramp, wave
from shapes import Mesh, add

SIDES = (("Left", 1.0), ("Right", -1.0))
DARK = (0.05, 0.05, 0.05)


# --- The walking person -------------------------------------------------------------------------

SKIN = (0.56, 0.66, 0.47)
SHIRT = (0.42, 0.36, 0.3)
TROUSERS = (0.22, 0.24, 0.27)


def _torn(cloth, low_hem):
    """Cloth with holes and a ragged hem showing the skin, and dark stains."""
    def colour(p):
        x, y, z = p
        if y < low_hem + 0.05 * math.sin(x * 47.0 + z * 13.0):
            return SKIN
        hole = math.sin(x * 37.0 + y * 23.0) * math.sin(z * 41.0 + y * 17.0)
        if hole > 0.72:
            return SKIN
        if hole < -0.6:
            return tuple(c * 0.6 for c in cloth)
        return cloth
    return colour


def _person_skeleton(model):
    r = rig.Rig(model)
    r.joint("Hips", None, (0.0, 0.95, 0.0))
    r.joint("Spine", "Hips", (0.0, 1.2, 0.0))
    r.joint("Neck", "Spine", (0.0, 1.5, 0.02))
    r.joint("Head", "Neck", (0.0, 1.66, 0.05))
    for side, x in SIDES:
        r.joint("Arm" + side, "Spine", (x * 0.2, 1.44, 0.0))
        r.joint("Leg" + side, "Hips", (x * 0.1, 0.92, 0.0))
        r.joint("Shin" + side, "Leg" + side, (x * 0.1, 0.5, 0.02))
    return r


def _head(mesh, r, centre, skin, hair):
    head = r.index("Head")
    mesh.ellipsoid(centre, (0.095, 0.12, 0.105), skin, head, rings=8, segments=12)
    mesh.ellipsoid(add(centre, (0.0, 0.045, -0.02)), (0.1, 0.085, 0.1), hair, head, rings=5,
                   segments=10)
    for x in (1.0, -1.0):
        mesh.ellipsoid(add(centre, (x * 0.038, 0.015, 0.092)), (0.018, 0.014, 0.01), DARK, head,
                       rings=3, segments=6)
    mesh.box(add(centre, (0.0, -0.055, 0.095)), (0.05, 0.012, 0.02), (0.25, 0.1, 0.1), head)


def person():
    model = gltf_writer.Model("person")
    r = _person_skeleton(model)
    mesh = Mesh()
    hips, spine, neck = r.index("Hips"), r.index("Spine"), r.index("Neck")
    shirt, trousers = _torn(SHIRT, 0.98), _torn(TROUSERS, 0.2)
    mesh.ellipsoid((0.0, 0.95, 0.0), (0.17, 0.11, 0.11), trousers, hips, rings=6, segments=12)
    mesh.tube((0.0, 0.96, 0.0), (0.0, 1.42, 0.01), 0.16, 0.19, shirt, hips, blend=(spine, 1.0),
              segments=14, flatten=0.62)
    mesh.ellipsoid((0.0, 1.41, 0.0), (0.22, 0.08, 0.12), shirt, spine, rings=6, segments=12)
    mesh.tube((0.0, 1.44, 0.01), (0.0, 1.58, 0.04), 0.05, 0.045, SKIN, neck, segments=8)
    _head(mesh, r, r.heads["Head"], SKIN, (0.14, 0.12, 0.1))
    for side, x in SIDES:
        arm, leg, shin = r.index("Arm" + side), r.index("Leg" + side), r.index("Shin" + side)
        shoulder = r.heads["Arm" + side]
        elbow = (x * 0.22, 1.38, 0.27)
        hand = (x * 0.2, 1.34, 0.52)
        mesh.tube(shoulder, elbow, 0.055, 0.045, shirt, arm, segments=8)
        mesh.tube(elbow, hand, 0.042, 0.035, SKIN, arm, segments=8)
        mesh.ellipsoid(add(hand, (0.0, -0.01, 0.04)), (0.035, 0.025, 0.06), SKIN, arm, rings=4,
                       segments=8)
        hip, knee = r.heads["Leg" + side], r.heads["Shin" + side]
        ankle = (x * 0.1, 0.09, 0.0)
        mesh.tube(add(hip, (0.0, 0.04, 0.0)), knee, 0.08, 0.06, trousers, leg, segments=9)
        mesh.tube(knee, ankle, 0.06, 0.045, trousers, shin, segments=9)
        mesh.box((x * 0.1, 0.045, 0.05), (0.1, 0.09, 0.25), (0.12, 0.1, 0.09), shin, taper=0.85)
    model.skin("person", mesh)
    _person_clips(model)
    return model


def _legs(swing, flex, drag=1.0):
    """A walking pair of legs: left leads, the right one (dragged) swings `drag` as far."""
    rots = {}
    for side, x in SIDES:
        off = 0.0 if x > 0 else 0.5
        amount = 1.0 if x > 0 else drag
        rots["Leg" + side] = (lambda o, a: lambda p: euler(pitch=-swing * a * wave(p, o)))(off,
                                                                                       amount)
        rots["Shin" + side] = (lambda o, a: lambda p: euler(
            pitch=flex * a * max(0.0, math.cos(2 * math.pi * (p + o)))))(off, amount)
    return rots


def _person_clips(model):
    arms = lambda amp, off: {  # noqa: E731
        "ArmLeft": lambda p: euler(pitch=amp * wave(p, off), roll=-4.0),
        "ArmRight": lambda p: euler(pitch=-amp * wave(p, off), roll=4.0)}
    idle = {"Spine": lambda p: euler(roll=3.0 * wave(p), pitch=6.0),
            "Head": lambda p: euler(roll=10.0 * wave(p, 0.2), pitch=8.0 + 4.0 * wave(p * 2)),
            **arms(4.0, 0.0)}
    rig.sampled(model, "Idle", 2.0, 16, idle)

    walk = _legs(20.0, 35.0, drag=0.55)
    walk.update({"Hips": lambda p: euler(roll=5.0 * wave(p), yaw=4.0 * wave(p)),
                 "Spine": lambda p: euler(pitch=10.0, roll=-3.0 * wave(p)),
                 "Head": lambda p: euler(roll=8.0 * wave(p, 0.1), pitch=10.0)}, **arms(6.0, 0.25))
    rig.sampled(model, "Walk", 1.4, 16, walk,
                {"Hips": lambda p: (0.0, -0.03 * abs(math.sin(2 * math.pi * p)), 0.0)})

    run = _legs(38.0, 70.0, drag=0.9)
    run.update({"Hips": lambda p: euler(yaw=6.0 * wave(p)),
                "Spine": lambda p: euler(pitch=18.0, yaw=-5.0 * wave(p)),
                "Head": lambda p: euler(pitch=-6.0)}, **arms(18.0, 0.0))
    rig.sampled(model, "Run", 0.7, 16, run,
                {"Hips": lambda p: (0.0, -0.05 * abs(math.sin(2 * math.pi * p)) + 0.02, 0.0)})

    def swing(p):  # up until 0.35, down hard until 0.55, back by the end
        return -55.0 * ramp(p, 0.0, 0.35) + 100.0 * ramp(p, 0.35, 0.55) - 45.0 * ramp(p, 0.6, 1.0)

    rig.sampled(model, "Attack", 1.0, 20, {
        "ArmLeft": lambda p: euler(pitch=swing(p)),
        "ArmRight": lambda p: euler(pitch=swing(p - 0.05)),
        "Spine": lambda p: euler(pitch=-8.0 * ramp(p, 0.0, 0.35) + 26.0 * ramp(p, 0.35, 0.55)
                                 - 18.0 * ramp(p, 0.6, 1.0)),
        "Head": lambda p: euler(pitch=-10.0 * ramp(p, 0.0, 0.35) * (1 - ramp(p, 0.35, 0.6)))})

    def fall(p):
        return ramp(p, 0.25, 0.8)

    death = {"Hips": lambda p: euler(pitch=88.0 * fall(p)),
             "Spine": lambda p: euler(pitch=10.0 * ramp(p, 0.0, 0.25) * (1 - fall(p))),
             "Head": lambda p: euler(yaw=-60.0 * ramp(p, 0.6, 0.85)),
             "ArmLeft": lambda p: euler(pitch=-88.0 * fall(p), roll=-20.0 * fall(p)),
             "ArmRight": lambda p: euler(pitch=-88.0 * fall(p), roll=25.0 * fall(p))}
    for side, _ in SIDES:
        death["Leg" + side] = lambda p: euler(pitch=-30.0 * ramp(p, 0.0, 0.25) * (1 - fall(p)))
        death["Shin" + side] = lambda p: euler(pitch=60.0 * ramp(p, 0.0, 0.25) * (1 - fall(p)))
    rig.sampled(model, "Death", 1.6, 24, death, {
        "Hips": lambda p: (0.0, -0.2 * ramp(p, 0.0, 0.25) * (1 - fall(p)) + (0.15 - 0.95) * fall(p),
                           0.1 * fall(p))})


# --- The rider ----------------------------------------------------------------------------------

JACKET = (0.75, 0.12, 0.1)
SUIT = (0.15, 0.15, 0.2)
HELMET = (0.92, 0.92, 0.9)


def _rider_skeleton(model):
    r = rig.Rig(model)
    r.joint("Hips", None, (0.0, 0.44, -0.22))
    r.joint("Spine", "Hips", (0.0, 0.64, -0.16))
    r.joint("Neck", "Spine", (0.0, 0.98, 0.0))
    r.joint("Head", "Neck", (0.0, 1.15, 0.08))
    for side, x in SIDES:
        r.joint("Arm" + side, "Spine", (x * 0.19, 0.94, -0.03))
        r.joint("Leg" + side, "Hips", (x * 0.12, 0.44, -0.2))
        r.joint("Shin" + side, "Leg" + side, (x * 0.17, 0.54, 0.14))
    return r


def rider():
    model = gltf_writer.Model("rider")
    r = _rider_skeleton(model)
    mesh = Mesh()
    hips, spine, head = r.index("Hips"), r.index("Spine"), r.index("Head")
    mesh.ellipsoid((0.0, 0.46, -0.2), (0.17, 0.1, 0.14), SUIT, hips, rings=6, segments=12)
    mesh.tube((0.0, 0.48, -0.21), (0.0, 0.96, -0.02), 0.15, 0.18, JACKET, hips,
              blend=(spine, 1.0), segments=14, flatten=0.7)
    mesh.ellipsoid((0.0, 0.93, -0.03), (0.21, 0.08, 0.12), JACKET, spine, rings=6, segments=12)
    mesh.tube((0.0, 0.97, -0.02), (0.0, 1.07, 0.04), 0.05, 0.05, SUIT, r.index("Neck"),
              segments=8)
    h = r.heads["Head"]
    mesh.ellipsoid(h, (0.15, 0.15, 0.165), HELMET, head, rings=9, segments=14)
    mesh.box(add(h, (0.0, 0.0, 0.12)), (0.2, 0.08, 0.08), (0.08, 0.1, 0.14), head)  # visor
    for side, x in SIDES:
        arm, leg, shin = r.index("Arm" + side), r.index("Leg" + side), r.index("Shin" + side)
        shoulder = r.heads["Arm" + side]
        elbow = (x * 0.27, 0.74, 0.2)
        hand = (x * 0.3, 0.46, 0.47)  # on the bar grips
        mesh.tube(shoulder, elbow, 0.055, 0.048, JACKET, arm, segments=8)
        mesh.tube(elbow, hand, 0.046, 0.04, JACKET, arm, segments=8)
        mesh.ellipsoid(hand, (0.04, 0.04, 0.05), DARK, arm, rings=4, segments=8)
        hip, knee = r.heads["Leg" + side], r.heads["Shin" + side]
        foot = (x * 0.17, 0.06, -0.02)  # on the pegs
        mesh.tube(hip, knee, 0.075, 0.06, SUIT, leg, segments=9)
        mesh.tube(knee, foot, 0.06, 0.05, SUIT, shin, segments=9)
        mesh.box(add(foot, (0.0, -0.01, 0.05)), (0.1, 0.1, 0.24), DARK, shin)
    model.skin("rider", mesh)
    _rider_clips(model)
    return model


def _rider_clips(model):
    rig.sampled(model, "Idle", 2.0, 16, {
        "Spine": lambda p: euler(pitch=1.5 * wave(p)),
        "Head": lambda p: euler(yaw=12.0 * wave(p), pitch=-2.0 * wave(p * 2))},
        {"Spine": lambda p: (0.0, 0.006 * wave(p * 2), 0.0)})
    rig.sampled(model, "Ride", 1.2, 16, {
        "Hips": lambda p: euler(roll=5.0 * wave(p)),
        "Spine": lambda p: euler(roll=3.0 * wave(p, 0.05), pitch=2.0 * wave(p * 2)),
        "Head": lambda p: euler(roll=-5.0 * wave(p)),
        "ArmLeft": lambda p: euler(pitch=-2.0 * wave(p)),
        "ArmRight": lambda p: euler(pitch=2.0 * wave(p))})


MODELS = {"person": person, "rider": rider}
