#pragma once

#include <string>

#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// The element as compact XML text, for logs: an element with child elements is written as its
/// children (text between them is not kept by XmlElement), a leaf with its text.
std::string XmlText(const XmlElement& element);

}  // namespace ScenesScripts::GalPlot
