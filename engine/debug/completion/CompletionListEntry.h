#pragma once
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace vx::debug {

// One row of the completion list: a background that shows the selection and a label cut
// at the row's width.
class CompletionListEntry : public platform::Sprite {
public:
    static constexpr int WIDTH = 150;
    static constexpr int HEIGHT = 20;
    static constexpr uint32_t COLOR_NORMAL = 0xFF5F5F5F;
    static constexpr uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
    static constexpr int GUTTER = 4;

    CompletionListEntry();
    std::string className() const override { return "CompletionListEntry"; }

    void setItem(const std::string& item);
    bool set_selected(bool value);
    bool selected() const { return _selected; }
    const std::shared_ptr<platform::TextField>& label() const { return _label; }

private:
    static std::shared_ptr<platform::BitmapData> normalBitmapData, highlightBitmapData;
    static void initBitmapDatas();

    bool _selected = false;
    std::shared_ptr<platform::Bitmap> _background;
    std::shared_ptr<platform::TextField> _label;
};

}  // namespace vx::debug
