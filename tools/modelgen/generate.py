#!/usr/bin/env python3
"""Writes every model of the game as content/models/<name>.glb.

    python3 tools/modelgen/generate.py              # rewrites content/models/
    python3 tools/modelgen/generate.py --out DIR    # somewhere else (the tests compare)
    python3 tools/modelgen/generate.py --only stag  # one model

Repeatable: the same script writes the same bytes. An artist's .glb with the same node and clip
names can replace any file; the game reads whatever is in the folder.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import creatures  # noqa: E402  animals, people, birds: skinned, with clips
import gltf_writer  # noqa: E402
import objects  # noqa: E402  rifles, bikes, scenery: static meshes


def all_builders():
    builders = {}
    for module in (creatures, objects):
        for name, build in module.MODELS.items():
            if name in builders:
                raise SystemExit(f"two models named {name}")
            builders[name] = build
    return builders


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "content", "models"))
    parser.add_argument("--only", action="append", help="a model name; may repeat")
    args = parser.parse_args()
    builders = all_builders()
    names = args.only or sorted(builders)
    os.makedirs(args.out, exist_ok=True)
    for name in names:
        if name not in builders:
            raise SystemExit(f"no model named {name}; known: {', '.join(sorted(builders))}")
        model = builders[name]()
        path = os.path.join(args.out, name + ".glb")
        gltf_writer.write(model, path)
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
