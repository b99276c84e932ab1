#pragma once

#include "engine/runtime/Ref.h"
#include "input/BaseKeyController.h"
#include "match/hud/MatchCursorControllers.h"

#include <array>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
}
namespace engine::ui
{
class UIBoxCollider;
}

// The key controllers of the match UI states: each turns bound actions into what taps on the
// match panels do, and answers CheckState with the state the screen is in so that the key
// driver can switch. They look panels and elements up when built (after the match panels
// exist); a panel or element not found counts as closed or disabled. Handlers answer true when
// their key did not act this frame and false when it did. Main thread only.

// The basic state: search, the inventory strip, the field commands and the panels' openers.
class IdleStateKeyController final : public BaseKeyController
{
public:
    IdleStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void ExitState() override;

    bool IsUsedPotential = false;

private:
    // With the cursor shown: back on the strip, cancelled, the strip's frame dimmed.
    void ResetCursor();

    std::unique_ptr<IdleCursorController> cursorController;
};

// A fight: attack, run away and the combat skill, after a short guard against the key that
// started it.
class BattleStateKeyController final : public BaseKeyController
{
public:
    static constexpr double kEnterGuardSeconds = 0.12;

    BattleStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;

    double enterTime = 0.0;

private:
    std::unique_ptr<BattleCursorContorller> cursorController;
    engine::Ref<engine::SceneObject> combatCommand;
};

// A skill being cast: its cancel.
class CastingStateKeyController final : public BaseKeyController
{
public:
    CastingStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
};

// The chat: no handlers (the back key closes it).
class ChatStateKeyController final : public BaseKeyController
{
public:
    [[nodiscard]] IngameState CheckState() override;
};

// The loot panel: the cursor over its slots, taking the selected item.
class CorpseStateKeyController final : public BaseKeyController
{
public:
    CorpseStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

private:
    std::unique_ptr<CorpseCursorController> cursorController;
};

// The victory or defeat banner: its confirm presses the open banner's end button, and the hint
// of the other outcome is hidden.
class GameOverStateKeyController final : public BaseKeyController
{
public:
    GameOverStateKeyController();
    [[nodiscard]] IngameState CheckState() override;

private:
    [[nodiscard]] bool WinButtonShown() const;
    [[nodiscard]] bool LoseButtonShown() const;
};

// The choices panel: the first and the second choice.
class HackingStateKeyController final : public BaseKeyController
{
public:
    HackingStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
};

// The crafting book's search.
class ItemDicStateKeyController final : public BaseKeyController
{
public:
    ItemDicStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

private:
    std::unique_ptr<ItemDicCursorController> cursorController;
};

// The item popup: use, take off, craft, drop, share, close, and the found items' picks.
class ItemPopupStateKeyController final : public BaseKeyController
{
public:
    ItemPopupStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

private:
    std::unique_ptr<ItemPopupCursorController> cursorController;
    int32_t popupType = 0;
};

// The crafting book's recipe tree.
class MakeItemStateKeyController final : public BaseKeyController
{
public:
    MakeItemStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

private:
    std::unique_ptr<MakeItemCursorController> cursorController;
};

// The mini-map: one area per stick push, clicking the area under the cursor.
class MiniMapStateKeyController final : public BaseKeyController
{
public:
    static constexpr float kPushLength = 0.3f;

    MiniMapStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

    bool preAxiPressed = false;
    std::string currentFieldTag;

    [[nodiscard]] ICursorController* p_cursorController() const { return cursorController.get(); }

private:
    std::unique_ptr<MiniMapCursorController> cursorController;
};

// The crafting navigator's target list.
class NavigatorStateKeyController final : public BaseKeyController
{
public:
    NavigatorStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void ExitState() override;

private:
    std::unique_ptr<NavigatorCursorController> cursorController;
};

// The remembered-items panel: search for one of four remembered items.
class RememberStateKeyController final : public BaseKeyController
{
public:
    RememberStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
    void EnterState() override;
    void ExitState() override;

private:
    std::unique_ptr<RememberCursorController> cursorController;
    std::array<engine::Ref<engine::ui::UIBoxCollider>, 4> box;
};

// The rest panel: the three kinds of rest and close.
class RestStateKeyController final : public BaseKeyController
{
public:
    RestStateKeyController();
    [[nodiscard]] IngameState CheckState() override;
};

// The result: scroll the players, confirm (the back key's question, then leaving), view.
class ResultStateKeyController final : public BaseKeyController
{
public:
    enum class InnerState : int32_t
    {
        RESULT = 0,
        EXIT = 1,
    };
    static constexpr int32_t limitScrollCount = 5;

    ResultStateKeyController();
    [[nodiscard]] IngameState CheckState() override;

    InnerState state = InnerState::RESULT;
    float scrollSpeed = 1.0f;
};
