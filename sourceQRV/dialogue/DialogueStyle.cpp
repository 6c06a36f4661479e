/*
 * Holds the fixed table of dialogue styles and finds a song's row by its lower-cased name. The
 * table is constant and lasts as long as the program, so callers may keep the pointers and the
 * span they get.
 */
#include "sourceQRV/dialogue/DialogueStyle.h"

#include <array>

#include "engine/util/AsciiCase.h"

namespace game {
namespace {

using Family = DialogueStyle::Family;

// Song names here must be in lower case, because the lookup lowers only its argument: "Senpai"
// finds the row "senpai", but a row "Senpai" would not be found. Keep the array size equal to the
// number of rows; a spare element would be an empty style that matches an empty song name.
const std::array<DialogueStyle, 6> kStyles{{
    {"senpai", Family::Pixel, "Lunchbox", "weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", "Text Box Appear", 4,
     "senpai/senpaiDialogue", std::nullopt},
    {"roses", Family::Pixel, std::nullopt, "weeb/pixelUI/dialogueBox-senpaiMad", "Speech Bubble Normal Open",
     "speech bubble normal", 4, "roses/rosesDialogue", std::nullopt},
    {"thorns", Family::Pixel, "LunchboxScary", "weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn",
     "Spirit Textbox spawn", 11, "thorns/thornsDialogue", std::nullopt},
    {"civil diss", Family::SpeechBubble, "coolio", "qrvunit/speech_bubble_talking", "Speech Bubble Normal Open",
     "speech bubble normal", 4, "civil diss/QuorvaneDialogue", "qrvunit/dia_drell1"},
    {"miranda wrongs", Family::SpeechBubble, "scario", "qrvunit/speech_bubble_talking", "Speech Bubble Normal Open",
     "speech bubble normal", 4, "miranda wrongs/QuorvaneDialogue", "qrvunit/dia_drell3"},
    {"nocknock", Family::SpeechBubble, "coolio", "qrvunit/speech_bubble_talking", "Speech Bubble Normal Open",
     "speech bubble normal", 4, "nocknock/QuorvaneDialogue", "qrvunit/dia_drell2"},
}};

}  // namespace

const DialogueStyle* dialogueStyleFor(std::string_view song) {
    const std::string key = vx::toLowerAscii(song);
    for (const auto& style : kStyles)
        if (style.song == key) return &style;
    return nullptr;
}

std::span<const DialogueStyle> dialogueStyles() { return kStyles; }

}  // namespace game
