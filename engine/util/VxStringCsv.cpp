/*
 * Turns bitmaps and flat integer arrays into CSV text for grids of numbers. imageToCSV looks up an
 * asset and passes it to bitmapToCSV, which may enlarge it first; arrayToCSV works on the data
 * directly. Both writers send their values through CsvWriter, calling beginRow, then value for
 * each cell, then endRow.
 */
#include <algorithm>

#include "engine/util/VxStringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {
// Rows of values joined by ", ", rows separated by "\n".
class CsvWriter {
public:
    void value(int v) {
        if (!rowEmpty_) text_ += ", ";
        text_ += std::to_string(v);
        rowEmpty_ = false;
    }
    void endRow() {
        rows_++;
        rowEmpty_ = true;
    }
    void beginRow() {
        // The line break goes before each row but the first, so the text has no trailing newline.
        if (rows_ > 0) text_ += "\n";
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    int rows_ = 0;
    bool rowEmpty_ = true;
};

std::shared_ptr<platform::BitmapData> scaled(const platform::BitmapData& src, int scale) {
    auto out = platform::BitmapData::create(src.width() * scale, src.height() * scale);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            uint32_t rgb = src.getPixel(x, y);
            // Each source pixel fills a scale by scale square: at scale 2, pixel (3, 1) covers x 6
            // to 7 and y 2 to 3.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) out->setPixel(x * scale + dx, y * scale + dy, rgb);
        }
    return out;
}
}  // namespace

std::string VxStringUtil::imageToCSV(std::string_view id, bool invert, int scale, std::vector<uint32_t>* colorMap) {
    // An id that is not an image asset gives a null bitmap, and so an empty string.
    auto bitmap = platform::Assets::exists(id, platform::AssetType::IMAGE) ? platform::Assets::getBitmapData(id, false)
                                                                           : nullptr;
    return bitmapToCSV(bitmap, invert, scale, colorMap);
}

std::string VxStringUtil::bitmapToCSV(const std::shared_ptr<platform::BitmapData>& bitmap, bool invert, int scale,
                                      std::vector<uint32_t>* colorMap) {
    if (!bitmap) return "";
    auto source = scale >= 2 ? scaled(*bitmap, scale) : bitmap;
    if (colorMap)
        for (uint32_t& entry : *colorMap) entry &= 0xFFFFFF;
    CsvWriter csv;
    for (int y = 0; y < source->height(); ++y) {
        csv.beginRow();
        for (int x = 0; x < source->width(); ++x) {
            uint32_t p = source->getPixel(x, y);
            if (colorMap) {
                auto it = std::find(colorMap->begin(), colorMap->end(), p);
                // Writes the index of the first matching color, or -1 when there is none; invert
                // plays no part here.
                csv.value(it == colorMap->end() ? -1 : static_cast<int>(it - colorMap->begin()));
            } else {
                // Black gives 1 and other colors 0; invert swaps the two.
                csv.value((p == 0) != invert ? 1 : 0);
            }
        }
        csv.endRow();
    }
    return csv.take();
}

std::string VxStringUtil::arrayToCSV(const std::vector<int>& data, int width, bool invert) {
    if (width <= 0) return "";
    // A last incomplete row is dropped: 10 values at width 4 give 2 rows and leave out the final
    // 2, which keeps the index below within the data.
    int rows = platform::toInt32(double(data.size()) / width);
    CsvWriter csv;
    for (int r = 0; r < rows; ++r) {
        csv.beginRow();
        for (int c = 0; c < width; ++c) {
            int v = data[static_cast<std::size_t>(r * width + c)];
            // Only 0 and 1 are swapped; a value such as 5 passes unchanged.
            if (invert && (v == 0 || v == 1)) v = 1 - v;
            csv.value(v);
        }
        csv.endRow();
    }
    return csv.take();
}

}  // namespace vx
