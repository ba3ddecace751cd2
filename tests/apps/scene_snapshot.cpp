/*
 * Turns the loaded scene into text lines and checks them against a stored text file. SnapshotScene
 * flattens the JSON tree of engine::DumpScene depth first, then appends the draw list of the
 * current engine. CompareWithGolden takes such lines and either rewrites the stored file or
 * returns a message that is empty on a match. Numbers are rounded and run-time addresses cut out
 * on the way, so two runs of the same scene give the same text.
 */
#include "tests/apps/scene_snapshot.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render_list.h"
#include "engine/scene_dump.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace golden {
namespace {

using Json = nlohmann::ordered_json;

// 1.23456 becomes 1.235; -0.0004 rounds to negative zero, which compares equal to 0.0 and so
// leaves as plain zero.
double Round(double value) {
  const double rounded = std::round(value * 1000.0) / 1000.0;
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

// Works in place and recurses through arrays and objects; integers, strings and booleans stay
// exact.
void RoundNumbers(Json& j) {
  if (j.is_number_float()) {
    j = Round(j.get<double>());
  } else if (j.is_structured()) {
    for (auto& item : j) RoundNumbers(item);
  }
}

// Pictures made at run time are named after their address; the dump keeps only what they are.
std::string WithoutAddresses(const std::string& line) {
  // Static, so the pattern is compiled once. "pic_0x7f3a" becomes "pic".
  static const std::regex address("_0x[0-9a-f]+");
  return std::regex_replace(line, address, "");
}

void AddObject(Json object, const std::string& parentPath, std::vector<std::string>& lines) {
  const std::string path = parentPath.empty() ? object["name"].get<std::string>()
                                              : parentPath + "/" + object["name"].get<std::string>();
  // The children leave the object before it is dumped, so a line holds the object's own fields and
  // each child gets its own line below its parent. The name goes too, as the path already ends in
  // it.
  Json children = std::move(object["children"]);
  object.erase("children");
  object.erase("name");
  RoundNumbers(object);
  lines.push_back(WithoutAddresses(path + " " + object.dump()));
  for (auto& child : children) AddObject(std::move(child), path, lines);
}

// Builds the same slash-joined path as AddObject, so a draw line can be matched with its object's
// line.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Json Numbers(std::initializer_list<double> values) {
  Json j = Json::array();
  for (double v : values) j.push_back(Round(v));
  return j;
}

void AddDrawList(std::vector<std::string>& lines) {
  const engine::RenderList list = engine::Engine::Get().BuildRenderList();
  int index = 0;
  for (const engine::DrawItem& item : list.items) {
    // Keys are printed in the order they are assigned here; reordering the assignments changes the
    // lines and no longer matches stored files.
    Json j;
    if (item.kind == engine::DrawItem::Kind::Sprite) {
      j["sprite"] = item.sprite->sprite;
      j["rect"] = Numbers({item.Min().x, item.Min().y, item.Max().x, item.Max().y});
      j["path"] = PathOf(item.sprite->gameObject());
    } else {
      j["text"] = item.text->text;
      j["fontSize"] = Round(item.text->fontSize);
      j["at"] = Numbers({item.position.x, item.position.y, item.size.x, item.size.y});
      j["path"] = PathOf(item.text->gameObject());
    }
    j["rotation"] = Round(item.rotation);
    j["color"] = Numbers({item.color.r, item.color.g, item.color.b, item.color.a});
    j["order"] = item.sortingOrder;
    // The index is part of the text, so one extra item also changes the lines of the items after
    // it.
    lines.push_back(WithoutAddresses("draw " + std::to_string(index++) + " " + j.dump()));
  }
}

std::string GoldenPath(const std::string& name) {
  const char* source = std::getenv("REBUS_SOURCE_DIR");
  return std::string(source ? source : ".") + "/tests/apps/golden_scenes/" + name + ".txt";
}

std::vector<std::string> ReadLines(const std::string& path, bool& found) {
  std::ifstream in(path);
  found = static_cast<bool>(in);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line diff by longest common subsequence, at most `limit` changed lines shown with their line numbers.
std::string Diff(const std::vector<std::string>& want, const std::vector<std::string>& got, int limit) {
  const size_t n = want.size(), m = got.size();
  // lcs[i][j] is the length of the longest common subsequence of want from i and got from j. It is
  // filled from the end, and the last row and column stay 0 as the base case.
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      lcs[i][j] = want[i] == got[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::ostringstream out;
  int shown = 0, changed = 0;
  size_t i = 0, j = 0;
  // Walks both lists from the start; on a tie the new line goes first. Want {a, b} against got {a,
  // c} prints "+ 2: c", then "- 2: b".
  while (i < n || j < m) {
    if (i < n && j < m && want[i] == got[j]) {
      ++i, ++j;
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      if (shown++ < limit) out << "+ " << j + 1 << ": " << got[j] << "\n";
      ++changed, ++j;
    } else {
      if (shown++ < limit) out << "- " << i + 1 << ": " << want[i] << "\n";
      ++changed, ++i;
    }
  }
  // With 75 changes and a limit of 60, the last line reports 15 more.
  if (changed > limit) out << "… " << changed - limit << " more changed lines\n";
  return out.str();
}

}  // namespace

std::vector<std::string> SnapshotScene() {
  std::vector<std::string> lines;
  const Json scene = engine::DumpScene();
  lines.push_back("scene " + scene["scene"].dump());
  for (Json root : scene["roots"]) AddObject(std::move(root), "", lines);
  AddDrawList(lines);
  return lines;
}

std::string CompareWithGolden(const std::string& name, const std::vector<std::string>& lines) {
  const std::string path = GoldenPath(name);
  const char* update = std::getenv("REBUS_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    // The stream does not create folders, so a missing golden_scenes folder ends in this message.
    return out ? "" : "cannot write " + path;
  }
  bool found = false;
  const std::vector<std::string> want = ReadLines(path, found);
  if (!found) return "no golden file " + path + " (run scripts/update-golden)";
  if (want == lines) return "";
  return "scene differs from " + path + " (- golden, + now):\n" + Diff(want, lines, 60);
}

}  // namespace golden
