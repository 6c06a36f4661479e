// The debugger's small icons, drawn as pixel patterns.
#include <initializer_list>
#include <string>

#include "tools/assetgen/core/EngineBitmaps.h"

namespace assetgen {

namespace {

// Rows of '.' (clear) and a letter per colour: 'w' white, 'k' black, 'W' the
// given tint, 'g' green, 'c' cyan, 'y' yellow, 'r' red, 'b' blue.
Image pattern(std::initializer_list<const char*> rows, uint32_t tint = 0xFFFFFFFF) {
    // The first row alone sets the width, so the list must hold at least one row and that row must
    // be as wide as the icon.
    const int h = int(rows.size()), w = int(std::string(*rows.begin()).size());
    auto img = blank(w, h);
    int y = 0;
    for (const char* row : rows) {
        // Stops at the width or at the row's terminating null, whichever comes first. In a
        // ten-wide icon a nine-character row leaves its last column clear, and an eleventh
        // character would be ignored.
        for (int x = 0; x < w && row[x]; ++x) {
            // Zero stands for "leave this pixel alone", which is what '.' and every letter without
            // a case fall through to.
            uint32_t c = 0;
            switch (row[x]) {
                case 'w': c = 0xFFFFFFFF; break;
                // The tint is a full ARGB value, so it must carry its own alpha; a tint of 0 would
                // draw nothing.
                case 'W': c = tint; break;
                // Alpha 0xA6 is 166 of 255, about 65 percent, so what lies under the icon shows
                // through.
                case 'k': c = 0xA6000000; break;
                // White at the same partial alpha as 'k'; the two sit side by side as light and
                // dark pairs in the window handle, so one of them stands out on either a dark or a
                // light background.
                case 'h': c = 0xA6FFFFFF; break;
                // This green and the four colours after it are the opaque values that
                // preloaderLogo() in EngineBitmaps.cpp uses, so a change of shade has to be made
                // in both places to keep the two logos alike.
                case 'g': c = 0xFF00B922; break;
                case 'c': c = 0xFF04CDFB; break;
                case 'y': c = 0xFFFFC132; break;
                case 'r': c = 0xFFF5274E; break;
                case 'b': c = 0xFF3B41FF; break;
                default: break;
            }
            // Skipped pixels keep the clear value that blank() gave them.
            if (c) img->setPixel32(x, y, c);
        }
        // Advances once per row, even for a row with nothing drawn, so blank rows keep their place
        // in the icon.
        ++y;
    }
    return img;
}

// The centre character of the middle row is '.', so the pixel where the arms would cross stays
// clear and the spot being pointed at can be seen. The outer rows and columns are clear too, which
// makes each arm four pixels long.
const char* const kCross11[] = {"...........", ".....w.....", ".....w.....", ".....w.....",
                                ".....w.....", ".wwww.wwww.", ".....w.....", ".....w.....",
                                ".....w.....", ".....w.....", "..........."};

// An initializer_list cannot be made from an array, so the rows are passed one by one; a row added
// to kCross11 must be added here as well. Each call draws a new image, so the two entries that use
// the cross do not share pixels.
Image cross11() {
    return pattern({kCross11[0], kCross11[1], kCross11[2], kCross11[3], kCross11[4], kCross11[5], kCross11[6],
                    kCross11[7], kCross11[8], kCross11[9], kCross11[10]});
}

}  // namespace

// Pairs each full resource name with a freshly drawn icon, in the order listed. The names are
// plain strings that nothing here checks, so a misspelt one still compiles and simply yields an
// entry under another name.
std::vector<std::pair<std::string, Image>> drawDebuggerIcons() {
    // Shared beginnings of the names below; the two stats buttons at the end of the list spell
    // theirs out in full because their path branches off after "debug.".
    const std::string debug = "vx.system.debug.", tools = "vx.system.debug.interaction.tools.";
    // Every icon takes its size from its own text: the close button is 8 x 8, GraphicVx 12 x 12
    // and the window handle 10 x 10. Adding or removing a row or a column therefore changes the
    // size of the bitmap. Only the watch and eraser icons contain 'W', so only they pass a tint.
    return {
        {debug + "GraphicArrowLeft",
         pattern({"...........", "......ww...", ".....www...", "....wwww...", "...wwwww...", "..wwwwww...",
                  "...wwwww...", "....wwww...", ".....www...", "......ww...", "..........."})},
        {debug + "GraphicArrowRight",
         pattern({"...........", "...ww......", "...www.....", "...wwww....", "...wwwww...", "...wwwwww..",
                  "...wwwww...", "...wwww....", "...www.....", "...ww......", "..........."})},
        {debug + "GraphicBitmapLog",
         pattern({"..........w", ".........ww", "........ww.", ".......ww..", "......ww...", ".....ww....",
                  "...www.....", "..wwww.....", ".wwww......", ".www.......", "w.........."})},
        {debug + "GraphicCloseButton",
         pattern({"w......w", ".w....w.", "..w..w..", "...ww...", "...ww...", "..w..w..", ".w....w.", "w......w"})},
        {debug + "GraphicConsole",
         pattern({"...........", ".w.........", "..w........", "...w.......", "....w......", "...w.......",
                  "..w........", ".w.....www.", "...........", "...........", "..........."})},
        {debug + "GraphicInteractive",
         pattern({"w..........", "ww.........", "w.w........", "w..w.......", "w...w......", "w....w.....",
                  "w..www.....", "w.w.w......", "ww..w......", "w....w.....", ".....w....."})},
        {debug + "GraphicLog",
         pattern({"...........", "wwwwwwwwwww", "...........", "wwwwwwwwwww", "...........", "wwwwwwwwwww",
                  "...........", "wwwwwwwwwww", "...........", "wwwwwwwwwww", "..........."})},
        {debug + "GraphicStats",
         pattern({"...........", "........ww.", "........ww.", "........ww.", "....ww..ww.", "....ww..ww.",
                  "....ww..ww.", "ww..ww..ww.", "ww..ww..ww.", "ww..ww..ww.", "..........."})},
        {debug + "GraphicWatch",
         pattern({"..WWWW.....", ".W....W....", "W......W...", "W......W...", "W......W...", "W......W...",
                  ".W....W....", "..WWWWWW...", "......WWW..", ".......WWW.", "........WW."},
                 0xFFFFFDFD)},
        {debug + "_VxDebugger.GraphicDrawDebug",
         pattern({"...wwwwwww.", "..w.....ww.", ".w.....w.w.", "wwwwwww..w.", "w.....w..w.", "w.....w..w.",
                  "w.....w..w.", "w.....w.w..", "w.....ww...", "wwwwwww....", "..........."})},
        {debug + "_VxDebugger.GraphicVx",
         pattern({"yyyyywwrrrrr", "yyyywwwwrrrr", "yyywwggwwrrr", "yywwggggwwrr", "wwwggggggwww", "wwggggggggww",
                  "wwggggggggww", "wwwggggggwww", "bbwwggggwwcc", "bbbwwggwwccc", "bbbbwwwwcccc", "bbbbbwwccccc"})},
        {debug + "_Window.GraphicWindowHandle",
         pattern({"..........", "........hk", "..........", "......hk..", "........hk", "....hk....", "......hk..",
                  "..hk....hk", "..........", ".........."})},
        {tools + "GraphicCursorCross", cross11()},
        {tools + "_Eraser.GraphicEraserTool",
         pattern({"...........", "......WWW..", ".....WWWWW.", "....WWWWWW.", "...WWWWWW..", "..W.WWWW...",
                  ".W...WW....", "W...WW.....", ".W.WW......", "..WW.......", "..........."},
                 0xFFF4F4F4)},
        {tools + "_Mover.GraphicMoverTool",
         pattern({".....w.....", "....www....", "...w.w.w...", ".....w.....", ".w...w...w.", "wwwwwwwwwww",
                  ".w...w...w.", ".....w.....", "...w.w.w...", "....www....", ".....w....."})},
        {tools + "_Transform.GraphicTransformCursorDefault", cross11()},
        {tools + "_Transform.GraphicTransformCursorRotate",
         pattern({"...wwww...", "..w....w..", ".w......w.", ".w.......", ".w........", ".w......w.", ".w.....www",
                  "..w...wwww", "...wwww...", ".........."})},
        {tools + "_Transform.GraphicTransformCursorScaleX",
         pattern({"..........", "..........", "..........", ".w......w.", "ww......ww", "wwwwwwwwww", "ww......ww",
                  ".w......w.", "..........", ".........."})},
        {tools + "_Transform.GraphicTransformCursorScaleY",
         pattern({"....ww....", "...wwww...", "....ww....", "....ww....", "....ww....", "....ww....", "....ww....",
                  "....ww....", "...wwww...", "....ww...."})},
        {tools + "_Transform.GraphicTransformCursorScaleXY",
         pattern({"wwww......", "www.......", "www.......", "w..w......", "....w.....", ".....w....", "......w..w",
                  ".......www", ".......www", "......wwww"})},
        {tools + "_Transform.GraphicTransformTool",
         pattern({"ww.......ww", "ww.......ww", "..wwwwwww..", "..w.....w..", "..w.....w..", "..w.....w..",
                  "..w.....w..", "..w.....w..", "..wwwwwww..", "ww.......ww", "ww.......ww"})},
        {"vx.system.debug.stats._Stats.GraphicMaximizeButton",
         pattern({"wwww..wwww", "ww......ww", "w.w....w.w", "w........w", "..........", "..........", "w........w",
                  "w.w....w.w", "ww......ww", "wwww..wwww"})},
        {"vx.system.debug.stats._Stats.GraphicMinimizeButton",
         pattern({"w.w....w.w", ".ww....ww.", "www....www", "..........", "..........", "..........", "..........",
                  "www....www", ".ww....ww.", "w.w....w.w"})},
    };
}

}  // namespace assetgen
