/*
 * Holds fixed texts that let UI code refer to built-in images, slice rectangles and layouts by
 * constant instead of repeating literals. It has no behaviour of its own: the values are shared,
 * read-only strings, and a misspelt path still compiles.
 */
#pragma once
#include <string>

namespace vx {

// Ids of the built-in UI images and layouts, and the 9-slice rectangles of the button and tab tiles.
struct VxUIAssets {
    // As inline members these have one definition for the whole program, however many sources
    // include the header. They are std::string objects that may be built at start-up, so a global
    // object that reads them in its constructor should be defined after this header is included in
    // its source.
    static inline const std::string IMG_BUTTON = "vx/vx-ui/img/button.png";
    static inline const std::string IMG_BUTTON_ARROW_DOWN = "vx/vx-ui/img/button_arrow_down.png";
    static inline const std::string IMG_BUTTON_ARROW_LEFT = "vx/vx-ui/img/button_arrow_left.png";
    static inline const std::string IMG_BUTTON_ARROW_RIGHT = "vx/vx-ui/img/button_arrow_right.png";
    static inline const std::string IMG_BUTTON_ARROW_UP = "vx/vx-ui/img/button_arrow_up.png";
    static inline const std::string IMG_BUTTON_THIN = "vx/vx-ui/img/button_thin.png";
    static inline const std::string IMG_BUTTON_TOGGLE = "vx/vx-ui/img/button_toggle.png";
    static inline const std::string IMG_CHECK_MARK = "vx/vx-ui/img/check_mark.png";
    static inline const std::string IMG_CHECK_BOX = "vx/vx-ui/img/check_box.png";
    static inline const std::string IMG_CHROME = "vx/vx-ui/img/chrome.png";
    static inline const std::string IMG_CHROME_LIGHT = "vx/vx-ui/img/chrome_light.png";
    static inline const std::string IMG_CHROME_FLAT = "vx/vx-ui/img/chrome_flat.png";
    static inline const std::string IMG_CHROME_INSET = "vx/vx-ui/img/chrome_inset.png";
    static inline const std::string IMG_RADIO = "vx/vx-ui/img/radio.png";
    static inline const std::string IMG_RADIO_DOT = "vx/vx-ui/img/radio_dot.png";
    static inline const std::string IMG_TAB = "vx/vx-ui/img/tab.png";
    static inline const std::string IMG_TAB_BACK = "vx/vx-ui/img/tab_back.png";
    static inline const std::string IMG_BOX = "vx/vx-ui/img/box.png";
    // For this constant and the plus and minus ones the file name ends in "_mark", which the
    // constant's name does not show, so search by path when renaming an image.
    static inline const std::string IMG_DROPDOWN = "vx/vx-ui/img/dropdown_mark.png";
    static inline const std::string IMG_PLUS = "vx/vx-ui/img/plus_mark.png";
    static inline const std::string IMG_MINUS = "vx/vx-ui/img/minus_mark.png";
    static inline const std::string IMG_HILIGHT = "vx/vx-ui/img/hilight.png";
    static inline const std::string IMG_INVIS = "vx/vx-ui/img/invis.png";
    static inline const std::string IMG_SWATCH = "vx/vx-ui/img/swatch.png";
    static inline const std::string IMG_TOOLTIP_ARROW = "vx/vx-ui/img/tooltip_arrow.png";
    static inline const std::string IMG_FINGER_SMALL = "vx/vx-ui/img/finger_small.png";
    static inline const std::string IMG_FINGER_BIG = "vx/vx-ui/img/finger_big.png";

    // Each rectangle is kept as text, four integers separated by commas without spaces. The thin
    // button has its own values; the other three are equal but separate, so one can change without
    // affecting the rest.
    static inline const std::string SLICE9_BUTTON = "6,6,11,11";
    static inline const std::string SLICE9_BUTTON_THIN = "2,2,15,15";
    static inline const std::string SLICE9_BUTTON_TOGGLE = "6,6,11,11";
    static inline const std::string SLICE9_TAB = "6,6,11,11";

    // Unlike the image ids above, these carry no file extension, so code that turns them into a
    // file name can't treat both kinds alike.
    static inline const std::string XML_DEFAULTS_ID = "vx/vx-ui/xml/defaults";
    static inline const std::string XML_DEFAULT_POPUP_ID = "vx/vx-ui/xml/default_popup";
    static inline const std::string XML_DEFAULT_LOADING_SCREEN_ID = "vx/vx-ui/xml/default_loading_screen";
};

}  // namespace vx
