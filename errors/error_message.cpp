/*
 * Builds an error's one-line text from left to right, testing each optional part before appending
 * it.
 */
#include "errors/error_message.h"

namespace errors {

errors::ErrorText ERRORMESSA(const errors::ErrorRecord& e) {
  errors::ErrorText text(e.severity > errors::kWarning ? "Error! " : "Warning! ");
  text.append(e.subsystem ? *e.subsystem : "???");
  text.append('/');
  if (e.subcode)
    text.append_number(*e.subcode);
  else
    text.append("???");
  if (e.description) text.append("  ").append(*e.description);
  // A file name hides the operation: an open record from file_error ends in "Open error: " and the
  // name.
  if (!e.file_name.empty())
    text.append(": ").append(e.file_name);
  else if (!e.operation.empty())
    text.append(": ").append(e.operation);
  return text;
}

}  // namespace errors
