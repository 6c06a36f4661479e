#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/VxText.h"

namespace vx {

class VxSound;

// A text that types itself letter by letter and can erase itself again, with an
// optional blinking cursor, typing sounds, skip keys and completion callbacks.
// Blanks where the field would wrap become line breaks before typing starts, so a
// word never jumps to the next line while it is typed.
// Made with VxSprite::create<VxTypeText>(x, y, width, text, size, embeddedFont).
class VxTypeText : public VxText {
public:
    using Callback = std::function<void()>;

    // The string built for display in the current update, shared by all instances.
    static std::string helperString;

    VxTypeText(double x, double y, int width, const std::string& text, int size = 8, bool embeddedFont = true);
    std::string className() const override { return "VxTypeText"; }

    double delay = 0.05;
    double eraseDelay = 0.02;
    bool showCursor = false;
    std::string cursorCharacter = "|";
    double cursorBlinkSpeed = 0.5;
    std::string prefix;
    bool autoErase = false;
    double waitTime = 1.0;
    bool paused = false;
    // Empty: no typing sounds of its own.
    std::vector<std::shared_ptr<VxSound>> sounds;
    bool useDefaultSound = false;
    bool finishSounds = false;
    std::vector<int32_t> skipKeys;
    Callback completeCallback;
    Callback eraseCallback;

    // A missing delay keeps the current one; a delay at or below 0 types everything at once.
    void start(std::optional<double> delay = std::nullopt, bool forceRestart = false, bool autoErase = false,
               std::optional<std::vector<int32_t>> skipKeys = std::nullopt, Callback callback = nullptr);
    void erase(std::optional<double> eraseDelay = std::nullopt, bool forceRestart = false,
               std::optional<std::vector<int32_t>> skipKeys = std::nullopt, Callback callback = nullptr);
    // Shows nothing and makes `text` the text to type; every activity stops. Taken by value:
    // the shown text itself may be given.
    void resetText(std::string text);
    void setTypingVariation(double amount = 0.5, bool on = true);
    void skip();

    VxText& applyMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules) override;
    void update(double elapsed) override;
    void destroy() override;

    const std::string& finalText() const { return _finalText; }
    bool isTyping() const { return _typing; }
    bool isErasing() const { return _erasing; }
    bool isWaiting() const { return _waiting; }

private:
    void insertBreakLines();
    void onComplete();
    void onErased();
    void loadDefaultSound();
    // Moves the count by whole delays; true when a step was taken.
    bool advance();
    void playStepSound();
    void stopSounds();
    void appendCursor(double elapsed);
    int32_t finalLength() const;

    std::string _finalText;
    double _timer = 0;
    double _waitTimer = 0;
    int32_t _length = 0;
    bool _typing = false;
    bool _erasing = false;
    bool _waiting = false;
    double _cursorTimer = 0;
    bool _typingVariation = false;
    double _typeVarPercent = 0.5;
    std::shared_ptr<VxSound> _sound;
};

}  // namespace vx
