#pragma once

#include <memory>

// The match root: the contexts of the match being played. This form holds what the start-up
// builds: the root for local scripted play (the prologue and tutorials), made current.
class Ingame
{
public:
    // The current root, or null.
    static std::shared_ptr<Ingame> inst;

    // Builds a root for local scripted play without server data and makes it current, replacing
    // any earlier one.
    static void InitScenario();
    // Ends the match on the client: no root is current afterwards.
    static void Destroy() { inst.reset(); }

    bool p_isScenario() const { return _isScenario; }

private:
    bool _isScenario = false;
};
