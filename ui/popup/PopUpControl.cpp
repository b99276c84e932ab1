/*
 * Runs one shared popup object that is refilled for each question. A method per popup kind picks a
 * builder and hands it to Open, which guards the button callbacks, rewires the close button and
 * the shade, and lets Show clear the old widgets, build the new ones and fade the popup in.
 * InitConnectObject must have found the child objects first. Flags tie the steps together: isClick
 * lets one guarded answer through per showing, isOpened tells an open popup from one on its way
 * out, and isException changes what the close handlers do.
 */
#include "ui/popup/PopUpControl.h"

#include "ui/screens/QeModalBackdrop.h"

#include "core/QeLogger.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/FadeControl.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeModalBackdrop.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"

#include <utility>

namespace
{

// Function-local, so it is constructed on first use, whatever the order of static initialisation.
// Holding a Ref makes a destroyed popup read as null instead of leaving a dangling pointer.
engine::Ref<PopUpControl>& Instance()
{
    static engine::Ref<PopUpControl> instance;
    return instance;
}

void TakeAtlas(engine::SceneObject* object, const std::string& atlasName)
{
    if (object == nullptr)
        return;
    if (auto* sprite = object->GetComponent<engine::ui::UISprite>())
        sprite->SetAtlasName(atlasName);
}

} // namespace

PopUpControl* PopUpControl::inst()
{
    return Instance().Get();
}

void PopUpControl::inst(PopUpControl* control)
{
    Instance() = engine::Ref<PopUpControl>(control);
}

void PopUpControl::ResetInstanceForTests()
{
    Instance() = engine::Ref<PopUpControl>();
}

void PopUpControl::ReadProperties(const engine::PropertyReader& read)
{
    read.String("titleAtlas", titleAtlas);
}

// Carries over titleAtlas alone. References to child objects, callbacks and flags stay behind,
// because they belong to the original; the copy finds its own children in InitConnectObject.
std::unique_ptr<engine::Component> PopUpControl::Clone() const
{
    auto copy = std::make_unique<PopUpControl>();
    copy->titleAtlas = titleAtlas;
    return copy;
}

void PopUpControl::OnEnable()
{
    QeLogger::Log("[PopUp] on!");
}

void PopUpControl::InitConnectObject()
{
    engine::SceneObject* root = Owner();
    title_label = engine::ComponentAt<engine::ui::UILabel>(root, "Default/Label_Title");
    bg = engine::ComponentAt<engine::ui::UISprite>(root, "Default/Bg");
    contentParent = engine::Ref<engine::SceneObject>(root->Find("ContentPivot"));
    contentTable = engine::ComponentAt<engine::ui::UITable>(root, "ContentPivot");
    buttonParent = engine::Ref<engine::SceneObject>(root->Find("ButtonPivot"));
    buttonGridParent = engine::Ref<engine::SceneObject>(root->Find("ButtonGridPivot"));
    tooltipParent = engine::Ref<engine::SceneObject>(root->Find("TooltipPivot"));
    builder =
        std::make_unique<PopupBuilder>(ButtonCountType::NONE, std::string(), std::string(), std::string());
    fadeControl = engine::Ref<FadeControl>(GetComponent<FadeControl>());
    shadeTrigger = engine::ComponentAt<engine::ui::UIEventTrigger>(root, "Back_Shade");
    closeButton = engine::ComponentAt<TessTweenButton>(root, "Default/Btn_Close");
    CloseButtonVisible(false);
    isClick = false;
    isOpened = false;
    isException = false;
    if (PopupScene::IsStart() && !titleAtlas.empty())
    {
        TakeAtlas(root->Find("Back_Shade"), titleAtlas);
        TakeAtlas(root->Find("Default/Btn_Close"), titleAtlas);
        if (engine::ui::UISprite* back = bg.Get())
            back->SetAtlasName(titleAtlas);
    }
}

void PopUpControl::CloseButtonVisible(bool visible)
{
    if (TessTweenButton* button = closeButton.Get())
        button->Owner()->SetActive(visible);
}

bool PopUpControl::IsFading() const
{
    const FadeControl* fade = fadeControl.Get();
    return fade != nullptr && fade->IsFading();
}

// Wraps a handler so that one tap per showing gets through, whichever guarded button it hits. It
// captures a Ref rather than this, since the popup may be destroyed before the tap. An empty
// handler stays empty, which lets SetAllCloseCallback test the result.
PopUpControl::Callback PopUpControl::checkCallback(Callback callback)
{
    if (!callback)
        return nullptr;
    engine::Ref<PopUpControl> self(this);
    return [self, callback = std::move(callback)]
    {
        PopUpControl* popup = self.Get();
        if (popup == nullptr)
            return;
        // isOpened is part of the test because the close handlers call ClosePopUp first: that
        // starts the fade-out and clears isOpened, and the caller's handler right after it must
        // still get through. During the fade-in isOpened is true, so both are turned away.
        if (popup->isOpened && popup->IsFading())
        {
            QeLogger::LogWarning("[PopupControl]IsFading");
            return;
        }
        if (popup->isClick)
        {
            QeLogger::LogWarning("[PopupControl]Already Click");
            return;
        }
        // Set before the call, since the handler may open the next popup and Show then clears the
        // flag; setting it afterwards would block the guarded buttons of that new popup.
        popup->isClick = true;
        callback();
    };
}

// Gives the close button and the shade the same handlers, in order: close the popup, then the
// guarded callback. With isException set they get the caller's handler alone and unguarded, so it
// can run again on each tap. The flag is used up here and holds for one popup.
void PopUpControl::SetAllCloseCallback(Callback callback)
{
    std::vector<Callback> handlers;
    if (isException)
    {
        // Both run the caller's handler and leave the popup open.
        isException = false;
        handlers.push_back(std::move(callback));
    }
    else
    {
        engine::Ref<PopUpControl> self(this);
        handlers.emplace_back(
            [self]
            {
                if (PopUpControl* popup = self.Get())
                    popup->ClosePopUp();
            });
        if (Callback wrapped = checkCallback(std::move(callback)))
            handlers.push_back(std::move(wrapped));
    }
    if (TessTweenButton* button = closeButton.Get())
    {
        // The popup object is reused, so handlers of the previous question would still fire if
        // they were not removed.
        button->onClick.clear();
        for (const Callback& handler : handlers)
            button->AddClickCallback(handler);
    }
    if (engine::ui::UIEventTrigger* shade = shadeTrigger.Get())
    {
        shade->onClick.Clear();
        for (const Callback& handler : handlers)
        {
            if (handler)
                shade->onClick.Add(handler).Release();
        }
    }
}

void PopUpControl::Open(std::unique_ptr<PopupBuilder> made, std::vector<Callback> buttonCallbacks,
                        Callback closeCallback)
{
    builder = std::move(made);
    std::vector<Callback> wrapped;
    // Empty callbacks keep their slot, so a missing confirm handler does not shift cancel into its
    // position.
    for (Callback& callback : buttonCallbacks)
        wrapped.push_back(checkCallback(std::move(callback)));
    builder->AddCallback(std::move(wrapped));
    SetAllCloseCallback(std::move(closeCallback));
    Show(false);
}

// The same callback serves the single button and a tap on the shade, so both ways out report back;
// the click guard keeps it to one run.
void PopUpControl::Error(const std::string& title, const std::string& message, Callback callback)
{
    CloseButtonVisible(false);
    Open(std::make_unique<SimplePopup>(ButtonCountType::ONE, PopupTitleType::ERROR, title, message, "확인",
                                       "취소"),
         {callback}, callback);
}

// The cancel callback is used twice, for the second button and for closing by the shade, so
// tapping beside the popup counts as cancelling. It is copied into the list rather than moved
// because the last argument still needs it.
void PopUpControl::CustomSimplePopup(ButtonCountType buttonCount, PopupTitleType titleType,
                                     const std::string& title, const std::string& message,
                                     const std::string& confirm, const std::string& cancel,
                                     Callback confirmCallback, Callback cancelCallback)
{
    CloseButtonVisible(false);
    Open(std::make_unique<SimplePopup>(buttonCount, titleType, title, message, confirm, cancel),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::TwoButtonAlert(const std::string& title, const std::string& message,
                                  Callback confirmCallback, Callback cancelCallback)
{
    CloseButtonVisible(false);
    Open(std::make_unique<SimplePopup>(ButtonCountType::TWO, PopupTitleType::DEFAULT, title, message, "확인",
                                       "취소"),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::RewardPopup2(const std::string& message, const std::string& rewardTitle, int32_t reward,
                                std::shared_ptr<const engine::ui::UIAtlas> uiAtlas,
                                const std::string& spriteName)
{
    Open(std::make_unique<RewardPopup>(message, rewardTitle, reward, std::move(uiAtlas), spriteName, "확인",
                                       "취소"),
         {}, nullptr);
}

// With one button, cancel has no button of its own; it runs through the close button or the shade,
// so the close button is shown here.
void PopUpControl::PurcharsePopup(const std::string& title, const std::string& message1,
                                  const std::string& message2, int32_t price,
                                  Varnholt::Model::PurchaseMethod priceType, Callback callback,
                                  Callback cancel, int fontSize)
{
    CloseButtonVisible(true);
    Open(std::make_unique<PurchasePopup>(ButtonCountType::ONE, title, message1, message2,
                                         engine::Format("{0}", price), priceType, "구매하기", "", fontSize),
         {std::move(callback)}, std::move(cancel));
}

void PopUpControl::InputPopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                              const std::string& message, const std::string& confirm_text, bool exception,
                              Callback confirmCallback, Callback cancelCallback)
{
    // Set before Open, because SetAllCloseCallback reads and clears it there. When true, a tap on
    // the shade runs cancelCallback without closing the popup.
    isException = exception;
    CloseButtonVisible(false);
    // The leading :: picks the popup class; inside this method the plain name means the member
    // function.
    Open(std::make_unique<::InputPopup>(ButtonCountType::TWO, title, message, keyboardType, confirm_text,
                                        "취소"),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::NicknameChangePopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                                       const std::string& message, int32_t price,
                                       Varnholt::Model::PurchaseMethod purchaseMethod,
                                       std::shared_ptr<const engine::ui::UIAtlas> atlas,
                                       const std::string& spriteName, const std::string& confirm_text,
                                       bool exception, Callback confirmCallback, Callback cancelCallback)
{
    isException = exception;
    CloseButtonVisible(true);
    Open(std::make_unique<::NicknameChangePopup>(ButtonCountType::TWO, title, message, price, purchaseMethod,
                                                 std::move(atlas), spriteName, keyboardType, confirm_text,
                                                 "취소"),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::PurchasePresetGroupPopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                                            const std::string& message, int32_t price,
                                            Varnholt::Model::PurchaseMethod purchaseMethod,
                                            const std::string& confirm_text, bool exception,
                                            Callback confirmCallback, Callback cancelCallback)
{
    isException = exception;
    CloseButtonVisible(true);
    Open(std::make_unique<::PurchasePresetGroupPopup>(ButtonCountType::TWO, title, message, price,
                                                      purchaseMethod, keyboardType, confirm_text, "취소"),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::ChangePresetGroupNamePopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                                              const std::string& message, const std::string& confirm_text,
                                              bool exception, Callback confirmCallback,
                                              Callback cancelCallback)
{
    isException = exception;
    CloseButtonVisible(true);
    Open(std::make_unique<::ChangePresetGroupNamePopup>(ButtonCountType::TWO, title, message, keyboardType,
                                                        confirm_text, "취소"),
         {std::move(confirmCallback), cancelCallback}, cancelCallback);
}

void PopUpControl::RemoveAll(engine::SceneObject* parent)
{
    if (parent == nullptr)
        return;
    for (engine::SceneObject* child : parent->Children())
        engine::Destroy(child, 0.0);
}

void PopUpControl::Show(bool contentPos)
{
    if (engine::SceneObject* content = contentParent.Get())
        content->SetLocalPosition(engine::Vector3{0.0f, contentPos ? 10.0f : 50.0f, 0.0f});
    // Forgotten before its widget is removed, so GetInputValue cannot return text typed into the
    // previous popup; the builder supplies the new field, if it has one, below.
    input = nullptr;
    RemoveAll(contentParent.Get());
    RemoveAll(buttonParent.Get());
    RemoveAll(buttonGridParent.Get());
    RemoveAll(tooltipParent.Get());
    if (!builder)
        builder = std::make_unique<PopupBuilder>(ButtonCountType::NONE, std::string(), std::string(),
                                                 std::string());
    if (engine::ui::UILabel* label = title_label.Get())
        label->SetText(builder->GetTitle());
    builder->Show(contentParent.Get(), buttonParent.Get(), tooltipParent.Get(), isException);
    input = engine::Ref<engine::ui::UIInput>(builder->FindInput());

    // A popup reopened while fading out must not vanish when that fade ends, so the fade is
    // cancelled and turned round instead of a second one being started.
    FadeControl* fade = fadeControl.Get();
    if (fade != nullptr && fade->IsFading())
        fade->FadeInAfterCancelFadeOut();
    else
    {
        Owner()->SetActive(true);
        // Enabling fades in; an object that was active already is faded in here.
        if (fade != nullptr)
            fade->FadeIn();
    }
    // A tap beside the question reaches nothing it covers.
    (void)QeModalBackdrop::Cover(*Owner(), "Back_Shade");
    if (_layout)
        StopRoutine(_layout);
    // Making the owner active is not enough when a parent is inactive, so the routine is started
    // only if the whole chain is active.
    if (Owner()->ActiveInHierarchy())
        _layout = StartRoutine(ResetPosition());

    CheckLoadingPanel();
    // Cleared so that the new buttons accept a tap; isOpened makes checkCallback refuse taps until
    // the fade-in is over.
    isClick = false;
    isOpened = true;
}

void PopUpControl::CheckLoadingPanel()
{
    if (!PopupScene::IsLobby())
        return;
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(false, 10);
}

void PopUpControl::ClosePopUp()
{
    // A second close while the fade-out runs does nothing, so the sound is not played twice and
    // the fade does not start over.
    if (IsFading())
        return;
    // Under an inactive parent, or with no FadeControl, there is nothing to fade and the popup is
    // switched off at once.
    if (FadeControl* fade = fadeControl.Get(); fade != nullptr && Owner()->ActiveInHierarchy())
        fade->FadeOut();
    else
        Owner()->SetActive(false);
    isOpened = false;
    if (PopupScene::IsStart())
        return;
    QeSoundManager::Instance().PlayFx(PopupScene::IsLobby() ? QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE
                                                            : QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
}

// Returns an empty string both for an empty field and for a popup without one, so callers cannot
// tell the two apart.
std::string PopUpControl::GetInputValue() const
{
    const engine::ui::UIInput* field = input.Get();
    return field != nullptr ? field->Value() : std::string();
}

void PopUpControl::ClearInput()
{
    if (engine::ui::UIInput* field = input.Get())
        field->SetValue(std::string());
}

// Lays out buttons and content two frame ends after Show instead of inside it. The references are
// read after the waits, because objects may be destroyed in the meantime; a missing content table
// is logged, while a missing grid is passed over.
engine::Routine PopUpControl::ResetPosition()
{
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (engine::SceneObject* buttons = buttonParent.Get())
    {
        if (auto* grid = buttons->GetComponent<engine::ui::UIGrid>())
            grid->Reposition();
    }
    if (engine::ui::UITable* table = contentTable.Get())
        table->Reposition();
    else
        QeLogger::LogError("[PopUpContol.ResetPosition] content table is null" + std::string(38, '!'));
    if (engine::SceneObject* grid = buttonGridParent.Get())
    {
        if (auto* table = grid->GetComponent<engine::ui::UITable>())
            table->Reposition();
    }
}
