#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

class LessonVO;

// One tile of the contents: kind, number, title (cut to one line) and first page.
class ChapterItem : public UIAbstract {
public:
    explicit ChapterItem(int slot) : _slot(slot) {}
    void setLesson(std::shared_ptr<LessonVO> entry);
    const std::shared_ptr<LessonVO>& lesson() const { return _entry; }
    std::string text(const char* field) const;
    static std::string kindLabel(const LessonVO& entry);
    static std::string number(const LessonVO& entry);

protected:
    void init() override;

private:
    void write();

    int _slot;
    std::shared_ptr<LessonVO> _entry;
    std::shared_ptr<platform::Container> _clip, _content;
    std::shared_ptr<platform::DisplayItem> _area, _back, _highlight;
    std::shared_ptr<platform::StateButton> _button;
    platform::ListenerScope _listeners;
};

// The contents of the book or of the tests: twelve tiles in two columns of six, a page at a time.
class TableOfContent : public UIAbstract {
public:
    using Handler = std::function<void(const std::shared_ptr<LessonVO>&)>;
    static constexpr int ROWS = 6, COLUMNS = 2;
    TableOfContent(std::vector<std::shared_ptr<LessonVO>> entries, double x, double y, Handler handler,
                   bool tests = false);
    void goToPage(int page);
    const std::vector<std::shared_ptr<ChapterItem>>& tiles() const { return _tiles; }
    bool isTests() const { return _tests; }
    void dispose() override;

protected:
    void init() override;

private:
    std::vector<std::shared_ptr<LessonVO>> _entries;
    double _x, _y;
    Handler _handler;
    bool _tests;
    std::vector<std::shared_ptr<ChapterItem>> _tiles;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
