/*
 * Keeps loaders findable by id in two separate maps owned by a single instance, which sits in a
 * function-local slot. Creating a loader checks its id, builds it and registers it; a data
 * loader's DISPOSED listener later takes the entry out again by way of the slot. Ending the
 * instance empties the seam if it lends that instance, then disposes the loaders, and the next
 * getInstance() starts afresh.
 */
#include "ebook/utils/LoaderFactory.h"

#include <stdexcept>

#include "components/ui/DataEvent.h"
#include "components/ui/DataLoader.h"
#include "ebook/utils/MoviesLoader.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

namespace {

// A data loader's id may be any value; its registry key is its text.
std::string key(const Json& id)
{
    // A null id must give an empty key, which means "not registered"; dump() would give "null",
    // and a second loader without an id would then be a duplicate.
    if (id.is_null())
        return {};
    // The number 7 and the text "7" share the key "7", so they count as the same id.
    return id.is_string() ? id.get<std::string>() : id.dump();
}

std::unique_ptr<LoaderFactory>& instanceSlot()
{
    static std::unique_ptr<LoaderFactory> instance;
    return instance;
}

} // namespace

LoaderFactory& LoaderFactory::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<LoaderFactory>(Token{});
    return *slot;
}

Seam<LoaderFactory>& loaderRegistry()
{
    static Seam<LoaderFactory> seam("ebook.loaders");
    return seam;
}

void LoaderFactory::destroyInstance()
{
    if (auto& slot = instanceSlot()) {
        // The seam is emptied only while it holds this very instance, and before the instance
        // goes, so it keeps no dangling pointer.
        if (loaderRegistry().peek() == slot.get())
            loaderRegistry().fill(nullptr);
        slot->dispose();
        slot.reset();
    }
}

std::shared_ptr<DataLoader> LoaderFactory::getDataLoader(const std::string& id) const
{
    auto it = _data.find(id);
    return it == _data.end() ? nullptr : it->second;
}

std::shared_ptr<MoviesLoader> LoaderFactory::getMoviesLoader(const std::string& id) const
{
    auto it = _movies.find(id);
    return it == _movies.end() ? nullptr : it->second;
}

std::shared_ptr<DataLoader> LoaderFactory::createDataLoader(const DataLoaderConfig& config)
{
    const std::string id = key(config.id());
    if (!id.empty() && _data.count(id))
        throw std::runtime_error("LoaderFactory error! DataLoader \"" + id + "\" already exists...");
    auto loader = std::make_shared<DataLoader>(config);
    if (id.empty())
        return loader;
    _data[id] = loader;
    // Only this loader's own entry goes: a later loader may hold the id by then. The
    // registry is looked up, not kept: a loader may be disposed again after it has gone.
    DataLoader* self = loader.get();
    loader->addEventListener(DataEvent::DISPOSED, [id, self](platform::Event&) {
        auto& slot = instanceSlot();
        if (!slot)
            return;
        auto it = slot->_data.find(id);
        // self is only compared, never dereferenced. A shared pointer captured here would keep the
        // loader alive through its own listener.
        if (it != slot->_data.end() && it->second.get() == self)
            slot->_data.erase(it);
    });
    return loader;
}

std::shared_ptr<MoviesLoader> LoaderFactory::createMoviesLoader(const MoviesLoaderConfig& config,
                                                                platform::Storage* storage)
{
    if (!config.id.empty() && _movies.count(config.id))
        throw std::runtime_error("LoaderFactory error! MoviesLoader \"" + config.id + "\" already exists...");
    auto loader = std::make_shared<MoviesLoader>(config, storage);
    if (!config.id.empty())
        _movies[config.id] = loader;
    return loader;
}

void LoaderFactory::disposeDataLoader(const std::string& id)
{
    auto it = _data.find(id);
    if (it == _data.end())
        return;
    // This copy keeps the loader alive once its entry is gone, and the id is already free while
    // the loader disposes.
    std::shared_ptr<DataLoader> loader = it->second;
    _data.erase(it);
    loader->dispose();
}

void LoaderFactory::dispose()
{
    // Swapped out first: a loader's "disposed" listener must find nothing to erase.
    auto data = std::move(_data);
    auto movies = std::move(_movies);
    // A moved-from map need not be empty, so both are cleared explicitly.
    _data.clear();
    _movies.clear();
    for (auto& [id, loader] : data)
        loader->dispose();
    for (auto& [id, loader] : movies)
        loader->dispose();
}

} // namespace qv::ebook
