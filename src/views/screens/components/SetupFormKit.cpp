/*
 * Builds the shared pieces of the set-up forms from named design clips and wires their clicks. The
 * builders of labels, boxes and buttons add the finished piece to the given parent; header and
 * body builders return theirs for the caller to place, except that paperPage adds both to its
 * holder. Clicks registered through a ListenerScope belong to the calling form, while backHeader
 * leaves its listener on the header's own button.
 */
#include "views/screens/components/SetupFormKit.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "components/dynamicButton/UIButtonRightArrow.h"
#include "constants/Colors.h"
#include "constants/FontProvider.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "views/screens/components/SetupFormBody.h"

namespace qv {

// A text of white space alone gives the empty string. Once a first kept character is found, the
// search from the end must succeed too: "  Ann " has its first at 2 and last at 4, so 3 characters
// are kept.
std::string SetupFormKit::trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

using platform::Clip;
using platform::Container;
using platform::TextBox;

namespace {

// Turns a null result into an exception that names the class, so the builders below use the clip
// without checking it.
std::shared_ptr<Clip> designClip(const std::string& className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<Clip>(className, &error);
    if (!clip)
        throw std::runtime_error("set-up forms: no design clip " + className + (error.empty() ? "" : ": " + error));
    return clip;
}

// The buttons' designs are drawn about their origin: the drawn top-left goes to (x, y).
void placeTopLeft(Clip& clip, double x, double y)
{
    // The bounds are in the clip's own unscaled coordinates, hence the multiplication. With a
    // drawn left edge at -50, a scale of 2 and x = 100, the clip goes to 200 and its edge lands on
    // 100. The scale must therefore be final before this call.
    const auto b = clip.bounds(&clip);
    clip.setX(x - b.x * clip.scaleX());
    clip.setY(y - b.y * clip.scaleY());
}

} // namespace

std::shared_ptr<ParentPageHeader> SetupFormKit::header(const std::string& title, const std::string& left,
                                                       const std::string& right)
{
    auto header = std::make_shared<ParentPageHeader>();
    header->show(title, left, right);
    return header;
}

std::shared_ptr<ParentPageHeader> SetupFormKit::backHeader(const std::string& title, bool back,
                                                           std::string_view event)
{
    auto made = header(title, back ? std::string(UIMessages::BUTTON_BACK) : std::string());
    // The header's own: it reaches nothing but the header, held weakly.
    if (auto button = made->getLeftButton(); back && button) {
        // The listener is stored on the header's own button; a strong pointer in it would form a
        // cycle that keeps the header alive.
        std::weak_ptr<platform::Container> from = made;
        // The name is copied into a string because the event view may not outlive this call.
        button->addEventListener(platform::InputEvents::CLICK,
                                 [from, name = std::string(event)](platform::Event&) { send(from.lock(), name); });
    }
    return made;
}

void SetupFormKit::send(const std::shared_ptr<platform::Container>& from, std::string_view name)
{
    // Null also when backHeader's weak pointer has expired, so a late click does nothing.
    if (!from)
        return;
    platform::Event e{std::string(name), true, false};
    from->dispatchEvent(e);
}

// Back works only as long as the scope keeps its listener. Header and body are added without being
// positioned, and the caller gets both to place and fill.
SetupFormKit::PaperPage SetupFormKit::paperPage(platform::ListenerScope& into, Container& holder,
                                                const std::string& title, const std::string& bodyName,
                                                std::function<void()> back)
{
    auto made = header(title, std::string(UIMessages::BUTTON_BACK));
    onHeaderTap(into, made->getLeftButton(), std::move(back));
    auto body = paperBody();
    body->setName(bodyName);
    holder.addChild(made);
    holder.addChild(body);
    return {made, body};
}

std::shared_ptr<SetupFormBody> SetupFormKit::paperBody(double width, double height)
{
    auto body = std::make_shared<SetupFormBody>();
    auto paper = designClip(PAPER_CLASS);
    paper->setName("paper");
    // Only the paper is scaled, not the body, so fields that a form adds to the body keep their
    // size. A width of 470.5 gives a horizontal scale of 0.5.
    paper->setScaleX(width / PAPER_WIDTH);
    paper->setScaleY(height / PAPER_HEIGHT);
    body->addChild(paper);
    return body;
}

std::shared_ptr<TextBox> SetupFormKit::label(Container& parent, const std::string& text, double size, double x,
                                             double y, double width, double height, const std::string& align,
                                             bool html)
{
    auto box = std::make_shared<TextBox>();
    platform::TextFormat format = FontProvider::black21ptFormat();
    format.size = size;
    // Any value other than "left" and "right" is centred.
    format.align = align == "left"    ? platform::TextAlign::Left
                   : align == "right" ? platform::TextAlign::Right
                                      : platform::TextAlign::Center;
    // The default format is set before the text so that the text takes it on.
    box->setDefaultTextFormat(format);
    box->setMultiline(true);
    box->setWordWrap(true);
    box->setSelectable(false);
    box->setMouseEnabled(false);
    box->setSize(width, height);
    box->setX(x);
    box->setY(y);
    if (html)
        box->setHtmlText(text);
    else
        box->setText(text);
    parent.addChild(box);
    return box;
}

std::shared_ptr<Clip> SetupFormKit::inputBox(Container& parent, const std::string& name, double x, double y)
{
    auto clip = designClip(INPUT_BOX_CLASS);
    clip->setName(name);
    // This places the clip's origin, not its drawn top-left corner as the button builders do.
    clip->setX(x);
    clip->setY(y);
    parent.addChild(clip);
    return clip;
}

std::shared_ptr<DynamicButton2> SetupFormKit::nextButton(Container& parent, double x, double y,
                                                         const std::string& text)
{
    auto clip = designClip(NEXT_CLASS);
    clip->setName("btnNext");
    auto button = std::make_shared<UIButtonRightArrow>(clip);
    button->say(text);
    button->longLayout();
    button->dye(Colors::COLORDATA_PARENT_BUTTON);
    // Placed last, so the bounds are measured with the text and long layout already applied.
    placeTopLeft(*clip, x, y);
    // The parent receives the clip alone. The button object goes to the caller, and onTap refers
    // to it weakly.
    parent.addChild(clip);
    return button;
}

std::shared_ptr<DynamicButton2> SetupFormKit::button(Container& parent, const std::string& name,
                                                     const std::string& text, double x, double y, double scale)
{
    auto clip = designClip(BUTTON_CLASS);
    clip->setName(name);
    auto button = std::make_shared<DynamicButton2>(clip);
    button->say(text);
    button->dye(Colors::COLORDATA_PARENT_BUTTON);
    // The scale has to precede placeTopLeft, which reads it.
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    placeTopLeft(*clip, x, y);
    parent.addChild(clip);
    return button;
}

std::shared_ptr<platform::Stage> SetupFormKit::stageOf(const platform::DisplayItem& item)
{
    // The item yields a raw pointer; sharedSelf turns it into shared ownership.
    if (auto* s = item.stage())
        return std::static_pointer_cast<platform::Stage>(s->sharedSelf());
    return nullptr;
}

void SetupFormKit::onTap(platform::ListenerScope& into, const std::shared_ptr<DynamicButton2>& button,
                         std::function<void()> fn)
{
    if (!button)
        return;
    std::weak_ptr<DynamicButton2> weak = button;
    into.listen(*button->clip(), platform::InputEvents::CLICK, [weak, fn = std::move(fn)](platform::Event&) {
        auto b = weak.lock();
        // The enabled state is read at each click, so a form can switch the button on or off
        // without registering again.
        if (b && b->enabled() && fn)
            fn();
    });
}

// Takes a bare clip rather than a button object, so there is no enabled state to consult: a click
// runs the callback whenever one is set.
void SetupFormKit::onHeaderTap(platform::ListenerScope& into, const std::shared_ptr<Clip>& buttonClip,
                               std::function<void()> fn)
{
    if (!buttonClip)
        return;
    into.listen(*buttonClip, platform::InputEvents::CLICK, [fn = std::move(fn)](platform::Event&) {
        if (fn)
            fn();
    });
}

} // namespace qv
