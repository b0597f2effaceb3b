#pragma once
// The planted tree's seams.
struct Debug {
    static Seam<IPopupText>& popupText();
};
struct Communications {
    static Seam<ICommunicationsModel>& links();
};
