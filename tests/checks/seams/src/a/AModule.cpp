// The folder's module fills its seams: not reported.
void AModule::registerWith() { Debug::popupText().fill(std::make_shared<Hooks>()); }
