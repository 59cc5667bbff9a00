/*
 * Turns XML text into a tree of LocatedElement values that own their strings and know their lines.
 * ParseLocatedXml indexes the line starts, lets pugixml parse, checks the root, stray text and
 * depth, and only then calls Copy, which recurses and relies on that depth limit. Refusals are
 * thrown as LocatedXmlError, with lines worked out by LineIndex wherever there is a position to
 * point at.
 */
#include "tools/plotcheck/LocatedXml.h"

#include <algorithm>
#include <pugixml.hpp>

#include "game/story/XmlDepth.h"

namespace plotcheck {
namespace {

/// Turns byte offsets of the parsed text into 1-based line numbers.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '\n') m_lineStarts.push_back(at + 1);
        }
    }
    int LineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto after =
            std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(after - m_lineStarts.begin()) + 1;
    }

private:
    std::vector<std::size_t> m_lineStarts;
};

// Walks depth first in document order, so <a>x<b>y</b>z</a> gives "xyz" for the outer element.
// Comments and other node kinds add nothing.
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

LocatedElement Copy(const pugi::xml_node& node, const LineIndex& lines) {
    LocatedElement element;
    element.name = node.name();
    element.line = lines.LineOf(node.offset_debug());
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        // pugixml accepts a repeated attribute, so each name is looked up among those already
        // copied before it is added.
        if (element.Attribute(attribute.name())) {
            throw LocatedXmlError(element.line, "attribute '" + std::string(attribute.name()) +
                                                    "' appears twice in <" + element.name + ">");
        }
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    AppendText(node, element.text);
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) element.children.push_back(Copy(child, lines));
    }
    return element;
}

}  // namespace

std::optional<std::string> LocatedElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value;
    }
    return std::nullopt;
}

LocatedElement ParseLocatedXml(std::string_view text) {
    const LineIndex lines(text);
    pugi::xml_document document;
    // The same options as the app's reader, so that what passes here reads the same there.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment,
        pugi::encoding_auto);
    if (!result) {
        throw LocatedXmlError(lines.LineOf(result.offset),
                              "not well-formed XML: " + std::string(result.description()));
    }
    // With parse_fragment pugixml accepts text at the top level and a document without any
    // element, and it does not refuse a second root either, so these cases are tested by hand.
    // Blank text between top-level nodes is let through.
    pugi::xml_node root;
    for (const pugi::xml_node& top : document.children()) {
        if (top.type() == pugi::node_element) {
            if (root) throw LocatedXmlError(lines.LineOf(top.offset_debug()), "a second root element");
            root = top;
        } else if ((top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) &&
                   !IsBlank(top.value())) {
            throw LocatedXmlError(lines.LineOf(top.offset_debug()), "text outside the root element");
        }
    }
    if (!root) throw LocatedXmlError(1, "no root element");
    // The app refuses such text too; copying it here would recurse once per level.
    if (const pugi::xml_node deep = ScenesScripts::GalPlot::FirstElementDeeperThan(root)) {
        throw LocatedXmlError(lines.LineOf(deep.offset_debug()),
                              "<" + std::string(deep.name()) + "> is nested deeper than " +
                                  std::to_string(ScenesScripts::GalPlot::kMostXmlDepth) +
                                  " levels; the app refuses the text");
    }
    return Copy(root, lines);
}

}  // namespace plotcheck
