#pragma once
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace vx::debug {

// The thin bar beside the completion list; its handle shows the visible share.
class CompletionListScrollBar : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xFF444444;
    static constexpr uint32_t HANDLE_COLOR = 0xFF222222;

    CompletionListScrollBar(int x, int y, int width, int height);
    std::string className() const override { return "CompletionListScrollBar"; }

    void updateHandle(int lowerVisibleIndex, int totalItems, int visibleItems);
    const std::shared_ptr<platform::Bitmap>& handle() const { return _handle; }

private:
    int _barHeight;
    std::shared_ptr<platform::Bitmap> _handle;
};

}  // namespace vx::debug
