#include "services/local_ad_screen.h"

#include <cmath>
#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "services/local_ads.h"

namespace rebus {

namespace {

constexpr char kWhite[] = "localads/white";
// Above everything the game draws, and nearest to the camera for touches.
constexpr int kOrder = 32000;
constexpr float kDepth = -90.f;
constexpr engine::Vec2 kScreen{7.2f, 12.8f};

void EnsureWhite() {
  engine::Assets& assets = engine::Engine::Get().assets();
  if (assets.FindSprite(kWhite)) return;
  engine::SpriteAsset white;
  white.width = 2;
  white.height = 2;
  white.rgba.assign(2 * 2 * 4, 255);
  assets.RegisterSprite(kWhite, std::move(white));
}

engine::SpriteRenderer* Rect(engine::GameObject* object, engine::Vec2 size, engine::Color color, int order) {
  auto* sprite = object->AddComponent<engine::SpriteRenderer>(kWhite);
  sprite->size = size;
  sprite->color = color;
  sprite->sortingOrder = order;
  return sprite;
}

engine::TextMesh* Label(engine::GameObject* parent, const char* name, const std::string& text, float y,
                        float size, int order) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition({0, y, 0});
  auto* label = object->AddComponent<engine::TextMesh>(text);
  label->fontSize = size;
  label->sortingOrder = order;
  label->wrapWidth = 6.f;
  return label;
}

// A full-screen card that swallows every touch, with a title and a close button at the top right.
engine::GameObject* Card(engine::GameObject* root, const char* name, const char* title, engine::Color color,
                         engine::TextMesh** closeLabel) {
  engine::GameObject* card = engine::GameObject::Create(name, root);
  card->transform().SetLocalPosition({0, 0, kDepth});
  Rect(card, kScreen, color, kOrder);
  card->AddComponent<engine::BoxCollider>(engine::Vec3(kScreen.x, kScreen.y, 0.2f));
  Label(card, "Title", title, 1.2f, 0.5f, kOrder + 1);
  engine::GameObject* close = engine::GameObject::Create("Close", card);
  close->transform().SetLocalPosition({2.1f, 5.8f, -1.f});
  Rect(close, {2.7f, 0.8f}, engine::Color(1, 1, 1, 0.25f), kOrder + 1);
  close->AddComponent<engine::BoxCollider>(engine::Vec3(2.7f, 0.8f, 0.2f));
  close->AddComponent<engine::Button>();
  *closeLabel = close->AddComponent<engine::TextMesh>("✕");
  (*closeLabel)->fontSize = 0.36f;
  (*closeLabel)->sortingOrder = kOrder + 2;
  card->SetActive(false);
  return card;
}

}  // namespace

LocalAdScreen* LocalAdScreen::Ensure(LocalAds& network) {
  for (engine::GameObject* root : engine::SceneManager::PersistentRoots()) {
    if (root->name() != kLocalAdScreenRoot) continue;
    if (auto* screen = root->GetComponent<LocalAdScreen>(); screen && screen->network == &network)
      return screen;
  }
  if (!engine::SceneManager::GetActiveScene().valid()) return nullptr;
  engine::GameObject* root = engine::GameObject::Create(kLocalAdScreenRoot);
  engine::DontDestroyOnLoad(root);
  auto* screen = root->AddComponent<LocalAdScreen>();
  screen->network = &network;
  screen->Build();
  screen->Sync();
  return screen;
}

void LocalAdScreen::Awake() {}

void LocalAdScreen::Build() {
  EnsureWhite();
  engine::GameObject* root = &gameObject();
  engine::TextMesh* close = nullptr;
  engine::GameObject* video =
      Card(root, "Video", "Реклама\nТестовое видео", engine::Color::FromBytes(24, 24, 40), &close);
  videoClose_ = close;
  countdown_ = Label(video, "Countdown", "", -0.6f, 0.4f, kOrder + 1);
  // How much of the video has played: a bar that fills from the left.
  engine::GameObject* track = engine::GameObject::Create("Track", video);
  track->transform().SetLocalPosition({0, -1.6f, 0});
  Rect(track, {5.f, 0.12f}, engine::Color(1, 1, 1, 0.2f), kOrder + 1);
  engine::GameObject* played = engine::GameObject::Create("Played", track);
  Rect(played, {5.f, 0.12f}, engine::Color::FromBytes(255, 149, 36), kOrder + 2)->pivot = {0, 0.5f};
  played->transform().SetLocalPosition({-2.5f, 0, 0});
  played_ = played;
  video->Find("Close")->GetComponent<engine::Button>()->onClick.Subscribe([this] {
    if (network) network->CloseVideo();
  });
  video_ = video;

  engine::GameObject* inter = Card(root, "Interstitial", "Реклама\nМежду ребусами",
                                   engine::Color::FromBytes(40, 24, 24, 245), &close);
  interstitialClose_ = close;
  inter->Find("Close")->GetComponent<engine::Button>()->onClick.Subscribe([this] {
    if (network) network->CloseInterstitial();
  });
  interstitial_ = inter;

  engine::GameObject* banner = engine::GameObject::Create("Banner", root);
  banner->transform().SetLocalPosition({0, -kScreen.y / 2 + 0.3f, kDepth});
  Rect(banner, {4.f, 0.6f}, engine::Color::FromBytes(250, 250, 250, 235), kOrder);
  banner->AddComponent<engine::BoxCollider>(engine::Vec3(4.f, 0.6f, 0.2f));
  banner->AddComponent<engine::Button>()->onClick.Subscribe([this] {
    if (network) network->ClickBanner();
  });
  Label(banner, "Text", "Реклама · баннер", 0, 0.26f, kOrder + 1)->color =
      engine::Color::FromBytes(60, 60, 60);
  banner->SetActive(false);
  banner_ = banner;
}

void LocalAdScreen::Update() {
  Sync();
}

void LocalAdScreen::Sync() {
  if (network == nullptr) return;
  if (auto* video = video_.Get()) video->SetActive(network->showingVideo().has_value());
  if (auto* countdown = countdown_.Get()) {
    if (network->videoPlayedToEnd()) {
      countdown->text = "Награда получена";
    } else if (std::optional<double> left = network->videoSecondsLeft()) {
      countdown->text = "Награда через " + std::to_string(static_cast<int>(std::ceil(*left))) + " с";
    } else {
      countdown->text = "Видео идёт";
    }
  }
  if (engine::GameObject* played = played_.Get()) {
    const double length = network->timing().videoSeconds;
    const std::optional<double> left = network->videoSecondsLeft();
    const float share = network->videoPlayedToEnd()
                            ? 1.f
                            : (left && length > 0 ? static_cast<float>(1 - *left / length) : 0.f);
    played->transform().SetLocalScale({share, 1, 1});
  }
  // Before the end the close button reads as "skip": closing then gives nothing.
  if (auto* close = videoClose_.Get()) close->text = network->videoPlayedToEnd() ? "✕" : "Пропустить ✕";
  if (auto* inter = interstitial_.Get()) inter->SetActive(network->showingInterstitial());
  if (auto* close = interstitialClose_.Get()) {
    const double left = network->interstitialSecondsLeft();
    close->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "✕";
  }
  if (auto* banner = banner_.Get()) banner->SetActive(network->isBannerVisible());
}

}  // namespace rebus
