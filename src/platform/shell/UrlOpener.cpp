#include "platform/shell/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <thread>

extern char** environ;

namespace qv::platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool UrlOpener::isAllowed(std::string_view url)
{
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // A host must follow; spaces and control characters have no place in an
    // address and could confuse the opener's own parsing.
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#')
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool UrlOpener::open(const std::string& url)
{
    if (!isAllowed(url))
        return false;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "could not start the desktop's opener\n");
        return false;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace qv::platform
