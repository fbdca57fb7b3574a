"""The skinned models: animals, the walking person, the rider and the menu birds."""

import birds
import people
import quadrupeds

MODELS = {}
for _module in (quadrupeds, birds, people):
    MODELS.update(_module.MODELS)
