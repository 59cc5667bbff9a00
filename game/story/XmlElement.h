#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ScenesScripts::GalPlot {

/// A detached copy of one XML element: script nodes and catalogue parts are kept in this form and
/// interpreted only when they are used.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  ///< in document order
    std::vector<XmlElement> children;                             ///< child elements only
    std::string text;  ///< all text inside the element, descendants included, in document order

    /// The value of the first attribute with exactly this name.
    std::optional<std::string> Attribute(std::string_view attributeName) const;
    /// The child elements with exactly this name, in document order.
    std::vector<const XmlElement*> ChildrenNamed(std::string_view childName) const;
    /// The first child element with exactly this name, or nullptr.
    const XmlElement* FirstChild(std::string_view childName) const;

    bool operator==(const XmlElement&) const = default;
};

/// Thrown when a text is not well-formed XML.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The root element of an XML document text. Throws XmlParseError when the text is not
/// well-formed, has no root element, or nests elements deeper than kMostXmlDepth (XmlDepth.h).
XmlElement ParseXmlDocument(std::string_view text);

}  // namespace ScenesScripts::GalPlot
