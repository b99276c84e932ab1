#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QeFurnitureManager;
class QeInvenManager;
class QeUIG_MessageBox;
struct BackgroundType;
struct FurnitureType;
namespace Varnholt::Model
{
struct InvenGoods;
}

// What the room screens, the item viewer and the pickers share: the signed-in player's furniture
// manager and inventory (null before sign-in), the theme lab's number, the owned goods of the
// rooms, and the warning box. Answers are valid within the calling frame. Main thread only.
namespace RoomEditing
{

[[nodiscard]] QeFurnitureManager* Furniture();
[[nodiscard]] QeInvenManager* Inven();
// The theme lab's number, 0 without one.
[[nodiscard]] int64_t ThemeLabNumber();
// The player owns goods of type BACKGROUND with that subtype.
[[nodiscard]] bool OwnsBackground(const std::string& type);
// The furniture rows of the owned FURNITURE goods, in inventory order; goods without a row are
// left out, logged under the tag.
[[nodiscard]] std::vector<const FurnitureType*> OwnedFurnitureRows(const std::string& tag);
[[nodiscard]] std::vector<Varnholt::Model::InvenGoods> OwnedAvatars();
// A box of type OK from the text keys, with no handler.
void Warn(const std::string& messageKey, const std::string& titleKey);
// "GoodsName/AVATAR/{code:00000}"'s text.
[[nodiscard]] std::string AvatarName(int32_t avatarCode);
// The placing question of an avatar: the question, the red buff line when the avatar has a buff
// text, and the note that placing twice does not add up.
[[nodiscard]] std::string PlaceAvatarMessage(int32_t avatarCode);
[[nodiscard]] std::string RemoveAvatarMessage(int32_t avatarCode);

} // namespace RoomEditing
