/*
 * Builds a dimmed layer of fixed size with an icon and one line of white text beside it, and keeps
 * that pair in the middle. The constructor nests the parts once: icon holder and text stand in a
 * horizontal row, the row in an outer vertical group. A new message changes the text alone and
 * then runs the same centring, since the row's width depends on it.
 */
#include "views/screens/LoadingWithProgressView.h"

#include <algorithm>

#include "platform/display/Shape.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/LayoutGroup.h"
#include "platform/text/TextBox.h"
#include "testing/Debug.h"

namespace qv {
namespace {

constexpr double ICON_BOX = 60;
constexpr double MESSAGE_SIZE = 24;

} // namespace

LoadingWithProgressView::LoadingWithProgressView(const platform::ClassLibrary* classes)
    : QVScreenView("LoadingWithProgressView", false)
{
    const auto& library = classes ? *classes : platform::ClassLibrary::instance();

    _background = make<platform::Shape>();
    _background->setName("background");
    auto& d = _background->drawing();
    d.beginFill(0x000000, LAYER_ALPHA);
    d.drawRect(0, 0, LAYER_WIDTH, LAYER_HEIGHT);
    d.endFill();

    _outer = make<platform::LayoutGroup>(platform::LayoutGroup::Direction::Vertical);
    _outer->setName("outerGroup");
    _animationArea = std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Horizontal);
    _animationArea->setName("animationArea");
    _animationArea->setGap(12);
    _outer->addElement(_animationArea);

    // The icon clip spins around its origin; the holder keeps it inside its box.
    _loadingIcon = std::make_shared<platform::Container>();
    _loadingIcon->setName("loadingIcon");
    std::string error;
    // A missing icon clip is only logged: the holder stays empty and the message still works.
    if (auto icon = library.create(ICON_CLASS, &error)) {
        icon->moveTo(ICON_BOX / 2, ICON_BOX / 2);
        _loadingIcon->addChild(icon);
    } else {
        Debug::msg("LoadingWithProgressView: " + error);
    }
    _animationArea->addElement(_loadingIcon);

    _loadingMessage = std::make_shared<platform::TextBox>();
    _loadingMessage->setName("loadingMessage");
    platform::TextFormat f;
    f.font = "Vantrel";
    f.size = MESSAGE_SIZE;
    f.color = 0xFFFFFF;
    f.bold = true;
    _loadingMessage->setDefaultTextFormat(f);
    _loadingMessage->setAutoSize(platform::AutoSize::Left);
    // With a line taken as 1.3 times the font size, the top is (60 - 31.2) / 2 = 14.4.
    _loadingMessage->moveTo(0, (ICON_BOX - MESSAGE_SIZE * 1.3) / 2);
    _animationArea->addElement(_loadingMessage);
    centre();
}

LoadingWithProgressView::~LoadingWithProgressView() = default;

void LoadingWithProgressView::updateLoadingMessage(const std::string& text)
{
    _loadingMessage->setText(text);
    centre();
}

void LoadingWithProgressView::centre()
{
    // The inner row goes first, so that the width read below counts the new text.
    _animationArea->layout();
    _outer->layout();
    // A row 300 wide puts the group at x = 330, y = 245; a row narrower than the icon box counts
    // as 60.
    const double width = std::max(ICON_BOX, _animationArea->width());
    _outer->moveTo((LAYER_WIDTH - width) / 2, (LAYER_HEIGHT - ICON_BOX) / 2);
}

} // namespace qv
