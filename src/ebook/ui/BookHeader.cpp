/*
 * Shows a title in the text box of a design clip. The title is also kept in _title, so one given
 * before init() is written as soon as the box is found.
 */
#include "ebook/ui/BookHeader.h"

#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

void BookHeader::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _holder = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_book_header");
    // Without the design clip an empty container stands in: the title is still stored, but there
    // is no text box to show it.
    if (!_holder)
        _holder = std::make_shared<platform::Container>();
    _txt = _holder->childAs<platform::TextBox>("txt");
    addChild(_holder);
    setTitle(_title);
    UIEvent event(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(event);
}

void BookHeader::setTitle(const std::string& title)
{
    _title = title;
    if (_inited && _txt && _txt->text() != title)
        _txt->setText(title);
}

std::string BookHeader::shownTitle() const { return _txt ? _txt->text() : std::string(); }

void BookHeader::dispose()
{
    if (_disposed)
        return;
    UIAbstract::dispose();
    _title.clear();
    if (_txt)
        _txt->setText("");
}

} // namespace qv::ebook
