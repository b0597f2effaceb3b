/*
 * Moves its by-value arguments into the record; the loader stays shared with whoever else holds
 * it.
 */
#include "ebook/vo/MoviesLoaderInfo.h"

#include <utility>

namespace qv::ebook {

MoviesLoaderInfo::MoviesLoaderInfo(std::string id, std::string title, std::shared_ptr<MoviesLoader> loader,
                                   std::vector<Chapter> chapters)
    : _id(std::move(id)), _title(std::move(title)), _loader(std::move(loader)), _chapters(std::move(chapters))
{
}

} // namespace qv::ebook
