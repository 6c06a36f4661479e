#pragma once
#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"

namespace vx {

// A screen post-processing pass. Nothing renders through it: every operation is a no-op.
class PostProcess {
public:
    explicit PostProcess(const std::string&) {}
    virtual ~PostProcess() = default;

    void enable(const std::shared_ptr<PostProcess>& = nullptr) {}
    void capture() {}
    void rebuild() {}
    void update(double) {}
    void render(const platform::Rectangle&) {}
    void setUniform(const std::string&, double) {}
    void set_to(const std::shared_ptr<PostProcess>&) {}
};

}  // namespace vx
