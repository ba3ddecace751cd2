#pragma once

// The JSON records of the authoring tool's box side; member names are the field names, case-sensitive,
// written in the order given.

#include <string>
#include <vector>

namespace PictavoNewMode::records {

// Body of the box side's login.
struct Login {
  std::string deviceId;
};
template <class V>
void Fields(Login& r, V& v) {
  v("deviceId", r.deviceId);
}

// One card of a rebus in the box list.
struct Card {
  std::string picture;  // absolute address of the card picture
  int cardOrder = 0;    // place in the rebus, from 1
};
template <class V>
void Fields(Card& r, V& v) {
  v("picture", r.picture);
  v("cardOrder", r.cardOrder);
}

// One rebus of a box in the box list.
struct ReceivedRebus {
  int inBoxOrder = 0;          // place in the box, from 1
  std::string word;            // the answer
  std::string previewPicture;  // absolute address of the preview picture; may be empty
  std::vector<Card> cards;
};
template <class V>
void Fields(ReceivedRebus& r, V& v) {
  v("inBoxOrder", r.inBoxOrder);
  v("word", r.word);
  v("previewPicture", r.previewPicture);
  v("cards", r.cards);
}

// One box of the box list.
struct Box {
  int box = 0;  // the box number, from 1
  std::vector<ReceivedRebus> rebuses;
};
template <class V>
void Fields(Box& r, V& v) {
  v("box", r.box);
  v("rebuses", r.rebuses);
}

// Reply of the box list: every box with its rebuses and cards.
struct Boxes {
  std::vector<Box> boxes;
};
template <class V>
void Fields(Boxes& r, V& v) {
  v("boxes", r.boxes);
}

// Body of a new box.
struct NewBox {
  int boxOrder = 0;
};
template <class V>
void Fields(NewBox& r, V& v) {
  v("boxOrder", r.boxOrder);
}

// Body of a new rebus.
struct NewRebus {
  int boxOrder = 0;
  int inBoxOrder = 0;
  std::string word;
};
template <class V>
void Fields(NewRebus& r, V& v) {
  v("boxOrder", r.boxOrder);
  v("inBoxOrder", r.inBoxOrder);
  v("word", r.word);
}

// The members of a card upload, sent as a multipart form (CardForm) rather than JSON.
struct NewCard {
  std::string picture;  // PNG bytes of the card picture
  int box = 0;
  int inBoxOrder = 0;
  int cardOrder = 0;
};

}  // namespace PictavoNewMode::records
