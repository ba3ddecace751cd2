#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refserver {

// Name/value pairs of a URL-encoded form, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Decodes "%XX" escapes and "+" as blank.
std::string UrlDecode(std::string_view text);
// Encodes a text for a form or query (unreserved characters kept).
std::string UrlEncode(std::string_view text);
// Reads "a=1&b=2" into fields (URL-decoded).
FormFields ParseForm(std::string_view body);
// Writes fields as "a=1&b=2" (URL-encoded).
std::string WriteForm(const FormFields& fields);
// The value of the first field with the name, or empty.
std::string FormValue(const FormFields& fields, std::string_view name);

}  // namespace refserver
