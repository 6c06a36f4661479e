#pragma once
#include <memory>

#include "sourceQRV/play/Note.h"

namespace game {

// A note drawn on the editor's grid. It keeps the record's own time and its full lane
// (0 to 7), so deleting, selecting or putting it back acts on the clicked half only.
// Made with vx::VxSprite::create<EditorNote>(time, lane).
class EditorNote : public Note {
public:
    using Ptr = std::shared_ptr<EditorNote>;

    EditorNote(double time, int lane) : Note(time, lane % 4), time(time), lane(lane) {}
    std::string className() const override { return "EditorNote"; }

    double time = 0;
    int lane = 0;
};

}  // namespace game
