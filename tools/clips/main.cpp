// Writes the package's generated files: the design clips of package/clips/
// and the pictures drawn in code. Usage: make-clips <package folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ClipFiles.h"

// Returns 0 when everything was written, 1 when at least one file failed and 2 for wrong
// arguments. A failed file is counted and the loop goes on with the next.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-clips <package folder>\n";
        return 2;
    }
    const std::filesystem::path package = argv[1];
    int failures = 0;
    for (const auto& file : qv::clips::clipFiles()) {
        // A new writer for each file, so that no clip of one file ends up in the next.
        qv::platform::MovieWriter writer;
        file.build(writer);
        // Checked before the file is opened: opening truncates it, so clips with a problem leave
        // the file already there untouched.
        if (auto problem = writer.check(file.fileName); !problem.empty()) {
            std::cerr << problem << "\n";
            ++failures;
            continue;
        }
        const auto path = package / "clips" / file.fileName;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << writer.toText(true) << "\n";
        if (!out) {
            std::cerr << path << ": cannot be written\n";
            ++failures;
            continue;
        }
        std::cout << "wrote " << path.string() << "\n";
    }
    for (const auto& files : qv::clips::packageFiles()) {
        std::string error;
        if (!files.write(package, error)) {
            std::cerr << files.name << ": " << error << "\n";
            ++failures;
            continue;
        }
        std::cout << "wrote " << files.name << "\n";
    }
    return failures == 0 ? 0 : 1;
}
