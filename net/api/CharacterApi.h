#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/LobbyStatus.h"
#include "model/records/Product.h"
#include "model/records/PurchaseHistory.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/CommunityApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The player's characters and skins: the character list with the shop catalogue's state, the
// skin lists, the active skin and character, revival, experience purchases and promotion, a
// character's diary record, the current bans, and three operator requests.
class CharacterApi
{
public:
    template <typename T> using Callback = std::function<void(std::shared_ptr<T>)>;

    struct CharactersResult : CommunityRequsetResult
    {
        std::vector<Varnholt::Model::Character> characters;
        std::vector<Varnholt::Model::NewProduct> newProduct;
        std::vector<Varnholt::Model::Promotion> promotions;
        std::vector<Varnholt::Model::Promotion> userPromotions;
        std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories;
        std::vector<Varnholt::Model::Character> ownCharacters;
        std::vector<Varnholt::Model::CharacterSkin> ownSkins;
        std::optional<std::vector<std::string>> productIds;
        VH_JSON_FRIEND_RECORD_DERIVED(CharactersResult, CommunityRequsetResult, (characters), (newProduct),
                                      (promotions), (userPromotions), (purchaseHistories), (ownCharacters),
                                      (ownSkins), (productIds))
        VH_JSON_FRIEND_RECORD_EXTERN(CharactersResult)
    };

    struct SkinsResult : CommunityRequsetResult
    {
        std::vector<Varnholt::Model::CharacterSkin> skins;
        std::vector<Varnholt::Model::NewProduct> newProduct;
        std::vector<Varnholt::Model::Promotion> promotions;
        std::vector<Varnholt::Model::Promotion> userPromotions;
        std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories;
        std::vector<Varnholt::Model::Character> ownCharacters;
        std::vector<Varnholt::Model::CharacterSkin> ownSkins;
        std::optional<std::vector<std::string>> productIds;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD_DERIVED(SkinsResult, CommunityRequsetResult, (skins), (newProduct),
                                      (promotions), (userPromotions), (purchaseHistories), (ownCharacters),
                                      (ownSkins), (productIds), (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(SkinsResult)
    };

    struct ActivateResult
    {
        int64_t activeCharacterNum = 0;
        VH_JSON_FRIEND_RECORD(ActivateResult, (activeCharacterNum))
        VH_JSON_FRIEND_RECORD_EXTERN(ActivateResult)
    };

    struct CharacterEditResult
    {
        std::optional<Varnholt::Model::Character> character;
        VH_JSON_FRIEND_RECORD(CharacterEditResult, (character))
        VH_JSON_FRIEND_RECORD_EXTERN(CharacterEditResult)
    };

    struct FreeUpgradeResult
    {
        std::optional<Varnholt::Model::Character> character;
        VH_JSON_FRIEND_RECORD(FreeUpgradeResult, (character))
        VH_JSON_FRIEND_RECORD_EXTERN(FreeUpgradeResult)
    };

    // The character after an experience purchase or a promotion, and the owned-goods entry that
    // changed with it.
    struct EnhanceResult
    {
        std::optional<Varnholt::Model::Character> character;
        std::optional<Varnholt::Model::InvenGoods> invenGoods;
        VH_JSON_FRIEND_RECORD(EnhanceResult, (character), (invenGoods))
        VH_JSON_FRIEND_RECORD_EXTERN(EnhanceResult)
    };

    struct RecoverResult
    {
        std::optional<Varnholt::Model::Character> character;
        VH_JSON_FRIEND_RECORD(RecoverResult, (character))
        VH_JSON_FRIEND_RECORD_EXTERN(RecoverResult)
    };

    struct ActiveCharacterResult : CommunityRequsetResult
    {
        std::optional<Varnholt::Model::Character> activeCharacter;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD_DERIVED(ActiveCharacterResult, CommunityRequsetResult, (activeCharacter),
                                      (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(ActiveCharacterResult)
    };

    // The current bans: characters banned in some play modes, and the status of the play modes (their
    // texts: CharacterBanText, data/tables/).
    struct CharacterBanListResult
    {
        std::optional<std::vector<Varnholt::Model::CharacterBan>> characterBanList;
        std::optional<std::vector<Varnholt::Model::GameModeStatus>> gameStatusBanList;

        VH_JSON_FRIEND_RECORD(CharacterBanListResult, (characterBanList), (gameStatusBanList))
        VH_JSON_FRIEND_RECORD_EXTERN(CharacterBanListResult)
    };

    static constexpr ApiEndpoint<CharactersResult> kCharacters{ApiMethod::GET, "/characters"};
    static constexpr ApiEndpoint<CharactersResult> kCharactersOfMode{ApiMethod::GET, "/characters/mode/{0}"};
    static constexpr ApiEndpoint<SkinsResult> kSkins{ApiMethod::GET, "/characters/skins"};
    static constexpr ApiEndpoint<SkinsResult> kSkinsOfCharacter{ApiMethod::GET, "/characters/{0}/skins"};
    static constexpr ApiEndpoint<ActivateResult> kActivate{ApiMethod::PUT, "/characters/activeSkin/{0}"};
    static constexpr ApiEndpoint<RecoverResult> kRecover{
        ApiMethod::GET, "/characters/recover/{0}", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<Varnholt::Model::CharacterRecord> kSelectCharacterRecord{
        ApiMethod::GET, "/users/{0}/selectDairyCharacter/{1}"};
    // Both spend (boosts and gold, or the adaptation) and are GETs: a repeat after a lost answer
    // would buy the boosts twice.
    static constexpr ApiEndpoint<EnhanceResult> kPurchaseExp{
        ApiMethod::GET, "/characters/purchaseExp/{0}/{1}", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<EnhanceResult> kEnhance{
        ApiMethod::GET, "/characters/enhance/{0}", 0, {}, ApiRepeat::Spending};
    static constexpr ApiEndpoint<CharacterBanListResult> kCharacterBanList{ApiMethod::GET,
                                                                           "/characters/banList"};
    static constexpr ApiEndpoint<ActiveCharacterResult> kActiveCharacter{ApiMethod::GET,
                                                                         "/characters/activeCharacter"};
    static constexpr ApiEndpoint<std::string> kDeadCharacter{ApiMethod::GET, "/users/{0}/deadCharacter"};
    static constexpr ApiEndpoint<CharacterEditResult> kCharacterEdit{ApiMethod::GET,
                                                                     "/characters/{0}/characterEdit/{1}"};
    static constexpr ApiEndpoint<FreeUpgradeResult> kFreeUpgrade{ApiMethod::GET,
                                                                 "/users/{0}/freeUpgradeCharacter"};

    // ---- Builders: open and send at once; null when the address cannot be built ----

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> characters()
    {
        return kCharacters.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> characters(int32_t mode)
    {
        return kCharactersOfMode.Send({mode});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> skins() { return kSkins.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> skins(int32_t characterClass)
    {
        return kSkinsOfCharacter.Send({characterClass});
    }
    // A PUT without a body.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> activate(int32_t characterSkinType)
    {
        return kActivate.Send({characterSkinType});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Recover(int32_t characterClass)
    {
        return kRecover.Send({characterClass});
    }
    // For the signed-in user; null (logged) without one.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> SelectCharacterRecord(int32_t charNum);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Enhance(int32_t characterClass,
                                                                             int32_t purchaseAmount)
    {
        return kPurchaseExp.Send({characterClass, purchaseAmount});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Enhance(int32_t characterClass)
    {
        return kEnhance.Send({characterClass});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> characterBanList()
    {
        return kCharacterBanList.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> activeCharacter()
    {
        return kActiveCharacter.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> deadCharacter(int64_t userNumber)
    {
        return kDeadCharacter.Send({userNumber});
    }
    // The path names the class first and the grade second, the reverse of the arguments.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> CharacterEdit(int32_t grade,
                                                                                   int32_t characterClass)
    {
        return kCharacterEdit.Send({characterClass, grade});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> freeUpgrade(int64_t userNumber)
    {
        return kFreeUpgrade.Send({userNumber});
    }

    // ---- Wrappers: the loading overlay, the waiter; on success the state update, then the
    // callback (when given); after an error only a log line ----

    // Stores the characters as the player's and hands the catalogue lists to the product manager.
    static void RequestAllCharacterList(Callback<CharactersResult> resCallback);
    // Stores nothing.
    static void RequestAllCharacterList(int32_t playMode, Callback<CharactersResult> resCallback);
    // Stores the skins as the catalogue's and the catalogue lists; calls back; only then stores the
    // tournament's start.
    static void RequestAllCharacterSkinList(Callback<SkinsResult> resCallback);
    // Without the loading overlay; stores nothing.
    static void RequestCharacterSkinList(int32_t characterNum, Callback<SkinsResult> resCallback);
    static void RequestCharacterActivate(int32_t characterSkinType, Callback<ActivateResult> resCallback);
    static void RequestCharacterRecover(int32_t characterClass, Callback<RecoverResult> resCallback);
    static void RequestCharacterRecord(int32_t characterNum,
                                       Callback<Varnholt::Model::CharacterRecord> resCallback);
    static void RequestCharacterEnhancePurchaseAmount(int32_t characterClass, int32_t purchaseAmount,
                                                      Callback<EnhanceResult> resCallback);
    static void RequestCharacterEnhance(int32_t characterClass, Callback<EnhanceResult> resCallback);
    // Stores nothing.
    static void RequestCharacterBanList(Callback<CharacterBanListResult> resCallback);
};
