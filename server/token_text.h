#pragma once

#include <string>
#include <string_view>

namespace rebus {

// The token of a box-mode login reply: the text after the first `Token":"` up to the last double quote of
// the reply ("abc" for {"accessToken":"abc"}). Empty when the reply holds no such text.
std::string ExtractToken(std::string_view reply);

}  // namespace rebus
