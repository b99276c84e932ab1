/*
 * Keeps one scene object per avatar code and shows or hides it as rooms change, instead of
 * building it again. Replace hides everything, makes the given room current and then adds its
 * avatars, each stamped with that room's number. An entry therefore counts as placed only while
 * its object is active, and the queries and Commit test for that. Commit turns the placed entries
 * back into the room's saved components.
 */
#include "lobby/decoration/SDCharacterManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SavedLab.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <string>

using Varnholt::Model::GoodsType;

void SDCharacterManager::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("template", _templateName);
}

// Returns the entry itself, not a copy, so callers can restamp it; null when this code has not
// been built yet.
AvatarInfo* SDCharacterManager::Cached(int32_t avatarCode)
{
    for (AvatarInfo& info : cacheAvatars)
    {
        if (info.avatar.p_code == avatarCode)
            return &info;
    }
    return nullptr;
}

const AvatarInfo* SDCharacterManager::Cached(int32_t avatarCode) const
{
    // The other overload only searches, so casting const away here changes nothing.
    return const_cast<SDCharacterManager*>(this)->Cached(avatarCode);
}

void SDCharacterManager::Replace(
    int64_t labNum, const std::optional<std::vector<Varnholt::Model::LabComponentGoods>>& avatarGoods)
{
    // Runs before the empty check, so a room without avatars ends up with none shown.
    Clear();
    // Must be set before the loop: AddAvatar stamps each entry with it.
    currentLabNum = labNum;
    if (!avatarGoods || avatarGoods->empty())
        return;
    // A copy: the components may be the inventory's own, which a listener may rewrite.
    const std::vector<Varnholt::Model::LabComponentGoods> components = *avatarGoods;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    for (const Varnholt::Model::LabComponentGoods& component : components)
    {
        // A room's components are of mixed kinds; the others are skipped, as are avatars with no
        // row in the product table.
        if (component.goodsType != GoodsType::AVATAR)
            continue;
        if (const AvatarType* row = products.FindAvatar(component.subType))
        {
            const AvatarType avatar = *row;
            AddAvatar(avatar);
            // Raised per avatar, so listeners run in the middle of the loop and can see a partly
            // filled room.
            onAvatarListUpdate.Raise();
        }
    }
}

void SDCharacterManager::Clear()
{
    // Entries stay in the cache with their old room number; only their objects go inactive.
    for (const AvatarInfo& info : cacheAvatars)
    {
        if (engine::SceneObject* object = info.gameObject.Get(); object != nullptr && object->ActiveSelf())
            object->SetActive(false);
    }
}

void SDCharacterManager::AddAvatar(const AvatarType& avatar)
{
    if (AvatarInfo* cached = Cached(avatar.p_code))
    {
        // An avatar has a single entry, so adding it to another room moves it there rather than
        // doubling it.
        cached->labNum = currentLabNum;
        if (engine::SceneObject* object = cached->gameObject.Get())
            object->SetActive(true);
        // A reused avatar still carries whatever it was doing when it was hidden, so it starts
        // over.
        if (SDCharacter* character = cached->character.Get())
            character->ResetAvatar();
        return;
    }
    // Loaded on the first avatar that needs building and then kept; after a failed load the next
    // call tries again.
    if (!sd_template)
        sd_template = QeResourceManager::Instance().LoadPrefab(_templateName, QeE_PRELOAD_TYPE::None);
    SDCharacter* character = nullptr;
    engine::SceneObject* child = nullptr;
    if (sd_template)
    {
        child = sd_template->Instantiate(Owner());
        child->SetName("SD_Character_" + std::to_string(avatar.p_code));
        if (engine::SceneObject* holder = child->Find("Character"))
            character = holder->GetComponent<SDCharacter>();
        if (character == nullptr)
            QeLogger::LogError(
                "[SDCharacterManager] the avatar template has no SDCharacter on its child Character");
    }
    else
        QeLogger::LogError("[SDCharacterManager] no avatar template \"" + _templateName + "\"");
    // Only a fully built avatar enters the cache, so one that failed is attempted afresh next
    // time.
    if (character != nullptr && character->Create(avatar))
    {
        cacheAvatars.push_back(AvatarInfo{currentLabNum, avatar, engine::Ref<SDCharacter>(character),
                                          engine::Ref<engine::SceneObject>(child), true});
        return;
    }
    // The instance already hangs under this object, so a failed build has to be removed from the
    // scene here.
    if (child != nullptr)
        engine::Destroy(child);
    QeLogger::LogError("[SDCharacterManager] no model for avatar {0}", avatar.p_code);
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic("문제가 발생하여 아바타 배치를 할 수 없습니다."),
                         LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK);
}

bool SDCharacterManager::IsAvailableInLab(int64_t labNum) const
{
    int32_t shown = 0;
    for (const AvatarInfo& info : cacheAvatars)
    {
        const engine::SceneObject* object = info.gameObject.Get();
        // Both tests are needed: hidden entries keep the number of the room they were last in.
        if (info.labNum == labNum && object != nullptr && object->ActiveSelf())
            ++shown;
    }
    // True while at least one more fits: one below the maximum passes, the maximum itself does
    // not.
    return shown < MAX_AVATAR_COUNT;
}

void SDCharacterManager::ResetCurrent()
{
    for (const AvatarInfo& info : cacheAvatars)
    {
        const engine::SceneObject* object = info.gameObject.Get();
        SDCharacter* character = info.character.Get();
        // Idle avatars are left undisturbed; only shown ones in the middle of an action are reset.
        if (object != nullptr && character != nullptr && object->ActiveSelf() && character->IsActioning())
            character->ResetAvatar();
    }
}

void SDCharacterManager::RemoveAvater(int32_t avatarCode)
{
    AvatarInfo* cached = Cached(avatarCode);
    if (cached == nullptr)
    {
        // An unknown code changes nothing, so listeners are not told.
        QeLogger::LogWarning("{0}은 cacheAvatars에 포함되어 있지 않습니다", avatarCode);
        return;
    }
    cached->Clear();
    if (engine::SceneObject* object = cached->gameObject.Get())
        object->SetActive(false);
    // Raised after the object is hidden, so a listener that asks Exist already gets false.
    onAvatarListUpdate.Raise();
}

// The room number is ignored: the answer is whether the avatar is shown at all.
bool SDCharacterManager::Exist(int64_t, int32_t avatarCode) const
{
    const AvatarInfo* cached = Cached(avatarCode);
    const engine::SceneObject* object = cached != nullptr ? cached->gameObject.Get() : nullptr;
    return object != nullptr && object->ActiveSelf();
}

void SDCharacterManager::Commit(int64_t labNum)
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    Varnholt::Model::LabGoods* lab = inven ? SavedLab::Find(*inven, labNum) : nullptr;
    // Without an inventory or a saved room of that number, nothing is changed or saved.
    if (lab == nullptr)
    {
        QeLogger::Log("null");
        return;
    }
    // Old avatar components go first and the shown ones are added back below, so committing twice
    // gives no duplicates. Components of other kinds stay.
    if (lab->labComponentList)
        std::erase_if(*lab->labComponentList, [](const Varnholt::Model::LabComponentGoods& component)
                      { return component.goodsType == GoodsType::AVATAR; });
    for (const AvatarInfo& info : cacheAvatars)
    {
        const engine::SceneObject* object = info.gameObject.Get();
        if (info.labNum != labNum || object == nullptr || !object->ActiveSelf())
            continue;
        // Ownership is looked up by p_type, while the cache is keyed by p_code.
        const Varnholt::Model::InvenGoods* owned =
            inven->GetInvenGoods(GoodsType::AVATAR, info.avatar.p_type);
        if (owned == nullptr)
        {
            QeLogger::LogWarning("[SDCharacterManager.Commit] avatar " + info.avatar.p_type +
                                 " is not owned: left out of the room");
            continue;
        }
        lab->AddComponent(labNum, *owned);
    }
    // Saved once, after the whole list is rebuilt.
    SavedLab::Save(*lab, "[SDCharacterManager.Commit]");
}
