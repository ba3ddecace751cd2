#pragma once

#include <string>
#include <string_view>

namespace refserver {

// The text that stands in for a secret.
inline constexpr std::string_view kMasked = "***";

// Whether a header, field or member name names a secret (passwords, tokens, client secrets, codes).
bool IsSecretName(std::string_view name);
// A header value fit for a log: secrets masked ("Authorization: Bearer ***").
std::string MaskHeaderValue(std::string_view name, std::string_view value);
// A request body fit for a log: secret members of JSON and fields of forms masked (and members named
// `alsoSecret`, when given); other texts kept when they are UTF-8, otherwise replaced by their size; long
// texts cut.
std::string MaskBody(std::string_view body, std::string_view contentType, std::string_view alsoSecret = {});
// A query string or form with secret parameters masked; the text unchanged when it names none.
std::string MaskQuery(std::string_view query);

}  // namespace refserver
