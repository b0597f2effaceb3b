/*
 * Maps command strings to handler functions. On first use, standard has each command group add its
 * entries to one shared table, which CommandHandler then searches for every command.
 */
#include "CommandTable.h"

#include <stdexcept>

#include "AccountCommands.h"
#include "CourseCommands.h"
#include "GradeCommands.h"
#include "GradeEditCommands.h"
#include "SettingsCommands.h"

namespace qv::courseserver {

void CommandTable::add(std::string command, Handler handler)
{
    // emplace leaves an existing entry alone and reports false, so a duplicate name fails loudly
    // and doesn't replace a handler.
    if (!_handlers.emplace(std::move(command), handler).second)
        throw std::logic_error("a command is registered twice");
}

CommandTable::Handler CommandTable::find(std::string_view command) const
{
    auto it = _handlers.find(command);
    return it == _handlers.end() ? nullptr : it->second;
}

const CommandTable& CommandTable::standard()
{
    static const CommandTable table = [] {
        CommandTable t;
        CourseCommands::registerWith(t);
        AccountCommands::registerWith(t);
        GradeCommands::registerWith(t);
        GradeEditCommands::registerWith(t);
        SettingsCommands::registerWith(t);
        return t;
    }();
    return table;
}

} // namespace qv::courseserver
