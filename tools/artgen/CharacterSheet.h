#pragma once

#include <string>

namespace artgen {

/// A reference sheet for artists: Velkie, Mio and Hana standing, and Velkie's faces.
std::string CharacterSheet();

}  // namespace artgen
