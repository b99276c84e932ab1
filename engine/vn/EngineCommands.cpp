/*
 * Implements the script commands for characters, backgrounds and printers, together with the plain
 * printer they use by default. Each command fetches its manager from the engine when it runs and
 * ends quietly when the manager or the actor is not there. The character and background commands
 * both go through ModifyActor, which collects the changes as routines and passes them to
 * WaitForAll, so they run side by side on the engine's host. PrintText reveals a message and then
 * decides, from the player's state, whether to go on, pause or wait for input.
 */
#include "engine/vn/EngineCommands.h"

#include "engine/runtime/Time.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"

namespace engine::vn
{

namespace
{

// Splits at the first dot only: "Anna.Happy.2" gives the id "Anna" and the appearance "Happy.2".
// Without a dot the whole text is the id and the appearance stays empty, which ModifyActor takes
// as "leave it".
std::pair<std::string, std::string> SplitIdAndAppearance(const std::string& text)
{
    size_t dot = text.find('.');
    if (dot == std::string::npos)
        return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// Ignores ASCII case. An empty or unknown word gives no direction, and the actor then keeps the
// one it has.
std::optional<LookDirection> ParseLook(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    if (lower == "left")
        return LookDirection::Left;
    if (lower == "right")
        return LookDirection::Right;
    if (lower == "center")
        return LookDirection::Center;
    return std::nullopt;
}

// Shared by the character and background commands: appearance, position and visibility
// changes together, waited for together.
Routine ModifyActor(std::shared_ptr<Actor> actor, std::string appearance, bool visible,
                    std::vector<std::optional<double>> position, std::optional<LookDirection> look,
                    double duration)
{
    // The parameters are taken by value because this coroutine suspends: its frame then owns the
    // texts and shares ownership of the actor until the last change is done.
    std::vector<Routine> changes;
    if (!appearance.empty() && appearance != actor->Appearance())
        changes.push_back(actor->ChangeAppearanceAsync(appearance, duration));
    if (!position.empty())
    {
        Vector3 current = actor->Position();
        // The 50 only fills the gap for a coordinate that was not given; the lines below put the
        // actor's current value back. With the default configuration a list holding just 30 gives
        // x = (0.3 - 0.5) * 19.2 = -3.84 and leaves y alone. z is kept too, as the conversion
        // returns 0 for it.
        Vector3 target = ScenePositionFromPercent(
            position.size() > 0 && position[0] ? static_cast<float>(*position[0]) : 50.0f,
            position.size() > 1 && position[1] ? static_cast<float>(*position[1]) : 50.0f);
        if (position.size() < 1 || !position[0])
            target.x = current.x;
        if (position.size() < 2 || !position[1])
            target.y = current.y;
        target.z = current.z;
        changes.push_back(actor->ChangePositionAsync(target, duration));
    }
    if (look)
        if (auto* character = dynamic_cast<CharacterActor*>(actor.get()))
            changes.push_back(character->ChangeLookDirectionAsync(*look, duration));
    // A show is always sent, even to an actor that is already visible; a hide is sent only to one
    // that is visible now.
    if (visible != actor->IsVisible() || visible)
        changes.push_back(actor->ChangeVisibilityAsync(visible, duration));
    co_await WaitForAll(std::move(changes));
}

class ModifyCharacter final : public Command
{
public:
    TextParameter IdAndAppearance{this, "IdAndAppearance", "", true};
    FlagParameter Visible{this, "Visible", "visible", false, true};
    OptionalNumberListParameter Position{this, "Position", "pos", false};
    TextParameter Look{this, "Look", "look", false};

    Routine ExecuteAsync() override
    {
        auto* characters = Engine::GetService<CharacterManager>();
        auto [id, appearance] = SplitIdAndAppearance(IdAndAppearance.Get());
        // A text such as ".Happy" has no id and ends the command before an actor is asked for.
        if (characters == nullptr || id.empty())
            co_return;
        if (characters->GetOrAddActor(id) == nullptr)
            co_return;
        co_await ModifyActor(characters->GetActorShared(id), appearance, Visible.Get(), Position.Get(),
                             ParseLook(Look.Get()), Duration.Get());
    }
};

class HideCharacter final : public Command
{
public:
    TextParameter Id{this, "Id", "", true};

    Routine ExecuteAsync() override
    {
        auto* characters = Engine::GetService<CharacterManager>();
        // Uses GetActorShared without GetOrAddActor, unlike ModifyCharacter, and does not split
        // the text at a dot: the whole of it is the id.
        std::shared_ptr<Actor> actor = characters != nullptr ? characters->GetActorShared(Id.Get()) : nullptr;
        if (actor)
            co_await actor->ChangeVisibilityAsync(false, Duration.Get());
    }
};

class ModifyBackground final : public Command
{
public:
    TextParameter Appearance{this, "Appearance", "", false};
    TextParameter Id{this, "Id", "id", false, "MainBackground"};
    FlagParameter Visible{this, "Visible", "visible", false, true};
    OptionalNumberListParameter Position{this, "Position", "pos", false};

    Routine ExecuteAsync() override
    {
        auto* backgrounds = Engine::GetService<BackgroundManager>();
        const std::string id = Id.Get();
        if (backgrounds == nullptr || id.empty() || backgrounds->GetOrAddActor(id) == nullptr)
            co_return;
        // The appearance is passed on whole, so a dot in it has no special meaning here.
        // Backgrounds take no look direction.
        co_await ModifyActor(backgrounds->GetActorShared(id), Appearance.Get(), Visible.Get(), Position.Get(),
                             std::nullopt, Duration.Get());
    }
};

class HidePrinter final : public Command
{
public:
    TextParameter PrinterId{this, "PrinterId", "printer", false};

    Routine ExecuteAsync() override
    {
        auto* printers = Engine::GetService<TextPrinterManager>();
        if (printers == nullptr)
            co_return;
        std::string id = PrinterId.Get().empty() ? printers->DefaultPrinterId() : PrinterId.Get();
        if (std::shared_ptr<Actor> printer = printers->GetActorShared(id))
            co_await printer->ChangeVisibilityAsync(false, Duration.Get());
    }
};

// The engine's printer: the message and its author as plain state, with a "Continue" object
// below it that a tap reaches.
class PlainTextPrinter final : public TextPrinterActor
{
public:
    PlainTextPrinter(std::string id, ActorMetadata metadata, SceneObject* parent)
        : TextPrinterActor(std::move(id), std::move(metadata), parent)
    {
        if (SceneObject* object = GameObject())
            SceneObject::Create("Continue", object);
        // Starts hidden; PrintText makes the printer visible just before its first message.
        _visible = false;
    }
    std::string KindName() const override { return "PlainTextPrinter"; }
};

} // namespace

Vector3 ScenePositionFromPercent(float x, float y)
{
    const EngineConfiguration& config = Engine::Configuration();
    // The lower bound of 1 keeps a zero or negative setting from dividing by zero or mirroring the
    // stage. With 1920 x 1080 and 100 pixels per unit, (0, 0) becomes (-9.6, -5.4) and (50, 50)
    // the origin.
    float ppu = static_cast<float>(std::max(1, config.referencePixelsPerUnit));
    return {(x / 100.0f - 0.5f) * config.referenceResolution.x / ppu,
            (y / 100.0f - 0.5f) * config.referenceResolution.y / ppu, 0.0f};
}

Routine WaitForAll(std::vector<Routine> routines)
{
    // Everything is started before anything is awaited, so changes of 0.5 and 2 seconds take about
    // 2 seconds together, not 2.5. While the engine is down Start gives an invalid handle, which
    // is left out because it could not be awaited.
    std::vector<Routine> started;
    for (Routine& routine : routines)
    {
        Routine running = Engine::Start(std::move(routine));
        if (running.IsValid())
            started.push_back(running);
    }
    for (const Routine& routine : started)
        if (!routine.IsDone())
            co_await routine;
}

Routine PrintText::ExecuteAsync()
{
    auto* printers = Engine::GetService<TextPrinterManager>();
    // Held as a Ref because it is read again after the waits below, when the engine may be gone.
    // The raw printers pointer is not used after the first co_await.
    Ref<ScriptPlayer> player = Engine::GetService<ScriptPlayer>();
    if (printers == nullptr || !player)
        co_return;
    const std::string printerId = PrinterId.Get().empty() ? printers->DefaultPrinterId() : PrinterId.Get();
    std::shared_ptr<Actor> actor =
        printers->GetOrAddActor(printerId) != nullptr ? printers->GetActorShared(printerId) : nullptr;
    // A configured factory may make an actor that is no text printer; the command then ends
    // without printing.
    auto printer = std::dynamic_pointer_cast<TextPrinterActor>(actor);
    if (!printer)
        co_return;
    // Remembered so that, after each wait on the printer or for input, the command can tell
    // whether the player has moved to another generation and must be left alone.
    const uint64_t generation = player->Generation();
    const std::string author = AuthorId.Get();
    std::string authorName;
    if (!author.empty())
    {
        auto* characters = Engine::GetService<CharacterManager>();
        authorName = characters != nullptr ? characters->GetDisplayName(author) : author;
    }
    const std::string text = Text.Get();
    if (!printer->IsVisible())
        printer->SetVisible(true);
    if (auto* backlog = Engine::GetService<Backlog>())
        backlog->AddMessage({author, authorName, text});
    const double delay = player->IsFastForward() ? 0.0 : printers->BaseRevealDelay();
    co_await printer->RevealTextAsync(text, author, authorName, delay);

    if (!player || player->Generation() != generation || player->IsFastForward())
        co_return;
    if (player->IsAutoPlayActive())
    {
        const WaitForSeconds pause{Engine::Configuration().autoPlayDelay};
        co_await pause;
        co_return;
    }
    // The flag is raised before the wait, whose condition reads a lowered flag as the signal to go
    // on. Auto play or fast-forward switched on meanwhile ends the wait as well.
    player->SetWaitingForInput(true);
    const WaitUntil resumed{[player, generation]
                            {
                                return !player || player->Generation() != generation ||
                                       !player->IsWaitingForInput() || player->IsAutoPlayActive() ||
                                       player->IsFastForward();
                            }};
    co_await resumed;
    // Needed when auto play or fast-forward ended the wait with the flag still up. Under another
    // generation the flag is not this command's to clear.
    if (player && player->Generation() == generation)
        player->SetWaitingForInput(false);
}

void RegisterEngineCommands(CommandRegistry& registry)
{
    registry.Register<PrintText>("PrintText", "print");
    registry.Register<ModifyCharacter>("ModifyCharacter", "char");
    registry.Register<HideCharacter>("HideCharacter", "hideChar");
    registry.Register<ModifyBackground>("ModifyBackground", "back");
    registry.Register<HidePrinter>("HidePrinter", "hidePrinter");
}

void RegisterEngineActors(EngineConfiguration& configuration)
{
    configuration.actorFactories["PlainTextPrinter"] = [](const std::string& id,
                                                          const ActorMetadata& metadata,
                                                          SceneObject* parent) -> std::shared_ptr<Actor>
    { return std::make_shared<PlainTextPrinter>(id, metadata, parent); };
    // Must match the factory key above, since printers without metadata of their own name their
    // implementation through these defaults.
    configuration.printerDefaults.implementation = "PlainTextPrinter";
}

std::unique_ptr<Command> MakePrintCommand(std::string_view line, const std::string& scriptName,
                                          int lineNumber)
{
    auto command = std::make_unique<PrintText>();
    std::string_view text = line;
    std::string author;
    size_t colon = line.find(": ");
    // "Anna: Hello" gives the author "Anna" and the text "Hello". A prefix with a space, tab,
    // quote or brace is no id, so "Listen to me: run" stays one text, and so does a line that
    // starts with the colon.
    if (colon != std::string_view::npos && colon > 0 &&
        line.substr(0, colon).find_first_of(" \t\"{") == std::string_view::npos)
    {
        author = std::string(line.substr(0, colon));
        text = line.substr(colon + 2);
    }
    BindContext context{scriptName, lineNumber, "PrintText"};
    command->Text.Assign(text, context);
    if (!author.empty())
        command->AuthorId.Assign(author, context);
    return command;
}

} // namespace engine::vn
