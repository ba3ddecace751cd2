/*
 * Serves pictures, storage files and weekly packages, and tells the time as plain text. File
 * requests go through SendFileFrom, which checks the name, resolves it below one root folder and
 * replies with the whole file or an error record. A weekly package name is first offered to the
 * weekly set and falls back to the storage folder. Its route must be registered before the general
 * storage route, which matches the same paths.
 */
#include "reference_server/file_routes.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "reference_server/civil_date.h"
#include "reference_server/error_reply.h"
#include "reference_server/route_helpers.h"
#include "reference_server/safe_path.h"

namespace refserver {

namespace fs = std::filesystem;

namespace {

void SendFileFrom(const fs::path& root, const std::string& name, httplib::Response& res) {
  if (!IsSafeRelativeName(name)) {
    SendError(res, 400, StatusTitle(400), "The file name is not valid");
    return;
  }
  auto file = ResolveInside(root, name);
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  // A name that does not resolve inside the root and a file that cannot be opened give the same
  // 404.
  if (!file || !in) {
    SendError(res, 404, StatusTitle(404), "No such file");
    return;
  }
  // The file is read into memory as a whole before it is sent, so each request costs at least the
  // file's size.
  std::ostringstream bytes;
  bytes << in.rdbuf();
  res.status = 200;
  res.set_content(bytes.str(), std::string(ContentTypeFor(*file)));
}

}  // namespace

void RegisterFileRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Get("/pictures/(.+)", Guarded([&ctx](const httplib::Request& req, httplib::Response& res) {
               SendFileFrom(ctx.filesDir / "pictures", req.matches[1].str(), res);
             }));
  // The weekly packages, built from the weekly set; other names are files of the storage folder.
  server.Get(
      "/storage/android/w_([0-9]{1,4})_0(\\.[A-Za-z0-9]+)",
      Guarded([&ctx](const httplib::Request& req, httplib::Response& res) {
        // For "w_12_0.abc" the groups are "12" and ".abc". The second keeps its dot, so the
        // configured extension must have one too.
        auto week = ReadNumber(req.matches[1].str(), 0, 9999);
        auto package = week && req.matches[2].str() == ctx.config.packageExtension ? ctx.weekly.Package(*week)
                                                                                   : std::nullopt;
        if (!package) {
          // The fallback name keeps its subfolder: "/storage/android/w_12_0.abc" looks for
          // "android/w_12_0.abc".
          SendFileFrom(ctx.filesDir / "storage", req.path.substr(std::string_view("/storage/").size()), res);
          return;
        }
        res.status = 200;
        res.set_content(*package, "application/octet-stream");
      }));
  server.Get("/storage/(.+)", Guarded([&ctx](const httplib::Request& req, httplib::Response& res) {
               SendFileFrom(ctx.filesDir / "storage", req.matches[1].str(), res);
             }));
  // The time service: "MM/dd/yyyy HH:mm:ss", in UTC or in the zone of the query "tz" ("UTC+3").
  server.Get("/time", Guarded([&ctx](const httplib::Request& req, httplib::Response& res) {
               int offset = 0;
               if (req.has_param("tz")) {
                 // An unreadable zone is refused rather than answered in UTC, which the client
                 // could not tell from the time it asked for.
                 auto zone = ParseZoneText(req.get_param_value("tz"));
                 if (!zone) {
                   SendError(res, 400, StatusTitle(400), "\"tz\" must be written UTC+3 or UTC-5");
                   return;
                 }
                 offset = *zone;
               }
               res.set_content(FormatTimeServiceReply(ctx.clock.Now(), offset), "text/plain; charset=utf-8");
             }));
}

}  // namespace refserver
