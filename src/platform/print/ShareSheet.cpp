/*
 * Finds the user's documents folder, saves bytes there under a name not yet taken, and starts the
 * desktop's viewer on a file. Saving checks the name, creates the folder and leaves the writing to
 * PdfWriter::writeNewFile; open is a separate step that takes a path. The viewer's name is one
 * string shared by the whole process without a lock, so setViewer must not run while another
 * thread is in open.
 */
#include "platform/print/ShareSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/print/PdfWriter.h"

extern char** environ;

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

std::string& viewer()
{
    static std::string program = "xdg-open";
    return program;
}

// $HOME, else the account's own home; "" when neither is known (never a
// shared temporary folder, where others could put a link in its place).
std::string home()
{
    if (const char* h = std::getenv("HOME"); h && *h == '/')
        return h;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account also returns 0, with found left null, so both are tested. pw_dir points
    // into buffer and is copied into the returned string before buffer goes.
    if (getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in ~/.config/user-dirs.dirs.
std::string fromUserDirs()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // With XDG_CONFIG_HOME set the file can be read without a home; one is then needed only for a
    // value that starts with $HOME.
    if (!(config && *config) && home().empty())
        return {};
    const fs::path file = fs::path(config && *config ? config : home() + "/.config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, "$HOME/Papers" has lost its quotes by now and becomes /home/u/Papers.
        // A value that is still not absolute is passed over and the search goes on.
        if (value.rfind("$HOME", 0) == 0) {
            if (home().empty())
                return {};
            value = home() + value.substr(5);
        }
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

bool plainName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 200)
        return false;
    // Unsigned, because UTF-8 bytes above 0x7f would be negative in a signed char and fail the
    // test against 0x20.
    for (unsigned char c : name)
        if (c == '/' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

} // namespace

std::string ShareSheet::documentsFolder()
{
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d == '/')
        return d;
    if (auto dirs = fromUserDirs(); !dirs.empty())
        return dirs;
    const std::string h = home();
    return h.empty() ? std::string() : h + "/Documents";
}

std::string ShareSheet::saveBytesToDocuments(const std::string& bytes, const std::string& name, std::string& error)
{
    // Joining an absolute name to the folder would discard the folder, and a slash could lead out
    // of it.
    if (!plainName(name)) {
        error = "not a plain file name";
        return {};
    }
    std::error_code ec;
    const fs::path folder = documentsFolder();
    if (folder.empty()) {
        error = "no documents folder is known (HOME is not set)";
        return {};
    }
    // The result is not looked at here: if the folder is still missing, opening the file in it
    // fails and gives the reason.
    fs::create_directories(folder, ec);
    return PdfWriter::writeNewFile(folder.string(), name, bytes, error);
}

bool ShareSheet::open(const std::string& path)
{
    std::string program = viewer();
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // Waiting reaps the viewer so that it does not stay a zombie, and the detached thread keeps
    // the caller from blocking. True therefore means started, not that the file was shown.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void ShareSheet::setViewer(std::string program) { viewer() = std::move(program); }

} // namespace qv::platform
