# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece DialogBox NamePlate NextArrow BarButton ChoiceButton TitleFrame HistoryPanel)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/UI/Gal/${piece}.svg)
endforeach()
