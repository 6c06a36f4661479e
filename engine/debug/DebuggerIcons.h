/*
 * Gives each debugger icon its own C++ type. A name in icon_resources holds the resource string,
 * the address of that array is the template argument of DebuggerIcon, and an alias of the same
 * name in vx::debug is the resulting class. Building an icon hands the class's current
 * resourceName to VxEmbeddedBitmap. That string is separate for each alias and can be changed, so
 * a new value affects only icons of that type built later. A new icon needs three entries: the
 * array, the alias and a line in kAllIconResources, and the compiler does not notice when the last
 * is left out.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/input/VxEmbeddedBitmap.h"

namespace vx::debug {

// One of the debugger's built-in icons: a bitmap filled from its embedded PNG. The
// size arguments have no effect; the bitmap takes the image's size.
template <const char* Resource>
class DebuggerIcon : public VxEmbeddedBitmap {
public:
    // The embedded resource that icons made from now on are read from.
    static inline std::string resourceName = Resource;
    // The two unnamed ints only hold their places in the argument list: GraphicLog(16, 16) and
    // GraphicLog() pass the same values to the base. To change transparent, a caller must still
    // fill both, as in GraphicLog(0, 0, false). The name is read from resourceName at the moment
    // of construction, not from the template argument. As a static member of a template,
    // resourceName has no fixed place in the start-up order, so icons should not be built by the
    // initialisers of other static objects.
    explicit DebuggerIcon(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName.c_str(), transparent, fillColor) {}
};

namespace icon_resources {
// These must stay named arrays, since a string literal cannot be a template argument for a const
// char* parameter. Being inline, each has one address in the whole program, so every source file
// that includes this header means the same DebuggerIcon type and shares its resourceName. The
// nested namespace is needed too: the aliases below reuse these names, and a variable and a type
// alias cannot share a name in one scope.
inline constexpr char GraphicArrowLeft[] = "__ASSET__:bitmap_vx_system_debug_GraphicArrowLeft";
inline constexpr char GraphicArrowRight[] = "__ASSET__:bitmap_vx_system_debug_GraphicArrowRight";
inline constexpr char GraphicBitmapLog[] = "__ASSET__:bitmap_vx_system_debug_GraphicBitmapLog";
inline constexpr char GraphicCloseButton[] = "__ASSET__:bitmap_vx_system_debug_GraphicCloseButton";
inline constexpr char GraphicConsole[] = "__ASSET__:bitmap_vx_system_debug_GraphicConsole";
inline constexpr char GraphicInteractive[] = "__ASSET__:bitmap_vx_system_debug_GraphicInteractive";
inline constexpr char GraphicLog[] = "__ASSET__:bitmap_vx_system_debug_GraphicLog";
inline constexpr char GraphicStats[] = "__ASSET__:bitmap_vx_system_debug_GraphicStats";
inline constexpr char GraphicWatch[] = "__ASSET__:bitmap_vx_system_debug_GraphicWatch";
// From here some strings carry a double underscore before an inner part, here "__VxDebugger_",
// where the ones above have a single one. The strings are passed on unchanged, so keep the
// underscores exactly.
inline constexpr char GraphicDrawDebug[] = "__ASSET__:bitmap_vx_system_debug__VxDebugger_GraphicDrawDebug";
inline constexpr char GraphicVx[] = "__ASSET__:bitmap_vx_system_debug__VxDebugger_GraphicVx";
inline constexpr char GraphicWindowHandle[] = "__ASSET__:bitmap_vx_system_debug__Window_GraphicWindowHandle";
inline constexpr char GraphicCursorCross[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools_GraphicCursorCross";
inline constexpr char GraphicEraserTool[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Eraser_GraphicEraserTool";
inline constexpr char GraphicMoverTool[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Mover_GraphicMoverTool";
// The five cursor strings differ only in their endings, and ScaleX is also the start of ScaleXY,
// so compare whole strings rather than prefixes.
inline constexpr char GraphicTransformCursorDefault[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformCursorDefault";
inline constexpr char GraphicTransformCursorRotate[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformCursorRotate";
inline constexpr char GraphicTransformCursorScaleX[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleX";
inline constexpr char GraphicTransformCursorScaleY[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleY";
inline constexpr char GraphicTransformCursorScaleXY[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleXY";
inline constexpr char GraphicTransformTool[] = "__ASSET__:bitmap_vx_system_debug_interaction_tools__Transform_GraphicTransformTool";
// Here the last part of the string is again the constant's own name, as in all the entries above.
inline constexpr char GraphicMaximizeButton[] = "__ASSET__:bitmap_vx_system_debug_stats__Stats_GraphicMaximizeButton";
inline constexpr char GraphicMinimizeButton[] = "__ASSET__:bitmap_vx_system_debug_stats__Stats_GraphicMinimizeButton";
}  // namespace icon_resources

using GraphicArrowLeft = DebuggerIcon<icon_resources::GraphicArrowLeft>;
using GraphicArrowRight = DebuggerIcon<icon_resources::GraphicArrowRight>;
using GraphicBitmapLog = DebuggerIcon<icon_resources::GraphicBitmapLog>;
using GraphicCloseButton = DebuggerIcon<icon_resources::GraphicCloseButton>;
using GraphicConsole = DebuggerIcon<icon_resources::GraphicConsole>;
using GraphicInteractive = DebuggerIcon<icon_resources::GraphicInteractive>;
using GraphicLog = DebuggerIcon<icon_resources::GraphicLog>;
using GraphicStats = DebuggerIcon<icon_resources::GraphicStats>;
using GraphicWatch = DebuggerIcon<icon_resources::GraphicWatch>;
using GraphicDrawDebug = DebuggerIcon<icon_resources::GraphicDrawDebug>;
using GraphicVx = DebuggerIcon<icon_resources::GraphicVx>;
using GraphicWindowHandle = DebuggerIcon<icon_resources::GraphicWindowHandle>;
using GraphicCursorCross = DebuggerIcon<icon_resources::GraphicCursorCross>;
using GraphicEraserTool = DebuggerIcon<icon_resources::GraphicEraserTool>;
using GraphicMoverTool = DebuggerIcon<icon_resources::GraphicMoverTool>;
using GraphicTransformCursorDefault = DebuggerIcon<icon_resources::GraphicTransformCursorDefault>;
using GraphicTransformCursorRotate = DebuggerIcon<icon_resources::GraphicTransformCursorRotate>;
using GraphicTransformCursorScaleX = DebuggerIcon<icon_resources::GraphicTransformCursorScaleX>;
using GraphicTransformCursorScaleY = DebuggerIcon<icon_resources::GraphicTransformCursorScaleY>;
using GraphicTransformCursorScaleXY = DebuggerIcon<icon_resources::GraphicTransformCursorScaleXY>;
using GraphicTransformTool = DebuggerIcon<icon_resources::GraphicTransformTool>;
using GraphicMaximizeButton = DebuggerIcon<icon_resources::GraphicMaximizeButton>;
using GraphicMinimizeButton = DebuggerIcon<icon_resources::GraphicMinimizeButton>;

// Every icon resource, for checks that all are present.
inline constexpr const char* kAllIconResources[] = {
    icon_resources::GraphicArrowLeft,
    icon_resources::GraphicArrowRight,
    icon_resources::GraphicBitmapLog,
    icon_resources::GraphicCloseButton,
    icon_resources::GraphicConsole,
    icon_resources::GraphicInteractive,
    icon_resources::GraphicLog,
    icon_resources::GraphicStats,
    icon_resources::GraphicWatch,
    icon_resources::GraphicDrawDebug,
    icon_resources::GraphicVx,
    icon_resources::GraphicWindowHandle,
    icon_resources::GraphicCursorCross,
    icon_resources::GraphicEraserTool,
    icon_resources::GraphicMoverTool,
    icon_resources::GraphicTransformCursorDefault,
    icon_resources::GraphicTransformCursorRotate,
    icon_resources::GraphicTransformCursorScaleX,
    icon_resources::GraphicTransformCursorScaleY,
    icon_resources::GraphicTransformCursorScaleXY,
    icon_resources::GraphicTransformTool,
    icon_resources::GraphicMaximizeButton,
    icon_resources::GraphicMinimizeButton,
};

}  // namespace vx::debug
