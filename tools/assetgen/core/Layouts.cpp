/*
 * Holds three XML layouts as raw string literals, so quotes and line breaks stand in the text as
 * they are. Elements refer to each other by id, as in "back.bottom", and labels starting with "$"
 * are keys instead of finished wording. A renamed id therefore has to be changed in each anchor,
 * size, mode and align entry that uses it.
 */
#include "tools/assetgen/core/Layouts.h"

namespace assetgen {

// The XML declaration follows the opening parenthesis directly, because XML allows nothing before
// it, not even a line break. The other two layouts name the text styles sans12 and sans16 defined
// here, so renaming one affects them too. A group's name repeats the id of the tab it belongs to.
const char* const kDefaultsLayout = R"(<?xml version="1.0" encoding="utf-8" ?>
<data>
	<definition name="sans10" font="dejavu" size="10" style="bold" color="0xffffff" outline="0x000000" align="left"/>
	<definition name="sans12" font="dejavu" size="12" style="bold" color="0xffffff" outline="0x000000" align="left"/>
	<definition name="sans16" font="dejavu" size="16" style="bold" color="0xffffff" outline="0x000000" align="left"/>
	<tab_menu id="tab_menu" x="500" y="212" width="200" height="200">
		<tab id="tab_1" label="$MENU_TAB_1"/>
		<tab id="tab_2" label="$MENU_TAB_2"/>
		<tab id="tab_3" label="$MENU_TAB_3"/>
		<tab id="tab_4" label="$MENU_TAB_4"/>
		<group name="tab_1">
			<radio_group id="radio_choice" x="10" y="10" radio_height="20">
				<radio id="choice_1" label="$CHOICE_1"/>
				<radio id="choice_2" label="$CHOICE_2"/>
				<radio id="choice_3" label="$CHOICE_3"/>
				<radio id="choice_4" label="$CHOICE_4"/>
			</radio_group>
		</group>
		<group name="tab_2">
			<checkbox id="check_1" x="10" y="10" label="$CHECK_1"/>
			<checkbox id="check_2" x="10" y="34" label="$CHECK_2"/>
		</group>
	</tab_menu>
</data>
)";

// Title and body hang from the back panel one below the other, and the buttons sit at its lower
// edge. Each mode states the visibility of all three buttons and sets the label of each button it
// shows, so nothing is left over from the mode before. In 1btn the button is back.width*0.25 =
// 400*0.25 = 100 wide. The integer parameters 0, 1 and 2 tell the buttons apart even though their
// labels change.
const char* const kPopupLayout = R"(<?xml version="1.0" encoding="utf-8" ?>
<data>
	<sprite id="black" color="0x88000000" x="0" y="0" width="100%" height="100%"/>
	<chrome id="back" width="400" height="100" x="0" y="0">
		<anchor x="center" x-flush="center" y="center" y-flush="center"/>
	</chrome>
	<text id="title" text="$POPUP_TITLE_DEFAULT" use_def="sans16" align="center" width="back.width">
		<anchor x="back.left" x-flush="left" y="back.top" y-flush="top"/>
	</text>
	<text id="body" text="$POPUP_BODY_DEFAULT" use_def="sans12" align="left" width="back.width">
		<anchor x="back.left" x-flush="left" y="title.bottom" y-flush="top"/>
	</text>
	<button id="btn0" y="back.bottom" label="$POPUP_OK"><param type="int" value="0"/></button>
	<button id="btn1" y="back.bottom" label="$POPUP_CANCEL"><param type="int" value="1"/></button>
	<button id="btn2" y="back.bottom" label="$POPUP_CANCEL"><param type="int" value="2"/></button>
	<mode id="1btn" is_default="true">
		<show id="btn0"/><hide id="btn1,btn2"/>
		<change id="btn0" label="$POPUP_OK" width="back.width*0.25"/>
		<position id="btn0" center_on_x="back"/>
	</mode>
	<mode id="2btn">
		<show id="btn0,btn1"/><hide id="btn2"/>
		<change id="btn0" label="$POPUP_OK"/><change id="btn1" label="$POPUP_CANCEL"/>
		<align axis="horizontal" spacing="10" resize="false"><bounds left="back.left" right="back.right"/><objects value="btn0,btn1"/></align>
	</mode>
	<mode id="3btn">
		<show id="btn0,btn1,btn2"/>
		<change id="btn0" label="$POPUP_YES"/><change id="btn1" label="$POPUP_NO"/><change id="btn2" label="$POPUP_CANCEL"/>
		<align axis="horizontal" spacing="10" resize="false"><bounds left="back.left" right="back.right"/><objects value="btn0,btn1,btn2"/></align>
	</mode>
</data>
)";

// The bar and its inset share one width, 400*0.75 = 300, and the bar is anchored to the inset's
// top left corner, so the two sizes have to change together. Each of the three modes settles both
// buttons, which makes them independent of the order they are entered in. The button parameters
// are strings here, not the popup's integers.
const char* const kLoadingScreenLayout = R"(<?xml version="1.0" encoding="utf-8" ?>
<data>
	<sprite id="black" color="0x88000000" x="0" y="0" width="100%" height="100%"/>
	<chrome id="back" width="400" height="100" x="0" y="0">
		<anchor x="center" x-flush="center" y="center" y-flush="center"/>
	</chrome>
	<text id="title" text="$POPUP_TITLE_DEFAULT" use_def="sans16" align="center" width="back.width">
		<anchor x="back.left" x-flush="left" y="back.top" y-flush="top"/>
	</text>
	<text id="body" text="$POPUP_BODY_DEFAULT" use_def="sans12" align="center" width="back.width">
		<anchor x="back.left" x-flush="left" y="title.bottom" y-flush="top"/>
	</text>
	<chrome id="bar_back" src="vx/vx-ui/img/chrome_inset.png" width="back.width*0.75" height="24">
		<anchor x="back.center" x-flush="center" y="body.bottom" y-flush="top"/>
	</chrome>
	<chrome id="bar" src="vx/vx-ui/img/chrome_light.png" width="back.width*0.75" height="24">
		<anchor x="bar_back.left" x-flush="left" y="bar_back.top" y-flush="top"/>
	</chrome>
	<button id="btn_cancel" y="back.bottom" label="$POPUP_CANCEL"><param type="string" value="cancel"/></button>
	<button id="btn_ok" y="back.bottom" label="$POPUP_OK"><param type="string" value="ok"/></button>
	<mode id="can_cancel" is_default="true"><show id="btn_cancel"/><hide id="btn_ok"/></mode>
	<mode id="no_cancel"><hide id="btn_cancel,btn_ok"/></mode>
	<mode id="finished"><show id="btn_ok"/><hide id="btn_cancel"/></mode>
</data>
)";

}  // namespace assetgen
