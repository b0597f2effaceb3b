// Named like a module, but the application never registers it.
void StrayModule::registerWith() { Debug::popupText().fill(_stray); }
