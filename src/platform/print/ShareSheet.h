#pragma once

#include <string>

namespace qv::platform {

// The desktop's share: a file saved in the user's documents folder and
// opened with the desktop's viewer.
class ShareSheet {
public:
    // $XDG_DOCUMENTS_DIR, else the XDG user-dirs entry, else ~/Documents;
    // "" when no home folder is known.
    static std::string documentsFolder();
    // The bytes as name (a plain file name) in the documents folder, or as
    // "NAME (2).pdf" and so on when the name is taken: a file already there
    // is never replaced. The full path, or "" with the reason in error.
    static std::string saveBytesToDocuments(const std::string& bytes, const std::string& name, std::string& error);
    // The file handed to the viewer as one argument, never through a shell.
    static bool open(const std::string& path);
    // The viewer program ("xdg-open"); tests set a harmless one.
    static void setViewer(std::string program);
};

} // namespace qv::platform
