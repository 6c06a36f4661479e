#include "engine/debug/completion/CompletionListScrollBar.h"

#include <algorithm>

#include "platform/bitmap/BitmapData.h"

namespace vx::debug {

CompletionListScrollBar::CompletionListScrollBar(int x, int y, int width, int height) : _barHeight(height) {
    setX(x);
    setY(y);
    addChild(std::make_shared<platform::Bitmap>(platform::BitmapData::create(width, height, true, BG_COLOR)));
    _handle = std::make_shared<platform::Bitmap>(platform::BitmapData::create(width, 1, true, HANDLE_COLOR));
    addChild(_handle);
}

void CompletionListScrollBar::updateHandle(int lowerVisibleIndex, int totalItems, int visibleItems) {
    const double h = _barHeight;
    // With no items the share is infinite and capped at the bar; the top stays at 0.
    const double perItem = totalItems > 0 ? h / totalItems : 0;
    _handle->setScaleY(totalItems > 0 ? std::min(perItem * visibleItems, h) : h);
    _handle->setY(std::min(std::max(perItem * lowerVisibleIndex, 0.0), h - _handle->height()));
}

}  // namespace vx::debug
