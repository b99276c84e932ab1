#pragma once

// The shaders the game ships, by name, with the properties each declares: the background's search
// and blur shaders, the two particle shaders of effect objects and the grey shader of widgets
// shown as unavailable. Registering replaces the earlier declarations, so it may run more than
// once (the resource manager runs it at Init; the map background when it is created). Main
// thread only.
namespace GameShaders
{

inline constexpr const char* kSearch = "Tess_Shader/Search";
inline constexpr const char* kBlur = "Tess_Shader/Blur";
inline constexpr const char* kParticlesAdditive = "Mobile/Particles/Additive";
inline constexpr const char* kParticlesAlphaBlended = "Mobile/Particles/Alpha Blended";
inline constexpr const char* kGray = "Unlit/Transparent Colored (Gray)";
inline constexpr const char* kNoise = "Shader/Tess_Noise";

void Register();

} // namespace GameShaders
