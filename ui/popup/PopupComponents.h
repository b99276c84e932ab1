#pragma once

// Registers the older popup's layout components ("PopUpControl" and its parts "Popup_Button",
// "Popup_Substance", "Popup_Image", "Popup_Input", "Popup_Reward", "Popup_Tooltip"); safe to call
// more than once.
void RegisterPopupComponents();
