/*
 * Runs the bindings in the order they were added, so that order is their priority: a false return
 * keeps the later ones from seeing this frame's input.
 */
#include "match/hud/BaseKeyController.h"

#include "core/QeLogger.h"

#include <exception>
#include <string>

void BaseKeyController::DefAction(TessActionCode action, Binding callback)
{
    if (callback)
        _bindings.emplace_back(action, std::move(callback));
}

void BaseKeyController::ProcessInput(const InputReader& read)
{
    if (!read)
        return;
    // A binding may release the controller (a state change closes it): run over a copy.
    const auto bindings = _bindings;
    for (const auto& [action, binding] : bindings)
    {
        // The read happens inside the try as well, so a reader that throws is logged under the
        // same action; anything not derived from std::exception leaves ProcessInput.
        try
        {
            if (!binding(read(action)))
                return;
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError("[BaseKeyController.ProcessInput] action " + std::to_string(static_cast<int32_t>(action)) +
                               ": " + error.what());
        }
    }
}
