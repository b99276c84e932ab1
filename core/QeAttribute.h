#pragma once

// Base of the declarative tags a class carries in the attribute manager's registry.
class QeAttribute
{
public:
    virtual ~QeAttribute() = default;
};
