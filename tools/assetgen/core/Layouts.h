#pragma once

namespace assetgen {

// The engine's three built-in layout documents (no screen loads them).
extern const char* const kDefaultsLayout;
extern const char* const kPopupLayout;
extern const char* const kLoadingScreenLayout;

}  // namespace assetgen
