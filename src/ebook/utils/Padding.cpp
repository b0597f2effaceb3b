/*
 * Writes the four distances as one line of text, using the stream's default number format.
 */
#include "ebook/utils/Padding.h"

#include <sstream>

namespace qv::ebook {

std::string Padding::toString() const
{
    std::ostringstream s;
    s << "[Padding top=" << _top << " right=" << _right << " bottom=" << _bottom << " left=" << _left << "]";
    return s.str();
}

} // namespace qv::ebook
