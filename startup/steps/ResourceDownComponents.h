#pragma once

// Makes the asset-bundle download step nameable in layouts. Called once at composition.
void RegisterResourceDownComponents();
