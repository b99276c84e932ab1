#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/canvas/Button.h"

#include <memory>
#include <string>

namespace engine
{
class Animator;
class SceneObject;
class TextureAsset;
} // namespace engine

namespace engine::ui::canvas
{
class RawImage;
} // namespace engine::ui::canvas

// A button of the story screen: a canvas button that shows a story picture on its own raw image,
// a highlight (its focus object, the child "Focus") shown while the button is "on", and an
// animator for the highlight's "FocusOn" and "FocusOff" clips. Every setter returns the button,
// so that a caller dresses it in one chain. Parts it lacks are logged and skipped; the click
// keeps working. Main thread only.
class QuilCustomUIButton : public engine::ui::canvas::Button
{
public:
    static constexpr const char* ASSET_FORMAT = "IlvenneStory_{0}";
    static constexpr const char* FOCUS_OBJECT_NAME = "Focus";
    static constexpr const char* TEXT_OBJECT_NAME = "Text";

    QuilCustomUIButton() = default;
    QuilCustomUIButton(const QuilCustomUIButton& other);

    // The own raw image shows the story picture of that name ("Log" shows "IlvenneStory_Log").
    QuilCustomUIButton& SetButtonTexture(const std::string& name);
    // The focus object's raw image shows the story picture of that name.
    QuilCustomUIButton& SetFocusTexture(const std::string& name);
    // Switches the focus object over and plays "FocusOn" when it is now shown, "FocusOff" when
    // hidden.
    QuilCustomUIButton& SetFocusActive();
    // Shows or hides the focus object, without animation.
    QuilCustomUIButton& SetFocusActive(bool isActive);
    [[nodiscard]] bool IsFocusActive() const;
    // The text of the child "Text", when there is one.
    QuilCustomUIButton& SetText(const std::string& text);
    // Enables or disables the button and whether it takes the pointer.
    QuilCustomUIButton& SetEnable(bool isEnable);
    // Adds a listener to the click list (kept with the button's lifetime).
    QuilCustomUIButton& AddClickListener(std::function<void()> listener);
    QuilCustomUIButton& RemoveAllClickListeners();

    // The story picture "IlvenneStory_" + assetName, loaded with preloading; null when missing.
    static std::shared_ptr<engine::TextureAsset> LoadIlvenneTexture(const std::string& assetName);

    engine::SceneObject* FocusObject() const;
    engine::ui::canvas::RawImage* OwnImage() const;
    engine::Animator* ButtonAnimator() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomUIButton>(*this);
    }

protected:
    void Awake() override;

private:
    void FindParts();

    engine::Ref<engine::SceneObject> _focusObject;
    engine::Ref<engine::ui::canvas::RawImage> _ownImage;
    engine::Ref<engine::Animator> _animator;
    bool _partsFound = false;
};
