#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

// A row or column of widgets inside a fixed width or height: shows the widgets from the
// scroll index on that fit, with previous and next buttons that tell how many are hidden.
// Made with VxSprite::create<VxUIList>(x, y, widgets, width, height, moreString, stacking, ...).
class VxUIList : public VxUIGroup {
public:
    static constexpr int STACK_HORIZONTAL = 0;
    static constexpr int STACK_VERTICAL = 1;
    // A UI button of either label type; the buttons the list makes itself have text labels.
    using Button = std::shared_ptr<VxSprite>;

    explicit VxUIList(double x = 0, double y = 0, std::vector<Member> widgets = {}, double width = 0,
                      double height = 0, std::string moreString = "<X> more...", int stacking = STACK_VERTICAL,
                      double spacing = 0, VxPoint::Ptr prevButtonOffset = nullptr,
                      VxPoint::Ptr nextButtonOffset = nullptr, Button prevButton = nullptr,
                      Button nextButton = nullptr);
    std::string className() const override { return "VxUIList"; }

    int scrollIndex = 0;
    int stacking = STACK_VERTICAL;
    double spacing = 0;
    VxPoint::Ptr prevButtonOffset, nextButtonOffset;
    Button prevButton, nextButton;
    std::string moreString;
    int amountPrevious = 0, amountNext = 0;
    bool _skipRefresh = true;

    // Adds and lays out; safeAdd adds only.
    Member add(const Member& widget);
    Member safeAdd(const Member& widget) { return VxUIGroup::add(widget); }
    void refreshList();
    void onClick(int step);
    std::string getMoreString(int n) const;

    int set_scrollIndex(int value);
    int set_stacking(int value);
    double set_spacing(double value);
    const std::string& set_moreString(const std::string& value);
    double set_width(double value) override;
    double set_height(double value) override;
    double get_width() const override { return listWidth_; }
    double get_height() const override { return listHeight_; }
    bool set_visible(bool value) override;
    void setSize(double w, double h) override;
    void destroy() override;

protected:
    void postConstruct() override;

private:
    Button makeScrollButton(int step);
    void placeButtons();
    void showButton(const Button& button, int amount);

    std::vector<Member> initialWidgets_;
    double initialWidth_, initialHeight_;
    double listWidth_ = 0, listHeight_ = 0;
};

}  // namespace vx
