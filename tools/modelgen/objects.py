"""The static models: rifles, bikes and scenery."""

MODELS = {}
