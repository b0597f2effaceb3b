#pragma once

#include <map>
#include <memory>
#include <string>

#include "components/ui/DataLoaderConfig.h"
#include "ebook/vo/MoviesLoaderConfig.h"
#include "utils/Seam.h"

namespace qv {
class DataLoader;
}

namespace qv::platform {
class Storage;
}

namespace qv::ebook {

class MoviesLoader;

// The one registry of the reader's data loaders and page-movie loaders by id,
// emptied when the reader closes so that the next reader can use the same ids.
class LoaderFactory {
    struct Token {};

public:
    explicit LoaderFactory(Token) {}
    static LoaderFactory& getInstance();
    // Disposes every loader and drops the registry; the application's end calls it.
    static void destroyInstance();

    std::shared_ptr<DataLoader> getDataLoader(const std::string& id) const;
    std::shared_ptr<MoviesLoader> getMoviesLoader(const std::string& id) const;

    // A loader with an id registers under it (an empty id does not); an id already
    // registered throws std::runtime_error and nothing is created. A data loader
    // leaves the registry when it is disposed; a movie loader stays until dispose().
    std::shared_ptr<DataLoader> createDataLoader(const DataLoaderConfig& config);
    std::shared_ptr<MoviesLoader> createMoviesLoader(const MoviesLoaderConfig& config,
                                                     platform::Storage* storage = nullptr);

    void disposeDataLoader(const std::string& id);
    // Disposes every registered loader and starts empty.
    void dispose();

private:
    std::map<std::string, std::shared_ptr<DataLoader>> _data;
    std::map<std::string, std::shared_ptr<MoviesLoader>> _movies;
};

// The registry the reader's root hands its data service: the module lends the
// instance, whose end empties the seam.
Seam<LoaderFactory>& loaderRegistry();

} // namespace qv::ebook
