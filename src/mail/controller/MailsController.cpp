/*
 * Routes the views' actions to the two models. The constructor fills a map from action key to
 * handler; action() finds the handler, which unpacks its arguments from std::any and calls the
 * mail model, the sounds model or both. An argument that is missing or of another type never
 * throws: flags then read as false, and handlers that need an id, a key or data skip the model
 * call. After DISPOSE every action is ignored.
 */
#include "mail/controller/MailsController.h"

#include "mail/constants/ActionsKeys.h"
#include "mail/constants/UIKeys.h"
#include "mail/model/MailsModel.h"
#include "mail/model/MailsSoundsModel.h"
#include "platform/codec/Json.h"

namespace qv::mail {

namespace {

// The pointer form of any_cast gives null on a type mismatch and converts nothing, so a string
// literal passed as const char* is not found as std::string.
template <typename T>
const T* arg(const std::vector<std::any>& args, size_t i)
{
    return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

bool flagArg(const std::vector<std::any>& args, size_t i)
{
    const bool* b = arg<bool>(args, i);
    return b && *b;
}

// An id as an int or a whole double.
std::optional<int32_t> idArg(const std::vector<std::any>& args, size_t i)
{
    // Both number types are tried because any_cast matches exact types only; 12 and 12.0 both give
    // 12.
    if (const int32_t* v = arg<int32_t>(args, i))
        return *v;
    if (const double* v = arg<double>(args, i))
        return static_cast<int32_t>(*v);
    return std::nullopt;
}

} // namespace

MailsController::MailsController(std::shared_ptr<MailsModel> model, std::shared_ptr<MailsSoundsModel> sounds)
    : _model(std::move(model)), _sounds(std::move(sounds))
{
    using K = ActionsKeys;
    // Handlers hold a plain reference to the model, not a share of it; _model keeps it alive, and
    // action() adds a second hold during a call.
    auto& m = *_model;
    _handlers = {
        {std::string(K::FIRST_LAUNCH), [&m](const auto&) { m.init(); }},
        {std::string(K::APP_READY), [&m](const auto&) { m.appReady(); }},
        {std::string(K::GO_INBOX), [&m](const auto& a) { m.changeList(flagArg(a, 0)); }},
        {std::string(K::GO_ARCHIVED), [&m](const auto&) { m.changeList(true); }},
        {std::string(K::SET_DATA),
         [&m](const auto& a) {
             // The data may come as a pointer, which avoids copying it into the argument list, or
             // as a value. A null pointer fails both tests and sets nothing.
             if (const Json* const* input = arg<const Json*>(a, 0); input && *input)
                 m.setMailData(**input);
             else if (const Json* value = arg<Json>(a, 0))
                 m.setMailData(*value);
         }},
        {std::string(K::LIST_ITEM_SELECT),
         [this, &m](const auto& a) {
             // The tap sounds even when no selection was passed.
             _sounds->playSound(std::string(SoundsKeys::NAV_TAP));
             if (const ListSelectVO* selection = arg<ListSelectVO>(a, 1))
                 m.listSelect(*selection, flagArg(a, 2));
         }},
        {std::string(K::CHANGE_SORTING),
         [&m](const auto& a) {
             if (const std::string* key = arg<std::string>(a, 0))
                 m.changeSorting(*key);
         }},
        {std::string(K::NAVIGATION_TAP), [](const auto&) {}},
        {std::string(K::CLOSE_OVERLAY), [&m](const auto&) { m.closeOverlay(); }},
        {std::string(K::ARCHIVE_MESSAGE),
         [&m](const auto& a) {
             if (auto id = idArg(a, 0))
                 m.archiveRestore(true, *id);
         }},
        {std::string(K::RESTORE_MESSAGE),
         [&m](const auto& a) {
             if (auto id = idArg(a, 0))
                 m.archiveRestore(false, *id);
         }},
        {std::string(K::SHOW), [&m](const auto&) { m.show(); }},
        {std::string(K::HIDE), [&m](const auto&) { m.hide(); }},
        {std::string(K::DISPOSE),
         [this, &m](const auto&) {
             // Set first, so that an action raised while the models are being disposed is already
             // ignored.
             _disposed = true;
             m.dispose();
             _sounds->dispose();
         }},
        {std::string(K::MUTE), [this](const auto& a) { _sounds->mute(flagArg(a, 0)); }},
    };
}

void MailsController::action(std::string_view key, const std::vector<std::any>& args)
{
    if (_disposed)
        return;
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto it = _handlers.find(key);
    if (it == _handlers.end())
        return;
    // A handler may dispose the module: keep the models for the call.
    auto model = _model;
    auto sounds = _sounds;
    // The handler is copied for the same reason: the running function object must not depend on
    // the map entry.
    auto handler = it->second;
    handler(args);
}

} // namespace qv::mail
