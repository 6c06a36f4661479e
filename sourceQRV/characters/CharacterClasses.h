#pragma once

namespace game {

// Registers the singers, icons, dancers and the wiggle effect for creation and field
// access by name: "Character", "Boyfriend", "HealthIcon", "BackgroundDancer",
// "BackgroundGirls", "WiggleEffect", "WiggleShader" (and the "WiggleEffectType" names).
// Later calls do nothing.
void registerCharacterClasses();

}  // namespace game
