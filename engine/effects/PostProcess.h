#pragma once
#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"
#include "platform/runtime/Object.h"

namespace vx {

// A screen post-processing pass. Nothing renders through it: every operation is a no-op.
class PostProcess : public platform::Object {
public:
    explicit PostProcess(const std::string&) {}
    std::string className() const override { return "PostProcess"; }
    // Makes the class known to the factory by its full name, taking its one string argument.
    static void registerClass();

    void enable(const std::shared_ptr<PostProcess>& = nullptr) {}
    void capture() {}
    void rebuild() {}
    void update(double) {}
    void render(const platform::Rectangle&) {}
    void setUniform(const std::string&, double) {}
    void set_to(const std::shared_ptr<PostProcess>&) {}
};

}  // namespace vx
