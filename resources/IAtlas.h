#pragma once

// What the resource manager keeps of a UI atlas template: the component of the template's copy
// that is the widget kit's atlas. The widget kit's atlas component implements this interface (and
// extends it with what its sprites need); the manager only finds, keeps and hands it out.
class IAtlas
{
public:
    virtual ~IAtlas() = default;
};
