# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Run1 Run2 Run3 Run4 Down Background1 Background2 Background3 JumpButton Obstacle/Rock Obstacle/Hurdle
        Obstacle/Bush Obstacle/Crates Obstacle/Cone)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/MiniGame/Jump/${piece}.svg)
endforeach()
