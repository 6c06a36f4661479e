/*
 * Edits a category's entry list in place, so whoever shares the list sees the change.
 */
#include "sourceQRV/options/OptionCatagory.h"

#include <algorithm>

namespace game {

// A null list is replaced by a new empty one, so the other methods can use _options unchecked.
OptionCatagory::OptionCatagory(std::string name, Options options)
    : _options(options ? std::move(options) : std::make_shared<std::vector<std::shared_ptr<Option>>>()),
      _name(std::move(name)) {}

void OptionCatagory::addOption(std::shared_ptr<Option> option) { _options->push_back(std::move(option)); }

void OptionCatagory::removeOption(const std::shared_ptr<Option>& option) {
    auto found = std::find(_options->begin(), _options->end(), option);
    if (found != _options->end()) _options->erase(found);
}

}  // namespace game
