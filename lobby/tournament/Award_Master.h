#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/panels/Lobby_Panel.h"
#include "net/api/VoteApi.h"

#include <array>
#include <string>
#include <vector>

class Award_Character;
namespace engine
{
class Animator;
class ParticleSystem;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The ceremony that closes a season's character vote, an older lobby panel: three finalists
// count up day by day over ten voting days, the two behind stop one after the other at their
// final counts, the winner is announced with picture, name, win text and victory voice, and the
// end view shows the standings as bars with the total of votes. The code decides the data, the
// counting and the sounds; the panel's animation ("Start", "End") decides when each hook runs,
// through the named calls. No screen opens it yet: a caller hands SetData the vote result list.
//
// Results outside what the ceremony can show are not trusted: finalists beyond three and end
// lines whose order is outside 1 to 6 are logged and left out; with fewer finalists the spare
// cards stay hidden; without end lines there is no champion. Equal totals keep the list's order.
//
// Layout: an Animator with "Start" and "End"; "Character" with the cards "Character1" to
// "Character3" (each an Award_Character with a UITexture and a count label); "totalvote",
// "blackbg" with "win_text", the particles "particle", and "end" with "character", "name",
// "totalvote" and the close button "close_tex". Main thread only.
class Award_Master : public Lobby_Panel<Award_Master>
{
public:
    static constexpr int kCards = 3;
    static constexpr int kEndLines = 6;
    static constexpr int kDays = 10;

    float duration = 0.5f;
    std::vector<std::vector<int>> vote_results;
    std::array<float, kEndLines> champ_vote{};
    float champ_totalvote = 0.0f;
    std::array<int, kEndLines> champ_award{};
    std::array<int, kCards> character_votes{};
    int days = 0;
    std::vector<int> kingvote;
    int subject_num = 0;

    // Opens the panel and prepares the ceremony from the vote result list.
    void SetData(const std::vector<VoteApi::VoteResultEffect>& datas);

    // ---- The timeline's hooks ----
    void StartAnimation();
    void votestart();
    void soundfx(int sound);
    void loopfx(int sound);
    void playfx();
    void playvoice();
    void ring();
    void ringring();
    void skip();
    void reset();

    // A card ended its count; the first-placed card's end leads to "End" 3 s later.
    void OnCardStopped(const Award_Character& card);
    void ReturnBack() override;

    // The cards in child order, and in place order (first, second, third; only the finalists).
    [[nodiscard]] std::vector<Award_Character*> Cards() const;
    [[nodiscard]] std::vector<Award_Character*> PlaceOrder() const;
    [[nodiscard]] Award_Character* FirstPlaced() const;
    [[nodiscard]] int FinalistCount() const { return static_cast<int>(vote_results.size()); }

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Award_Master>(); }

protected:
    void _Awake() override;
    void OnOpened() override;
    void OnClosed() override;
    void Update() override;

private:
    void ShowEndView(bool shown);
    void StopSounds();

    std::vector<engine::Ref<Award_Character>> award_characters;
    std::vector<engine::Ref<engine::ui::UITexture>> award_character_textures;
    engine::Ref<engine::ui::UILabel> totalvote_label;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UILabel> wintext_label;
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Ref<Award_Character>> award_objs;
    engine::Ref<engine::ui::UITexture> subject_cha_texture;
    engine::Ref<engine::ui::UILabel> subject_name_label;
    engine::Ref<engine::SceneObject> close_btn_obj;
    engine::Ref<engine::SceneObject> _endView;
    engine::Ref<engine::SceneObject> _blackBg;
    engine::Subscription _stateEntered;
    engine::TimedCallId _endCall = 0;
};
