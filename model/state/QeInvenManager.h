#pragma once

#include "data/tables/QeProductConfig.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/Goods.h"
#include "model/records/LabGoods.h"
#include "net/api/ProductApi.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's owned goods and rooms, made anew at every sign-in (listeners of an earlier one fall
// silent). The server's inventory lists replace the goods wholesale, and each replacement adds the
// goods every player owns without the server listing them (client-made, `num` 0, never sent back),
// each active while the player has activated nothing else of its kind. Single goods from rewards
// and purchases merge by type and subtype. Goods identity is (type, subtype), subtypes compared as
// exact text. Main thread only.
class QeInvenManager
{
public:
    // ---- Goods ----

    // The owned goods in the order received, the client-made defaults after the server's; the held
    // list itself.
    std::vector<Varnholt::Model::InvenGoods>& GetInvenGoodsList() { return _invenGoodsList; }
    const std::vector<Varnholt::Model::InvenGoods>& GetInvenGoodsList() const { return _invenGoodsList; }
    // The owned goods of a type, in list order (copies).
    std::vector<Varnholt::Model::InvenGoods> GetInvenGoodsList(Varnholt::Model::GoodsType goodsType) const;
    // The first owned goods of that type and subtype, or null; valid until the list next changes.
    const Varnholt::Model::InvenGoods* GetInvenGoods(Varnholt::Model::GoodsType goodsType,
                                                     std::string_view subType) const;
    // The same with the offer's member name as subtype.
    const Varnholt::Model::InvenGoods* GetInvenGoods(Varnholt::Model::GoodsType goodsType,
                                                     ProductName productName) const;
    // Any owned goods, of any type, has that subtype (or the offer's member name).
    bool ExistsItem(std::string_view subType) const;
    bool ExistsItem(ProductName productName) const;
    // An owned MEMBERSHIP goods whose subtype is the membership's member name.
    bool HasMembership(Varnholt::Model::MembershipType membership) const;

    // Makes the list, with the defaults added (see the class comment), the held one and raises
    // OnUpdateInven.
    void Replace(std::vector<Varnholt::Model::InvenGoods> invenGoodsList);
    // Merges one goods: every held goods of the same type and subtype leaves, the goods is appended;
    // raises OnUpdateInven when asked.
    void Update(const Varnholt::Model::InvenGoods& invenGoods, bool isUpdate);
    // Merges each without raising, then raises once; an empty list does nothing.
    void UpdateByList(const std::vector<Varnholt::Model::InvenGoods>& invenGoodsList);

    // The sound name of the character's active voice pack (the last active one in list order), or
    // the empty text: for class 0, for a class without an active voice, and for voice goods whose
    // voice row or character the tables lack (skipped).
    std::string GetVoicePack(int32_t characterclass) const;
    // The file name of the active lobby music: the music row of the first active BGM goods, else
    // "Lobby_Bgm".
    std::string LobbyBGM() const;

    // Makes `goods` the active one of its kind (a voice: among that character's voices) and saves
    // the choice; when the reply arrives, an OK box confirms it and the equip sound plays. When no
    // held goods of the kind has its subtype nothing changes and nothing is sent. A failed save
    // leaves the flags as set here until the next Replace.
    void OnChange(const Varnholt::Model::Goods& goods);
    // The same for the goods a purchase changed; nothing when the result names none.
    void OnChange(const ProductApi::PurchaseResult& res);

    [[nodiscard]] engine::Subscription AddOnUpdateInven(std::function<void()> listener)
    {
        return _onUpdateInven.Add(std::move(listener));
    }

    // Set by reward and purchase paths; reading answers the value and clears it.
    void SetInstantForceRefresh(bool value) { _isInstantForceRefresh = value; }
    bool p_isInstantForceRefresh()
    {
        const bool value = _isInstantForceRefresh;
        _isInstantForceRefresh = false;
        return value;
    }

    // ---- Rooms ----

    // The held list itself; the lobby load assigns the summary's rooms to it.
    std::vector<Varnholt::Model::LabGoods>& Labs() { return _labGoodsList; }
    const std::vector<Varnholt::Model::LabGoods>& Labs() const { return _labGoodsList; }
    // The lobby background's room: the first of type NORMAL, or null.
    const Varnholt::Model::LabGoods* GetThemeLab() const;
    std::vector<Varnholt::Model::LabGoods> GetLabsByLabType(Varnholt::Model::LabType labType) const;
    const Varnholt::Model::LabGoods* GetLab(int64_t labNum) const;
    // Every room of that number leaves, the room is appended.
    void UpdateLab(const Varnholt::Model::LabGoods& lab);
    // Appended unless a room of that number is held (which then stays as it was).
    void AddLab(const Varnholt::Model::LabGoods& lab);
    void UpdateLabList(std::vector<Varnholt::Model::LabGoods> labs) { _labGoodsList = std::move(labs); }

private:
    std::vector<Varnholt::Model::InvenGoods> _invenGoodsList;
    std::vector<Varnholt::Model::LabGoods> _labGoodsList;
    engine::ui::EventList<> _onUpdateInven;
    bool _isInstantForceRefresh = false;
};
