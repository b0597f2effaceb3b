#include "constants/DefaultTextFieldOptions.h"

#include "platform/text/TextBox.h"

namespace qv {

DefaultTextFieldOptions::DefaultTextFieldOptions(std::shared_ptr<platform::TextBox> textField)
    : _txt(std::move(textField))
{
    if (!_txt)
        return;
    _border = {_txt->x(), _txt->y(), _txt->width(), _txt->height()};
    _format = _txt->textFormat();
    _autoSize = _txt->autoSize();
}

void DefaultTextFieldOptions::reset()
{
    if (!_txt)
        return;
    _txt->setAutoSize(_autoSize);
    _txt->setX(_border.x);
    _txt->setY(_border.y);
    _txt->setWidth(_border.width);
    _txt->setHeight(_border.height);
    _txt->setText("");
    // New text takes the default format, so the designed one goes there too.
    _txt->setDefaultTextFormat(_format);
    _txt->setTextFormat(_format);
}

} // namespace qv
