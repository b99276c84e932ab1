/*
 * Gives the room screens short lookups into the player's state and builds the avatar questions.
 * The goods lookups go through Inven(), and a missing inventory reads as owning nothing: 0, false
 * or an empty list. Nothing is cached here, so each call reads the current state.
 */
#include "lobby/decoration/RoomEditing.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

using Varnholt::Model::GoodsType;

namespace RoomEditing
{

QeFurnitureManager* Furniture()
{
    // A missing manager and one of another type both give null, so callers test one pointer. The
    // pointer is borrowed and must not be deleted.
    return dynamic_cast<QeFurnitureManager*>(QePlayerInfo::Instance().p_furnitureManager().get());
}

QeInvenManager* Inven()
{
    return QePlayerInfo::Instance().p_invenManager().get();
}

int64_t ThemeLabNumber()
{
    const QeInvenManager* inven = Inven();
    const Varnholt::Model::LabGoods* theme = inven != nullptr ? inven->GetThemeLab() : nullptr;
    return theme != nullptr ? theme->labNum : 0;
}

bool OwnsBackground(const std::string& type)
{
    const QeInvenManager* inven = Inven();
    return inven != nullptr && inven->GetInvenGoods(GoodsType::BACKGROUND, type) != nullptr;
}

// The vector holds borrowed pointers to rows, not copies, so callers must not delete them.
std::vector<const FurnitureType*> OwnedFurnitureRows(const std::string& tag)
{
    std::vector<const FurnitureType*> rows;
    const QeInvenManager* inven = Inven();
    if (inven == nullptr)
        return rows;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    for (const Varnholt::Model::InvenGoods& goods : inven->GetInvenGoodsList(GoodsType::FURNITURE))
    {
        // A good without a row is skipped by itself; the rows after it are still collected.
        if (const FurnitureType* row = products.FindFurniture(goods.subType()))
            rows.push_back(row);
        else
            QeLogger::LogError(tag + " an owned furniture without a row is left out: " + goods.subType());
    }
    return rows;
}

std::vector<Varnholt::Model::InvenGoods> OwnedAvatars()
{
    const QeInvenManager* inven = Inven();
    return inven != nullptr ? inven->GetInvenGoodsList(GoodsType::AVATAR)
                            : std::vector<Varnholt::Model::InvenGoods>{};
}

void Warn(const std::string& messageKey, const std::string& titleKey)
{
    // Without a message box the call does nothing, so callers cannot rely on the player having
    // seen the warning.
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(messageKey, titleKey, QeE_MESSAGE_BOX_TYPE::OK);
}

std::string AvatarName(int32_t avatarCode)
{
    // The code is padded to five digits: 42 gives the key "GoodsName/AVATAR/00042".
    return LocalizationDB::Dynamic(engine::Format("GoodsName/AVATAR/{0:00000}", avatarCode));
}

std::string PlaceAvatarMessage(int32_t avatarCode)
{
    std::string message =
        LocalizationDB::StringFormat("{0}를 배치하겠습니까?", AvatarName(avatarCode)) + "\n";
    const std::string buff =
        LocalizationDB::IgnoreDynamic(engine::Format("GoodsBuff/AVATAR/{0:00000}", avatarCode));
    // An empty text means no buff, and the line is left out together with its line breaks.
    // [FF0000] starts the red and [-] ends it; without the end tag the note below would turn red
    // too.
    if (!buff.empty())
        message += "\n[FF0000]" + buff + "[-]\n";
    message += "\n" + LocalizationDB::Dynamic("(중복 배치 시 효과가 중첩되지 않습니다.)");
    return message;
}

// Asks only the question: the buff line and the stacking note matter when placing, not when
// removing.
std::string RemoveAvatarMessage(int32_t avatarCode)
{
    return LocalizationDB::StringFormat("{0}를 해제하겠습니까?", AvatarName(avatarCode)) + "\n";
}

} // namespace RoomEditing
