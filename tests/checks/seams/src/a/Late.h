/*
 * Declares a class that reaches a popup-text seam through a pointer, null at first.
 */
#pragma once
class Late {
    Seam<IPopupText>* _text = nullptr;
};
