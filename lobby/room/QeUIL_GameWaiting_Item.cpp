#include "lobby/room/QeUIL_GameWaiting_Item.h"

#include "core/QeObjectFinder.h"
#include "data/tables/CosmeticTypes.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/runtime/Time.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/records/Character.h"
#include "ui/screens/QeUIManager.h"

void QeUIL_GameWaiting_Item::Init()
{
    Clear();
}

void QeUIL_GameWaiting_Item::SetNickname(const std::string& text)
{
    engine::ui::UILabel* label = Owner()->GetComponent<engine::ui::UILabel>();
    if (label == nullptr)
        if (engine::SceneObject* child = QeObjectFinder::FindChild(Owner(), "Label_UserName"))
            label = child->GetComponent<engine::ui::UILabel>();
    if (label != nullptr)
        label->SetText(text);
}

void QeUIL_GameWaiting_Item::SetData(const std::shared_ptr<Varnholt::Model::Character>& character)
{
    if (character == nullptr)
        return;
    _character = character;
    SetNickname(character->userNickname);
    _titleCode = character->researcherTitleCode;
    _matchingCardCode = character->matchingCardCode;
    _isOwner = character->host;
}

void QeUIL_GameWaiting_Item::Clear()
{
    SetNickname(std::string());
    _character.reset();
    _perkIdList.clear();
    _titleCode = 0;
    _matchingCardCode = 0;
    _isOwner = false;
    _needJoinEffect = false;
    Owner()->SetLocalScale(engine::Vector3::One());
}

void QeUIL_GameWaiting_Item::SetPerkIcon(const std::vector<int32_t>* perkIdList)
{
    _perkIdList = perkIdList != nullptr ? *perkIdList : std::vector<int32_t>{};
}

void QeUIL_GameWaiting_Item::SetTitle(const ResearcherTitleType* title)
{
    _titleCode = title != nullptr ? title->p_code : 0;
}

void QeUIL_GameWaiting_Item::SetMatchingCard(const MatchingCardType* card)
{
    _matchingCardCode = card != nullptr ? card->p_code : 0;
}

void QeUIL_GameWaiting_Item::ShowJoinEffect(bool isLastJoin)
{
    if (!isLastJoin)
        return;
    Owner()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    _join_effect_startTime = engine::Time::GameTime();
    _needJoinEffect = true;
}

void QeUIL_GameWaiting_Item::Update()
{
    if (!_needJoinEffect)
        return;
    const double elapsed = engine::Time::GameTime() - _join_effect_startTime;
    if (elapsed < _JOIN_EFFECT_DURATION)
    {
        const auto scale = static_cast<float>(2.0 - elapsed / _JOIN_EFFECT_DURATION);
        Owner()->SetLocalScale(engine::Vector3(scale, scale, scale));
        return;
    }
    _needJoinEffect = false;
    Owner()->SetLocalScale(engine::Vector3::One());
    if (QeUIL_GameWaiting* screen = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>())
        screen->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
}
