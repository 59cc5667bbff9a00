#include "game/story/XmlElement.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <string_view>

#include "game/story/XmlDepth.h"

namespace ScenesScripts::GalPlot {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

/// The next node after `node` in document order that lies inside `root`, or an empty node.
pugi::xml_node NextInside(const pugi::xml_node& root, pugi::xml_node node) {
    if (node.first_child()) return node.first_child();
    while (node != root) {
        if (node.next_sibling()) return node.next_sibling();
        node = node.parent();
    }
    return {};
}

bool SameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

/// The first attribute name of `element` that an earlier attribute already has, or nullptr. Most
/// elements hold a few attributes: their names are gathered once, in place, and compared there.
const char* RepeatedAttributeName(const pugi::xml_node& element) {
    constexpr std::size_t kInPlace = 16;
    std::array<const char*, kInPlace> inPlace;  // only the first `count` are read
    std::vector<const char*> spilled;
    std::size_t count = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (std::size_t i = 0; i < std::min(count, kInPlace); ++i) {
            if (SameName(inPlace[i], name)) return name;
        }
        for (const char* earlier : spilled) {
            if (SameName(earlier, name)) return name;
        }
        if (count < kInPlace) {
            inPlace[count] = name;
        } else {
            spilled.push_back(name);
        }
        ++count;
    }
    return nullptr;
}

/// Checks every element below the root in one walk, done by the parser's own traversal (no recursion,
/// no call per step): elements nested deeper than kMostXmlDepth are refused first (comparing and
/// writing elements recurse once per level, and a text nested thousands deep would overflow the stack),
/// then the first element, in document order, that repeats an attribute.
class MalformedElementFinder : public pugi::xml_tree_walker {
public:
    explicit MalformedElementFinder(const pugi::xml_node& root) { Check(root); }

    bool for_each(pugi::xml_node& node) override {
        if (node.type() != pugi::node_element) return true;
        // The root's children are at depth 0 here, and at 2 counting the root as 1.
        if (depth() + 2 > kMostXmlDepth) {
            throw XmlParseError("XML parse error: elements nested deeper than " +
                                std::to_string(kMostXmlDepth) + " levels (offset " +
                                std::to_string(node.offset_debug()) + ")");
        }
        Check(node);
        return true;
    }

    void ThrowIfRepeated() const {
        if (m_repeated) throw *m_repeated;
    }

private:
    void Check(const pugi::xml_node& element) {
        if (m_repeated) return;
        if (const char* name = RepeatedAttributeName(element)) {
            m_repeated.emplace("XML parse error: attribute " + std::string(name) +
                               " appears twice in element " + element.name());
        }
    }

    std::optional<XmlParseError> m_repeated;
};

void RejectMalformedElements(pugi::xml_node root) {
    MalformedElementFinder finder(root);
    root.traverse(finder);
    finder.ThrowIfRepeated();
}

}  // namespace

std::string_view XmlElement::name() const { return pugi::xml_node(node_).name(); }

std::vector<std::pair<std::string_view, std::string_view>> XmlElement::attributes() const {
    std::vector<std::pair<std::string_view, std::string_view>> found;
    for (const pugi::xml_attribute& attribute : pugi::xml_node(node_).attributes()) {
        found.emplace_back(attribute.name(), attribute.value());
    }
    return found;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> found;
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element) found.push_back({document_, child.internal_object()});
    }
    return found;
}

bool XmlElement::HasChildren() const {
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element) return true;
    }
    return false;
}

std::string XmlElement::text() const {
    const pugi::xml_node root(node_);
    std::string gathered;
    for (pugi::xml_node node = root; node; node = NextInside(root, node)) {
        if (IsText(node)) gathered += node.value();
    }
    return gathered;
}

std::optional<std::string> XmlElement::Attribute(std::string_view attributeName) const {
    for (const pugi::xml_attribute& attribute : pugi::xml_node(node_).attributes()) {
        if (attribute.name() == attributeName) return std::string(attribute.value());
    }
    return std::nullopt;
}

std::vector<XmlElement> XmlElement::ChildrenNamed(std::string_view childName) const {
    std::vector<XmlElement> found;
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element && child.name() == childName) {
            found.push_back({document_, child.internal_object()});
        }
    }
    return found;
}

std::optional<XmlElement> XmlElement::FirstChild(std::string_view childName) const {
    for (const pugi::xml_node& child : pugi::xml_node(node_).children()) {
        if (child.type() == pugi::node_element && child.name() == childName) {
            return XmlElement(document_, child.internal_object());
        }
    }
    return std::nullopt;
}

bool XmlElement::operator==(const XmlElement& other) const {
    if (node_ == other.node_) return true;
    // Recursion is bounded by the depth limit that every parsed document meets.
    return name() == other.name() && attributes() == other.attributes() && text() == other.text() &&
           children() == other.children();
}

XmlElement ParseXmlDocument(std::string_view text) {
    auto document = std::make_shared<pugi::xml_document>();
    // Whitespace-only text runs are kept so that a text value reads exactly as written.
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    if (!result) {
        throw XmlParseError("XML parse error: " + std::string(result.description()) + " (offset " +
                            std::to_string(result.offset) + ")");
    }
    // Parsed as a fragment so that text beside the root is seen; a document has exactly one root element and
    // no text beside it.
    pugi::xml_node root;
    for (const pugi::xml_node& top : document->children()) {
        if (top.type() == pugi::node_element) {
            if (root) throw XmlParseError("XML parse error: more than one root element");
            root = top;
        } else if (IsText(top) && !IsBlank(top.value())) {
            throw XmlParseError("XML parse error: text outside the root element");
        }
    }
    if (!root) throw XmlParseError("XML parse error: no root element");
    RejectMalformedElements(root);
    return XmlElement(std::move(document), root.internal_object());
}

}  // namespace ScenesScripts::GalPlot
