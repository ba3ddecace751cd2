/*
 * Converts between URL-encoded form text and an ordered list of name/value pairs. ParseForm splits
 * first and decodes each part afterwards, so an escaped "&" or "=" stays inside its value.
 */
#include "reference_server/form_body.h"

#include <cctype>

namespace refserver {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A broken escape such as "%zz", or "%4" at the
      // end, keeps its percent sign as plain text.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UrlEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would index
  // outside kDigits after the shift.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 15]);
    }
  }
  return out;
}

FormFields ParseForm(std::string_view body) {
  FormFields fields;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      // Only the first "=" splits, so "a=b=c" gives "a" and "b=c".
      size_t eq = pair.find('=');
      if (eq == std::string_view::npos)
        fields.emplace_back(UrlDecode(pair), "");
      else
        fields.emplace_back(UrlDecode(pair.substr(0, eq)), UrlDecode(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return fields;
}

std::string WriteForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    out += UrlEncode(name) + "=" + UrlEncode(value);
  }
  return out;
}

std::string FormValue(const FormFields& fields, std::string_view name) {
  // With duplicate names the first wins, and a missing field looks the same as an empty one.
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return {};
}

}  // namespace refserver
