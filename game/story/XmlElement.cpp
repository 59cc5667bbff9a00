#include "game/story/XmlElement.h"

#include <pugixml.hpp>
#include <string_view>

#include "game/story/XmlDepth.h"

namespace ScenesScripts::GalPlot {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

XmlElement Copy(const pugi::xml_node& node) {
    XmlElement element;
    element.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (element.Attribute(attribute.name())) {
            throw XmlParseError("XML parse error: attribute " + std::string(attribute.name()) +
                                " appears twice in element " + element.name);
        }
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    std::size_t elementCount = 0;
    for (const pugi::xml_node& child : node.children()) elementCount += child.type() == pugi::node_element;
    element.children.reserve(elementCount);
    // The text gathers the children's texts as they are copied, so every run of text is read once.
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            element.text += child.value();
        } else if (child.type() == pugi::node_element) {
            element.children.push_back(Copy(child));
            element.text += element.children.back().text;
        }
    }
    return element;
}

}  // namespace

std::optional<std::string> XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value;
    }
    return std::nullopt;
}

std::vector<const XmlElement*> XmlElement::ChildrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children) {
        if (child.name == childName) found.push_back(&child);
    }
    return found;
}

const XmlElement* XmlElement::FirstChild(std::string_view childName) const {
    for (const XmlElement& child : children) {
        if (child.name == childName) return &child;
    }
    return nullptr;
}

XmlElement ParseXmlDocument(std::string_view text) {
    pugi::xml_document document;
    // Whitespace-only text runs are kept so that a text value reads exactly as written.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    if (!result) {
        throw XmlParseError("XML parse error: " + std::string(result.description()) + " (offset " +
                            std::to_string(result.offset) + ")");
    }
    // Parsed as a fragment so that text beside the root is seen; a document has exactly one root element and
    // no text beside it.
    pugi::xml_node root;
    for (const pugi::xml_node& top : document.children()) {
        if (top.type() == pugi::node_element) {
            if (root) throw XmlParseError("XML parse error: more than one root element");
            root = top;
        } else if ((top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) &&
                   !IsBlank(top.value())) {
            throw XmlParseError("XML parse error: text outside the root element");
        }
    }
    if (!root) throw XmlParseError("XML parse error: no root element");
    // Copying recurses once per level: a text nested thousands deep would overflow the stack.
    if (const pugi::xml_node deep = FirstElementDeeperThan(root)) {
        throw XmlParseError("XML parse error: elements nested deeper than " + std::to_string(kMostXmlDepth) +
                            " levels (offset " + std::to_string(deep.offset_debug()) + ")");
    }
    return Copy(root);
}

}  // namespace ScenesScripts::GalPlot
