#include "lobby/characters/QeUIL_DeadMark.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"

#include <chrono>

namespace
{
engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    return child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}

// The time left in whole seconds, truncated toward zero. Worked out in milliseconds since the
// epoch, which cannot overflow for any two instants, so the reset's minimum date reads safely.
int64_t SecondsLeft(engine::json::Instant expire)
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    const int64_t left = duration_cast<milliseconds>(expire.time_since_epoch()).count() -
                         duration_cast<milliseconds>(now.time_since_epoch()).count();
    return left / 1000;
}
} // namespace

void QeUIL_DeadMark::Awake()
{
    Init();
}

void QeUIL_DeadMark::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _lblTime = LabelOf(root, "Label_Time");
    _lblDead = LabelOf(root, "Label_Dead");
    if (engine::ui::UILabel* dead = _lblDead.Get())
        dead->SetText(LocalizationDB::Dynamic("사망"));
    Reset();
}

void QeUIL_DeadMark::StartDeadMark(engine::json::Instant expireUTCTime, ExpireCallback expireCallback)
{
    // A mark that was never shown has not woken yet; it must not reset itself when it does.
    Init();
    if (!Owner()->ActiveSelf())
        Owner()->SetActive(true);
    _expireCallback = std::move(expireCallback);
    _expireUTCTime = expireUTCTime;
    _isStart = true;
    SetUpdateWanted(true);
    UpdateLabel();
}

void QeUIL_DeadMark::Reset()
{
    _isStart = false;
    SetUpdateWanted(false);
    _expireCallback = nullptr;
    _expireUTCTime = engine::json::Instant::min();
    Owner()->SetActive(false);
}

void QeUIL_DeadMark::Update()
{
    if (!_isStart)
        return;
    UpdateLabel();
    if (engine::Services::WallClock()->UtcNow() < _expireUTCTime)
        return;
    // Hidden before the owner hears of it, so that an owner that starts the mark again at once
    // keeps that new countdown.
    ExpireCallback callback = std::move(_expireCallback);
    _expireCallback = nullptr;
    Reset();
    if (callback)
        callback();
}

void QeUIL_DeadMark::OnDisable()
{
    _expireCallback = nullptr;
}

void QeUIL_DeadMark::UpdateLabel()
{
    engine::ui::UILabel* label = _lblTime.Get();
    if (label == nullptr)
        return;
    const int64_t left = _isStart ? SecondsLeft(_expireUTCTime) : 0;
    const int64_t hours = (left / 3600) % 24;
    const int64_t minutes = (left / 60) % 60;
    const int64_t seconds = left % 60;
    label->SetText(engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds));
}

void QeUIL_DeadMark::hideLabel()
{
    if (engine::ui::UILabel* label = _lblTime.Get())
        label->SetEnabled(false);
    if (engine::ui::UILabel* label = _lblDead.Get())
        label->SetEnabled(false);
}
