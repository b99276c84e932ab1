/*
 * Decides when two avatars in the room talk to each other. SetSkinCode registers a record of the
 * avatar with the manager; its trigger then counts a cool-down and, on touching another ready
 * trigger, writes that avatar's code into the record. Pair reads the records, and when two name
 * each other and stand right, it starts both through their callbacks and marks them as not
 * interactable. SDTalk::Reset frees a record again, but the talking list must also be empty before
 * a new pair can start.
 */
#include "lobby/decoration/SDTalk.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterConfig.h"

#include <algorithm>
#include <cmath>

// ---- SDTalkInformation ----

SDTalkInformation::SDTalkInformation(SDCharacter& avatar) : SkinCode(avatar.SkinCode())
{
    // Each callback copies the handle, so copies of the record stay usable after the avatar is
    // gone. Matching does not reach the fallback direction and position, because activeSelfFuc
    // already answers false.
    const engine::Ref<SDCharacter> me(&avatar);
    activeSelfFuc = [me] { return me.Get() != nullptr && me->ActiveSelf(); };
    talkCallback = [me](int32_t interactSkinCode, int32_t messageNum)
    {
        if (SDCharacter* avatar = me.Get())
            avatar->StartTalk(interactSkinCode, messageNum);
    };
    interactDirectionFunc = [me]
    { return me.Get() != nullptr ? me->GetSDInteractDirection() : InteractDirection::RIGHT; };
    currentPostionXFunc = [me] { return me.Get() != nullptr ? me->GetCurrentPosX() : 0.0f; };
}

// SkinCode and the callbacks are kept, so the record can still be found and matched.
void SDTalkInformation::Reset()
{
    Interactable = true;
    MesseageNumber = 0;
    InteractSkinCode = 0;
}

void SDTalkInformation::Talk() const
{
    if (talkCallback)
        talkCallback(InteractSkinCode, MesseageNumber);
}

// ---- SDTalk ----

void SDTalk::Awake()
{
    talkCollider = Owner()->GetComponent<engine::physics2d::BoxCollider2D>();
    if (talkCollider.Get() == nullptr)
        QeLogger::LogWarning("[SDTalk] no box collider on " + Owner()->Name());
    Reset();
}

void SDTalk::SetSkinCode(SDCharacter* avatar)
{
    if (avatar == nullptr)
        return;
    _skinCode = avatar->SkinCode();
    if (SDTalkManager* talks = SDTalkManager::Instance())
        talks->AddTalker(avatar);
    else
        QeLogger::LogWarning("[SDTalk] no talk manager in the scene: avatar {0} never talks", _skinCode);
}

void SDTalk::Reset()
{
    tick = 0.0f;
    enableTalk = false;
    SDTalkManager* talks = SDTalkManager::Instance();
    if (talks == nullptr)
        return;
    if (const SDTalkInformation* record = talks->GetTalker(_skinCode))
    {
        SDTalkInformation cleared = *record;
        cleared.Reset();
        talks->UpdateTalker(cleared);
    }
}

void SDTalk::SetActive(bool active)
{
    if (engine::physics2d::BoxCollider2D* box = talkCollider.Get())
        box->SetEnabled(active);
}

void SDTalk::Update()
{
    if (enableTalk)
        return;
    tick += static_cast<float>(engine::Time::DeltaTime());
    if (tick > SDCharacterConfig::Current().ENABLE_TALK_DELAY)
        enableTalk = true;
}

void SDTalk::OnTriggerEnter2D(engine::physics2d::Collider2D& other)
{
    engine::SceneObject* object = other.Owner();
    if (object == nullptr || !object->CompareTag("Talk") || !enableTalk)
        return;
    SDTalkManager* talks = SDTalkManager::Instance();
    const SDTalkInformation* record = talks != nullptr ? talks->GetTalker(_skinCode) : nullptr;
    if (record == nullptr)
        return;
    // If the partner is still cooling down, the code noted earlier stays as it was.
    SDTalkInformation noted = *record;
    if (const SDTalk* partner = object->GetComponent<SDTalk>(); partner != nullptr && partner->EnableTalk())
        noted.InteractSkinCode = partner->SkinCode();
    talks->UpdateTalker(noted);
}

// ---- SDTalkManager ----

void SDTalkManager::AddTalker(SDCharacter* avatar)
{
    // The first record for a code wins; another avatar with the same code is ignored until
    // RemoveTalker or RemoveAll.
    if (avatar == nullptr || talkers.contains(avatar->SkinCode()))
        return;
    talkers.emplace(avatar->SkinCode(), SDTalkInformation(*avatar));
}

// The pointer leads into the map and stays valid until that record is erased; UpdateTalker changes
// the record in place.
const SDTalkInformation* SDTalkManager::GetTalker(int32_t code) const
{
    const auto found = talkers.find(code);
    return found != talkers.end() ? &found->second : nullptr;
}

void SDTalkManager::UpdateTalker(const SDTalkInformation& info)
{
    // An unknown code is dropped, so a late update cannot bring back a removed avatar.
    if (const auto found = talkers.find(info.SkinCode); found != talkers.end())
        found->second = info;
}

// The talking list is left alone here; a code still in it holds back new pairs until
// RemoveTalkingCharacter takes it out.
void SDTalkManager::RemoveTalker(int32_t code)
{
    talkers.erase(code);
}

void SDTalkManager::RemoveAll()
{
    talkers.clear();
    talkingCharacters.clear();
}

void SDTalkManager::AddTalkingCharacter(int32_t code)
{
    if (CheckTalkingCharacter(code))
    {
        QeLogger::LogError("[SDTalkManager.AddTalkingCharacter] SkinCode Error");
        return;
    }
    talkingCharacters.push_back(code);
    QeLogger::Log("[SDTalkManager.AddTalkingCharacter] AddSkinCode [{0}]", code);
}

void SDTalkManager::RemoveTalkingCharacter(int32_t code)
{
    if (!CheckTalkingCharacter(code))
        return;
    std::erase(talkingCharacters, code);
    QeLogger::Log("[SDTalkManager.RemoveTalkingCharacter] RemoveSkinCode [{0}]", code);
}

bool SDTalkManager::CheckTalkingCharacter(int32_t code) const
{
    return std::find(talkingCharacters.begin(), talkingCharacters.end(), code) != talkingCharacters.end();
}

std::function<bool(const SDTalkInformation&)>
SDTalkManager::MatchPredicate(const SDTalkInformation& talker) const
{
    // The returned function keeps a reference to talker, so talker must outlive it.
    return [&talker](const SDTalkInformation& match)
    {
        if (!match.interactDirectionFunc || !talker.interactDirectionFunc || !match.activeSelfFuc ||
            !talker.activeSelfFuc || !match.currentPostionXFunc || !talker.currentPostionXFunc)
            return false;
        if (!match.activeSelfFuc() || !talker.activeSelfFuc())
            return false;
        // Negative when the match stands to the right of the talker. A talker at 100 facing right
        // and a match at 300 give -200, which is within 280 and past -180, so the distance passes;
        // a match at 250 gives -150 and is too close.
        const float d = talker.currentPostionXFunc() - match.currentPostionXFunc();
        if (std::fabs(d) > MAX_TALK_DISTANCE)
            return false;
        const InteractDirection facing = talker.interactDirectionFunc();
        if (facing == InteractDirection::RIGHT && d > -MIN_TALK_DISTANCE)
            return false;
        if (facing == InteractDirection::LEFT && d < MIN_TALK_DISTANCE)
            return false;
        if (!match.Interactable || talker.InteractSkinCode != match.SkinCode ||
            talker.SkinCode != match.InteractSkinCode)
            return false;
        return facing != match.interactDirectionFunc();
    };
}

void SDTalkManager::Pair()
{
    // One line number is drawn for the whole pass, so both partners get the same one.
    const int32_t line = SDCharacterConfig::Current().RANDOM_TALK_MESSAGE_NUM();
    std::vector<SDTalkInformation> snapshot;
    snapshot.reserve(talkers.size());
    for (const auto& [code, record] : talkers)
        snapshot.push_back(record);
    // Interactable stays true throughout this loop, because the partner must still find t free
    // when its own turn comes. Avatars 1 and 2 that match each other thus both land in
    // activeTalkers.
    for (SDTalkInformation& t : snapshot)
    {
        if (!t.Interactable || IsExistTalkingCharacter())
            continue;
        const auto partner = MatchPredicate(t);
        // The snapshot also contains t itself, which the test for opposite directions rules out.
        if (std::any_of(snapshot.begin(), snapshot.end(), partner))
        {
            t.MesseageNumber = line;
            activeTalkers.push_back(t);
        }
    }
    if (activeTalkers.empty())
        return;
    if (activeTalkers.size() >= 2)
    {
        for (SDTalkInformation& t : activeTalkers)
        {
            t.Interactable = false;
            t.Talk();
            // The whole copy replaces the record, including changes made to the record during
            // Talk.
            UpdateTalker(t);
            AddTalkingCharacter(t.SkinCode);
        }
    }
    QeLogger::Log("[SDTalkManager.Update] activeTalkers Count [{0}]",
                  static_cast<int32_t>(activeTalkers.size()));
    // The list is a member, so entries left in it would talk again in the next pass.
    activeTalkers.clear();
}
