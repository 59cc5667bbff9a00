#include "game/story/XmlDepth.h"

namespace ScenesScripts::GalPlot {

namespace {

pugi::xml_node FirstChildElement(const pugi::xml_node& node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return child;
    }
    return {};
}

pugi::xml_node NextSiblingElement(const pugi::xml_node& node) {
    for (pugi::xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling()) {
        if (sibling.type() == pugi::node_element) return sibling;
    }
    return {};
}

}  // namespace

pugi::xml_node FirstElementDeeperThan(const pugi::xml_node& root, int mostDepth) {
    if (!root) return {};
    if (mostDepth < 1) return root;
    pugi::xml_node node = root;
    int depth = 1;
    for (;;) {
        // Down to the first child, else on to the next sibling of this node or of the nearest ancestor
        // below the root that has one.
        if (const pugi::xml_node child = FirstChildElement(node)) {
            if (++depth > mostDepth) return child;
            node = child;
            continue;
        }
        for (;;) {
            if (node == root) return {};
            if (const pugi::xml_node sibling = NextSiblingElement(node)) {
                node = sibling;
                break;
            }
            node = node.parent();
            --depth;
        }
    }
}

}  // namespace ScenesScripts::GalPlot
