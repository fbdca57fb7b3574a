"""Four-legged animals: the hunt's stag, rabbit, lion and tiger, and the wolf and boar.

Each stands on y = 0 inside its hit box (x width, y height, z length, facing +Z) with the
"Head" joint where the game puts the head hit zone, so a shot that looks like a head shot is
one. One skeleton shape serves all: Hips (the hindquarters, root) -> Spine (the chest) -> Neck
-> Head, Hips -> Tail, two-joint legs. The species differ in their proportions, colours, the
parts they add (antlers, mane, tusks, ears) and their gait.
"""

import math

import gltf_writer
import rig
from rig import euler, ramp, wave
from shapes import Mesh, add, shade

LEGS = (("FrontLeft", 1.0, True), ("FrontRight", -1.0, True), ("BackLeft", 1.0, False),
        ("BackRight", -1.0, False))
HOOF = (0.16, 0.13, 0.1)
DARK = (0.06, 0.05, 0.05)


def head_centre(box):
    """Where the game's head hit zone sits for a ground animal of this hit box."""
    x, y, z = box
    return (0.0, 0.9 * y, 0.5 * z + 0.175 * min(x, y))


class Body:
    """One species' build. Lengths in metres; see the species functions for the numbers."""

    def __init__(self, name, box, **kw):
        self.name, self.box = name, box
        self.head = kw.pop("head", head_centre(box))
        self.__dict__.update(kw)


# --- Mesh ---------------------------------------------------------------------------------------

def _skeleton(model, s):
    r = rig.Rig(model)
    t = s.torso  # (centre y, centre z, half width, half height, half length)
    back_z, front_z = t[1] - t[4], t[1] + t[4]
    hips_z = back_z + 0.3 * t[4]
    chest_z = front_z - 0.3 * t[4]
    r.joint("Hips", None, (0.0, t[0], hips_z))
    r.joint("Spine", "Hips", (0.0, t[0], chest_z))
    r.joint("Neck", "Spine", s.neck_base)
    r.joint("Head", "Neck", s.head)
    r.joint("Tail", "Hips", (0.0, t[0] + 0.6 * t[3], back_z + 0.04))
    for side, x, front in LEGS:
        top_y = s.front_top if front else s.hind_top
        z = chest_z + s.leg_shift[0] if front else hips_z + s.leg_shift[1]
        knee = s.knee_front if front else s.knee_back  # (height, z offset from the top)
        parent = "Spine" if front else "Hips"
        r.joint("Leg" + side, parent, (x * s.leg_x, top_y, z))
        r.joint("Shin" + side, "Leg" + side, (x * s.leg_x, knee[0], z + knee[1]))
    return r


def _legs(mesh, r, s):
    for side, x, front in LEGS:
        top = r.heads["Leg" + side]
        knee = r.heads["Shin" + side]
        foot = (top[0], 0.0, top[2] + (s.foot_front if front else s.foot_back))
        rt, rk, rf = s.leg_r_front if front else s.leg_r_back
        leg, shin = r.index("Leg" + side), r.index("Shin" + side)
        colour = s.colours["leg"]
        upper_top = add(top, (0.0, 0.5 * rt, 0.0))
        if not front and s.ham:  # the heavy thigh of the hind leg
            ham_c = add(top, (0.0, -0.12 * (top[1] - knee[1]), -0.03))
            mesh.ellipsoid(ham_c, (rt * 1.15, (top[1] - knee[1]) * 0.45, rt * 1.5),
                           s.colours["coat"], leg, rings=6, segments=10)
        mesh.tube(upper_top, knee, rt, rk, s.colours["coat"] if s.coat_legs else colour, leg,
                  segments=8)
        mesh.tube(knee, add(foot, (0.0, s.hoof[1], 0.0)), rk, rf, colour, shin, segments=8)
        hoof = s.colours["hoof"]
        if s.paws:
            mesh.ellipsoid(add(foot, (0.0, s.hoof[1] * 0.5, s.hoof[2] * 0.3)),
                           (s.hoof[0] / 2, s.hoof[1] / 2, s.hoof[2] / 2), hoof, shin, rings=4,
                           segments=8)
        else:
            mesh.box(add(foot, (0.0, s.hoof[1] / 2, 0.01)), s.hoof, hoof, shin, taper=0.8)


def _torso(mesh, r, s):
    cy, cz, hw, hh, hl = s.torso
    mesh.ellipsoid((0.0, cy, cz), (hw, hl, hh), s.colours["coat"], r.index("Spine"),
                   rotation=(90, 0, 0), blend=(r.index("Hips"), 1.0), rings=s.rings,
                   segments=14)
    # Shoulders and haunches round the body out where the legs join it.
    chest = r.heads["Spine"]
    mesh.ellipsoid(add(chest, (0.0, 0.02, 0.05)), (hw * 0.95, hh * 1.0, hl * 0.42),
                   s.colours["coat"], r.index("Spine"), rings=6, segments=12)
    hips = r.heads["Hips"]
    mesh.ellipsoid(add(hips, (0.0, 0.02, -0.02)), (hw * 1.0, hh * 0.98, hl * 0.42),
                   s.colours["coat"], r.index("Hips"), rings=6, segments=12)


def _neck_and_head(mesh, r, s):
    neck, head = r.index("Neck"), r.index("Head")
    base, h = r.heads["Neck"], r.heads["Head"]
    mesh.tube(add(base, (0.0, -0.04, -0.06)), h, s.neck_r[0], s.neck_r[1], s.colours["neck"],
              neck, blend=(head, 0.7), segments=10)
    hx, hy, hz = s.skull
    mesh.ellipsoid(h, (hx, hy, hz), s.colours["head"], head, rings=7, segments=12)
    length, r0, r1, drop = s.muzzle
    tip = add(h, (0.0, -drop, hz * 0.5 + length))
    mesh.tube(add(h, (0.0, -drop * 0.2, hz * 0.3)), tip, r0, r1, s.colours["muzzle"], head,
              segments=10, flatten=s.muzzle_flat)
    mesh.ellipsoid(tip, (r1 * 0.8, r1 * 0.7, r1 * 0.5), s.colours["nose"], head, rings=4,
                   segments=8)
    for x in (1.0, -1.0):
        eye = add(h, (x * hx * 0.82, hy * 0.3, hz * 0.45))
        mesh.ellipsoid(eye, (hx * 0.16, hx * 0.16, hx * 0.16), DARK, head, rings=4, segments=6)
        ear_len, ear_w, ear_tilt = s.ears
        ear_base = add(h, (x * hx * 0.55, hy * 0.75, -hz * 0.25))
        tip_e = add(ear_base, (x * ear_len * math.sin(math.radians(ear_tilt)),
                               ear_len * math.cos(math.radians(ear_tilt)), -ear_len * 0.2))
        mid = tuple((a + b) / 2 for a, b in zip(ear_base, tip_e))
        mesh.ellipsoid(mid, (ear_w, ear_len * 0.55, ear_w * 0.45), s.colours["ear"], head,
                       rotation=(-10, 0, -x * ear_tilt), rings=5, segments=8)


def _tail(mesh, r, s):
    root = r.heads["Tail"]
    length, radius, droop = s.tail
    tip = add(root, (0.0, -length * math.sin(math.radians(droop)),
                     -length * math.cos(math.radians(droop))))
    if s.bushy:
        mid = tuple((a + b) / 2 for a, b in zip(root, tip))
        mesh.ellipsoid(mid, (radius, length * 0.55, radius), s.colours["tail"], r.index("Tail"),
                       rotation=(90 - droop, 0, 0), rings=6, segments=10)
    else:
        mesh.tube(root, tip, radius, radius * 0.6, s.colours["tail"], r.index("Tail"), segments=8)
    if s.tuft:
        mesh.ellipsoid(tip, (radius * 2.2, radius * 2.6, radius * 2.2), s.tuft, r.index("Tail"),
                       rings=4, segments=8)


def build(s):
    model = gltf_writer.Model(s.name)
    r = _skeleton(model, s)
    mesh = Mesh()
    _torso(mesh, r, s)
    _legs(mesh, r, s)
    _neck_and_head(mesh, r, s)
    _tail(mesh, r, s)
    if s.extras:
        s.extras(mesh, r, s)
    model.skin(s.name, mesh)
    _clips(model, r, s)
    return model


# --- Clips --------------------------------------------------------------------------------------

def _gait(model, name, length, s, phases, swing, flex, bob, pitch, steps=16, tail=8.0):
    """A loop of the four legs at the given phase offsets (fractions of the cycle)."""
    rots = {}
    for side, _, front in LEGS:
        off = phases[side]
        knee_sign = 1.0 if front else -1.0
        rots["Leg" + side] = (lambda o: lambda p: euler(pitch=swing * wave(p, o)))(off)
        # The lower leg folds while the leg swings forward (the foot is off the ground).
        rots["Shin" + side] = (lambda o, k: lambda p: euler(
            pitch=k * flex * max(0.0, -math.cos(2 * math.pi * (p + o)))))(off, knee_sign)
    hop = s.gait_kind == "hop"
    rots["Hips"] = lambda p: euler(pitch=pitch * wave(p, 0.25 if hop else 0.0))
    rots["Neck"] = lambda p: euler(pitch=3.0 * wave(2 * p))
    rots["Tail"] = lambda p: euler(yaw=tail * wave(p))
    if hop:
        moves = {"Hips": lambda p: (0.0, bob * max(0.0, math.sin(2 * math.pi * p)), 0.0)}
    else:
        moves = {"Hips": lambda p: (0.0, -bob * abs(math.sin(2 * math.pi * p)), 0.0)}
    rig.sampled(model, name, length, steps, rots, moves)


def _walk_phases(s, run):
    if s.gait_kind == "hop":  # hind legs together, front legs together
        return {"FrontLeft": 0.45, "FrontRight": 0.5, "BackLeft": 0.0, "BackRight": 0.0}
    if run:  # a gallop: the pairs land close together, front and back half a stride apart
        return {"FrontLeft": 0.0, "FrontRight": 0.1, "BackLeft": 0.5, "BackRight": 0.6}
    return {"BackLeft": 0.0, "FrontLeft": 0.25, "BackRight": 0.5, "FrontRight": 0.75}


def _idle_graze(model, name, length, s):
    down = s.graze
    rig.sampled(model, name, length, 20, {
        "Neck": lambda p: euler(pitch=down * (ramp(p, 0.05, 0.3) - ramp(p, 0.7, 0.92)),
                                yaw=4.0 * wave(p * 3) * ramp(p, 0.3, 0.35)),
        "Head": lambda p: euler(pitch=10.0 * (ramp(p, 0.05, 0.3) - ramp(p, 0.7, 0.92)),
                                roll=3.0 * wave(p * 4)),
        "Tail": lambda p: euler(yaw=12.0 * wave(p * 2)),
    }, {"Spine": lambda p: (0.0, 0.006 * wave(p * 2), 0.0)})


def _idle_look(model, name, length, s):
    rig.sampled(model, name, length, 20, {
        "Neck": lambda p: euler(pitch=-4.0 * wave(p), yaw=28.0 * wave(p)),
        "Head": lambda p: euler(yaw=12.0 * wave(p), pitch=5.0 * wave(p * 2)),
        "Tail": lambda p: euler(yaw=15.0 * wave(p * 2), pitch=-5.0 * wave(p)),
    }, {"Spine": lambda p: (0.0, 0.008 * wave(p * 2), 0.0)})


def _death(model, length, s):
    """Legs buckle, the body rolls onto its right side and lies still from 70% of the clip."""
    rest_y = r_y = s.torso[0]
    lie_y = s.torso[2] * 0.95

    def hips_move(p):
        a, b = ramp(p, 0.0, 0.35), ramp(p, 0.3, 0.7)
        return (0.0, (1 - b) * (-0.3 * s.front_top * a) + b * (lie_y - rest_y), 0.0)

    rots = {"Hips": lambda p: euler(pitch=6.0 * ramp(p, 0.0, 0.3) * (1 - ramp(p, 0.3, 0.7)),
                                    roll=90.0 * ramp(p, 0.3, 0.7)),
            "Neck": lambda p: euler(pitch=25.0 * ramp(p, 0.1, 0.4),
                                    yaw=s.death_neck * ramp(p, 0.45, 0.8)),
            "Head": lambda p: euler(pitch=15.0 * ramp(p, 0.2, 0.6)),
            "Tail": lambda p: euler(yaw=-20.0 * ramp(p, 0.4, 0.8))}
    for side, _, front in LEGS:
        k = 1.0 if front else -1.0
        rots["Leg" + side] = (lambda k: lambda p: euler(
            pitch=-k * 25.0 * ramp(p, 0.0, 0.3) * (1 - ramp(p, 0.4, 0.8)) + k * 12.0 * ramp(
                p, 0.5, 0.8)))(k)
        rots["Shin" + side] = (lambda k: lambda p: euler(
            pitch=k * (70.0 * ramp(p, 0.0, 0.3) - 50.0 * ramp(p, 0.45, 0.8))))(k)
    del r_y
    rig.sampled(model, "Death", length, 24, rots, {"Hips": hips_move})


def _attack(model, length, s):
    """Crouch, lunge forward with the front paws out and the head up, come back."""
    def lunge(p):
        return ramp(p, 0.25, 0.45) * (1 - ramp(p, 0.6, 0.95))

    def crouch(p):
        return ramp(p, 0.0, 0.22) * (1 - ramp(p, 0.25, 0.4))

    rots = {"Hips": lambda p: euler(pitch=-14.0 * lunge(p) + 4.0 * crouch(p)),
            "Spine": lambda p: euler(pitch=-6.0 * lunge(p)),
            "Neck": lambda p: euler(pitch=-18.0 * lunge(p) + 12.0 * crouch(p)),
            "Head": lambda p: euler(pitch=-10.0 * lunge(p)),
            "Tail": lambda p: euler(pitch=-20.0 * lunge(p), yaw=10.0 * wave(p * 2))}
    swipe = s.swipe
    for side, x, front in LEGS:
        if front:
            # One paw strikes a little later and harder than the other.
            lead = x > 0
            amount = (lambda lead: lambda p: lunge(p) if lead else lunge(p - 0.06))(lead)
            rots["Leg" + side] = (lambda a, lead: lambda p: euler(
                pitch=-(60.0 if lead else 45.0) * a(p),
                roll=(swipe if lead else 0.0) * a(p)))(amount, lead)
            rots["Shin" + side] = (lambda a: lambda p: euler(pitch=35.0 * a(p)))(amount)
        else:
            rots["Leg" + side] = lambda p: euler(pitch=-25.0 * crouch(p) + 30.0 * lunge(p))
            rots["Shin" + side] = lambda p: euler(pitch=-20.0 * crouch(p))
    moves = {"Hips": lambda p: (0.0, -0.06 * crouch(p) + 0.08 * lunge(p), 0.35 * s.box[2]
                                * lunge(p))}
    rig.sampled(model, "Attack", length, 24, rots, moves)


def _clips(model, r, s):
    lengths = s.clips
    if s.grazer:
        _idle_graze(model, "Idle1", lengths["Idle1"], s)
    else:
        _idle_look(model, "Idle1", lengths["Idle1"], s)
    _idle_look(model, "Idle", lengths["Idle"], s)
    w, rn = s.walk, s.run
    _gait(model, "Walk", lengths["Walk"], s, _walk_phases(s, False), *w)
    _gait(model, "Run", lengths["Run"], s, _walk_phases(s, True), *rn)
    _death(model, lengths["Death"], s)
    if "Attack" in lengths:
        _attack(model, lengths["Attack"], s)


# --- Species ------------------------------------------------------------------------------------

def _defaults(**kw):
    base = dict(leg_shift=(0.0, 0.0), foot_front=0.0, foot_back=-0.02, ham=True, paws=False,
                coat_legs=False, muzzle_flat=1.0, bushy=False, tuft=None, extras=None,
                grazer=False, rings=12, death_neck=-15.0, swipe=0.0, gait_kind="walk")
    base.update(kw)
    return base


def _colours(coat, **kw):
    c = {"coat": coat, "leg": coat, "neck": coat, "head": coat, "muzzle": coat, "nose": DARK,
         "ear": coat, "tail": coat, "hoof": DARK}
    c.update(kw)
    return c


def _stag_coat(p):
    x, y, z = p
    if z < -0.56 and y > 0.62:  # the pale rump patch round the tail
        return (0.92, 0.86, 0.72)
    if y < 0.72 and -0.5 < z < 0.45 and abs(x) < 0.2:  # lighter belly
        return (0.66, 0.52, 0.36)
    return (0.52, 0.34, 0.19) if y < 1.0 else (0.46, 0.3, 0.17)


def _antlers(mesh, r, s):
    head = r.index("Head")
    h = r.heads["Head"]
    bone = (0.82, 0.74, 0.6)
    for x in (1.0, -1.0):
        base = add(h, (x * 0.05, 0.09, -0.04))
        beam = [base, add(base, (x * 0.1, 0.12, -0.06)), add(base, (x * 0.2, 0.28, -0.08)),
                add(base, (x * 0.24, 0.43, -0.02)), add(base, (x * 0.2, 0.56, 0.04))]
        for a, b in zip(beam, beam[1:]):
            mesh.tube(a, b, 0.025, 0.019, bone, head, segments=6, caps=False)
        for i, (dx, dy, dz) in ((1, (0.02, 0.04, 0.14)), (2, (-0.02, 0.08, 0.12)),
                                (3, (0.06, 0.1, 0.06)), (4, (-0.06, 0.09, 0.02))):
            mesh.tube(beam[i], add(beam[i], (x * dx, dy, dz)), 0.018, 0.006, bone, head,
                      segments=5, caps=False)


def stag():
    box = (0.6, 1.3, 1.8)
    coat = (0.5, 0.33, 0.19)
    s = Body("stag", box, **_defaults(
        torso=(0.88, -0.06, 0.2, 0.24, 0.6), front_top=0.82, hind_top=0.86, leg_x=0.12,
        knee_front=(0.36, 0.02), knee_back=(0.4, -0.12), leg_r_front=(0.075, 0.035, 0.03),
        leg_r_back=(0.075, 0.04, 0.03), hoof=(0.06, 0.06, 0.08),
        neck_base=(0.0, 0.98, 0.5), neck_r=(0.14, 0.085), skull=(0.09, 0.1, 0.13),
        muzzle=(0.15, 0.065, 0.045, 0.07), ears=(0.15, 0.045, 55.0), tail=(0.12, 0.035, 70.0),
        colours=_colours(_stag_coat, leg=(0.42, 0.29, 0.18), neck=(0.4, 0.27, 0.16),
                         head=(0.5, 0.35, 0.22), muzzle=(0.44, 0.31, 0.2),
                         nose=(0.1, 0.08, 0.08), tail=(0.92, 0.86, 0.72),
                         hoof=(0.12, 0.1, 0.09)),
        extras=_antlers, grazer=True, graze=55.0, death_neck=30.0,
        clips={"Idle1": 2.0, "Idle": 2.4, "Walk": 1.2, "Run": 0.8, "Death": 2.4},
        walk=(22.0, 35.0, 0.015, 1.5), run=(40.0, 55.0, 0.05, 6.0)))
    del coat
    return build(s)


def _rabbit_coat(p):
    x, y, z = p
    if y < 0.1 and abs(x) < 0.06 and -0.1 < z < 0.15:
        return (0.88, 0.85, 0.8)
    return (0.56, 0.47, 0.38) if y < 0.2 else (0.5, 0.41, 0.33)


def _rabbit_tail(mesh, r, s):
    # A big white scut: at 150 m through the scope it is the mark that tells a rabbit from a clod.
    mesh.ellipsoid(add(r.heads["Tail"], (0.0, 0.01, -0.03)), (0.05, 0.05, 0.045),
                   (0.95, 0.94, 0.92), r.index("Tail"), rings=5, segments=8)


def rabbit():
    box = (0.25, 0.3, 0.45)
    s = Body("rabbit", box, **_defaults(
        torso=(0.14, 0.0, 0.08, 0.09, 0.16), front_top=0.1, hind_top=0.12, leg_x=0.055,
        knee_front=(0.045, 0.01), knee_back=(0.05, -0.04), leg_r_front=(0.02, 0.015, 0.013),
        leg_r_back=(0.045, 0.02, 0.016), hoof=(0.03, 0.02, 0.09), foot_back=0.0,
        leg_shift=(0.02, 0.02), paws=True, coat_legs=True,
        neck_base=(0.0, 0.18, 0.15), neck_r=(0.06, 0.05), skull=(0.055, 0.055, 0.065),
        muzzle=(0.02, 0.03, 0.022, 0.01), ears=(0.11, 0.022, 12.0), tail=(0.02, 0.02, 0.0),
        colours=_colours(_rabbit_coat, head=(0.52, 0.43, 0.35), muzzle=(0.6, 0.52, 0.44),
                         nose=(0.55, 0.35, 0.35), ear=(0.5, 0.4, 0.34),
                         hoof=(0.6, 0.52, 0.44), tail=(0.95, 0.94, 0.92)),
        extras=_rabbit_tail, grazer=True, graze=25.0, gait_kind="hop",
        clips={"Idle1": 2.0, "Idle": 2.0, "Walk": 0.6, "Run": 0.4, "Death": 1.2},
        walk=(25.0, 20.0, 0.03, 8.0), run=(40.0, 30.0, 0.07, 14.0)))
    return build(s)


def _lion_coat(p):
    x, y, z = p
    if y < 0.52 and abs(x) < 0.2 and -0.55 < z < 0.6:
        return (0.9, 0.78, 0.55)
    return (0.8, 0.61, 0.32)


MANE = (0.45, 0.28, 0.12)


def _mane(mesh, r, s):
    neck, head = r.index("Neck"), r.index("Head")
    h = r.heads["Head"]
    base = r.heads["Neck"]
    # A ruff round the face and one long mass over the neck down to the chest.
    mesh.ellipsoid(add(h, (0.0, -0.01, -0.05)), (0.25, 0.27, 0.14), MANE, head, rings=7,
                   segments=14)
    mid = tuple((a + b) / 2 for a, b in zip(base, h))
    mesh.ellipsoid(add(mid, (0.0, -0.04, -0.04)), (0.24, 0.3, 0.34), MANE, neck,
                   rotation=(-35, 0, 0), rings=8, segments=14)
    mesh.ellipsoid(add(base, (0.0, -0.12, 0.02)), (0.22, 0.24, 0.2), shade(MANE, 1.2),
                   r.index("Spine"), rings=6, segments=12)


def lion():
    box = (0.8, 1.1, 2.0)
    s = Body("lion", box, **_defaults(
        torso=(0.66, -0.02, 0.26, 0.28, 0.74), front_top=0.62, hind_top=0.64, leg_x=0.16,
        knee_front=(0.26, 0.03), knee_back=(0.3, -0.14), leg_r_front=(0.11, 0.075, 0.065),
        leg_r_back=(0.11, 0.07, 0.06), hoof=(0.14, 0.07, 0.16), paws=True, coat_legs=True,
        neck_base=(0.0, 0.8, 0.62), neck_r=(0.2, 0.15), skull=(0.14, 0.14, 0.15),
        muzzle=(0.12, 0.09, 0.07, 0.07), ears=(0.06, 0.04, 30.0), tail=(0.75, 0.03, 55.0),
        tuft=MANE, muzzle_flat=1.2,
        colours=_colours(_lion_coat, leg=(0.8, 0.61, 0.32), neck=(0.78, 0.58, 0.3),
                         head=(0.82, 0.63, 0.34), muzzle=(0.9, 0.78, 0.58),
                         nose=(0.35, 0.2, 0.16), hoof=(0.78, 0.6, 0.32),
                         tail=(0.8, 0.61, 0.32)),
        extras=_mane, swipe=-25.0, death_neck=10.0,
        clips={"Idle1": 2.5, "Idle": 2.5, "Walk": 1.3, "Run": 0.7, "Death": 2.8,
               "Attack": 1.5},
        walk=(22.0, 30.0, 0.02, 1.5), run=(38.0, 50.0, 0.05, 7.0)))
    return build(s)


def _tiger_coat(p):
    x, y, z = p
    if y < 0.5 and abs(x) < 0.17 and -0.65 < z < 0.7:
        return (0.95, 0.93, 0.88)  # the white belly
    if z > 1.15 and y < 0.88:
        return (0.95, 0.93, 0.88)  # the white cheeks and chin
    band = math.sin(z * 30.0 + 4.0 * math.sin(y * 7.0) + 2.5 * abs(x))
    if band > 0.55 and y > 0.35:
        return (0.08, 0.06, 0.05)
    return (0.92, 0.47, 0.12)


def tiger():
    box = (0.8, 1.0, 2.2)
    s = Body("tiger", box, **_defaults(
        torso=(0.6, -0.02, 0.25, 0.26, 0.82), front_top=0.56, hind_top=0.58, leg_x=0.16,
        knee_front=(0.24, 0.03), knee_back=(0.28, -0.14), leg_r_front=(0.105, 0.075, 0.065),
        leg_r_back=(0.105, 0.07, 0.06), hoof=(0.14, 0.07, 0.16), paws=True, coat_legs=True,
        neck_base=(0.0, 0.72, 0.75), neck_r=(0.19, 0.15), skull=(0.15, 0.14, 0.15),
        muzzle=(0.11, 0.085, 0.07, 0.06), ears=(0.06, 0.04, 30.0), tail=(0.85, 0.035, 60.0),
        muzzle_flat=1.2, rings=26,
        colours=_colours(_tiger_coat, leg=_tiger_coat, neck=_tiger_coat, head=_tiger_coat,
                         muzzle=(0.95, 0.93, 0.88), nose=(0.4, 0.22, 0.2),
                         hoof=(0.95, 0.93, 0.88), ear=(0.1, 0.08, 0.06),
                         tail=_tiger_coat),
        swipe=-30.0,
        clips={"Idle1": 2.5, "Idle": 2.5, "Walk": 1.4, "Run": 0.75, "Death": 3.0,
               "Attack": 1.2},
        walk=(22.0, 30.0, 0.02, 1.5), run=(38.0, 50.0, 0.05, 7.0)))
    return build(s)


def _wolf_coat(p):
    x, y, z = p
    if y < 0.45 and abs(x) < 0.13:
        return (0.78, 0.76, 0.72)
    if y > 0.6 and z < 0.4:
        return (0.33, 0.32, 0.32)  # the darker saddle
    return (0.52, 0.5, 0.48)


def wolf():
    box = (0.5, 0.8, 1.3)
    s = Body("wolf", box, **_defaults(
        torso=(0.52, 0.0, 0.15, 0.17, 0.47), front_top=0.5, hind_top=0.5, leg_x=0.09,
        knee_front=(0.2, 0.02), knee_back=(0.22, -0.1), leg_r_front=(0.055, 0.035, 0.03),
        leg_r_back=(0.06, 0.035, 0.03), hoof=(0.07, 0.04, 0.09), paws=True, coat_legs=True,
        neck_base=(0.0, 0.6, 0.47), neck_r=(0.13, 0.1), skull=(0.09, 0.09, 0.1),
        muzzle=(0.13, 0.05, 0.03, 0.05), ears=(0.08, 0.035, 18.0), tail=(0.4, 0.07, 60.0),
        bushy=True,
        colours=_colours(_wolf_coat, leg=(0.55, 0.53, 0.5), neck=(0.6, 0.58, 0.55),
                         head=(0.5, 0.48, 0.46), muzzle=(0.75, 0.73, 0.7),
                         nose=(0.06, 0.05, 0.05), ear=(0.38, 0.36, 0.35),
                         hoof=(0.45, 0.43, 0.41), tail=(0.42, 0.4, 0.38)),
        swipe=0.0,
        clips={"Idle1": 2.2, "Idle": 2.2, "Walk": 1.0, "Run": 0.6, "Death": 1.6,
               "Attack": 1.3},
        walk=(22.0, 30.0, 0.015, 1.5), run=(40.0, 50.0, 0.05, 7.0)))
    return build(s)


BRISTLE = (0.16, 0.12, 0.1)


def _boar_extras(mesh, r, s):
    head, spine, hips = r.index("Head"), r.index("Spine"), r.index("Hips")
    h = r.heads["Head"]
    tusk = (0.93, 0.9, 0.8)
    for x in (1.0, -1.0):
        root = add(h, (x * 0.06, -0.09, 0.2))
        mesh.tube(root, add(root, (x * 0.04, 0.08, 0.02)), 0.014, 0.004, tusk, head, segments=6)
    # A ridge of bristles along the back, from the neck to the rump.
    cy, cz, hw, hh, hl = s.torso
    for i in range(14):
        f = i / 13.0
        z = cz + hl * 0.9 - f * hl * 1.6
        y = cy + hh * (0.97 - 0.35 * (f - 0.2) ** 2)
        mesh.box((0.0, y, z), (0.06, 0.08 - 0.04 * f, 0.07), BRISTLE, spine if f < 0.5 else hips,
                 rotation=(-30, 0, 0), taper=0.15)


def _boar_coat(p):
    x, y, z = p
    return (0.24, 0.18, 0.14) if y > 0.45 else (0.3, 0.23, 0.18)


def boar():
    box = (0.7, 0.8, 1.4)
    s = Body("boar", box, **_defaults(
        head=(0.0, 0.5, 0.58),
        torso=(0.46, -0.1, 0.23, 0.24, 0.52), front_top=0.38, hind_top=0.38, leg_x=0.13,
        knee_front=(0.15, 0.02), knee_back=(0.17, -0.06), leg_r_front=(0.075, 0.045, 0.035),
        leg_r_back=(0.085, 0.045, 0.035), hoof=(0.06, 0.05, 0.07), ham=False,
        neck_base=(0.0, 0.5, 0.32), neck_r=(0.21, 0.16), skull=(0.14, 0.15, 0.17),
        muzzle=(0.14, 0.1, 0.065, 0.08), ears=(0.07, 0.035, 35.0), tail=(0.15, 0.015, 75.0),
        colours=_colours(_boar_coat, leg=(0.17, 0.13, 0.11), neck=(0.22, 0.17, 0.13),
                         head=(0.26, 0.2, 0.15), muzzle=(0.28, 0.22, 0.18),
                         nose=(0.45, 0.35, 0.32), ear=(0.2, 0.15, 0.12),
                         hoof=(0.07, 0.06, 0.05), tail=(0.18, 0.14, 0.11)),
        extras=_boar_extras, grazer=True, graze=20.0,
        clips={"Idle1": 2.2, "Idle": 2.2, "Walk": 0.9, "Run": 0.5, "Death": 1.6,
               "Attack": 1.3},
        walk=(20.0, 25.0, 0.015, 1.5), run=(35.0, 40.0, 0.04, 6.0)))
    return build(s)


MODELS = {"stag": stag, "rabbit": rabbit, "lion": lion, "tiger": tiger, "wolf": wolf,
          "boar": boar}
