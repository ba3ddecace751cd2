#pragma once

#include <string>

#include "platform/http_response.h"

namespace platform {

// Decodes a PNG or JPEG reply body into RGBA pixels; false when the bytes are not a picture.
bool DecodeImageReply(const std::string& bytes, HttpImage& image);

}  // namespace platform
