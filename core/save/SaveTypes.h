#pragma once

/// Registers the content types of the game save (the main scene's `DataManager`).
void RegisterSaveTypes();
