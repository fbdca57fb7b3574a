"""The skinned models: animals, the walking person, the rider and the menu birds."""

MODELS = {}
