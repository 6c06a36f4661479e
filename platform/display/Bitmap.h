#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"

namespace platform {

class BitmapData;

// Shows a bitmap at its origin (its own pixel size). No bitmap draws nothing.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false);
    std::string className() const override { return "Bitmap"; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { bitmapData_ = std::move(data); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; }

    Rectangle contentBounds() const override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
    bool smoothing_;
};

}  // namespace platform
