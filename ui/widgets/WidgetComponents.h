#pragma once

// Registers the game's widget kinds with the engine's component factory, so that layouts may name
// them: "QeUIButton", "QeUIButton_Util", "QeUITabButton", "QeUIToggleOnOff", "QeUISlider",
// "QeUIComboBox", "QeUIComboBoxInfo", "QeUIScrollView", "QeUIWrapContent", "QeUI_CenterOnChild",
// "QeUITooltipController" and "QeUIListItem". Registering twice changes nothing.
void RegisterWidgetComponents();
