#pragma once

#include "data/tables/TutorialDB.h"
#include "model/records/League.h"
#include "tutorial/QeTutorialManager.h"

// One start condition of a tutorial, made from a datum of its row. Update answers whether it holds
// now; it is asked every frame while its tutorial is Ready, so it reads state and keeps none.
class QeTutorialCondition
{
public:
    virtual ~QeTutorialCondition() = default;
    const TutorialConditionData& p_data() const { return _data; }
    void SetData(const TutorialConditionData& data)
    {
        _data = data;
        SetInfo(data);
    }
    virtual void SetInfo(const TutorialConditionData& data) { (void)data; }
    virtual bool Update() { return true; }

protected:
    TutorialConditionData _data;
};

// The enumerator name of the current game scene equals the text parameter.
class TC_GameScene : public QeTutorialCondition
{
public:
    bool Update() override;
};

// The enumerator name of the screen now shown equals the text parameter.
class TC_UIScene : public QeTutorialCondition
{
public:
    bool Update() override;
};

// The device has never been marked as an old user's.
class TC_NewUser : public QeTutorialCondition
{
public:
    bool Update() override;
};

// Reads no player state: it holds while its parameter is below 11. No row uses it.
class TC_PlayerLevel : public QeTutorialCondition
{
public:
    bool Update() override;
};

// The signed-in player's league is at least the parameter.
class TC_PlayerGrade : public QeTutorialCondition
{
public:
    void SetInfo(const TutorialConditionData& data) override;
    bool Update() override;

private:
    Varnholt::Model::League _condition = Varnholt::Model::League::NONE;
};

// The match's tutorial code is the parameter.
class TC_TutorialCode : public QeTutorialCondition
{
public:
    void SetInfo(const TutorialConditionData& data) override;
    bool Update() override;

private:
    QeE_TUTORIAL_CODE _code = QeE_TUTORIAL_CODE::None;
};

// The server's tutorial list reports the parameter's code as cleared.
class TC_TutorialClear : public QeTutorialCondition
{
public:
    void SetInfo(const TutorialConditionData& data) override;
    bool Update() override;

private:
    QeE_TUTORIAL_CODE _code = QeE_TUTORIAL_CODE::None;
};

// The player's chosen entry character exists and is not dead.
class TC_IsAliveCharacter : public QeTutorialCondition
{
public:
    bool Update() override;
};

// Only marks its tutorial replayable; never evaluated.
class TC_AgainTutorial : public QeTutorialCondition
{
};

// Only marks its tutorial as holding the back key; never evaluated.
class TC_LockOnBack : public QeTutorialCondition
{
};
