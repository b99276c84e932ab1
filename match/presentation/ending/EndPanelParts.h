#pragma once

// What the defeat and win panels share: their template children, the portraits and the team
// slots, and the comment lines drawn from a numbered family. Main thread only.

#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class SceneObject;
class TextureAsset;
namespace ui
{
class UIBasicSprite;
class UILabel;
} // namespace ui
} // namespace engine

class EndGameAnimation;
class Ingame_PanelBase;
enum class QeE_CHARACTER_SITUATION : int32_t;

namespace Varnholt::Model
{
struct DeadReasonResult;
}

namespace ending
{

// A picture and the code shown under it.
struct Portrait
{
    std::shared_ptr<const engine::TextureAsset> picture;
    std::string code;
};

// The player's own skin's profile picture and the character code of its class.
[[nodiscard]] Portrait PlayerPortrait();
// Who a solo defeat shows: the monster of a monster or idleness death, the player for a death of
// their own doing, else the killer's skin as the match's enemy list has it ("???" without class).
[[nodiscard]] Portrait KillerPortrait(const Varnholt::Model::DeadReasonResult& reason);

// One of the numbered lines of a comment family: `key` with "{0:00}" filled by a number drawn
// from 1 to `last`, both included, looked up as a text key.
[[nodiscard]] std::string NumberedLine(std::string_view key, int32_t last);

// The end press of either ending: the player's character speaks for the outcome, every match
// panel closes, the result screen opens and starts its presentation, the ending closes and a fight
// still on screen ends.
void HandOverToResult(Ingame_PanelBase& ending, QeE_CHARACTER_SITUATION situation);

// The bound children of an end panel. Paths below are those of its template.
struct EndPanelParts
{
    static constexpr const char* kPicture = "Pic";
    static constexpr const char* kTeam = "Team";
    static constexpr const char* kCode = "Lines/Line_Code";
    static constexpr const char* kButton = "Button";

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UIBasicSprite> pic;
    engine::Ref<engine::SceneObject> team;
    std::vector<engine::Ref<engine::ui::UIBasicSprite>> team_pics;
    engine::Ref<engine::ui::UILabel> char_subjecCode;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<EndGameAnimation> endGameAnimation;

    // Binds the children of `root` (a missing one is logged and stays empty) and shows the team
    // group only in team modes.
    void Bind(engine::SceneObject& root, const char* owner);
    // Shows the portrait, empty from the start of its reveal, and the code.
    void ShowPortrait(const Portrait& portrait);
    // Fills the team slots with the player's team-mates in order, hiding the rest; every slot is
    // hidden outside a team match or without team-mates.
    void ShowTeamMates();
    [[nodiscard]] bool EnabledButton() const;
};

// The label of `path` under `root`, logged when missing.
[[nodiscard]] engine::ui::UILabel* FindLabel(engine::SceneObject& root, const char* path, const char* owner);
// Sets a shown line: through its typewriter when it has one, so the typing shows the new text.
void SetLine(engine::ui::UILabel* label, const std::string& text);

// Whether the running match is a team match with its team state.
[[nodiscard]] bool HasTeamContext();

} // namespace ending
