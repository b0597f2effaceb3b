#pragma once

namespace qv::courseserver {

class CommandTable;

// The commands of course tables, start-up checks and download priorities.
class CourseCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
