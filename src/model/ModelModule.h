#pragma once

namespace qv {

class ModelServices;

// The model folder's start-up registration: the no-data fallback of every
// service seam, the gateway's and the debug log's view of the model alive,
// then the submodels the model's init makes and the report card. The only
// place the model folder fills seams.
class ModelModule {
public:
    ModelModule() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
