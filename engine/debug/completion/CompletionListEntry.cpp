/*
 * Builds a row of the completion list and updates its text and highlight. The rows share two
 * background bitmaps, created with the first row, and a change of selection only swaps which one
 * is shown.
 */
#include "engine/debug/completion/CompletionListEntry.h"

#include "engine/debug/DebuggerUtil.h"

namespace vx::debug {

std::shared_ptr<platform::BitmapData> CompletionListEntry::normalBitmapData;
std::shared_ptr<platform::BitmapData> CompletionListEntry::highlightBitmapData;

void CompletionListEntry::initBitmapDatas() {
    if (!normalBitmapData) normalBitmapData = platform::BitmapData::create(WIDTH, HEIGHT, true, COLOR_NORMAL);
    if (!highlightBitmapData) highlightBitmapData = platform::BitmapData::create(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

CompletionListEntry::CompletionListEntry() {
    initBitmapDatas();
    _background = std::make_shared<platform::Bitmap>(normalBitmapData);
    addChild(_background);
    _label = DebuggerUtil::createTextField();
    _label->setX(GUTTER);
    addChild(_label);
}

void CompletionListEntry::setItem(const std::string& item) {
    _label->setText(item);
    // A text wider than 150 fixes the label at that width. Automatic sizing is not turned on
    // again, so later, shorter texts keep the fixed width too.
    if (_label->width() > WIDTH) {
        _label->setWidth(WIDTH);
        _label->setAutoSize(platform::TextFieldAutoSize::NONE);
    }
}

bool CompletionListEntry::set_selected(bool value) {
    if (value != _selected) {
        _background->setBitmapData(value ? highlightBitmapData : normalBitmapData);
        _selected = value;
    }
    return value;
}

}  // namespace vx::debug
