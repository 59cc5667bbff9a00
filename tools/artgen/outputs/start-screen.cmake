# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
