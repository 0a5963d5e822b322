/*
 * Formats one line of the printed call chain.
 */
#include "errors/call_chain.h"

namespace errors {

// A name of blanks alone shrinks to nothing, leaving two blanks before the bracket.
ChainLine called_from(std::string_view name, uint16_t line) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  ChainLine text("Called from ");
  text.append(name).append(" [").append_number(line).append(']');
  return text;
}

}  // namespace errors
