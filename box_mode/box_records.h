#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PictavoNewModeUserPlaymode {

// Reply of "/multi-card-rebuses/boxes-count".
struct BoxCount {
  int boxes = 0;
};

// A rebus entry of a box record (`DownloadBoxes::Rebus`).
struct PreviewRebus {
  int inBoxOrder = 0;
  std::string preview;  // absolute address of the preview picture
  std::string done;     // the server's solved mark; not read
};

// Reply of "/multi-card-rebuses/{n}".
struct BoxPreview {
  int boxOrder = 0;
  std::vector<PreviewRebus> rebuses;
};

// A card of a rebus record (`DownloadLevels::Card`).
struct Card {
  std::string picture;  // absolute address of the card picture
  int cardOrder = 0;
};

// The rebus itself in a rebus record.
struct ReceivedRebus {
  int inBoxOrder = 0;
  std::vector<std::string> words;
  std::string previewPicture;  // not used: the preview comes from the box record
  std::vector<Card> cards;
};

// Reply of "/multi-card-rebuses/{n}/{k}" (`DownloadLevels::Rebus`).
struct RebusRecord {
  bool done = false;
  ReceivedRebus rebus;
};

template <class V>
void Fields(BoxCount& r, V& v) {
  v("boxes", r.boxes);
}
template <class V>
void Fields(PreviewRebus& r, V& v) {
  v("inBoxOrder", r.inBoxOrder);
  v("preview", r.preview);
  v("done", r.done);
}
template <class V>
void Fields(BoxPreview& r, V& v) {
  v("boxOrder", r.boxOrder);
  v("rebuses", r.rebuses);
}
template <class V>
void Fields(Card& r, V& v) {
  v("picture", r.picture);
  v("cardOrder", r.cardOrder);
}
template <class V>
void Fields(ReceivedRebus& r, V& v) {
  v("inBoxOrder", r.inBoxOrder);
  v("words", r.words);
  v("previewPicture", r.previewPicture);
  v("cards", r.cards);
}
template <class V>
void Fields(RebusRecord& r, V& v) {
  v("done", r.done);
  v("rebus", r.rebus);
}

// Each reads a reply body as its record, false when the body is not that record: not a JSON object, or an
// object without the members the box mode depends on (an integer "boxes"; an array "rebuses"; an object
// "rebus" with the arrays "words" and "cards").
bool ReadBoxCount(std::string_view body, BoxCount& out);
bool ReadBoxPreview(std::string_view body, BoxPreview& out);
bool ReadRebusRecord(std::string_view body, RebusRecord& out);

}  // namespace PictavoNewModeUserPlaymode
