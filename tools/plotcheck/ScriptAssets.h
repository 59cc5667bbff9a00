#pragma once

#include "tools/plotcheck/CharacterTables.h"
#include "tools/plotcheck/ContentFiles.h"
#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/PlayOrder.h"
#include "tools/plotcheck/ScriptModel.h"

namespace plotcheck {

/// Checks what a script names outside itself: title and background pictures, track files, the
/// tracks "ChangeBackAudio" asks for, the character sections "AddCharacter" takes and the picture
/// keys "ChangeCharacterImg" shows. Adds the pictures it shows to `use`.
void CheckScriptAssets(const ScriptModel& script, const PlayOrderResult& played,
                       const CharacterTables& tables, const ContentFiles& files, CharacterUse& use,
                       DiagnosticList& diagnostics);

}  // namespace plotcheck
