#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace ScenesScripts::GalPlot {

/// One element of a parsed XML document: script nodes and catalogue parts are kept in this form and
/// interpreted only when they are used. A view that shares ownership of the parsed document, so it
/// is cheap to copy and stays valid however long it is kept; nothing is copied out of the document
/// until it is asked for. A default-made element is empty: no name, attributes, children or text.
class XmlElement {
public:
    XmlElement() = default;

    std::string_view name() const;
    /// The attributes in document order.
    std::vector<std::pair<std::string_view, std::string_view>> attributes() const;
    /// The child elements only, in document order.
    std::vector<XmlElement> children() const;
    bool HasChildren() const;
    /// All text inside the element, descendants included, in document order.
    std::string text() const;

    /// The value of the first attribute with exactly this name.
    std::optional<std::string> Attribute(std::string_view attributeName) const;
    /// The child elements with exactly this name, in document order.
    std::vector<XmlElement> ChildrenNamed(std::string_view childName) const;
    /// The first child element with exactly this name.
    std::optional<XmlElement> FirstChild(std::string_view childName) const;

    /// Equal when the names, attributes, texts and children read the same.
    bool operator==(const XmlElement& other) const;

private:
    friend XmlElement ParseXmlDocument(std::string_view text);
    XmlElement(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const pugi::xml_document> document_;
    pugi::xml_node_struct* node_ = nullptr;
};

/// Thrown when a text is not well-formed XML.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The root element of an XML document text. Throws XmlParseError when the text is not
/// well-formed, has no root element, nests elements deeper than kMostXmlDepth (XmlDepth.h), or
/// gives an element the same attribute twice.
XmlElement ParseXmlDocument(std::string_view text);

}  // namespace ScenesScripts::GalPlot
