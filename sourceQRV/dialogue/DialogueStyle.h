#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// How the dialogue box of one song looks and sounds.
struct DialogueStyle {
    enum class Family { Pixel, SpeechBubble };

    std::string song;
    Family family;
    std::optional<std::string> music;
    std::string boxAtlas;
    std::string openPrefix;
    std::string normalPrefix;
    int normalIndex;
    // Key of the dialogue file in the song's data folder ("data/" + key + ".txt").
    std::string dialogueFile;
    // Still image of the left portrait (speech-bubble songs only).
    std::optional<std::string> leftPortraitImage;

    bool isPixel() const { return family == Family::Pixel; }
    // The key click of this family.
    const char* clickSound() const { return isPixel() ? "clickText" : "diaclick"; }
};

// The style of a song, by its name in any case; none for songs without dialogue.
const DialogueStyle* dialogueStyleFor(std::string_view song);

// The songs that have dialogue, in table order.
std::span<const DialogueStyle> dialogueStyles();

// The song screen's pixel-art scale.
inline constexpr double kPixelZoom = 6;

}  // namespace game
