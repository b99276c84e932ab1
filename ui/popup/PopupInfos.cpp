/*
 * Holds the descriptor of one dialog and makes its parts by copying templates into the slots it is
 * given. The constructor loads the templates; Create, CreateWithInput or CreateTransferInput then
 * makes title, buttons and lines, and differs from the others in tooltip and input. AddImage and
 * AddReward are separate steps, so the caller decides whether they come before or after the rest.
 * Nothing here removes older parts, so the slots have to be emptied before a new showing.
 */
#include "ui/popup/PopupInfos.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Format.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupParts.h"

#include <utility>

namespace Varnholt::Model
{

namespace
{

std::shared_ptr<engine::ObjectTemplate> Load(const char* name)
{
    return QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
}

// A copy of the part template under the parent at its origin, with the part's component; null
// (logged) when the template is missing or carries no such component.
template <class Part>
Part* MakePart(const std::shared_ptr<engine::ObjectTemplate>& objectTemplate, engine::SceneObject* parent,
               const std::string& name = {})
{
    // A null parent is accepted and simply gives no part, so an optional slot such as the
    // tooltip's can be passed on unchecked. Callers have to test the result.
    if (parent == nullptr || objectTemplate == nullptr)
        return nullptr;
    engine::SceneObject* made = objectTemplate->Instantiate(parent, engine::InstantiateOptions{.name = name});
    made->SetLocalPosition(engine::Vector3{});
    auto* part = made->GetComponent<Part>();
    if (part == nullptr)
        QeLogger::LogError("[PopupInfos] the template " + objectTemplate->Name() + " has no " +
                           engine::TypeNameOf<Part>());
    return part;
}

// The closing step of every popup button: the popup of the scene, whichever it is when tapped.
void CloseCurrentPopup()
{
    if (PopUpControl* control = PopUpControl::inst())
        control->ClosePopUp();
}

} // namespace

// The label is a text key and is looked up now, so the button keeps the language of this moment;
// an empty key skips the lookup and gives an empty label. option_text is shown as given.
PopupButtonInfo::PopupButtonInfo(PopupButtonStyle style, const std::string& labelKey, std::string option_text,
                                 std::string option_icon)
    : style(style), label_text(labelKey.empty() ? std::string() : LocalizationDB::Dynamic(labelKey)),
      option_icon(std::move(option_icon)), option_text(std::move(option_text))
{
}

PopupSubstanceInfo::PopupSubstanceInfo(std::string message, int fontSize)
    : message(std::move(message)), fontSize(fontSize)
{
}

PopupSubstanceInfo::PopupSubstanceInfo(std::string message, int fontSize, engine::ui::Overflow overflow)
    : message(std::move(message)), fontSize(fontSize), overflow(overflow)
{
}

// Of the three constructors only this one sets mailContent, so passing a sprite name also marks
// the line as mail content.
PopupSubstanceInfo::PopupSubstanceInfo(std::string message, int fontSize, std::string iconSprite)
    : message(std::move(message)), fontSize(fontSize), iconSprite(std::move(iconSprite)), mailContent(true)
{
}

// All seven templates are loaded for every descriptor, whichever parts the dialog uses. A template
// that comes back null only costs its own part, because MakePart then returns null.
PopupInfos::PopupInfos()
    : buttonPrefab(Load("PopupButton")), substancePrefab(Load("PopupSubstance")),
      inputPrefab(Load("PopupInput")), imagePrefab(Load("PopupImage")), tooltipPrefab(Load("PopupTooltip")),
      _simpleRewardPrefab(Load("PopupLobbyReward")), _rewardPrefab(Load("PopupReward"))
{
}

// The title is made before the lines so that it precedes them in the content slot. An input set on
// the descriptor is not made here; that takes CreateWithInput.
void PopupInfos::Create(engine::SceneObject* content_parent, engine::SceneObject* button_parent,
                        engine::SceneObject* tooltip_parent, const std::vector<Callback>& callbacks,
                        bool isException)
{
    CreateTooltip(tooltip_parent);
    CreateTitle(content_parent);
    CreateButtons(button_parent, callbacks, isException);
    for (size_t index = 0; index < substances.size(); ++index)
        CreateSubstance(content_parent, index);
}

engine::ui::UIInput* PopupInfos::CreateWithInput(engine::SceneObject* content_parent,
                                                 engine::SceneObject* button_parent,
                                                 const std::vector<Callback>& callbacks, bool isException)
{
    CreateTitle(content_parent);
    CreateButtons(button_parent, callbacks, isException);
    for (size_t index = 0; index < substances.size(); ++index)
        CreateSubstance(content_parent, index);
    return CreateInput(content_parent);
}

engine::ui::UIInput* PopupInfos::CreateTransferInput(engine::SceneObject* content_parent,
                                                     engine::SceneObject* button_parent,
                                                     const std::vector<Callback>& callbacks, bool isException)
{
    CreateTitle(content_parent);
    CreateButtons(button_parent, callbacks, isException);
    if (substances.empty())
        return CreateInput(content_parent);
    CreateSubstance(content_parent, 0);
    engine::ui::UIInput* made = CreateInput(content_parent);
    for (size_t index = 1; index < substances.size(); ++index)
        CreateSubstance(content_parent, index);
    return made;
}

PopupInfos& PopupInfos::AddImage(engine::SceneObject* parent)
{
    if (image)
    {
        if (auto* part = MakePart<Popup_Image>(imagePrefab, parent))
            part->Init(*image);
    }
    return *this;
}

// The image supplies the reward's icon, so without one no reward is made. An empty title selects
// the simple template, which gets only amount and icon.
PopupInfos& PopupInfos::AddReward(engine::SceneObject* parent, const std::string& rewardTitle, int32_t reward)
{
    if (!image)
        return *this;
    if (rewardTitle.empty())
    {
        if (auto* part = MakePart<Popup_Reward>(_simpleRewardPrefab, parent))
            part->SetData(reward, *image);
    }
    else if (auto* part = MakePart<Popup_Reward>(_rewardPrefab, parent))
        part->SetData(rewardTitle, reward, *image);
    return *this;
}

void PopupInfos::CreateTooltip(engine::SceneObject* parent)
{
    if (!tooltip || tooltip->Contents().empty())
        return;
    if (auto* part = MakePart<Popup_Tooltip>(tooltipPrefab, parent, "tooltip"))
        part->SetContents(tooltip->Contents());
}

void PopupInfos::CreateTitle(engine::SceneObject* parent)
{
    // A title needs text, a type other than NOTITLE and a scene that is not a battle; otherwise
    // the content starts without one.
    if (!title || title->Title().empty() || PopupScene::IsBattle() ||
        title->TitleType() == PopupTitleType::NOTITLE)
        return;
    if (auto* part = MakePart<Popup_Substance>(substancePrefab, parent, "firstTitle"))
        part->Init(*title);
}

void PopupInfos::CreateButtons(engine::SceneObject* parent, const std::vector<Callback>& callbacks,
                               bool isException)
{
    const int count = static_cast<int>(buttons.size());
    // Buttons are made from last to first, but each keeps its own index for text and callback. The
    // names count up to 0: with two buttons, index 1 becomes Button_0 and index 0 becomes
    // Button_-1.
    for (int index = count - 1; index >= 0; --index)
    {
        auto* part =
            MakePart<Popup_Button>(buttonPrefab, parent, engine::Format("Button_{0}", index - count + 1));
        // Only this button is dropped; the others still get their own callbacks, as these go by
        // index.
        if (part == nullptr)
            continue;
        part->Init(buttons[static_cast<size_t>(index)]);
        const size_t slot = static_cast<size_t>(index);
        // The closing step comes first, so a callback may show the next dialog in the same popup.
        if (!isException)
            part->SetCallback(CloseCurrentPopup);
        // There may be fewer callbacks than buttons, and entries may be null; such a button only
        // closes the popup, or does nothing with isException. Button 0 takes the Return key once
        // the list has an entry for it, even a null one.
        if (slot < callbacks.size())
        {
            if (callbacks[slot])
                part->SetCallback(callbacks[slot]);
            if (slot == 0)
                part->SetReturnKey(true);
        }
    }
}

// The index is not checked, so callers keep it below substances.size(). It also goes into the
// part's name, such as Substance_0.
void PopupInfos::CreateSubstance(engine::SceneObject* parent, size_t index)
{
    if (auto* part =
            MakePart<Popup_Substance>(substancePrefab, parent, engine::Format("Substance_{0}", index)))
        part->Init(substances[index]);
}

// Null when the descriptor has no input or the part could not be made, so callers have to expect
// it.
engine::ui::UIInput* PopupInfos::CreateInput(engine::SceneObject* parent)
{
    if (!input)
        return nullptr;
    auto* part = MakePart<Popup_Input>(inputPrefab, parent);
    if (part == nullptr)
        return nullptr;
    part->Init(*input);
    return part->Input();
}

} // namespace Varnholt::Model
