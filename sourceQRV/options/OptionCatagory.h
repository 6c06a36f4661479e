#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sourceQRV/options/Option.h"

namespace game {

// A titled group of options entries, in screen order. The entry list is shared with
// whoever made the category.
class OptionCatagory {
public:
    using Options = std::shared_ptr<std::vector<std::shared_ptr<Option>>>;

    OptionCatagory(std::string name, Options options);

    const std::string& getName() const { return _name; }
    const Options& getOptions() const { return _options; }
    void addOption(std::shared_ptr<Option> option);
    // Removes the first occurrence of `option`, if any.
    void removeOption(const std::shared_ptr<Option>& option);

private:
    Options _options = std::make_shared<std::vector<std::shared_ptr<Option>>>();
    std::string _name = "New Catagory";
};

}  // namespace game
