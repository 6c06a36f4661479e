/*
 * Builds and styles the text fields of the debugger; createTextField makes a new field and leaves
 * all styling to initTextField.
 */
#include "engine/debug/DebuggerUtil.h"

#include "engine/assets/VxAssets.h"
#include "platform/text/TextFormat.h"

namespace vx::debug {

std::shared_ptr<platform::TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color, int size) {
    return initTextField(std::make_shared<platform::TextField>(), x, y, color, size);
}

// textField must not be null; the same pointer is returned.
std::shared_ptr<platform::TextField> DebuggerUtil::initTextField(std::shared_ptr<platform::TextField> textField,
                                                                 double x, double y, uint32_t color, int size) {
    textField->setX(x);
    textField->setY(y);
    textField->setMultiline(false);
    textField->setWordWrap(false);
    textField->setEmbedFonts(true);
    textField->setSelectable(false);
    platform::TextFormat format;
    format.font = VxAssets::FONT_DEBUGGER;
    format.size = size;
    // The format takes only RGB, so the alpha byte is masked off: 0x80FF8888 gives 0xFF8888 here
    // and 128 / 255.0, about 0.5, as the field's alpha below.
    format.color = color & 0xFFFFFF;
    textField->setDefaultTextFormat(format);
    textField->setAlpha(((color >> 24) & 0xFF) / 255.0);
    textField->setAutoSize(platform::TextFieldAutoSize::LEFT);
    return textField;
}

}  // namespace vx::debug
