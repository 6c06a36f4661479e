#pragma once

namespace game {
class PlayState;
}

namespace game::stages {

// Each sets `curStage` and the camera's rest zoom where the stage has one, makes its
// scenery in drawing order, adds it to the screen and keeps the event objects.
void buildDefault(PlayState& state);
void buildSpooky(PlayState& state);
void buildKentHs(PlayState& state);
void buildKentHs2(PlayState& state);
void buildLimo(PlayState& state);
void buildMall(PlayState& state);
void buildMallEvil(PlayState& state);
void buildPhilly(PlayState& state);
void buildSchool(PlayState& state);
void buildSchoolEvil(PlayState& state);

}  // namespace game::stages
