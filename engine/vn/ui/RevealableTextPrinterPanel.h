#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/vn/Cancellation.h"
#include "engine/vn/ui/CustomUI.h"

#include <string>

namespace engine::ui::canvas
{
class Text;
}

namespace engine::vn
{

class IRevealableText;
class WaitingForInputIndicator;
struct ActorMetadata;

// The engine's printer panel: the box a text printer prints into. It holds a revealable text
// (the printed text), an actor-name text, a content object that the printer's transform moves,
// a continue trigger (the box the player taps to go on) and the template of its wait-for-input
// indicator. Its template names them by paths below the panel's object:
//
//     { "type": "…PrinterPanel", "revealableText": "Content/TextPanel/Text",
//       "actorNameText": "Content/NamePanel/Name", "content": "Content",
//       "continueTrigger": "Continue", "inputIndicatorTemplate": "StoryInputIndicator",
//       "fadeTime": 0.2 }
//
// Whatever it lacks makes the operations on it do nothing. Main thread only.
class RevealableTextPrinterPanel : public CustomUI
{
public:
    // The revealable text's string; empty without one.
    virtual std::string PrintedText() const;
    virtual void SetPrintedText(std::string text);
    std::string ActorNameText() const;
    virtual void SetActorNameText(std::string name);

    virtual void RevealPrintedText();
    virtual void HidePrintedText();
    // Reveals one visible character per `delay` seconds of game time (all at once for delay <= 0):
    // an accumulator of the frame times (from the second frame on) pays for each character; the
    // routine ends once everything is revealed (in the frame the last character shows) or the
    // token is cancelled, whichever comes first.
    virtual Routine RevealPrintedTextOverTime(CancellationToken token, double delay);
    // A new speaker: the base has nothing to change for it.
    virtual void OnAuthorChanged(const std::string& authorId, const ActorMetadata& metadata);
    virtual Routine InitializeAsync();

    // A routine: shows or hides the wait-for-input indicator (the base does it at once).
    virtual Routine SetWaitForInputIndicatorVisible(bool visible);
    // The printer's tint: the base has no plates to colour and says so in the log.
    virtual void IlvenneChangeTintColor(const Color& color, double delay);

    IRevealableText* RevealableText() const;
    ui::canvas::Text* ActorNameTextComponent() const;
    // The object the printer's position, rotation and scale move; the panel's own without one.
    SceneObject* ContentTransform() const;
    SceneObject* ContinueInputTrigger() const;
    WaitingForInputIndicator* InputIndicator() const { return _inputIndicator.Get(); }
    const std::string& InputIndicatorTemplate() const { return _inputIndicatorTemplate; }

    // Raised with each character the reveal reaches (where a reveal sound would play).
    ListenerList<char16_t> onCharRevealed;

    void ReadProperties(const PropertyReader& read) override;

protected:
    RevealableTextPrinterPanel() = default;
    RevealableTextPrinterPanel(const RevealableTextPrinterPanel& other);

    // Makes the indicator from its template under `parent`, keeping the template's placement;
    // null (logged) without a template.
    WaitingForInputIndicator* MakeInputIndicator(SceneObject* parent);

private:
    SceneObject* Resolve(const std::string& path) const;

    std::string _revealableTextPath;
    std::string _actorNameTextPath;
    std::string _contentPath;
    std::string _continueTriggerPath;
    std::string _inputIndicatorTemplate;
    Ref<WaitingForInputIndicator> _inputIndicator;
};

} // namespace engine::vn
