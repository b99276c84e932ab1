#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::ui
{
class UIGrid;
class UILabel;
class UITable;
} // namespace engine::ui
class QeFadeControl;
class QeUIButton;

// How many buttons a popup of the older builder shows.
VH_ENUM(ButtonCountType, int32_t, NONE = 0, ONE = 1, TWO = 2)
// How a popup's title line looks; NOTITLE shows none in the content.
VH_ENUM(PopupTitleType, int32_t, DEFAULT = 0, NOTITLE = 1, ERROR = 2)

struct PopupTitleTypeExtension
{
    // The title's colour as six hex digits for the label markup; white for any other value.
    static std::string GetFontColor(PopupTitleType titleType);
};

// The older popup of the match, spectator and scripted scenes: fixed slots (a title label, a
// content table, a button row, a close button and a back shade) filled from part templates at
// every showing. The owning screen sets `inst` and calls InitConnectObject once.
//
// Layout: "Default/Label_Title" (label), "ContentPivot" (table), "ButtonPivot" (grid),
// "ButtonGridPivot" (table, optional), "TooltipPivot" (optional), "Back_Shade" and
// "Default/Btn_Close" (buttons). Part templates: "PopupButton" (its label "Button_Label") and
// "PopupSubstance" (a label on its root).
//
// A popup's callbacks fire at most once per showing in total, whichever button is used, and never
// while it fades. The first button also answers the Return key. Main thread only.
class PopUpControl : public engine::Component
{
public:
    using Callback = std::function<void()>;

    // Layout sizes and fonts of the parts.
    static constexpr int kContentWidth = 580;
    static constexpr int kBodyFontSize = 25;
    static constexpr int kTitleFontSize = 30;
    static constexpr float kFadeTime = 0.3f;

    // The popup of the current scene; null when none was set or it is gone.
    [[nodiscard]] static PopUpControl* inst();
    static void inst(PopUpControl* control);

    // Looks the slots up, hides the close button and clears the state flags.
    void InitConnectObject();

    // A message with one (confirm) or two (confirm, cancel) buttons; the close button is hidden
    // and the shade runs cancel. `confirm` and `cancel` are text keys; title and message are shown
    // as given.
    void CustomSimplePopup(ButtonCountType buttonCount, PopupTitleType titleType, const std::string& title,
                           const std::string& message, const std::string& confirm, const std::string& cancel,
                           Callback confirmCallback, Callback cancelCallback);

    // Rebuilds the slots from the current content and fades the popup in (a running fade-out
    // turns into the fade-in); the layout follows two frame ends later.
    void Show(bool contentPos);
    // Fades out and deactivates at the end; nothing while a fade runs.
    void ClosePopUp();

    [[nodiscard]] bool IsOpen() const { return isOpened; }
    [[nodiscard]] bool IsFading() const { return _fading; }

    // The handler that runs `callback` unless the popup fades while open or a wrapped handler ran
    // already in this showing (both logged as warnings); none stays none.
    [[nodiscard]] Callback checkCallback(Callback callback);
    // With isException the close button and the shade run `callback` alone, leaving the popup
    // open (the flag is cleared); otherwise they close the popup and then run the wrapped callback.
    void SetAllCloseCallback(Callback callback);
    // Destroys every child of a slot (at the end of the frame).
    static void RemoveAll(engine::SceneObject* parent);

    // What the current showing is made of; replaced by the next dialog.
    struct Content
    {
        ButtonCountType buttonCount = ButtonCountType::NONE;
        PopupTitleType titleType = PopupTitleType::DEFAULT;
        std::string title;
        std::string message;
        std::string confirm;
        std::string cancel;
        std::vector<Callback> callbacks; // one per button, in button order
    };
    [[nodiscard]] const Content& CurrentContent() const { return _content; }

    bool isOpened = false;
    bool isException = false;
    bool isClick = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The Return key's release taps the first button.
    void Update() override;

private:
    void Create();
    void CreateTitle(engine::SceneObject* parent);
    void CreateButtons(engine::SceneObject* parent);
    void CreateSubstances(engine::SceneObject* parent);
    engine::SceneObject* Part(const std::string& templateName, engine::SceneObject* parent,
                              const std::string& name);
    void StartFade(bool in);
    [[nodiscard]] QeE_SOUND_FX_TYPE SoundOf(const QeUIButton* target) const;
    engine::Routine ResetPosition();

    engine::Ref<engine::ui::UILabel> title_label;
    engine::Ref<engine::SceneObject> contentParent;
    engine::Ref<engine::ui::UITable> contentTable;
    engine::Ref<engine::SceneObject> buttonParent;
    engine::Ref<engine::SceneObject> buttonGridParent;
    engine::Ref<engine::SceneObject> tooltipParent;
    engine::Ref<QeFadeControl> fadeControl;
    engine::Ref<QeUIButton> shadeTrigger;
    engine::Ref<QeUIButton> closeButton;
    engine::Ref<QeUIButton> _returnButton;
    engine::Routine _layout;
    Content _content;
    bool _fading = false;
    // Counts the showings, so a fade-out's end left over from an earlier one hides nothing.
    uint64_t _showing = 0;
};
