// The menus' texts against the window: every title intro line, the main menu's version
// line, and every options entry with its description. Screenshots go into
// the build folder (bin/menu-shots) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/VxG.h"
#include "engine/text/VxText.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_options/OptionsShotFixture.h"

namespace game::test {
namespace {

class MenuTextShots : public OptionsScreenshotTest {
protected:
    // Every letter of a row that shows in the window's height lies within its width.
    static void expectRowFits(Alphabet& row) {
        for (const auto& letter : *row.group->members) {
            if (!letter) continue;
            const Box box = frameBox(*letter);
            if (box.bottom <= 0 || box.top >= kH) continue;
            EXPECT_TRUE(box.left >= -1 && box.right <= kW + 1) << "\"" << row.text << "\" leaves the window at " << box;
        }
    }
    static void expectTextFits(vx::VxText& text) {
        const Box box = frameBox(text);
        EXPECT_TRUE(box.within(kW, kH)) << "\"" << text.text << "\" leaves the window at " << box;
    }

};

TEST_F(MenuTextShots, EveryTitleIntroLineFits) {
    auto title = start(std::make_shared<TitleState>());
    ASSERT_TRUE(title);
    frames(70);  // the intro's text group exists
    ASSERT_TRUE(title->textGroup);
    const auto pairs = TitleState::getIntroTextShit();
    ASSERT_FALSE(pairs.empty());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        title->deleteCoolText();
        title->createCoolText(pairs[i]);
        frame();
        for (const auto& member : *title->textGroup->members)
            if (auto row = std::dynamic_pointer_cast<Alphabet>(member)) expectRowFits(*row);
        shoot("menu-shots/title-intro-" + std::to_string(i) + ".png");
    }
}

TEST_F(MenuTextShots, MainMenuVersionLineFits) {
    ASSERT_TRUE(start(std::make_shared<MainMenuState>()));
    frames(120);
    shoot("menu-shots/main-menu.png");
    int texts = 0;
    for (const auto& member : *vx::VxG::get_state()->members)
        if (auto text = std::dynamic_pointer_cast<vx::VxText>(member)) {
            expectTextFits(*text);
            ++texts;
        }
    EXPECT_GT(texts, 0);
}

// Every entry of every category selected in turn: every row in view fits the window at its
// letters' own size, and the bottom line (one line, as wide as its text, at the window's
// bottom less 18) shows each description whole.
TEST_F(MenuTextShots, EveryOptionsEntryAndDescriptionFits) {
    GameSave::set("accuracyMod", 1);   // "Accuracy Mode: Complex"
    GameSave::set("cpuStrums", false);  // "CPU Strums stay static"
    auto menu = startMenu();
    ASSERT_TRUE(menu);
    frames(150);  // the bottom line's entrance is over
    const int categories = int(menu->options.size());
    for (int c = 0; c < categories; ++c) {
        for (int i = 0; i < c; ++i) press(vx::VxKey::DOWN);
        press(vx::VxKey::ENTER);
        const auto& rows = *menu->grpControls->members;
        for (int entry = 0; entry < int(rows.size()); ++entry) {
            if (entry > 0) press(vx::VxKey::DOWN);
            frames(40);  // rows glide into place
            SCOPED_TRACE(menu->options[std::size_t(c)]->getName() + " row " + std::to_string(entry));
            for (const auto& row : rows) {
                if (!row) continue;
                expectRowFits(*row);
                for (const auto& letter : *row->group->members) {
                    if (letter) {
                        EXPECT_DOUBLE_EQ(letter->scale->x(), 1) << "\"" << row->text << "\" is shrunk to fit";
                    }
                }
            }
            auto& line = *OptionsMenu::versionShit;
            EXPECT_TRUE(line.get_autoSize()) << "the bottom line is as wide as its text";
            EXPECT_DOUBLE_EQ(line.y, kH - 18);
            EXPECT_LT(line.get_height(), 2 * 16) << "\"" << line.text << "\" takes more than one line";
            const Box ink = figureBox(line);
            EXPECT_TRUE(ink.within(kW, kH, 0)) << "\"" << line.text << "\" leaves the window at " << ink;
        }
        shoot("menu-shots/options-" + std::to_string(c) + ".png");
        press(vx::VxKey::ESCAPE);  // back to the categories
        frames(30);
    }
}

}  // namespace
}  // namespace game::test
