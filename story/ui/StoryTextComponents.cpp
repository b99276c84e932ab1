/*
 * Makes the dialogue and backlog components available to ComponentFactory by name, one Add call
 * for each.
 */
#include "story/ui/StoryTextComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "story/ui/QuilCustomBacklog.h"
#include "story/ui/QuilCustomDialogue.h"
#include "story/ui/QuilCustomInputIndicator.h"
#include "story/ui/RevealableUIText.h"

namespace
{
template <class T> void Add(const char* name)
{
    // The test makes repeated calls harmless. It looks at the name alone, so whatever is already
    // registered under that name stays.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterStoryTextComponents()
{
    Add<Quillmere::UI::RevealableUIText>("RevealableUIText");
    Add<IlvennePass::Story::QuilCustomDialogue>("QuilCustomDialogue");
    Add<IlvennePass::Story::QuilCustomFrameLessDialogue>("QuilCustomFrameLessDialogue");
    Add<IlvennePass::Story::QuilCustomInputIndicator>("QuilCustomInputIndicator");
    Add<IlvennePass::Story::QuilCustomBacklog>("QuilCustomBacklog");
    Add<IlvennePass::Story::QuilCustomBacklogMessage>("QuilCustomBacklogMessage");
}
