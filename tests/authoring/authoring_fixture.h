#pragma once

// A headless engine with a data folder of its own and a scripted server for the authoring tool's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/image.h"
#include "tests/platform/scripted_server.h"
#include "tests/server/engine_fixture.h"

namespace testing_authoring {

// Credentials of the tests (the masking of every one of them is checked).
inline constexpr const char* kCode = "507319";
inline constexpr const char* kUser = "editor-nina";
inline constexpr const char* kPassword = "s3cret-pass-9";

class AuthoringFixture : public testing_server::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    static int run = 0;
    dir = std::filesystem::temp_directory_path() /
          ("rebus-authoring-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::create_directories(dir / "data");
    platform::SetDataDir((dir / "data").string());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(dir);
  }

  // Requests that reached the scripted server for a method and path.
  std::vector<testing_http::SeenRequest> RequestsTo(const std::string& method, const std::string& path) {
    std::vector<testing_http::SeenRequest> out;
    for (auto& request : scripted.Requests())
      if (request.method == method && request.path == path) out.push_back(request);
    return out;
  }

  // Every captured log line holds none of the texts.
  void ExpectLogHoldsNone(const std::vector<std::string>& secrets) {
    for (const auto& line : Log())
      for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

  std::filesystem::path dir;
  testing_http::ScriptedServer scripted;
};

// A picture of one colour.
inline platform::Image SolidImage(int width, int height, std::uint8_t red = 200) {
  platform::Image image{width, height, {}};
  image.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = red;
    image.pixels[i + 1] = 40;
    image.pixels[i + 2] = 90;
    image.pixels[i + 3] = 255;
  }
  return image;
}

// The names of a multipart request's parts in the order sent.
inline std::vector<std::string> PartNames(const testing_http::SeenRequest& request) {
  std::vector<std::string> names;
  for (const auto& part : request.parts) names.push_back(part.name);
  return names;
}

}  // namespace testing_authoring
