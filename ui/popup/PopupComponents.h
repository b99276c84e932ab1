#pragma once

// Registers the older popup's layout components ("PopUpControl"); safe to call more than once.
void RegisterPopupComponents();
