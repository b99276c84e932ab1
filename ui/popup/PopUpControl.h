#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIInput.h"
#include "model/records/PurchaseMethod.h"
#include "ui/popup/PopupBuilder.h"
#include "ui/popup/PopupTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::ui
{
class UIAtlas;
class UIEventTrigger;
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui
class FadeControl;
class TessTweenButton;

// The older popup of the match, observer and scripted scenes: fixed slots (a title label, a
// content table, a button row, a tooltip slot, a close button and a back shade) filled from part
// templates at every showing, by the builder of the dialog asked for. The owning screen sets
// `inst` and then calls InitConnectObject once; every dialog needs both.
//
// Layout (template "PopUp"): "Default/Label_Title" (label), "Default/Bg" (sprite),
// "Default/Btn_Close" (TessTweenButton), "ContentPivot" (table), "ButtonPivot" (grid),
// "ButtonGridPivot" (table, optional), "TooltipPivot" (optional), "Back_Shade" (event trigger),
// and a FadeControl on the root.
//
// A popup's wrapped callbacks fire at most once per showing in total, whichever button is used,
// and never while it fades open. Every popup button closes the popup (the close step comes before
// its callback); the first button with a callback also answers the Return key. The layout of the
// slots follows two frame ends after a showing. Main thread only.
class PopUpControl : public engine::Component
{
public:
    using Callback = std::function<void()>;

    // The popup of the current scene; null when none was set or it is gone.
    [[nodiscard]] static PopUpControl* inst();
    static void inst(PopUpControl* control);
    // Forgets the popup of the scene; tests call it between cases.
    static void ResetInstanceForTests();

    // Looks the slots up, makes an empty builder, hides the close button and clears the flags.
    void InitConnectObject();

    // ---- Dialogs (titles and messages are shown as given; button texts are text keys) ----

    // One OK button; it, the shade and the close button run `callback`.
    void Error(const std::string& title, const std::string& message, Callback callback);
    // One (confirm) or two (confirm, cancel) buttons; the shade runs cancel.
    void CustomSimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, const std::string& title,
                           const std::string& message, const std::string& confirm, const std::string& cancel,
                           Callback confirmCallback, Callback cancelCallback);
    // OK and Cancel; the shade runs cancel.
    void TwoButtonAlert(const std::string& title, const std::string& message, Callback confirmCallback,
                        Callback cancelCallback);
    // A reward with its icon and amount, titled unless rewardTitle is empty; the button and the
    // shade only close.
    void RewardPopup2(const std::string& message, const std::string& rewardTitle, int32_t reward,
                      std::shared_ptr<const engine::ui::UIAtlas> uiAtlas, const std::string& spriteName);
    // A purchase with the buy button of the currency; the close button and the shade run cancel.
    void PurcharsePopup(const std::string& title, const std::string& message1, const std::string& message2,
                        int32_t price, Varnholt::Model::PurchaseMethod priceType, Callback callback,
                        Callback cancel, int fontSize);
    // With isException the close button and the shade run cancel and leave the popup open.
    void InputPopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                    const std::string& message, const std::string& confirm_text, bool isException,
                    Callback confirmCallback, Callback cancelCallback);
    void NicknameChangePopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                             const std::string& message, int32_t price,
                             Varnholt::Model::PurchaseMethod purchaseMethod,
                             std::shared_ptr<const engine::ui::UIAtlas> atlas, const std::string& spriteName,
                             const std::string& confirm_text, bool isException, Callback confirmCallback,
                             Callback cancelCallback);
    void PurchasePresetGroupPopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                                  const std::string& message, int32_t price,
                                  Varnholt::Model::PurchaseMethod purchaseMethod,
                                  const std::string& confirm_text, bool isException, Callback confirmCallback,
                                  Callback cancelCallback);
    void ChangePresetGroupNamePopup(engine::ui::KeyboardType keyboardType, const std::string& title,
                                    const std::string& message, const std::string& confirm_text,
                                    bool isException, Callback confirmCallback, Callback cancelCallback);

    // ---- Showing and closing ----

    // Rebuilds the slots from the builder and fades the popup in (a running fade turns into the
    // fade-in); the layout follows two frame ends later. In the lobby the loading overlay hides.
    void Show(bool contentPos);
    // Fades out (deactivating at the end) with the scene's close sound; nothing while fading.
    void ClosePopUp();
    [[nodiscard]] bool IsOpen() const { return isOpened; }
    // The fade control's flag; false without one.
    [[nodiscard]] bool IsFading() const;

    // The text of the current showing's input; empty without one.
    [[nodiscard]] std::string GetInputValue() const;
    void ClearInput();

    // The handler that runs `callback` unless the popup fades while open or a wrapped handler ran
    // already in this showing (both logged as warnings); none stays none.
    [[nodiscard]] Callback checkCallback(Callback callback);
    // With isException the close button and the shade run `callback` alone, leaving the popup
    // open (the flag is cleared); otherwise they close the popup and then run the wrapped callback.
    void SetAllCloseCallback(Callback callback);
    // Destroys every child of a slot (at the end of the frame).
    static void RemoveAll(engine::SceneObject* parent);
    // In the lobby the loading overlay is hidden.
    void CheckLoadingPanel();

    // The builder of the current showing (an empty one after InitConnectObject); replaced by the
    // next dialog.
    [[nodiscard]] const PopupBuilder* Builder() const { return builder.get(); }

    // Reads "titleAtlas" (the atlas name the start scene's shade, close button and back take).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

    bool isOpened = false;
    bool isException = false;
    bool isClick = false;

protected:
    void OnEnable() override;

private:
    // Shows or hides the close button.
    void CloseButtonVisible(bool visible);
    // Wraps the callbacks, attaches them, wires the close button and the shade to `closeCallback`
    // and shows.
    void Open(std::unique_ptr<PopupBuilder> made, std::vector<Callback> buttonCallbacks,
              Callback closeCallback);
    engine::Routine ResetPosition();

    engine::Ref<engine::ui::UILabel> title_label;
    engine::Ref<engine::ui::UISprite> bg;
    engine::Ref<engine::SceneObject> contentParent;
    engine::Ref<engine::ui::UITable> contentTable;
    engine::Ref<engine::SceneObject> buttonParent;
    engine::Ref<engine::SceneObject> buttonGridParent;
    engine::Ref<engine::SceneObject> tooltipParent;
    std::unique_ptr<PopupBuilder> builder;
    engine::Ref<FadeControl> fadeControl;
    engine::Ref<engine::ui::UIEventTrigger> shadeTrigger;
    engine::Ref<TessTweenButton> closeButton;
    engine::Ref<engine::ui::UIInput> input;
    std::string titleAtlas;
    engine::Routine _layout;
};
