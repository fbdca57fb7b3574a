"""Meshes built from simple solids, with vertex colours and rigid joint weights.

Every solid takes its colour either as an (r, g, b[, a]) tuple or as a function of the vertex's
model-space position returning one, which is how markings (stripes, a pale rump) are painted.
A solid is bound to one joint index (weight 1), or to two with `blend=(other, share)` where the
share of the other joint grows along the solid's own y (or tube) axis, so limbs bend smoothly.
"""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 1.0, 0.0) if n < 1e-12 else scale(a, 1.0 / n)


def euler_matrix(degrees):
    """Rotation about x, then y, then z (degrees), as rows."""
    x, y, z = (math.radians(d) for d in degrees)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _mul(rz, _mul(ry, rx))


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


def quat(axis, degrees):
    """A quaternion (x, y, z, w) turning `degrees` about `axis`."""
    ax = normalize(axis)
    h = math.radians(degrees) / 2.0
    s = math.sin(h)
    return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def shade(colour, factor):
    r, g, b = colour[:3]
    return (min(1.0, r * factor), min(1.0, g * factor), min(1.0, b * factor), 1.0)


def _rgba(c):
    return (float(c[0]), float(c[1]), float(c[2]), float(c[3]) if len(c) > 3 else 1.0)


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.colours = [], [], []
        self.joints, self.weights, self.indices = [], [], []

    def check(self):
        if not self.indices:
            raise ValueError("empty mesh")
        assert len(self.positions) == len(self.normals) == len(self.colours) == len(self.joints)

    def _vertex(self, p, n, colour, joint, blend, along):
        self.positions.append(p)
        self.normals.append(normalize(n))
        self.colours.append(_rgba(colour(p) if callable(colour) else colour))
        if blend is None:
            self.joints.append((joint, 0, 0, 0))
            self.weights.append((1.0, 0.0, 0.0, 0.0))
        else:
            other, share = blend
            w = max(0.0, min(1.0, share * along))
            self.joints.append((joint, other, 0, 0))
            self.weights.append((1.0 - w, w, 0.0, 0.0))
        return len(self.positions) - 1

    def _grid(self, rows, cols, point, colour, joint, blend, wrap):
        """A (rows + 1) x cols grid of vertices from point(u, v) -> (position, normal, along)."""
        base = len(self.positions)
        for i in range(rows + 1):
            for j in range(cols):
                p, n, along = point(i / rows, j / cols)
                self._vertex(p, n, colour, joint, blend, along)
        span = cols if wrap else cols - 1
        for i in range(rows):
            for j in range(span):
                a = base + i * cols + j
                b = base + i * cols + (j + 1) % cols
                c, d = a + cols, b + cols
                self.indices += [a, c, b, b, c, d]

    def box(self, centre, size, colour, joint=0, rotation=(0, 0, 0), blend=None, taper=1.0):
        """A box; `taper` scales its top face (y+) in x and z, for wedges and snouts."""
        m = euler_matrix(rotation)
        hx, hy, hz = (s / 2.0 for s in size)
        faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
                 ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
                 ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
        for normal, u, v in faces:
            base = len(self.positions)
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                local = tuple(normal[k] + su * u[k] + sv * v[k] for k in range(3))
                t = taper if local[1] > 0 else 1.0
                p = (local[0] * hx * t, local[1] * hy, local[2] * hz * t)
                world = add(centre, apply(m, p))
                self._vertex(world, apply(m, normal), colour, joint, blend, (local[1] + 1) / 2)
            # Counter-clockwise seen from outside: u x v points along the normal.
            if dot(cross(u, v), normal) > 0:
                self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]
            else:
                self.indices += [base, base + 2, base + 1, base, base + 3, base + 2]
        return self

    def ellipsoid(self, centre, radii, colour, joint=0, rotation=(0, 0, 0), blend=None,
                  rings=8, segments=12):
        m = euler_matrix(rotation)
        rx, ry, rz = radii

        def point(u, v):
            theta, phi = math.pi * u, 2.0 * math.pi * v
            d = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            p = (d[0] * rx, d[1] * ry, d[2] * rz)
            n = (d[0] / max(rx, 1e-6), d[1] / max(ry, 1e-6), d[2] / max(rz, 1e-6))
            return add(centre, apply(m, p)), apply(m, n), u

        self._grid(rings, segments, point, colour, joint, blend, True)
        return self

    def tube(self, a, b, radius_a, radius_b, colour, joint=0, blend=None, segments=10, caps=True,
             flatten=1.0):
        """A tapered cylinder from point a to point b; `flatten` squeezes it sideways."""
        axis = sub(b, a)
        z = normalize(axis)
        helper = (1.0, 0.0, 0.0) if abs(z[0]) < 0.9 else (0.0, 1.0, 0.0)
        x = normalize(cross(helper, z))
        y = cross(z, x)
        slope = (radius_a - radius_b) / max(length(axis), 1e-6)

        def point(u, v):
            r = radius_a + (radius_b - radius_a) * u
            phi = 2.0 * math.pi * v
            d = add(scale(x, math.cos(phi) * flatten), scale(y, math.sin(phi)))
            p = add(add(a, scale(axis, u)), scale(d, r))
            return p, add(normalize(d), scale(z, slope)), u

        self._grid(1, segments, point, colour, joint, blend, True)
        if caps:
            for end, r, n, along in ((a, radius_a, scale(z, -1.0), 0.0), (b, radius_b, z, 1.0)):
                if r <= 1e-6:
                    continue
                centre = self._vertex(end, n, colour, joint, blend, along)
                ring = []
                for j in range(segments):
                    phi = 2.0 * math.pi * j / segments
                    d = add(scale(x, math.cos(phi) * flatten), scale(y, math.sin(phi)))
                    ring.append(self._vertex(add(end, scale(d, r)), n, colour, joint, blend, along))
                for j in range(segments):
                    p, q = ring[j], ring[(j + 1) % segments]
                    self.indices += [centre, q, p] if along == 0.0 else [centre, p, q]
        return self

    def triangle(self, a, b, c, colour, joint=0):
        """One flat-shaded triangle, counter-clockwise seen from its front."""
        n = cross(sub(b, a), sub(c, a))
        for p in (a, b, c):
            self._vertex(p, n, colour, joint, None, 0.0)
        base = len(self.positions) - 3
        self.indices += [base, base + 1, base + 2]
        return self

    def prism(self, profile, x0, x1, colour, joint=0):
        """A side profile, a convex polygon of (z, y) points in either winding, extruded
        sideways from x = x0 to x = x1: the flat-sided parts (stocks, fairings, plates)."""
        pts = [(float(z), float(y)) for z, y in profile]
        area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                   for i in range(len(pts)))
        if area < 0:
            pts.reverse()  # counter-clockwise in (z, y), so the +x face's fan faces +x
        right = [(x1, y, z) for z, y in pts]
        left = [(x0, y, z) for z, y in pts]
        for i in range(1, len(pts) - 1):
            self.triangle(right[0], right[i + 1], right[i], colour, joint)
            self.triangle(left[0], left[i], left[i + 1], colour, joint)
        for i in range(len(pts)):
            j = (i + 1) % len(pts)
            self.triangle(right[i], right[j], left[j], colour, joint)
            self.triangle(right[i], left[j], left[i], colour, joint)
        return self
