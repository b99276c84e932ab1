/*
 * Queues match log lines and plays them one at a time into a fixed set of reusable slots. Bus
 * events and direct calls only append to queLog; the repeating updateLog takes one line, getOrder
 * picks its slot, setLog fills and places it, and moveUpAllLog scrolls the visible slots. moveEnd
 * is the gate between lines: updateLog closes it, and a finished move, or a slot that is gone,
 * opens it again.
 */
#include "match/presentation/ActionLogUI.h"

#include "core/QeLogger.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/presentation/ActionLogObject.h"
#include "match/state/IngameEventManager.h"

#include <exception>
#include <utility>

void ActionLogUI::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Float("initPosY", initPosY);
    read.Float("gapPosY", gapPosY);
}

const engine::NamedCallTable* ActionLogUI::NamedCalls() const
{
    // The repeating call is started by name, so this entry must use the same kRefreshName as
    // OnEnable and Stop.
    static const engine::NamedCallTable table{{engine::NamedCall(kRefreshName, &ActionLogUI::updateLog)}};
    return &table;
}

void ActionLogUI::Awake()
{
    totalLogCount = 0;
    curOrder = 0;
    queOrder.clear();
    queLog.clear();
    posYList.clear();
    readyPosY = initPosY;
    init();
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[ActionLogUI] no match root: the column shows nothing");
        return;
    }
    _onActionLog = Ingame::inst->eventManager().OnActionLog.Subscribe(
        [this](AllLogType type, const std::string& message, const std::string& emoji)
        { ReceiveMessage(type, message, emoji); });
}

void ActionLogUI::OnEnable()
{
    // An enable while the repeat still runs must not add a second one.
    if (IsInvoking(kRefreshName))
        return;
    (void)InvokeRepeatingNamed(kRefreshName, kRefreshSeconds, kRefreshSeconds);
    // The repeat first fires after kRefreshSeconds, so a waiting line is shown here without that
    // delay.
    updateLog();
}

void ActionLogUI::OnDestroy()
{
    // Lines raised while the column is torn down reach nothing; with the bus already gone (the
    // match root dropped first) this does nothing.
    _onActionLog.Cancel();
}

void ActionLogUI::init()
{
    log.clear();
    for (engine::SceneObject* child : Owner()->Children())
    {
        auto* line = child->GetComponent<ActionLogObject>();
        if (line == nullptr)
            continue;
        line->Init();
        if (engine::ui::UILabel* label = line->message())
            label->SetWidth(widthSize);
        child->SetActive(false);
        // Children without the component are skipped, so an order value indexes this list and not
        // the owner's children.
        log.emplace_back(child);
    }
    if (log.empty())
        QeLogger::LogError("[ActionLogUI] " + Owner()->Name() + " has no line slots: its lines are dropped");
}

void ActionLogUI::ReceiveMessage(AllLogType type, const std::string& message, const std::string& emoji)
{
    if (message.empty())
        return;
    std::string text;
    try
    {
        text = engine::FixKoreanParticles(message);
    }
    catch (const std::exception& e)
    {
        QeLogger::LogError("[ActionLogUI] the particles of a line could not be fitted: " + std::string(e.what()));
        text = message;
    }
    addLog(AllLogInfo{type, std::move(text), emoji});
}

void ActionLogUI::showLog(AllLogType logType, const std::string& content, const std::string& emoji)
{
    addLog(AllLogInfo{logType, content, emoji});
}

void ActionLogUI::addLog(AllLogInfo info)
{
    // Nothing is shown here, so lines that arrive in a burst keep their order and wait for
    // updateLog.
    queLog.push_back(std::move(info));
}

void ActionLogUI::Stop()
{
    CancelInvoke(kRefreshName);
}

void ActionLogUI::deActiveAllLog()
{
    for (const engine::Ref<engine::SceneObject>& slot : log)
        if (engine::SceneObject* object = slot.Get())
            object->SetActive(false);
}

bool ActionLogUI::IsFullLog() const
{
    // Zero slots also count as full; updateLog returns before getOrder in that case, so front()
    // never meets an empty deque.
    return queOrder.size() >= log.size();
}

engine::SceneObject* ActionLogUI::Slot(size_t index) const
{
    return index < log.size() ? log[index].Get() : nullptr;
}

void ActionLogUI::updateLog()
{
    if (!moveEnd || queLog.empty())
        return;
    if (log.empty())
    {
        queLog.clear();
        return;
    }
    moveEnd = false;
    const AllLogInfo info = std::move(queLog.front());
    queLog.pop_front();
    setLog(getOrder(), info);
    // With three slots, curOrder goes 0, 1, 2 and stays at 2 once queOrder holds all three; the
    // fourth line then takes slot 0 from the front of queOrder, leaving 1, 2, 0.
    if (!IsFullLog())
        ++curOrder;
}

int32_t ActionLogUI::getOrder()
{
    if (IsFullLog())
    {
        const int32_t oldest = queOrder.front();
        queOrder.pop_front();
        queOrder.push_back(oldest);
        return oldest;
    }
    queOrder.push_back(curOrder);
    return curOrder;
}

void ActionLogUI::setLog(int32_t order, const AllLogInfo& info)
{
    engine::SceneObject* slot = Slot(static_cast<size_t>(order));
    ActionLogObject* line = slot != nullptr ? slot->GetComponent<ActionLogObject>() : nullptr;
    if (line == nullptr)
    {
        // The slot went with its object: the line is dropped and the column stays usable.
        QeLogger::LogError("[ActionLogUI] the line slot " + std::to_string(order) + " is gone");
        moveEnd = true;
        return;
    }
    // Shown before it is filled: a label localises a "#" text when it is enabled, and a line is
    // never a text key.
    slot->SetActive(true);

    float gap = 0.0f;
    if (info.Type == AllLogType::EMOJI)
        line->SetEmojiLog(info.Text, info.emoji);
    else
        line->SetLog(info.Text);
    engine::ui::UILabel* label = line->message();
    const float labelHeight = label != nullptr ? static_cast<float>(label->Height()) : 0.0f;
    engine::ui::UISprite* picture = line->emoji();
    // A label 30 high gives a gap of 50, while an emoji picture 48 high gives 48 with no spacing;
    // an emoji line without a picture falls back to the label rule.
    if (info.Type == AllLogType::EMOJI && picture != nullptr)
        gap = static_cast<float>(picture->Height());
    else
        gap = labelHeight + kLineSpacing;

    ++totalLogCount;
    const engine::Vector3 at = slot->LocalPosition();
    // A reused slot has scrolled up and comes back to the entry position before the common move.
    slot->SetLocalPosition({at.x, readyPosY, at.z});
    if (auto* fade = slot->GetComponent<engine::TweenAlpha>())
    {
        // Restores full opacity to a slot that an earlier line's fade may have left transparent.
        fade->SetValue(1.0f);
        fade->ResetToBeginning();
        fade->SetEnabled(true);
    }
    // Must come before moveUpAllLog, which reads gapPosY. With readyPosY -374 and a gap of 50, the
    // new line ends at -324 and a line resting there moves to -274.
    InsertPosYList(order, gap);
    setPosY(*slot, labelHeight);
    moveUpAllLog();
}

void ActionLogUI::setPosY(engine::SceneObject& slot, float labelHeight)
{
    ActionLogObject::PlaceFirstChild(slot, labelHeight);
}

void ActionLogUI::InsertPosYList(int32_t order, float gap)
{
    posYList[order] = gap;
    gapPosY = gap;
}

void ActionLogUI::moveUpAllLog()
{
    for (const engine::Ref<engine::SceneObject>& slot : log)
    {
        engine::SceneObject* object = slot.Get();
        if (object != nullptr && object->ActiveSelf())
            moveUp(*object);
    }
}

void ActionLogUI::moveUp(engine::SceneObject& slot)
{
    // The move may outlive the column, so the callback holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<ActionLogUI> self(this);
    engine::Tweens::LocalMoveAxis(&slot, engine::Axis::Y, slot.LocalPosition().y + gapPosY, kMoveSeconds, true)
        .OnComplete(
            [self]
            {
                if (ActionLogUI* column = self.Get())
                    column->setMoveEnd();
            });
}

void ActionLogUI::setMoveEnd()
{
    moveEnd = true;
}
