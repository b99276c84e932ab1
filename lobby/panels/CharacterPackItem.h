#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
class TextureAsset;
namespace ui
{
class UITexture;
}
} // namespace engine

// A character picture with its grade marks ("profile_texture": a path to the picture's object;
// "grade": the paths of the marks, in order). Main thread only.
class CharacterPackItem : public engine::Component
{
public:
    engine::Ref<engine::ui::UITexture> profile_texture;
    std::vector<engine::Ref<engine::SceneObject>> grade;

    // The picture, then SetGrade.
    void init(std::shared_ptr<const engine::TextureAsset> texture, int gradeCount);
    // Hides the marks from index `gradeCount` to the last; those before it stay as authored.
    // 0 (or less) hides every mark, a count at or beyond the number of marks hides none.
    void SetGrade(int gradeCount);

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void ResolvePaths();

    std::string _texturePath;
    std::vector<std::string> _gradePaths;
};
