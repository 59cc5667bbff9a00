# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(number RANGE 1 7)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/MusicGame/food${number}.svg)
endforeach()
# The burst frames sit where the match-3 game keeps its effects, which share them.
foreach(number RANGE 1 12)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/XiaoXiaoLe/effict/${number}.svg)
endforeach()
list(APPEND VELKIE_ART_OUTPUTS ${art}/MusicGame/Background.svg ${art}/MusicGame/SongRow.svg)
