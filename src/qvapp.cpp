// Anchor of the qvapp library; the system's code lives in the folders beside this file.
namespace qv {
// A symbol of the library, so external: a const alone would be file-local and unused.
extern const char* const kProgramName;
const char* const kProgramName = "orvessa";
}
