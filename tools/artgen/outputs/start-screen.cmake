# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Background StartButton UpdateCard InstructionsCard)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/StartScreen/${piece}.svg)
endforeach()
