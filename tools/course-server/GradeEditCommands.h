#pragma once

namespace qv::courseserver {

class CommandTable;

// The parent's edits of a student's grades: a mark changed or deleted, a
// lesson's grades deleted, a Bonus Round reset. Each is refused unless the
// parent named owns the enrolment and has the right to change it.
class GradeEditCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
