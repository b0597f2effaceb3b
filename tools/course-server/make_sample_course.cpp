// make-sample-course DIR: writes the sample course into a data folder of
// course-server: the course tables, the sample account and the content tree.
#include <iostream>

#include "SampleCourse.h"
#include "ServerStore.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

using namespace qv::courseserver;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-sample-course DIR\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    try {
        SampleCourse::writeTables(dir);
        {
            ServerStore store(dir);
            SampleCourse::writeAccount(store);
        }
#ifdef QV_CS_WITH_CONTENT
        SampleContent::write(dir / "content");
#else
        std::cerr << "make-sample-course: built without the movie area; the content files are left out\n";
#endif
    } catch (const std::exception& e) {
        std::cerr << "make-sample-course: " << e.what() << "\n";
        return 1;
    }
    std::cout << "sample course written to " << dir.string() << " (sign-in details: README.md)\n";
    return 0;
}
