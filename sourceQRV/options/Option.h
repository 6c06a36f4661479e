#pragma once
#include <memory>
#include <string>
#include <utility>

namespace game {

// Base of every options entry. Entries are made with Option::create<T>(...), which
// fills `display` from the entry's own updateDisplay once it is built.
class Option {
public:
    virtual ~Option() = default;

    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto option = std::make_shared<T>(std::forward<Args>(args)...);
        option->display = option->updateDisplay();
        return option;
    }

    std::string description;
    std::string display;
    bool acceptValues = false;

    // The base versions throw "stub!": entries override press and updateDisplay, and
    // value entries (acceptValues) also getValue, left and right.
    virtual std::string getValue();
    // True when the label changed (`display` already holds the new one).
    virtual bool press();
    virtual std::string updateDisplay();
    virtual bool left();
    virtual bool right();

    const std::string& getDisplay() const { return display; }
    const std::string& getDescription() const { return description; }
    bool getAccept() const { return acceptValues; }
};

}  // namespace game
