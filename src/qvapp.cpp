// Anchor of the qvapp library; the system's code lives in the folders beside this file.
namespace qv {
const char* const kProgramName = "orvessa";
}
