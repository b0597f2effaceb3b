#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerScope.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

// The slider under the lesson book: a dongle on a 400-point track that
// stands for the whole curriculum. While the dongle slides its bubble names
// the entry under it (the book sets lessonName); a release or a tap on the
// track tells the book to turn there.
class LessonSelectorSlider : public QVBaseClass {
public:
    static constexpr const char* STOP_DRAG = "STOP_DRAG";
    static constexpr const char* LESSON_SLIDING = "LESSON_SLIDING";
    static constexpr double TRACK_WIDTH = 400;
    static constexpr double DONGLE_Y = 14;

    explicit LessonSelectorSlider(std::shared_ptr<platform::Clip> clip);
    ~LessonSelectorSlider() override;

    void getTotalLessons(int n) { totalLessons = n; }
    void updateDraggerPosition(int index);
    void enabled();
    void disabled();
    void dispose();

    int totalLessons = 1;
    int updateSlider = 1;
    std::string lessonName;
    std::shared_ptr<platform::DisplayItem> dragDongle;

    bool sliding() const { return _sliding; }
    platform::TextBox* bubbleText() const { return _valueTxt.get(); }

private:
    void pressDongle(double stageX);
    void follow(double stageX);
    void release();
    void tapTrack(double stageX);
    void showBubble(bool show);
    void valueChanged();

    std::shared_ptr<platform::Clip> _clip;
    std::shared_ptr<platform::TextBox> _valueTxt;
    std::shared_ptr<platform::DisplayItem> _numBG;
    std::shared_ptr<platform::DisplayItem> _timeline;
    double _grabOffset = 0;
    bool _sliding = false;
    bool _disposed = false;
    platform::ListenerScope _listeners;
    platform::ListenerScope _slideListeners;
};

} // namespace qv
