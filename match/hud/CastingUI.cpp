#include "match/hud/CastingUI.h"

#include "core/QeLogger.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>
#include <cmath>

CastingType CastingUI::CurrentType()
{
    const CastingUI* bar = Instance();
    return bar != nullptr ? bar->castingType : CastingType::NONE;
}

bool CastingUI::GetRestStatus(bool bandageIgnore) const
{
    if (castingType == CastingType::NONE)
        return false;
    return !(bandageIgnore && castingType == CastingType::BANDAGE);
}

void CastingUI::ClearAction()
{
    remainRestTime = -1.0f;
    needTime = 0.0f;
    progressTick = 0.0f;
    checkSec = 1;
    isStart = false;
    callback = nullptr;
}

void CastingUI::ShowUI(CastingType type, float duration, std::function<void()> onComplete,
                       std::shared_ptr<engine::TextureAsset> texture)
{
    castingType = type;
    if (RestStatusFlag)
        ClearAction();
    remainRestTime = duration;
    needTime = duration;
    RestStatusFlag = true;
    QeLogger::Log("[CastingUI.ShowUI] remain {0} need {1}", remainRestTime, needTime);
    callback = std::move(onComplete);
    ++_generation;
    StartDisplay(std::move(texture), "");
    openPopup();
}

void CastingUI::ShowPotentialUI(float duration, std::string sprite)
{
    remainRestTime = duration;
    needTime = duration;
    castingType = CastingType::DURATION_POTENTIAL;
    RestStatusFlag = true;
    QeLogger::Log("[PotentialUI] duration: {0}", duration);
    ++_generation;
    openPopup();
    StartDisplay(nullptr, std::move(sprite));
}

void CastingUI::StartDisplay(std::shared_ptr<engine::TextureAsset> texture, std::string sprite)
{
    const auto kind = static_cast<int32_t>(castingType);
    _texture = nullptr;
    _iconSprite.clear();
    if (castingType == CastingType::DURATION_POTENTIAL)
        _iconSprite = std::move(sprite);
    else if (kind < 7)
        _iconSprite = CastingTypeExtension::GetIconSprite(castingType);
    else
        _texture = std::move(texture);
    _title = CastingTypeExtension::GetTitle(castingType);
    _fill = 0.0f;
    isStart = true;
}

float CastingUI::RemainingPotential() const
{
    if (castingType != CastingType::DURATION_POTENTIAL)
        return 0.0f;
    return std::max(0.0f, remainRestTime);
}

std::string CastingUI::p_clock() const
{
    const double seconds = std::max(0.0, std::ceil(static_cast<double>(remainRestTime)));
    const auto whole = static_cast<int64_t>(seconds);
    return engine::TryFormat("{0:00}:{1:00}", whole / 60, whole % 60).value_or("00:00");
}

void CastingUI::Update()
{
    if (!isStart)
    {
        if (castingType == CastingType::NONE && IsOpened())
            Hide();
        return;
    }
    if (progressTick > static_cast<float>(checkSec))
        ++checkSec;
    if (progressTick >= needTime)
    {
        isStart = false;
        const uint64_t generation = _generation;
        // The callback may start the next action; that one is not ended here.
        std::function<void()> done = std::move(callback);
        callback = nullptr;
        if (done)
            done();
        if (generation == _generation)
            OnEnd();
        return;
    }
    progressTick += static_cast<float>(engine::Time::DeltaTime());
    remainRestTime = needTime - progressTick;
    _fill = needTime > 0.0f ? std::clamp(progressTick / needTime, 0.0f, 1.0f) : 1.0f;
}

void CastingUI::OnEnd()
{
    if (IsCancelType())
    {
        OnEventEndRest();
        return;
    }
    // The client's own casts end through the facade, which closes them here; without one (scripted
    // play) the circle stays until closed.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->EndRest();
}

void CastingUI::OnEventEndRest()
{
    const bool potentialRemains = RemainingPotential() > 0.0f;
    ClearAction();
    RestStatusFlag = false;
    castingType = CastingType::NONE;
    ++_generation;
    ++_endCount;
    if (potentialRemains)
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->PotentialCancel();
    }
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
    Hide();
}

void CastingUI::Close()
{
    if (!IsOpened())
        return;
    const CastingType type = castingType;
    Hide();
    // A rest is the server's: its reply ends it here. Everything else ends at once.
    if (type != CastingType::NONE && static_cast<int32_t>(type) < 5 && type != CastingType::DURATION_POTENTIAL)
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
        {
            facade->EndRest();
            return;
        }
    }
    if (type != CastingType::NONE)
        OnEventEndRest();
}

void CastingUI::Hide()
{
    close();
}
