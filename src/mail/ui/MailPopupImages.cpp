/*
 * Shows a card whose sides are pictures, handed over directly or loaded from a path, and turns
 * between the first two. Each side takes a slot in _pictures and one at the same index in _loads,
 * so a loaded picture lands in its place whatever order the loads end in. arrange fits and masks a
 * picture once it exists. turn uses the flip movie if the design has one and a cross-fade
 * otherwise. reset empties the card for the next message, and a generation number keeps late loads
 * out of it.
 */
#include "mail/ui/MailPopupImages.h"

#include "components/dynamicButton/DynamicButton2.h"
#include "components/ui/ButtonsKeys.h"
#include "ebook/utils/MediaLoader.h"
#include "mail/ui/CardPictureLocation.h"
#include "mail/ui/FlipMovie.h"
#include "platform/codec/Json.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"

namespace qv {

MailPopupImages::MailPopupImages(std::shared_ptr<platform::Container> design, ButtonsFactory& buttons,
                                 std::string appearance)
    : MailPopupBase(std::move(design), buttons, std::move(appearance))
{
    if (auto area = _design->childByName("iarea"))
        _pictureArea = {area->x(), area->y(), area->width(), area->height()};
    if (auto guide = _design->childByName("farea")) {
        _buttonGuide = {guide->x(), guide->y(), guide->width(), guide->height()};
        // The guide only supplies numbers, so it is taken out of the design once they are read.
        _design->removeChild(guide.get());
    }
    _corners = _design->childAs<platform::Container>("corners");
    if (!_corners)
        _corners = std::make_shared<platform::Container>();
    if (auto flip = _design->childAs<platform::Clip>("flip"))
        _flip = std::make_shared<mail::FlipMovie>(flip);
    _holder = std::make_shared<platform::Container>();
    _holder->setName("pictures");
    _holder->moveTo(_pictureArea.x, _pictureArea.y);
    _design->addChild(_holder);
    // Added after the picture holder, so the corners lie over the pictures.
    _design->addChild(_corners);
    // Kept out of _buttons and given its own listener, so enableButtons does not affect it.
    _rotate = makeButton(ButtonsKeys::ROTATE);
    if (_rotate.asset) {
        _rotate.asset->setName("rotateBtn");
        _rotateListener.listen(*_rotate.asset, platform::InputEvents::CLICK, [this](platform::Event&) { turn(); });
        _design->addChild(_rotate.asset);
        _rotate.asset->setVisible(false);
    }
    if (_body) {
        // The designed box and font size are saved because setInfo changes both; setInfo and reset
        // start again from these values.
        _bodyDesign = {_body->x(), _body->y(), _body->boxWidth(), _body->boxHeight()};
        _bodyFontSize = _body->defaultTextFormat().size.value_or(12);
        _design->addChild(_body);
    }
    // The picture popup places its buttons on its own guide, in the clip's space.
    const double y = _buttonGuide.y + _buttonGuide.height / 2;
    auto close = button(ButtonsKeys::CLOSE);
    // Buttons made by the base may sit in the content holder; they move to the design so that the
    // guide's coordinates apply to them.
    for (auto& [key, record] : _buttons)
        if (record.asset->parent() != _design.get())
            _design->addChild(record.asset);
    if (close)
        close->moveTo(_buttonGuide.x + close->width() / 2, y);
    // Without an Archive or Restore button, the guide's right edge stands in for its left side.
    double archiveLeft = _buttonGuide.x + _buttonGuide.width;
    for (const char* key : {ButtonsKeys::ARCHIVE, ButtonsKeys::RESTORE})
        if (auto b = button(key)) {
            b->moveTo(_buttonGuide.x + _buttonGuide.width - b->width() / 2, y);
            archiveLeft = b->x() - b->width() / 2;
        }
    if (_rotate.asset && close)
        _rotate.asset->moveTo(((close->x() + close->width() / 2) + archiveLeft) / 2, y);
    MailPopupImages::reset();
}

MailPopupImages::~MailPopupImages() = default;

std::string MailPopupImages::rotateLabel() const { return _front ? FRONT_LABEL : BACK_LABEL; }

void MailPopupImages::refreshLabel()
{
    if (_rotate.button)
        _rotate.button->say(rotateLabel());
}

void MailPopupImages::onButton(const std::string& key)
{
    if (key == ButtonsKeys::ROTATE)
        turn();
    else
        tapped(key);
}

void MailPopupImages::setInfo(int32_t id, const std::string& status, const std::string& sender,
                              const std::string& subject, const std::string& body, bool admin, bool award, bool thank,
                              bool birthday, bool postcard)
{
    if (_body && !body.empty()) {
        auto format = _body->defaultTextFormat();
        // Back to the designed size first, or a short text would keep the small font of a longer
        // one before it.
        format.size = _bodyFontSize;
        _body->setDefaultTextFormat(format);
        _body->setY(_bodyDesign.y);
        _body->setText(body);
        const double size = QVUtils::reduceSinglelineText(body, *_body);
        _body->setHeight(1.46 * size);
        // Centres the shortened box in the designed one: size 20 gives a height of 29.2, and in a
        // box 50 high at y 100 the text starts at 110.4.
        _body->setY(_bodyDesign.y + (_bodyDesign.height - _body->boxHeight()) / 2);
    }
    MailPopupBase::setInfo(id, status, sender, subject, body, admin, award, thank, birthday, postcard);
}

void MailPopupImages::addAssetImage(std::shared_ptr<platform::DisplayItem> picture, bool masked, bool fit)
{
    if (!picture || _added.count(picture.get()))
        return;
    _added.insert(picture.get());
    // Only the first picture starts visible; later ones wait at alpha 0 for a turn.
    if (!_pictures.empty())
        picture->setAlpha(0);
    _pictures.push_back(picture);
    // An empty entry keeps _loads in step with _pictures, as loaded uses one index for both.
    _loads.push_back({});
    arrange(picture, masked, fit);
    if (_rotate.asset)
        _rotate.asset->setVisible(_pictures.size() > 1);
}

void MailPopupImages::addExternalImage(const std::string& path, bool masked, bool fit)
{
    // The same path counts once per card; reset clears the set, so the next card may use it again.
    if (path.empty() || _paths.count(path))
        return;
    const auto location = CardPictureLocation::allowed(path);
    if (!location) {
        // Not a side of the card at all: no rotate button for a side that can never come.
        Debug::msg("messages: a card picture from " + path + " is not loaded: only the content host and the device's folders");
        return;
    }
    // Recorded only after the location is accepted, so a refused path takes neither a slot nor an
    // entry.
    _paths.insert(path);
    const size_t index = _pictures.size();
    // The alpha is settled now by slot, so a back that arrives before the front still stays
    // hidden.
    Load load{nullptr, masked, fit, index == 0 ? 1.0 : 0.0};
    ebook::MediaLoader::Callbacks callbacks;
    // Carries the generation of this card, which loaded compares with the current one.
    callbacks.success = [this, index, generation = _generation](ebook::MediaLoader&) { loaded(index, generation); };
    // A failure shows nothing and tells the student nothing.
    callbacks.error = [path](ebook::MediaLoader& loader, int) {
        Debug::msg("messages: the card picture " + path + " did not load: " + loader.errorText());
    };
    load.loader = std::make_shared<ebook::MediaLoader>(Json{{"id", index}, {"url", *location}}, std::move(callbacks));
    // The loader reports on a later turn of the run loop, never within this call.
    _pictures.push_back(nullptr);
    _loads.push_back(std::move(load));
    if (_rotate.asset)
        _rotate.asset->setVisible(_pictures.size() > 1);
}

void MailPopupImages::loaded(size_t index, uint64_t generation)
{
    // A load that ends after a reset belongs to a card no longer shown.
    if (generation != _generation || index >= _loads.size() || !_loads[index].loader || _pictures[index])
        return;
    const Load& load = _loads[index];
    auto picture = load.loader->getContent();
    if (!picture)
        return;
    picture->setAlpha(load.alpha);
    _pictures[index] = picture;
    _added.insert(picture.get());
    arrange(picture, load.masked, load.fit);
}

void MailPopupImages::arrange(const std::shared_ptr<platform::DisplayItem>& picture, bool masked, bool fit)
{
    _holder->addChild(picture);
    // The size check also prevents a division by zero below.
    if (fit && picture->width() > 0 && picture->height() > 0) {
        // Covers the area without distortion: by width first, then by height if that falls short.
        // For an area of 400 by 300, a picture of 800 by 400 becomes 400 by 200, then 600 by 300.
        picture->setScale(picture->scaleX() * _pictureArea.width / picture->width());
        if (picture->height() < _pictureArea.height)
            picture->setScale(picture->scaleX() * _pictureArea.height / picture->height());
    }
    // The overhang is split evenly: 600 wide in 400 gives x -100.
    picture->moveTo((_pictureArea.width - picture->width()) / 2, (_pictureArea.height - picture->height()) / 2);
    // Masked last: the fit goes by the picture's own size.
    if (masked) {
        auto mask = std::make_shared<platform::Shape>();
        mask->drawing().beginFill(0, 1);
        mask->drawing().drawRect(0, 0, _pictureArea.width, _pictureArea.height);
        // The mask belongs to the design, not the holder, so it needs the area's own offset.
        mask->moveTo(_pictureArea.x, _pictureArea.y);
        _design->addChild(mask);
        picture->setMask(mask);
        _masks.push_back(mask);
    }
}

void MailPopupImages::turn()
{
    // A side still loading, or failed, cannot be turned to.
    if (_pictures.size() < 2 || !_pictures[0] || !_pictures[1]) {
        refreshLabel();
        return;
    }
    // Flipped before the label and the animation, which both go by the side being turned to.
    _front = !_front;
    refreshLabel();
    auto& front = _pictures[0];
    auto& back = _pictures[1];
    auto& target = _front ? front : back;
    auto& other = _front ? back : front;
    if (_flip) {
        // Sources are handed over only when the pair has changed, because addSources stops a
        // running turn and hides the back.
        if (!_flip->checkSources(front.get(), back.get()))
            _flip->addSources(front, back);
        // The clip's first frame is the front, so returning to it means playing backwards. The
        // movie sets the alpha of the leading picture, which replaces the 0 the back was added
        // with.
        if (_front)
            _flip->playRewind();
        else
            _flip->playForward();
        return;
    }
    auto& tweens = platform::Tweener::shared();
    // Fades from a quick earlier turn are stopped, or they would pull the alphas the other way.
    tweens.killTweensOf(target.get());
    tweens.killTweensOf(other.get());
    platform::TweenOptions o;
    o.ease = platform::Ease::linear;
    tweens.to(target, ROTATE_TIME, {{"alpha", 1}}, o);
    tweens.to(other, ROTATE_TIME, {{"alpha", 0}}, o);
}

void MailPopupImages::reset()
{
    MailPopupBase::reset();
    // Before the holder exists there is nothing more to clear.
    if (!_holder)
        return;
    if (_body) {
        _body->setText("");
        auto format = _body->defaultTextFormat();
        format.size = _bodyFontSize;
        _body->setDefaultTextFormat(format);
        _body->moveTo(_bodyDesign.x, _bodyDesign.y);
        _body->setHeight(_bodyDesign.height);
    }
    for (auto& mask : _masks)
        if (auto* parent = mask->parent())
            parent->removeChild(mask.get());
    // Raised before the loaders are disposed, so a success that still arrives is ignored by
    // loaded.
    ++_generation;
    for (auto& load : _loads)
        if (load.loader)
            load.loader->dispose();
    _loads.clear();
    _paths.clear();
    for (auto& picture : _pictures) {
        if (!picture)
            continue;
        // The picture may live on with its owner, so it must not stay clipped by a mask that is
        // going away.
        picture->setMask(nullptr);
        if (auto* parent = picture->parent())
            parent->removeChild(picture.get());
    }
    _pictures.clear();
    _masks.clear();
    _added.clear();
    _front = true;
    if (_flip) {
        // Lets go of both pictures but does not rewind the clip, hence the explicit jump to frame
        // 1.
        _flip->reset(true);
        if (auto clip = _flip->clip())
            clip->gotoAndStop(1);
    }
    // Comes after _front is set back, so the label matches the front again.
    refreshLabel();
    if (_rotate.asset)
        _rotate.asset->setVisible(false);
}

void MailPopupImages::dispose()
{
    ++_generation;
    for (auto& load : _loads)
        if (load.loader)
            load.loader->dispose();
    // With the list empty, the index check in loaded turns away any late call as well.
    _loads.clear();
    _rotateListener.clear();
    if (_flip)
        _flip->reset(true);
    MailPopupBase::dispose();
}

} // namespace qv
