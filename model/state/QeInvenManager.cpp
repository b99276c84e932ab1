/*
 * Keeps the goods and rooms the player owns in two plain lists and answers lookups by walking them
 * from the front. Replace swaps in a whole goods list after adding the client-made defaults, while
 * Update and UpdateByList merge goods into the held one; listeners hear of it through
 * _onUpdateInven. OnChange moves the active flag within one kind and hands the result to InvenApi,
 * and GetVoicePack and LobbyBGM read that flag to choose sounds. A voice goods names its character
 * only through its subtype, so VoiceOwner finds the character by way of the product and character
 * tables.
 */
#include "model/state/QeInvenManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "model/state/AccountSeams.h"
#include "model/state/ClientGoods.h"
#include "net/api/InvenApi.h"
#include "resources/sound/QeAnnounceSettings.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <array>
#include <utility>

using Varnholt::Model::ClientGoods;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;
using Varnholt::Model::GoodsTypeExtension;
using Varnholt::Model::GoodsTypeLookups;
using Varnholt::Model::InvenGoods;
using Varnholt::Model::LabGoods;
using Varnholt::Model::LabType;
using Varnholt::Model::MembershipType;

namespace
{

// The character a voice goods belongs to: its voice row's skin code and that skin's class; null
// (skipped by every voice walk) when either table lacks the row.
const CharacterClassData* VoiceOwner(std::string_view voiceSubType, const CharacterVoiceType** voiceRow = nullptr)
{
    const CharacterVoiceType* row = GameDB::TableOf(GameDB::product).FindCharacterVoice(voiceSubType);
    // Written before the null check, so a caller that asked for the row gets null when there is
    // none. Whenever an owner is returned, the row is non-null as well.
    if (voiceRow != nullptr)
        *voiceRow = row;
    if (row == nullptr)
        return nullptr;
    return GameDB::TableOf(GameDB::character).FindClassDataBySkinType(row->p_skinCode, true);
}

// Tells Replace whether the incoming list already has an active goods of a type, which decides if
// the default of that type starts active.
bool HasActive(const std::vector<InvenGoods>& list, GoodsType type)
{
    return std::any_of(list.begin(), list.end(),
                       [type](const InvenGoods& goods) { return goods.goodsType() == type && goods.isActivated; });
}

} // namespace

std::vector<InvenGoods> QeInvenManager::GetInvenGoodsList(GoodsType goodsType) const
{
    std::vector<InvenGoods> found;
    for (const InvenGoods& goods : _invenGoodsList)
    {
        // Matches are copied, so changing isActivated on a result does not reach the held list.
        if (goods.goodsType() == goodsType)
            found.push_back(goods);
    }
    return found;
}

const InvenGoods* QeInvenManager::GetInvenGoods(GoodsType goodsType, std::string_view subType) const
{
    for (const InvenGoods& goods : _invenGoodsList)
    {
        // Both parts must match, because one subtype can occur under several types: "BASIC" is the
        // default of BACKGROUND and of MATCHING_CARD.
        if (goods.goodsType() == goodsType && goods.subType() == subType)
            return &goods;
    }
    return nullptr;
}

const InvenGoods* QeInvenManager::GetInvenGoods(GoodsType goodsType, ProductName productName) const
{
    return GetInvenGoods(goodsType, engine::Enum<ProductName>::Name(productName));
}

bool QeInvenManager::ExistsItem(ProductName productName) const
{
    return ExistsItem(engine::Enum<ProductName>::Name(productName));
}

bool QeInvenManager::ExistsItem(std::string_view subType) const
{
    return std::any_of(_invenGoodsList.begin(), _invenGoodsList.end(),
                       [subType](const InvenGoods& goods) { return goods.subType() == subType; });
}

bool QeInvenManager::HasMembership(MembershipType membership) const
{
    // Being held is enough; isActivated is not looked at.
    return GetInvenGoods(GoodsType::MEMBERSHIP, engine::Enum<MembershipType>::Name(membership)) != nullptr;
}

// Works on the incoming list in three steps: the fixed defaults, then the default voices, then the
// swap. The held goods play no part, so anything merged earlier by Update is gone unless the new
// list has it too. Rooms are not touched.
void QeInvenManager::Replace(std::vector<InvenGoods> list)
{
    const std::array<std::pair<GoodsType, std::string>, 6> defaults{{
        {GoodsType::BACKGROUND, "BASIC"},
        {GoodsType::MATCHING_CARD, "BASIC"},
        {GoodsType::BGM, "DEFAULT_BGM"},
        {GoodsType::LANTERN, "DEFAULT_LANTERN"},
        {GoodsType::ANNOUNCE, QeAnnounceSettings::Get().defaultAnnounceSubType},
        {GoodsType::EMOTICON, "DEFAULT"},
    }};
    std::vector<InvenGoods> made;
    made.reserve(defaults.size());
    for (const auto& [type, subType] : defaults)
    {
        InvenGoods goods = ClientGoods::MakeInvenGoods(type, subType, 1);
        // With an active BGM in the incoming list, DEFAULT_BGM is added inactive; with none, or
        // with only inactive ones, it is added active. That way a kind does not start without an
        // active goods.
        goods.isActivated = !HasActive(list, type);
        made.push_back(std::move(goods));
    }
    list.insert(list.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));

    // The characters whose voices are active, by character number, to tell whether a default
    // voice is the one in use.
    std::vector<int32_t> activeVoiceOwners;
    // A separate pass, because a default voice depends on all voices of its character: an active
    // one may come later in the list than the first one met.
    for (const InvenGoods& goods : list)
    {
        if (goods.goodsType() != GoodsType::CHARACTER_VOICE || !goods.isActivated)
            continue;
        if (const CharacterClassData* owner = VoiceOwner(goods.subType()))
            activeVoiceOwners.push_back(owner->characterNum);
    }

    // One default voice per character that owns a voice, keyed by the default skin, in the order
    // the characters were first met.
    std::vector<std::pair<int32_t, InvenGoods>> defaultVoices;
    const ProductDB& product = GameDB::TableOf(GameDB::product);
    for (const InvenGoods& goods : list)
    {
        if (goods.goodsType() != GoodsType::CHARACTER_VOICE)
            continue;
        const CharacterClassData* owner = VoiceOwner(goods.subType());
        if (owner == nullptr)
            continue;
        // Without a voice row for the default skin there is nothing to build a default from, so
        // this character gets none. A character for whom the list holds no voice goods is not
        // reached here either.
        const CharacterVoiceType* defaultRow = product.FindCharacterVoiceBySkinCode(owner->defaultSkinCode);
        if (defaultRow == nullptr)
            continue;
        auto entry = std::find_if(defaultVoices.begin(), defaultVoices.end(),
                                  [owner](const auto& held) { return held.first == owner->defaultSkinCode; });
        // Several voices of one character share the default skin code, so the entry is made at the
        // first and found again at the later ones. Three voices of one character add one default
        // voice, not three.
        if (entry == defaultVoices.end())
        {
            defaultVoices.emplace_back(owner->defaultSkinCode,
                                       ClientGoods::MakeInvenGoods(GoodsType::CHARACTER_VOICE, defaultRow->p_type, 1));
            entry = std::prev(defaultVoices.end());
        }
        // Active only if no voice of this character was active in the list. The result rests on
        // the character number alone, so setting it again for a further voice of the same
        // character changes nothing.
        entry->second.isActivated = std::find(activeVoiceOwners.begin(), activeVoiceOwners.end(),
                                              owner->characterNum) == activeVoiceOwners.end();
    }
    // Appended only after the walk above has ended: growing the list during it could reallocate
    // the vector and invalidate the loop's iterators.
    for (auto& [skinCode, goods] : defaultVoices)
        list.push_back(std::move(goods));

    _invenGoodsList = std::move(list);
    // Raised last, so that listeners who read the inventory see the new list.
    _onUpdateInven.Raise();
}

// The merged goods moves to the end of the list even if it was held before, which can change what
// the first-match and last-match lookups find. Active flags of other goods of the kind stay as
// they are; making a choice exclusive is the work of OnChange.
void QeInvenManager::Update(const InvenGoods& invenGoods, bool isUpdate)
{
    const GoodsType type = invenGoods.goodsType();
    const std::string subType = invenGoods.subType();
    std::erase_if(_invenGoodsList, [&](const InvenGoods& held)
                  { return held.goodsType() == type && held.subType() == subType; });
    _invenGoodsList.push_back(invenGoods);
    if (isUpdate)
        _onUpdateInven.Raise();
}

void QeInvenManager::UpdateByList(const std::vector<InvenGoods>& invenGoodsList)
{
    if (invenGoodsList.empty())
        return;
    // Passing false holds back the event for each goods, so listeners run once, after the whole
    // batch is in. Of two entries with the same type and subtype, the later one stays.
    for (const InvenGoods& goods : invenGoodsList)
        Update(goods, false);
    _onUpdateInven.Raise();
}

std::string QeInvenManager::GetVoicePack(int32_t characterclass) const
{
    if (characterclass == 0)
        return std::string();
    const CharacterClassData* asked = GameDB::TableOf(GameDB::character).Find(characterclass);
    if (asked == nullptr)
        return std::string();
    std::string soundName;
    for (const InvenGoods& goods : _invenGoodsList)
    {
        if (goods.goodsType() != GoodsType::CHARACTER_VOICE || !goods.isActivated)
            continue;
        const CharacterVoiceType* row = nullptr;
        const CharacterClassData* owner = VoiceOwner(goods.subType(), &row);
        // Compared by character number, not by skin or class row, so a voice tied to another skin
        // of the same character counts. The walk goes on after a match, and a later active voice
        // overwrites the name.
        if (owner != nullptr && owner->characterNum == asked->characterNum)
            soundName = row->p_soundName;
    }
    return soundName;
}

std::string QeInvenManager::LobbyBGM() const
{
    for (const InvenGoods& goods : _invenGoodsList)
    {
        if (goods.goodsType() != GoodsType::BGM || !goods.isActivated)
            continue;
        if (const BgmType* row = GameDB::TableOf(GameDB::product).FindBGM(goods.subType()))
            return row->p_fileName;
        // Only the first active BGM is tried. If its music row is missing, the walk ends and the
        // fallback name is used, even if another active BGM follows.
        break;
    }
    return "Lobby_Bgm";
}

void QeInvenManager::OnChange(const Goods& goods)
{
    const GoodsType type = goods.goodsType();
    const std::string subType = goods.subType();

    // Pointers into _invenGoodsList, so that the flags can be set in place below. Nothing may add
    // to or remove from that list while they are in use.
    std::vector<InvenGoods*> kind;
    for (InvenGoods& held : _invenGoodsList)
    {
        if (held.goodsType() == type)
            kind.push_back(&held);
    }
    if (kind.empty())
        return;

    std::string text;
    if (type == GoodsType::CHARACTER_VOICE)
    {
        const CharacterClassData* owner = VoiceOwner(subType);
        if (owner == nullptr)
        {
            QeLogger::LogError("[QeInvenManager.OnChange] no character for the voice {0}", subType);
            return;
        }
        text = LocalizationDB::StringFormat("{0}의 목소리가 {1}(으)로 변경되었습니다.", owner->Name(), GoodsLookups::GetName(goods));
        // Each character has its own active voice, so the voices of other characters leave the
        // selection and keep their flags. Voices whose owner the tables lack leave too.
        std::erase_if(kind,
                      [owner](const InvenGoods* held)
                      {
                          const CharacterClassData* heldOwner = VoiceOwner(held->subType());
                          return heldOwner == nullptr || heldOwner->characterNum != owner->characterNum;
                      });
    }
    else
    {
        text = LocalizationDB::StringFormat("{0}(이)가 {1}(으)로 변경되었습니다.", GoodsTypeLookups::GetName(type),
                                            GoodsLookups::GetName(goods));
    }

    // Only a goods the player holds can become the active one: without it every goods of the kind
    // would end inactive, with nothing saved to say so.
    if (std::none_of(kind.begin(), kind.end(), [&](const InvenGoods* held) { return held->subType() == subType; }))
        return;
    std::vector<InvenGoods> toSave;
    toSave.reserve(kind.size());
    for (InvenGoods* held : kind)
    {
        // One pass turns the chosen goods on and the rest off. With A active and B chosen, A
        // becomes false and B true, and both go into toSave, so the save carries the deactivation
        // as well. _onUpdateInven is not raised here.
        held->isActivated = held->subType() == subType;
        toSave.push_back(*held);
    }

    // The callback captures only the text, by value, and not this manager, which may have been
    // replaced by a new one before the reply arrives.
    InvenApi::RequestSaveInven(
        toSave,
        [text = std::move(text)](const std::shared_ptr<InvenApi::InvenResult>&)
        {
            const std::string effect = LocalizationControl::GetTextData(
                eTextPath_01::Lobby_LUI, eTextPath_02::Shop_Item_PopUp_Desc, "EffectItem");
            AccountSeams::Screens().ShowTextBox(text + "\n\n" + effect, std::string(), QeE_MESSAGE_BOX_TYPE::OK,
                                                nullptr);
            QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_EQUIP);
        });
}

void QeInvenManager::OnChange(const ProductApi::PurchaseResult& res)
{
    if (!res.provideResult || !res.provideResult->invenGoods)
    {
        QeLogger::LogError("[QeInvenManager.OnChange] the purchase result carries no owned goods");
        return;
    }
    // The goods is not merged here. It must already be in the held list, through Update or
    // UpdateByList, or the held check in the other overload ends the change without sending
    // anything.
    OnChange(*res.provideResult->invenGoods);
}

const LabGoods* QeInvenManager::GetThemeLab() const
{
    // Returns a pointer into the held list, as GetLab does; changing the rooms can leave it
    // dangling.
    for (const LabGoods& lab : _labGoodsList)
    {
        if (lab.labType == LabType::NORMAL)
            return &lab;
    }
    return nullptr;
}

std::vector<LabGoods> QeInvenManager::GetLabsByLabType(LabType labType) const
{
    std::vector<LabGoods> found;
    for (const LabGoods& lab : _labGoodsList)
    {
        if (lab.labType == labType)
            found.push_back(lab);
    }
    return found;
}

const LabGoods* QeInvenManager::GetLab(int64_t labNum) const
{
    for (const LabGoods& lab : _labGoodsList)
    {
        if (lab.labNum == labNum)
            return &lab;
    }
    return nullptr;
}

void QeInvenManager::UpdateLab(const LabGoods& lab)
{
    // An updated room moves to the end of the list, and a number not held before is simply added.
    // GetThemeLab takes the first NORMAL room, so with several of them the order decides which one
    // it finds.
    std::erase_if(_labGoodsList, [&](const LabGoods& held) { return held.labNum == lab.labNum; });
    _labGoodsList.push_back(lab);
}

void QeInvenManager::AddLab(const LabGoods& lab)
{
    // Unlike UpdateLab, this neither overwrites nor moves a room already held.
    if (GetLab(lab.labNum) == nullptr)
        _labGoodsList.push_back(lab);
}
