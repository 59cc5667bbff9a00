# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece ChatPanel InputBar SendButton TailVelkie TailMe)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/AI/${piece}.svg)
endforeach()
