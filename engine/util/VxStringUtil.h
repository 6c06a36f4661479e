#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/LabelValuePair.h"
#include "platform/runtime/Dynamic.h"

namespace platform {
class BitmapData;
class Object;
}  // namespace platform

namespace vx {

// Text helpers: display formats, class names, debug texts, number lists, CSV and URLs.
struct VxStringUtil {
    // Decimals of the numbers in debug texts; the debugger front end changes it.
    static inline int debuggerPrecision = 3;

    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    // Non-finite seconds show as 0.
    static std::string formatTime(double seconds, bool showMS = false);
    static std::string formatArray(const platform::Dynamic& anyArray);
    static std::string formatStringMap(const platform::Dynamic& map);
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string formatBytes(double bytes, int precision = 2);

    // "::" becomes "."; `simple` keeps only the part after the last ".".
    static std::optional<std::string> formatPackage(std::optional<std::string_view> name, bool simple);
    // The object's registered class name, dotted in full unless `simple`; none for null.
    static std::optional<std::string> getClassName(const platform::Object* obj, bool simple = false);
    static bool sameClassName(const platform::Object* a, const platform::Object* b, bool simple = true);

    // "(label: value | ...)"; numbers rounded to debuggerPrecision. Puts every pair back.
    static std::string getDebugString(const std::vector<std::shared_ptr<LabelValuePair>>& pairs);

    static std::string getHost(std::string_view url);
    static std::string getDomain(std::string_view url);

    static std::string htmlFormat(std::string_view text, int size = 12,
                                  std::optional<std::string_view> color = std::nullopt, bool bold = false,
                                  bool italic = false, bool underlined = false);

    // One CSV row per pixel row: 1 for black (0 with invert), or the index in the colour map,
    // whose entries are reduced to RGB in place. Empty text without a bitmap.
    static std::string bitmapToCSV(const std::shared_ptr<platform::BitmapData>& bitmap, bool invert = false,
                                   int scale = 1, std::vector<uint32_t>* colorMap = nullptr);
    // bitmapToCSV of the image asset `id`; empty text when no such image exists.
    static std::string imageToCSV(std::string_view id, bool invert = false, int scale = 1,
                                  std::vector<uint32_t>* colorMap = nullptr);
    static std::string arrayToCSV(const std::vector<int>& data, int width, bool invert = false);

    static std::string filterDigits(std::string_view input);
    // Split at ","; each field read as an int (0 when unreadable) or a double (NaN). None for empty text.
    static std::optional<std::vector<int>> toIntArray(std::optional<std::string_view> data);
    static std::optional<std::vector<double>> toFloatArray(std::optional<std::string_view> data);

    static bool isNullOrEmpty(std::optional<std::string_view> str) { return !str || str->empty(); }
    static bool contains(std::optional<std::string_view> s, std::string_view str);
    static std::string remove(std::string_view s, std::string_view part);
    static std::string insert(std::string_view s, int pos, std::string_view insertion);
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
};

}  // namespace vx
