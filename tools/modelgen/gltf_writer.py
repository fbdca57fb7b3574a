"""Writes glTF 2.0 binary files (.glb) from meshes built with shapes.py.

Only the standard library: the output is the same bytes on every run, so it can be committed
and diffed. A model is a list of nodes (name, parent, rest translation, optional mesh), an
optional skin over some of those nodes, and named clips of per-node rotation / translation
keys. Rest rotations are identity, so a joint's inverse bind matrix is a translation.
"""

import json
import struct

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Node:
    def __init__(self, name, parent=None, translation=(0.0, 0.0, 0.0), mesh=None):
        self.name = name
        self.parent = parent  # another Node or None
        self.translation = tuple(float(v) for v in translation)
        self.mesh = mesh  # a shapes.Mesh or None

    def world_translation(self):
        x, y, z = self.translation
        p = self.parent
        while p is not None:
            x, y, z = x + p.translation[0], y + p.translation[1], z + p.translation[2]
            p = p.parent
        return (x, y, z)


class Clip:
    """Keys per node: rotations as quaternions (x, y, z, w), translations as offsets added to
    the node's rest translation. Every track is sampled linearly."""

    def __init__(self, name, length):
        self.name = name
        self.length = float(length)
        self.rotations = {}  # node name -> [(time, quat)]
        self.translations = {}  # node name -> [(time, (x, y, z))] absolute local translation

    def rotate(self, node, keys):
        self.rotations[node] = [(float(t), tuple(q)) for t, q in keys]
        return self

    def move(self, node, keys):
        self.translations[node] = [(float(t), tuple(v)) for t, v in keys]
        return self


class Model:
    def __init__(self, name):
        self.name = name
        self.nodes = []
        self.skin_joints = []  # nodes, in skin order; a skinned mesh's joint indices point here
        self.skinned_mesh = None  # (node name, shapes.Mesh) drawn with the skin
        self.clips = []

    def node(self, name, parent=None, translation=(0.0, 0.0, 0.0), mesh=None):
        if any(n.name == name for n in self.nodes):
            raise ValueError(f"{self.name}: two nodes named {name}")
        n = Node(name, parent, translation, mesh)
        self.nodes.append(n)
        return n

    def joint(self, name, parent=None, head=(0.0, 0.0, 0.0)):
        """A skin joint whose rest position in the model is `head` (world, not parent-relative)."""
        base = parent.world_translation() if parent is not None else (0.0, 0.0, 0.0)
        local = tuple(h - b for h, b in zip(head, base))
        n = self.node(name, parent, local)
        self.skin_joints.append(n)
        return n

    def joint_index(self, name):
        for i, n in enumerate(self.skin_joints):
            if n.name == name:
                return i
        raise KeyError(f"{self.name}: no joint {name}")

    def skin(self, mesh_name, mesh):
        self.skinned_mesh = (mesh_name, mesh)

    def clip(self, name, length):
        c = Clip(name, length)
        self.clips.append(c)
        return c


class _Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def _view(self, blob, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)}
        if target is not None:
            view["target"] = target
        self.data += blob
        self.views.append(view)
        return len(self.views) - 1

    def accessor(self, rows, kind, component=FLOAT, target=ARRAY_BUFFER, bounds=False,
                 normalized=False):
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        flat = [v for row in rows for v in (row if isinstance(row, (tuple, list)) else (row,))]
        blob = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        acc = {"bufferView": self._view(blob, target), "componentType": component,
               "count": len(rows), "type": kind}
        if normalized:
            acc["normalized"] = True
        if bounds:
            width = len(rows[0]) if isinstance(rows[0], (tuple, list)) else 1
            acc["min"] = [min(r[i] if width > 1 else r for r in rows) for i in range(width)]
            acc["max"] = [max(r[i] if width > 1 else r for r in rows) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def _round(v):
    # Keeps the JSON short and the bytes stable across Python versions.
    return float("%.6g" % v)


def _primitive(buf, mesh, skinned):
    mesh.check()
    attributes = {
        "POSITION": buf.accessor([tuple(map(_round, p)) for p in mesh.positions], "VEC3",
                                 bounds=True),
        "NORMAL": buf.accessor([tuple(map(_round, n)) for n in mesh.normals], "VEC3"),
        "COLOR_0": buf.accessor([tuple(map(_round, c)) for c in mesh.colours], "VEC4"),
    }
    if skinned:
        attributes["JOINTS_0"] = buf.accessor(mesh.joints, "VEC4", UBYTE)
        attributes["WEIGHTS_0"] = buf.accessor([tuple(map(_round, w)) for w in mesh.weights],
                                               "VEC4")
    big = len(mesh.positions) > 65535
    indices = buf.accessor(mesh.indices, "SCALAR", UINT if big else USHORT,
                           ELEMENT_ARRAY_BUFFER)
    return {"attributes": attributes, "indices": indices, "material": 0}


def _animation(buf, model, clip, index_of):
    samplers, channels = [], []

    def track(node_name, keys, path, kind):
        times = [_round(t) for t, _ in keys]
        values = [tuple(map(_round, v)) for _, v in keys]
        samplers.append({"input": buf.accessor(times, "SCALAR", target=None, bounds=True),
                         "output": buf.accessor(values, kind, target=None),
                         "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1,
                         "target": {"node": index_of[node_name], "path": path}})

    for name, keys in sorted(clip.rotations.items()):
        track(name, keys, "rotation", "VEC4")
    for name, keys in sorted(clip.translations.items()):
        track(name, keys, "translation", "VEC3")
    if not channels:
        raise ValueError(f"{model.name}: clip {clip.name} moves nothing")
    return {"name": clip.name, "samplers": samplers, "channels": channels}


def to_glb(model):
    buf = _Buffer()
    index_of = {n.name: i for i, n in enumerate(model.nodes)}
    gl_nodes, meshes = [], []
    for n in model.nodes:
        entry = {"name": n.name}
        if any(v != 0.0 for v in n.translation):
            entry["translation"] = [_round(v) for v in n.translation]
        if n.mesh is not None:
            meshes.append({"name": n.name, "primitives": [_primitive(buf, n.mesh, False)]})
            entry["mesh"] = len(meshes) - 1
        gl_nodes.append(entry)
    doc = {"asset": {"version": "2.0", "generator": "wildscope modelgen"}}
    if model.skinned_mesh is not None:
        mesh_name, mesh = model.skinned_mesh
        meshes.append({"name": mesh_name, "primitives": [_primitive(buf, mesh, True)]})
        inverse_binds = []
        for j in model.skin_joints:
            x, y, z = j.world_translation()
            inverse_binds.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                                  _round(-x), _round(-y), _round(-z), 1))
        doc["skins"] = [{"joints": [index_of[j.name] for j in model.skin_joints],
                         "inverseBindMatrices": buf.accessor(inverse_binds, "MAT4",
                                                             target=None)}]
        roots = [index_of[j.name] for j in model.skin_joints if j.parent is None]
        doc["skins"][0]["skeleton"] = roots[0]
        gl_nodes.append({"name": mesh_name, "mesh": len(meshes) - 1, "skin": 0})
    for n in model.nodes:
        children = [index_of[c.name] for c in model.nodes if c.parent is n]
        if children:
            gl_nodes[index_of[n.name]]["children"] = children
    top = [i for i, n in enumerate(model.nodes) if n.parent is None]
    if model.skinned_mesh is not None:
        top.append(len(gl_nodes) - 1)
    if model.clips:
        doc["animations"] = [_animation(buf, model, c, index_of) for c in model.clips]
    doc.update({
        "scene": 0,
        "scenes": [{"name": model.name, "nodes": top}],
        "nodes": gl_nodes,
        "meshes": meshes,
        "materials": [{"name": "vertex colour",
                       "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1],
                                                "metallicFactor": 0.0,
                                                "roughnessFactor": 0.9}}],
        "accessors": buf.accessors,
        "bufferViews": buf.views,
        "buffers": [{"byteLength": len(buf.data)}],
    })
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    text += b" " * (-len(text) % 4)
    binary = bytes(buf.data) + b"\0" * (-len(buf.data) % 4)
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<III", 0x46546C67, 2, total)
            + struct.pack("<II", len(text), 0x4E4F534A) + text
            + struct.pack("<II", len(binary), 0x004E4942) + binary)


def write(model, path):
    with open(path, "wb") as f:
        f.write(to_glb(model))
