#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace qv {

class RoadContext;

// What a test builds in place of one of the controller's roads, by the type
// the controller holds it as; the controller builds its own for every other.
class RoadFactory {
public:
    template <typename Road>
    using Maker = std::function<std::shared_ptr<Road>(RoadContext&)>;

    template <typename Road>
    void replace(Maker<Road> make)
    {
        _makers[std::type_index(typeid(Road))] = std::move(make);
    }

    // The test's road, or none.
    template <typename Road>
    std::shared_ptr<Road> make(RoadContext& roads) const
    {
        auto it = _makers.find(std::type_index(typeid(Road)));
        if (it == _makers.end())
            return nullptr;
        return std::any_cast<const Maker<Road>&>(it->second)(roads);
    }

private:
    std::map<std::type_index, std::any> _makers;
};

} // namespace qv
