#include "shell/main_menu_scene.h"

#include <system_error>

#include <filesystem>

#include <string>

#include "core/coins.h"
#include "core/reset_progress.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "server/get_time.h"
#include "shell/back_ai_general.h"
#include "shell/button_4card_mode_state_changer.h"
#include "shell/button_daily_mode.h"
#include "shell/buttons.h"
#include "shell/loading_transition.h"
#include "shell/menu_back_key.h"
#include "shell/mode_selector.h"
#include "shell/shell_config.h"
#include "shell/start_ui.h"
#include "shell/ui_style.h"

namespace rebus {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Vec2 kModeButton{5.2f, 1.25f};
constexpr char kNotUnlockedText[] = "Решите первый ребус в обычном режиме";

void Place(GameObject* object, Vec3 position) {
  object->transform().SetLocalPosition(position);
}

// The red "no connection" mark in a mode button's corner.
GameObject* MakeNoInternetMark(GameObject* button) {
  GameObject* mark = ui::MakeIconButton(button, "NoInternet", "!", 0.5f, ui::colors::kDanger, {}, 8);
  mark->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Place(mark, {kModeButton.x / 2 - 0.2f, kModeButton.y / 2 - 0.15f, -0.05f});
  mark->SetActive(false);
  return mark;
}

GameObject* MakeModeButton(GameObject* parent, const char* name, const char* label, engine::Color colour,
                           float y, std::function<void()> onClick) {
  GameObject* button = ui::MakeButton(parent, name, label, kModeButton, colour, std::move(onClick), 5);
  ui::LabelOf(button)->fontSize = ui::fonts::kHeading;
  Place(button, {0, y, 0});
  return button;
}

// The daily button's overlay while the mode is locked: a tap types the explanation under the button.
GameObject* MakeNotUnlockedOverlay(GameObject* daily) {
  GameObject* overlay = GameObject::Create("BTNDailyNotUnlocked", daily);
  Place(overlay, {0, 0, -0.1f});
  overlay->AddComponent<engine::BoxCollider>(Vec3(kModeButton.x, kModeButton.y, 0.2f));
  auto* button = overlay->AddComponent<engine::Button>();
  GameObject* hint = ui::MakeLabel(overlay, "DailyNotUnlocked", "", ui::fonts::kSmall, ui::colors::kText, 9);
  Place(hint, {0, -kModeButton.y / 2 - 0.3f, -0.05f});
  auto* text = hint->GetComponent<engine::TextMesh>();
  button->onClick.Subscribe([text] {
    engine::KillTweens(&text->gameObject());
    text->text.clear();
    engine::Sequence s = engine::NewSequence();
    s.SetTarget(&text->gameObject());
    s.Append(engine::DoText(*text, kNotUnlockedText, 0.8f));
    s.AppendInterval(1.5f);
    s.AppendCallback([text] { text->text.clear(); });
  });
  return overlay;
}

void BuildSettings(GameObject* root, Buttons* buttons, BackAIGeneral* general) {
  GameObject* center = GameObject::Create("Center_1", root);
  Place(center, {0, 0, -5});
  GameObject* back = ui::MakeBackdrop(center, "SettingsBackground", ui::colors::kBackdrop, 70);
  back->SetActive(false);
  buttons->backdrop = back->GetComponent<engine::SpriteRenderer>();

  GameObject* panel =
      ui::MakePanel(center, "Setting", {6.f, 7.6f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 71);
  Place(panel, {0, Buttons::kParkedY, -0.5f});
  panel->AddComponent<engine::BoxCollider>(Vec3(6.f, 7.6f, 0.2f));
  panel->SetActive(false);
  buttons->panel = panel;
  Place(ui::MakeLabel(panel, "Title", "Настройки", ui::fonts::kTitle, ui::colors::kText, 72),
        {0, 3.1f, -0.05f});

  GameObject* sound = ui::MakeButton(
      panel, "SoundBTN", "Звук", ui::sizes::kWideButton, ui::colors::kPrimary,
      [buttons] { buttons->onSound(); }, 73);
  Place(sound, {0, 1.8f, -0.1f});
  GameObject* icon = GameObject::Create("SoundIcon", sound);
  auto* sprite = icon->AddComponent<engine::SpriteRenderer>("_0006_S_on");
  sprite->size = {0.75f, 0.75f};
  sprite->sortingOrder = 75;
  Place(icon, {-1.7f, 0.04f, -0.02f});
  Place(ui::MakeLabel(icon, "Glyph", "♪", 0.42f, ui::colors::kTextLight, 76), {0, 0, -0.01f});
  Place(sound->Find("Text"), {0.35f, 0.04f, -0.01f});
  buttons->soundSprite = sprite;

  GameObject* tutor = ui::MakeButton(
      panel, "TutorBtn", "Как играть", ui::sizes::kWideButton, ui::colors::kSecondary,
      [buttons] { buttons->OpenTutorial(); }, 73);
  Place(tutor, {0, 0.6f, -0.1f});
  tutor->SetActive(false);
  buttons->tutorButton = tutor;

  // The reset dialog, over the panel's place.
  GameObject* resetWin =
      ui::MakePanel(center, "ResetWin", {6.f, 4.4f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 71);
  Place(resetWin, {0, 0, -0.6f});
  resetWin->AddComponent<engine::BoxCollider>(Vec3(6.f, 4.4f, 0.2f));
  auto* reset = center->AddComponent<ResetProgress>();
  reset->resetProgressWindow = resetWin;
  reset->settingsPanel = panel;
  GameObject* question = ui::MakeLabel(resetWin, "Text", "Сбросить весь прогресс?\nМонеты останутся.",
                                       ui::fonts::kBody, ui::colors::kText, 72);
  Place(question, {0, 1.15f, -0.05f});
  GameObject* yes = ui::MakeButton(
      resetWin, "YesBtn", "Сбросить", ui::sizes::kButton, ui::colors::kDanger,
      [reset] { reset->ClearAllPlayerData(); }, 73);
  Place(yes, {0, -0.2f, -0.1f});
  GameObject* no = ui::MakeButton(
      resetWin, "NoBtn", "Отмена", ui::sizes::kButton, ui::colors::kSecondary,
      [reset] { reset->HideResetProgressWindow(); }, 73);
  Place(no, {0, -1.3f, -0.1f});
  resetWin->SetActive(false);

  GameObject* resetBtn = ui::MakeButton(
      panel, "ResetBtn", "Сбросить прогресс", ui::sizes::kWideButton, ui::colors::kDanger,
      [reset] { reset->ShowResetProgressWindow(); }, 73);
  Place(resetBtn, {0, -0.6f, -0.1f});
  GameObject* close = ui::MakeButton(
      panel, "CloseBtn", "Закрыть", ui::sizes::kButton, ui::colors::kPrimary,
      [buttons] { buttons->OnSettingsClosed(); }, 73);
  Place(close, {0, -3.0f, -0.1f});
  // The reset dialog's buttons work whenever the panel's do (input is blocked while the panel is open).
  buttons->childrenButtons = {sound, tutor, resetBtn, close, yes, no};

  GameObject* tutorialBack = ui::MakeBackdrop(center, "TutorialBackground", ui::colors::kBackdrop, 74);
  Place(tutorialBack, {0, 0, -1.f});
  tutorialBack->SetActive(false);
  buttons->tutorialBackdrop = tutorialBack;
  GameObject* holder = GameObject::Create("TutorialHolder", center);
  Place(holder, {0, 0, -1.5f});
  buttons->tutorialParent = holder;

  general->settings = buttons;
  general->resetProgress = reset;
}

GameObject* BuildNoInternetPanel(GameObject* root, ModeSelector* selector) {
  GameObject* panel =
      ui::MakePanel(root, "NoInternetPanel", {6.6f, 5.4f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 80);
  Place(panel, {0, 0, -7});
  panel->AddComponent<engine::BoxCollider>(Vec3(20.f, 30.f, 0.2f));  // swallows touches while shown
  // Labels are stretched back so they read normally at the panel's scale of (0.9, 0.5).
  GameObject* text =
      ui::MakeLabel(panel, "Text", "Нет подключения к интернету", ui::fonts::kBody, ui::colors::kText, 81);
  Place(text, {0, 1.0f, -0.05f});
  text->transform().SetLocalScale({1.f, 1.8f, 1.f});
  GameObject* close = ui::MakeButton(
      panel, "CloseBtn", "Понятно", ui::sizes::kButton, ui::colors::kPrimary,
      [selector] { selector->CloseCantStartDailyRebus(); }, 82);
  Place(close, {0, -1.2f, -0.1f});
  close->transform().SetLocalScale({1.f, 1.8f, 1.f});
  panel->transform().SetLocalScale(selector->panelScale);
  panel->SetActive(false);
  selector->noInternetPanel = panel;
  selector->noInternetClose = close->GetComponent<engine::Button>();
  return panel;
}

GameObject* BuildDailyPopUp(GameObject* root, StartUI* start) {
  GameObject* popUp =
      ui::MakePanel(root, "DailyPopUp", {5.6f, 1.6f}, ui::colors::kGold, ui::sizes::kRadius, 30);
  Place(popUp, {0, -4.3f, -3});
  popUp->AddComponent<engine::BoxCollider>(Vec3(5.6f, 1.6f, 0.2f));
  popUp->AddComponent<engine::Button>()->onClick.Subscribe([start] { start->CloseDailyPopUp(); });
  GameObject* text = ui::MakeLabel(popUp, "Text", "", ui::fonts::kBody, ui::colors::kText, 31);
  Place(text, {0, 0, -0.05f});
  text->GetComponent<engine::TextMesh>()->wrapWidth = 5.2f;
  popUp->SetActive(false);
  start->dailyPopUp = popUp;
  start->dailyPopUpText = text->GetComponent<engine::TextMesh>();
  return popUp;
}

}  // namespace

void RegisterSoundButtonSprites() {
  ui::RegisterTintedSprite("_0006_S_on", ui::DiscSprite(ui::sizes::kIconButton), ui::colors::kSecondary);
  ui::RegisterTintedSprite("_0005_S_off", ui::DiscSprite(ui::sizes::kIconButton), ui::colors::kLocked);
}

void RegisterSettingsTutorialTemplate() {
  engine::Templates::Register("SettingsTutorial", [](GameObject& root) {
    root.AddComponent<engine::BoxCollider>(Vec3(6.4f, 9.f, 0.2f));
    ui::MakePanel(&root, "Panel", {6.4f, 9.f}, ui::colors::kPanel, ui::sizes::kWindowRadius, 80);
    GameObject* viewport = GameObject::Create("ScrollableArea", &root);
    Place(viewport, {0, 0.4f, -0.05f});
    GameObject* content = GameObject::Create("Content", viewport);
    const char* pages[] = {
        "Отгадайте слово,\nзашифрованное\nна картинке.\n\nЗапятая убирает\nбукву, буквы рядом\n"
        "с картинкой\nдобавляются.",
        "Введите ответ\nи нажмите ✓.\n\nЗа каждый ребус —\nмонеты. Монеты\nпокупают подсказки.",
    };
    constexpr float kPage = 5.8f;
    for (int i = 0; i < 2; ++i) {
      GameObject* page = ui::MakeLabel(content, "Page_" + std::to_string(i + 1), pages[i], ui::fonts::kBody,
                                       ui::colors::kText, 81);
      page->GetComponent<engine::TextMesh>()->wrapWidth = 5.4f;
      Place(page, {kPage * static_cast<float>(i), 0, 0});
    }
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewportSize = {kPage, 6.5f};
    scroll->SetContent(&content->transform(), {2 * kPage, 6.5f});
    GameObject* back =
        ui::MakeButton(&root, "BackTutBtn", "Понятно", ui::sizes::kButton, ui::colors::kPrimary, {}, 82);
    Place(back, {0, -3.6f, -0.1f});
    back->SetActive(false);
  });
}

// Three rebus cards of the first stage fanned out under the mode buttons.
void BuildShowcase(GameObject* root, const std::string& contentDir) {
  static constexpr const char* kCards[] = {"R1_1", "R1_5", "R1_6"};
  static constexpr float kTilt[] = {8.f, 0.f, -8.f};
  engine::Assets& assets = engine::Engine::Get().assets();
  GameObject* showcase = GameObject::Create("Showcase", root);
  Place(showcase, {0, -4.1f, -0.5f});
  for (int i = 0; i < 3; ++i) {
    const std::string name = kCards[i];
    const std::string file = contentDir + "/regular/pictures/" + name + ".png";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (!assets.FindSprite(name)) assets.RegisterSprite(name, engine::SpriteAsset{file, 512, 512, {}});
    GameObject* card = ui::MakePanel(showcase, "Card" + std::to_string(i + 1), {2.0f, 2.0f},
                                     ui::colors::kPanel, ui::sizes::kRadius, 4 + 2 * i);
    Place(card, {-2.15f + 2.15f * i, i == 1 ? 0.15f : 0.f, -0.01f * i});
    card->transform().SetLocalEulerAngles({0, 0, kTilt[i]});
    GameObject* art = GameObject::Create("Picture", card);
    Place(art, {0, 0, -0.005f});
    auto* sprite = art->AddComponent<engine::SpriteRenderer>(name);
    sprite->size = {1.85f, 1.85f};
    sprite->sortingOrder = 5 + 2 * i;
  }
}

void BuildMainMenuScene(const ShellConfig& config) {
  RegisterSoundButtonSprites();
  if (!engine::Templates::Has("SettingsTutorial")) RegisterSettingsTutorialTemplate();

  GameObject* root = GameObject::Create("MainMenu");
  GameObject* cameraObject = GameObject::Create("Main Camera", root);
  Place(cameraObject, {0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->background = ui::colors::kSky;
  Place(ui::MakeFlat(root, "Background", {9.f, 14.f}, ui::colors::kSky), {0, 0, 20});

  Place(ui::MakeLabel(root, "Title", "Ребусы", ui::fonts::kTitle * 1.6f, ui::colors::kText), {0, 3.9f, 0});
  Place(ui::MakeLabel(root, "Subtitle", "Отгадай слово по картинке", ui::fonts::kBody, ui::colors::kText),
        {0, 3.0f, 0});

  auto* selector = root->AddComponent<ModeSelector>();
  auto* start = root->AddComponent<StartUI>();
  auto* general = root->AddComponent<BackAIGeneral>();
  root->AddComponent<MenuBackKey>();
  root->AddComponent<GetServerTimeOnStart>();  // reads the time service when the menu starts (online)

  // Top bar: coins and the settings button.
  GameObject* top = GameObject::Create("Top", root);
  Place(top, {0, 5.6f, -1});
  GameObject* coins = ui::MakeCoinCounter(top, "CoinPanel", "CoinTxt", {2.2f, 0.8f}, 12);
  Place(coins, {-2.2f, 0, 0});
  coins->Find("CoinTxt")->AddComponent<Coins>();  // shows "money"

  // Mode buttons.
  GameObject* modes = GameObject::Create("Modes", root);
  Place(modes, {0, 0, -1});
  GameObject* original = MakeModeButton(modes, "BTNOriginal", "Обычный режим", ui::colors::kPrimary, 1.2f,
                                        [selector] { selector->StartOriginalMode(); });
  GameObject* box = MakeModeButton(modes, "BTN4Card", "Коробки ребусов", ui::colors::kSecondary, -0.4f,
                                   [selector] { selector->Start4CardMode(); });
  GameObject* daily = MakeModeButton(modes, "BTNDaily", "Ребус дня", ui::colors::kGold, -2.0f,
                                     [selector] { selector->StartDailyRebus(); });
  auto* boxState = box->AddComponent<Button4CardModeStateChanger>();
  boxState->noInternet = MakeNoInternetMark(box);
  GameObject* dailyMark = MakeNoInternetMark(daily);
  GameObject* overlay = MakeNotUnlockedOverlay(daily);
  auto* dailyState = daily->AddComponent<ButtonDailyMode>();
  dailyState->noInternetDaily = dailyMark;
  dailyState->BTNDailyNotUnlocked = overlay;
  dailyState->dailyBannerTexts = {ui::LabelOf(daily)};
  // A mode's button is shown once its scene is part of the game; its state still follows the rules.
  box->SetActive(config.boxModeBuilt);
  daily->SetActive(config.dailyModeBuilt);
  selector->gameModes = {original, box, daily};
  start->button4CardMode = boxState;
  start->buttonDailyMode = dailyState;

  BuildShowcase(root, config.contentDir);
  BuildDailyPopUp(root, start);
  BuildNoInternetPanel(root, selector);

  auto* buttons = root->AddComponent<Buttons>();
  Place(ui::MakeIconButton(
            top, "SettingsBTN", "☰", ui::sizes::kIconButton, ui::colors::kSecondary,
            [buttons] { buttons->OnSettingsPressed(); }, 12),
        {2.9f, 0, 0});
  BuildSettings(root, buttons, general);

  selector->loadingTransition = MakeLoadingTransition(root, config.transitionTime);
}

}  // namespace rebus
