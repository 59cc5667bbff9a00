# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Background Hive Dog DogStung Bee Ground Ledge Pillar)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/MiniGame/DrawLine/${piece}.svg)
endforeach()
