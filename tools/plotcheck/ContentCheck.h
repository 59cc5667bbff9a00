#pragma once

#include "tools/plotcheck/ContentFiles.h"
#include "tools/plotcheck/Diagnostic.h"

namespace plotcheck {

/// Checks the story content found in the resource folders: the catalogue "Config/plots", every script
/// below "TextAsset/Plots/" (those of the catalogue and any other), the character and department
/// tables, the pictures and tracks they name, and whether every plot can be unlocked.
DiagnosticList CheckContent(const ContentFiles& files);

}  // namespace plotcheck
