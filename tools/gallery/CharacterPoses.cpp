/*
 * Draws a character's poses as a grid, one canvas shot per row, pasted into a single sheet. A
 * probe character is built first to learn which poses exist and how far they reach; the union of
 * their bounds fixes one zoom and one anchor rule for the whole sheet. Since the cells share
 * these, a shift between two cells comes from the pose's offset and frame, not from the layout.
 */
#include "tools/gallery/CharacterPoses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/text/VxText.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/CharacterRoster.h"

namespace gallery {

namespace {

const char* const kLabelFont = "assets/fonts/vcr.ttf";

// rfind with position 0 matches only at the start of the name, so it is a plain prefix test.
game::Character::Ptr build(const std::string& name, double x, double y) {
    if (name.rfind("bf", 0) == 0) return vx::VxSprite::create<game::Boyfriend>(x, y, name);
    return vx::VxSprite::create<game::Character>(x, y, name);
}

// Where the first frames of the poses land around the character's position: the frame
// is drawn at the position minus the offset, scaled about its centre.
struct Bounds {
    double left = 0, top = 0, right = 1, bottom = 1;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// Plays the poses on the character itself and returns the union of their rectangles, so the
// character is left in the last pose. The box starts inverted so that the first pose replaces all
// four edges.
Bounds poseBounds(game::Character& c, const std::vector<std::string>& poses) {
    Bounds b{1e9, 1e9, -1e9, -1e9};
    for (const std::string& pose : poses) {
        c.playAnim(pose, true);
        // A negative scale mirrors the frame but covers the same area, hence the absolute values.
        double sx = std::abs(c.scale->x()), sy = std::abs(c.scale->y());
        // Scaling about the centre pushes the left edge out by half the growth: width 100, scale 2
        // and offset 10 give -10 - 50 = -60, and a right edge at -60 + 200 = 140.
        double left = -c.offset->x() - (sx - 1) * c.frameWidth / 2;
        double top = -c.offset->y() - (sy - 1) * c.frameHeight / 2;
        b.left = std::min(b.left, left);
        b.top = std::min(b.top, top);
        b.right = std::max(b.right, left + sx * c.frameWidth);
        b.bottom = std::max(b.bottom, top + sy * c.frameHeight);
    }
    return b;
}

std::shared_ptr<vx::VxSprite> bar(double x, double y, int w, int h, uint32_t color) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->makeGraphic(w, h, color);
    return sprite;
}

std::shared_ptr<vx::VxText> label(double x, double y, const std::string& text) {
    auto sprite = vx::VxSprite::create<vx::VxText>(x, y, 0, text, 16);
    sprite->set_font(kLabelFont);
    return sprite;
}

}  // namespace

std::shared_ptr<platform::BitmapData> drawCharacterPoses(OffscreenCanvas& canvas, const std::string& name,
                                                         std::string& error) {
    const game::RosterEntry* entry = game::findRosterEntry(name);
    auto probe = entry ? build(name, 0, 0) : nullptr;
    if (!probe || !probe->frames) {
        error = entry ? "no frames for " + entry->key : "not in the roster";
        return nullptr;
    }
    // Has to be read before poseBounds, which plays other animations on the probe.
    const std::string firstPose = probe->currentAnimName();
    std::vector<std::string> poses;
    // Roster order is kept; an animation the controller does not know is left out.
    for (const auto& anim : entry->anims)
        if (probe->animation->getByName(anim.name)) poses.push_back(anim.name);

    Bounds bounds = poseBounds(*probe, poses);
    probe->destroy();
    const int rowHeight = kPoseLabel + kPoseCellHeight;
    const double margin = 8;
    // The camera zooms about its centre.
    double zoom = std::min(
        {1.0, (kPoseCellWidth - 2 * margin) / bounds.width(), (kPoseCellHeight - 2 * margin) / bounds.height()});
    double centreX = kPoseSheetWidth / 2.0, centreY = rowHeight / 2.0;
    // Inverse of the camera's zoom: gives the world coordinate that lands on a given screen pixel.
    // With centre 1080 and zoom 0.5, screen 180 becomes 1080 - 900 / 0.5 = -720.
    auto worldX = [&](double screen) { return centreX + (screen - centreX) / zoom; };
    auto worldY = [&](double screen) { return centreY + (screen - centreY) / zoom; };

    // Rounds up, so 7 poses take (7 + 5) / 6 = 2 rows.
    int rows = int(poses.size() + kPoseColumns - 1) / kPoseColumns;
    auto sheet = platform::BitmapData::create(kPoseSheetWidth, rowHeight * rows, false, 0xFF000000);
    for (int row = 0; row < rows; ++row) {
        std::vector<std::shared_ptr<vx::VxBasic>> objects;
        std::vector<std::shared_ptr<vx::VxBasic>> labels;
        for (int col = 0; col < kPoseColumns; ++col) {
            size_t index = size_t(row * kPoseColumns + col);
            if (index >= poses.size()) break;
            const std::string& pose = poses[index];
            // The character's position: every pose of the cell centred in it.
            double anchorX = worldX(col * kPoseCellWidth + kPoseCellWidth / 2.0) - (bounds.left + bounds.right) / 2;
            double anchorY = worldY(kPoseLabel + kPoseCellHeight / 2.0) - (bounds.top + bounds.bottom) / 2;
            // The ghost stays in the pose its constructor left it in and is pushed before the
            // singer, so it lies behind.
            auto ghost = build(name, anchorX, anchorY);
            ghost->set_alpha(0.3);
            auto singer = build(name, anchorX, anchorY);
            singer->playAnim(pose, true);
            objects.push_back(ghost);
            objects.push_back(singer);
            // Divided by the zoom to keep the cross about the same size on screen: at zoom 0.5 the
            // arms are 24 and the thickness 4 in world units, drawn as 12 and 2 pixels.
            int cross = int(std::ceil(12 / zoom)), thick = std::max(1, int(std::ceil(2 / zoom)));
            objects.push_back(bar(anchorX - cross, anchorY - thick / 2.0, 2 * cross, thick, 0xFFFF3040));
            objects.push_back(bar(anchorX - thick / 2.0, anchorY - cross, thick, 2 * cross, 0xFFFF3040));
            platform::Dynamic pair = singer->animOffsets.get(pose);
            char text[96];
            std::snprintf(text, sizeof text, "%s  (%g, %g)%s", pose.c_str(), pair.at(0).asFloat(), pair.at(1).asFloat(),
                          pose == firstPose ? "  first" : "");
            auto caption = label(worldX(col * kPoseCellWidth + 6.0), worldY(3), text);
            // Cancels the camera's zoom, so captions stay equally readable however far the
            // character is shrunk.
            caption->scale->set(1 / zoom, 1 / zoom);
            caption->updateHitbox();
            labels.push_back(caption);
        }
        // Labels go last so that a wide pose from a neighbouring cell cannot cover them.
        objects.insert(objects.end(), labels.begin(), labels.end());
        auto shot = canvas.shoot(objects, kPoseSheetWidth, rowHeight, zoom, row % 2 ? 0xFF2A2A36 : 0xFF343442);
        // Destroyed before the result is checked, so a failed shot releases its sprites too.
        for (auto& object : objects) object->destroy();
        if (!shot) {
            error = "the GL canvas drew nothing";
            return nullptr;
        }
        sheet->copyPixels(*shot, platform::Rectangle(0, 0, kPoseSheetWidth, rowHeight),
                          platform::Point(0, double(row) * rowHeight));
    }
    return sheet;
}

}  // namespace gallery
