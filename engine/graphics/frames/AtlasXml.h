#pragma once
#include <string>

#include "platform/runtime/Xml.h"

namespace vx {

// The root element of an atlas description, or an empty node when the text holds none.
// Malformed text throws platform::XmlError.
platform::XmlNode atlasRoot(const std::string& text);

// Throws "Invalid nodeType <kind>" unless the node is an element or a document.
void requireElement(const platform::XmlNode& node);

}  // namespace vx
