#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Xml.h"

namespace vx {

// An XML node carried in a dynamic value: the nodes a layout hands its owner with a request.
class VxUIXmlValue : public platform::Object {
public:
    explicit VxUIXmlValue(platform::XmlNode node) : node(std::move(node)) {}
    std::string className() const override { return "Xml"; }

    static platform::Dynamic wrap(const platform::XmlNode& node) {
        return platform::Dynamic(std::make_shared<VxUIXmlValue>(node));
    }
    // The node the value carries; empty for any other value.
    static platform::XmlNode of(const platform::Dynamic& value) {
        auto carried = value.objectAs<VxUIXmlValue>();
        return carried ? carried->node : platform::XmlNode();
    }

    platform::XmlNode node;
};

}  // namespace vx
