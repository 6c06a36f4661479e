#pragma once
#include <memory>
#include <string>

namespace platform {

// Base of every object that can be held by a Dynamic, looked up by class name
// or reached through the property registry.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    // Registered class name, e.g. "VxSprite" or "PlayState".
    virtual std::string className() const { return "Object"; }
};

}  // namespace platform
