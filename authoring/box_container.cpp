/*
 * Turns box lists from the server into shared boxes, rebuses and cards, and makes a button for
 * each new box. Awake subscribes to the connection and starts the login; the list then arrives
 * through the event. Merging goes by number at all three levels: what is already held stays as it
 * is, and what is new is added and its picture requested. Opening a box looks it up by number and
 * passes it to BoxToLoad together with the rebus button template.
 */
#include "authoring/box_container.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/box.h"
#include "authoring/box_data.h"
#include "authoring/box_to_load.h"
#include "authoring/button_look.h"
#include "authoring/post_message.h"
#include "engine/templates.h"
#include "platform/log.h"

namespace PictavoNewMode {
namespace {

// Inserts an asset among others kept in ascending order of `place`.
template <class T, class Place>
void InsertInOrder(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item, Place place) {
  // The list must already be in order. An item goes before the first larger place and after equal
  // ones: 2 put into 1, 2, 3 lands between the old 2 and the 3.
  auto at = std::upper_bound(list.begin(), list.end(), item,
                             [&](const auto& a, const auto& b) { return place(*a) < place(*b); });
  list.insert(at, std::move(item));
}

}  // namespace

void BoxContainer::Awake() {
  levelBoxes.clear();
  if (!boxData) boxData = GetComponent<BoxData>();
  PostMessage* post = postMessage.Get();
  if (!post) {
    platform::Log("The box list has no box-side connection");
    return;
  }
  // Subscribing comes before the login task starts, so a list that arrives quickly is not missed.
  subscription_ = post->OnBoxesCountReceived.Subscribe(
      [this](int count, const records::Boxes& boxes) { OnBoxesReceived(count, boxes); });
  post->StartTask(post->LoginUser());
}

void BoxContainer::OnDestroy() {
  if (PostMessage* post = postMessage.Get()) post->OnBoxesCountReceived.Unsubscribe(subscription_);
}

void BoxContainer::OnBoxesReceived(int count, const records::Boxes& boxes) {
  receivedBoxes = boxes;
  // Set before the check for an empty list, so that an answer with no boxes also counts as
  // received.
  boxListReceived = true;
  // Boxes already shown stay, and OnBoxesLoaded is not raised. The count is used for this test
  // alone; the loop below goes by the list itself.
  if (count <= 0) {
    platform::Log("no boxes");
    ShowStatus(status, "На сервере нет коробок");
    return;
  }
  std::vector<records::Box> sorted = boxes.boxes;
  // Works on a copy, so receivedBoxes keeps the server's order. Sorting first means new buttons
  // are made in ascending number.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.box < b.box; });
  // BoxData subscribes to OnBoxesLoaded in its OnEnable, so it has to be switched on before the
  // event is raised at the end; otherwise it would miss this list.
  if (BoxData* data = boxData.Get()) data->SetEnabled(true);

  for (const records::Box& received : sorted) {
    if (received.box < 1) {
      platform::Logf("A box numbered {} is left out", received.box);
      continue;
    }
    // A list fetched again fills the boxes already shown rather than doubling them.
    BoxRef box = FindBox(received.box);
    if (!box) {
      box = std::make_shared<BoxSO>();
      box->name = fmt::format("box {0} SO", received.box);
      box->boxNumber = received.box;
      levelBoxes.push_back(box);
      AddBoxButton(*box, false);
    }
    FillBox(*box, received);
  }
  // New boxes were appended above and may follow higher numbers: holding 1, 2, 5 and receiving 3
  // gives 1, 2, 5, 3, which becomes 1, 2, 3, 5 here.
  std::stable_sort(levelBoxes.begin(), levelBoxes.end(),
                   [](const BoxRef& a, const BoxRef& b) { return a->boxNumber < b->boxNumber; });
  OnBoxesLoaded.Invoke(BoxButtons());
}

void BoxContainer::FillBox(BoxSO& box, const records::Box& received) {
  PostMessage* post = postMessage.Get();
  std::vector<records::ReceivedRebus> rebuses = received.rebuses;
  std::stable_sort(rebuses.begin(), rebuses.end(),
                   [](const auto& a, const auto& b) { return a.inBoxOrder < b.inBoxOrder; });
  for (const records::ReceivedRebus& rebus : rebuses) {
    // A rebus is recognised by its order in the box, not by its word, so one already held keeps
    // its answer and preview and can gain only cards.
    auto known = std::find_if(box.levelsInBox.begin(), box.levelsInBox.end(),
                              [&](const LevelRef& level) { return level->inBoxOrder == rebus.inBoxOrder; });
    LevelRef level;
    if (known != box.levelsInBox.end()) {
      level = *known;
    } else {
      level = std::make_shared<LevelSO>();
      level->name = fmt::format("rebus {0} SO", rebus.inBoxOrder);
      level->inBoxOrder = rebus.inBoxOrder;
      level->rightAnswer = rebus.word;
      InsertInOrder(box.levelsInBox, level, [](const LevelSO& l) { return l.inBoxOrder; });
      // The preview arrives later and is written into the shared level by the callback. Without a
      // connection or a picture name the rebus is still added, just without a preview.
      if (post && !rebus.previewPicture.empty())
        post->StartTask(post->DownloadPreviewImage(
            rebus.previewPicture, level,
            [](Picture picture, const LevelRef& to) { to->levelPreviewImage = std::move(picture); }));
    }
    std::vector<records::Card> cards = rebus.cards;
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a.cardOrder < b.cardOrder; });
    for (const records::Card& received : cards) {
      // Cards added in this same loop are checked too, so if an order is sent twice, the first one
      // received wins.
      const bool knownCard = std::any_of(level->cards.begin(), level->cards.end(), [&](const CardRef& card) {
        return card->cardOrder == received.cardOrder;
      });
      if (knownCard) continue;
      auto card = std::make_shared<CardSO>();
      card->name = fmt::format("card {0} SO", received.cardOrder);
      card->cardOrder = received.cardOrder;
      InsertInOrder(level->cards, card, [](const CardSO& c) { return c.cardOrder; });
      if (post)
        post->StartTask(post->DownloadCardImage(
            received.picture, card,
            [](Picture picture, const CardRef& to) { to->cardSprite = std::move(picture); }));
    }
  }
}

void BoxContainer::OpenBox(int boxNumber) {
  // Found by number, so a list with a gap in its numbers opens the right box rather than none.
  BoxRef box = FindBox(boxNumber);
  if (!box) {
    platform::Logf("Box {} is not in the list", boxNumber);
    return;
  }
  if (BoxToLoad* view = boxToLoad.Get()) view->OpenBox(std::move(box), levelDefault);
}

BoxRef BoxContainer::FindBox(int boxNumber) const {
  for (const BoxRef& box : levelBoxes)
    if (box->boxNumber == boxNumber) return box;
  return nullptr;
}

// Makes the button only; adding the box to levelBoxes is left to the caller.
Box* BoxContainer::AddBoxButton(const BoxSO& box, bool isNew) {
  engine::GameObject* button = engine::Instantiate(boxDefault, &gameObject());
  if (!button) return nullptr;
  button->SetName(std::string(isNew ? "New_Box_" : "Box_") + std::to_string(box.boxNumber));
  SetSpriteIfNone(*button, boxDefaultSprite);
  // A template may already carry a Box component; it is reused, so that one click does not open
  // the box twice.
  Box* component = button->GetComponent<Box>();
  if (!component) component = button->AddComponent<Box>();
  component->boxNumber = box.boxNumber;
  component->container = this;
  return component;
}

std::vector<Box*> BoxContainer::BoxButtons() const {
  std::vector<Box*> out;
  for (const auto& child : gameObject().children())
    if (!child->destroyPending())
      if (Box* box = child->GetComponent<Box>()) out.push_back(box);
  return out;
}

}  // namespace PictavoNewMode
