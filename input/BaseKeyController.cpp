/*
 * Runs a frame's input through an ordered list of action handlers and stops at the first one that
 * claims it. Definitions are appended, so their order is their priority. A press handler is
 * wrapped so that it passes on until its key goes down, and the cursor's handlers are built from
 * the same kind of pair. A handler that throws a standard exception counts as one that passed on.
 */
#include "input/BaseKeyController.h"

#include "core/QeLogger.h"
#include "input/CommandOverlay.h"
#include "input/CursorNode.h"
#include "input/ICursorController.h"
#include "input/Ingame_Cursor.h"
#include "input/TessInputManager.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace
{

// C++ keeps no stack trace with an exception: the failure line names the exception's type.
std::string TypeNameOf(const std::exception& error)
{
    // Through the reference, typeid gives the thrown object's dynamic type, not std::exception.
    const char* mangled = typeid(error).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool CursorVisible()
{
    const Ingame_Cursor* cursor = Ingame_Cursor::Instance();
    return cursor != nullptr && cursor->isVisible();
}

} // namespace

void BaseKeyController::DefAction(TessActionCode action, KeyEventDelegate callback)
{
    if (callback)
        eventContainer.push_back({action, std::move(callback)});
}

void BaseKeyController::DefPress(TessActionCode action, std::function<void()> onPress)
{
    // Checked here because the wrapper below is never empty, so DefAction's own test could not
    // catch a missing callback.
    if (!onPress)
        return;
    DefAction(action,
              [onPress = std::move(onPress)](const TessInput& input)
              {
                  if (!input.isKeyDown())
                      return true;
                  onPress();
                  return false;
              });
}

void BaseKeyController::ProcessInput()
{
    TessInputManager* manager = TessInputManager::Instance();
    // The count is read again before each pair: a handler may add pairs.
    for (size_t index = 0; index < eventContainer.size(); ++index)
    {
        // A copy: a handler may grow the list under it.
        const ActionEventSet pair = eventContainer[index];
        try
        {
            const TessInput* input = manager != nullptr ? manager->GetInput(pair.action) : nullptr;
            // Caught just below, so a missing binding or manager is logged like a failing handler
            // and the loop goes on.
            if (input == nullptr)
                throw std::invalid_argument("the action has no binding");
            // With three pairs where the second answers false, the third is not asked this frame.
            if (!pair.keyEvent(*input))
                return;
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError("[ProcessInput : {0} ] {1}\n{2}",
                               std::string(engine::Enum<TessActionCode>::Name(pair.action)),
                               std::string(error.what()), TypeNameOf(error));
        }
    }
}

void BaseKeyController::BindCursor(ICursorController* cursorController)
{
    if (cursorController == nullptr)
        return;
    ICursorController* cursor = cursorController;
    DefAction(TessActionCode::CURSOR_SELECT,
              [cursor](const TessInput& input)
              {
                  // With the cursor hidden the press is passed on, so a later pair on the same key
                  // can still use it.
                  if (!input.isKeyDown() || !CursorVisible())
                      return true;
                  cursor->Select();
                  return false;
              });
    DefAction(TessActionCode::CURSOR_CANCEL,
              [cursor](const TessInput& input)
              {
                  if (!input.isKeyDown() || !CursorVisible())
                      return true;
                  cursor->Cancel();
                  if (CommandOverlay* overlay = CommandOverlay::Instance())
                      overlay->SetInvenFrameAlpha(0.3f);
                  return false;
              });
    const std::pair<TessActionCode, CursorMover> moves[] = {
        {TessActionCode::CURSOR_UP, CursorMover::UP},
        {TessActionCode::CURSOR_DOWN, CursorMover::DOWN},
        {TessActionCode::CURSOR_RIGHT, CursorMover::RIGHT},
        {TessActionCode::CURSOR_LEFT, CursorMover::LEFT}};
    // The mover is captured by value because the table is gone once this method returns.
    for (const auto& move : moves)
        DefAction(move.first,
                  [cursor, mover = move.second](const TessInput& input)
                  {
                      // Unlike select and cancel, a move does not ask whether the cursor is
                      // visible.
                      if (!input.isKeyDown())
                          return true;
                      cursor->Move(mover);
                      return false;
                  });
}
