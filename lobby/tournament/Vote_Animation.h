#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/VoteRanks.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Animator;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The full-screen reveal of one character's result in the season's character vote: decoy
// pictures flash by, the revealed picture fills in behind a white flash, with its name, its rank
// and a vote count that rolls through random numbers for 3 s before it settles. The first tap
// starts the reveal, a tap while it plays is ignored, the next one closes it; closing calls the
// finish callback once. The animator's "Open" state is the timeline whose events call the hooks
// by name. No screen shows it yet: a caller hands Show the records.
//
// Layout: an Animator (base layer "Start", "Open", "Skip"; the bool "Open" leads from "Start" to
// "Open") and a collider on the object; the textures "fakeCharacter1", "fakeCharacter2",
// "chara", "chara_white", "whiteback"; the labels "votetext", "rank", "characterName"; the
// button "Btn_Skip" (EventSkip). Decoys and rolls draw from engine::Services::Random(). Main
// thread only.
class Vote_Animation : public engine::Component
{
public:
    static constexpr float COUNT_SECONDS = 3.0f;

    int maxvote = 0;
    std::vector<Varnholt::Model::VoteCharacterRank> fakeCharacters;
    std::function<void()> onFinished;
    Varnholt::Model::VoteCharacterRank selectedCharacter;
    bool isOpened = false;
    int nextRandomIndex = 0;
    int beginRandomIndex = 0;
    bool isRandomStarted = false;

    void Show(const Varnholt::Model::VoteCharacterRank& selected,
              const std::vector<Varnholt::Model::VoteCharacterRank>& fakes,
              std::function<void()> onFinishedCallback);
    void OnClickClose();
    void EventStart();
    void EventSkip();
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsReady() const;

    // ---- The timeline's hooks ----
    void ChangeFakeCharacter1();
    void ChangeFakeCharacter2();
    void SetSelectedCharacter();
    [[nodiscard]] engine::Routine charafill();
    [[nodiscard]] engine::Routine charawhite();
    [[nodiscard]] engine::Routine whitebg();
    [[nodiscard]] engine::Routine countvote();
    void soundplay(int sound);
    void skip();

    // The number of decimal digits (1 for 0 to 9).
    [[nodiscard]] static int GetNumbLength(int numb);
    // The range the count rolls through for a final count: 10 x (digits - 1) to 10^digits - 1.
    [[nodiscard]] static std::pair<int, int> RollRange(int count);

    [[nodiscard]] engine::ui::UITexture* Texture(std::string_view name) const;
    [[nodiscard]] engine::ui::UILabel* Label(std::string_view name) const;

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Vote_Animation>(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNextFake(engine::ui::UITexture* target);
    [[nodiscard]] bool InBaseState(std::string_view state) const;
    void ShowCount(int count);

    engine::Ref<engine::ui::UITexture> fakeCharacter1;
    engine::Ref<engine::ui::UITexture> fakeCharacter2;
    engine::Ref<engine::ui::UITexture> chara;
    engine::Ref<engine::ui::UITexture> chara_white;
    engine::Ref<engine::ui::UITexture> whiteback;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UILabel> votetext;
    engine::Ref<engine::ui::UILabel> rank;
    engine::Ref<engine::ui::UILabel> characterName;
    bool _wired = false;
};
