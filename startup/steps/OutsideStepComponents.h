#pragma once

// Registers the kinds of the start-up steps that neither start-up queue runs (the version text
// check, the terms agreement, the account-service step, the developer's server selection), so
// that a layout can place them.
void RegisterOutsideStepComponents();
