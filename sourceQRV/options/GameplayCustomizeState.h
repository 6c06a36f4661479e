#pragma once
#include <memory>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"

namespace game {

// Where the rating sprite appears in songs: the player drags it over a still stage
// with both singers and receptor rows; releasing it over the sprite stores its place
// ("changedHit", "changedHitX", "changedHitY"), written to disk when the screen is left.
// Back returns to the options menu.
class GameplayCustomizeState : public MusicBeatState {
public:
    using SpriteGroup = vx::VxTypedGroup<vx::VxSprite>;

    explicit GameplayCustomizeState(vx::TransitionData::Ptr transIn = nullptr,
                                    vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "GameplayCustomizeState"; }

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void destroy() override;
    // The four receptors of one side (0 the opponent, 1 the player).
    void generateStaticArrows(int player);

    double defaultX = 0;
    double defaultY = 0;
    std::shared_ptr<vx::VxSprite> background;
    std::shared_ptr<vx::VxSprite> curt;
    std::shared_ptr<vx::VxSprite> front;
    std::shared_ptr<vx::VxSprite> sick;
    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<Character> dad;
    std::shared_ptr<vx::VxSprite> strumLine;
    std::shared_ptr<SpriteGroup> strumLineNotes;
    std::shared_ptr<SpriteGroup> playerStrums;
    std::shared_ptr<vx::VxCamera> camHUD;

private:
    void dragRating();

    bool ratingStored_ = false;  // a release stored a place not yet written to disk
};

}  // namespace game
