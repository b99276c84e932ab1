#include "match/state/PlayerContext.h"

#include "match/state/IngameEventManager.h"

#include <algorithm>

PlayerContext::PlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                             const Varnholt::Model::MyInfoData* data)
    : _eventManager(std::move(eventManager))
{
    InitSkillBlock(data);
    if (data == nullptr)
        return;
    currentFieldType = data->fieldType;
    fieldCharacter = data->fieldCharacter;
    if (fieldCharacter && fieldCharacter->muteList)
        _muteList = *fieldCharacter->muteList;
}

void PlayerContext::Init()
{
    InitSkillContexts();
    _initialized = true;
}

void PlayerContext::Update(const Varnholt::Model::MyInfoData&)
{
    ++_updateCount;
}

void PlayerContext::UpdateCharacterHealth(float health, float max)
{
    const float delta = health - _health;
    _health = health;
    _maxHealth = max;
    _eventManager->OnUpdateCharacterHealth.Invoke(delta, health, max);
}

void PlayerContext::UpdateLevelAndExp(int32_t level, float expPercent)
{
    const bool isLevelUp = level > _level;
    _level = level;
    _eventManager->OnUpdateCharacterLevelAndExp.Invoke(level, expPercent, isLevelUp);
}

void PlayerContext::SetCurrentFieldType(int32_t fieldType)
{
    currentFieldType = fieldType;
    _eventManager->UpdateField();
}

void PlayerContext::UpdateFieldCharacter(const Varnholt::Model::FieldCharacter& me)
{
    if (me.equipments)
        equipments = me.equipments;
    fieldCharacter = me;
    ++_fieldCharacterUpdates;
}

void PlayerContext::UpdateEquipments(const Varnholt::Model::Equipments& value)
{
    equipments = value;
    _eventManager->EquipmentsUpdated(equipments ? &*equipments : nullptr);
}

void PlayerContext::Mute(const std::string& nickname, bool flag)
{
    auto entry = std::find_if(_muteList.begin(), _muteList.end(),
                              [&](const Varnholt::Model::SilenceSet& set) { return set.userName == nickname; });
    if (entry == _muteList.end())
        _muteList.emplace_back(nickname, flag);
    else
        entry->mute = flag;
    _eventManager->MuteUpdate();
}

bool PlayerContext::IsMuteUser(const std::string& nickname) const
{
    return std::any_of(_muteList.begin(), _muteList.end(),
                       [&](const Varnholt::Model::SilenceSet& set) { return set.userName == nickname && set.mute; });
}

std::string PlayerContext::GetMyNickname() const
{
    return fieldCharacter ? fieldCharacter->userNickname : std::string();
}

std::string PlayerContext::GetLastWord() const
{
    return fieldCharacter ? fieldCharacter->userLastword : std::string();
}
