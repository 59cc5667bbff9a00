#pragma once

#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/ScriptModel.h"

namespace plotcheck {

/// Warns about rich-text colours in lines and choices that are hard to read on the paper of the
/// dialogue box and the choice buttons: below 4.5 : 1 contrast, with a darker shade that would do.
void CheckTextColours(const ScriptModel& script, DiagnosticList& diagnostics);

}  // namespace plotcheck
