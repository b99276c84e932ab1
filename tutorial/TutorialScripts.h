#pragma once

#include "engine/runtime/Routine.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_Advanced.h"

#include <string>
#include <vector>

// The scripts of the tutorial table's rows, in the forms the guided tutorials build on: each sets
// itself up when its overlay is made and says when it is skipped. Their later steps grow here.

#include "tutorial/prologue/QeTutorialUI_Prologue.h"

// Row 4: the first guided match (tutorial code 201).
class QeTutorialUI_Advanced_FirstClass : public QeTutorialUI_Advanced
{
public:
    void _Awake() override;

private:
    void _Step_1();
};

// Row 5: the second guided match (tutorial code 202).
class QeTutorialUI_Advanced_SecondClass : public QeTutorialUI_Advanced
{
public:
    void _Awake() override;

private:
    void _Step_1();
};

// The lobby guides' common form: a first step of speech at the bottom by the guides' speaker.
class QeTutorialUI_LobbyGuide : public QeTutorialUI
{
public:
    void _Awake() override;

protected:
    virtual std::vector<std::string> FirstLines() const = 0;

private:
    void _Step_1();
};

// Row 6: leads to the first guided match once the basic training is cleared.
class QeTutorialUI_Advanced_FirstClassGuide : public QeTutorialUI_LobbyGuide
{
public:
    bool _SkipCondition() override;

protected:
    std::vector<std::string> FirstLines() const override;
};

// Row 7: leads to the second guided match once the first is cleared.
class QeTutorialUI_Advanced_SecondClassGuide : public QeTutorialUI_LobbyGuide
{
public:
    bool _SkipCondition() override;

protected:
    std::vector<std::string> FirstLines() const override;
};

// Row 8: the nickname ticket, once the second guided match is cleared; never skipped.
class QeTutorialUI_NickNameItemGuide : public QeTutorialUI_LobbyGuide
{
protected:
    std::vector<std::string> FirstLines() const override;
};

// Row 2: the research tour through the perk sets, for a player who still holds only the default set.
class QeTutorialUI_Research : public QeTutorialUI
{
public:
    static constexpr const char* kSpeaker = "Tutorial_Research_Perk_Speaker";
    static constexpr const char* kSpeakerPicture = "GoodsTex_Thum_Dovrin";

    void _Awake() override;
    bool _SkipCondition() override;

    // The perk choice: a copy of the choice popup with a line, then the second main perk to pick.
    void _Step_6_1();
    void _Step_6_2(engine::SceneObject* popup);
    // The perk chosen: the editor's step, which the tour's later steps fill.
    void _Step_7_1();
    // The closing step: the game-ready screen and the navigation bar, three lines, the end.
    void _Step_21();

private:
    void _Step_1();
    engine::Routine Co_Step21();

    engine::Ref<engine::SceneObject> _goPurchasePopup;
    engine::Ref<engine::SceneObject> _goMessagePopup;
    engine::Ref<engine::SceneObject> _sprMark;
};
