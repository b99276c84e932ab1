#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/text/ColorText.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
}

namespace engine::ui
{
class UIBoxCollider;
class UIButton;
class UIPanel;
class UISprite;
class UIWidget;
} // namespace engine::ui

// What screens see of a drop-down list box.
class ComboBoxInterface
{
public:
    virtual ~ComboBoxInterface() = default;

    virtual void SetMaxRow(int size) = 0;
    virtual void UpdateSelection(const std::string& name) = 0;
    virtual void UpdateSelection(int index) = 0;
    virtual void SelectItem(const std::string& name) = 0;
    virtual void SelectItem(int index) = 0;
    // The shown selection; nothing when there is no selection label or its text is empty.
    virtual std::optional<std::string> SelectedItem() const = 0;
    virtual int GetIndexOfItem(const std::string& name) const = 0;
    virtual std::vector<std::string> GetItemNames() const = 0;
    virtual int Count() const = 0;
    virtual void AddItem(const std::string& name, std::function<void()> callback,
                         engine::ui::TextAlignment alignment) = 0;
    virtual void RemoveItem(const std::string& name) = 0;
    virtual void ClearAllItem() = 0;
    virtual void SetSize(engine::Vector2 size) = 0;
    virtual void SetFontSize(int fontSize) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// The studio's drop-down list box. The layout provides, below the box's object (which carries
// the clipping panel): "SeletedBox" (sprite and toolkit button: the closed box, whose size is the
// row size) with "SeletedBox/Label" (the selection), and "Container" (the open list; its sprite
// is the list background) with an optional "Container/Scrollbar" marker. A click on the closed
// box opens or closes the list; the list shows at most maxRow rows and scrolls by drag or wheel
// over a row; a click on a row selects its text, runs its callback when the selection changes,
// and closes. Rows are made from the template "ComboBoxItem" and recycled through a free queue,
// never destroyed while the box lives. Main thread only.
class TessComboBox : public engine::Component, public ComboBoxInterface
{
public:
    // One row of the list: the objects of a copy of the row template.
    class ComboBoxItem
    {
    public:
        // The row template's name: root widget, child "Label" (label) and child "Bg" (sprite,
        // toolkit button with a collider, and the drag forwarder UIDragComboBox).
        static constexpr const char* kTemplateName = "ComboBoxItem";

        // A new row under `parent`, or null when the row template cannot be had (logged, naming
        // the template). The template is looked up once and kept; a failed lookup is tried again
        // on the next row.
        static std::shared_ptr<ComboBoxItem> Create(engine::SceneObject* parent);
        // Forgets the kept row template (tests that swap the template between cases).
        static void ResetItemTemplate();

        // Hands the box to the row's drag forwarder.
        void Bind(TessComboBox* box);
        // Label alignment and text; the row object takes the text as its name.
        void SetText(const std::string& text, engine::ui::TextAlignment alignment);
        std::string GetText() const;
        // A row is in use while its text is not empty.
        bool IsUsing() const { return !GetText().empty(); }
        bool IsActive() const;
        // Widget alpha 1 or 0, and the object active or inactive.
        void SetActive(bool active);
        // Back to the free queue's state: inactive and unnamed; the text stays.
        void Release();
        // Replaces the button's click handlers by this one (or by none).
        void SetOnClickEvent(std::function<void()> onClick);
        // Runs the button's click handlers, as a click does.
        void Excute();
        // The button's hover colour, unless the colour is (0,0,0,0).
        void SetHoverColor(engine::Rgba32 color);
        void SetPosition(const engine::Vector3& localPosition);
        // The row's size; the button's collider then covers the row.
        void SetSize(engine::Vector2 size);
        void SetFontSize(int fontSize);
        void SetFontColor(engine::Rgba32 color);
        // Background depth 2i, text depth 2i + 1.
        void SetDepthLevel(int i);

        engine::SceneObject* obj() const { return _obj.Get(); }
        engine::ui::UIWidget* uiWidget() const { return _uiWidget.Get(); }
        engine::ui::UILabel* uiLabel() const { return _uiLabel.Get(); }
        engine::ui::UIButton* uiButton() const { return _uiButton.Get(); }
        engine::ui::UISprite* uiSprite() const { return _uiSprite.Get(); }

    private:
        engine::Ref<engine::SceneObject> _obj;
        engine::Ref<engine::ui::UIWidget> _uiWidget;
        engine::Ref<engine::ui::UILabel> _uiLabel;
        engine::Ref<engine::ui::UIButton> _uiButton;
        engine::Ref<engine::ui::UISprite> _uiSprite;
    };

    static constexpr float scrollThreshold = 1.0f;

    TessComboBox() = default;
    // Copies the layout's settings only; the rows and parts belong to the original.
    TessComboBox(const TessComboBox& other);

    // Finds the parts that are still missing, then refreshes the list. Runs when the object wakes.
    void Init();

    void AddItem(const std::string& name, std::function<void()> callback,
                 engine::ui::TextAlignment alignment) override;
    void RemoveItem(const std::string& name) override;
    // Releases every row in use into the free queue (rows not in use stay in the list).
    void ClearAllItem() override;
    // Releases every row of the list into the free queue, without a refresh.
    void Clear();

    void Show() override;
    void Hide() override;
    bool isShowing() const;

    void SelectItem(const std::string& name) override;
    void SelectItem(int index) override;
    void UpdateSelection(const std::string& name) override;
    void UpdateSelection(int index) override;
    std::optional<std::string> SelectedItem() const override;
    int SelectedItemIndex() const;
    int GetIndexOfItem(const std::string& name) const override;
    std::vector<std::string> GetItemNames() const override;
    int Count() const override;

    void SetMaxRow(int row) override;
    void SetSize(engine::Vector2 size) override;
    void SetFontSize(int fontSize) override;
    void SetFontColor(engine::Rgba32 color);
    // Stored for rows added or updated later.
    void SetHoverColor(engine::Rgba32 color) { hoverColor = color; }
    // Stored only.
    void SetLabelAnchor(int right, int left);
    void SetSubEvent(std::function<void()> open, std::function<void()> close);

    // Each clears its switch; a screen calls them before Init.
    void CanNotInitLocalPos() { can_init_localPos = false; }
    void CanNotChangeContainerSizeX() { can_change_container_size_x = false; }
    void CanNotChangeComboBoxItemSize() { can_change_comboBoxItem_size = false; }
    void UnUseScrollbar() { use_scrollbar = false; }

    // Accumulates a scroll; past the threshold the list moves by one row.
    void Scroll(float delta);

    int BoxNumber() const { return boxNumber; }
    ComboBoxInterface* tool() { return this; }

    // ---- State, for screens and tests ----

    int CurrentIndex() const { return currentIndex; }
    int MaxRow() const { return maxRow; }
    int FontSize() const { return fontSize; }
    float ScrollDelta() const { return scrollDelta; }
    // The rows in list order, and the released rows waiting for reuse.
    const std::vector<std::shared_ptr<ComboBoxItem>>& Items() const { return comboBoxItemList; }
    size_t FreeItemCount() const { return freeComboBoxItems.size(); }
    engine::SceneObject* Container() const { return container.Get(); }
    engine::ui::UISprite* Scrollbar() const { return scrollbar.Get(); }
    engine::ui::UISprite* ListBackground() const { return listBg.Get(); }
    engine::ui::UILabel* SelectedLabel() const { return selectedLabel.Get(); }
    const std::vector<engine::Ref<engine::ui::UIBoxCollider>>& ChildEventObjects() const
    {
        return childEventObject;
    }

    // Reads "boxNumber", "maxRow", "fontColor", "hoverColor", "rightAnchor", "leftAnchor",
    // "can_init_localPos", "can_change_container_size_x", "can_change_comboBoxItem_size" and
    // "use_scrollbar".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessComboBox>(*this);
    }

protected:
    void Awake() override;
    // Closes the open list on a tap outside it.
    void Update() override;

private:
    void RefreshList();
    // Gives a row its text, alignment, click handler and hover colour, and shows it.
    void SetUpItem(const std::shared_ptr<ComboBoxItem>& item, const std::string& name,
                   std::function<void()> callback, engine::ui::TextAlignment alignment);
    void OnClickItem(const ComboBoxItem& item, const std::function<void()>& callback);
    std::function<void()> ClickHandler(const std::shared_ptr<ComboBoxItem>& item,
                                       std::function<void()> callback);
    void CollectChildColliders();
    void SetSelectedText(const std::string& text);
    std::shared_ptr<ComboBoxItem> FindItem(const std::string& name) const;

    std::vector<std::shared_ptr<ComboBoxItem>> comboBoxItemList;
    std::deque<std::shared_ptr<ComboBoxItem>> freeComboBoxItems;
    engine::Ref<engine::ui::UIPanel> uiPanel;
    engine::Ref<engine::ui::UISprite> comboxBg;
    engine::Ref<engine::ui::UISprite> listBg;
    engine::Ref<engine::ui::UIButton> listDownBtn;
    engine::Ref<engine::ui::UILabel> selectedLabel;
    engine::Ref<engine::ui::UISprite> scrollbar;
    engine::Ref<engine::SceneObject> container;
    int fontSize = 0;
    engine::Rgba32 fontColor{0, 0, 0, 0};
    int rightAnchor = 0;
    int leftAnchor = 10;
    engine::Rgba32 hoverColor{0, 0, 0, 0};
    int maxRow = 3;
    int currentIndex = 0;
    std::vector<engine::Ref<engine::ui::UIBoxCollider>> childEventObject;
    int boxNumber = 0;
    bool can_init_localPos = true;
    bool can_change_container_size_x = true;
    bool can_change_comboBoxItem_size = true;
    bool use_scrollbar = true;
    float scrollDelta = 0.0f;
    std::function<void()> subOpenEvent;
    std::function<void()> subCloseEvent;
};

// Forwards drags and wheel turns over a row to the box the row belongs to: a wheel turn as it
// comes, a drag as its vertical screen distance times dragFactor. Nothing while unbound.
class UIDragComboBox : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    static constexpr float dragFactor = 0.02f;

    UIDragComboBox() = default;
    UIDragComboBox(const UIDragComboBox& other) : engine::Component(other) {}

    void Bind(TessComboBox* box) { comboBox = box; }
    TessComboBox* Box() const { return comboBox.Get(); }

    void OnScroll(float delta) override;
    void OnDrag(engine::Vector2 delta) override;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<UIDragComboBox>(*this);
    }

private:
    engine::Ref<TessComboBox> comboBox;
};
