"""The sites' scenery: trees, a bush, rocks and reeds, each built at one size for the content to
scale. Ponds are not models: the renderer draws their reflecting surface.

Frames follow the sites' own scenery: trees, the bush and reeds stand on y = 0; a rock is
centred on the origin and fills a 1 x 0.7 x 0.8 box (the content sinks it a fifth into the
ground).
Forests repeat these hundreds of times, so they stay cheap: flat-shaded facets, few rings.
"""

import math

import gltf_writer
from shapes import Mesh, shade

BARK = (0.35, 0.25, 0.16)
PINE = (0.17, 0.33, 0.16)
LEAVES = (0.22, 0.38, 0.17)
SAVANNA = (0.36, 0.42, 0.16)
DEAD = (0.45, 0.42, 0.38)
STONE = (0.5, 0.49, 0.46)
REED = (0.55, 0.58, 0.3)
CATTAIL = (0.36, 0.24, 0.12)

# Built sizes, in metres: what the content scales by.
PINE_HEIGHT = 10.0
BROADLEAF_HEIGHT = 8.0
SAVANNA_HEIGHT = 6.0
DEAD_HEIGHT = 8.0
BUSH_HEIGHT = 1.2
REED_HEIGHT = 2.0


def _noise(*keys):
    """A repeatable value in [-1, 1] from integers: the same shape on every run and machine."""
    h = 2166136261
    for k in keys:
        h = ((h ^ (k & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 0x5BD1E995) & 0xFFFFFFFF
    h ^= h >> 15
    return h / 0x7FFFFFFF - 1.0


def _blob(mesh, centre, radii, colour, seed, rings=5, segments=8, jitter=0.15, squash=None):
    """A lumpy, faceted ellipsoid; `squash(y)` may clip its local heights (flat tops)."""
    cx, cy, cz = centre
    rows = []
    for i in range(rings + 1):
        theta = math.pi * i / rings
        row = []
        for j in range(segments):
            phi = 2 * math.pi * (j + 0.5 * (i % 2)) / segments
            k = 1.0 + jitter * _noise(seed, i, j if 0 < i < rings else 0)
            x = math.sin(theta) * math.cos(phi) * radii[0] * k
            y = math.cos(theta) * radii[1] * k
            z = math.sin(theta) * math.sin(phi) * radii[2] * k
            if squash:
                y = squash(y)
            row.append((cx + x, cy + y, cz + z))
        rows.append(row)
    for i in range(rings):
        for j in range(segments):
            a, b = rows[i][j], rows[i][(j + 1) % segments]
            c, d = rows[i + 1][j], rows[i + 1][(j + 1) % segments]
            tint = shade(colour, 1.0 + 0.08 * _noise(seed, 99, i, j))
            if i > 0:
                mesh.triangle(a, b, c, tint)
            if i < rings - 1:
                mesh.triangle(b, d, c, tint)


def _skirt(mesh, bottom, top, radius, colour, seed, spikes=10):
    """One tier of needles: a cone whose rim zigzags out into points, dished underneath."""
    ring = []
    for j in range(2 * spikes):
        a = math.pi * j / spikes + 0.3 * seed
        r = radius * (1.0 if j % 2 == 0 else 0.72)
        drop = 0.15 * radius if j % 2 == 0 else 0.0
        ring.append((r * math.cos(a), bottom - drop, r * math.sin(a)))
    apex = (0.0, top, 0.0)
    under = (0.0, bottom + 0.25 * (top - bottom), 0.0)
    for j in range(len(ring)):
        p, q = ring[j], ring[(j + 1) % len(ring)]
        mesh.triangle(apex, q, p, shade(colour, 1.0 + 0.1 * _noise(seed, j)))
        mesh.triangle(under, p, q, shade(colour, 0.7))


def _branch(mesh, a, b, ra, rb, colour, segments=5):
    mesh.tube(a, b, ra, rb, colour, segments=segments, caps=False)


def tree_pine():
    h = PINE_HEIGHT
    mesh = Mesh()
    _branch(mesh, (0, 0, 0), (0, 0.92 * h, 0), 0.03 * h, 0.008 * h, BARK, segments=7)
    tiers = 6
    for i in range(tiers):
        t = i / tiers
        bottom = 0.2 * h + 0.125 * h * i
        top = bottom + 0.24 * h * (1 - 0.3 * t) if i < tiers - 1 else h
        _skirt(mesh, bottom, top, 0.19 * h * (1 - 0.75 * t), shade(PINE, 0.85 + 0.15 * t), i,
               spikes=12)
    return _still("tree_pine", mesh)


def tree_broadleaf():
    h = BROADLEAF_HEIGHT
    mesh = Mesh()
    _branch(mesh, (0, 0, 0), (0, 0.55 * h, 0), 0.04 * h, 0.025 * h, BARK, segments=7)
    crowns = [((0, 0.7 * h, 0), (0.3 * h, 0.22 * h, 0.3 * h)),
              ((0.2 * h, 0.6 * h, 0.06 * h), (0.17 * h, 0.15 * h, 0.17 * h)),
              ((-0.19 * h, 0.62 * h, -0.05 * h), (0.18 * h, 0.15 * h, 0.16 * h)),
              ((0.02 * h, 0.6 * h, 0.2 * h), (0.16 * h, 0.14 * h, 0.15 * h)),
              ((-0.03 * h, 0.63 * h, -0.2 * h), (0.16 * h, 0.14 * h, 0.16 * h)),
              ((0.03 * h, 0.86 * h, 0.02 * h), (0.18 * h, 0.13 * h, 0.18 * h))]
    for centre, _ in crowns[1:5]:
        _branch(mesh, (0, 0.45 * h, 0), (0.7 * centre[0], 0.9 * centre[1], 0.7 * centre[2]),
                0.018 * h, 0.01 * h, BARK)
    for k, (centre, radii) in enumerate(crowns):
        _blob(mesh, centre, radii, shade(LEAVES, 0.9 + 0.05 * (k % 3)), 10 + k, rings=5,
              segments=8, jitter=0.18)
    return _still("tree_broadleaf", mesh)


def tree_savanna():
    """A flat-topped acacia: a leaning trunk that forks into boughs under a wide, thin crown."""
    h = SAVANNA_HEIGHT
    mesh = Mesh()
    fork = (0.06 * h, 0.5 * h, 0.0)
    _branch(mesh, (0, 0, 0), fork, 0.04 * h, 0.03 * h, BARK, segments=7)
    tips = [(0.35 * h, 0.8 * h, 0.1 * h), (-0.3 * h, 0.78 * h, -0.05 * h),
            (0.05 * h, 0.82 * h, -0.28 * h), (0.0, 0.84 * h, 0.27 * h)]
    for tip in tips:
        _branch(mesh, fork, tip, 0.022 * h, 0.01 * h, BARK)
    layers = [((0.0, 0.87 * h, 0.0), (0.5 * h, 0.07 * h, 0.38 * h)),
              ((0.3 * h, 0.84 * h, 0.08 * h), (0.27 * h, 0.06 * h, 0.22 * h)),
              ((-0.28 * h, 0.83 * h, -0.04 * h), (0.26 * h, 0.06 * h, 0.22 * h)),
              ((-0.05 * h, 0.93 * h, 0.03 * h), (0.3 * h, 0.05 * h, 0.24 * h))]
    for k, (centre, radii) in enumerate(layers):
        _blob(mesh, centre, radii, shade(SAVANNA, 0.88 + 0.06 * k), 20 + k, rings=4,
              segments=10, jitter=0.12)
    return _still("tree_savanna", mesh)


def tree_dead():
    """A bare grey snag: a broken top and a few crooked limbs."""
    h = DEAD_HEIGHT
    mesh = Mesh()
    top = (0.03 * h, 0.85 * h, 0.0)
    _branch(mesh, (0, 0, 0), (0, 0.45 * h, 0), 0.035 * h, 0.026 * h, DEAD, segments=8)
    _branch(mesh, (0, 0.45 * h, 0), top, 0.026 * h, 0.014 * h, DEAD, segments=6)
    limbs = [(0.35, (0.28, 0.62, 0.05)), (0.5, (-0.26, 0.72, 0.1)), (0.6, (0.1, 0.8, -0.25)),
             (0.7, (-0.05, 0.95, 0.22)), (0.42, (-0.12, 0.5, -0.28)), (0.3, (-0.2, 0.4, 0.12)),
             (0.62, (0.22, 0.78, 0.18))]
    for k, (at, end) in enumerate(limbs):
        base = (0.0, at * h, 0.0)
        tip = tuple(e * h for e in end)
        _branch(mesh, base, tip, 0.012 * h, 0.004 * h, shade(DEAD, 0.95), segments=5)
        mid = tuple(base[i] + 0.6 * (tip[i] - base[i]) for i in range(3))
        for n in range(2):
            twig = (mid[0] + 0.08 * h * _noise(k, n, 1), mid[1] + 0.1 * h,
                    mid[2] + 0.08 * h * _noise(k, n, 2))
            _branch(mesh, mid, twig, 0.006 * h, 0.002 * h, shade(DEAD, 0.9), segments=4)
    _blob(mesh, (0.03 * h, 0.85 * h, 0.0), (0.014 * h, 0.02 * h, 0.014 * h), DEAD, 30,
          rings=3, segments=6, jitter=0.4)  # the splintered tip
    return _still("tree_dead", mesh)


def bush():
    h = BUSH_HEIGHT
    mesh = Mesh()
    lumps = [((0.0, 0.5 * h, 0.0), (0.6 * h, 0.5 * h, 0.6 * h)),
             ((0.45 * h, 0.35 * h, 0.1 * h), (0.4 * h, 0.35 * h, 0.4 * h)),
             ((-0.4 * h, 0.35 * h, -0.12 * h), (0.42 * h, 0.35 * h, 0.38 * h)),
             ((0.05 * h, 0.33 * h, 0.42 * h), (0.38 * h, 0.33 * h, 0.36 * h)),
             ((-0.05 * h, 0.34 * h, -0.42 * h), (0.38 * h, 0.34 * h, 0.36 * h))]
    for k, (centre, radii) in enumerate(lumps):
        _blob(mesh, centre, radii, shade(LEAVES, 0.85 + 0.07 * k), 40 + k, rings=4,
              segments=7, jitter=0.2, squash=lambda y, c=centre[1]: max(y, -c))
    return _still("bush", mesh)


def _rock(name, parts):
    mesh = Mesh()
    for k, (centre, radii, jitter, squash) in enumerate(parts):
        _blob(mesh, centre, radii, shade(STONE, 1.0 - 0.08 * k), 50 + 7 * len(name) + k,
              rings=5, segments=8, jitter=jitter, squash=squash)
    return _still(name, mesh)


def rock_1():
    """A rounded boulder."""
    return _rock("rock_1", [((0, 0, 0), (0.48, 0.33, 0.38), 0.12, None),
                            ((0.18, 0.1, 0.08), (0.24, 0.22, 0.22), 0.15, None)])


def rock_2():
    """A flat-topped, angular slab, tilted."""
    def flat(y):
        return min(y, 0.27) if y > 0 else max(y, -0.35)

    return _rock("rock_2", [((0, 0, 0), (0.5, 0.45, 0.42), 0.22, flat),
                            ((-0.25, -0.05, 0.2), (0.2, 0.22, 0.18), 0.25, None)])


def rock_3():
    """Two jagged lumps leaning together."""
    return _rock("rock_3", [((-0.15, -0.05, 0), (0.34, 0.3, 0.36), 0.25, None),
                            ((0.2, 0.05, -0.05), (0.27, 0.3, 0.3), 0.28, None),
                            ((0.05, -0.15, 0.22), (0.22, 0.16, 0.16), 0.2, None)])


def reeds():
    """A clump of stalks and blades leaning outward, a few brown seed heads on top."""
    h = REED_HEIGHT
    mesh = Mesh()
    for k in range(16):
        a = 2.399963 * k  # the golden angle spreads them round the clump
        r = 0.05 + 0.2 * (k / 16) ** 0.5
        base = (r * math.cos(a), 0.0, r * math.sin(a))
        lean = 0.15 + 0.15 * (_noise(k, 5) + 1)
        tall = h * (0.6 + 0.35 * (_noise(k, 6) + 1) / 2)
        tip = (base[0] * (1 + 3 * lean), tall, base[2] * (1 + 3 * lean))
        colour = shade(REED, 0.85 + 0.1 * _noise(k, 7))
        if k % 3 == 0:
            _branch(mesh, base, tip, 0.012, 0.006, colour, segments=3)
            if k % 2 == 0:
                head = (tip[0], tip[1] - 0.2, tip[2])
                mesh.tube(head, tip, 0.03, 0.025, CATTAIL, segments=5)
        else:
            # A blade: a thin strip bending outward, two-sided.
            side = (-math.sin(a) * 0.03, 0.0, math.cos(a) * 0.03)
            mid = (base[0] + 0.5 * (tip[0] - base[0]) * 0.7, 0.55 * tall,
                   base[2] + 0.5 * (tip[2] - base[2]) * 0.7)
            points = [base, mid, tip]
            for i in range(2):
                p, q = points[i], points[i + 1]
                w0, w1 = 1.0 - 0.45 * i, 0.55 - 0.55 * i
                a0 = tuple(p[n] - side[n] * w0 for n in range(3))
                b0 = tuple(p[n] + side[n] * w0 for n in range(3))
                a1 = tuple(q[n] - side[n] * w1 for n in range(3))
                b1 = tuple(q[n] + side[n] * w1 for n in range(3))
                for tri in ((a0, b0, b1), (a0, b1, a1)):
                    mesh.triangle(*tri, colour)
                    mesh.triangle(tri[0], tri[2], tri[1], colour)
    return _still("reeds", mesh)


def _still(name, mesh):
    model = gltf_writer.Model(name)
    model.node(name, mesh=mesh)
    return model


MODELS = {"tree_pine": tree_pine, "tree_broadleaf": tree_broadleaf, "tree_savanna": tree_savanna,
          "tree_dead": tree_dead, "bush": bush, "rock_1": rock_1, "rock_2": rock_2,
          "rock_3": rock_3, "reeds": reeds}
