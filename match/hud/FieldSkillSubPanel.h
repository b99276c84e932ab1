#pragma once

#include "core/Skill.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CharacterSkillContext;

// The base of every field-skill sub-panel: the part of the field-skill panel that makes a skill's
// choice and sends it. The panel creates it from the template its class names, binds it to the
// player's context of the skill, and reuses it while it serves the same skill. Showing the
// sub-panel's object runs OnOpen (OnInit on the first showing only, then SetData on every
// showing); hiding it runs Reset. Main thread only.
class FieldSkillSubPanel : public engine::Component
{
public:
    using LabelSet = std::pair<std::string, std::string>;
    using SetLabelHandler = std::function<void(const LabelSet&)>;
    using AddOptionHandler = std::function<void(const std::string&)>;

    // The frame's title and tooltip; the frame sets it while it shows the sub-panel.
    SetLabelHandler OnSetLabel;
    // A text option of the choice; the frame listens only while it is open.
    AddOptionHandler OnAddOption;

    // Binds the context only when none is bound yet; it binds the context's skill too.
    void SetBindSkillContext(CharacterSkillContext* ctx);
    // The bound context while it lives, else null.
    [[nodiscard]] CharacterSkillContext* GetBindSkillContext() const { return bindSkillContext.lock().get(); }
    [[nodiscard]] Skill GetBindSkill() const { return _bindSkill; }
    [[nodiscard]] int32_t GetBindSkillId() const { return static_cast<int32_t>(_bindSkill); }
    void SetBindSKill(Skill skill) { _bindSkill = skill; }
    // Binds the number only when it names a skill.
    void SetBindSkillId(int32_t skillId);

    // Closes the frame (the field-skill panel's instance).
    void close();
    // Hands a text option to the frame.
    void AddOptionParam(const std::string& option);
    // Closes the frame when the sub-panel is shown, then destroys the sub-panel's object.
    void Destroy();

    [[nodiscard]] bool p_isInit() const { return _isInit; }


protected:
    virtual void OnOpen();
    // Once, on the first showing.
    virtual void OnInit() {}
    // On every showing: raises the frame's labels.
    virtual void SetData();
    // On every hiding.
    virtual void Reset() {}
    // Kept for the sub-panels' shape; nothing calls it.
    virtual void FrameCallback() {}
    // The frame's title and tooltip for the context: an item-using context's panel title and
    // tooltip, otherwise two empty texts.
    virtual LabelSet GetLabelSet(const CharacterSkillContext* ctx) const;

    void OnEnable() override;
    void OnDisable() override;

    std::weak_ptr<CharacterSkillContext> bindSkillContext;
    bool _isInit = false;

private:
    Skill _bindSkill = Skill::NONE;
    bool _contextBound = false;
    // OnOpen ran and Reset is owed.
    bool _shown = false;
};
