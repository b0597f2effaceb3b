/*
 * Keeps a loader's settings as a JSON record and checks the kind of each value when it is read,
 * not when it is stored. The getters go through find, so an explicit null counts as missing.
 * Copies get their own record, so setVars on one does not reach another.
 */
#include "components/ui/DataLoaderConfig.h"

#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

// The pointer leads into data itself, so it must not be kept across a change to the record.
const Json* find(const Json& data, const char* key)
{
    auto it = data.find(key);
    return it != data.end() && !it->is_null() ? &*it : nullptr;
}

// Only a real boolean counts: 1 or "true" reads as false.
bool flag(const Json& data, const char* key)
{
    const Json* v = find(data, key);
    return v && v->is_boolean() && v->get<bool>();
}

} // namespace

DataLoaderConfig::DataLoaderConfig(const Json& settings, Callbacks callbacks)
    : _data(std::make_unique<Json>(QVUtils::cloneObject(settings))), _callbacks(std::move(callbacks))
{
    if (!_data->is_object())
        *_data = Json::object();
}

// Declaring the copy operations suppresses the implicit moves, so even std::move copies here and
// _data is never left null.
DataLoaderConfig::DataLoaderConfig(const DataLoaderConfig& other)
    : _data(std::make_unique<Json>(*other._data)), _callbacks(other._callbacks)
{
}

DataLoaderConfig& DataLoaderConfig::operator=(const DataLoaderConfig& other)
{
    if (this != &other) {
        *_data = *other._data;
        _callbacks = other._callbacks;
    }
    return *this;
}

DataLoaderConfig::~DataLoaderConfig() = default;

Json DataLoaderConfig::id() const
{
    const Json* v = find(*_data, "id");
    return v ? *v : Json();
}

std::string DataLoaderConfig::url() const
{
    const Json* v = find(*_data, "url");
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::string DataLoaderConfig::method() const
{
    const Json* v = find(*_data, "method");
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
        return "GET";
    return v->get<std::string>();
}

Json DataLoaderConfig::vars() const
{
    const Json* v = find(*_data, "vars");
    return v && v->is_object() ? *v : Json::object();
}

// Whatever is stored is checked on reading: if it is not an object, vars() answers an empty
// record.
void DataLoaderConfig::setVars(const Json& vars)
{
    (*_data)["vars"] = QVUtils::cloneObject(vars);
}

bool DataLoaderConfig::pending() const { return flag(*_data, "pending"); }
bool DataLoaderConfig::autoDispose() const { return flag(*_data, "autoDispose"); }

} // namespace qv
