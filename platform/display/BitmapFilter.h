#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Shader.h"
#include "platform/runtime/Object.h"

namespace platform {

// A filter over a display object's rendered image: a shader whose fragment program
// samples the image as "bitmap" (premultiplied, with openfl_TextureCoordv) and reads
// its own uniforms. The shader is shared, so later uniform changes show on the next frame.
class BitmapFilter : public Object {
public:
    explicit BitmapFilter(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
    std::string className() const override { return "BitmapFilter"; }

    const std::shared_ptr<Shader>& shader() const { return shader_; }

private:
    std::shared_ptr<Shader> shader_;
};

// Filters of a display object, applied in order.
using FilterList = std::vector<std::shared_ptr<BitmapFilter>>;

}  // namespace platform
