#pragma once

#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "input/TessInputManager.h"

#include <string_view>

// Feeds the platform's input one frame at a time and refreshes every key binding after it, as
// the match screen's key driver does at the start of its frame.
namespace key_frames
{

inline void Refresh()
{
    engine::Services::BeginInputFrame();
    TessInputManager::Instance()->UpdateAll();
}

inline void Press(engine::KeyCode key)
{
    engine::Services::Input()->PressKey(key);
    Refresh();
}

inline void Release(engine::KeyCode key)
{
    engine::Services::Input()->ReleaseKey(key);
    Refresh();
}

inline void Axis(std::string_view name, float value)
{
    engine::Services::Input()->SetAxis(name, value);
    Refresh();
}

inline const TessInputManager::TessInputInternal& Binding(TessActionCode action)
{
    return *TessInputManager::Instance()->GetInput(action);
}

} // namespace key_frames
