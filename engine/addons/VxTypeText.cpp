/*
 * Reveals a text step by step and takes it away again. Starting, erasing and skipping mainly set
 * flags and the count _length; update turns them into what is shown. It feeds _timer, lets advance
 * convert it into a new count, builds helperString from the prefix and the first _length
 * characters of _finalText, and passes it to set_text when it differs from the shown text. In that
 * same step onComplete or onErased closes the phase, and with autoErase a wait measured by
 * _waitTimer leads from typing to erasing.
 */
#include "engine/addons/VxTypeText.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/VxTypeTextSound.h"
#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/util/VxUnicodeUtil.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"

namespace vx {

std::string VxTypeText::helperString;

// The base class gets an empty string, so nothing shows until typing begins; the text itself waits
// in _finalText.
VxTypeText::VxTypeText(double x, double y, int width, const std::string& text, int size, bool embeddedFont)
    : VxText(x, y, width, std::string(), size, embeddedFont), _finalText(text) {}

int32_t VxTypeText::finalLength() const { return VxUnicodeUtil::uLength(_finalText); }

void VxTypeText::start(std::optional<double> Delay, bool forceRestart, bool AutoErase,
                       std::optional<std::vector<int32_t>> SkipKeys, Callback callback) {
    if (Delay) delay = *Delay;
    _typing = true;
    _erasing = paused = _waiting = false;
    // Without a forced restart the count stays, and typing goes on after the characters already
    // shown.
    if (forceRestart) {
        set_text("");
        _length = 0;
    }
    autoErase = AutoErase;
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    completeCallback = std::move(callback);
    insertBreakLines();
    if (useDefaultSound) loadDefaultSound();
}

void VxTypeText::erase(std::optional<double> EraseDelay, bool forceRestart,
                       std::optional<std::vector<int32_t>> SkipKeys, Callback callback) {
    _erasing = true;
    _typing = paused = _waiting = false;
    if (EraseDelay) eraseDelay = *EraseDelay;
    if (forceRestart) {
        _length = finalLength();
        set_text(_finalText);
    }
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    eraseCallback = std::move(callback);
    if (useDefaultSound) loadDefaultSound();
}

void VxTypeText::resetText(std::string value) {
    set_text("");
    _finalText = std::move(value);
    _typing = _erasing = paused = _waiting = false;
    _length = 0;
}

void VxTypeText::setTypingVariation(double amount, bool on) {
    _typingVariation = on;
    _typeVarPercent = std::clamp(amount, 0.0, 1.0);
}

// When update calls this, the string is not built yet, so the jump shows at once; a call from
// elsewhere shows at the next update.
void VxTypeText::skip() {
    if (_erasing || _waiting) {
        _length = 0;
        _waiting = false;
    } else if (_typing) {
        _length = finalLength();
    }
}

VxText& VxTypeText::applyMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules) {
    VxText::applyMarkup(input, rules);
    resetText(text);
    return *this;
}

// A blank becomes a line break where the field wraps the line after it: the one blank
// whose change keeps the count of lines. One layout of the whole text finds them all.
void VxTypeText::insertBreakLines() {
    if (!textField) return;
    // The field itself does the layout, so the shown text is replaced for a moment and put back at
    // the end.
    const std::string saved = text;
    const std::string whole = prefix + _finalText;
    set_text(whole);
    const auto starts = platform::utf8::starts(whole, platform::kMaxLaidChars);
    const auto& lines = textField->layout().lines;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        // The character before a wrapped line is looked up as a byte offset. With the prefix "> "
        // and the text "ab cd" wrapped before "cd", the offset is 4 in the whole and 4 - 2 = 2 in
        // _finalText. One byte replaces one byte, so the count of typed characters stays valid.
        const std::size_t at = starts[static_cast<std::size_t>(lines[k].begin) - 1];
        if (at > prefix.size() && whole[at] == ' ') _finalText[at - prefix.size()] = '\n';
    }
    set_text(saved);
}

void VxTypeText::update(double elapsed) {
    if (!skipKeys.empty() && VxG::keys && VxG::keys->anyJustPressed(skipKeys)) skip();

    bool runTimer = !paused;
    // When the wait ends here, runTimer stays true and this update's time already counts towards
    // the first erasing step.
    if (_waiting && !paused) {
        _waitTimer -= elapsed;
        if (_waitTimer <= 0) {
            _erasing = true;
            _waiting = false;
        } else {
            runTimer = false;
        }
    }
    const int32_t total = finalLength();
    if (runTimer && ((_typing && _length < total) || (_erasing && _length > 0))) _timer += elapsed;

    if ((_typing || _erasing) && advance()) {
        const double step = _typing ? delay : eraseDelay;
        // The timer restarts at a random value around 0: a step of 0.1 with 0.5 variation gives
        // -0.025 to 0.025, so the next step comes after 0.075 to 0.125.
        if (_typingVariation)
            _timer = VxG::random->float_(-step * _typeVarPercent / 2, step * _typeVarPercent / 2);
        else  // by the typing delay in both directions
            _timer = delay > 0 ? std::fmod(_timer, delay) : 0;
        playStepSound();
    }

    helperString = prefix + VxUnicodeUtil::uSub(_finalText, 0, _length);
    if (showCursor) appendCursor(elapsed);

    if (helperString != text) {
        set_text(helperString);
        if (_length >= total && _typing && !_waiting && !_erasing) onComplete();
        if (_length == 0 && _erasing && !_typing && !_waiting) onErased();
    }
    VxText::update(elapsed);
}

bool VxTypeText::advance() {
    const int32_t total = finalLength();
    if (_typing) {
        if (delay <= 0) {
            if (_length >= total) return false;
            _length = total;
            return true;
        }
        if (_timer < delay) return false;
        // A slow update may cover several delays: with a delay of 0.05 and _timer at 0.12 two
        // characters are added, and update keeps the remaining 0.02.
        _length = platform::toInt32(std::min<double>(total, _length + std::floor(_timer / delay)));
        return true;
    }
    if (eraseDelay <= 0) {
        if (_length <= 0) return false;
        _length = 0;
        return true;
    }
    if (_timer < eraseDelay) return false;
    _length = platform::toInt32(std::max<double>(0, _length - std::floor(_timer / eraseDelay)));
    return true;
}

void VxTypeText::playStepSound() {
    if (useDefaultSound) {
        if (_sound) _sound->play(!finishSounds);
        return;
    }
    if (sounds.empty()) return;
    if (!finishSounds) stopSounds();
    auto pick = VxG::random ? VxG::random->getObject(sounds) : std::optional(sounds.front());
    if (pick && *pick) (*pick)->play(!finishSounds);
}

void VxTypeText::stopSounds() {
    for (const auto& sound : sounds)
        if (sound) sound->stop();
}

void VxTypeText::appendCursor(double elapsed) {
    _cursorTimer += elapsed;
    // helperString still holds just the prefix and the typed part, so its length is the index of
    // the next character.
    const auto next = VxUnicodeUtil::uCharCodeAt(prefix + _finalText, VxUnicodeUtil::uLength(helperString));
    if (_cursorTimer > cursorBlinkSpeed / 2 && next != uint32_t('\n'))
        helperString += VxUnicodeUtil::uSub(cursorCharacter, 0, 1);
    // With a blink speed of 0.5 the cursor is added while the timer is above 0.25, then the period
    // starts again.
    if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
}

void VxTypeText::onComplete() {
    _timer = 0;
    _typing = false;
    if (useDefaultSound) {
        if (_sound) _sound->stop();
    } else {
        stopSounds();
    }
    // A copy is called, because the callback may replace or clear completeCallback while it runs.
    if (auto callback = completeCallback) callback();
    if (!autoErase) return;
    if (waitTime <= 0) {
        _erasing = true;
    } else {
        _waitTimer = waitTime;
        _waiting = true;
    }
}

void VxTypeText::onErased() {
    _timer = 0;
    // Cleared before the callback, so an erase started from there is not undone.
    _erasing = false;
    if (auto callback = eraseCallback) callback();
}

void VxTypeText::loadDefaultSound() {
    if (!VxG::sound) return;
    _sound = VxG::sound->load(TypeSound::create());
}

// The typing stops and its callbacks go, so a later step never types into the destroyed
// field; the last click ends with the text rather than staying listed until the switch.
void VxTypeText::destroy() {
    if (_sound && VxG::sound) VxG::sound->destroySound(_sound);
    _sound = nullptr;
    sounds.clear();
    completeCallback = nullptr;
    eraseCallback = nullptr;
    _typing = _erasing = _waiting = false;
    VxText::destroy();
}

}  // namespace vx
