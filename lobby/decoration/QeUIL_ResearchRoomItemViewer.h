#pragma once

#include "data/tables/CosmeticTypes.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine
{
class SceneObject;
class TextureAsset;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine
namespace Varnholt::Model
{
struct InvenGoods;
}
class QeUIButton;
class QeUIScrollView;

VH_ENUM(QeE_VIEWER_TYPE, int32_t, NONE = 0, BACKGROUND = 1, FURNITURE = 2, AVATAR = 3)

// One cell of the room item viewer, fixed once made: thumbnail (or none), display name, whether
// the piece is placed in the bound room, whether the player owns it, and the table row it stands
// for. Rows point into the product table, which outlives the lists (they are rebuilt after every
// tap and on every entry).
class ViewerEntry
{
public:
    using Row = std::variant<std::monostate, const BackgroundType*, const FurnitureType*, const AvatarType*>;

    ViewerEntry(std::shared_ptr<const engine::TextureAsset> texture, std::string name, bool placed,
                bool owned, Row row)
        : _texture(std::move(texture)), _name(std::move(name)), _placed(placed), _owned(owned), _row(row)
    {
    }

    [[nodiscard]] const std::shared_ptr<const engine::TextureAsset>& Texture() const { return _texture; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool Placed() const { return _placed; }
    [[nodiscard]] bool Owned() const { return _owned; }
    [[nodiscard]] const Row& GetRow() const { return _row; }

private:
    std::shared_ptr<const engine::TextureAsset> _texture;
    std::string _name;
    bool _placed;
    bool _owned;
    Row _row;
};

// The side panel both room screens decorate through (the research room's child
// "ResearchRoomItemViewer", the avatar rooms' "SDRoomItemViwer"): a scrolling list of the
// player's backgrounds, furniture or avatars; a tap on a cell places or removes the piece. The
// furniture and avatar edits change the client's room model and are saved when the viewer closes,
// by the kind shown last; a background change is saved at once by the lobby background. Layout:
// "ScrollView" (a QeUIScrollView of "UIL_ResearchRoom_Item" cells) and "Btn_Close". Hidden until
// its screen opens a kind. Main thread only.
class QeUIL_ResearchRoomItemViewer : public engine::Component
{
public:
    static constexpr const char* RESEARCH_ROOM_ITEM_TEMPLATE = "UIL_ResearchRoom_Item";
    using EntryList = std::vector<ViewerEntry>;

    // Once, when the owning screen starts.
    void Init(engine::SceneObject* leftAnchor, engine::SceneObject* rightAnchor);
    // Rebuilds the entries of each list given (null leaves that kind as it was) and binds the lab.
    void InitList(const std::vector<const BackgroundType*>* backgroundList,
                  const std::vector<const FurnitureType*>* furnitureList,
                  const std::vector<Varnholt::Model::InvenGoods>* avatarList, int64_t labNum);
    // Shows the kind; the scroll view goes back to the start when forced.
    void SetData(QeE_VIEWER_TYPE type, bool isForceReposition);
    // Hides the viewer and saves by the kind shown last (which stays bound: a second close before
    // the next InitList saves again).
    void Close();
    void SwapPosition();
    void SetReverseButton(bool isActive);
    void SetActiveNavi(bool isActive);
    [[nodiscard]] bool IsActiveViewerType(QeE_VIEWER_TYPE type) const { return type == _bindViewerType; }

    [[nodiscard]] QeE_VIEWER_TYPE p_bindViewerType() const { return _bindViewerType; }
    [[nodiscard]] int64_t p_bindLabNumber() const { return _bindLabNumber; }
    [[nodiscard]] const EntryList& Entries(QeE_VIEWER_TYPE type) const;
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_ResearchRoomItemViewer>(*this);
    }

private:
    [[nodiscard]] std::shared_ptr<EntryList> ListOf(QeE_VIEWER_TYPE type) const;

    engine::Ref<QeUIScrollView> _scrollView;
    // Made with the component and refilled in place, so that a refresh keeps the scroll position.
    std::shared_ptr<EntryList> _backgroundInfoList = std::make_shared<EntryList>();
    std::shared_ptr<EntryList> _furnitureInfoList = std::make_shared<EntryList>();
    std::shared_ptr<EntryList> _avatarInfoList = std::make_shared<EntryList>();
    engine::Ref<engine::SceneObject> _leftAnchor;
    engine::Ref<engine::SceneObject> _rightAnchor;
    int64_t _bindLabNumber = 0;
    QeE_VIEWER_TYPE _bindViewerType = QeE_VIEWER_TYPE::NONE;
};

// One cell of the viewer (template "UIL_ResearchRoom_Item"): "Texture", "Name", the tag "Placed"
// (its "Label" reads "배치중") and the cover "Sprite_Dimd" of pieces not owned.
class AdUIL_ResearchRoomViewerItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Anything but a ViewerEntry is ignored.
    void SetData(const std::any& data) override;
    void OnClickItem();

    // The confirmations and the room edits of a tap, by the row's kind.
    static void OnClickBackground(const BackgroundType* background, bool isOwn);
    static void OnClickFurniture(const FurnitureType* furniture);
    static void OnClickAvatar(const AvatarType* avatar);
    // Asks the current room screen to rebuild its lists and show the kind again.
    static void RefreshViewer(QeE_VIEWER_TYPE type);
    // The text of an avatar's placing question, with its buff line when the avatar has one.
    static std::string PlaceAvatarMessage(int32_t avatarCode);

    [[nodiscard]] const ViewerEntry::Row& p_bindCurrentType() const { return _bindCurrentType; }
    [[nodiscard]] bool p_isOwn() const { return _isOwn; }
    [[nodiscard]] bool p_isPlaced() const { return _isPlaced; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<AdUIL_ResearchRoomViewerItem>(*this);
    }

private:
    engine::Ref<engine::ui::UITexture> _backgroundTexture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::SceneObject> _placedTabObject;
    engine::Ref<engine::SceneObject> _dimmedObject;
    ViewerEntry::Row _bindCurrentType;
    bool _isOwn = false;
    bool _isPlaced = false;
    engine::Ref<QeUIButton> _boundButton;
};
