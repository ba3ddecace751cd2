#pragma once

// Scripts a ScriptedServer as the game server of the box mode: the login, the box count, box records that
// list their rebuses rotated (3, 1, 2 for three), rebus records that list their cards rotated the same
// way, and pictures whose size tells what they show: preview of rebus k of box b (8 + k) × (8 + b), card of
// order c of rebus k (16 + c) × (16 + k). Previews arrive last-first: rebus n at once, rebus k after k × 80
// ms.

#include <chrono>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/image.h"
#include "tests/platform/scripted_server.h"

namespace box_test {

inline std::string Png(int width, int height) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width * height * 4), 200);
  return platform::EncodePng(image);
}

// Place k (1-based) of n in the rotated order: n, 1, 2, …, n − 1.
inline int Rotated(int k, int n) {
  return k == 1 ? n : k - 1;
}

struct BoxScript {
  int boxes = 1;
  int rebuses = 3;
  int cards = 3;
};

// The numbers in a path, in order ("/pictures/c1_2_3.png" gives 1, 2, 3).
inline std::vector<int> Numbers(const std::string& path) {
  std::vector<int> out;
  for (size_t i = 0; i < path.size();) {
    if (!std::isdigit(static_cast<unsigned char>(path[i]))) {
      ++i;
      continue;
    }
    int n = 0;
    while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i]))) n = n * 10 + (path[i++] - '0');
    out.push_back(n);
  }
  return out;
}

inline void ScriptBoxServer(testing_http::ScriptedServer& server, BoxScript s) {
  const std::string base = server.Url();
  server.Reply("POST", "/users/login", 200, R"({"accessToken":"tok"})");
  server.Reply("GET", "/multi-card-rebuses/boxes-count", 200, fmt::format(R"({{"boxes":{}}})", s.boxes));
  server.On("GET", R"(/multi-card-rebuses/(\d+))", [=](const httplib::Request& req, httplib::Response& res) {
    const int box = Numbers(req.path)[0];
    nlohmann::json record = {{"boxOrder", box}, {"rebuses", nlohmann::json::array()}};
    for (int i = 1; i <= s.rebuses; ++i) {
      const int k = Rotated(i, s.rebuses);
      record["rebuses"].push_back({{"inBoxOrder", k},
                                   {"preview", fmt::format("{}/pictures/p{}_{}.png", base, box, k)},
                                   {"done", ""}});
    }
    res.set_content(record.dump(), "application/json");
  });
  server.On(
      "GET", R"(/multi-card-rebuses/(\d+)/(\d+))", [=](const httplib::Request& req, httplib::Response& res) {
        const auto n = Numbers(req.path);
        const int box = n[0], k = n[1];
        nlohmann::json rebus = {{"inBoxOrder", k},
                                {"words", {fmt::format("слово{}", k), "ответ"}},
                                {"previewPicture", ""},
                                {"cards", nlohmann::json::array()}};
        for (int i = 1; i <= s.cards; ++i) {
          const int c = Rotated(i, s.cards);
          rebus["cards"].push_back(
              {{"picture", fmt::format("{}/pictures/c{}_{}_{}.png", base, box, k, c)}, {"cardOrder", c}});
        }
        res.set_content(nlohmann::json{{"done", false}, {"rebus", rebus}}.dump(), "application/json");
      });
  server.On("GET", R"(/pictures/p(\d+)_(\d+)\.png)",
            [=](const httplib::Request& req, httplib::Response& res) {
              const auto n = Numbers(req.path);
              const int box = n[0], k = n[1];
              std::this_thread::sleep_for(std::chrono::milliseconds(80 * (k % s.rebuses)));
              res.set_content(Png(8 + k, 8 + box), "image/png");
            });
  server.On("GET", R"(/pictures/c(\d+)_(\d+)_(\d+)\.png)",
            [=](const httplib::Request& req, httplib::Response& res) {
              const auto n = Numbers(req.path);
              res.set_content(Png(16 + n[2], 16 + n[1]), "image/png");
            });
}

}  // namespace box_test
