#pragma once

namespace qv {

class ModelServices;

// The model folder's start-up registration: the no-data fallback of every
// service seam, then the submodels the model's init makes and the report
// card. The only place the model fills its own seams.
class ModelModule {
public:
    ModelModule() = delete;
    static void registerWith(ModelServices& services);
};

} // namespace qv
