/*
 * Loads one page movie and shows it over a white back sized to the movie's stage. load() attaches
 * the listeners and starts the movie loader, whose events lead to loaded() or failed(). After
 * either outcome a later report of the other is ignored: _complete blocks failed(), and failed()
 * detaches the listeners.
 */
#include "ebook/vo/FileLoaderEntity.h"

#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLoader.h"
#include "utils/QVUtils.h"

namespace qv::ebook {

using platform::MovieLoaderEvents;

FileLoaderEntity::FileLoaderEntity(std::string file, std::string path)
    : _file(std::move(file)), _path(std::move(path)), _back(std::make_shared<platform::Shape>())
{
    addChild(_back);
}

FileLoaderEntity::~FileLoaderEntity() { _listeners.clear(); }

std::shared_ptr<platform::DisplayItem> FileLoaderEntity::getContentData() const
{
    return _complete && _movie ? _movie->content() : nullptr;
}

void FileLoaderEntity::load(platform::Storage* storage)
{
    // _movie stays set after a failure, so a failed page is not tried again.
    if (_movie || isFailed())
        return;
    _movie = std::make_shared<platform::MovieLoader>(storage);
    auto& info = _movie->info();
    _listeners.listen(info, MovieLoaderEvents::COMPLETE, [this](platform::Event&) { loaded(); });
    auto onError = [this](platform::Event& e) {
        const auto* v = dynamic_cast<platform::ValueEvent*>(&e);
        const std::string* text = v ? v->valueAs<std::string>() : nullptr;
        failed(text ? *text : _path + ": cannot be loaded");
    };
    _listeners.listen(info, MovieLoaderEvents::IO_ERROR, onError);
    _listeners.listen(info, MovieLoaderEvents::LOAD_REFUSED, onError);
    if (!_movie->load(_path))
        failed(_path + ": no page location");
}

void FileLoaderEntity::loaded()
{
    if (_complete || !_movie)
        return;
    if (!_movie->content()) {
        failed(_path + ": the page movie has no root to show");
        return;
    }
    auto stage = _movie->stageRect();
    QVUtils::drawShape(_back.get(), stage.width, stage.height, 0xFFFFFF, 1);
    addChild(_movie);
    // Set before the event goes out, so a listener for it can already call getContentData().
    _complete = true;
    platform::Event done(COMPLETE);
    dispatchEvent(done);
}

void FileLoaderEntity::failed(std::string message)
{
    if (_complete || isFailed())
        return;
    // isFailed() tests whether _error is empty, so an empty message must be replaced or the
    // failure would go unnoticed.
    _error = message.empty() ? _path + ": cannot be loaded" : std::move(message);
    // Detached before unloading, so nothing the unload sends comes back here.
    _listeners.clear();
    if (_movie)
        _movie->unload();
    platform::ValueEvent e(FAILED, _error);
    dispatchEvent(e);
}

void FileLoaderEntity::addOver(std::shared_ptr<platform::DisplayItem> layer) { addChild(std::move(layer)); }

void FileLoaderEntity::addUnder(std::shared_ptr<platform::DisplayItem> layer)
{
    addChild(std::move(layer));
    // Before completion no move is needed, since loaded() adds the movie after the layers already
    // there.
    if (_complete && _movie)
        setChildIndex(_movie.get(), numChildren() - 1);
}

void FileLoaderEntity::dispose()
{
    _listeners.clear();
    if (_movie)
        _movie->unload();
}

} // namespace qv::ebook
