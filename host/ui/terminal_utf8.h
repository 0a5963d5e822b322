// UTF-8 encoding of what the writer sends.
#pragma once

#include <string>

namespace host {

// Appends `ch` as UTF-8; a value that is not a Unicode scalar becomes U+FFFD.
void append_utf8(std::string& out, char32_t ch);

}  // namespace host
