#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/options/OptionCatagory.h"

namespace game {

// The options screen: the categories first, then the entries of the accepted one.
// Left and right change the selected value entry, or else the note offset. The
// settings are written to disk at the end of a frame in which one changed.
class OptionsMenu : public MusicBeatState {
public:
    explicit OptionsMenu(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "OptionsMenu"; }

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);

    int32_t curSelected = 0;
    std::vector<std::shared_ptr<OptionCatagory>> options;
    std::string currentDescription;
    std::shared_ptr<vx::VxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<OptionCatagory> currentSelectedCat;
    std::shared_ptr<vx::VxSprite> blackBorder;
    bool isCat = false;

    // The bottom line of the current options screen.
    static std::shared_ptr<vx::VxText> versionShit;

private:
    void showRows(const std::vector<std::string>& labels);
    void showCategories();
    std::shared_ptr<Option> selectedOption() const;
    std::string bottomLine() const;
    // Moves the note offset by the keys; true when it changed.
    bool changeOffset(bool shift);
    // Steps the selected value entry by the keys; true when it changed.
    bool stepValue(const std::shared_ptr<Option>& option, bool shift);
    bool acceptSelection();
};

}  // namespace game
