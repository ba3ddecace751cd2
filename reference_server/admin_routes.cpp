/*
 * Turns administrators' HTTP requests into changes of the box catalogue and the daily rebus, and
 * answers with JSON records. Requests pass the token check in ForAdmin or UploadForAdmin; JSON
 * bodies then go to CreateBox and CreateRebus, and multipart forms go through ReadParts to
 * CreateCard and CreateDaily. Helpers that return none have already sent the error reply, so their
 * callers just return. Both uploads write the picture after the other fields have been checked and
 * before the record that names it, so a refused field leaves no file behind and no record names a
 * file still to be written.
 */
#include "reference_server/admin_routes.h"

#include <httplib.h>

#include <map>
#include <set>

#include "reference_server/civil_date.h"
#include "reference_server/error_reply.h"
#include "reference_server/picture_check.h"
#include "reference_server/route_helpers.h"
#include "reference_server/russian_word.h"
#include "reference_server/server_context.h"
#include "reference_server/uploaded_pictures.h"

namespace refserver {

namespace {

namespace fs = std::filesystem;

using Json = nlohmann::ordered_json;

// Counted in bytes, not letters: a Russian letter takes two bytes in UTF-8, so 256 bytes hold 128
// of them.
constexpr size_t kMaxFieldBytes = 256;
constexpr int kMaxCoinsReward = 100000;

Json CardRecord(const ServerContext& ctx, const BoxCard& card) {
  Json record;
  record["picture"] = PictureUrl(ctx, card.picture);
  record["cardOrder"] = card.card;
  return record;
}

Json RebusRecord(const ServerContext& ctx, const BoxRebus& rebus) {
  // Starts as an array so that a rebus without cards is sent as [] and not as null.
  Json cards = Json::array();
  for (const BoxCard& card : rebus.cards) cards.push_back(CardRecord(ctx, card));
  std::string preview = BoxCatalog::PreviewOf(rebus);
  Json record;
  record["inBoxOrder"] = rebus.rebus;
  // The word list can be empty, because stored text that does not parse loads as no words, and
  // front() on an empty vector is undefined.
  record["word"] = rebus.words.empty() ? std::string() : rebus.words.front();
  record["previewPicture"] = preview.empty() ? std::string() : PictureUrl(ctx, preview);
  record["cards"] = cards;
  return record;
}

Json BoxRecord(const ServerContext& ctx, const Box& box) {
  Json rebuses = Json::array();
  for (const BoxRebus& rebus : box.rebuses) rebuses.push_back(RebusRecord(ctx, rebus));
  Json record;
  record["box"] = box.box;
  record["rebuses"] = rebuses;
  return record;
}

// Shared by catalogue refusals and ReadParts, which supply only a status and a message; the title
// follows from the status.
void SendRefusal(httplib::Response& res, const CatalogRefusal& refusal) {
  SendError(res, refusal.status, StatusTitle(refusal.status), refusal.message);
}

// An integer member of a JSON body; otherwise a 400 error record and none.
std::optional<int> IntMember(const Json& body, const char* name, httplib::Response& res) {
  auto it = body.find(name);
  // JSON 3.0 and "3" are refused, since the parser keeps them as a float and a string. The value
  // is compared as 64 bits, because a cast to int first would hide that it does not fit.
  if (it == body.end() || !it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
      it->get<int64_t>() > INT32_MAX) {
    SendError(res, 400, StatusTitle(400), std::string("\"") + name + "\" must be a whole number");
    return std::nullopt;
  }
  return static_cast<int>(it->get<int64_t>());
}

void ListBoxes(ServerContext& ctx, httplib::Response& res) {
  Json boxes = Json::array();
  // All() returns a copy, so the catalogue's lock is not held while the records are built.
  for (const Box& box : ctx.boxes.All()) boxes.push_back(BoxRecord(ctx, box));
  Json record;
  record["boxes"] = boxes;
  SendRecord(res, record);
}

void CreateBox(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto body = ReadJsonObject(req, res);
  if (!body) return;
  auto box = IntMember(*body, "boxOrder", res);
  if (!box) return;
  if (auto refusal = ctx.boxes.AddBox(*box)) return SendRefusal(res, *refusal);
  // Built from the request without reading the catalogue again: a box just added has no rebuses
  // and is marked as uploaded.
  SendRecord(res, BoxRecord(ctx, Box{*box, {}, true}), 201);
}

void CreateRebus(ServerContext& ctx, const httplib::Request& req, httplib::Response& res) {
  auto body = ReadJsonObject(req, res);
  if (!body) return;
  auto box = IntMember(*body, "boxOrder", res);
  if (!box) return;
  auto rebus = IntMember(*body, "inBoxOrder", res);
  if (!rebus) return;
  auto word = body->find("word");
  // A missing or non-string word ends in the same reply as one that RussianWord turns down. The
  // type test has to come first, because get<std::string>() throws on other types.
  auto normal =
      word != body->end() && word->is_string() ? RussianWord(word->get<std::string>()) : std::nullopt;
  if (!normal) {
    SendError(res, 400, StatusTitle(400),
              "\"word\" must be one word of Russian letters, at most " + std::to_string(kMaxWordLetters));
    return;
  }
  // The catalogue and the reply both take the form RussianWord returned, so the client sees the
  // word as it was stored.
  if (auto refusal = ctx.boxes.AddRebus(*box, *rebus, *normal)) return SendRefusal(res, *refusal);
  SendRecord(res, RebusRecord(ctx, BoxRebus{*rebus, {*normal}, {}, {}, {}, true}), 201);
}

// The parts of a multipart form: a picture of up to kMaxPictureBytes and text fields of up to
// kMaxFieldBytes; a refusal when a part is too large, named twice, or the body is not such a form.
struct FormParts {
  // Part contents by part name. They may be incomplete when a refusal is set, so callers test the
  // refusal first.
  std::map<std::string, std::string> fields;
  std::optional<CatalogRefusal> refusal;
};

FormParts ReadParts(const httplib::Request& req, const httplib::ContentReader& reader) {
  FormParts parts;
  if (!req.is_multipart_form_data()) {
    parts.refusal = CatalogRefusal{415, "The body must be a multipart form"};
    return parts;
  }
  std::string current;
  std::set<std::string> seen;
  // The first callback runs when a part starts, the second for each piece of its content, so
  // `current` carries the part's name from one to the other. Returning false from either stops the
  // reading.
  bool read = reader(
      [&](const httplib::MultipartFormData& part) {
        current = part.name;
        if (!seen.insert(current).second) {
          parts.refusal = CatalogRefusal{400, "The form names \"" + current + "\" twice"};
          return false;
        }
        // Creates the entry even if no content follows, so an empty part can be told from a
        // missing one.
        parts.fields[current];
        return true;
      },
      [&](const char* data, size_t length) {
        std::string& content = parts.fields[current];
        size_t limit = current == "picture" ? kMaxPictureBytes : kMaxFieldBytes;
        // Tested before the append, so a part is never buffered beyond its limit: with 200 bytes
        // held, a piece of 100 would make 300, over 256, and is refused with 413.
        if (content.size() + length > limit) {
          parts.refusal =
              CatalogRefusal{413, current == "picture" ? "The picture is larger than 4 MiB"
                                                       : "The field \"" + current + "\" is too long"};
          return false;
        }
        content.append(data, length);
        return true;
      });
  // A callback that stopped the reading has set its own refusal, which must not be replaced by
  // this general one.
  if (!read && !parts.refusal) parts.refusal = CatalogRefusal{400, "The multipart form could not be read"};
  return parts;
}

// A decimal field of the form within [low, high]; a refusal otherwise.
std::optional<int> NumberField(const FormParts& parts, const std::string& name, int low, int high,
                               httplib::Response& res) {
  auto it = parts.fields.find(name);
  // A missing field and an unreadable or out-of-range one get the same reply, which names the
  // accepted range.
  auto value = it != parts.fields.end() ? ReadNumber(it->second, low, high) : std::nullopt;
  if (!value)
    SendError(
        res, 400, StatusTitle(400),
        "\"" + name + "\" must be a number from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// The checked picture of a form, stored under a name the server chooses; none (with a reply) otherwise.
std::optional<std::string> StorePicture(ServerContext& ctx, const FormParts& parts, std::string_view kind,
                                        httplib::Response& res) {
  // Uses find and not [], so a form without the part gets its own message, while an empty part
  // goes on to CheckPicture.
  auto it = parts.fields.find("picture");
  if (it == parts.fields.end()) {
    SendError(res, 400, StatusTitle(400), "The form needs a file \"picture\"");
    return std::nullopt;
  }
  PictureCheck check = CheckPicture(it->second);
  if (!check.ok) {
    SendError(res, 400, StatusTitle(400), check.problem);
    return std::nullopt;
  }
  // The extension comes from the check of the content; the file name sent with the form is not
  // used.
  auto name = StoreUploadedPicture(ctx.filesDir, kind, it->second, check.extension);
  if (!name) SendError(res, 500, StatusTitle(500), "The picture could not be stored");
  return name;
}

void CreateCard(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& reader) {
  FormParts parts = ReadParts(req, reader);
  if (parts.refusal) return SendRefusal(res, *parts.refusal);
  auto box = NumberField(parts, "box", 1, kMaxBoxes, res);
  if (!box) return;
  auto rebus = NumberField(parts, "inBoxOrder", 1, kMaxRebusesInBox, res);
  if (!rebus) return;
  auto card = NumberField(parts, "cardOrder", 1, kMaxCardsInRebus, res);
  if (!card) return;
  // Asked before the picture is written, so a card that has no place costs no file.
  if (auto refusal = ctx.boxes.CanAddCard(*box, *rebus, *card)) return SendRefusal(res, *refusal);
  auto picture = StorePicture(ctx, parts, "boxes", res);
  if (!picture) return;
  // Another request may have taken the place since CanAddCard, so AddCard checks again under its
  // own lock and can still refuse.
  if (auto refusal = ctx.boxes.AddCard(*box, *rebus, *card, *picture)) {
    std::error_code ec;
    // The file just written belongs to no card now. The error_code form does not throw on a failed
    // removal, so the refusal is still sent.
    fs::remove(ctx.filesDir / "pictures" / *picture, ec);
    return SendRefusal(res, *refusal);
  }
  SendRecord(res, CardRecord(ctx, BoxCard{*card, *picture}), 201);
}

void CreateDaily(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                 const httplib::ContentReader& reader) {
  FormParts parts = ReadParts(req, reader);
  if (parts.refusal) return SendRefusal(res, *parts.refusal);
  // [] adds an empty string for a missing field, so missing and empty words are judged alike; the
  // date below works the same way.
  auto word = RussianWord(parts.fields["rebusWord"]);
  if (!word) {
    SendError(
        res, 400, StatusTitle(400),
        "\"rebusWord\" must be one word of Russian letters, at most " + std::to_string(kMaxWordLetters));
    return;
  }
  auto coins = NumberField(parts, "coinsReward", 1, kMaxCoinsReward, res);
  if (!coins) return;
  auto date = ParseDate(parts.fields["rebusDate"]);
  if (!date || *date < kFirstDailyDate) {
    SendError(res, 400, StatusTitle(400),
              "\"rebusDate\" must be a date from 2021-04-29 on, written yyyy-MM-dd");
    return;
  }
  auto picture = StorePicture(ctx, parts, "daily", res);
  if (!picture) return;
  // An id the content's ids cannot take (they have no colon); a new upload for the date replaces it.
  DailyRebus rebus{"upload:" + FormatDate(*date), *word, *picture, {}, *coins};
  if (!ctx.store.SetRebusOfDate(*date, rebus)) {
    SendError(res, 500, StatusTitle(500), "The daily rebus could not be stored");
    return;
  }
  Json record;
  record["rebusDate"] = FormatDate(*date);
  record["pictureUrl"] = PictureUrl(ctx, *picture);
  record["rebusWord"] = *word;
  record["coinsReward"] = *coins;
  record["done"] = false;
  SendRecord(res, record, 201);
}

template <typename Fn>
RouteHandler ForAdmin(ServerContext& ctx, Fn fn) {
  // The handler keeps a reference to the context, which must therefore outlive the server's
  // routes, but its own copy of `fn`.
  return Guarded([&ctx, fn](const httplib::Request& req, httplib::Response& res) {
    if (RequireAdmin(ctx, req, res)) fn(ctx, req, res);
  });
}

// An upload: the token is checked before a byte of the body is read.
template <typename Fn>
httplib::Server::HandlerWithContentReader UploadForAdmin(ServerContext& ctx, Fn fn) {
  return
      [&ctx, fn](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        // Guarded takes a handler of two arguments, so the content reader is captured instead. The
        // wrapper is made for each request and called at once, while the captured reference is
        // still valid.
        Guarded([&](const httplib::Request& r, httplib::Response& s) {
          if (RequireAdmin(ctx, r, s)) fn(ctx, r, s, reader);
        })(req, res);
      };
}

}  // namespace

void RegisterAdminRoutes(httplib::Server& server, ServerContext& ctx) {
  server.Get("/admin-panel/multi-card-rebuses",
             ForAdmin(ctx, [](ServerContext& c, const httplib::Request&, httplib::Response& res) {
               ListBoxes(c, res);
             }));
  server.Post("/admin-panel/multi-card-rebuses/boxes", ForAdmin(ctx, CreateBox));
  // CreateCard takes a content reader, so its body is still unread when the token check runs.
  server.Post("/admin-panel/multi-card-rebuses/cards", UploadForAdmin(ctx, CreateCard));
  server.Post("/admin-panel/multi-card-rebuses", ForAdmin(ctx, CreateRebus));
  server.Post("/admin-panel/rebuses/daily", UploadForAdmin(ctx, CreateDaily));
  // The uploads sent without a body reach the plain handlers.
  for (const char* upload : {"/admin-panel/multi-card-rebuses/cards", "/admin-panel/rebuses/daily"})
    server.Post(upload, ForAdmin(ctx, [](ServerContext&, const httplib::Request&, httplib::Response& res) {
                  // The same status and message as ReadParts gives for a body that is not a
                  // multipart form.
                  SendError(res, 415, StatusTitle(415), "The body must be a multipart form");
                }));
}

}  // namespace refserver
