#include "box_mode/box_requests.h"

namespace PictavoNewModeUserPlaymode {

platform::HttpRequest BoxRecordRequest(const std::string& url, const std::string& accessToken,
                                       double timeout) {
  platform::HttpRequest request;
  request.url = url;
  request.headers["Authorization"] = "Bearer " + accessToken;
  request.timeoutSeconds = timeout;
  request.startAtOnce = true;  // the box's rounds wait on each other
  return request;
}

platform::HttpRequest BoxPictureRequest(const std::string& url, double timeout) {
  platform::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeout;
  request.startAtOnce = true;  // the box's rounds wait on each other
  return request;
}

}  // namespace PictavoNewModeUserPlaymode
