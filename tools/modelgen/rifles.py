"""The player's rifles: one parametrised build and a table of rows, one row a rifle.

The frame is the game's in-hand rifle: grip at the origin, barrel along +Z, metres. The
receiver's front is at z = 0.22 and the bore at y = 0.012; the butt ends near z = -0.37.
Every file has the body on the node "Rifle" and a mesh-less node "Muzzle" at the muzzle tip.

Adding a rifle is one row of RIFLES: a name and whatever differs from the defaults of `Rifle`.
"""

import math
from dataclasses import dataclass

import gltf_writer
from shapes import Mesh, shade

FRONT = 0.22  # the receiver's front, where the barrel starts
BORE = 0.012  # the barrel's height above the grip

WALNUT = (0.42, 0.26, 0.14)
BLUED = (0.16, 0.16, 0.17)
BLACK = (0.1, 0.1, 0.11)
GLASS = (0.2, 0.35, 0.45)


@dataclass(frozen=True)
class Rifle:
    name: str
    barrel: float = 0.6  # beyond the receiver
    bore: float = 0.011  # barrel radius at the receiver; it narrows a fifth to the muzzle
    stock: str = "wood"  # wood, synthetic, thumbhole, skeleton, carbine
    stock_colour: tuple = WALNUT
    metal: tuple = BLUED
    sight: str = "scope"  # scope, iron, red dot, optic
    scope_length: float = 0.3
    scope_radius: float = 0.018  # the tube; the objective bell is larger
    magazine: str = "internal"  # internal, box, curved
    rounds: int = 5  # a box magazine's length follows it
    bipod: bool = False
    muzzle: str = "plain"  # plain, brake, flash, suppressor
    assault: bool = False  # a pistol grip, a tall receiver and a handguard instead of a fore-end


# The hunt's rifles (content/data/weapons.json: the first three sniper rifles, the first three
# assault rifles, then the later ones of each list), then the classic shop's seven (classic.json),
# cheapest first. The longer the shot a rifle is for, the longer its barrel and the bigger its glass.
RIFLES = [
    Rifle("rifle_hunter"),
    Rifle("rifle_marksman", barrel=0.68, stock="synthetic", stock_colour=(0.2, 0.22, 0.2),
          scope_length=0.34, scope_radius=0.02, magazine="box", muzzle="brake"),
    Rifle("rifle_longbow", barrel=0.8, bore=0.014, stock="thumbhole",
          stock_colour=(0.52, 0.43, 0.3), metal=(0.22, 0.22, 0.24), scope_length=0.38,
          scope_radius=0.023, magazine="box", rounds=4, bipod=True, muzzle="brake"),
    Rifle("rifle_scout", barrel=0.38, stock="carbine", stock_colour=BLACK, metal=(0.25, 0.26, 0.24),
          sight="iron", magazine="curved", rounds=30, muzzle="flash", assault=True),
    Rifle("rifle_ranger", barrel=0.42, stock="carbine", stock_colour=(0.55, 0.47, 0.33),
          metal=(0.2, 0.2, 0.19), sight="red dot", magazine="box", rounds=30, muzzle="flash",
          assault=True),
    Rifle("rifle_warden", barrel=0.46, bore=0.013, stock="skeleton",
          stock_colour=(0.28, 0.32, 0.24), metal=(0.22, 0.24, 0.2), sight="optic", magazine="curved", rounds=40, bipod=True,
          muzzle="brake", assault=True),
    # A light semi-automatic with a ten-round box and a short scope: quick follow-up shots.
    Rifle("rifle_swift", barrel=0.5, bore=0.01, stock="synthetic", stock_colour=(0.32, 0.3, 0.27),
          scope_length=0.24, scope_radius=0.016, magazine="box", rounds=10, muzzle="flash"),
    # Suppressed, in a thumbhole stock: steady in hand.
    Rifle("rifle_stalker", barrel=0.56, stock="thumbhole", stock_colour=(0.24, 0.27, 0.2),
          metal=(0.13, 0.14, 0.13), scope_length=0.32, scope_radius=0.02, magazine="box",
          rounds=6, muzzle="suppressor"),
    # The heavy long-range rifle: the longest, thickest barrel and the biggest glass, on a bipod.
    Rifle("rifle_titan", barrel=0.95, bore=0.017, stock="skeleton", stock_colour=(0.6, 0.5, 0.34),
          metal=(0.27, 0.26, 0.24), scope_length=0.46, scope_radius=0.028, magazine="box",
          rounds=3, bipod=True, muzzle="brake"),
    # The cheap fast carbine: a stub barrel, a suppressor and a long curved magazine.
    Rifle("rifle_viper", barrel=0.28, stock="carbine", stock_colour=(0.36, 0.3, 0.22),
          metal=(0.14, 0.15, 0.14), sight="red dot", magazine="curved", rounds=50,
          muzzle="suppressor", assault=True),
    Rifle("classic_rifle_1", barrel=0.5, stock_colour=(0.55, 0.36, 0.2), scope_length=0.22,
          scope_radius=0.015, rounds=1),
    Rifle("classic_rifle_2", barrel=0.55, stock_colour=(0.36, 0.2, 0.1), scope_length=0.26,
          scope_radius=0.016, rounds=2),
    Rifle("classic_rifle_3", barrel=0.6, stock="synthetic", stock_colour=BLACK, scope_length=0.3,
          scope_radius=0.019, magazine="box", rounds=3),
    Rifle("classic_rifle_4", barrel=0.64, stock="thumbhole", stock_colour=(0.42, 0.4, 0.36),
          scope_length=0.32, scope_radius=0.02, magazine="box", rounds=4, muzzle="brake"),
    Rifle("classic_rifle_5", barrel=0.7, stock="skeleton", stock_colour=(0.18, 0.18, 0.2),
          metal=(0.2, 0.21, 0.23), scope_length=0.36, scope_radius=0.022, magazine="box",
          rounds=8, bipod=True, muzzle="brake"),
    Rifle("classic_rifle_6", barrel=0.72, bore=0.014, stock="synthetic",
          stock_colour=(0.3, 0.34, 0.22), scope_length=0.38, scope_radius=0.023, magazine="box",
          rounds=6, bipod=True, muzzle="suppressor"),
    Rifle("classic_rifle_7", barrel=0.85, bore=0.015, stock="skeleton",
          stock_colour=(0.62, 0.53, 0.38), metal=(0.24, 0.23, 0.21), scope_length=0.42,
          scope_radius=0.026, magazine="box", rounds=10, bipod=True, muzzle="brake"),
]


def _side(mesh, profile, width, colour):
    """A flat-sided part from its side profile, `width` across, centred on x = 0."""
    mesh.prism(profile, -width / 2.0, width / 2.0, colour)


def _stock(mesh, r):
    c = r.stock_colour
    dark = shade(c, 0.85)
    if r.stock in ("wood", "synthetic"):
        # The butt sweeps down from the comb; the wrist runs into a shallow grip.
        _side(mesh, [(-0.37, 0.03), (-0.37, -0.105), (-0.3, -0.098), (-0.1, -0.045),
                     (-0.06, 0.005), (-0.2, 0.026)], 0.042, c)
        _side(mesh, [(-0.11, -0.04), (-0.03, -0.085), (0.01, -0.08), (0.0, -0.0),
                     (-0.07, 0.004)], 0.038, c)
        _side(mesh, [(-0.38, 0.034), (-0.38, -0.108), (-0.365, -0.108), (-0.365, 0.034)],
              0.046, shade(c, 0.5))  # butt pad
        if r.stock == "synthetic":  # a raised cheek piece
            _side(mesh, [(-0.3, 0.028), (-0.14, 0.02), (-0.16, 0.04), (-0.28, 0.045)], 0.03, dark)
    elif r.stock == "thumbhole":
        # A frame round a hole for the thumb: comb above, grip in front, a bar below.
        _side(mesh, [(-0.38, 0.035), (-0.38, -0.11), (-0.28, -0.1), (-0.22, 0.03)], 0.044, c)
        _side(mesh, [(-0.24, 0.03), (-0.24, 0.002), (-0.05, 0.0), (-0.05, 0.03)], 0.04, c)
        _side(mesh, [(-0.29, -0.1), (-0.27, -0.075), (-0.05, -0.09), (-0.05, -0.115)], 0.04, c)
        _side(mesh, [(-0.07, 0.01), (-0.06, -0.115), (0.0, -0.115), (0.01, 0.01)], 0.036, c)
        _side(mesh, [(-0.39, 0.036), (-0.39, -0.112), (-0.375, -0.112), (-0.375, 0.036)],
              0.048, shade(c, 0.45))
    elif r.stock == "skeleton":
        # Open bars from a butt plate forward, and a separate pistol grip.
        _side(mesh, [(-0.37, 0.035), (-0.37, -0.11), (-0.35, -0.11), (-0.35, 0.035)], 0.044, dark)
        mesh.box((0.0, 0.022, -0.2), (0.03, 0.018, 0.32), c)
        mesh.box((0.0, -0.075, -0.24), (0.026, 0.016, 0.24), c, rotation=(-14, 0, 0))
        _side(mesh, [(-0.045, -0.1), (-0.0, -0.1), (0.02, 0.0), (-0.02, 0.0)], 0.032, c)
        mesh.box((0.0, 0.045, -0.22), (0.026, 0.02, 0.1), dark)  # cheek rest
    elif r.stock == "carbine":
        # A buffer tube with a slide-on butt, and a pistol grip.
        mesh.tube((0.0, 0.01, -0.06), (0.0, 0.01, -0.3), 0.016, 0.016, r.metal, segments=8)
        _side(mesh, [(-0.33, 0.035), (-0.33, -0.09), (-0.28, -0.09), (-0.2, -0.01),
                     (-0.2, 0.035)], 0.04, c)
        _side(mesh, [(-0.045, -0.1), (-0.005, -0.1), (0.02, -0.005), (-0.02, -0.005)], 0.032, c)
    else:
        raise ValueError(f"{r.name}: no stock {r.stock}")


def _receiver_and_fore(mesh, r):
    metal = r.metal
    if r.assault:
        mesh.box((0.0, 0.02, 0.08), (0.044, 0.07, 0.3), metal)
        mesh.box((0.0, 0.06, 0.08), (0.024, 0.01, 0.28), shade(metal, 0.8))  # top rail
        mesh.tube((0.0, BORE, FRONT), (0.0, BORE, FRONT + 0.6 * r.barrel), 0.024, 0.022,
                  shade(r.stock_colour, 0.9), segments=10)  # handguard
        mesh.box((0.0, -0.05, 0.03), (0.012, 0.01, 0.07), metal)  # trigger guard
        mesh.box((0.026, 0.035, -0.02), (0.01, 0.012, 0.03), metal)  # charging handle
    else:
        mesh.box((0.0, BORE, 0.08), (0.038, 0.045, 0.28), metal)
        mesh.box((0.032, 0.02, 0.0), (0.04, 0.012, 0.012), metal, rotation=(0, 0, -30))
        mesh.ellipsoid((0.05, 0.008, 0.0), (0.01, 0.01, 0.01), metal, rings=4, segments=6)
        mesh.box((0.0, -0.055, 0.03), (0.012, 0.01, 0.08), metal)  # trigger guard
        # The fore-end under the barrel, long for a long barrel.
        reach = FRONT + 0.22 + 0.25 * r.barrel
        _side(mesh, [(0.0, -0.005), (0.0, -0.05), (reach - 0.04, -0.04), (reach, -0.025),
                     (reach, 0.006)], 0.046, shade(r.stock_colour, 0.92))


def _magazine(mesh, r):
    if r.magazine == "internal":
        mesh.box((0.0, -0.04, 0.11), (0.03, 0.025, 0.09), shade(r.metal, 0.9))  # floor plate
    elif r.magazine == "box":
        # A rifle's few big rounds stack deeper per round than a carbine's many small ones.
        depth = 0.06 + 0.0025 * r.rounds if r.assault else 0.04 + 0.006 * r.rounds
        mesh.box((0.0, -0.02 - depth / 2, 0.12), (0.03, depth, 0.075), shade(r.metal, 0.7))
    elif r.magazine == "curved":
        # A band bent round a centre ahead of it: it hangs down and sweeps forward.
        radius, length = 0.26, 0.072
        centre = (0.12 - length / 2 + radius, 0.0)
        sweep = math.radians(12 + 0.6 * r.rounds)
        pieces = 5
        colour = shade(r.metal, 0.75)
        for i in range(pieces):
            a0 = math.pi + sweep * i / pieces
            a1 = math.pi + sweep * (i + 1) / pieces
            ring = [(centre[0] + rad * math.cos(a), centre[1] + rad * math.sin(a))
                    for a, rad in ((a0, radius), (a1, radius), (a1, radius - length),
                                   (a0, radius - length))]
            mesh.prism(ring, -0.013, 0.013, colour)
    else:
        raise ValueError(f"{r.name}: no magazine {r.magazine}")


def _sight(mesh, r):
    metal, dark = r.metal, shade(r.metal, 0.8)
    top = 0.065 if r.assault else 0.035  # the receiver's top
    if r.sight == "scope":
        half, rad, y = r.scope_length / 2, r.scope_radius, 0.035 + r.scope_radius + 0.018
        centre = 0.08
        mesh.tube((0.0, y, centre - half), (0.0, y, centre + half), rad, rad, dark, segments=12)
        bell = rad * 1.45
        front = centre + half
        mesh.tube((0.0, y, front), (0.0, y, front + 0.07), rad, bell, dark, segments=12, caps=False)
        mesh.tube((0.0, y, front + 0.07), (0.0, y, front + 0.09), bell, bell, dark, segments=12)
        mesh.tube((0.0, y, front + 0.0905), (0.0, y, front + 0.091), bell * 0.85, bell * 0.85,
                  GLASS, segments=12)
        back = centre - half
        mesh.tube((0.0, y, back - 0.06), (0.0, y, back), rad * 1.25, rad, dark, segments=12)
        mesh.tube((0.0, y, centre - 0.02), (0.0, y + rad + 0.012, centre - 0.02), 0.009, 0.009,
                  metal, segments=6)  # elevation turret
        for z in (centre - half * 0.6, centre + half * 0.55):
            mesh.box((0.0, (0.035 + y) / 2, z), (0.02, y - 0.035, 0.02), metal)
    elif r.sight == "iron":
        mesh.box((0.0, top + 0.02, 0.0), (0.03, 0.03, 0.03), metal)  # rear sight
        post_z = FRONT + 0.6 * r.barrel
        mesh.box((0.0, BORE + 0.035, post_z), (0.012, 0.05, 0.02), metal, taper=0.5)
        mesh.box((0.0, top + 0.035, 0.06), (0.03, 0.012, 0.22), metal)  # carry handle
        for z in (-0.04, 0.16):
            mesh.box((0.0, top + 0.016, z), (0.022, 0.03, 0.016), metal)
    elif r.sight == "red dot":
        y = top + 0.04
        mesh.box((0.0, top + 0.01, 0.06), (0.03, 0.02, 0.05), metal)
        mesh.tube((0.0, y, 0.03), (0.0, y, 0.1), 0.02, 0.02, dark, segments=10)
        mesh.tube((0.0, y, 0.1), (0.0, y, 0.101), 0.015, 0.015, (0.8, 0.1, 0.1), segments=10)
        post_z = FRONT + 0.6 * r.barrel
        mesh.box((0.0, BORE + 0.03, post_z), (0.01, 0.04, 0.016), metal, taper=0.5)
    elif r.sight == "optic":
        y = top + 0.042
        for z in (0.02, 0.13):
            mesh.box((0.0, top + 0.014, z), (0.024, 0.03, 0.018), metal)
        mesh.tube((0.0, y, -0.02), (0.0, y, 0.12), 0.021, 0.021, dark, segments=10)
        mesh.tube((0.0, y, 0.12), (0.0, y, 0.17), 0.021, 0.03, dark, segments=10)
        mesh.tube((0.0, y, 0.1705), (0.0, y, 0.171), 0.026, 0.026, GLASS, segments=10)
    else:
        raise ValueError(f"{r.name}: no sight {r.sight}")


def _barrel(mesh, r):
    """The barrel and its muzzle device; returns the muzzle tip's z."""
    tip = FRONT + r.barrel
    mesh.tube((0.0, BORE, FRONT - 0.01), (0.0, BORE, tip), r.bore, 0.8 * r.bore, r.metal,
              segments=10)
    dark = shade(r.metal, 0.75)
    if r.muzzle == "plain":
        return tip
    if r.muzzle == "brake":
        size = 0.022 + 0.4 * r.bore
        mesh.box((0.0, BORE, tip + 0.035), (size * 1.3, size, 0.07), dark)
        for z in (tip + 0.015, tip + 0.035, tip + 0.055):
            mesh.box((0.0, BORE, z), (size * 1.45, size * 0.7, 0.008), shade(dark, 0.6))
        return tip + 0.07
    if r.muzzle == "flash":
        mesh.tube((0.0, BORE, tip), (0.0, BORE, tip + 0.05), 0.012, 0.013, dark, segments=6)
        return tip + 0.05
    if r.muzzle == "suppressor":
        mesh.tube((0.0, BORE, tip - 0.02), (0.0, BORE, tip + 0.16), 0.021, 0.021, dark,
                  segments=12)
        return tip + 0.16
    raise ValueError(f"{r.name}: no muzzle {r.muzzle}")


def _bipod(mesh, r):
    """Legs down from under the fore-end, splayed, feet a hand's breadth below the stock."""
    z = FRONT + 0.16 + 0.25 * r.barrel if not r.assault else FRONT + 0.5 * r.barrel
    mesh.box((0.0, -0.045, z), (0.04, 0.02, 0.03), r.metal)
    for side in (-1.0, 1.0):
        foot = (side * 0.07, -0.22, z + 0.05)
        mesh.tube((side * 0.012, -0.05, z), foot, 0.007, 0.006, shade(r.metal, 0.8), segments=6)
        mesh.ellipsoid(foot, (0.012, 0.008, 0.012), BLACK, rings=3, segments=6)


def build_rifle(r):
    mesh = Mesh()
    _stock(mesh, r)
    _receiver_and_fore(mesh, r)
    _magazine(mesh, r)
    _sight(mesh, r)
    tip = _barrel(mesh, r)
    if r.bipod:
        _bipod(mesh, r)
    model = gltf_writer.Model(r.name)
    body = model.node("Rifle", mesh=mesh)
    model.node("Muzzle", parent=body, translation=(0.0, BORE, tip))
    return model


MODELS = {r.name: (lambda r=r: build_rifle(r)) for r in RIFLES}
