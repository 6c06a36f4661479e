#pragma once

namespace assetgen {

class Pack;

// Where the icon goes in the tree; the game reads it for its window.
inline constexpr const char* kAppIconFile = "assets/images/vexo-icon.png";

// Each generator writes one family of assets into the pack. main.cpp runs them in
// this order; the manifests come last because they list what the others wrote.
void generateEngineBuiltins(Pack& pack);  // engine images, sounds and the embedded table
void generateFonts(Pack& pack);
void generateTextLists(Pack& pack);
void generateMenus(Pack& pack);           // title, menus, letter sprites, icons of the menus
void generateNotesAndHud(Pack& pack);     // notes, receptors, ratings, countdown, health bar
void generateCharacters(Pack& pack);      // singer atlases and health icons
void generateStages(Pack& pack);
void generateDialogue(Pack& pack);
void generateMusicAndSounds(Pack& pack);
void generateSongs(Pack& pack);           // charts with their instrumentals and vocals
void generateVideos(Pack& pack);
void generateAppIcon(Pack& pack);         // the window's and the desktop entry's icon
void generateManifests(Pack& pack);
// flash-frames.txt beside the assets: the frames marked as flashes, one name a line.
void generateFlashList(Pack& pack);

}  // namespace assetgen
