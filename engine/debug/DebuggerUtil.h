#pragma once
#include <cstdint>
#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/text/TextField.h"

namespace vx::debug {

// Text fields of the debugger overlay, all styled alike.
class DebuggerUtil {
public:
    static std::shared_ptr<platform::TextField> createTextField(double x = 0, double y = 0,
                                                                uint32_t color = 0xFFFFFFFF, int size = 12);
    // Single line, not selectable, the debugger font at `size` in the colour's RGB, the
    // colour's alpha byte as the field's alpha, growing to the right.
    static std::shared_ptr<platform::TextField> initTextField(std::shared_ptr<platform::TextField> textField,
                                                              double x = 0, double y = 0,
                                                              uint32_t color = 0xFFFFFFFF, int size = 12);
    // The bitmap as it is: the overlay draws its bitmaps at their own size.
    static std::shared_ptr<platform::BitmapData> fixSize(std::shared_ptr<platform::BitmapData> bitmapData) {
        return bitmapData;
    }
};

}  // namespace vx::debug
