#pragma once

#include "engine/runtime/Ref.h"
#include "engine/vn/ui/RevealableTextPrinterPanel.h"

#include <string>

namespace engine::ui::canvas
{
class Image;
}

namespace IlvennePass::Story
{

// Shows the story picture "IlvenneStory_<name>" in the image (loaded through the resource manager
// and kept as preloaded); a missing picture leaves it as the manager answers (logged there).
void ShowStoryPicture(engine::ui::canvas::Image* image, const std::string& name);

// The framed dialogue box of the story: a name plate and a text plate, the game's revealable
// text, and the wait-for-input indicator under the text. Paths in its template: "namePanel",
// "textPanel" and "nameDecoration" (images), besides the printer panel's own.
class QuilCustomDialogue : public engine::vn::RevealableTextPrinterPanel
{
public:
    static constexpr const char* ASSET_FORMAT = "IlvenneStory_{0}";

    QuilCustomDialogue() = default;
    QuilCustomDialogue(const QuilCustomDialogue& other) = default;

    // Waits for the end of the frame, then shows the indicator (with its fade) or hides it.
    engine::Routine SetWaitForInputIndicatorVisible(bool visible) override;
    // Both plates take the colour at once, whatever the delay.
    void IlvenneChangeTintColor(const engine::Color& color, double delay) override;

    engine::ui::canvas::Image* NamePanel() const;
    engine::ui::canvas::Image* TextPanel() const;
    engine::ui::canvas::Image* NameDecoration() const;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomDialogue>(*this);
    }

protected:
    void Awake() override;

private:
    engine::ui::canvas::Image* ImageAt(const std::string& path) const;

    std::string _namePanelPath;
    std::string _textPanelPath;
    std::string _nameDecorationPath;
};

// The dialogue box without frame: no indicator ever shows, no tint applies, and the game's
// revealable text keeps two lines.
class QuilCustomFrameLessDialogue : public engine::vn::RevealableTextPrinterPanel
{
public:
    QuilCustomFrameLessDialogue() = default;
    QuilCustomFrameLessDialogue(const QuilCustomFrameLessDialogue& other) = default;

    engine::Routine SetWaitForInputIndicatorVisible(bool visible) override;
    void IlvenneChangeTintColor(const engine::Color& color, double delay) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomFrameLessDialogue>(*this);
    }

protected:
    void Awake() override;
};

} // namespace IlvennePass::Story
