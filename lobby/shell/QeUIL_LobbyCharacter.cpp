#include "lobby/shell/QeUIL_LobbyCharacter.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/SkinRenderer.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"
#include "net/api/RequestDelegate.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
// How much of each colour a dead character keeps.
constexpr engine::Color kDeadTint{0.45f, 0.45f, 0.45f, 1.0f};
} // namespace

void QeUIL_LobbyCharacter::Awake()
{
    FindChildren();
}

void QeUIL_LobbyCharacter::FindChildren()
{
    if (_isFound)
        return;
    _isFound = true;
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* renderer = QeObjectFinder::FindChild(root, "UIL_SkinRenderer"))
    {
        _skinRenderer = renderer->GetComponent<SkinRenderer>();
        // The detail screen selects the character when it is opened from here; until that screen
        // exists the tap opens the screen alone.
        (void)QeUIButton::EventClick(
            renderer, [] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Character_Detail); });
    }
    _deadMark = QeObjectFinder::FindChild(root, "DeadMark");
}

void QeUIL_LobbyCharacter::Start()
{
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_isPadScreen())
        ui.PadSkinSize(Owner(), 1.5f, 94.0f);
}

void QeUIL_LobbyCharacter::RequestActiveCharacter()
{
    ++_requestCount;
    auto request = CharacterApi::activeCharacter();
    if (!request)
    {
        QeLogger::LogError("[QeUIL_LobbyCharacter] the active character request could not be sent");
        return;
    }
    engine::Ref<QeUIL_LobbyCharacter> self(this);
    (void)RequestDelegate::request<CharacterApi::ActiveCharacterResult>(
        std::move(request),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<CharacterApi::ActiveCharacterResult> result)
        {
            if (error || !result)
            {
                QeLogger::LogError("[QeUIL_LobbyCharacter] RequestActiveCharacter: {0}",
                                   error ? error->message : std::string("no answer"));
                return;
            }
            if (result->activeCharacter)
                QePlayerInfo::Instance().UpdateEnterCharacter(*result->activeCharacter);
            AccountSeams::Tournament().SetStartDtm(result->tournamentStartDtm);
            // The block may have gone with its scene while the answer travelled.
            if (QeUIL_LobbyCharacter* block = self.Get())
                block->UpdateEnterCharacter();
        });
}

void QeUIL_LobbyCharacter::UpdateEnterCharacter()
{
    FindChildren();
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    if (!character)
        return;
    SkinRenderer* renderer = _skinRenderer.Get();
    if (renderer == nullptr)
    {
        QeLogger::LogError("[LobbyMainCharacter.update] character texture is null");
        return;
    }
    const int32_t skin = character->activeCharacterSkinType;
    renderer->SetSkin(skin, QeProductManager::Instance().IsActiveLive2D(skin), false, true);
    SetCharacterStatus();
}

void QeUIL_LobbyCharacter::SetCharacterStatus()
{
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    const bool dead = character && character->IsDead();
    if (SkinRenderer* renderer = _skinRenderer.Get())
        if (engine::ui::UITexture* picture = renderer->TextureSkin())
            picture->SetColor(dead ? kDeadTint : engine::Color::White());
    if (_deadMark)
        _deadMark->SetActive(dead);
}
