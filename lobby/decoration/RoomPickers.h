#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/Goods.h"
#include "model/records/LabType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine
class TessWrapContent;
class TessTweenButton;
struct AvatarType;
struct BackgroundType;
struct FurnitureType;

// The picker popups: the player's backgrounds, furniture or avatars in a wrapped scroll list
// ("ScrollView" with a TessWrapContent), each cell showing whether its piece is in use; a tap
// places or removes it. Nothing in the game opens them: controls bound in the templates call
// Open, Close and IsOpen. The furniture and avatar rooms are saved when the picker closes; a
// background is saved at each pick. The placed look: border (100, 160, 240) and the tag "Placed".
// Main thread only.

// Two owned goods shown side by side; the second may be missing.
struct InvenGoodsDouble
{
    Varnholt::Model::InvenGoods invenGoods_01;
    std::optional<Varnholt::Model::InvenGoods> invenGoods_02;
};

// Rows of two from the owned goods of a type, in inventory order (an odd count leaves the last
// row with one).
[[nodiscard]] std::vector<InvenGoodsDouble> PairOwnedGoods(Varnholt::Model::GoodsType type);

// What the cells share: "Texture", "Border", "Name", "Placed", the widget and its tween button.
class RoomPickerCell : public engine::Component
{
public:
    // Finds the children once; the tween button's only click is OnClickItem.
    void Init();
    void SetPlacedLook(bool placed);
    virtual void OnClickItem() = 0;

    [[nodiscard]] bool p_isUsing() const { return isUsing; }
    [[nodiscard]] std::string NameText() const;
    [[nodiscard]] bool IsPlacedShown() const;

protected:
    // Shows the goods' picture and name at full alpha; without a table row, "NO DATA", no placed
    // mark and not in use, and false.
    bool ShowGoods(Varnholt::Model::GoodsType kind, const Varnholt::Model::InvenGoods& invenGoods,
                   bool hasRow);
    // An empty, transparent cell.
    void ClearLook();

    engine::Ref<engine::ui::UITexture> texture;
    engine::Ref<engine::ui::UISprite> boxBorder;
    engine::Ref<engine::ui::UILabel> nameLabel;
    engine::Ref<engine::SceneObject> placedTag;
    engine::Ref<engine::ui::UIWidget> widget;
    engine::Ref<TessTweenButton> button;
    bool isUsing = false;
    bool _found = false;
};

class AvatarItem : public RoomPickerCell
{
public:
    void SetAvatar(Varnholt::Model::LabType labType, int64_t labNum,
                   const Varnholt::Model::InvenGoods& invenGoods);
    void UpdateState();
    void OnClickItem() override;
    void AddCallback();
    void RemoveCallback();
    void CancelCallback() { isUsing = !isUsing; }
    void Reset();
    [[nodiscard]] const AvatarType* p_avatarType() const { return avatarType; }

protected:
    void Awake() override;

private:
    const AvatarType* avatarType = nullptr;
    Varnholt::Model::LabType labType = Varnholt::Model::LabType::NONE;
    int64_t currentLabNum = 0;
    engine::Subscription _avatarListUpdate;
};

class FurnitureItem : public RoomPickerCell
{
public:
    void SetFuniture(Varnholt::Model::LabType labType, int64_t labNum,
                     const Varnholt::Model::InvenGoods& invenGoods);
    void UpdateState();
    // At once, no question: the piece is removed when in use, else added.
    void OnClickItem() override;
    void Reset();
    [[nodiscard]] const FurnitureType* p_furnitureType() const { return furnitureType; }

protected:
    void Awake() override;

private:
    const FurnitureType* furnitureType = nullptr;
    Varnholt::Model::LabType labType = Varnholt::Model::LabType::NONE;
    int64_t currentLabNum = 0;
    engine::Subscription _furnitureListUpdate;
};

class BackgroundItem : public RoomPickerCell
{
public:
    void SetBackground(const BackgroundType* row);
    void UpdateState();
    void OnClickItem() override;
    // The OK of the change: saved at once, the theme's furniture rebuilt.
    void CommitBackground();
    [[nodiscard]] const BackgroundType* p_backgroundType() const { return backgroundType; }
    [[nodiscard]] bool p_isOwn() const { return isOwn; }
    [[nodiscard]] bool IsCoverShown() const;

protected:
    void Awake() override;

private:
    const BackgroundType* backgroundType = nullptr;
    bool isOwn = false;
    engine::Ref<engine::SceneObject> fade;
    engine::Subscription _backgroundChanged;
};

class AvatarItemRow : public engine::Component
{
public:
    [[nodiscard]] AvatarItem* item_01() const;
    [[nodiscard]] AvatarItem* item_02() const;
    void Reset();
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<AvatarItemRow>(*this);
    }
};

class FurnitureItemRow : public engine::Component
{
public:
    [[nodiscard]] FurnitureItem* furnitureItem_01() const;
    [[nodiscard]] FurnitureItem* furnitureItem_02() const;
    void Reset();
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<FurnitureItemRow>(*this);
    }
};

// The picker's common half: the lab type of the template ("labType": NORMAL for the theme lab),
// the wrapped list and the open flag.
class RoomPickerPopup : public engine::Component
{
public:
    [[nodiscard]] bool IsOpen() const { return isOpen; }
    [[nodiscard]] int64_t p_labNum() const { return labNum; }
    [[nodiscard]] TessWrapContent* p_wrapContent() const { return wrapContent.Get(); }

    void ReadProperties(const engine::PropertyReader& read) override;
    [[nodiscard]] const engine::NamedCallTable* NamedCalls() const override;

    virtual void Open() = 0;
    virtual void Close() = 0;
    // For controls bound by name in the templates.
    void CallOpen() { Open(); }
    void CallClose() { Close(); }

protected:
    void FindChildren();
    // The popup shown at full alpha, then OnOpen.
    void StartOpen();
    virtual void OnOpen() = 0;

    Varnholt::Model::LabType labType = Varnholt::Model::LabType::NORMAL;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<TessWrapContent> wrapContent;
    engine::Ref<engine::ui::UIWidget> contentWidget;
    engine::Ref<engine::SceneObject> popupPanel;
    engine::Ref<engine::SceneObject> popupFrame;
    bool isOpen = false;
    int64_t labNum = 0;
    std::shared_ptr<std::vector<InvenGoodsDouble>> invenGoodsList =
        std::make_shared<std::vector<InvenGoodsDouble>>();
};

class AvatarPopup : public RoomPickerPopup
{
public:
    void Open(int64_t lab);
    // The player's first lab of the popup's lab type.
    void Open() override;
    void Close() override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AvatarPopup>(*this); }

protected:
    void OnOpen() override;

private:
    void OpenInit();
    void Init();
};

class FurniturePopup : public RoomPickerPopup
{
public:
    void Open(int64_t lab, engine::ui::UIPanel* uiPanel);
    // The theme lab (NORMAL) or the first lab of the lab type, laid out against no panel.
    void Open() override;
    void Close() override;
    // Mirrors the frame, the list and the reverse button to the other side.
    void Reverse();
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<FurniturePopup>(*this);
    }

protected:
    void OnOpen() override;

private:
    void Init();
    engine::Ref<engine::SceneObject> reverseButton;
    engine::Ref<engine::ui::UIPanel> _bindUiPanel;
};

class BackgroundPopup : public RoomPickerPopup
{
public:
    void Open() override;
    // Nothing is saved: every pick was.
    void Close() override;
    [[nodiscard]] const std::vector<const BackgroundType*>& Backgrounds() const { return *_backgrounds; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<BackgroundPopup>(*this);
    }

protected:
    void OnOpen() override;

private:
    std::shared_ptr<std::vector<const BackgroundType*>> _backgrounds =
        std::make_shared<std::vector<const BackgroundType*>>();
};

// A control of the templates that opens or closes a picker: its tap sends the call ("Open" or
// "Close") to the components of the object named "target" under the same screen or popup root.
class RoomPickerControl : public engine::Component
{
public:
    std::string target;
    std::string call = "Open";

    void Fire();
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<RoomPickerControl>(*this);
    }

protected:
    void Start() override;
};

// Registers the pickers' component kinds.
void RegisterRoomPickerComponents();
