#pragma once
#include <fstream>
#include <set>
#include <string>

#include "engine/core/VxG.h"
#include "tests/support/DrawnSprites.h"

namespace vxtest {

// The frames our pack marks as passing flashes (bin/flash-frames.txt); empty without the list.
inline const std::set<std::string>& flashFrames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        std::ifstream in(std::string(VEXO_ASSET_TREE) + "/flash-frames.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.insert(line);
        return out;
    }();
    return names;
}

// The current screen's sprites whose animation does not loop and has ended on a flash frame,
// one "<animation>" rests on "<frame>" each; empty when none does.
inline std::string restingOnFlashes() {
    std::string out;
    for (const auto& drawn : drawnSprites(vx::VxG::get_state())) {
        const auto& sprite = drawn.sprite;
        if (!sprite->animation) continue;
        const auto& anim = sprite->animation->get_curAnim();
        const auto& frame = sprite->drawnFrame();
        if (!anim || anim->looped || !anim->finished || !frame || !frame->name) continue;
        if (flashFrames().count(*frame->name))
            out += "\"" + anim->name.value_or("") + "\" rests on \"" + *frame->name + "\"; ";
    }
    return out;
}

}  // namespace vxtest
