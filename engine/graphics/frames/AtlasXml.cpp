/*
 * Parses an XML atlas description down to its root element and checks node kinds, so that readers
 * get either a usable element, an empty node or an exception.
 */
#include "engine/graphics/frames/AtlasXml.h"

#include <stdexcept>

namespace vx {

platform::XmlNode atlasRoot(const std::string& text) {
    platform::XmlNode root = platform::XmlNode::parse(text).firstElement();
    if (root) requireElement(root);
    return root;
}

void requireElement(const platform::XmlNode& node) {
    if (!node.isElement() && !node.isDocument()) throw std::runtime_error("Invalid nodeType " + node.kindName());
}

}  // namespace vx
