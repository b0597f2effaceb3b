#pragma once

namespace qv::courseserver {

class CommandTable;

// The commands of grades, answers, views, sketches, Bonus Rounds and the parent's edits of them.
class GradeCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
