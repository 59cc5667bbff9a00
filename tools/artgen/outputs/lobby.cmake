# Pictures of this area: list(APPEND VELKIE_ART_OUTPUTS ${art}/<path>.svg)
foreach(piece Room Velkie VelkieBlink TopBar PlotPanel GamePanel Avatar Coin Heart ButtonStory ButtonGames ButtonChat ButtonPet
        ButtonSettings ArrowLeft ArrowRight CaptionPill)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/Lobby/${piece}.svg)
endforeach()
foreach(game FocusClock XiaoXiaoLe DuiGaoGao MusicGame Jump)
  list(APPEND VELKIE_ART_OUTPUTS ${art}/Lobby/Game/${game}.svg)
endforeach()
