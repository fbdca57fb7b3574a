"""Helpers the skinned models share: joint bookkeeping and keyframe sampling for clips.

Clips are written as functions of the phase (0..1 over the clip) sampled at fixed steps, so a
loop's last key equals its first and the file stays small and deterministic.
"""

import math

from shapes import quat, quat_mul

X_AXIS, Y_AXIS, Z_AXIS = (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)
IDENTITY = (0.0, 0.0, 0.0, 1.0)


def euler(pitch=0.0, yaw=0.0, roll=0.0):
    """Degrees about x (pitch: +z tips down), then y (yaw: +z turns to +x), then z (roll)."""
    return quat_mul(quat(Z_AXIS, roll), quat_mul(quat(Y_AXIS, yaw), quat(X_AXIS, pitch)))


def wave(phase, offset=0.0):
    """A sine over one cycle of the phase."""
    return math.sin(2.0 * math.pi * (phase + offset))


def ease(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3.0 - 2.0 * x)


def ramp(phase, start, end):
    """0 before `start`, eased up to 1 at `end`."""
    return ease((phase - start) / max(end - start, 1e-9))


class Rig:
    """A model's joints by name with their rest positions, for building meshes against."""

    def __init__(self, model):
        self.model = model
        self.heads = {}

    def joint(self, name, parent, head):
        node = self.model.joint(name, self.model_node(parent), head)
        self.heads[name] = tuple(head)
        return node

    def model_node(self, name):
        if name is None:
            return None
        return next(n for n in self.model.nodes if n.name == name)

    def index(self, name):
        return self.model.joint_index(name)

    def rest(self, name):
        return next(n for n in self.model.nodes if n.name == name).translation


def sampled(model, name, length, steps, rotations, moves=None):
    """Adds a clip whose tracks are functions of the phase: rotations maps a joint to a function
    returning a quaternion, moves maps one to a function returning an offset from its rest
    translation."""
    clip = model.clip(name, length)
    times = [length * i / steps for i in range(steps + 1)]
    for joint, f in sorted(rotations.items()):
        clip.rotate(joint, [(t, f(t / length)) for t in times])
    rest = {n.name: n.translation for n in model.nodes}
    for joint, f in sorted((moves or {}).items()):
        keys = []
        for t in times:
            d = f(t / length)
            keys.append((t, tuple(r + o for r, o in zip(rest[joint], d))))
        clip.move(joint, keys)
    return clip
