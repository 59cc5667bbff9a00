# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece ItemFrame InfoPanel PictureFrame Lock)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/UI/Plot/${piece}.svg)
endforeach()
