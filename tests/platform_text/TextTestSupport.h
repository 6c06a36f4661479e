#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace textTest {

inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Every test starts with no registered font and the working directory as asset root.
class FontReset : public ::testing::Test {
protected:
    void SetUp() override { platform::FontLibrary::reset(); }
    void TearDown() override { platform::FontLibrary::reset(); }
};

// A field in the device sans at a given size, no wrapping, box 100 x 100.
inline std::shared_ptr<platform::TextField> sansField(const std::string& text, double size = 12) {
    auto f = std::make_shared<platform::TextField>();
    f->setDefaultTextFormat(platform::TextFormat("_sans", size, 0x000000u));
    f->setText(text);
    return f;
}

// The characters of every laid-out line (UTF-8 text assumed ASCII).
inline std::vector<std::string> lineTexts(const platform::TextField& f) {
    std::vector<std::string> out;
    for (const auto& line : f.layout().lines) out.push_back(f.text().substr(line.begin, line.end - line.begin));
    return out;
}

}  // namespace textTest
