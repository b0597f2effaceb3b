/*
 * Shows one wallpaper's picture, title and marks on a design clip and loads the picture on demand.
 * load sets a timer, the timer calls preview, preview reads the file, and pictureRead decodes and
 * places it. _isLoaded goes up when an attempt starts and comes down if it fails, so repeated
 * passes do not double a read but can retry a failed one. Timer and file callbacks go through
 * _life, which the destructor ends first.
 */
#include "views/screens/components/wallpaperChooser/WallpaperPreview.h"

#include <stdexcept>

#include "components/ui/UIEvent.h"
#include "constants/Config.h"
#include "downloading/ContentPaths.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/MovieImageDecoder.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

void show(const std::shared_ptr<platform::DisplayItem>& item, bool on)
{
    if (item)
        item->setVisible(on);
}

// Turns the logic_error from instance() into null, so preview can back out and leave the picture
// to a later load pass.
platform::Storage* storageOrNull()
{
    try {
        return &platform::Storage::instance();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

} // namespace

WallpaperPreview::WallpaperPreview(std::shared_ptr<platform::Clip> clip, int n, const std::string& name,
                                   const std::string& title, const std::string& folder, bool isNew, bool locked,
                                   bool selected, bool buddy)
    : _clip(std::move(clip)), _n(n), _iid(name)
{
    if (!_clip)
        throw std::runtime_error("WallpaperPreview: no design WallpaperPreviewAsset");
    setName("preview_" + name);
    addChild(_clip);
    if (auto thumb = thumbnail())
        show(thumb->childByName("thumbPaper"), false);
    if (!folder.empty())
        _thumbdir = folder;
    // The lock state has to be set before say, which writes LOCKED instead of the title while
    // _isLocked is on.
    lock(locked);
    indicate(selected);
    makeNew(isNew);
    say(title);
    this->buddy(buddy);
    show(part("hilitemc"), false);
    setButtonMode(true);
    setUseHandCursor(true);
    setMouseChildren(false);
    _clip->gotoAndStop(1);
    // The highlight appears only on a preview that is neither locked nor current.
    _listeners.listen(*this, platform::InputEvents::POINTER_OVER,
                      [this](platform::Event&) { show(part("hilitemc"), !_isLocked && !_isSelected); });
    _listeners.listen(*this, platform::InputEvents::POINTER_OUT, [this](platform::Event&) { show(part("hilitemc"), false); });
    _listeners.listen(*this, platform::InputEvents::CLICK, [this](platform::Event&) {
        UIEvent tapped(UIEvent::TAPPED, false, false, _iid);
        dispatchEvent(tapped);
    });
}

WallpaperPreview::~WallpaperPreview()
{
    // Ending the token first keeps a pending timer or file read from calling into a preview that
    // is being destroyed.
    _life.end();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _timer)
        loop->clearTimer(_timer);
    _listeners.clear();
}

std::shared_ptr<platform::DisplayItem> WallpaperPreview::part(const char* name) const
{
    return _clip->childByName(name);
}

std::shared_ptr<platform::Clip> WallpaperPreview::thumbnail() const { return _clip->childAs<platform::Clip>("thumbnailmc"); }

std::shared_ptr<platform::TextBox> WallpaperPreview::titleField() const
{
    return _clip->childAs<platform::TextBox>("titlefield");
}

void WallpaperPreview::lock(bool on)
{
    _isLocked = on;
    if (auto thumb = thumbnail())
        show(thumb->childByName("lockedQG"), on);
}

void WallpaperPreview::indicate(bool on)
{
    _isSelected = on;
    show(part("indicatormc"), on);
    // The pointer is usually still over a preview when it becomes current, so its highlight is
    // taken down here.
    if (on)
        show(part("hilitemc"), false);
}

void WallpaperPreview::makeNew(bool on)
{
    _isNew = on;
    show(part("newburstmc"), on);
}

void WallpaperPreview::say(const std::string& title)
{
    auto field = titleField();
    if (!field)
        return;
    // Back to full scale before fitting, so the fit does not start from a scale left by an earlier
    // title.
    field->setScaleX(1);
    // An empty title keeps the previous one, which at first is LOCKED.
    if (!title.empty())
        _title = title;
    const std::string text = _isLocked ? LOCKED_LABEL : _title;
    field->setText(text);
    QVUtils::fitSinglelineText(text, *field, 5, true, 33);
}

// A new call replaces a pending timer, so a preview has one at most. The delay is turned into
// whole milliseconds, 0.03 giving 30; without a run loop the picture is requested at once.
void WallpaperPreview::load(double delaySeconds)
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (loop && _timer)
        loop->clearTimer(_timer);
    _timer = 0;
    if (!loop) {
        preview(_iid);
        return;
    }
    _timer = loop->setTimeout(static_cast<int64_t>(delaySeconds * 1000), _life.guard([this] {
                                  // Cleared first, so that no later load or destructor tries to
                                  // clear a timer that has already fired.
                                  _timer = 0;
                                  preview(_iid);
                              }));
}

void WallpaperPreview::preview(const std::string& name)
{
    if (_isLoaded)
        return;
    // Raised before the read is started, so a pass made meanwhile does not start a second one. It
    // stays up for a locked preview or an unusable name.
    _isLoaded = true;
    if (auto thumb = thumbnail())
        show(thumb->childByName("thumbPaper"), !_isLocked && _isBuddy);
    // The name comes from the course's tables: only a plain file of the folder.
    if (name.empty() || _isLocked || !ContentPaths::isPlainName(name))
        return;
    auto* storage = storageOrNull();
    if (!storage) {
        _isLoaded = false;
        return;
    }
    storage->readFile(platform::Storage::Folder::Storage,
                      std::string(Config::LOCAL_WALLPAPER_DOWNLOADS) + name + ".T.jpg",
                      _life.guard([this](const platform::FileResult& result, std::string bytes) {
                          pictureRead(result.ok, bytes);
                      }));
}

void WallpaperPreview::pictureRead(bool ok, const std::string& bytes)
{
    std::string error;
    // A failed read skips the decoder and ends in the same retry path as a picture that cannot be
    // decoded.
    auto pixels = ok ? platform::MovieImageDecoder::decodeShown(bytes, {THUMB_WIDTH, THUMB_HEIGHT}, &error) : nullptr;
    auto thumb = thumbnail();
    if (!pixels || !thumb) {
        // Tried again at the next load pass.
        _isLoaded = false;
        return;
    }
    auto picture = std::make_shared<platform::Bitmap>(pixels, true);
    picture->setName("thumbnailPicture");
    const auto size = picture->contentBounds();
    // Stretches the picture to the thumbnail size whatever its proportions: 536 by 308 gets a
    // scale of 0.5 both ways. An empty picture is left unscaled, which avoids a division by zero.
    if (size.width > 0 && size.height > 0) {
        picture->setScaleX(THUMB_WIDTH / size.width);
        picture->setScaleY(THUMB_HEIGHT / size.height);
    }
    if (_picture && _picture->parent())
        _picture->parent()->removeChild(_picture.get());
    _picture = picture;
    // Over the background, under the lock mark.
    thumb->addChildAt(picture, std::min(2, thumb->numChildren()));
}

} // namespace qv
