// A seam filled outside its module, a module registered outside the application.
void Late::start()
{
    Debug::popupText().fill(_hooks);
    Communications::links().lend(_links.get());
    UtilsModule::registerWith();
    Communications::links().fill(nullptr); // emptying: not reported
}

// A seam filled through a pointer: its own, one taken from a seam, a bracketed one.
void Late::again()
{
    _text->fill(_first);
    auto* shown = &Debug::popupText();
    shown->lend(_second.get());
    (&Debug::popupText())->fill(_third);
    // Fills of things that are no seams: not reported.
    _header->fill(colour);
    pixels->fill(0xFFFFFFFF);
}
