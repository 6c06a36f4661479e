/*
 * Finds the character atlases of an asset tree and draws one as a sheet with a row per animation.
 * loadAtlas supplies the frames, groupByPrefix sorts their names into rows and sampleFrames thins
 * each row to the column count. One scale serves the whole atlas, so sizes can be compared between
 * rows. Rows are shot separately on the canvas and pasted below each other.
 */
#include "tools/gallery/ContactSheet.h"

#include <algorithm>
#include <set>

#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "tools/gallery/FrameGroups.h"

namespace gallery {
namespace fs = std::filesystem;

namespace {

// Character figures whose atlases do not live in a characters folder (image keys).
// A font of the asset tree; the engine's embedded default is not loaded here.
const char* const kLabelFont = "assets/fonts/vcr.ttf";

struct Figure {
    const char* key;
    const char* library;
};
// An empty library makes findImageId go straight to the shared and common image folders.
const Figure kOtherFigures[] = {{"qrvunit/drell", ""}, {"limo/limoDancer", "week4"}, {"weeb/bgFreaks", "week6"}};

// "assets/week4/images/characters/bfCar" -> "week4-characters-bfCar".
std::string pictureName(const std::string& base) {
    // Drops the first folder; a base without a slash is kept whole, as npos + 1 wraps to 0.
    std::string name = base.substr(base.find('/') + 1);
    if (name.rfind("images/", 0) == 0) name.erase(0, 7);
    auto images = name.find("/images/");
    // Erases 7 of the 8 matched characters, so one slash stays to become the dash.
    if (images != std::string::npos) name.erase(images, 7);
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// generic_string gives forward slashes on every platform, as asset ids use.
std::string withoutExtension(const fs::path& file, const fs::path& tree) {
    return fs::relative(file, tree).replace_extension().generic_string();
}

// Scale that fits the largest frame of the atlas into a cell; pixel art grows up to 6 times.
double fitScale(const vx::VxAtlasFrames& frames) {
    // Starting at 1 keeps the divisions below valid even if no frame has a source size.
    double w = 1, h = 1;
    for (const auto& frame : frames.frames) {
        if (!frame->sourceSize) continue;
        w = std::max(w, frame->sourceSize->x());
        h = std::max(h, frame->sourceSize->y());
    }
    // The usable cell is 260 pixels: a largest frame of 520 by 260 gives 0.5, while 16 by 16 would
    // give 16.25 and is held at 6.
    return std::min({6.0, (kCell - 10) / w, (kCell - 10) / h});
}

}  // namespace

std::vector<NamedAtlas> findCharacterAtlases(const fs::path& tree) {
    std::vector<NamedAtlas> found;
    std::set<std::string> seen;
    // The base is the identity: a second description beside the same picture is ignored, and so is
    // a figure already found in the walk.
    auto note = [&](const AtlasFile& atlas) {
        if (seen.insert(atlas.base).second) found.push_back({pictureName(atlas.base), atlas});
    };
    std::error_code ec;
    // With the error code, an unreadable folder ends the walk instead of throwing; what was found
    // so far is kept and the fixed figures are still looked up.
    for (fs::recursive_directory_iterator it(tree / "assets", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (!it->is_regular_file() || file.parent_path().filename() != "characters") continue;
        auto kind = kindOfDescription(file);
        if (!kind || !fs::exists(fs::path(file).replace_extension(".png"))) continue;
        note({*kind, withoutExtension(file, tree)});
    }
    // Only the description is looked up here; whether its PNG exists is left to loadAtlas.
    for (const Figure& figure : kOtherFigures)
        for (AtlasKind kind : {AtlasKind::Sparrow, AtlasKind::TexturePackerJson})
            if (auto id = findImageId(figure.key, figure.library, descriptionExtension(kind)))
                note({kind, fs::path(*id).replace_extension().generic_string()});
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return found;
}

std::shared_ptr<platform::BitmapData> drawContactSheet(OffscreenCanvas& canvas, const AtlasFile& atlas,
                                                       std::string& error) {
    auto frames = loadAtlas(atlas, error);
    if (!frames) return nullptr;
    // Each row's sprites are destroyed after its shot; the atlas stays for the next row.
    frames->parent()->set_destroyOnNoUse(false);
    std::vector<std::string> names;
    // Unnamed frames become empty strings and end up in the row titled "(no prefix)".
    for (const auto& frame : frames->frames) names.push_back(frame->name.value_or(""));
    auto groups = groupByPrefix(names);
    double scale = fitScale(*frames);
    const int rowHeight = kLabel + kCell;

    auto sheet = platform::BitmapData::create(kSheetWidth, rowHeight * int(groups.size()), false, 0xFF000000);
    for (size_t row = 0; row < groups.size(); ++row) {
        const auto& group = groups[row];
        auto shown = sampleFrames(group.names, kColumns);
        std::vector<std::shared_ptr<vx::VxBasic>> objects;
        std::string title = (group.prefix.empty() ? std::string("(no prefix)") : group.prefix) + "  -  " +
                            std::to_string(group.names.size()) + " frames";
        auto label = vx::VxSprite::create<vx::VxText>(6, 3, 0, title, 16);
        label->set_font(kLabelFont);
        objects.push_back(label);
        for (size_t col = 0; col < shown.size(); ++col) {
            auto sprite = vx::VxSprite::create(0, 0);
            sprite->set_frames(frames);
            // The sprites of a row get the same animation and differ only in the start index
            // passed to play, so column 3 shows the fourth sampled name.
            sprite->animation->addByNames("row", shown, 24, false);
            sprite->animation->play("row", true, false, int(col));
            // Smooths only when shrinking; enlarged pixel art keeps its hard edges.
            sprite->set_antialiasing(scale < 1);
            sprite->resetFrameSize();
            sprite->scale->set(scale, scale);
            // Has to follow the scale change, because the centring below reads the scaled width
            // and height. A width of 130 in column 2 gives x = 540 + 70 = 610.
            sprite->updateHitbox();
            sprite->set_x(double(col) * kCell + (kCell - sprite->get_width()) / 2);
            sprite->set_y(kLabel + (kCell - sprite->get_height()) / 2);
            objects.push_back(sprite);
        }
        auto shot = canvas.shoot(objects, kSheetWidth, rowHeight, 1, row % 2 ? 0xFF2A2A36 : 0xFF343442);
        // Released before the null check, so the failure path leaves no sprites behind.
        for (auto& object : objects) object->destroy();
        if (!shot) {
            error = "the GL canvas drew nothing";
            return nullptr;
        }
        sheet->copyPixels(*shot, platform::Rectangle{0, 0, double(kSheetWidth), double(rowHeight)},
                          platform::Point{0, double(row) * rowHeight});
    }
    return sheet;
}

}  // namespace gallery
