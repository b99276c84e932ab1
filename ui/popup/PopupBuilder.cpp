/*
 * Turns the arguments of one dialog into the descriptor `popup`, and later has that descriptor
 * make the parts inside the slots handed to Show. The base constructor stores the texts and sets a
 * default button list; the derived constructors then set lines, title, image or input, and some
 * put their own buttons in place of the default ones. AddCallback has to run before Show, because
 * Show passes `callbacks` on as they stand at that moment. The Show overrides differ in which
 * parts they make and in what order, and those with a text field keep it in `input`, where
 * FindInput reads it.
 */
#include "ui/popup/PopupBuilder.h"

#include "engine/text/Format.h"
#include "engine/ui/UIInput.h"

#include <utility>

using Varnholt::Model::PopupButtonInfo;
using Varnholt::Model::PopupImageInfo;
using Varnholt::Model::PopupInputInfo;
using Varnholt::Model::PopupSubstanceInfo;
using Varnholt::Model::PopupTitleInfo;
using Varnholt::Model::PopupTooltipInfo;
using Varnholt::Model::PurchaseMethod;

namespace
{

// Compares the underlying number of the enumerator, so the test holds only while the values of
// ButtonCountType are the button counts themselves.
bool MoreThanOne(ButtonCountType count)
{
    return engine::Enum<ButtonCountType>::ToUnderlying(count) > 1;
}

// The price as bare digits, with no grouping or currency asked for; the currency shows through the
// icon that goes beside it on the button.
std::string PriceText(int32_t price)
{
    return engine::Format("{0}", price);
}

} // namespace

// ---- PopupBuilder ----

PopupBuilder::PopupBuilder(ButtonCountType buttonCount, std::string title, std::string confirm,
                           std::string cancel)
    : title(std::move(title)), confirm(std::move(confirm)), cancel(std::move(cancel)),
      buttonCount(buttonCount)
{
    // GetButtons is virtual, but during this constructor the call reaches the base version, even
    // when a derived builder is being made. It reads the members confirm, cancel and buttonCount,
    // which are already set here. The empty strings mean no option text and no icon.
    popup.SetButton(GetButtons({}, {}));
}

// The slots are filled from the descriptor in one pass. This path makes no input, image or reward;
// a dialog that has one overrides Show and asks for it explicitly.
void PopupBuilder::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                        engine::SceneObject* tooltipParent, bool isException)
{
    popup.Create(content_parent, button_parent, tooltipParent, callbacks, isException);
}

// The position in `callbacks` decides the button: entry 0 goes to the first button, entry 1 to the
// second. Repeated calls append, so a second call continues after the handlers already there and
// replaces none of them. Returns the builder for chaining.
PopupBuilder& PopupBuilder::AddCallback(std::vector<Callback> handlers)
{
    for (Callback& handler : handlers)
        callbacks.push_back(std::move(handler));
    return *this;
}

// The option text and icon go to the confirm button only. With ONE the list is just confirm; with
// two buttons it is confirm, then cancel, and the callbacks have to follow that same order.
std::vector<PopupButtonInfo> PopupBuilder::GetButtons(const std::string& option_text,
                                                      const std::string& option_icon)
{
    std::vector<PopupButtonInfo> list{
        PopupButtonInfo(PopupButtonStyle::POSITIVE_SMALL, confirm, option_text, option_icon)};
    if (MoreThanOne(buttonCount))
        list.emplace_back(PopupButtonStyle::NEGATIVE_SMALL, cancel);
    return list;
}

PopupTooltipInfo PopupBuilder::GetTooltip(const std::string& contents)
{
    return PopupTooltipInfo(contents);
}

// Not to be mixed up with the GetTitle that takes no arguments and returns the stored title text:
// this one only wraps what it is given and leaves the builder unchanged.
PopupTitleInfo PopupBuilder::GetTitle(const std::string& titleText, PopupTitleType titleType)
{
    return PopupTitleInfo(titleText, titleType);
}

// The base supplies no lines, whatever the arguments, and so do the two overloads below. The
// dialogs here pass their lines to popup.SetSubstance in their constructors instead.
std::vector<PopupSubstanceInfo> PopupBuilder::GetSubstances(const std::string&, const std::string&,
                                                            const std::string&, engine::ui::Overflow)
{
    return {};
}

std::vector<PopupSubstanceInfo> PopupBuilder::GetSubstances(const std::string&, const std::string&,
                                                            const std::string&)
{
    return {};
}

std::vector<PopupSubstanceInfo> PopupBuilder::GetSubstances(const std::vector<std::string>&)
{
    return {};
}

PopupImageInfo PopupBuilder::GetImage(std::shared_ptr<const engine::ui::UIAtlas> uiAtlas,
                                      const std::string& spriteName)
{
    return PopupImageInfo(std::move(uiAtlas), spriteName);
}

// The base has no input for any keyboard type. Dialogs with a text field give a PopupInputInfo to
// the descriptor directly, without going through this method.
std::optional<PopupInputInfo> PopupBuilder::GetInput(engine::ui::KeyboardType)
{
    return std::nullopt;
}

// skipEmpty decides what an empty message does: with true the list is empty and no line part is
// made, with false an empty line is still made and takes its place in the content.
std::vector<PopupSubstanceInfo> PopupBuilder::MessageLine(const std::string& message, bool skipEmpty)
{
    if (skipEmpty && message.empty())
        return {};
    return {PopupSubstanceInfo(message, default_font_size)};
}

// ---- SimplePopup ----

SimplePopup::SimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, std::string titleText,
                         const std::string& message, std::string confirm, std::string cancel)
    : SimplePopup(buttonCount, titleType, std::move(titleText), message, false, std::move(confirm),
                  std::move(cancel))
{
}

// The first button is always POSITIVE_SMALL. notCancelButton changes only the look of the second
// one, which keeps its text, its place in the list and so its callback.
SimplePopup::SimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, std::string titleText,
                         const std::string& message, bool notCancelButton, std::string confirm,
                         std::string cancel)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    // `this->` matters: the parameter of the same name hides the member and was moved from in the
    // initializer list, so a plain `confirm` would no longer hold the text reliably.
    std::vector<PopupButtonInfo> list{PopupButtonInfo(PopupButtonStyle::POSITIVE_SMALL, this->confirm)};
    if (engine::Enum<ButtonCountType>::ToUnderlying(buttonCount) > 1)
    {
        const PopupButtonStyle buttonStyle =
            notCancelButton ? PopupButtonStyle::POSITIVE_SMALL : PopupButtonStyle::NEGATIVE_SMALL;
        // Added second, so it pairs with entry 1 of the callbacks, for example the cancel handler
        // in {confirm, cancel}.
        list.emplace_back(buttonStyle, this->cancel);
    }
    popup.SetButton(std::move(list));
    popup.SetSubstance(MessageLine(message, false));
    // `title` is the member here, since the parameter is called titleText; titleText itself has
    // been moved from by now.
    popup.SetTitle(PopupBuilder::GetTitle(title, titleType));
}

// ---- InputPopup ----

InputPopup::InputPopup(ButtonCountType buttonCount, std::string titleText, const std::string& message,
                       engine::ui::KeyboardType keyboadType, std::string confirm, std::string cancel)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    // An empty message leaves no line at all, so the input follows the title directly. The buttons
    // stay those of the base constructor: confirm, and cancel when the count is above one.
    popup.SetSubstance(MessageLine(message, true));
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::DEFAULT));
    popup.SetInput(PopupInputInfo(keyboadType));
}

// The tooltip slot is ignored, as the input path of the descriptor makes no tooltip. `input` is
// filled only here, so FindInput has nothing to return before the first Show, nor after one in
// which the input part could not be made.
void InputPopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                      engine::SceneObject*, bool isException)
{
    input = engine::Ref<engine::ui::UIInput>(
        popup.CreateWithInput(content_parent, button_parent, callbacks, isException));
}

// ---- RewardPopup ----

RewardPopup::RewardPopup(const std::string& message, std::string rewardTitle, int32_t reward,
                         std::shared_ptr<const engine::ui::UIAtlas> uiAtlas, const std::string& spriteName,
                         std::string confirm, std::string cancel)
    : PopupBuilder(ButtonCountType::ONE, std::string(), std::move(confirm), std::move(cancel)),
      rewardTitle(std::move(rewardTitle)), reward(reward)
{
    // No title is set on the descriptor and the base gets an empty one, so the content starts with
    // the message. rewardTitle is kept apart because it belongs to the reward part. The image has
    // to be set, since AddReward makes nothing without it.
    popup.SetSubstance(MessageLine(message, false));
    popup.SetImage(GetImage(std::move(uiAtlas), spriteName));
}

void RewardPopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                       engine::SceneObject* tooltipParent, bool isException)
{
    // Create comes first so that the reward is made after the message line; AddReward also picks
    // the template by whether rewardTitle is empty.
    popup.Create(content_parent, button_parent, tooltipParent, callbacks, isException);
    popup.AddReward(content_parent, rewardTitle, reward);
}

// ---- PurchasePopup ----

PurchasePopup::PurchasePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message1,
                             const std::string& message2, const std::string& price, PurchaseMethod priceType,
                             std::string confirm, std::string cancel, int font_size)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    Fill(message1, message2, price, priceType, font_size);
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::DEFAULT));
}

// NOTITLE keeps CreateTitle from making a title line even when titleText is not empty. The text is
// still stored and can be read through GetTitle().
PurchasePopup::PurchasePopup(ButtonCountType buttonCount, std::string titleText, const std::string& message1,
                             const std::string& message2, const std::string& price, PurchaseMethod priceType,
                             std::shared_ptr<const engine::ui::UIAtlas> atlas, const std::string& spriteName,
                             std::string confirm, std::string cancel, int font_size)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    Fill(message1, message2, price, priceType, font_size);
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::NOTITLE));
    popup.SetImage(GetImage(std::move(atlas), spriteName));
}

// Shared by both constructors. It reads the members confirm, cancel and buttonCount, so it may run
// only after the base constructor has stored them.
void PurchasePopup::Fill(const std::string& message1, const std::string& message2, const std::string& price,
                         PurchaseMethod priceType, int font_size)
{
    const PopupButtonStyle style = PurcharseMethodExtension::GetPopupStyle(priceType);
    std::vector<PopupButtonInfo> list;
    // With a currency there is one buy button carrying the price and the currency's sprite,
    // whatever buttonCount says; cancel then gets no button. With NONE no price is shown and
    // buttonCount counts again: TWO gives confirm and cancel, both in the style found for NONE.
    if (priceType != PurchaseMethod::NONE)
        list.emplace_back(style, confirm, price, PurcharseMethodExtension::GetSpriteName(priceType));
    else
    {
        list.emplace_back(style, confirm);
        if (engine::Enum<ButtonCountType>::ToUnderlying(buttonCount) >= 2)
            list.emplace_back(style, cancel);
    }
    popup.SetButton(std::move(list));
    // Both lines are always made, even from an empty message, and share the caller's font size
    // instead of default_font_size.
    popup.SetSubstance({PopupSubstanceInfo(message1, font_size), PopupSubstanceInfo(message2, font_size)});
}

// The picture is made before the title and the lines. AddImage does nothing for a dialog built
// without a picture, so one Show serves both constructors.
void PurchasePopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                         engine::SceneObject* tooltipParent, bool isException)
{
    popup.AddImage(content_parent);
    popup.Create(content_parent, button_parent, tooltipParent, callbacks, isException);
}

// ---- PurchasePresetGroupPopup ----

PurchasePresetGroupPopup::PurchasePresetGroupPopup(ButtonCountType buttonCount, std::string titleText,
                                                   const std::string& message, int32_t price,
                                                   PurchaseMethod purchaseMethod,
                                                   engine::ui::KeyboardType keyboadType, std::string confirm,
                                                   std::string cancel)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    // Takes the place of the base's list, so there is a single button for any buttonCount and only
    // entry 0 of the callbacks finds a button. The style is fixed, while the sprite follows
    // purchaseMethod.
    popup.SetButton({PopupButtonInfo(PopupButtonStyle::BUY_GOLD_BUTTON, this->confirm, PriceText(price),
                                     PurcharseMethodExtension::GetSpriteName(purchaseMethod))});
    popup.SetSubstance(MessageLine(message, false));
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::DEFAULT));
    popup.SetInput(PopupInputInfo(keyboadType));
}

void PurchasePresetGroupPopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                                    engine::SceneObject*, bool isException)
{
    popup.AddImage(content_parent);
    // The returned input is kept because the descriptor does not store it; without this, the typed
    // text could not be reached through FindInput.
    input = engine::Ref<engine::ui::UIInput>(
        popup.CreateWithInput(content_parent, button_parent, callbacks, isException));
}

// ---- ChangePresetGroupNamePopup ----

ChangePresetGroupNamePopup::ChangePresetGroupNamePopup(ButtonCountType buttonCount, std::string titleText,
                                                       const std::string& message,
                                                       engine::ui::KeyboardType keyboadType,
                                                       std::string confirm, std::string cancel)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    // One confirm button without price or icon, whatever buttonCount is; a cancel handler in entry
    // 1 would have no button here.
    popup.SetButton({PopupButtonInfo(PopupButtonStyle::POSITIVE_SMALL, this->confirm)});
    popup.SetSubstance(MessageLine(message, false));
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::DEFAULT));
    popup.SetInput(PopupInputInfo(keyboadType));
}

void ChangePresetGroupNamePopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                                      engine::SceneObject*, bool isException)
{
    popup.AddImage(content_parent);
    // Showing again overwrites `input`, so it refers to the input made last.
    input = engine::Ref<engine::ui::UIInput>(
        popup.CreateWithInput(content_parent, button_parent, callbacks, isException));
}

// ---- NicknameChangePopup ----

NicknameChangePopup::NicknameChangePopup(ButtonCountType buttonCount, std::string titleText,
                                         const std::string& message, int32_t price,
                                         PurchaseMethod purchaseMethod,
                                         std::shared_ptr<const engine::ui::UIAtlas> atlas,
                                         const std::string& spriteName, engine::ui::KeyboardType keyboadType,
                                         std::string confirm, std::string cancel)
    : PopupBuilder(buttonCount, std::move(titleText), std::move(confirm), std::move(cancel))
{
    // The price is turned into text here, once; a later price change needs a new builder. As with
    // the other single-button dialogs, buttonCount has no effect on the list.
    popup.SetButton({PopupButtonInfo(PopupButtonStyle::BUY_GEM_BUTTON, this->confirm, PriceText(price),
                                     PurcharseMethodExtension::GetSpriteName(purchaseMethod))});
    popup.SetSubstance(MessageLine(message, false));
    // The picture stands in for a title line: NOTITLE suppresses the title part, while the text
    // stays in `title`.
    popup.SetTitle(PopupBuilder::GetTitle(title, PopupTitleType::NOTITLE));
    popup.SetImage(GetImage(std::move(atlas), spriteName));
    popup.SetInput(PopupInputInfo(keyboadType));
}

void NicknameChangePopup::Show(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                               engine::SceneObject*, bool isException)
{
    // The picture has to be made before CreateWithInput to come ahead of the message; the input is
    // made last, below the lines.
    popup.AddImage(content_parent);
    input = engine::Ref<engine::ui::UIInput>(
        popup.CreateWithInput(content_parent, button_parent, callbacks, isException));
}
