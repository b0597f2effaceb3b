/*
 * Takes shared ownership of the model objects in one call and builds the list by which a caller
 * disposes of them in order. The full class definitions are included because getAll calls dispose
 * on each type.
 */
#include "ebook/model/ModelsKeeper.h"

#include "ebook/model/ContentModel.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/EBookService.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ReaderModel.h"

namespace qv::ebook {

void ModelsKeeper::init(std::shared_ptr<EBookModel> app, std::shared_ptr<EBookService> service,
                        std::shared_ptr<ContentModel> content, std::shared_ptr<ReaderModel> reader,
                        std::shared_ptr<IndicesModel> indices, std::shared_ptr<EBookSoundsModel> sounds)
{
    // The flag decides, not the pointers: even a first call with null arguments shuts out later
    // ones.
    if (_filled)
        return;
    _filled = true;
    _app = std::move(app);
    _service = std::move(service);
    _content = std::move(content);
    _reader = std::move(reader);
    _indices = std::move(indices);
    _sounds = std::move(sounds);
}

std::vector<ModelsKeeper::Entry> ModelsKeeper::getAll() const
{
    std::vector<Entry> all;
    // Null objects are left out. Each closure shares ownership of its object, and nothing is
    // disposed until the caller runs it.
    auto add = [&all](const char* name, auto object) {
        if (object)
            all.push_back({name, [object] { object->dispose(); }});
    };
    add("content", _content);
    add("indices", _indices);
    add("reader", _reader);
    add("service", _service);
    add("sounds", _sounds);
    add("app", _app);
    return all;
}

} // namespace qv::ebook
