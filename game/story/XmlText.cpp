#include "game/story/XmlText.h"

namespace ScenesScripts::GalPlot {

namespace {

void AppendEscaped(std::string& out, const std::string& text, bool inAttribute) {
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
    out += '<' + element.name;
    for (const auto& [name, value] : element.attributes) {
        out += ' ' + name + "=\"";
        AppendEscaped(out, value, true);
        out += '"';
    }
    if (element.children.empty() && element.text.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    if (element.children.empty()) {
        AppendEscaped(out, element.text, false);
    } else {
        for (const XmlElement& child : element.children) Append(out, child);
    }
    out += "</" + element.name + '>';
}

}  // namespace

std::string XmlText(const XmlElement& element) {
    std::string out;
    Append(out, element);
    return out;
}

}  // namespace ScenesScripts::GalPlot
