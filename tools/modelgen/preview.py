#!/usr/bin/env python3
"""Draws a .glb model to a PNG with a small software rasteriser, posed at a clip's time.

    python3 tools/modelgen/preview.py content/models/stag.glb /tmp/stag.png --clip Walk --time 0.3
    python3 tools/modelgen/preview.py FILE.glb OUT.png --view front --size 512

For looking at the generator's output without the game. Orthographic, fitted to the model,
lit from the upper left, vertex colour x material colour; textures are ignored.
"""

import argparse
import json
import math
import struct
import zlib

COMPONENTS = {5120: ("b", 1), 5121: ("B", 1), 5122: ("h", 2), 5123: ("H", 2), 5125: ("I", 4),
              5126: ("f", 4)}
WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
NORMALIZE = {5120: 127.0, 5121: 255.0, 5122: 32767.0, 5123: 65535.0}


def read_glb(path):
    data = open(path, "rb").read()
    magic, _, _ = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise SystemExit(f"{path}: not a glTF binary")
    json_len, _ = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + json_len])
    offset = 20 + json_len
    bin_len, _ = struct.unpack_from("<II", data, offset)
    return doc, data[offset + 8:offset + 8 + bin_len]


def accessor(doc, blob, index):
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    fmt, size = COMPONENTS[acc["componentType"]]
    width = WIDTHS[acc["type"]]
    stride = view.get("byteStride", size * width)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    rows = []
    scale = NORMALIZE.get(acc["componentType"]) if acc.get("normalized") else None
    for i in range(acc["count"]):
        row = struct.unpack_from("<%d%s" % (width, fmt), blob, start + i * stride)
        if scale:
            row = tuple(v / scale for v in row)
        rows.append(row if width > 1 else row[0])
    return rows


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def trs(t, r, s):
    x, y, z, w = r
    m = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), t[0]],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), t[1]],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), t[2]],
         [0, 0, 0, 1]]
    for i in range(3):
        for j in range(3):
            m[i][j] *= s[j]
    return m


def transform(m, p, w=1.0):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] * w for i in range(3))


def sample(times, values, t, path):
    if t <= times[0]:
        return values[0]
    for i in range(1, len(times)):
        if t <= times[i]:
            f = (t - times[i - 1]) / max(times[i] - times[i - 1], 1e-9)
            a, b = values[i - 1], values[i]
            if path == "rotation" and sum(x * y for x, y in zip(a, b)) < 0:
                b = tuple(-v for v in b)
            v = tuple(x + (y - x) * f for x, y in zip(a, b))
            if path == "rotation":
                n = math.sqrt(sum(c * c for c in v)) or 1.0
                v = tuple(c / n for c in v)
            return v
    return values[-1]


def node_poses(doc, blob, clip, time):
    nodes = doc.get("nodes", [])
    local = [[list(n.get("translation", (0, 0, 0))), list(n.get("rotation", (0, 0, 0, 1))),
              list(n.get("scale", (1, 1, 1)))] for n in nodes]
    for anim in doc.get("animations", []):
        if anim.get("name") != clip:
            continue
        for ch in anim["channels"]:
            s = anim["samplers"][ch["sampler"]]
            times = accessor(doc, blob, s["input"])
            values = accessor(doc, blob, s["output"])
            slot = {"translation": 0, "rotation": 1, "scale": 2}.get(ch["target"]["path"])
            if slot is not None:
                local[ch["target"]["node"]][slot] = list(sample(times, values, time,
                                                                ch["target"]["path"]))
    world = [None] * len(nodes)
    parent = {c: i for i, n in enumerate(nodes) for c in n.get("children", [])}

    def resolve(i):
        if world[i] is None:
            m = trs(*local[i])
            world[i] = mat_mul(resolve(parent[i]), m) if i in parent else m
        return world[i]

    for i in range(len(nodes)):
        resolve(i)
    return world


def triangles(doc, blob, clip, time):
    world = node_poses(doc, blob, clip, time)
    out = []
    for ni, node in enumerate(doc.get("nodes", [])):
        if "mesh" not in node:
            continue
        skin = doc["skins"][node["skin"]] if "skin" in node else None
        if skin:
            binds = accessor(doc, blob, skin["inverseBindMatrices"])
            joint_mats = []
            for j, b in zip(skin["joints"], binds):
                inv = [[b[c * 4 + r] for c in range(4)] for r in range(4)]
                joint_mats.append(mat_mul(world[j], inv))
        for prim in doc["meshes"][node["mesh"]]["primitives"]:
            at = prim["attributes"]
            pos = accessor(doc, blob, at["POSITION"])
            col = accessor(doc, blob, at["COLOR_0"]) if "COLOR_0" in at else [(1, 1, 1, 1)] * len(pos)
            base = (doc.get("materials", [{}])[prim.get("material", 0)]
                    .get("pbrMetallicRoughness", {}).get("baseColorFactor", [1, 1, 1, 1]))
            if skin:
                joints = accessor(doc, blob, at["JOINTS_0"])
                weights = accessor(doc, blob, at["WEIGHTS_0"])
                placed = []
                for p, js, ws in zip(pos, joints, weights):
                    acc = [0.0, 0.0, 0.0]
                    for j, w in zip(js, ws):
                        if w:
                            q = transform(joint_mats[j], p)
                            acc = [a + w * v for a, v in zip(acc, q)]
                    placed.append(tuple(acc))
            else:
                placed = [transform(world[ni], p) for p in pos]
            idx = accessor(doc, blob, prim["indices"]) if "indices" in prim else list(range(len(pos)))
            for k in range(0, len(idx) - 2, 3):
                tri = [placed[idx[k + m]] for m in range(3)]
                c = [sum(col[idx[k + m]][ch] for m in range(3)) / 3 * base[ch] for ch in range(3)]
                out.append((tri, c))
    return out


VIEWS = {"side": (90.0, 10.0), "front": (0.0, 10.0), "three-quarter": (40.0, 20.0),
         "top": (0.0, 89.0), "back": (180.0, 10.0)}


def render(tris, size, view):
    yaw, pitch = (math.radians(a) for a in VIEWS[view])
    cy, sy, cp, sp = math.cos(yaw), math.sin(yaw), math.cos(pitch), math.sin(pitch)

    def project(p):  # camera looks at the model from yaw (0 = from +Z, 90 = from +X)
        x = p[0] * cy - p[2] * sy
        z = p[0] * sy + p[2] * cy
        y2 = p[1] * cp - z * sp
        z2 = p[1] * sp + z * cp
        return (x, y2, z2)

    projected = [([project(p) for p in tri], c) for tri, c in tris]
    xs = [p[0] for tri, _ in projected for p in tri]
    ys = [p[1] for tri, _ in projected for p in tri]
    span = max(max(xs) - min(xs), max(ys) - min(ys), 1e-6) * 1.1
    cx, cyy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    sky, ground = (0.62, 0.74, 0.86), (0.45, 0.5, 0.4)
    pixels = [[sky if r < size * 0.6 else ground for _ in range(size)] for r in range(size)]
    depth = [[-1e30] * size for _ in range(size)]
    light = (-0.4, 0.8, 0.45)
    for (a, b, c), colour in projected:
        n = ((b[1] - a[1]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[1] - a[1]),
             (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]),
             (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]))
        length = math.sqrt(sum(v * v for v in n)) or 1.0
        lit = 0.35 + 0.65 * abs(sum(v * l for v, l in zip(n, light)) / length)
        shade = tuple(min(1.0, ch * lit) for ch in colour)
        pts = [((p[0] - cx) / span * size + size / 2, size / 2 - (p[1] - cyy) / span * size, p[2])
               for p in (a, b, c)]
        x0, x1 = max(int(min(p[0] for p in pts)), 0), min(int(max(p[0] for p in pts)) + 1, size)
        y0, y1 = max(int(min(p[1] for p in pts)), 0), min(int(max(p[1] for p in pts)) + 1, size)
        (ax, ay, az), (bx, by, bz), (qx, qy, qz) = pts
        area = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax)
        if abs(area) < 1e-9:
            continue
        for y in range(y0, y1):
            for x in range(x0, x1):
                px, py = x + 0.5, y + 0.5
                w0 = ((bx - px) * (qy - py) - (by - py) * (qx - px)) / area
                w1 = ((qx - px) * (ay - py) - (qy - py) * (ax - px)) / area
                w2 = 1.0 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * az + w1 * bz + w2 * qz
                if z > depth[y][x]:
                    depth[y][x] = z
                    pixels[y][x] = shade
    return pixels


def write_png(pixels, path):
    raw = b"".join(b"\0" + bytes(int(max(0, min(1, ch)) * 255) for px in row for ch in px)
                   for row in pixels)
    h, w = len(pixels), len(pixels[0])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("model")
    parser.add_argument("png")
    parser.add_argument("--clip", default="")
    parser.add_argument("--time", type=float, default=0.0)
    parser.add_argument("--view", choices=sorted(VIEWS), default="three-quarter")
    parser.add_argument("--size", type=int, default=320)
    args = parser.parse_args()
    doc, blob = read_glb(args.model)
    tris = triangles(doc, blob, args.clip, args.time)
    if not tris:
        raise SystemExit(f"{args.model}: nothing to draw")
    write_png(render(tris, args.size, args.view), args.png)
    print(f"{args.png}: {len(tris)} triangles")


if __name__ == "__main__":
    main()
