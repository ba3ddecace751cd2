#pragma once

#include <string>
#include <string_view>

namespace httplib {
struct Response;
}

namespace refserver {

// Sets an error record {"title": ..., "message": ...} as the JSON body with the given status.
void SendError(httplib::Response& res, int status, std::string_view title, std::string_view message);
// The text of an error record {"title": ..., "message": ...}.
std::string ErrorRecordText(std::string_view title, std::string_view message);
// The standard reason text of a status ("Not Found").
std::string_view StatusTitle(int status);

}  // namespace refserver
