// The back key's questions to the floors above input: with none installed the key only steps the
// status; with answers installed it asks them in its order of precedence and stops at the first
// that takes the key.
#include "input/BackKeyHandlers.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "input/BackKeyControl.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"
#include "support/KeyTap.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

// Records every question in one line, answering as set.
struct Answers
{
    // Each question adds its name and a space, so one string shows both the order and what was
    // left out. A key that stops at the team question leaves "lock sequence team ".
    std::string calls;
    bool locked = false;
    bool team = false;
    bool midSequence = false;
    bool topLayer = false;
    bool mainPanel = false;
    bool ended = false;
    bool skippable = false;
};

// The answers with one of them set.
Answers With(bool Answers::*answer)
{
    // With(nullptr) is how the table asks for answers that are all false. The check below is
    // needed because writing through a null member pointer is undefined.
    Answers answers;
    if (answer != nullptr)
        answers.*answer = true;
    return answers;
}

// The recorder keeps a reference to the caller's Answers, so the test reads and clears the very
// string written here. That object must therefore outlive the installed handler.
class RecordingMatch final : public IBackKeyMatch
{
public:
    explicit RecordingMatch(Answers& answers_) : answers(answers_) {}
    bool IsTeamMatch() const override { return Note("team", answers.team); }
    bool IsMidSequence() const override { return Note("sequence", answers.midSequence); }
    bool CloseTopLayer() override { return Note("layer", answers.topLayer); }
    // Calls without a result pass through Note as well, only to leave their name. The value given
    // to Note is thrown away.
    void CloseMainCollider() override { (void)Note("collider", true); }
    bool IsMainPanelOpen() const override { return Note("main", answers.mainPanel); }
    // The give-up question always counts as asked. That is why the row with nothing open expects
    // the status to become QUIT.
    bool AskToGiveUp() override { return Note("giveup", true); }
    void AnswerEnding() override { (void)Note("ending", true); }
    void AnswerResult() override { (void)Note("result", true); }
    std::optional<BackKeySkip> ScenarioSkip() const override
    {
        // The question is noted before it is answered, so a refusal shows up in the record too.
        // The offered skip carries an action that does nothing.
        if (!Note("skip", answers.skippable))
            return std::nullopt;
        return BackKeySkip{"Skip?", [] {}};
    }

private:
    // Note can be const and still add to the record, because constness does not reach through the
    // reference member. The const questions of the interface depend on this.
    bool Note(const char* call, bool answer) const
    {
        answers.calls += std::string(call) + " ";
        return answer;
    }
    Answers& answers;
};

class RecordingObserver final : public IBackKeyObserver
{
public:
    explicit RecordingObserver(Answers& answers_) : answers(answers_) {}
    bool AnswerEnded() override
    {
        // True means that the end of the watched match has taken the key, so "stop " must not
        // follow. The last row of the table expects just "lock ended ".
        answers.calls += "ended ";
        return answers.ended;
    }
    void StopWatching() override { answers.calls += "stop "; }
    void LeaveRoom() override { answers.calls += "leave "; }

private:
    Answers& answers;
};

class RecordingTutorial final : public IBackKeyTutorial
{
public:
    explicit RecordingTutorial(Answers& answers_) : answers(answers_) {}
    bool IsBackKeyLocked() const override
    {
        // The lock is the first question in every row of the table, before the mode, the status or
        // the ignore flag makes any difference.
        answers.calls += "lock ";
        return answers.locked;
    }

private:
    Answers& answers;
};

class BackKeyHandlersTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The scenes have empty builders and exist so that Enter can load one by the number of its
        // enum value. A scene value above 6 would need this range extended.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        BackKeyHandlers::Reset();
    }
    void TearDown() override
    {
        BackKeyHandlers::Reset();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
        EngineFixture::TearDown();
    }
    // A fresh scene with the key's object in it, in that mode and status.
    void Enter(QeE_GAMESCENE_TYPE scene, QeE_GAME_MODE mode, BackKeyStatus status, bool ignoreBackKey = false)
    {
        // The order matters here. The load gets a frame to take effect before the key's object is
        // created, so the object lands in the new scene. The status is written last, after the
        // component's first frame, so the press meets exactly the value given by the row.
        engine::SceneManager::LoadScene(static_cast<int>(scene));
        Step(0.0);
        engine::SceneObject::Create("BackKeyControl")->AddComponent<BackKeyControl>()->ignoreBackKey =
            ignoreBackKey;
        QeGameManager::Instance().p_modeStatus(mode);
        Step();
        Status() = status;
    }
    void PressEscape()
    {
        vhtest::TapKey(engine::KeyCode::Escape);
        Step();
        engine::Services::BeginInputFrame();
    }
    // This returns a reference, unlike a plain getter, because Enter assigns the starting status
    // through it.
    static BackKeyStatus& Status() { return QePlayerInfo::Instance().BackKeyStatusInScence; }

    engine::ScopedFakeServices services;
};

TEST_F(BackKeyHandlersTest, WithNoFloorInstalledTheKeyOnlyStepsTheStatus)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        QeE_GAME_MODE mode;
        BackKeyStatus before;
        BackKeyStatus after;
    };
    // Only the rows that start from QUIT change: the press puts them back to NONE, in PLAYING and
    // in SCENARIO alike. NONE and CLOSE come out as they went in.
    const Case cases[] = {
        // No main panel to ask the give-up question: nothing is asked and the status stays.
        {QeE_GAMESCENE_TYPE::Ingame, QeE_GAME_MODE::PLAYING, BackKeyStatus::NONE, BackKeyStatus::NONE},
        {QeE_GAMESCENE_TYPE::Ingame, QeE_GAME_MODE::PLAYING, BackKeyStatus::CLOSE, BackKeyStatus::CLOSE},
        {QeE_GAMESCENE_TYPE::Ingame, QeE_GAME_MODE::PLAYING, BackKeyStatus::QUIT, BackKeyStatus::NONE},
        {QeE_GAMESCENE_TYPE::Ingame, QeE_GAME_MODE::PLAYEND, BackKeyStatus::NONE, BackKeyStatus::NONE},
        {QeE_GAMESCENE_TYPE::Ingame, QeE_GAME_MODE::SCENARIO, BackKeyStatus::QUIT, BackKeyStatus::NONE},
        // No popup to ask with: the status is not touched.
        {QeE_GAMESCENE_TYPE::Observer, QeE_GAME_MODE::NONE, BackKeyStatus::NONE, BackKeyStatus::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAME_MODE>::Name(c.mode)) + " " +
                     std::string(engine::Enum<BackKeyStatus>::Name(c.before)));
        Enter(c.scene, c.mode, c.before);
        PressEscape();
        EXPECT_EQ(Status(), c.after);
    }
}

TEST_F(BackKeyHandlersTest, TheKeyAsksTheInstalledAnswersInItsOrderAndStopsAtTheFirstThatTakesIt)
{
    struct Case
    {
        const char* what;
        QeE_GAMESCENE_TYPE scene;
        QeE_GAME_MODE mode;
        BackKeyStatus before;
        Answers answers;
        bool ignoreBackKey;
        // The expected string is compared in full, so a row fails on a missing question, a changed
        // order, or one more question after the key was taken.
        const char* calls;
        BackKeyStatus after;
    };
    const auto in = QeE_GAMESCENE_TYPE::Ingame;
    const auto playing = QeE_GAME_MODE::PLAYING;
    const auto none = BackKeyStatus::NONE;
    // In the plain case the order is lock, sequence, team, layer, giveup, and each row cuts it
    // short at a different point. With topLayer set the record ends at "layer "; with nothing set
    // it goes on to "giveup " and the status turns QUIT. Under CLOSE the team is not asked, and an
    // ignored key skips both sequence and layer.
    const Case cases[] = {
        {"a guided step holds the key", in, playing, none, With(&Answers::locked), false, "lock ", none},
        {"the intro still plays", in, playing, none, With(&Answers::midSequence), false, "lock sequence ", none},
        {"a team match asks nothing", in, playing, none, With(&Answers::team), false, "lock sequence team ", none},
        {"an open layer closes alone", in, playing, none, With(&Answers::topLayer), false,
         "lock sequence team layer ", none},
        {"nothing open asks to give up", in, playing, none, With(nullptr), false, "lock sequence team layer giveup ",
         BackKeyStatus::QUIT},
        {"the collider closes when no layer did", in, playing, BackKeyStatus::CLOSE, With(nullptr), false,
         "lock sequence layer collider ", BackKeyStatus::CLOSE},
        {"the press after the question only resets", in, playing, BackKeyStatus::QUIT, With(nullptr), false,
         "lock sequence ", none},
        {"an ignored key lets a solo player give up, the status stays", in, playing, none,
         With(&Answers::mainPanel), true, "lock team main giveup ", none},
        {"an ignored key without the main panel", in, playing, none, With(nullptr), true, "lock team main ", none},
        {"the ending takes the key", in, QeE_GAME_MODE::PLAYEND, BackKeyStatus::QUIT, With(nullptr), false,
         "lock ending ", BackKeyStatus::QUIT},
        {"the ending's collider", in, QeE_GAME_MODE::PLAYEND, BackKeyStatus::CLOSE, With(nullptr), false,
         "lock collider ", BackKeyStatus::CLOSE},
        {"no mode: the result", in, QeE_GAME_MODE::NONE, none, With(nullptr), false, "lock result ", none},
        {"the watched match has ended", QeE_GAMESCENE_TYPE::Observer, playing, none, With(&Answers::ended), false,
         "lock ended ", none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The row is const, so the recorders write into a copy. They hold references to this
        // local, which is why the handlers are reset before the round ends and the copy goes away.
        Answers answers = c.answers;
        BackKeyHandlers::InstallMatch(std::make_shared<RecordingMatch>(answers));
        BackKeyHandlers::InstallObserver(std::make_shared<RecordingObserver>(answers));
        BackKeyHandlers::InstallTutorial(std::make_shared<RecordingTutorial>(answers));
        Enter(c.scene, c.mode, c.before, c.ignoreBackKey);
        // Enter runs frames with the key's component already in the scene. Clearing the record
        // afterwards makes sure that only questions caused by the press are compared.
        answers.calls.clear();
        PressEscape();
        EXPECT_EQ(answers.calls, c.calls);
        EXPECT_EQ(Status(), c.after);
        BackKeyHandlers::Reset();
    }
}

TEST_F(BackKeyHandlersTest, LeavingTheWatchedRoomGoesThroughTheObserver)
{
    // The call is static, so no key component is needed in the scene. The first call runs with no
    // observer installed and must simply return. The second is passed on, and the exact match
    // below also shows that neither "ended " nor "stop " was involved.
    BackKeyControl::ExitObserverRoom(); // no observer: nothing to leave
    Answers answers;
    BackKeyHandlers::InstallObserver(std::make_shared<RecordingObserver>(answers));
    BackKeyControl::ExitObserverRoom();
    EXPECT_EQ(answers.calls, "leave ");
}

} // namespace
