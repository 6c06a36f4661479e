#pragma once

namespace vx {

// Registers VxBar for by-name access once ("value", "percent", "numDivisions", "min",
// "max", ...); the value and percent go through their setters. Later calls do nothing.
void registerBarClass();

}  // namespace vx
