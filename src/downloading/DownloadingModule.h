#pragma once

namespace qv {

class ModelServices;

// Fills what the model reaches of content downloading: the lesson
// priorities submodel and the database the download-status queue writes to.
class DownloadingModule {
public:
    DownloadingModule() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
