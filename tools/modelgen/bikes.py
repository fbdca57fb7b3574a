"""The garage bikes of content/data/ride.json, in garage order, without their rider.

The frame is the bike rider's body: origin at the centre of its collision box, facing +Z.
The root node "Bike" carries the frame; its children "fl" and "rl" sit where the drive mounts
its wheels (0, -0.25, +-0.7) and each carries its tyre, centred on the node so it spins about
its own x axis. Tyres are the wheel rays' radius, 0.33 m.
"""

import math
from dataclasses import dataclass

import gltf_writer
from shapes import Mesh, shade

WHEEL_BASE = 1.4
WHEEL_RADIUS = 0.33
WHEEL_DROP = 0.25
AXLE_Y = -WHEEL_DROP
FRONT_Z, REAR_Z = 0.5 * WHEEL_BASE, -0.5 * WHEEL_BASE

RUBBER = (0.08, 0.08, 0.08)
STEEL = (0.6, 0.6, 0.62)
CHROME = (0.82, 0.83, 0.86)
SEAT = (0.1, 0.1, 0.11)
GLASS_DARK = (0.15, 0.2, 0.25)


@dataclass(frozen=True)
class Bike:
    name: str
    kind: str  # dirt, trail, sport, heavy, neon
    paint: tuple
    trim: tuple = (0.92, 0.92, 0.92)
    tyre_width: float = 0.14
    knobbly: bool = True
    rim: tuple = STEEL


BIKES = [
    Bike("bike_dirt_scout", "dirt", (0.85, 0.15, 0.12)),
    Bike("bike_ridge_runner", "trail", (0.15, 0.4, 0.9), trim=(0.95, 0.95, 0.95)),
    Bike("bike_canyon_hawk", "sport", (0.15, 0.7, 0.3), trim=(0.1, 0.1, 0.12), tyre_width=0.17,
         knobbly=False, rim=(0.15, 0.15, 0.16)),
    Bike("bike_thunder_trail", "heavy", (0.95, 0.8, 0.15), trim=CHROME, tyre_width=0.2,
         knobbly=False, rim=CHROME),
    Bike("bike_night_comet", "neon", (0.12, 0.1, 0.16), trim=(0.2, 1.0, 0.95), tyre_width=0.16,
         knobbly=False, rim=(0.55, 0.25, 0.8)),
]


def _tyre(b):
    """A tyre with its rim and a pale spoke across the hub, so a turn shows."""
    mesh = Mesh()
    half = b.tyre_width / 2
    r = WHEEL_RADIUS
    inner = r - 0.08
    mesh.tube((-half, 0, 0), (half, 0, 0), r, r, RUBBER, segments=16)
    if b.knobbly:
        for i in range(12):
            a = 2 * math.pi * i / 12
            mesh.box((0, r * math.cos(a), r * math.sin(a)), (b.tyre_width * 0.9, 0.03, 0.05),
                     RUBBER, rotation=(-math.degrees(a), 0, 0))
    for side in (-1, 1):
        x = side * (half + 0.004)
        mesh.tube((side * half, 0, 0), (x, 0, 0), inner, inner, b.rim, segments=14)
        mesh.tube((x, 0, 0), (side * (half + 0.02), 0, 0), 0.05, 0.04, shade(b.rim, 0.8),
                  segments=8)
        mesh.box((side * (half + 0.008), 0, 0), (0.01, 2 * inner * 0.9, 0.04),
                 shade(b.trim, 1.0))
    return mesh


def _side(mesh, profile, width, colour):
    mesh.prism(profile, -width / 2, width / 2, colour)


def _fork(mesh, b, rake=22.0, legs=0.1, colour=STEEL, top_y=0.45):
    """Two fork legs from the front axle up and back to the bars, raked by `rake` degrees."""
    lean = math.tan(math.radians(rake))
    top_z = FRONT_Z - (top_y - AXLE_Y) * lean
    for side in (-1, 1):
        mesh.tube((side * legs / 2, AXLE_Y, FRONT_Z), (side * legs / 2, top_y, top_z), 0.025,
                  0.03, colour, segments=8)
    mesh.box((0, top_y, top_z), (legs + 0.08, 0.05, 0.08), shade(colour, 0.8))
    return top_z


def _bars(mesh, at, width, rise, colour=(0.15, 0.15, 0.15)):
    x, y, z = at
    mesh.tube((0, y, z), (0, y + rise, z - 0.02), 0.018, 0.018, colour, segments=6)
    mesh.tube((-width / 2, y + rise, z - 0.05), (width / 2, y + rise, z - 0.05), 0.014, 0.014,
              colour, segments=6)
    for side in (-1, 1):
        grip = (side * (width / 2 + 0.07), y + rise, z - 0.05)
        mesh.tube((side * width / 2, y + rise, z - 0.05), grip, 0.02, 0.02, SEAT, segments=6)


def _swingarm(mesh, pivot_z, colour):
    for side in (-1, 1):
        mesh.tube((side * 0.07, -0.12, pivot_z), (side * 0.07, AXLE_Y, REAR_Z), 0.025, 0.02,
                  colour, segments=6)


def _engine_block(mesh, centre, size, colour=(0.3, 0.3, 0.32)):
    mesh.box(centre, size, colour)
    sump = (centre[0], centre[1] - size[1] * 0.35, centre[2])
    mesh.box(sump, (size[0] * 1.2, 0.04, size[2] * 0.8), shade(colour, 0.7))


def _dirt(mesh, b, trail=False):
    paint, trim = b.paint, b.trim
    plastic = paint if trail else trim  # the dirt bike's fenders are white, the trail's painted
    # A thin frame loop over the engine, a tall seat and high fenders.
    mesh.tube((0, 0.25, 0.45), (0, -0.12, -0.05), 0.03, 0.03, STEEL, segments=6)
    mesh.tube((0, 0.25, 0.45), (0, 0.2, -0.3), 0.03, 0.03, STEEL, segments=6)
    _engine_block(mesh, (0, -0.12, 0.12), (0.22, 0.26, 0.32))
    _side(mesh, [(0.5, 0.3), (0.48, 0.15), (0.05, 0.2), (-0.05, 0.3), (0.3, 0.38)], 0.3, paint)
    _side(mesh, [(0.1, 0.36), (0.1, 0.3), (-0.75, 0.26), (-0.75, 0.31)], 0.22, SEAT)
    _side(mesh, [(-0.2, 0.3), (-0.2, 0.18), (-0.95, 0.22), (-0.95, 0.28)], 0.2, plastic)
    top_z = _fork(mesh, b, rake=24, colour=(0.85, 0.65, 0.15) if not trail else STEEL, top_y=0.48)
    _bars(mesh, (0, 0.5, top_z), 0.62, 0.08)
    # The front fender high over the tyre, and a number plate (or a lamp on the trail bike).
    _side(mesh, [(0.9, 0.2), (0.92, 0.15), (0.55, 0.16), (0.5, 0.22)], 0.14, plastic)
    if trail:
        mesh.box((0, 0.45, top_z + 0.1), (0.22, 0.2, 0.06), paint, rotation=(-20, 0, 0))
        mesh.tube((0, 0.45, top_z + 0.12), (0, 0.45, top_z + 0.14), 0.07, 0.07, (1.0, 0.95, 0.7),
                  segments=10)
        mesh.box((0, 0.32, -0.62), (0.36, 0.03, 0.3), (0.15, 0.15, 0.15))  # luggage rack
        _side(mesh, [(0.45, 0.34), (0.45, 0.2), (0.1, 0.22), (0.05, 0.34)], 0.38, paint)  # tank
    else:
        mesh.box((0, 0.42, top_z + 0.09), (0.24, 0.2, 0.02), trim, rotation=(-22, 0, 0))
        mesh.ellipsoid((0, 0.42, top_z + 0.101), (0.06, 0.05, 0.004), (0.1, 0.1, 0.1), rings=4,
                       segments=8)
    _swingarm(mesh, 0.0, STEEL)
    mesh.tube((0.13, 0.05, -0.05), (0.13, 0.2, -0.7), 0.035, 0.04, (0.55, 0.55, 0.58), segments=8)


def _sport(mesh, b):
    paint, trim = b.paint, b.trim
    _engine_block(mesh, (0, -0.14, 0.1), (0.26, 0.24, 0.36))
    # Full fairing: a nose wedge down to the belly pan, a tank hump, a tail cowl.
    _side(mesh, [(0.62, 0.22), (0.5, -0.05), (0.3, -0.28), (-0.05, -0.28), (-0.05, 0.12),
                 (0.35, 0.32)], 0.34, paint)
    _side(mesh, [(0.62, 0.22), (0.35, 0.32), (0.42, 0.42), (0.58, 0.3)], 0.24, GLASS_DARK)
    _side(mesh, [(0.3, 0.33), (0.0, 0.12), (-0.15, 0.28), (0.1, 0.4)], 0.3, paint)
    _side(mesh, [(-0.1, 0.28), (-0.1, 0.2), (-0.9, 0.28), (-0.9, 0.36)], 0.18, paint)
    _side(mesh, [(-0.1, 0.32), (-0.1, 0.28), (-0.55, 0.31), (-0.55, 0.34)], 0.22, SEAT)
    mesh.box((0, 0.2, -0.55), (0.26, 0.04, 0.5), trim, rotation=(-6, 0, 0))  # stripe
    mesh.box((0, 0.08, 0.6), (0.3, 0.05, 0.05), (1.0, 0.95, 0.75))  # headlamps
    top_z = _fork(mesh, b, rake=24, colour=(0.85, 0.65, 0.15), top_y=0.28)
    for side in (-1, 1):
        mesh.tube((side * 0.08, 0.3, top_z), (side * 0.3, 0.28, top_z - 0.1), 0.018, 0.018,
                  SEAT, segments=6)
    _side(mesh, [(0.9, 0.12), (0.92, 0.06), (0.55, 0.08), (0.5, 0.14)], 0.15, paint)
    _swingarm(mesh, 0.0, (0.3, 0.3, 0.32))
    mesh.tube((0.1, -0.25, 0.0), (0.12, 0.12, -0.7), 0.05, 0.055, (0.55, 0.55, 0.58), segments=8)


def _heavy(mesh, b):
    paint = b.paint
    # A long, low cruiser: a big teardrop tank, a V-twin, a wide saddle, swept pipes.
    mesh.tube((0, 0.2, 0.5), (0, -0.2, 0.1), 0.035, 0.035, SEAT, segments=6)
    mesh.tube((0, -0.2, 0.1), (0, -0.22, -0.4), 0.035, 0.035, SEAT, segments=6)
    for side, tilt in ((-1, 30), (1, -30)):
        mesh.box((0, -0.05, 0.1 + side * 0.08), (0.24, 0.3, 0.16), CHROME, rotation=(tilt, 0, 0))
    mesh.box((0, -0.2, 0.05), (0.28, 0.12, 0.4), (0.25, 0.25, 0.27))
    mesh.ellipsoid((0, 0.22, 0.22), (0.2, 0.13, 0.32), paint, rings=6, segments=10)
    _side(mesh, [(-0.02, 0.2), (-0.02, 0.05), (-0.55, 0.06), (-0.6, 0.24), (-0.25, 0.18)], 0.4,
          SEAT)
    _side(mesh, [(-0.55, 0.26), (-0.45, 0.06), (-0.95, 0.1), (-0.98, 0.2)], 0.3, paint)  # fender
    top_z = _fork(mesh, b, rake=32, legs=0.16, colour=CHROME, top_y=0.38)
    _bars(mesh, (0, 0.4, top_z), 0.7, 0.14, CHROME)
    mesh.tube((0, 0.35, top_z + 0.08), (0, 0.35, top_z + 0.16), 0.1, 0.1, CHROME, segments=12)
    mesh.tube((0, 0.35, top_z + 0.161), (0, 0.35, top_z + 0.162), 0.085, 0.085, (1, 0.95, 0.7),
              segments=12)
    _side(mesh, [(0.95, 0.08), (0.9, -0.05), (0.5, 0.02), (0.55, 0.12)], 0.26, paint)
    _swingarm(mesh, -0.2, CHROME)
    for side in (-1, 1):
        mesh.tube((side * 0.16, -0.2, 0.15), (side * 0.18, -0.26, -0.95), 0.04, 0.045, CHROME,
                  segments=8)
        mesh.box((side * 0.26, 0.0, -0.65), (0.14, 0.22, 0.4), paint)  # saddlebags


def _neon(mesh, b):
    body, glow = b.paint, b.trim
    # A low, stretched streetfighter in black, traced with glowing strips.
    _engine_block(mesh, (0, -0.14, 0.05), (0.26, 0.24, 0.38), (0.18, 0.18, 0.2))
    _side(mesh, [(0.55, 0.3), (0.45, 0.0), (0.05, -0.05), (-0.2, 0.22), (0.2, 0.38)], 0.36, body)
    _side(mesh, [(-0.15, 0.26), (-0.15, 0.18), (-1.0, 0.3), (-1.0, 0.34)], 0.16, body)
    _side(mesh, [(-0.1, 0.3), (-0.1, 0.26), (-0.6, 0.31), (-0.6, 0.34)], 0.2, SEAT)
    for side in (-1, 1):
        x = side * 0.182
        mesh.box((x, 0.15, 0.25), (0.008, 0.03, 0.55), glow, rotation=(-12, 0, 0))
        mesh.box((side * 0.081, 0.26, -0.55), (0.006, 0.02, 0.85), glow, rotation=(-5, 0, 0))
        mesh.box((side * 0.14, -0.27, 0.05), (0.008, 0.015, 0.5), (0.55, 0.25, 0.8))
    mesh.box((0, 0.3, 0.56), (0.22, 0.05, 0.03), glow)  # a slit headlamp
    mesh.box((0, 0.3, -1.0), (0.14, 0.03, 0.02), (1.0, 0.1, 0.2))  # tail light
    top_z = _fork(mesh, b, rake=26, colour=(0.15, 0.15, 0.17), top_y=0.36)
    _bars(mesh, (0, 0.38, top_z), 0.6, 0.06, (0.15, 0.15, 0.17))
    _side(mesh, [(0.9, 0.12), (0.92, 0.06), (0.55, 0.08), (0.5, 0.14)], 0.15, body)
    _swingarm(mesh, 0.0, (0.15, 0.15, 0.17))
    mesh.tube((0.12, -0.25, 0.0), (0.14, 0.05, -0.75), 0.045, 0.05, (0.1, 0.1, 0.1), segments=8)


KINDS = {"dirt": _dirt, "trail": lambda mesh, b: _dirt(mesh, b, trail=True), "sport": _sport,
         "heavy": _heavy, "neon": _neon}


def build_bike(b):
    frame = Mesh()
    KINDS[b.kind](frame, b)
    model = gltf_writer.Model(b.name)
    root = model.node("Bike", mesh=frame)
    model.node("fl", parent=root, translation=(0, AXLE_Y, FRONT_Z), mesh=_tyre(b))
    model.node("rl", parent=root, translation=(0, AXLE_Y, REAR_Z), mesh=_tyre(b))
    return model


MODELS = {b.name: (lambda b=b: build_bike(b)) for b in BIKES}
