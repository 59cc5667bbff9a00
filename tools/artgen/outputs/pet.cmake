# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Cat Dog Bunny Hamster Chick Fox PetBack Rug)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/Pet/${piece}.svg)
endforeach()
