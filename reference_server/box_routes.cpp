/*
 * Answers the box mode's GET requests from the box catalogue. Each handler is wrapped by
 * ForPlayer, so the player check comes before any lookup. The handlers read their numbers from the
 * matched path, take their own copy of the box from PlayerBox and build the reply from it in a
 * fixed member order.
 */
#include "reference_server/box_routes.h"

#include <httplib.h>

#include "reference_server/error_reply.h"
#include "reference_server/route_helpers.h"
#include "reference_server/server_context.h"

namespace refserver {

namespace {

// The server learns nothing of a player's box solves, so every rebus is reported unsolved.
constexpr bool kSolved = false;

void SendBox(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  // The path pattern lets any run of digits through, so the range is applied here. A refused
  // number and a box the player cannot see end in the same 404.
  auto number = ReadNumber(req.matches[1].str(), 1, kMaxBoxes);
  auto box = number ? ctx.boxes.PlayerBox(*number) : std::nullopt;
  if (!box) {
    SendError(res, 404, StatusTitle(404), "There is no box " + req.matches[1].str());
    return;
  }
  nlohmann::ordered_json rebuses = nlohmann::ordered_json::array();
  for (const BoxRebus& rebus : box->rebuses) {
    nlohmann::ordered_json entry;
    entry["inBoxOrder"] = rebus.rebus;
    entry["preview"] = PictureUrl(ctx, BoxCatalog::PreviewOf(rebus));
    entry["done"] = kSolved ? "true" : "false";  // the box record names the mark as text
    rebuses.push_back(entry);
  }
  nlohmann::ordered_json record;
  record["boxOrder"] = box->box;
  record["rebuses"] = rebuses;
  SendRecord(res, record);
}

void SendRebus(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto number = ReadNumber(req.matches[1].str(), 1, kMaxBoxes);
  auto place = ReadNumber(req.matches[2].str(), 1, kMaxRebusesInBox);
  auto box = number ? ctx.boxes.PlayerBox(*number) : std::nullopt;
  // The box is tested first because its size is read last. A place within 1 to 9 can still be past
  // the end: place 3 in a box of two rebuses gives 404.
  if (!box || !place || *place > static_cast<int>(box->rebuses.size())) {
    SendError(res, 404, StatusTitle(404),
              "There is no rebus " + req.matches[2].str() + " in box " + req.matches[1].str());
    return;
  }
  // Rebuses are numbered from 1 without gaps, so place 1 is entry 0.
  const BoxRebus& rebus = box->rebuses[*place - 1];
  nlohmann::ordered_json cards = nlohmann::ordered_json::array();
  for (const BoxCard& card : rebus.cards) {
    nlohmann::ordered_json entry;
    entry["picture"] = PictureUrl(ctx, card.picture);
    entry["cardOrder"] = card.card;
    cards.push_back(entry);
  }
  nlohmann::ordered_json inner;
  inner["inBoxOrder"] = rebus.rebus;
  inner["words"] = rebus.words;
  inner["previewPicture"] = PictureUrl(ctx, BoxCatalog::PreviewOf(rebus));
  inner["cards"] = cards;
  nlohmann::ordered_json record;
  // A JSON boolean here, unlike the text that SendBox writes for its "done".
  record["done"] = kSolved;
  record["rebus"] = inner;
  SendRecord(res, record);
}

template <typename Fn>
RouteHandler ForPlayer(ServerContext& ctx, Fn fn) {
  // ctx is held by reference and must outlive the server's routes; fn is copied into the handler.
  return Guarded([&ctx, fn](const httplib::Request& req, httplib::Response& res) {
    if (RequirePlayer(ctx, req, res)) fn(ctx, req, res);
  });
}

}  // namespace

void RegisterBoxRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Get("/multi-card-rebuses/boxes-count",
             ForPlayer(ctx, [](ServerContext& c, const httplib::Request&, httplib::Response& res) {
               nlohmann::ordered_json count;
               count["boxes"] = c.boxes.PlayerBoxCount();
               SendRecord(res, count);
             }));
  // The digit patterns cannot match "boxes-count", so the order of registration does not matter.
  server.Get("/multi-card-rebuses/([0-9]+)", ForPlayer(ctx, SendBox));
  server.Get("/multi-card-rebuses/([0-9]+)/([0-9]+)", ForPlayer(ctx, SendRebus));
}

}  // namespace refserver
