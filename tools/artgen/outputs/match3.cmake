# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Fruit0 Fruit1 Fruit2 Fruit3 Fruit4 Fruit5 IceTile BoardFrame Backdrop Burst1 Burst2 Burst3 Burst4
        Burst5 Burst6 ScoreSpark ModePanel ModeEndless ModeTimed ScorePanel)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/MiniGame/XiaoXiaoLe/${piece}.svg)
endforeach()
foreach(number RANGE 1 5)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/Velkie/Medium/medium${number}.svg)
endforeach()
