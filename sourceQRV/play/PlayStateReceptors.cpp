// The two rows of receptors.
#include <array>

#include "engine/core/VxG.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {

using Indices = vx::VxAnimationController::Indices;

// Builds a row of four receptors for each call of generateStaticArrows: player 0's row goes to
// cpuStrums, player 1's to playerStrums, and both to strumLineNotes. The chart's note style picks
// the pixel sheet or an atlas. Both builders register "static", "pressed" and "confirm" under the
// same names, so code that plays them need not know the style. strumLine must exist before the
// call, since its y places the row. These tables are indexed by lane, 0 to 3.
constexpr std::array<const char*, 4> kArrowPrefix = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};
constexpr std::array<const char*, 4> kDirection = {"left", "down", "up", "right"};

void buildAtlasReceptor(vx::VxSprite& receptor, const std::string& atlas, int lane) {
    receptor.set_frames(Paths::getSparrowAtlas(atlas));
    receptor.animation->addByPrefix("green", "arrowUP");
    receptor.animation->addByPrefix("blue", "arrowDOWN");
    receptor.animation->addByPrefix("purple", "arrowLEFT");
    receptor.animation->addByPrefix("red", "arrowRIGHT");
    receptor.set_antialiasing(true);
    receptor.setGraphicSize(platform::toInt32(receptor.get_width() * 0.7), 0);
    const std::string direction = kDirection[lane];
    receptor.animation->addByPrefix("static", kArrowPrefix[lane]);
    receptor.animation->addByPrefix("pressed", direction + " press", 24, false);
    receptor.animation->addByPrefix("confirm", direction + " confirm", 24, false);
}

void buildPixelReceptor(vx::VxSprite& receptor, int lane) {
    receptor.loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
    receptor.animation->add("green", Indices{6});
    receptor.animation->add("red", Indices{7});
    receptor.animation->add("blue", Indices{5});
    receptor.animation->add("purplel", Indices{4});
    receptor.setGraphicSize(platform::toInt32(receptor.get_width() * PlayState::daPixelZoom), 0);
    receptor.updateHitbox();
    receptor.set_antialiasing(false);
    receptor.animation->add("static", Indices{lane});
    // The sheet is read in rows of four, one column a lane: lane 2 rests on frame 2, is pressed
    // with 6 and 10, and confirms with 14 and 18.
    receptor.animation->add("pressed", Indices{4 + lane, 8 + lane}, 12, false);
    receptor.animation->add("confirm", Indices{12 + lane, 16 + lane}, 24, false);
}

}  // namespace

void PlayState::generateStaticArrows(int player) {
    // Without a chart the style is empty, which falls through to the plain "NOTE_assets" atlas.
    const std::string style = SONG ? SONG->noteStyle() : std::string();
    for (int i = 0; i < 4; ++i) {
        auto receptor = vx::VxSprite::create(0, strumLine->y);
        if (style == "pixel")
            buildPixelReceptor(*receptor, i);
        else
            buildAtlasReceptor(*receptor, style == "quorvane" ? "qrvunit/NOTE_assets" : "NOTE_assets", i);
        receptor->set_x(receptor->x + Note::swagWidth * i);
        receptor->updateHitbox();
        receptor->scrollFactor->set(0, 0);
        if (!isStoryMode) {
            // Outside story mode the receptor starts 10 pixels high and transparent, then drops
            // in. The tween's target adds the same 10 back, so it ends on the strum line. Lane 0
            // starts after 0.5 seconds and lane 3 after 1.1.
            receptor->set_y(receptor->y - 10);
            receptor->set_alpha(0);
            auto values = platform::Dynamic::record();
            values.set("y", receptor->y + 10);
            values.set("alpha", 1);
            vx::TweenOptions options;
            options.ease = vx::VxEase::circOut;
            options.startDelay = 0.5 + 0.2 * i;
            vx::VxTween::tween(platform::Dynamic(receptor), values, 1, options);
        }
        // The ID is the lane, which is how a receptor can be matched to a note's direction.
        receptor->ID = i;
        if (player == 0) cpuStrums->add(receptor);
        if (player == 1) playerStrums->add(receptor);
        receptor->animation->play("static");
        // Added to the lane offset set above: at a screen width of 1280, player 0's row starts at
        // x 50 and player 1's at 690.
        receptor->set_x(receptor->x + 50 + VxG::width / 2.0 * player);
        cpuStrums->forEach([](const std::shared_ptr<vx::VxSprite>& spr) { spr->centerOffsets(); });
        strumLineNotes->add(receptor);
    }
}

}  // namespace game
