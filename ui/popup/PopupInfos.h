#pragma once

#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "ui/popup/PopupTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
class SceneObject;
} // namespace engine
namespace engine::ui
{
class UIAtlas;
} // namespace engine::ui

// The descriptions a popup builder fills and the descriptor that turns them into parts. Built in
// code for one showing; never read from or written to a file or a message.
namespace Varnholt::Model
{

// One button. The label text is looked up when the description is made (an empty key gives an
// empty label); the option text and icon belong to the buy styles.
class PopupButtonInfo
{
public:
    PopupButtonInfo(PopupButtonStyle style, const std::string& labelKey, std::string option_text = {},
                    std::string option_icon = {});

    [[nodiscard]] PopupButtonStyle Style() const { return style; }
    [[nodiscard]] const std::string& GetButtonLabel() const { return label_text; }
    [[nodiscard]] const std::string& GetOptionIcon() const { return option_icon; }
    [[nodiscard]] const std::string& GetOptionLabel() const { return option_text; }

private:
    PopupButtonStyle style;
    std::string label_text;
    std::string option_icon;
    std::string option_text;
};

// One body line: a plain line, or a mail line with an icon.
class PopupSubstanceInfo
{
public:
    static constexpr int DEFAULT_HEIGHT = 70;

    PopupSubstanceInfo(std::string message, int fontSize);
    PopupSubstanceInfo(std::string message, int fontSize, engine::ui::Overflow overflow);
    // A mail line with an icon.
    PopupSubstanceInfo(std::string message, int fontSize, std::string iconSprite);

    [[nodiscard]] const std::string& text() const { return message; }
    [[nodiscard]] int FontSize() const { return fontSize; }
    [[nodiscard]] const std::string& Icon() const { return iconSprite; }
    [[nodiscard]] bool IsMailContent() const { return mailContent; }
    [[nodiscard]] engine::ui::Overflow OverFlow() const { return overflow; }

private:
    std::string message;
    int fontSize = 0;
    std::string iconSprite;
    bool mailContent = false;
    engine::ui::Overflow overflow = engine::ui::Overflow::ResizeHeight;
};

class PopupTitleInfo
{
public:
    PopupTitleInfo(std::string title, PopupTitleType titleType)
        : title(std::move(title)), titleType(titleType)
    {
    }
    [[nodiscard]] const std::string& Title() const { return title; }
    [[nodiscard]] PopupTitleType TitleType() const { return titleType; }

private:
    std::string title;
    PopupTitleType titleType;
};

// A picture: the atlas (none keeps the part's own) and the sprite name.
class PopupImageInfo
{
public:
    PopupImageInfo(std::shared_ptr<const engine::ui::UIAtlas> uiAtlas, std::string spriteName)
        : uiAtlas(std::move(uiAtlas)), spriteName(std::move(spriteName))
    {
    }
    [[nodiscard]] const std::shared_ptr<const engine::ui::UIAtlas>& Atlas() const { return uiAtlas; }
    [[nodiscard]] const std::string& Sprite() const { return spriteName; }

private:
    std::shared_ptr<const engine::ui::UIAtlas> uiAtlas;
    std::string spriteName;
};

class PopupInputInfo
{
public:
    explicit PopupInputInfo(engine::ui::KeyboardType keyboardType) : keyboardType(keyboardType) {}
    [[nodiscard]] engine::ui::KeyboardType KeyboardType() const { return keyboardType; }

private:
    engine::ui::KeyboardType keyboardType;
};

class PopupTooltipInfo
{
public:
    explicit PopupTooltipInfo(std::string contents) : contents(std::move(contents)) {}
    [[nodiscard]] const std::string& Contents() const { return contents; }

private:
    std::string contents;
};

// What one showing of the older popup is made of, and the assembly of its parts from the part
// templates ("PopupButton", "PopupSubstance", "PopupInput", "PopupImage", "PopupTooltip",
// "PopupLobbyReward", "PopupReward", loaded by name when the descriptor is made; a missing one
// is logged by the resource manager and its parts are left out).
//
// Button handlers: a button whose index has a callback entry closes the current popup first
// (unless isException) and then runs the entry; the first of them also answers the Return key. A
// button without an entry only closes the popup, so it is never a dead end. Parents may be null
// (that slot is skipped). Main thread only.
class PopupInfos
{
public:
    using Callback = std::function<void()>;

    PopupInfos();

    void SetButton(std::vector<PopupButtonInfo> list) { buttons = std::move(list); }
    void SetSubstance(std::vector<PopupSubstanceInfo> list) { substances = std::move(list); }
    void SetImage(std::optional<PopupImageInfo> info) { image = std::move(info); }
    void SetInput(std::optional<PopupInputInfo> info) { input = std::move(info); }
    void SetTitle(std::optional<PopupTitleInfo> info) { title = std::move(info); }
    void SetTooltipContents(std::optional<PopupTooltipInfo> info) { tooltip = std::move(info); }

    // Tooltip, title, buttons, then the body lines.
    void Create(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                engine::SceneObject* tooltip_parent, const std::vector<Callback>& callbacks,
                bool isException);
    // Title, buttons, body lines, then the input, whose text input is returned (null without an
    // input description or template).
    engine::ui::UIInput* CreateWithInput(engine::SceneObject* content_parent,
                                         engine::SceneObject* button_parent,
                                         const std::vector<Callback>& callbacks, bool isException);
    // Title, buttons, then the body lines with the input right after the first (alone without
    // lines).
    engine::ui::UIInput* CreateTransferInput(engine::SceneObject* content_parent,
                                             engine::SceneObject* button_parent,
                                             const std::vector<Callback>& callbacks, bool isException);
    // The image part, when an image is set.
    PopupInfos& AddImage(engine::SceneObject* parent);
    // The reward part, when an image is set: the lobby part without a title for an empty
    // rewardTitle, the titled part otherwise.
    PopupInfos& AddReward(engine::SceneObject* parent, const std::string& rewardTitle, int32_t reward);

    [[nodiscard]] const std::vector<PopupButtonInfo>& Buttons() const { return buttons; }
    [[nodiscard]] const std::vector<PopupSubstanceInfo>& Substances() const { return substances; }
    [[nodiscard]] const std::optional<PopupImageInfo>& Image() const { return image; }
    [[nodiscard]] const std::optional<PopupInputInfo>& Input() const { return input; }
    [[nodiscard]] const std::optional<PopupTitleInfo>& Title() const { return title; }
    [[nodiscard]] const std::optional<PopupTooltipInfo>& Tooltip() const { return tooltip; }

private:
    void CreateTooltip(engine::SceneObject* parent);
    void CreateTitle(engine::SceneObject* parent);
    void CreateButtons(engine::SceneObject* parent, const std::vector<Callback>& callbacks, bool isException);
    void CreateSubstance(engine::SceneObject* parent, size_t index);
    engine::ui::UIInput* CreateInput(engine::SceneObject* parent);

    std::shared_ptr<engine::ObjectTemplate> buttonPrefab;
    std::shared_ptr<engine::ObjectTemplate> substancePrefab;
    std::shared_ptr<engine::ObjectTemplate> inputPrefab;
    std::shared_ptr<engine::ObjectTemplate> imagePrefab;
    std::shared_ptr<engine::ObjectTemplate> tooltipPrefab;
    std::shared_ptr<engine::ObjectTemplate> _simpleRewardPrefab;
    std::shared_ptr<engine::ObjectTemplate> _rewardPrefab;
    std::vector<PopupButtonInfo> buttons;
    std::vector<PopupSubstanceInfo> substances;
    std::optional<PopupInputInfo> input;
    std::optional<PopupImageInfo> image;
    std::optional<PopupTitleInfo> title;
    std::optional<PopupTooltipInfo> tooltip;
};

} // namespace Varnholt::Model
