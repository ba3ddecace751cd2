#pragma once

#include <string>
#include <vector>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// The word read from a part or a rebus, or why it cannot be read.
struct DecodeResult {
  std::string word;   // upper case UTF-8
  std::string error;  // empty when the reading succeeded

  // True when the reading succeeded.
  bool Ok() const { return error.empty(); }
};

// Reads one element. A picture's name is upper-cased, then its replacements apply, then its crossed letters
// go, then the picked positions are taken, then a flipped picture is read backwards, and last the commas
// drop letters from the start and the end. A replaced or crossed letter must occur exactly once in the
// name, so that the sign has one meaning. A number reads as its name with the same signs (never flipped).
// Letters drawn above other letters read "over НА under", "over НАД under" or "under ПОД over".
DecodeResult DecodePart(const RebusPart& part);

// The Russian name of a number as the rebus rules read it (upper case), or empty for a number they do
// not know: 0 to 10, 40, 100 and 1000.
std::string NumberName(const std::string& digits);

// Reads a whole rebus: its parts in order, joined.
DecodeResult DecodeRebus(const std::vector<RebusPart>& parts);

}  // namespace rebus::content
