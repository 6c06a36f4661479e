#pragma once
#include <exception>
#include <functional>
#include <string>

namespace game {

// What a script-owned object keeps besides its type: what it is to the script, where its
// failure goes, and whether it failed (it is then no longer updated or drawn).
class ScriptOwnership {
public:
    // "the sprite \"name\"" and the like, for the failure's message.
    std::string description;
    // Called once, with the failure's message.
    std::function<void(const std::string&)> onFailure;

protected:
    // Runs `body` unless an earlier run failed; a failure goes to onFailure.
    template <class Body>
    void guardedRun(const char* doing, Body&& body) {
        if (failed_) return;
        try {
            body();
        } catch (const std::exception& e) {
            failed(doing, e.what());
        } catch (...) {
            failed(doing, "an unknown error");
        }
    }

private:
    void failed(const char* doing, const std::string& what);

    bool failed_ = false;
};

// An object a script made or changed (a sprite, a character) that the song screen updates
// and draws among its own members: a failure in its update or draw is the script's failure,
// never the game's.
template <class Base>
class ScriptOwned final : public Base, public ScriptOwnership {
public:
    using Base::Base;

    void update(double elapsed) override {
        guardedRun("updating", [&] { Base::update(elapsed); });
    }
    void draw() override {
        guardedRun("drawing", [&] { Base::draw(); });
    }
};

}  // namespace game
