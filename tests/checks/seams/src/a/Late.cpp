// A seam filled outside its module, a module registered outside the application.
void Late::start()
{
    Debug::popupText().fill(_hooks);
    Communications::links().lend(_links.get());
    UtilsModule::registerWith();
    Communications::links().fill(nullptr); // emptying: not reported
}
