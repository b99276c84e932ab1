#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Character.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>

namespace engine::ui
{
class UILabel;
class UITexture;
class UIWidget;
} // namespace engine::ui

// The promotion's result scene (popup CharacterDetail_Promotion_Ani, template
// "UIL_CharacterDetail_Promotion_Ani_Popup"): the character's framed portrait hangs from a rope
// and clip, drops in and bounces; on success it gains its new star, which shrinks into place
// under a star light, on failure it swings, tears loose and falls. It then leaves and closes by
// itself; the back key closes it at any moment, and every close refreshes the character detail
// screen. Main thread only.
class QeUIL_CharacterDetail_Promotion_Ani_Popup : public QeUIPopup
{
public:
    struct PopupData
    {
        bool isPromotionSuccess = false;
        Varnholt::Model::Character character;
        Varnholt::Model::CharacterGrade curCharacterGrade = Varnholt::Model::CharacterGrade::NONE;
        Varnholt::Model::CharacterGrade nextCharacterGrade = Varnholt::Model::CharacterGrade::NONE;
    };

    static constexpr float _WAVE_TIME = 0.15f;
    static constexpr int kStarWidth = 34;
    static constexpr int kStarHeight = 35;
    static constexpr int kGrowingWidth = 50;
    static constexpr int kGrowingHeight = 52;

    void _Awake() override;
    void _SetData(const std::any& data) override;
    void _Close() override;

    // ---- Offered to the layout's animations ----
    void OnInitSubjectEffect();
    engine::Routine IePlaySubjectEffect();
    void OnInitCharacterUpradeLabel();
    engine::Routine IePlaytLabelPromotion();
    void ActivePoromotion(bool active);
    void OnChangePromotionPosition(float x, float y, float z);
    void ActivePromotionRating(bool active);
    void SetFisnishedCallback(const std::function<void()>& action);

    bool IsDoingAction() const { return _isDoingAction; }
    // The step of the drop-in running (1 to 4; 0 before and after), for inspection.
    int p_dropStep() const { return _dropStep; }
    // The star being gained, or null when the new grade has no star to grow.
    engine::ui::UIWidget* p_growingStar() const;
    // The grade light's x for a promoted grade (other grades keep it: none).
    static std::optional<float> GradeLightX(Varnholt::Model::CharacterGrade grade);

private:
    void Reset();
    void SetStars(int grade);
    void DropStep(int step);
    bool StillShown() const;
    engine::Routine Success();
    engine::Routine Failure();
    engine::Routine StarShrink();
    engine::Routine GradeLight();
    engine::Routine AutoExit(float seconds);
    engine::Routine LabelFade(bool in);
    void RopeSwing(int step);
    void AlphaFromTo(engine::SceneObject* object, float from, float to, float seconds);

    PopupData _data;
    bool _hasData = false;
    bool _isDoingAction = false;
    int _dropStep = 0;
    float _subjectEffectAlpha = 0.0f;
    float _promotionLabelAlpha = 0.0f;
    int _promotionWidth = kGrowingWidth;
    int _promotionHeight = kGrowingHeight;
    int _promotionLabelSize = 60;
    int _failNum = 0;
    engine::Ref<engine::ui::UIWidget> _growingStar;

    engine::Ref<engine::SceneObject> _wings;
    engine::Ref<engine::ui::UILabel> _result;
    engine::Ref<engine::ui::UILabel> _resultFail;
    engine::Ref<engine::SceneObject> _subject;
    engine::Ref<engine::SceneObject> _rope;
    engine::Ref<engine::SceneObject> _clip;
    engine::Ref<engine::SceneObject> _flash;
    engine::Ref<engine::SceneObject> _frame;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UITexture> _profile;
    engine::Ref<engine::SceneObject> _gradeEffect;
    engine::Ref<engine::SceneObject> _stars;
    engine::Ref<engine::SceneObject> _confirm;
};
