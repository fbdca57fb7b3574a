"""The static models: rifles, bikes and scenery, each family in its own module."""

import bikes
import rifles
import scenery

MODELS = {}
for _family in (rifles, bikes, scenery):
    for _name, _build in _family.MODELS.items():
        if _name in MODELS:
            raise ValueError(f"two models named {_name}")
        MODELS[_name] = _build
