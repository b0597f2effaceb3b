#pragma once

// What the benchmarks on the course database share: a scratch folder laid
// out as the program's, a wait on a database's outcome events, and a table
// as the server sends it.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data/TableData.h"
#include "model/sqlite/Database.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"

namespace benchkit {

// A temporary folder with an empty package folder inside; removed at the end.
struct Folder {
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
        std::filesystem::create_directories(path / "package");
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Runs op, then the loop until the database sends success or fail; true on success.
inline bool waitForEvent(qv::platform::RunLoop& loop, qv::Database& db, std::string_view success,
    std::string_view fail, const std::function<void()>& op)
{
    bool done = false, ok = false;
    auto a = db.addEventListener(std::string(success), [&](qv::platform::Event&) { done = ok = true; });
    auto b = db.addEventListener(std::string(fail), [&](qv::platform::Event&) { done = true; });
    op();
    loop.runUntil([&] { return done; }, 600000);
    db.removeEventListener(a);
    db.removeEventListener(b);
    return ok;
}

// A "gettable" reply of the named table with these row texts, parsed.
inline qv::TableData tableOf(std::string_view name, const std::vector<std::string>& rows)
{
    qv::Json list = qv::Json::array();
    for (const auto& r : rows)
        list.push_back({{"r", r}});
    qv::TableData table;
    table.parseServerData(
        qv::Json{{"success", true}, {"data", {{"tableData", {{"TableName", name}, {"Rows", list}}}}}});
    return table;
}

} // namespace benchkit
