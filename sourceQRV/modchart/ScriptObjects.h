#pragma once
#include <cstddef>
#include <memory>
#include <vector>

struct lua_State;

namespace vx {
class VxGraphic;
class VxSprite;
class VxTweenManager;
}  // namespace vx

namespace game {

// What a script made on the game's side, held to its budget (ScriptBudget): the sprites it
// made and their pixels, counted until a sprite is gone and its graphic has left the cache,
// and the tweens it started, which run on a manager of their own so that their failures are
// the script's.
class ScriptObjects {
public:
    ScriptObjects();
    ~ScriptObjects();

    // Fails the script through `L` when one more sprite of `bytes` pixels passes the budget.
    void admitSprite(lua_State* L, std::size_t bytes);
    void addSprite(const std::shared_ptr<vx::VxSprite>& sprite, std::size_t bytes);
    // The manager for one more tween; fails the script when the tween budget is spent.
    std::shared_ptr<vx::VxTweenManager> tweenManager(lua_State* L);
    // Gives back the graphics of sprites gone since, then steps the script's tweens and runs
    // their callbacks; throws what they throw.
    void step(double elapsed);
    // Drops every tween (without callbacks).
    void stop();

    std::size_t liveSprites();
    std::size_t liveSpriteBytes();

private:
    struct Made {
        std::weak_ptr<vx::VxSprite> sprite;
        std::weak_ptr<vx::VxGraphic> graphic;
        std::size_t bytes = 0;
    };

    // Evicts the unused graphic of every sprite gone and stops counting it once its pixels
    // are given back.
    void forgetReleasedSprites();

    std::vector<Made> sprites_;
    std::shared_ptr<vx::VxTweenManager> tweens_;
};

}  // namespace game
