#pragma once

// Registers the field-skill panel's parts with the component factory (so that their templates
// can name them) and gives the attribute registry the sub-panel classes' C++ types.
void RegisterFieldSkillComponents();
