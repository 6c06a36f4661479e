/*
 * Formats times, lists, money and byte sizes as display text. Each method stands alone and keeps
 * no state; numbers become text through numberText. The two list methods give an empty string for
 * a value of the wrong kind.
 */
#include <cmath>
#include <cstdlib>

#include "engine/util/VxRoundDecimal.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"

namespace vx {

using platform::numberText;
using platform::toInt32;

std::string VxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // Subtracting as doubles avoids 32-bit overflow, and the absolute value makes the order of the
    // arguments irrelevant: 0 and 1500 give "1.5s".
    double diff = std::fabs(double(endTicks) - double(startTicks));
    return numberText(diff / 1000) + "s";
}

std::string VxStringUtil::formatTime(double seconds, bool showMS) {
    if (!std::isfinite(seconds)) seconds = 0;  // shown as 0 rather than a wrapped Int
    // Minutes are not folded into hours, so 3600 gives "60:00". With showMS, 125.5 gives
    // "2:05.50".
    std::string text = numberText(toInt32(seconds / 60)) + ":";
    int32_t whole = toInt32(seconds);
    int32_t s = platform::intMod(whole, 60);
    if (s < 10) text += "0";
    text += numberText(s);
    if (showMS) {
        text += ".";
        // Despite the flag's name, the fraction is shown in hundredths, cut off rather than
        // rounded.
        int32_t hundredths = toInt32((seconds - whole) * 100);
        if (hundredths < 10) text += "0";
        text += numberText(hundredths);
    }
    return text;
}

std::string VxStringUtil::formatArray(const platform::Dynamic& anyArray) {
    std::string text;
    if (!anyArray.isArray()) return text;
    for (std::size_t i = 0; i < anyArray.size(); ++i) {
        if (i > 0) text += ", ";
        text += anyArray.at(i).asString();
    }
    return text;
}

std::string VxStringUtil::formatStringMap(const platform::Dynamic& map) {
    std::string text;
    if (!map.hasMembers()) return text;
    bool first = true;
    // Lists the keys only; the values are not shown.
    for (const auto& key : map.membersRef()->keys()) {
        if (!first) text += ", ";
        text += key;
        first = false;
    }
    return text;
}

std::string VxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    bool negative = amount < 0;
    double a = std::fabs(amount);
    double whole = std::floor(a);
    std::string text;
    std::string comma;
    while (whole > 0) {
        // The separator stays empty for the first, lowest group, so nothing trails the number.
        if (!text.empty() && comma.empty()) comma = englishStyle ? "," : ".";
        double part = whole - std::floor(whole / 1000) * 1000;
        whole = std::floor(whole / 1000);
        std::string zeroes;
        // Groups with more digits to their left are padded to three: 1005 gives part 5, padded to
        // "005", then "1,005".
        if (whole > 0) {
            if (part < 100) zeroes += "0";
            if (part < 10) zeroes += "0";
        }
        text = zeroes + numberText(part) + comma + text;
    }
    if (text.empty()) text = "0";
    if (showDecimal) {
        // Cents are cut off, not rounded: 1.999 gives 199 - 100 = 99.
        double cents = std::floor(a * 100) - std::floor(a) * 100;
        text += englishStyle ? "." : ",";
        if (cents < 10) text += "0";
        text += numberText(cents);
    }
    return negative ? "-" + text : text;
}

std::string VxStringUtil::formatBytes(double bytes, int precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
    while (bytes >= 1024 && unit < std::size(units) - 1) {
        // This is 1/1024, a power of two. 1536 becomes 1.5 and moves to kB; the loop stops at PB
        // however large the value.
        bytes *= 0.0009765625;
        ++unit;
    }
    return numberText(roundDecimal(bytes, precision)) + units[unit];
}

}  // namespace vx
