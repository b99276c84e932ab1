#include "lobby/panels/CharacterPackItem.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITexture.h"

#include <algorithm>

void CharacterPackItem::Awake()
{
    ResolvePaths();
}

void CharacterPackItem::ResolvePaths()
{
    if (Owner() == nullptr)
        return;
    if (!_texturePath.empty())
    {
        engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), _texturePath);
        profile_texture = engine::Ref<engine::ui::UITexture>(
            object != nullptr ? object->GetComponent<engine::ui::UITexture>() : nullptr);
        if (!profile_texture)
            QeLogger::LogError("[CharacterPackItem] no picture at \"" + _texturePath + "\" for " + Name());
        _texturePath.clear();
    }
    for (const std::string& path : _gradePaths)
    {
        engine::SceneObject* mark = engine::ui::ResolveObjectPath(*Owner(), path);
        if (mark == nullptr)
            QeLogger::LogError("[CharacterPackItem] no grade mark at \"" + path + "\" for " + Name());
        // A missing mark keeps its place, so the indices stay those of the template.
        grade.emplace_back(mark);
    }
    _gradePaths.clear();
}

void CharacterPackItem::init(std::shared_ptr<const engine::TextureAsset> texture, int gradeCount)
{
    ResolvePaths();
    if (engine::ui::UITexture* picture = profile_texture.Get())
        picture->SetMainTexture(std::move(texture));
    SetGrade(gradeCount);
}

void CharacterPackItem::SetGrade(int gradeCount)
{
    ResolvePaths();
    // A negative count would index before the first mark: it hides them all, as 0 does.
    const size_t from = static_cast<size_t>(std::max(gradeCount, 0));
    for (size_t i = from; i < grade.size(); ++i)
    {
        if (engine::SceneObject* mark = grade[i].Get())
            mark->SetActive(false);
    }
}

void CharacterPackItem::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.String("profile_texture", _texturePath);
    read.Strings("grade", _gradePaths);
}
