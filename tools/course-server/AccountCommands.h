#pragma once

namespace qv::courseserver {

class CommandTable;

// The commands of parent sign-in, passwords, the account reply and setting up enrolments.
class AccountCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
