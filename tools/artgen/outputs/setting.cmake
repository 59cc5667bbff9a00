# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece SettingPanel ThanksW ThanksA)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/Setting/${piece}.svg)
endforeach()
