/*
 * Shows notices from the match bus one after another, each with a sound, in a column that scrolls
 * up. ShowLog queues the coloured text and starts the UpdateLog coroutine if it is not running;
 * the coroutine fills the next slot, moves the visible ones and waits before taking another. Here
 * moveEnd is true while that coroutine runs and false when it is idle. The subscription follows
 * enable and disable, while the queue is kept across both.
 */
#include "match/presentation/ActionNoticeLogUI.h"

#include "core/QeLogger.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/presentation/ActionLogObject.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

void ActionNoticeLogUI::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Float("initPosY", initPosY);
    read.Float("gapPosY", gapPosY);
}

void ActionNoticeLogUI::Awake()
{
    queLog.clear();
    posYList.clear();
    moveEnd = false;
    readyPosY = initPosY;
    log.clear();
    for (engine::SceneObject* child : Owner()->Children())
    {
        auto* label = child->GetComponent<engine::ui::UILabel>();
        if (label == nullptr)
            continue;
        label->SetWidth(widthSize);
        child->SetActive(false);
        // Only children with a label become slots, and _index counts in this list.
        log.emplace_back(label);
    }
    if (log.empty())
        QeLogger::LogError("[ActionNoticeLogUI] " + Owner()->Name() + " has no notice slots: notices are dropped");
}

void ActionNoticeLogUI::OnEnable()
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[ActionNoticeLogUI] no match root: the column shows no notices");
        return;
    }
    _onNotice = Ingame::inst->eventManager().OnSendNotiMsg.Subscribe([this](const std::string& message)
                                                                      { ShowLog(message); });
    if (!queLog.empty() && !moveEnd)
    {
        moveEnd = true;
        StartRoutine(UpdateLog());
    }
}

void ActionNoticeLogUI::OnDisable()
{
    // Bus notices are received only while the column is enabled; a direct ShowLog call still
    // queues its text.
    _onNotice.Cancel();
    // The show routine ends with the object; the next enable starts it for what is left.
    moveEnd = false;
}

engine::ui::UILabel* ActionNoticeLogUI::Slot(size_t index) const
{
    return index < log.size() ? log[index].Get() : nullptr;
}

void ActionNoticeLogUI::ShowLog(const std::string& message)
{
    // With no slots nothing is queued, which also keeps UpdateLog from taking a remainder by a
    // zero log.size().
    if (log.empty())
        return;
    queLog.push_back(engine::Format(kNoticeColor, message));
    // A column that is not shown keeps its notices until it is enabled.
    if (moveEnd || !IsActiveAndEnabled())
        return;
    // Set before the routine starts, since its loop runs only while moveEnd is true; it also keeps
    // the next ShowLog from starting a second routine.
    moveEnd = true;
    StartRoutine(UpdateLog());
}

engine::Routine ActionNoticeLogUI::UpdateLog()
{
    const engine::WaitForSeconds apart{kShowSeconds};
    while (moveEnd && !queLog.empty())
    {
        const std::string notice = std::move(queLog.front());
        queLog.pop_front();
        setLog(_index, notice);
        // Three slots are used as 0, 1, 2, 0, so the slot refilled is the one used longest ago.
        _index = (_index + 1) % static_cast<int32_t>(log.size());
        moveUpAllLog();
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
        // The wait also follows the last notice, so one arriving meanwhile is taken by this loop
        // and keeps the spacing.
        co_await apart;
    }
    moveEnd = false;
}

void ActionNoticeLogUI::setLog(int32_t index, const std::string& text)
{
    engine::ui::UILabel* label = Slot(static_cast<size_t>(index));
    if (label == nullptr)
    {
        QeLogger::LogError("[ActionNoticeLogUI] the notice slot " + std::to_string(index) + " is gone");
        return;
    }
    engine::SceneObject* slot = label->Owner();
    // Shown before it is filled: a label localises a "#" text when it is enabled, and a notice is
    // never a text key.
    slot->SetActive(true);
    label->SetText(text);
    const float height = static_cast<float>(label->Height());
    const engine::Vector3 at = slot->LocalPosition();
    // Back to the entry height, from which moveUpAllLog lifts it with the others.
    slot->SetLocalPosition({at.x, readyPosY, at.z});
    if (auto* fade = slot->GetComponent<engine::TweenAlpha>())
    {
        fade->SetValue(1.0f);
        fade->ResetToBeginning();
        fade->SetEnabled(true);
    }
    // Sets gapPosY for the move that follows in UpdateLog.
    InsertPosYList(index, height + kLineSpacing);
    setPosY(*slot, height);
}

void ActionNoticeLogUI::setPosY(engine::SceneObject& slot, float labelHeight)
{
    ActionLogObject::PlaceFirstChild(slot, labelHeight);
}

void ActionNoticeLogUI::InsertPosYList(int32_t index, float gap)
{
    posYList[index] = gap;
    gapPosY = gap;
}

void ActionNoticeLogUI::moveUpAllLog()
{
    for (const engine::Ref<engine::ui::UILabel>& slot : log)
    {
        engine::ui::UILabel* label = slot.Get();
        // Slots not used yet are still inactive from Awake and stay in their place.
        if (label == nullptr || !label->Owner()->ActiveSelf())
            continue;
        engine::SceneObject* object = label->Owner();
        engine::Tweens::LocalMoveAxis(object, engine::Axis::Y, object->LocalPosition().y + gapPosY, kMoveSeconds,
                                      true);
    }
}
