#pragma once

namespace qv::courseserver {

class CommandTable;

// The commands of preferences, logs and developer actions.
class SettingsCommands {
public:
    static void registerWith(CommandTable& table);
};

} // namespace qv::courseserver
