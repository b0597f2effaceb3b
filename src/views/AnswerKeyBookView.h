#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ebook/main/AnswerKey.h"
#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"
#include "views/base/QVScreenView.h"

namespace qv::platform {
class LayoutGroup;
class Shape;
class Storage;
} // namespace qv::platform

namespace qv::ebook {
class AnswersHome;
class MoviesLoader;
} // namespace qv::ebook

namespace qv {

class UIAbstract;

// The parent's answer key: the package's answer pages loaded one by one behind
// the download animation, then shown in their binder. The load always ends:
// the pages that loaded are shown, and without any the binder says so, so the
// screen never stays covered.
class AnswerKeyBookView : public QVScreenView {
public:
    static constexpr const char* TITLE = "AnswerKeyBookView";
    static constexpr const char* ANSWERS_PATH = "./package/answers";

    AnswerKeyBookView();
    ~AnswerKeyBookView() override;

    // The chapter table of a course code; any other code has the one chapter "Answer Key".
    static ebook::AnswerKey::Chapters chapterTable(std::string_view courseCode);

    // Once, from the controller: the view's size, then the listing of the answer folder.
    void init(double width, double height, platform::Storage* storage = nullptr);
    void dispose();
    // What prints the answer key; kept for the book view.
    void setPrinter(ebook::AnswerKey::Printer printer) { _printer = std::move(printer); }

    // The binder, null before the pages are in and after dispose.
    std::shared_ptr<ebook::AnswersHome> bookView() const;
    std::shared_ptr<ebook::MoviesLoader> loader() const;
    const std::shared_ptr<platform::DisplayItem>& wallpaper() const { return _wallpaper; }
    const ebook::AnswerKey::Chapters& chapters() const { return _chapters; }

protected:
    void onCreationComplete() override;
    void onRemoving() override;

private:
    void listed();
    void progress(int done, int total);
    void loaded();
    void back();

    platform::Rect _viewRect;
    std::unique_ptr<ebook::AnswerKey> _key;
    ebook::AnswerKey::Chapters _chapters;
    ebook::AnswerKey::Printer _printer;
    std::shared_ptr<platform::DisplayItem> _wallpaper;
    std::shared_ptr<platform::LayoutGroup> _screenContent;
    std::shared_ptr<UIAbstract> _bookView;
    platform::ListenerScope _listeners;
    bool _animation = false;
    bool _built = false;
    bool _leaving = false;
};

} // namespace qv
