#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plotcheck {

/// An XML element with the line it starts on, read the way the app reads script and catalogue text.
struct LocatedElement {
    std::string name;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;  ///< in document order
    std::vector<LocatedElement> children;                         ///< child elements only
    std::string text;                                             ///< all text inside, descendants included

    std::optional<std::string> Attribute(std::string_view attributeName) const;
};

/// Text that the app would refuse as XML; `line` is where the parser stopped.
class LocatedXmlError : public std::runtime_error {
public:
    LocatedXmlError(int line, const std::string& message) : std::runtime_error(message), m_line(line) {}
    int line() const { return m_line; }

private:
    int m_line;
};

/// The root element of a document. Raises LocatedXmlError for text that is not well-formed, has no
/// root or more than one, has text beside the root, repeats an attribute in one element, or nests
/// elements deeper than the app reads.
LocatedElement ParseLocatedXml(std::string_view text);

}  // namespace plotcheck
