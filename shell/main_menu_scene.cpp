/*
 * Builds the main menu's object tree in code and connects it to the components that drive it.
 * BuildMainMenuScene puts the controllers on the root first, because the button callbacks and the
 * panel builders capture or fill them through pointers. A tap on a mode button goes to
 * ModeSelector, which leaves the scene through the loading transition created at the end. The
 * marks, the overlay and the pop-up are handed to the mode-state components and StartUI. The
 * settings tutorial is registered as a template rather than built together with the menu.
 */
#include "shell/main_menu_scene.h"

#include <system_error>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "engine/tween_shortcuts.h"
#include "server/get_time.h"
#include "services/info_links.h"
#include "shell/back_ai_general.h"
#include "shell/button_4card_mode_state_changer.h"
#include "shell/button_daily_mode.h"
#include "shell/buttons.h"
#include "shell/loading_transition.h"
#include "shell/menu_back_key.h"
#include "shell/mode_selector.h"
#include "shell/settings_wiring.h"
#include "shell/shell_config.h"
#include "shell/shell_texts.h"
#include "shell/start_ui.h"
#include "shell/ui/dialog.h"
#include "shell/ui/info_links_panel.h"
#include "shell/ui/scene_frame.h"
#include "shell/ui/settings_panel.h"

namespace rebus {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr engine::Vec2 kModeButton{5.2f, 1.25f};
constexpr float kBigTitle = 0.62f * 1.6f;

// The red "no connection" mark in a mode button's corner.
GameObject* MakeNoInternetMark(GameObject* button) {
  // Placed from the button's half size: 5.2 / 2 - 0.2 = 2.4 and 1.25 / 2 - 0.15 = 0.475 put the
  // centre just inside the top right corner. Order 8 draws it above the button's 5.
  const ui::ButtonParts mark =
      ui::MakeIconButton(button, {.name = "NoInternet",
                                  .icon = "!",
                                  .at = {kModeButton.x / 2 - 0.2f, kModeButton.y / 2 - 0.15f, -0.05f},
                                  .diameter = 0.5f,
                                  .paint = ui::Role::Danger,
                                  .layer = {ui::Band::Scene, 8}});
  // The mark is an icon button for its looks alone; with its collider off it doesn't take taps
  // from the mode button under it. It starts hidden, and the caller passes it to the component
  // that tracks the button's state.
  mark.object->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  mark.object->SetActive(false);
  return mark;
}

GameObject* MakeModeButton(GameObject* parent, const char* name, const char* label, ui::Role role, float y,
                           std::function<void()> onClick) {
  // The three mode buttons share size, font and drawing order, so callers choose just the role,
  // the height and the action. The returned object is the button itself, to which callers attach
  // marks and state components.
  return ui::MakeButton(parent, {.name = name,
                                 .label = label,
                                 .at = {0, y, 0},
                                 .size = kModeButton,
                                 .paint = role,
                                 .layer = {ui::Band::Scene, 5},
                                 .onClick = std::move(onClick),
                                 .fontSize = ui::SizeOf(ui::Font::Heading)});
}

// The daily button's overlay while the mode is locked: a tap types the explanation under the button.
GameObject* MakeNotUnlockedOverlay(GameObject* daily, const ShellConfig& config) {
  // The overlay is a child of the daily button with a collider of the same size, placed 0.1 in
  // front of it, so that while active it takes the tap in place of the button.
  GameObject* overlay = ui::MakeGroup(daily, "BTNDailyNotUnlocked", {0, 0, -0.1f});
  overlay->AddComponent<engine::BoxCollider>(Vec3(kModeButton.x, kModeButton.y, 0.2f));
  auto* button = overlay->AddComponent<engine::Button>();
  // A configured decorator takes over the overlay completely: it receives the button and the
  // overlay, already fitted with collider and Button, and neither the default text nor its tap
  // handler is created.
  if (config.decorateDailyButton) {
    config.decorateDailyButton(daily, overlay);
    return overlay;
  }
  engine::TextMesh* text = ui::MakeLabel(overlay, {.name = "DailyNotUnlocked",
                                                   .at = {0, -kModeButton.y / 2 - 0.3f, -0.05f},
                                                   .font = ui::Font::Small,
                                                   .layer = {ui::Band::Scene, 9}})
                               .text;
  button->onClick.Subscribe([text] {
    // A repeated tap starts over: the running sequence is killed and the text emptied, so two
    // sequences don't write into the same label. The kill finds the sequence because SetTarget
    // below ties it to the same object. One run types for 0.8 seconds, holds for 1.5 and clears
    // the text at 2.3.
    engine::KillTweens(&text->gameObject());
    text->text.clear();
    engine::Sequence s = engine::NewSequence();
    s.SetTarget(&text->gameObject());
    s.Append(engine::DoText(*text, texts::kDailyNotUnlocked, 0.8f));
    s.AppendInterval(1.5f);
    s.AppendCallback([text] { text->text.clear(); });
  });
  return overlay;
}

void BuildSettings(GameObject* root, Buttons* buttons, BackAIGeneral* general,
                   const platform::InfoLinkSettings& infoLinks) {
  // The settings panel needs its info callback before the info panel exists, and the info panel is
  // built from the settings panel's parts. The shared weak reference breaks this circle: the
  // callback keeps the holder, which is filled once the links are made. Until then, or after the
  // links are destroyed, a press does nothing.
  auto info = std::make_shared<engine::Weak<InfoLinks>>();
  const ui::SettingsPanelParts parts = BuildShellSettings(root, buttons, general, -5.f, [info] {
    if (InfoLinks* links = info->Get()) links->ShowInfoPanel();
  });
  const ui::InfoLinksPanel infoPanel =
      ui::MakeInfoLinksPanel(parts.center, parts.panel.object, infoLinks, -1.f);
  *info = infoPanel.links;
  // The information dialog's buttons join the list that the Buttons component keeps, next to what
  // is already in it.
  for (const ui::ButtonParts& button : infoPanel.dialog.buttons) buttons->childrenButtons.push_back(button);
}

void BuildNoInternetPanel(GameObject* root, ModeSelector* selector) {
  // The close handler looks the selector up through this weak reference at the moment of the
  // press, so it does nothing if the selector is gone by then.
  engine::Weak<ModeSelector> weak(selector);
  const ui::DialogParts panel = ui::MakeDialog(root, {.name = "NoInternetPanel",
                                                      .position = Vec3(0, 0, -7),
                                                      .size = {6.6f, 5.4f},
                                                      .layer = {ui::Band::PopUp},
                                                      .body = texts::kNoInternet,
                                                      .bodyY = 1.0f,
                                                      .buttons = {{.name = "CloseBtn",
                                                                   .label = texts::kUnderstood,
                                                                   .onClick =
                                                                       [weak] {
                                                                         if (ModeSelector* s = weak.Get())
                                                                           s->CloseCantStartDailyRebus();
                                                                       }}},
                                                      .firstButtonY = -1.2f,
                                                      .blocksTouches = false});
  // Swallows touches all over the screen while shown.
  panel.root->AddComponent<engine::BoxCollider>(Vec3(20.f, 30.f, 0.2f));
  // Labels are stretched back so they read normally at the panel's scale of (0.9, 0.5).
  panel.body->transform().SetLocalScale({1.f, 1.8f, 1.f});
  // At a panel y scale of 0.5, the factor 1.8 gives 0.5 * 1.8 = 0.9, the same as the x scale. A
  // change of the panel's scale needs a new factor here and for the body text.
  panel.buttons[0]->transform().SetLocalScale({1.f, 1.8f, 1.f});
  // The same panelScale is the end value of the selector's opening tween and the scale it restores
  // after closing, so the panel has one resting size.
  panel.root->transform().SetLocalScale(selector->panelScale);
  // The selector gets the panel and its close button because it animates the one and locks the
  // other while the panel is moving.
  selector->noInternetPanel = panel;
  selector->noInternetClose = panel.buttons[0].button;
}

// The daily pop-up: a tap on it opens the daily rebus (when its button could be pressed).
void BuildDailyPopUp(GameObject* root, StartUI* start, ModeSelector* selector) {
  const ui::Shape popUp = ui::MakePanel(root, {.name = "DailyPopUp",
                                               .at = {0, -4.3f, -3},
                                               .size = {5.6f, 1.6f},
                                               .paint = ui::Role::Gold,
                                               .radius = ui::sizes::kRadius,
                                               .layer = {ui::Band::Effects},
                                               .blocksTouches = true});
  // The pop-up closes on each tap, whether or not the daily mode can start. The captured plain
  // pointers refer to components on the menu root, which is also the parent of this pop-up.
  popUp.object->AddComponent<engine::Button>()->onClick.Subscribe([start, selector] {
    start->CloseDailyPopUp();
    // Only while the daily button itself could be pressed (unlocked and online).
    if (start->buttonDailyMode && start->buttonDailyMode->modeEnabled()) selector->StartDailyRebus();
  });
  const ui::Label text = ui::MakeLabel(
      popUp, {.name = "Text", .at = {0, 0, -0.05f}, .layer = {ui::Band::Effects, 1}, .wrapWidth = 5.2f});
  // The pop-up stays hidden after the build; StartUI receives the object and its text, which is
  // still empty here.
  popUp.object->SetActive(false);
  start->dailyPopUp = popUp;
  start->dailyPopUpText = text.text;
}

}  // namespace

void RegisterSettingsTutorialTemplate() {
  // The builder fills a root object that it is given, so what it creates hangs below that root and
  // its callbacks refer to that one copy.
  engine::Templates::Register("SettingsTutorial", [](GameObject& root) {
    root.AddComponent<engine::BoxCollider>(Vec3(6.4f, 9.f, 0.2f));
    ui::MakePanel(&root, {.name = "Panel", .size = {6.4f, 9.f}, .layer = {ui::Band::PopUp}});
    GameObject* viewport = ui::MakeGroup(&root, "ScrollableArea", {0, 0.4f, -0.05f});
    GameObject* content = ui::MakeGroup(viewport, "Content");
    // One page's width, used for the page spacing, the viewport and the slide distance, which must
    // agree. Page 1 sits at x = 0 and page 2 at 5.8; the wrap width of 5.4 leaves 0.2 free on
    // either side of the text.
    constexpr float kPage = 5.8f;
    GameObject* pages[2] = {};
    for (int i = 0; i < 2; ++i) {
      pages[i] = ui::MakeLabel(content, {.name = "Page_" + std::to_string(i + 1),
                                         .text = texts::kTutorialPages[i],
                                         .at = {kPage * static_cast<float>(i), 0, 0},
                                         .layer = {ui::Band::PopUp, 1},
                                         .wrapWidth = 5.4f});
    }
    // Scrolling is horizontal alone. The content is 2 * 5.8 = 11.6 wide in a viewport of 5.8,
    // which leaves exactly one page of travel.
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->viewportSize = {kPage, 6.5f};
    scroll->SetContent(&content->transform(), {2 * kPage, 6.5f});
    const ui::ButtonParts back = ui::MakeButton(&root, {.name = "BackTutBtn",
                                                        .label = texts::kUnderstood,
                                                        .at = {1.55f, -3.6f, -0.1f},
                                                        .size = {2.8f, 0.95f},
                                                        .layer = {ui::Band::PopUp, 2}});
    back.object->SetActive(false);
    // The second page waits off the panel, hidden; «Дальше» slides it in and centres the close button.
    pages[1]->SetActive(false);
    // The handlers below hold weak references and test each one, so a press or a finishing tween
    // is harmless after the tutorial has been destroyed.
    engine::Weak<GameObject> backRef(back.object), contentRef(content), firstRef(pages[0]),
        secondRef(pages[1]);
    ui::ButtonParts next;
    next = ui::MakeButton(&root, {.name = "NextPageBtn",
                                  .label = texts::kNextPage,
                                  .at = {-1.55f, -3.6f, -0.1f},
                                  .size = {2.8f, 0.95f},
                                  .paint = ui::Role::Secondary,
                                  .layer = {ui::Band::PopUp, 2}});
    // The handler is subscribed after the button is made because it has to refer to the button's
    // own object in order to hide it.
    engine::Weak<GameObject> nextRef(next.object);
    next.button->onClick.Subscribe([=] {
      // Hiding the button on its first press means the slide is started once.
      if (GameObject* n = nextRef.Get()) n->SetActive(false);
      if (GameObject* b = backRef.Get()) {
        const Vec3 p = b->transform().localPosition();
        b->transform().SetLocalPosition({0, p.y, p.z});
      }
      // The second page is switched on before the slide so that it can be seen moving in.
      if (GameObject* second = secondRef.Get()) second->SetActive(true);
      GameObject* pagesRoot = contentRef.Get();
      if (!pagesRoot) return;
      // Moving the content to x = -5.8 brings page 2 from 5.8 to 0. Page 1 is hidden when the
      // tween completes, since hiding it earlier would leave a gap during the slide.
      engine::DoLocalMoveX(pagesRoot->transform(), -kPage, 0.5f).SetTarget(pagesRoot).OnComplete([firstRef] {
        if (GameObject* first = firstRef.Get()) first->SetActive(false);
      });
    });
  });
}

// Three rebus cards of the first stage fanned out under the mode buttons.
void BuildShowcase(GameObject* root, const std::string& contentDir) {
  // Names and tilts are parallel arrays read with the same index, and the loop's bound of 3 must
  // match their length. The tilts of 8, 0 and -8 degrees lean the outer cards away from the middle
  // one.
  static constexpr const char* kCards[] = {"R1_1", "R1_5", "R1_6"};
  static constexpr float kTilt[] = {8.f, 0.f, -8.f};
  engine::Assets& assets = engine::Engine::Get().assets();
  GameObject* showcase = ui::MakeGroup(root, "Showcase", {0, -4.1f, -0.5f});
  for (int i = 0; i < 3; ++i) {
    const std::string name = kCards[i];
    const std::string file = contentDir + "/regular/pictures/" + name + ".png";
    std::error_code ec;
    // A picture that isn't on disk drops its card, and the others keep their places because
    // positions come from the index. The error_code overload reports a file system error as false
    // instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // Sprites are registered by name with the engine's assets, so a name that is already there,
    // for instance from an earlier build of the menu, is left alone.
    if (!assets.FindSprite(name)) assets.RegisterSprite(name, engine::SpriteAsset{file, 512, 512, {}});
    // The cards stand at x = -2.15, 0 and 2.15, with the middle one raised by 0.15. They use
    // orders 4, 6 and 8 and their pictures 5, 7 and 9, so each picture is drawn over its own card
    // and below the next card.
    const ui::Shape card =
        ui::MakePanel(showcase, {.name = "Card" + std::to_string(i + 1),
                                 .at = {-2.15f + 2.15f * i, i == 1 ? 0.15f : 0.f, -0.01f * i},
                                 .size = {2.0f, 2.0f},
                                 .radius = ui::sizes::kRadius,
                                 .layer = {ui::Band::Scene, 4 + 2 * i}});
    card.object->transform().SetLocalEulerAngles({0, 0, kTilt[i]});
    // The picture's z step of -0.005 is half the -0.01 between cards, so depth gives the same
    // stacking as the drawing order.
    GameObject* art = ui::MakeGroup(card, "Picture", {0, 0, -0.005f});
    auto* sprite = art->AddComponent<engine::SpriteRenderer>(name);
    sprite->size = {1.85f, 1.85f};
    sprite->sortingOrder = ui::OrderOf({ui::Band::Scene, 5 + 2 * i});
  }
}

GameObject* BuildMainMenuScene(const ShellConfig& config) {
  // The template registry outlives a single build of the menu, so the check keeps a return to the
  // menu from registering the template again.
  if (!engine::Templates::Has("SettingsTutorial")) RegisterSettingsTutorialTemplate();

  const ui::SceneFrame frame = ui::MakeSceneFrame({.root = "MainMenu"});
  GameObject* root = frame;
  ui::MakeLabel(root, {.name = "Title", .text = texts::kGameTitle, .at = {0, 3.9f, 0}, .size = kBigTitle});
  ui::MakeLabel(root, {.name = "Subtitle", .text = texts::kMenuSubtitle, .at = {0, 3.0f, 0}});

  // These components must exist before the widgets: the callbacks below capture selector and
  // buttons by value, so the pointers have to be final by then.
  auto* selector = root->AddComponent<ModeSelector>();
  auto* start = root->AddComponent<StartUI>();
  auto* general = root->AddComponent<BackAIGeneral>();
  root->AddComponent<MenuBackKey>()->start = start;
  root->AddComponent<GetServerTimeOnStart>();  // reads the time service when the menu starts (online)
  auto* buttons = root->AddComponent<Buttons>();

  // Top bar: coins and the settings button.
  ui::MakeTopBar(root, {.onSettings = [buttons] { buttons->OnSettingsPressed(); }});

  // Mode buttons.
  GameObject* modes = ui::MakeGroup(root, "Modes", {0, 0, -1});
  GameObject* original = MakeModeButton(modes, "BTNOriginal", texts::kOriginalMode, ui::Role::Primary, 1.2f,
                                        [selector] { selector->StartOriginalMode(); });
  GameObject* box = MakeModeButton(modes, "BTN4Card", texts::kBoxMode, ui::Role::Secondary, -0.4f,
                                   [selector] { selector->Start4CardMode(); });
  GameObject* daily = MakeModeButton(modes, "BTNDaily", texts::kDailyMode, ui::Role::Gold, -2.0f,
                                     [selector] { selector->StartDailyRebus(); });
  auto* boxState = box->AddComponent<Button4CardModeStateChanger>();
  // The state component gets the mark it controls; the box button and the daily button each have
  // their own, made as their child.
  boxState->noInternet = MakeNoInternetMark(box);
  GameObject* dailyMark = MakeNoInternetMark(daily);
  // The overlay is created even when the daily mode isn't built; it then stays hidden along with
  // its parent button.
  GameObject* overlay = MakeNotUnlockedOverlay(daily, config);
  auto* dailyState = daily->AddComponent<ButtonDailyMode>();
  dailyState->noInternetDaily = dailyMark;
  dailyState->BTNDailyNotUnlocked = overlay;
  dailyState->dailyBannerTexts = {daily->GetComponentInChildren<engine::TextMesh>(true)};
  // A mode's button is shown once its scene is part of the game; its state still follows the rules.
  box->SetActive(config.boxModeBuilt);
  // Switching a button off hides its marks and overlay too, but the object remains in gameModes
  // and its state component stays assigned to StartUI, so the pointers below are set in either
  // case.
  daily->SetActive(config.dailyModeBuilt);
  selector->gameModes = {original, box, daily};
  start->button4CardMode = boxState;
  start->buttonDailyMode = dailyState;

  BuildShowcase(root, config.contentDir);
  BuildDailyPopUp(root, start, selector);
  BuildNoInternetPanel(root, selector);
  BuildSettings(root, buttons, general, config.settings.infoLinks);

  // Handing the transition to the selector spares it a search on the first mode change. The
  // default openOnEnter applies here, so the menu appears from behind a curtain that fades out.
  selector->loadingTransition = MakeLoadingTransition(root, config.transitionTime);
  return root;
}

}  // namespace rebus
