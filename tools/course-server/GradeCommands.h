#pragma once

namespace qv::courseserver {

class CommandTable;

// The commands of grades, answers, views, sketches and Bonus Rounds.
class GradeCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
