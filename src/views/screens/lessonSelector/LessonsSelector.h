#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/events/ListenerScope.h"
#include "utils/SlicedTask.h"
#include "views/QVBaseClass.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

class LessonGrade;
class LessonSelectorPage;
class LessonSelectorSlider;
class LessonsSelectorAreaDragger;
class PageRotator;
class ReportCard;
class UserPreference;

// The open spread: the position on the left page (the right page shows the
// next one); -1000 before any spread was opened.
struct BookData {
    static constexpr int NONE = -1000;
    int page = NONE;
};

// Set once when the book is built; times in seconds.
struct BookSettings {
    double moveUpTime = 0.2;
    double singleTime = 0.6;
    double multiTime = 0.8;
    double reachTime = 0.2;
    int multiPages = 6;
    bool draggable = true;
    bool is3D = true;
};

// The lesson book over its body clip: two facing pages, one curriculum entry
// per page, turned with the buttons, the arrow keys, the slider, the two
// bookmark tabs or by dragging a page. It keeps the open spread, applies the
// lesson locks, shows the bookmarks and decides every turn; what happens to
// a chosen entry is the controller's.
class LessonsSelector : public QVBaseClass {
public:
    static constexpr int KEY_LEFT = 37;
    static constexpr int KEY_RIGHT = 39;
    static constexpr int MARK_TIMER_MS = 10000;
    static constexpr int MARK_TIMER_TICKS = 8;

    explicit LessonsSelector(std::shared_ptr<platform::Clip> body);
    ~LessonsSelector() override;

    void setData(std::shared_ptr<ReportCard> card, std::shared_ptr<UserPreference> preferences);
    void resetData();
    // Renders the open spread from the stored data.
    void update();
    const std::shared_ptr<LessonGrade>& getSelectedLesson() const { return _selected; }
    void dispose();

    // Turn requests, as the buttons, keys, tabs and slider make them.
    void forward();
    void rewind();
    void pressTab(bool right);
    void sliderTurn(double dongleX);

    // Inspection for the screen and tests.
    int page() const { return _book.page; }
    const BookSettings& settings() const { return _settings; }
    bool hasData() const { return _card != nullptr; }
    LessonSelectorPage& leftPage() const { return *_leftPage; }
    LessonSelectorPage& rightPage() const { return *_rightPage; }
    PageRotator& leftRotator() const { return *_leftRotator; }
    PageRotator& rightRotator() const { return *_rightRotator; }
    LessonSelectorSlider* slider() const { return _slider.get(); }
    LessonsSelectorAreaDragger& dragger() const { return *_dragger; }
    platform::DisplayItem* part(const char* name) const;
    bool markTimerRunning() const { return _marks.running(); }
    bool isTurning() const;
    int lastLesson() const;

private:
    void renderPages(int left, int right, bool passing = false);
    void renderSpread() { renderPages(_book.page, _book.page + 1); }
    void pageUpdated();
    bool checkUpdate(int target) const;
    void leafBook(bool forwards, int target, bool multi, std::optional<int> spreads);
    void updateBookmarks(bool dragging, bool turning, bool backward);
    void enableContent(bool flag);
    void turnEnded();
    void confirm(LessonSelectorPage& page);
    void startMarkTimer();
    void stopMarkTimer();
    bool markTick();
    void sliding();
    void listenKeys();
    int count() const;

    std::shared_ptr<platform::Clip> _body;
    std::unique_ptr<LessonSelectorPage> _leftPage;
    std::unique_ptr<LessonSelectorPage> _rightPage;
    std::unique_ptr<PageRotator> _leftRotator;
    std::unique_ptr<PageRotator> _rightRotator;
    std::unique_ptr<LessonSelectorSlider> _slider;
    std::shared_ptr<LessonsSelectorAreaDragger> _dragger;
    std::shared_ptr<platform::Clip> _markLeft;
    std::shared_ptr<platform::Clip> _markRight;
    std::shared_ptr<platform::DisplayItem> _rewind;
    std::shared_ptr<platform::DisplayItem> _forward;
    BookData _book;
    BookSettings _settings;
    std::shared_ptr<ReportCard> _card;
    std::shared_ptr<UserPreference> _preferences;
    std::map<int, std::shared_ptr<LessonGrade>> _lessons;
    std::shared_ptr<LessonGrade> _selected;
    SlicedTask _marks;
    bool _disposed = false;
    platform::ListenerScope _listeners;
    platform::ListenerScope _sliderListeners;
    platform::ListenerScope _keyListener;
};

} // namespace qv
