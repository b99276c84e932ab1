/*
 * Turns the alive list's scroll axis and close key into panel actions. The constructor ties both
 * actions to their handlers, and CheckState asks the panel itself whether it is open, so no
 * separate flag has to be kept in step. Both handlers return true even when they do nothing.
 */
#include "match/hud/AliveListStateKeyController.h"

#include "engine/math/Vector3.h"
#include "engine/ui/UIScrollView.h"
#include "input/TessInputManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_AliveList.h"
#include "resources/sound/QeSoundManager.h"

AliveListStateKeyController::AliveListStateKeyController()
{
    DefAction(TessActionCode::ALIVELIST_SCROLL_VERTICAL,
              [this](const TessInput& input) { return OnScrollVertical(input); });
    DefAction(TessActionCode::ALIVELIST_CLOSE, [this](const TessInput& input) { return OnClose(input); });
}

IngameState AliveListStateKeyController::CheckState()
{
    const Ingame_AliveList* list = Ingame_AliveList::Instance();
    return list != nullptr && list->IsOpened() ? IngameState::ALIVE_LIST : IngameState::BASIC;
}

bool AliveListStateKeyController::OnScrollVertical(const TessInput& input)
{
    if (!input.isPressed())
        return true;
    engine::ui::UIScrollView* scroll = scrollView.Get();
    if (scroll == nullptr)
        if (const Ingame_AliveList* list = Ingame_AliveList::Instance())
            scroll = list->p_scroll();
    // Moves by axis times scrollSpeed per call, with no frame-time factor: an axis of 0.5 at speed
    // 1.0 shifts the list by 0.5.
    if (scroll != nullptr)
        scroll->MoveRelative(engine::Vector3(0.0f, input.GetAxi() * scrollSpeed, 0.0f));
    return true;
}

bool AliveListStateKeyController::OnClose(const TessInput& input)
{
    if (!input.isKeyDown())
        return true;
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
    IngamePanelManager::Instance().closeOpenedPanel();
    return true;
}
