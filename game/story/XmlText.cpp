/*
 * Writes an element tree into one string that is passed down by reference, so each level of the
 * recursion appends to what its parent has begun. The recursion goes one call deeper per nested
 * element, which kMostXmlDepth bounds for trees from ParseXmlDocument.
 */
#include "game/story/XmlText.h"

namespace ScenesScripts::GalPlot {

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // A quote would end an attribute value but means nothing between tags, so a"b becomes
            // a&quot;b in an attribute and stays a"b in text.
            case '"':
                if (inAttribute) {
                    out += "&quot;";
                    break;
                }
                [[fallthrough]];
            default:
                out += c;
        }
    }
}

void Append(std::string& out, const XmlElement& element) {
    out += '<';
    out += element.name();
    for (const auto& [name, value] : element.attributes()) {
        out += ' ';
        out += name;
        out += "=\"";
        AppendEscaped(out, value, true);
        out += '"';
    }
    const std::vector<XmlElement> children = element.children();
    // text() walks all descendants, so it is asked only of a leaf; with children present its
    // result would not be written.
    const std::string text = children.empty() ? element.text() : std::string();
    if (children.empty() && text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    if (children.empty()) {
        AppendEscaped(out, text, false);
    } else {
        for (const XmlElement& child : children) Append(out, child);
    }
    out += "</";
    out += element.name();
    out += '>';
}

}  // namespace

std::string XmlText(const XmlElement& element) {
    std::string out;
    Append(out, element);
    return out;
}

}  // namespace ScenesScripts::GalPlot
