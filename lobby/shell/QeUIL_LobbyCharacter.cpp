/*
 * Keeps the lobby's character block in step with the entered character in QePlayerInfo, the shared
 * state that the methods here read afresh instead of keeping a copy. An answered request first
 * writes the character there and then redraws through UpdateEnterCharacter, which sets the skin
 * and ends in SetCharacterStatus for the grey tint and the countdown. The countdown's end leads to
 * OnRevivalTime, which changes the account first and asks the server afterwards. The answer and
 * countdown callbacks hold an engine::Ref and test it before touching the block.
 */
#include "lobby/shell/QeUIL_LobbyCharacter.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "match/presentation/SkinRenderer.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

void QeUIL_LobbyCharacter::Awake()
{
    FindChildren();
}

void QeUIL_LobbyCharacter::FindChildren()
{
    // Awake and UpdateEnterCharacter both come here, so the flag keeps the click from being wired
    // a second time. It is set before the search: a child missing now is not looked for again.
    if (_isFound)
        return;
    _isFound = true;
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* renderer = QeObjectFinder::FindChild(root, "UIL_SkinRenderer"))
    {
        _skinRenderer = renderer->GetComponent<SkinRenderer>();
        (void)QeUIButton::EventClick(renderer, [this] { OnClickCharacter(); });
    }
    if (engine::SceneObject* mark = QeObjectFinder::FindChild(root, "DeadMark"))
    {
        auto* deadMark = mark->GetComponent<QeUIL_DeadMark>();
        // A DeadMark child without the component is given one, so the layout need not carry it.
        _deadMark = deadMark != nullptr ? deadMark : mark->AddComponent<QeUIL_DeadMark>();
    }
}

void QeUIL_LobbyCharacter::OnClickCharacter()
{
    // With no entered character the detail screen still opens, just without a selection made here.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
    if (const auto& character = QePlayerInfo::Instance().p_enterCharacter)
        LobbyShellSeams::Sources().SelectCharacter(character->characterClass, false, true);
}

void QeUIL_LobbyCharacter::Start()
{
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_isPadScreen())
        ui.PadSkinSize(Owner(), 1.5f, 94.0f);
}

void QeUIL_LobbyCharacter::RequestActiveCharacter()
{
    // Counts calls, not answers: the number rises even when the request cannot be sent.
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
            // An answer without a character keeps the entered one, yet the tournament start is
            // still handed on and the block redrawn.
            if (result->activeCharacter)
                QePlayerInfo::Instance().UpdateEnterCharacter(*result->activeCharacter);
            // The account is written before the block is tested, so the answer counts even when
            // the block is gone.
            AccountSeams::Tournament().SetStartDtm(result->tournamentStartDtm);
            // The block may have gone with its scene while the answer travelled.
            if (QeUIL_LobbyCharacter* block = self.Get())
                block->UpdateEnterCharacter();
        });
}

void QeUIL_LobbyCharacter::UpdateEnterCharacter()
{
    // This method is public and may run before Awake, so the children are looked up here too.
    FindChildren();
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    if (!character)
        return;
    SkinRenderer* renderer = _skinRenderer.Get();
    // Without a renderer the method stops before the status, so the dead mark is left untouched as
    // well.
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
    // No entered character counts as not dead, which clears the tint and resets the mark. It also
    // means that character is set once the branch for the living has returned, so the code below
    // may use it.
    const bool dead = character && character->IsDead();
    if (SkinRenderer* renderer = _skinRenderer.Get())
        renderer->GrayScale(dead);
    QeUIL_DeadMark* mark = _deadMark.Get();
    if (mark == nullptr)
        return;
    if (!dead)
    {
        mark->Reset();
        return;
    }
    const std::optional<engine::json::Instant> revival = character->GetFinishRevivalUTCTime();
    if (!revival)
    {
        // Without a death time there is nothing to count down to; the server's next answer decides.
        QeLogger::LogWarning("[QeUIL_LobbyCharacter] the dead character {0} has no death time",
                             character->characterNum);
        mark->Reset();
        // Switched on after Reset, so the mark is visible whatever Reset leaves behind.
        mark->Owner()->SetActive(true);
        mark->UpdateLabel();
        return;
    }
    engine::Ref<QeUIL_LobbyCharacter> self(this);
    mark->StartDeadMark(*revival,
                        [self]
                        {
                            if (QeUIL_LobbyCharacter* block = self.Get())
                                block->OnRevivalTime();
                        });
}

void QeUIL_LobbyCharacter::OnRevivalTime()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    auto& character = player.p_enterCharacter;
    if (!character)
        return;
    character->characterStatus = Varnholt::Model::CharacterStatus::NORMAL;
    if (const auto& user = player.p_user())
        user->activeCharacterNum = character->characterNum;
    player.RevivalCharacter(character->characterClass);
    // The revival is the client's own reckoning: the answer's user is taken as the truth. A failed
    // update calls nothing back, so the local revival stays without a second refresh.
    engine::Ref<QeUIL_LobbyCharacter> self(this);
    UserApi::RequestModify(
        [self](std::shared_ptr<UserApi::ModifyResult> result)
        {
            if (!result)
                return;
            // The answer's user is stored even when the block is gone; just the redraw depends on
            // the block.
            QePlayerInfo::Instance().UpdateUserData(std::make_shared<Varnholt::Model::User>(result->user));
            if (QeUIL_LobbyCharacter* block = self.Get())
                block->SetCharacterStatus();
        });
}
