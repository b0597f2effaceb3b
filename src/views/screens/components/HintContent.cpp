/*
 * Takes a hint's design clip, strips the parts that belong to its old frame, such as the "hint:"
 * label and the close button, and centres the rest over a box of fixed size. The size class is
 * measured after the stripping, so the removed parts do not count.
 */
#include "views/screens/components/HintContent.h"

#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextBox.h"
#include <optional>
#include "utils/QVUtils.h"

namespace qv {

namespace {

std::string trimmedLower(const std::string& text)
{
    std::string s = text;
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    s = s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text of a static text or a text field (both are text boxes); none otherwise.
std::optional<std::string> textOf(const platform::DisplayItem& item)
{
    if (auto* box = dynamic_cast<const platform::TextBox*>(&item))
        return box->text();
    return std::nullopt;
}

// Text is compared trimmed and in lower case, so " Hint: " goes too. A shape goes only at index 1
// of the clip's original child order.
bool stripped(const platform::DisplayItem& child, int index)
{
    if (auto text = textOf(child)) {
        const std::string t = trimmedLower(*text);
        return t == "hint:" || text->empty();
    }
    if (dynamic_cast<const platform::StateButton*>(&child))
        return child.name() == "closeBtn";
    if (dynamic_cast<const platform::Clip*>(&child))
        return child.name() == "hintBox";
    if (dynamic_cast<const platform::Shape*>(&child))
        return index == 1;
    return false;
}

} // namespace

// The order of the tests matters: 468 by 136 is HUGE, but 468 by 130 fails the height test there
// and becomes LARGE. 400 by 100 passes none and is MIDDLE.
std::string HintContent::sizeClassFor(double w, double h)
{
    if (w <= 385 && h <= 90)
        return SMALL;
    if (w > 467 && h > 135)
        return HUGE;
    if (w > 430 || h > 130)
        return LARGE;
    return MIDDLE;
}

HintContent::HintContent(std::string id, std::shared_ptr<platform::Clip> asset, double scale)
    : _id(std::move(id)), _asset(std::move(asset))
{
    setMouseEnabled(false);
    setMouseChildren(false);
    _back = std::make_shared<platform::Shape>();
    addChild(_back);
    QVUtils::drawShape(_back.get(), BOX_WIDTH, BOX_HEIGHT, 0xFFFF00, 0);
    if (!_asset)
        return;
    const int count = _asset->numChildren();
    // Counted before the stripping, so the removed children are included.
    _extended = count > 5;
    // Removal waits until the loop is done, since removing a child at once would shift the indexes
    // that stripped and childAt rely on.
    std::vector<std::shared_ptr<platform::DisplayItem>> marked;
    for (int i = 0; i < count; ++i) {
        auto child = _asset->childAt(i);
        if (child && stripped(*child, i))
            marked.push_back(child);
    }
    for (auto& child : marked)
        _asset->removeChild(child.get());
    const auto own = _asset->bounds(_asset.get());
    _size = sizeClassFor(own.width, own.height);
    _asset->setScale(scale);
    addChild(_asset);
    const auto r = _asset->bounds(this);
    // r.x minus the clip's x is how far the drawing starts from the clip's origin. If it starts 20
    // to the left, the term is -20 and the clip moves 20 to the right to make up for it.
    _asset->setX(_back->x() + (BOX_WIDTH - r.width) / 2 - (r.x - _asset->x()) + 5);
    _asset->setY(_back->y() + (BOX_HEIGHT - r.height) / 2 - (r.y - _asset->y()) + 5);
}

std::string HintContent::toString() const
{
    return "[HintContent id=\"" + _id + "\" extended=" + (_extended ? "true" : "false") + "]";
}

} // namespace qv
