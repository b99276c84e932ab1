/*
 * Puts the entry character on show in its active skin and sets the parameters of a character
 * animator. Show passes the entry character to Init, which calls SetCharacter only if the skin
 * differs from currentSkinCode. In CharAnimationControl, Initialize fills AniController; while
 * that ref is empty, SetHit and SetNextIdle change nothing.
 */
#include "lobby/decoration/RoomCharacter.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/Character.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeUIManager.h"

// ---- LobbyRoomCharacter ----

SkinRenderer* LobbyRoomCharacter::p_characterRenderer() const
{
    // Looked up on first use and kept in a mutable member. While nothing is found the search is
    // repeated on each call, so a renderer added later is still picked up.
    if (characterRenderer.Get() == nullptr && Owner() != nullptr)
        characterRenderer = engine::Ref<SkinRenderer>(Owner()->GetComponentInChildren<SkinRenderer>(true));
    return characterRenderer.Get();
}

void LobbyRoomCharacter::Show(bool isShow)
{
    Owner()->SetActive(isShow);
    if (!isShow)
        return;
    // The entry character is optional. Without one the object stays active with whatever it showed
    // before.
    const std::optional<Varnholt::Model::Character>& entry = QePlayerInfo::Instance().p_enterCharacter;
    if (entry)
        Init(*entry);
    else
        QeLogger::LogWarning("[LobbyRoomCharacter] no entry character to show");
}

void LobbyRoomCharacter::Init(const Varnholt::Model::Character& character)
{
    // Showing skin 7 twice builds it once. Clear sets the code to 0, so the next Init with skin 7
    // builds again; on a fresh or cleared object a skin type of 0 counts as already shown.
    if (character.activeCharacterSkinType == currentSkinCode)
        return;
    // Stored before the call, because SetCharacter reads the skin from this member and takes no
    // argument.
    currentSkinCode = character.activeCharacterSkinType;
    SetCharacter();
    if (SkinRenderer* renderer = p_characterRenderer())
        QeUIManager::Instance().PadSkinSize(renderer->Owner(), 1.5f, 75.0f);
}

void LobbyRoomCharacter::SetCharacter()
{
    SkinRenderer* renderer = p_characterRenderer();
    if (renderer == nullptr)
    {
        QeLogger::LogError("[LobbyRoomCharacter] no skin renderer");
        return;
    }
    // Counted after the renderer test, so a failed attempt does not add to BuildCount.
    ++_builds;
    renderer->SetSkin(currentSkinCode, QeProductManager::Instance().IsActiveLive2D(currentSkinCode), false,
                      true);
}

// This query also changes state: after a false answer SetCharacter would build the new code, while
// Init with that code returns at once.
bool LobbyRoomCharacter::IsSameSkin(int32_t code)
{
    if (code == currentSkinCode)
        return true;
    currentSkinCode = code;
    return false;
}

// ---- CharAnimationControl ----

void CharAnimationControl::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Int("maxIdleCount", MaxIdleCount);
    (void)read.String("idleType", IdleType);
    (void)read.String("hit", Hit);
}

const engine::NamedCallTable* CharAnimationControl::NamedCalls() const
{
    // Built on the first call and shared by all instances. The strings are what scene events use,
    // so renaming a method must leave them as they are.
    static const engine::NamedCallTable table{
        {engine::NamedCall("Initialize", &CharAnimationControl::Initialize),
         engine::NamedCall("SetHit", &CharAnimationControl::SetHit),
         engine::NamedCall("SetNextIdle", &CharAnimationControl::SetNextIdle)}};
    return &table;
}

void CharAnimationControl::Initialize()
{
    engine::SceneObject* child = Owner()->FindDescendant("Char_Anim");
    AniController =
        engine::Ref<engine::Animator>(child != nullptr ? child->GetComponent<engine::Animator>() : nullptr);
    if (AniController.Get() == nullptr)
        QeLogger::LogError("[CharAnimationControl] no animator on \"Char_Anim\"");
}

void CharAnimationControl::SetHit()
{
    (void)StartRoutine(HitRoutine());
}

engine::Routine CharAnimationControl::HitRoutine()
{
    if (engine::Animator* animator = AniController.Get())
        animator->SetBool(Hit, true);
    co_await engine::WaitForSeconds{kHitSeconds};
    // The ref is asked again after the wait, since the animator may have gone in the meantime.
    if (engine::Animator* animator = AniController.Get())
        animator->SetBool(Hit, false);
}

void CharAnimationControl::SetNextIdle()
{
    if (engine::Animator* animator = AniController.Get())
        animator->SetInteger(IdleType, MakeRandomIdle());
}

int32_t CharAnimationControl::MakeRandomIdle() const
{
    // The upper bound of Range is exclusive: a count of 4 gives 1, 2 or 3. The test above it keeps
    // a count of 1 or less from producing an empty range.
    if (MaxIdleCount <= 1)
        return 1;
    return engine::Services::Random()->Range(1, MaxIdleCount);
}
