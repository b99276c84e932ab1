#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>

class TessTabButton;
enum class QeE_ROULETTE_TYPE : int32_t;

// The base of a sub-view switched by a tab ("tab" in its object template: a path to the object
// of its TessTabButton). Init wires the tab's select to Show and its deselect to Close; the
// owning panel calls it once, since each call wires again. Main thread only.
class ContainerSubView : public engine::Component
{
public:
    engine::Ref<TessTabButton> tab;
    bool active = false;

    QeE_ROULETTE_TYPE containerRouletteType() const { return _containerRouletteType; }
    void containerRouletteType(QeE_ROULETTE_TYPE type) { _containerRouletteType = type; }

    // Without a tab: the error "<object>'s tab is null" and nothing else.
    void Init();
    // With a tab and not shown yet: shown, the tab pushed, OnShow.
    void Show();
    // When shown: hidden, OnClose.
    void Close();

    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnClose() {}

    void ReadProperties(const engine::PropertyReader& read) override;

private:
    TessTabButton* ResolveTab();

    QeE_ROULETTE_TYPE _containerRouletteType{};
    std::string _tabPath;
};
