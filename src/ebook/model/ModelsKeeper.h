#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::ebook {

class ContentModel;
class EBookModel;
class EBookService;
class EBookSoundsModel;
class IndicesModel;
class ReaderModel;

// The six objects of the reader's model side, filled once; through it the
// models, the data service and the controller reach one another.
class ModelsKeeper {
public:
    struct Entry {
        std::string name;
        std::function<void()> dispose;
    };

    // Later calls change nothing.
    void init(std::shared_ptr<EBookModel> app, std::shared_ptr<EBookService> service,
              std::shared_ptr<ContentModel> content, std::shared_ptr<ReaderModel> reader,
              std::shared_ptr<IndicesModel> indices, std::shared_ptr<EBookSoundsModel> sounds);

    EBookModel* getAppModel() const { return _app.get(); }
    EBookService* getAppService() const { return _service.get(); }
    ContentModel* getContentModel() const { return _content.get(); }
    IndicesModel* getIndicesModel() const { return _indices.get(); }
    ReaderModel* getReaderModel() const { return _reader.get(); }
    EBookSoundsModel* getSoundsModel() const { return _sounds.get(); }
    std::shared_ptr<EBookModel> appModel() const { return _app; }
    std::shared_ptr<ReaderModel> readerModel() const { return _reader; }
    std::shared_ptr<ContentModel> contentModel() const { return _content; }
    std::shared_ptr<IndicesModel> indicesModel() const { return _indices; }
    std::shared_ptr<EBookSoundsModel> soundsModel() const { return _sounds; }

    // Contents, indices, reader, service, sounds, state model: the order of disposal.
    std::vector<Entry> getAll() const;

private:
    bool _filled = false;
    std::shared_ptr<EBookModel> _app;
    std::shared_ptr<EBookService> _service;
    std::shared_ptr<ContentModel> _content;
    std::shared_ptr<ReaderModel> _reader;
    std::shared_ptr<IndicesModel> _indices;
    std::shared_ptr<EBookSoundsModel> _sounds;
};

} // namespace qv::ebook
