"""The birds: the hunt's eagle and duck (the classic menu's birds are ducks too).

A bird is centred on the origin (its body at y = 0), faces +Z, wings spread along x: its hit
box is x wingspan, y height, z length, with the "Head" joint where the game's head hit zone
sits. Each wing has two joints (the inner wing and the hand), so a flap bends.
"""

import gltf_writer
import rig
from rig import euler, ramp, wave
from shapes import Mesh, add

SIDES = (("Left", 1.0), ("Right", -1.0))


def head_centre(box):
    x, y, z = box
    return (0.0, 0.4 * y, 0.5 * z + 0.175 * min(x, y))


class Bird:
    def __init__(self, name, box, **kw):
        self.name, self.box = name, box
        self.head = head_centre(box)
        self.__dict__.update(kw)


def _skeleton(model, b):
    r = rig.Rig(model)
    half = b.box[0] / 2.0
    r.joint("Hips", None, (0.0, 0.0, 0.0))
    r.joint("Neck", "Hips", b.neck)
    r.joint("Head", "Neck", b.head)
    r.joint("Tail", "Hips", (0.0, 0.0, -b.body[2] * 0.8))
    for side, x in SIDES:
        r.joint("Wing" + side, "Hips", (x * b.body[0] * 0.6, b.body[1] * 0.35, b.wing_z))
        r.joint("WingTip" + side, "Wing" + side, (x * half * b.elbow, b.body[1] * 0.35,
                                                   b.wing_z - 0.02))
        r.joint("Leg" + side, "Hips", (x * b.body[0] * 0.35, -b.body[1] * 0.5,
                                       -b.body[2] * 0.2))
    return r


def _wings(mesh, r, b):
    half = b.box[0] / 2.0
    for side, x in SIDES:
        shoulder, hand = r.heads["Wing" + side], r.heads["WingTip" + side]
        inner, outer = r.index("Wing" + side), r.index("WingTip" + side)
        span_in = hand[0] - shoulder[0]
        mesh.box(((shoulder[0] + hand[0]) / 2, hand[1], hand[2] - b.chord[0] * 0.3),
                 (abs(span_in) + 0.02, b.thick, b.chord[0]), b.wing_colour, inner)
        # The leading edge: coverts in the body colour over the flight feathers.
        mesh.box(((shoulder[0] + hand[0]) / 2, hand[1] + b.thick * 0.6, hand[2] + 0.0),
                 (abs(span_in), b.thick, b.chord[0] * 0.45), b.covert_colour, inner)
        tip_x = x * half * b.hand_reach
        mesh.box(((hand[0] + tip_x) / 2, hand[1], hand[2] - b.chord[1] * 0.35),
                 (abs(tip_x - hand[0]), b.thick * 0.8, b.chord[1]), b.tip_colour, outer,
                 taper=1.0)
        if b.band:  # the duck's blue band across the inner wing
            mesh.box(((shoulder[0] + hand[0]) / 2, hand[1] + b.thick * 0.55,
                      hand[2] - b.chord[0] * 0.55), (abs(span_in) * 0.7, b.thick, b.chord[0] * 0.2),
                     b.band, inner)
        for i in range(b.fingers):  # the eagle's splayed primaries
            f = (i + 0.5) / b.fingers
            root = (tip_x - x * 0.02, hand[1], hand[2] - b.chord[1] * (0.05 + 0.7 * f))
            end = add(root, (x * (0.14 - 0.05 * abs(f - 0.4)), 0.0, -0.04 * f))
            mesh.tube(root, end, 0.018, 0.008, b.tip_colour, outer, segments=5, flatten=1.0)
        leg = r.heads["Leg" + side]
        mesh.tube(leg, add(leg, (0.0, -0.02, -b.body[2] * 0.35)), b.foot_r, b.foot_r * 0.7,
                  b.foot_colour, r.index("Leg" + side), segments=6)


def _body(mesh, r, b):
    bx, by, bz = b.body
    hips, neck, head, tail = (r.index(n) for n in ("Hips", "Neck", "Head", "Tail"))
    mesh.ellipsoid((0.0, 0.0, 0.0), (bx, bz, by), b.body_colour, hips, rotation=(90, 0, 0),
                   rings=10, segments=12)
    h = r.heads["Head"]
    mesh.tube(r.heads["Neck"], h, b.neck_r, b.neck_r * 0.9, b.neck_colour, neck,
              blend=(head, 0.8), segments=10)
    if b.ring:
        mid = tuple(0.6 * a + 0.4 * c for a, c in zip(r.heads["Neck"], h))
        mesh.tube(add(mid, (0, -0.008, -0.01)), add(mid, (0, 0.008, 0.01)), b.neck_r * 1.08,
                  b.neck_r * 1.08, b.ring, neck, segments=10)
    hr = b.head_r
    mesh.ellipsoid(h, (hr * 0.9, hr, hr * 1.15), b.head_colour, head, rings=7, segments=12)
    length, w, droop = b.beak
    tip = add(h, (0.0, -droop, hr + length))
    mesh.tube(add(h, (0.0, -hr * 0.15, hr * 0.6)), tip, w, w * 0.35, b.beak_colour, head,
              segments=8, flatten=b.beak_flat)
    for side, x in SIDES:
        mesh.ellipsoid(add(h, (x * hr * 0.75, hr * 0.25, hr * 0.45)), (hr * 0.2,) * 3,
                       (0.9, 0.75, 0.1) if b.fierce else (0.05, 0.04, 0.04), head, rings=4,
                       segments=6)
        mesh.ellipsoid(add(h, (x * hr * 0.86, hr * 0.25, hr * 0.55)), (hr * 0.1,) * 3,
                       (0.02, 0.02, 0.02), head, rings=3, segments=5)
    root = r.heads["Tail"]
    mesh.box(add(root, (0.0, 0.0, -b.tail[2] * 0.45)), b.tail, b.tail_colour, tail)


def build(b):
    model = gltf_writer.Model(b.name)
    r = _skeleton(model, b)
    mesh = Mesh()
    _body(mesh, r, b)
    _wings(mesh, r, b)
    model.skin(b.name, mesh)
    _clips(model, b)
    return model


# --- Clips --------------------------------------------------------------------------------------

def _wing_rotations(up, tip_up, sweep=0.0, tip_sweep=0.0):
    """Left-wing angles mirrored onto the right: up raises the wing about the body's long axis,
    sweep folds it back about y."""
    return {
        "WingLeft": euler(roll=up, yaw=sweep),
        "WingRight": euler(roll=-up, yaw=-sweep),
        "WingTipLeft": euler(roll=tip_up, yaw=tip_sweep),
        "WingTipRight": euler(roll=-tip_up, yaw=-tip_sweep),
    }


def _wings_track(f):
    """Four wing tracks from one function of the phase returning _wing_rotations arguments."""
    return {name: (lambda n: lambda p: _wing_rotations(*f(p))[n])(name)
            for name in ("WingLeft", "WingRight", "WingTipLeft", "WingTipRight")}


def _flap(model, name, length, b, cycles, amp):
    rots = _wings_track(lambda p: (amp * wave(p * cycles) + 8.0,
                                   0.6 * amp * wave(p * cycles, -0.12), 0.0, 0.0))
    rots["Hips"] = lambda p: euler(pitch=-2.0 * wave(p * cycles, 0.25))
    rots["Tail"] = lambda p: euler(pitch=4.0 * wave(p * cycles, 0.1))
    rots["Head"] = lambda p: euler(pitch=3.0 * wave(p * cycles, 0.5))
    rig.sampled(model, name, length, 12 * cycles, rots,
                {"Hips": lambda p: (0.0, -b.bob * wave(p * cycles), 0.0)})


def _glide(model, name, length, b):
    rots = _wings_track(lambda p: (6.0 + 2.0 * wave(p), 3.0 + 2.0 * wave(p, -0.1), 0.0, 0.0))
    rots["Hips"] = lambda p: euler(roll=6.0 * wave(p), pitch=1.5 * wave(p * 2))
    rots["Tail"] = lambda p: euler(roll=-8.0 * wave(p))
    rots["Head"] = lambda p: euler(yaw=10.0 * wave(p), roll=-5.0 * wave(p))
    rig.sampled(model, name, length, 16, rots)


def _take_off(model, length, b, cycles):
    """Hard flaps with the body tipped up and the feet hanging, tucking as it climbs."""
    rots = _wings_track(lambda p: (60.0 * wave(p * cycles) + 15.0,
                                   40.0 * wave(p * cycles, -0.15), -8.0 * wave(p * cycles), 0.0))
    rots["Hips"] = lambda p: euler(pitch=-25.0 * (1 - ramp(p, 0.5, 1.0)))
    for side, _ in SIDES:
        rots["Leg" + side] = lambda p: euler(pitch=70.0 * (1 - ramp(p, 0.4, 0.95)))
    rig.sampled(model, "TakeOff", length, 12 * cycles, rots)


def _land(model, length, b, cycles):
    """Wings thrown forward to brake, the body tipping up and the feet coming down."""
    rots = _wings_track(lambda p: (50.0 * wave(p * cycles) + 20.0 * ramp(p, 0.0, 0.3),
                                   30.0 * wave(p * cycles, -0.15), -20.0 * ramp(p, 0.0, 0.5),
                                   0.0))
    rots["Hips"] = lambda p: euler(pitch=-30.0 * ramp(p, 0.0, 0.6))
    rots["Tail"] = lambda p: euler(pitch=-20.0 * ramp(p, 0.2, 0.7))
    for side, _ in SIDES:
        rots["Leg" + side] = lambda p: euler(pitch=75.0 * ramp(p, 0.1, 0.6))
    rig.sampled(model, "Land", length, 12 * cycles, rots)


def _death(model, length, b):
    """The wings fold back and the bird tumbles over, then hangs still for the last fifth."""
    fold = lambda p: ramp(p, 0.0, 0.35)  # noqa: E731
    rots = _wings_track(lambda p: (-20.0 * fold(p) + 10.0 * wave(p * 3) * (1 - fold(p)),
                                   -30.0 * fold(p), 60.0 * fold(p), 70.0 * fold(p)))
    rots["Hips"] = lambda p: euler(pitch=200.0 * ramp(p, 0.05, 0.8),
                                   roll=70.0 * ramp(p, 0.1, 0.8))
    rots["Neck"] = lambda p: euler(pitch=35.0 * ramp(p, 0.1, 0.5), yaw=-25.0 * ramp(p, 0.2, 0.6))
    rots["Head"] = lambda p: euler(pitch=20.0 * ramp(p, 0.1, 0.5))
    for side, _ in SIDES:
        rots["Leg" + side] = lambda p: euler(pitch=40.0 * ramp(p, 0.2, 0.6))
    rig.sampled(model, "Death", length, 30, rots)


def _clips(model, b):
    c = b.clips
    _glide(model, "Idle1", c["Idle1"], b)
    _flap(model, "Walk", c["Walk"], b, b.flaps, b.amp)
    _flap(model, "Run", c["Run"], b, b.fast_flaps, b.amp * 1.15)
    _flap(model, "Fly", c["Fly"], b, b.flaps, b.amp)
    _flap(model, "fly", c["Fly"], b, b.flaps, b.amp)
    _glide(model, "fly glide", c["fly glide"], b)
    _take_off(model, c["TakeOff"], b, b.flaps + 1)
    _land(model, c["Land"], b, b.flaps)
    _death(model, c["Death"], b)


# --- Species ------------------------------------------------------------------------------------

EAGLE_BROWN = (0.27, 0.18, 0.11)
WHITE = (0.95, 0.94, 0.9)


def eagle():
    return build(Bird(
        "eagle", (1.8, 0.3, 0.8), body=(0.12, 0.11, 0.26), neck=(0.0, 0.05, 0.2),
        neck_r=0.075, head_r=0.085, beak=(0.06, 0.025, 0.035), beak_flat=0.8, fierce=True,
        wing_z=0.06, elbow=0.48, hand_reach=0.84, chord=(0.34, 0.28), thick=0.03, fingers=5,
        tail=(0.2, 0.025, 0.22), bob=0.03, foot_r=0.02, band=None, ring=None,
        body_colour=EAGLE_BROWN, neck_colour=lambda p: WHITE if p[2] > 0.3 else EAGLE_BROWN, head_colour=WHITE,
        beak_colour=(0.95, 0.78, 0.15), wing_colour=(0.22, 0.15, 0.09),
        covert_colour=(0.33, 0.22, 0.13), tip_colour=(0.14, 0.1, 0.07), tail_colour=WHITE,
        foot_colour=(0.95, 0.8, 0.2), flaps=1, fast_flaps=2, amp=38.0,
        clips={"Idle1": 1.5, "Walk": 1.0, "Run": 0.6, "Fly": 1.0, "fly glide": 3.0,
               "TakeOff": 1.2, "Land": 1.2, "Death": 1.5}))


DUCK_GREEN = (0.1, 0.38, 0.18)


def duck():
    def body_colour(p):
        x, y, z = p
        if z < -0.1:
            return (0.22, 0.2, 0.2)  # the dark tail end
        if z > 0.09 and y > -0.02:
            return (0.45, 0.28, 0.2)  # the chestnut breast
        return (0.55, 0.52, 0.48) if y < 0.0 else (0.45, 0.42, 0.38)

    return build(Bird(
        "duck", (0.6, 0.3, 0.5), body=(0.09, 0.085, 0.17), neck=(0.0, 0.04, 0.13),
        neck_r=0.035, head_r=0.048, beak=(0.05, 0.022, 0.012), beak_flat=1.8, fierce=False,
        wing_z=0.04, elbow=0.45, hand_reach=0.98, chord=(0.14, 0.1), thick=0.016, fingers=0,
        tail=(0.07, 0.02, 0.07), bob=0.015, foot_r=0.012, band=(0.15, 0.25, 0.7), ring=WHITE,
        body_colour=body_colour, neck_colour=DUCK_GREEN, head_colour=DUCK_GREEN,
        beak_colour=(0.95, 0.55, 0.1), wing_colour=(0.42, 0.38, 0.33),
        covert_colour=(0.5, 0.46, 0.4), tip_colour=(0.3, 0.27, 0.24),
        tail_colour=(0.15, 0.14, 0.14), foot_colour=(0.95, 0.5, 0.1), flaps=3, fast_flaps=2,
        amp=45.0,
        clips={"Idle1": 1.0, "Walk": 0.8, "Run": 0.4, "Fly": 0.8, "fly glide": 2.0,
               "TakeOff": 0.8, "Land": 0.8, "Death": 1.2}))


MODELS = {"eagle": eagle, "duck": duck}
