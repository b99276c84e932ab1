/*
 * Fetches the player's skin collections, keeps the unrewarded ones and answers from them whether a
 * reward is waiting. An answer to RequestSkinCollection passes through SetProgressList into
 * _listProgress, which GetSkinCollectionReward checks against the collection table and the owned
 * skins. RemoveSkinCollectionList takes an entry out again. Both the answer and the removal end by
 * refreshing the lobby's red dots, while SetProgressList called alone does not.
 */
#include "lobby/characters/QeSkinCollectionManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace
{

constexpr ApiEndpoint<UserCollectionResult> kSkinCollection{ApiMethod::GET, "/colletions/list"};

// Does nothing in other scenes, so callers need not check the scene themselves.
void RefreshRedDotsInLobby()
{
    if (QeGameManager::Instance().p_currnetGameScene() == QeE_GAMESCENE_TYPE::LobbyScene)
        AccountSeams::Screens().RefreshLobbyRedDots();
}

} // namespace

void QeSkinCollectionManager::Install()
{
    AccountSeams::InstallSkinCollectionFactory([] { return std::make_shared<QeSkinCollectionManager>(); });
}

std::shared_ptr<QeSkinCollectionManager> QeSkinCollectionManager::Current()
{
    return std::dynamic_pointer_cast<QeSkinCollectionManager>(
        QePlayerInfo::Instance().p_skinCollectinoManager());
}

void QeSkinCollectionManager::RequestSkinCollection(Callback call, std::function<void()> onFailure)
{
    // Held weakly: a new sign-in drops the manager, and an answer for the old one is dropped too.
    std::weak_ptr<QeSkinCollectionManager> weak = weak_from_this();
    // `call` is moved into the handler but `onFailure` is copied, because the check after the
    // request still needs it when no valid routine comes back.
    const engine::Routine waiter = RequestDelegate::request<UserCollectionResult>(
        kSkinCollection.Send(), false,
        [weak, call = std::move(call), onFailure](const std::optional<RequestDelegateError>& error,
                                                  std::shared_ptr<UserCollectionResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error || !result)
            {
                QeLogger::LogError("[QeSkinCollectionManager.RequestSkinCollection] " +
                                   (error ? error->message : std::string("no result")));
                if (onFailure)
                    onFailure();
                return;
            }
            // Checked after the error branch, so `onFailure` still runs for a manager that is
            // gone, while a successful answer for such a manager runs neither callback.
            const std::shared_ptr<QeSkinCollectionManager> manager = weak.lock();
            if (!manager)
            {
                QeLogger::LogWarning("[QeSkinCollectionManager.RequestSkinCollection] the manager is gone");
                return;
            }
            // The list is stored before `call` runs, so the callback already sees the new
            // progress, and the red dots are redrawn last, after anything the callback changed.
            manager->SetProgressList(result->userCollectionList);
            if (call)
                call(result);
            RefreshRedDotsInLobby();
        });
    if (!waiter.IsValid() && onFailure)
        onFailure();
}

void QeSkinCollectionManager::SetProgressList(const std::vector<UserCollection>& list)
{
    // An empty list keeps the previous progress, whereas a list whose entries are all rewarded
    // clears it. The argument must not be _listProgress itself, as the clear below would empty it
    // before the loop reads it.
    if (list.empty())
        return;
    _listProgress.clear();
    for (const UserCollection& entry : list)
    {
        if (!entry.rewarded)
            _listProgress.push_back(entry);
    }
}

bool QeSkinCollectionManager::GetSkinCollectionReward() const
{
    const CollectionDB& table = GameDB::TableOf(GameDB::collection);
    for (const UserCollection& entry : _listProgress)
    {
        const SkinCollectionData* row = table.GetSkinCollectionData(entry.collection);
        // A collection without a table row cannot be judged and is passed over, so it does not
        // raise the red dot.
        if (row == nullptr || entry.rewarded)
            continue;
        // For a row of three skins, a server value of 3 is enough and the owned skins are not
        // looked at; with a value of 2 the player must own all three by IsHaveSkin.
        if (entry.value >= static_cast<int32_t>(row->characterSkinTypes.size()))
            return true;
        const bool ownsAll = std::all_of(row->characterSkinTypes.begin(), row->characterSkinTypes.end(),
                                         [this](int32_t skinCode) { return IsHaveSkin(skinCode); });
        if (ownsAll)
            return true;
    }
    return false;
}

bool QeSkinCollectionManager::IsHaveSkin(int32_t skinCode) const
{
    return GetHaveSkin(GameDB::TableOf(GameDB::character).FindSkinData(skinCode));
}

bool QeSkinCollectionManager::GetHaveSkin(const CharacterSkinData* data) const
{
    using Varnholt::Model::CharacterPurchaseType;
    using Varnholt::Model::SkinEnableType;
    if (data == nullptr)
        return false;
    const QeProductManager& products = QeProductManager::Instance();
    // A default skin is judged by its character, not by the skin list: the player needs an entry
    // of the same class that is FREE or PURCHASED, so a trial character does not count.
    if (data->p_defaultSkin())
    {
        const auto& characters = products.GetOwnCharacterList();
        return std::any_of(characters.begin(), characters.end(),
                           [&](const Varnholt::Model::Character& character)
                           {
                               return character.characterClass == data->p_characterClass() &&
                                      (character.characterPurchaseType == CharacterPurchaseType::FREE ||
                                       character.characterPurchaseType == CharacterPurchaseType::PURCHASED);
                           });
    }
    const Varnholt::Model::CharacterSkin* skin = products.GetCharacterSkinFromAllskinList(data->p_skinCode());
    return skin != nullptr && skin->owned && skin->skinEnableType != SkinEnableType::EXPERIENCE &&
           skin->skinEnableType != SkinEnableType::TRIAL;
}

void QeSkinCollectionManager::RemoveSkinCollectionList(int32_t code)
{
    const auto found = std::find_if(_listProgress.begin(), _listProgress.end(),
                                    [code](const UserCollection& entry) { return entry.collection == code; });
    if (found == _listProgress.end())
        return;
    // Only this one entry goes, even if the code occurs twice. Erasing shifts the later entries,
    // so a caller must not be looping over p_listProgress or CollectionProgress while removing.
    _listProgress.erase(found);
    RefreshRedDotsInLobby();
}
