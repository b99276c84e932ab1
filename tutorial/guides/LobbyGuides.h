#pragma once

#include "engine/runtime/Ref.h"
#include "tutorial/QeTutorialUI.h"

#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

// The lobby's guides: short overlays that walk the player through the lobby's real controls, one
// highlighted copy at a time, each step ending only on the press of that copy (or on reading the
// step's lines). A control that cannot be found ends the guide at once. Main thread only.

// Rows 6 and 7: from the lobby through the game-ready screen's single-play tab to the advanced
// training's start button. The two differ in their lines and in when the lobby's game-ready copy
// first takes a press.
class QeTutorialUI_ClassGuide : public QeTutorialUI
{
public:
    static constexpr const char* kSpeaker = "마렌";
    static constexpr const char* kSpeakerPicture = "GoodsTex_Thum_Marren";

    void _Awake() override;

    void _Step_1();
    void _Step_2();
    void _Step_3();
    void _Step_4();

    // The game-ready screen's object, kept from step 2 on.
    engine::SceneObject* p_root() const { return _root.Get(); }

protected:
    // The first step's lines; the last of them highlights the lobby's game-ready button.
    virtual std::vector<std::string> FirstLines() const = 0;
    virtual std::string LastLine() const = 0;
    // Whether the game-ready copy refuses presses until a later line shows.
    virtual bool LookBeforePress() const = 0;

private:
    void HighlightGameReady();

    engine::Ref<engine::SceneObject> _root;
};

// Row 6: leads to the first guided match once the basic training is cleared.
class QeTutorialUI_Advanced_FirstClassGuide : public QeTutorialUI_ClassGuide
{
public:
    bool _SkipCondition() override;

protected:
    std::vector<std::string> FirstLines() const override;
    std::string LastLine() const override { return "tutorial2_lobby_guide_004"; }
    bool LookBeforePress() const override { return true; }
};

// Row 7: leads to the second guided match once the first is cleared.
class QeTutorialUI_Advanced_SecondClassGuide : public QeTutorialUI_ClassGuide
{
public:
    bool _SkipCondition() override;

protected:
    std::vector<std::string> FirstLines() const override;
    std::string LastLine() const override { return "tutorial3_lobby_guide_003"; }
    bool LookBeforePress() const override { return false; }
};

// Row 8: once the second guided match is cleared, shows the nickname change ticket in the
// collection. A bag without the ticket leaves the guide on its third step, nothing highlighted,
// until the lobby is left; it is never skipped.
class QeTutorialUI_NickNameItemGuide : public QeTutorialUI
{
public:
    void _Awake() override;

    void _Step_1();
    void _Step_2();
    void _Step_3();
    void _Step_4();

private:
    void HighlightTicket(engine::SceneObject* cell);
};

// Leads to the game-ready screen's combat training, without a word. No row of the tutorial table
// names it, so the manager never starts it; it is skipped once the player has research experience.
class QeTutorialUI_CombatTrainingGuide : public QeTutorialUI
{
public:
    void _Awake() override;
    bool _SkipCondition() override;
    // Its steps have no per-frame work.
    void Update() override {}

    void _Step_1();
    void _Step_2();
    void _Step_3();
};
