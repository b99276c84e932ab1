#pragma once

#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"

namespace vhtest
{

// The key goes down and up between two input frames, as a quick tap does: the next frame's
// readers see it released once, and the frame after that no more.
inline void TapKey(engine::KeyCode key)
{
    auto input = engine::Services::Input();
    input->PressKey(key);
    engine::Services::BeginInputFrame();
    input->ReleaseKey(key);
    engine::Services::BeginInputFrame();
}

} // namespace vhtest
