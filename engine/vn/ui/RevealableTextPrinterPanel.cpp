/*
 * Gives a text printer access to the parts of its panel and reveals the printed text over time.
 * Apart from the indicator, parts are found by path at each call and not cached, so a part that is
 * missing turns the operation on it into nothing. RevealPrintedTextOverTime converts frame time
 * into character steps on the revealable text and reports progress through onCharRevealed. The
 * indicator exists only after MakeInputIndicator has run; until then
 * SetWaitForInputIndicatorVisible has no effect.
 */
#include "engine/vn/ui/RevealableTextPrinterPanel.h"

#include "engine/log/Log.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/Text.h"
#include "engine/vn/ui/RevealableText.h"
#include "engine/vn/ui/WaitingForInputIndicator.h"

#include <cmath>

namespace engine::vn
{

// Takes over the paths and the template name. The indicator and the listeners stay behind, so a
// copy needs its own MakeInputIndicator call and its own subscriptions.
RevealableTextPrinterPanel::RevealableTextPrinterPanel(const RevealableTextPrinterPanel& other)
    : CustomUI(other), _revealableTextPath(other._revealableTextPath),
      _actorNameTextPath(other._actorNameTextPath), _contentPath(other._contentPath),
      _continueTriggerPath(other._continueTriggerPath), _inputIndicatorTemplate(other._inputIndicatorTemplate)
{
}

SceneObject* RevealableTextPrinterPanel::Resolve(const std::string& path) const
{
    if (Owner() == nullptr || path.empty())
        return nullptr;
    return Owner()->Find(path);
}

IRevealableText* RevealableTextPrinterPanel::RevealableText() const
{
    SceneObject* object = Resolve(_revealableTextPath);
    if (object == nullptr)
        return nullptr;
    // IRevealableText is an interface and not a Component, so each component is asked for it and
    // the first one that has it is used.
    for (Component* component : object->Components())
        if (auto* text = component->As<IRevealableText>())
            return text;
    return nullptr;
}

ui::canvas::Text* RevealableTextPrinterPanel::ActorNameTextComponent() const
{
    SceneObject* object = Resolve(_actorNameTextPath);
    return object != nullptr ? object->GetComponent<ui::canvas::Text>() : nullptr;
}

SceneObject* RevealableTextPrinterPanel::ContentTransform() const
{
    // Unlike the other lookups this one falls back to the panel's object, so the result is null
    // only when there is no owner.
    if (SceneObject* content = Resolve(_contentPath))
        return content;
    return Owner();
}

SceneObject* RevealableTextPrinterPanel::ContinueInputTrigger() const
{
    return Resolve(_continueTriggerPath);
}

std::string RevealableTextPrinterPanel::PrintedText() const
{
    const IRevealableText* text = RevealableText();
    return text != nullptr ? text->GetText() : std::string();
}

void RevealableTextPrinterPanel::SetPrintedText(std::string text)
{
    if (IRevealableText* revealable = RevealableText())
        revealable->SetText(std::move(text));
}

std::string RevealableTextPrinterPanel::ActorNameText() const
{
    const ui::canvas::Text* text = ActorNameTextComponent();
    return text != nullptr ? text->GetText() : std::string();
}

void RevealableTextPrinterPanel::SetActorNameText(std::string name)
{
    if (ui::canvas::Text* text = ActorNameTextComponent())
        text->SetText(std::move(name));
}

void RevealableTextPrinterPanel::RevealPrintedText()
{
    if (IRevealableText* text = RevealableText())
        text->RevealAll();
}

void RevealableTextPrinterPanel::HidePrintedText()
{
    if (IRevealableText* text = RevealableText())
        text->HideAll();
}

Routine RevealableTextPrinterPanel::RevealPrintedTextOverTime(CancellationToken token, double delay)
{
    // The panel may be destroyed while the routine waits for a frame, so each pass of the loop
    // reaches it through this Ref.
    Ref<RevealableTextPrinterPanel> self(this);
    // Keeps the division by delay below valid. This path shows everything without raising
    // onCharRevealed.
    if (delay <= 0.0)
    {
        RevealPrintedText();
        co_return;
    }
    double accumulated = 0.0;
    bool first = true;
    while (true)
    {
        RevealableTextPrinterPanel* panel = self.Get();
        if (panel == nullptr || token.IsCancellationRequested())
            co_return;
        // Looked up anew in each pass and tested before time is counted, so a text that was fully
        // revealed by other means during the wait ends the routine.
        IRevealableText* text = panel->RevealableText();
        if (text == nullptr || text->IsFullyRevealed())
            co_return;
        // The first pass runs in the frame of the call, whose delta time had passed before the
        // reveal began.
        if (!first)
            accumulated += Time::DeltaTime();
        first = false;
        // With a delay of 0.05 and 0.12 accumulated, two characters are due and the remaining 0.02
        // counts towards the next one. Without that remainder the reveal would run slower than the
        // delay asks.
        const double steps = std::floor(accumulated / delay);
        if (steps > 0.0)
        {
            accumulated = std::fmod(accumulated, delay);
            for (int i = 0; i < static_cast<int>(steps); ++i)
                text->RevealNextChar(static_cast<float>(delay));
            // Raised once per pass with the latest character, however many the pass revealed.
            panel->onCharRevealed.Raise(text->GetLastRevealedChar());
            // Done in the frame the last character shows, so that the print's wait for the player
            // starts in it: a tap in the next frame already goes on.
            if (text->IsFullyRevealed())
                co_return;
        }
        co_await NextFrame{};
    }
}

void RevealableTextPrinterPanel::OnAuthorChanged(const std::string&, const ActorMetadata&) {}

Routine RevealableTextPrinterPanel::InitializeAsync()
{
    // Makes this a coroutine that ends at once, so a caller can await the base just like an
    // override that has work to do.
    co_return;
}

Routine RevealableTextPrinterPanel::SetWaitForInputIndicatorVisible(bool visible)
{
    // Nothing is awaited here: the indicator fades in through its own Update, so the routine ends
    // before the indicator has reached full alpha.
    if (WaitingForInputIndicator* indicator = InputIndicator())
    {
        if (visible)
            indicator->Show();
        else
            indicator->Hide();
    }
    co_return;
}

void RevealableTextPrinterPanel::IlvenneChangeTintColor(const Color&, double)
{
    Logger::Write(LogLevel::Debug, "Not Override ChangeTint()");
}

WaitingForInputIndicator* RevealableTextPrinterPanel::MakeInputIndicator(SceneObject* parent)
{
    // An empty template name returns null without a log entry; a name that the registry does not
    // know is logged as an error.
    if (_inputIndicatorTemplate.empty() || parent == nullptr)
        return nullptr;
    std::shared_ptr<ObjectTemplate> found = TemplateRegistry::Find(_inputIndicatorTemplate);
    if (found == nullptr)
    {
        Logger::Write(LogLevel::Error,
                      "[PrinterPanel] no input indicator template \"" + _inputIndicatorTemplate + "\"");
        return nullptr;
    }
    SceneObject* made = found->Instantiate(parent);
    auto* indicator = made->GetComponent<WaitingForInputIndicator>();
    if (indicator == nullptr)
        Logger::Write(LogLevel::Error, "[PrinterPanel] the template \"" + _inputIndicatorTemplate +
                                           "\" has no input indicator");
    // Stored even when null, so a template without the component also drops an indicator kept from
    // an earlier call.
    _inputIndicator = indicator;
    return indicator;
}

void RevealableTextPrinterPanel::ReadProperties(const PropertyReader& read)
{
    CustomUI::ReadProperties(read);
    read.String("revealableText", _revealableTextPath);
    read.String("actorNameText", _actorNameTextPath);
    read.String("content", _contentPath);
    read.String("continueTrigger", _continueTriggerPath);
    read.String("inputIndicatorTemplate", _inputIndicatorTemplate);
}

} // namespace engine::vn
