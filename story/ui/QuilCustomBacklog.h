#pragma once

#include "engine/vn/ui/BacklogMessage.h"
#include "engine/vn/ui/BacklogPanel.h"

#include <memory>
#include <string>

namespace engine
{
class Animator;
}

namespace IlvennePass::Story
{

// The story's backlog panel. With an animator on its object it opens playing "Show" over the
// engine's fade and closes playing "Hide" over one second; without one it opens with the fade and
// closes at once. While a fade is under way the clips drive the panel's opacity.
class QuilCustomBacklog final : public engine::vn::BacklogPanel
{
public:
    static constexpr const char* SHOW_ANI = "Show";
    static constexpr const char* HIDE_ANI = "Hide";

    QuilCustomBacklog() = default;
    QuilCustomBacklog(const QuilCustomBacklog& other) = default;

    // Nothing when already shown.
    engine::Routine Show() override;
    // Nothing when not shown.
    engine::Routine Hide() override;
    // Stores the visibility; the group takes the pointer exactly when visible (unless interaction
    // is disabled) and, for a fade time of 0, its opacity at once.
    void SetVisible(bool visible, std::optional<double> fadeTime = std::nullopt) override;

    engine::Animator* GetAnimator() const;

    // "Show" and "Hide", for the panel's own buttons.
    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomBacklog>(*this);
    }

private:
    // The visibility change over the fade time: the clips set the opacity when there is an
    // animator, else it fades here; ends when the fade time is over.
    engine::Routine BecomeVisible(bool visible, double fadeTime);
};

// A backlog row: the speaker's name in #5bb8ff, a space, and the line, in one rich text. The
// actor-name text and the voice button stay hidden.
class QuilCustomBacklogMessage final : public engine::vn::BacklogMessage
{
public:
    QuilCustomBacklogMessage();
    QuilCustomBacklogMessage(const QuilCustomBacklogMessage& other) = default;

    std::string MESSAGE_FORMAT;
    std::string DEFAULT_NAME_COLOR;

    void SetMessage(const std::string& message, const std::string& actorName) override;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomBacklogMessage>(*this);
    }

protected:
    void Awake() override;
};

} // namespace IlvennePass::Story
