#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/PurchaseMethod.h"
#include "ui/popup/PopupInfos.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UIAtlas;
class UIInput;
class UILabel;
} // namespace engine::ui

// Builds the descriptor of one older-popup dialog: the constructor fills it with the buttons,
// body lines, title, image and input of the dialog's kind; the callbacks follow (one per button,
// in button order); Show has the descriptor make the parts. A builder lives until the popup's
// next dialog replaces it. Main thread only.
class PopupBuilder
{
public:
    using Callback = std::function<void()>;

    static constexpr int default_font_size = 25;

    // confirm in POSITIVE_SMALL; with more than one button also cancel in NEGATIVE_SMALL. `confirm`
    // and `cancel` are text keys.
    PopupBuilder(ButtonCountType buttonCount, std::string title, std::string confirm, std::string cancel);
    virtual ~PopupBuilder() = default;
    PopupBuilder(const PopupBuilder&) = delete;
    PopupBuilder& operator=(const PopupBuilder&) = delete;

    [[nodiscard]] virtual std::string GetTitle() const { return title; }
    virtual void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                      engine::SceneObject* tooltipParent, bool isException);
    // Appends the handlers to the callbacks (a null handler keeps its button's place).
    virtual PopupBuilder& AddCallback(std::vector<Callback> handlers);
    [[nodiscard]] virtual std::vector<Varnholt::Model::PopupButtonInfo>
    GetButtons(const std::string& option_text, const std::string& option_icon);
    [[nodiscard]] virtual Varnholt::Model::PopupTooltipInfo GetTooltip(const std::string& contents);
    [[nodiscard]] virtual Varnholt::Model::PopupTitleInfo GetTitle(const std::string& titleText,
                                                                   PopupTitleType titleType);
    [[nodiscard]] virtual std::vector<Varnholt::Model::PopupSubstanceInfo>
    GetSubstances(const std::string& message1, const std::string& message2, const std::string& icon,
                  engine::ui::Overflow overflow);
    [[nodiscard]] virtual std::vector<Varnholt::Model::PopupSubstanceInfo>
    GetSubstances(const std::string& message1, const std::string& message2, const std::string& icon);
    [[nodiscard]] virtual std::vector<Varnholt::Model::PopupSubstanceInfo>
    GetSubstances(const std::vector<std::string>& messages);
    [[nodiscard]] virtual Varnholt::Model::PopupImageInfo
    GetImage(std::shared_ptr<const engine::ui::UIAtlas> uiAtlas, const std::string& spriteName);
    [[nodiscard]] virtual std::optional<Varnholt::Model::PopupInputInfo>
    GetInput(engine::ui::KeyboardType keyboadType);
    // The text input of the showing, or null (the base has none).
    [[nodiscard]] virtual engine::ui::UIInput* FindInput() { return nullptr; }
    // Always null: no dialog of this builder counts down.
    [[nodiscard]] virtual engine::ui::UILabel* FindTimerLabel() { return nullptr; }

    Varnholt::Model::PopupInfos popup;
    std::string title;
    std::string confirm;
    std::string cancel;
    ButtonCountType buttonCount;
    // Always none: no dialog submits through it.
    Callback submitCallback;
    std::vector<Callback> callbacks;

protected:
    // One body line of the message at the default size; none for an empty message when asked.
    static std::vector<Varnholt::Model::PopupSubstanceInfo> MessageLine(const std::string& message,
                                                                        bool skipEmpty);
};

// A message with one or two buttons and a title line of its type.
class SimplePopup : public PopupBuilder
{
public:
    SimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, std::string titleText,
                const std::string& message, std::string confirm, std::string cancel);
    // notCancelButton: the second button looks like the first (POSITIVE_SMALL).
    SimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, std::string titleText,
                const std::string& message, bool notCancelButton, std::string confirm, std::string cancel);
};

// A message over a text input.
class InputPopup : public PopupBuilder
{
public:
    InputPopup(ButtonCountType buttonCount, std::string titleText, const std::string& message,
               engine::ui::KeyboardType keyboadType, std::string confirm, std::string cancel);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;
    engine::ui::UIInput* FindInput() override { return input.Get(); }

    engine::Ref<engine::ui::UIInput> input;
};

// A message with one reward (its icon and amount, titled unless rewardTitle is empty).
class RewardPopup : public PopupBuilder
{
public:
    RewardPopup(const std::string& message, std::string rewardTitle, int32_t reward,
                std::shared_ptr<const engine::ui::UIAtlas> uiAtlas, const std::string& spriteName,
                std::string confirm, std::string cancel);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;

    std::string rewardTitle;
    int32_t reward = 0;
};

// A purchase: two lines and the buy button of the currency (for NONE the plain pair).
class PurchasePopup : public PopupBuilder
{
public:
    PurchasePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message1,
                  const std::string& message2, const std::string& price,
                  Varnholt::Model::PurchaseMethod priceType, std::string confirm, std::string cancel,
                  int font_size);
    // With the picture of the goods, and no title line.
    PurchasePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message1,
                  const std::string& message2, const std::string& price,
                  Varnholt::Model::PurchaseMethod priceType, std::shared_ptr<const engine::ui::UIAtlas> atlas,
                  const std::string& spriteName, std::string confirm, std::string cancel, int font_size);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;

private:
    void Fill(const std::string& message1, const std::string& message2, const std::string& price,
              Varnholt::Model::PurchaseMethod priceType, int font_size);
};

// Buying a preset group: a name input and the gold buy button with the price.
class PurchasePresetGroupPopup : public PopupBuilder
{
public:
    PurchasePresetGroupPopup(ButtonCountType buttonCount, std::string titleText, const std::string& message,
                             int32_t price, Varnholt::Model::PurchaseMethod purchaseMethod,
                             engine::ui::KeyboardType keyboadType, std::string confirm, std::string cancel);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;
    engine::ui::UIInput* FindInput() override { return input.Get(); }

    engine::Ref<engine::ui::UIInput> input;
};

// Renaming a preset group: a name input and one confirm button.
class ChangePresetGroupNamePopup : public PopupBuilder
{
public:
    ChangePresetGroupNamePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message,
                               engine::ui::KeyboardType keyboadType, std::string confirm, std::string cancel);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;
    engine::ui::UIInput* FindInput() override { return input.Get(); }

    engine::Ref<engine::ui::UIInput> input;
};

// Changing the nickname: a picture, a name input and the gem buy button with the price.
class NicknameChangePopup : public PopupBuilder
{
public:
    NicknameChangePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message,
                        int32_t price, Varnholt::Model::PurchaseMethod purchaseMethod,
                        std::shared_ptr<const engine::ui::UIAtlas> atlas, const std::string& spriteName,
                        engine::ui::KeyboardType keyboadType, std::string confirm, std::string cancel);
    void Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
              engine::SceneObject* tooltipParent, bool isException) override;
    engine::ui::UIInput* FindInput() override { return input.Get(); }

    engine::Ref<engine::ui::UIInput> input;
};
