/*
 * Draws one sticker record on a design clip: its marks and label at once, its GIF later, on
 * request. The record, filled up with defaults, is the shared state: the constructor draws from
 * it, while select() and say() write to it and redraw. A load runs from loadSticker() through an
 * optional delay, startLoad(), the file read and the decode to loaded() or failed(). The _started
 * flag blocks a second load while one is running or done. A freeze() that comes before the picture
 * is remembered and applied in loaded().
 */
#include "views/screens/components/stickerBook/StickerThumb.h"

#include <algorithm>
#include <stdexcept>

#include "components/loaders/AnimGIFLoader.h"
#include "constants/Config.h"
#include "components/ui/UIEvent.h"
#include "downloading/ContentPaths.h"
#include "platform/media/MediaEvents.h"
#include "platform/storage/Storage.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/media/GifPlayer.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

// Keys in the record win over the defaults, even with a null value, and keys without a default
// here, such as "folder", are carried along. A record that is not an object gives the plain
// defaults.
Json withDefaults(const Json& record)
{
    Json r = {{"id", 0}, {"sid", ""}, {"title", "-"}, {"isNew", false}, {"locked", false}, {"selected", false},
              {"dropShadow", false}};
    if (record.is_object())
        for (auto it = record.begin(); it != record.end(); ++it)
            r[it.key()] = it.value();
    return r;
}

void show(const std::shared_ptr<platform::DisplayItem>& item, bool on)
{
    if (item)
        item->setVisible(on);
}

} // namespace

// Needs a clip with the eight children named below and throws std::runtime_error at the first one
// missing; a null clip fails the same way. "stickerName" is not on the list, so label() may return
// null and its callers check for that.
StickerThumb::StickerThumb(std::shared_ptr<platform::Clip> clip, const Json& record)
    : _clip(std::move(clip)), _record(withDefaults(record))
{
    setName("sticker_" + stickerID());
    for (const char* needed : {"hit", "stickerLoad", "notActive", "lines", "locked", "selected", "highlight", "newMark"})
        if (!_clip || !_clip->childByName(needed))
            throw std::runtime_error(std::string("StickerThumb error: 1009, TypeError, no child ") + needed);
    addChild(_clip);
    setButtonMode(true);
    setUseHandCursor(true);
    setMouseChildren(false);
    // The picture's holder starts transparent and stays so until loaded() fades it in.
    part("stickerLoad")->setAlpha(0);
    show(part("highlight"), false);
    show(part("newMark"), _record.value("isNew", false));
    // A locked sticker gets no pointer listeners, so it neither lights up nor sends TAPPED.
    if (!isLocked()) {
        _listeners.listen(*this, platform::InputEvents::POINTER_OVER, [this](platform::Event&) { show(part("highlight"), true); });
        _listeners.listen(*this, platform::InputEvents::POINTER_OUT, [this](platform::Event&) { show(part("highlight"), false); });
        _listeners.listen(*this, platform::InputEvents::CLICK, [this](platform::Event&) {
            UIEvent tapped(UIEvent::TAPPED, false, false, stickerID());
            dispatchEvent(tapped);
        });
    } else {
        setUseHandCursor(false);
    }
    say(_record.value("title", std::string("-")));
    setState(isLocked(), selected());
}

StickerThumb::~StickerThumb()
{
    // The delay timer and the file read hold callbacks guarded by this token, and the listeners
    // capture this, so they are ended here before the members go.
    _life.end();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _delayTimer)
        loop->clearTimer(_delayTimer);
    _loadListeners.clear();
    _listeners.clear();
}

std::shared_ptr<platform::Clip> StickerThumb::part(const char* name) const
{
    return _clip ? _clip->childAs<platform::Clip>(name) : nullptr;
}

std::shared_ptr<platform::TextBox> StickerThumb::label() const
{
    return _clip ? _clip->childAs<platform::TextBox>("stickerName") : nullptr;
}

// Returns the state after the call, where true means switched off. A locked sticker ignores the
// call and answers false, so a caller can't tell it from one in use without asking isLocked().
bool StickerThumb::select(std::optional<bool> value)
{
    if (isLocked())
        return false;
    const bool next = value ? *value : !selected();
    if (next != selected())
        setState(false, next);
    return selected();
}

// The title is stored even for a locked sticker, whose label shows LOCKED_LABEL instead.
void StickerThumb::say(const std::string& title)
{
    _record["title"] = title;
    auto field = label();
    if (!field)
        return;
    const std::string text = isLocked() ? LOCKED_LABEL : title;
    field->setText(text);
    QVUtils::fitSinglelineText(text, *field, 0.2, true);
}

// The words in _state run opposite to the flag: a sticker in use (selected false, green mark) has
// the state "selected", a switched-off one (selected true, red mark) has "unselected". Locked
// comes first, whatever the selected flag says. Only the selected flag is written to the record;
// isLocked() keeps reading the record's own value.
void StickerThumb::setState(bool locked, bool selected)
{
    _record["selected"] = selected;
    auto marks = part("selected");
    auto mark = [&](const char* name, bool on) { show(marks ? marks->childByName(name) : nullptr, on); };
    uint32_t colour = 0x000000;
    if (locked) {
        _state = "locked";
        mark("selectGray", true);
        mark("selectGreen", false);
        mark("selectRed", false);
        show(part("locked"), true);
        show(part("notActive"), false);
        if (auto lines = part("lines"))
            if (auto in = lines->childByName("linesIn"))
                in->setColorTransform(platform::ColorTransform::solid(0x000000));
    } else if (!selected) {
        _state = "selected";
        mark("selectGreen", true);
        mark("selectGray", false);
        mark("selectRed", false);
        show(part("locked"), false);
        show(part("notActive"), false);
    } else {
        _state = "unselected";
        mark("selectRed", true);
        mark("selectGray", false);
        mark("selectGreen", false);
        show(part("locked"), false);
        show(part("notActive"), true);
        colour = 0x58595B;
    }
    if (auto field = label()) {
        auto format = field->defaultTextFormat();
        format.color = colour;
        field->setTextFormat(format);
    }
}

// Can be called on each load pass: a locked sticker, or one whose load is running or done, returns
// at once. After failed() the next call starts afresh.
void StickerThumb::loadSticker(double delaySeconds)
{
    if (isLocked() || _started)
        return;
    _started = true;
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop) {
        startLoad();
        return;
    }
    // The delay is turned into whole milliseconds, so 0.03 s becomes 30. Without a run loop the
    // load has already started above, with no delay.
    _delayTimer = loop->setTimeout(static_cast<int64_t>(delaySeconds * 1000), _life.guard([this] {
                                       _delayTimer = 0;
                                       startLoad();
                                   }));
}

void StickerThumb::startLoad()
{
    // The name comes from the course's tables: only a plain file of the folder.
    const std::string sid = stickerID();
    platform::Storage* storage = nullptr;
    // A std::logic_error from instance() is taken as having no storage and ends in failed(), like
    // a bad name.
    try {
        storage = &platform::Storage::instance();
    } catch (const std::logic_error&) {
    }
    if (!ContentPaths::isPlainName(sid) || !storage) {
        failed();
        return;
    }
    // The book's folder is the storage folder's stickers; without one, the package's.
    const bool package = _record.value("folder", std::string(THUMB_DIR)) == THUMB_DIR;
    const auto folder = package ? platform::Storage::Folder::Package : platform::Storage::Folder::Storage;
    // With no "folder" in the record, a sid of "cat" reads "stickers/cat.gif" from the package.
    // Another folder value only switches to the storage side; its text is not part of the path.
    const std::string file = (package ? std::string("stickers/") : std::string(Config::LOCAL_STICKER_DOWNLOADS)) + sid + ".gif";
    storage->readFile(folder, file, _life.guard([this](const platform::FileResult& result, std::string bytes) {
        if (!result.ok) {
            failed();
            return;
        }
        _player = std::make_shared<platform::GifPlayer>(true, GIF_SCALE_X, GIF_SCALE_X);
        // Drops the listeners of an earlier attempt's player, so that only the new one can report.
        // They are attached before load() so that no result can come too early to be heard.
        _loadListeners.clear();
        _loadListeners.listen(*_player, platform::MediaEvents::GIF_DECODED, [this](platform::Event&) { loaded(); });
        // Bytes that do not decode: the placeholder stays and the next pass tries again.
        _loadListeners.listen(*_player, platform::MediaEvents::GIF_FAILED, [this](platform::Event&) { failed(); });
        _player->load(std::move(bytes));
    }));
}

void StickerThumb::loaded()
{
    auto holder = part("stickerLoad");
    if (!_player || !holder) {
        failed();
        return;
    }
    // Centres the picture in the 450 by 235 design area, scaled down. With a width() of 400, x is
    // (450 - 400) * 0.525 / 2 = 13.125.
    _player->moveTo((DEFAULT_WIDTH - _player->width()) * GIF_SCALE_X / 2,
                    (DEFAULT_HEIGHT - _player->height()) * GIF_SCALE_Y / 2);
    holder->removeChildren();
    holder->addChild(_player);
    // The shadow scaled as the picture is, by the larger of its two scales.
    if (_record.value("dropShadow", false))
        AnimGIFLoader::dropShadow(*_player, std::max(GIF_SCALE_X, GIF_SCALE_Y));
    auto& tweens = platform::Tweener::shared();
    // A fade still running on the holder would compete with the new one for the same alpha.
    tweens.killTweensOf(holder.get(), {"alpha"});
    tweens.fromTo(std::static_pointer_cast<platform::TweenTarget>(holder), FADE_IN_SECONDS, {{"alpha", 0}},
                  {{"alpha", 1}}, {.ease = platform::Ease::linear});
    _completed = true;
    // Carries out a freeze() that came while the picture was still loading.
    if (_pauseRequested) {
        _player->pause();
        _pauseRequested = false;
    }
}

void StickerThumb::failed()
{
    // The placeholder stays; the next load pass tries again.
    _started = false;
    _completed = false;
}

// Before the picture is there, the pause is only noted, and loaded() applies it. unfreeze()
// withdraws the note, so a sticker frozen and released during its load starts out playing.
void StickerThumb::freeze()
{
    if (_player && _completed)
        _player->pause();
    else
        _pauseRequested = true;
}

void StickerThumb::unfreeze()
{
    _pauseRequested = false;
    if (_player && _completed)
        _player->play();
}

} // namespace qv
