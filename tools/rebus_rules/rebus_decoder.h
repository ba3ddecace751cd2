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

// A letter of a picture's or a number's name as its signs leave it: read, or dropped by a crossed sign or a
// comma and kept in place only to show where it stood.
struct TracedLetter {
  char32_t letter = 0;
  bool read = true;
};

// How a picture or a number is read: the letters after its last sign, in reading order, with the dropped
// ones still in place; or why it cannot be read.
struct PartTrace {
  std::string name;                   // the upper-case name (СТО for 100)
  std::vector<TracedLetter> letters;  // after the last sign
  std::string error;                  // empty when the reading succeeded

  // True when the reading succeeded.
  bool Ok() const { return error.empty(); }
  // The letters read, joined.
  std::string Word() const;
};

// Follows the signs of a picture or a number in the order of DecodePart. Picked positions count the letters
// left after the crossed ones and make a new word of all-read letters; commas drop read letters only.
PartTrace TracePart(const RebusPart& part);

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
