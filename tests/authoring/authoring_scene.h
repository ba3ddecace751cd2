/*
 * Builds a small box-authoring screen in code and keeps a pointer to each part a test may want to
 * drive or inspect. Build creates the objects under an inactive root, fills in the references
 * between their components and activates the root last, which starts the login. After that a test
 * opens a box, then a rebus in it, by clicking the same buttons a user would, and reads back box
 * numbers and child names to see the result.
 */
#pragma once

// The box-authoring screen's components wired as a scene would wire them, with plain templates: a box
// button, a rebus button and a card tile, each a sprite with a button and a label.

#include <string>
#include <vector>

#include "authoring/authoring_status.h"
#include "authoring/box.h"
#include "authoring/box_container.h"
#include "authoring/box_data.h"
#include "authoring/box_to_load.h"
#include "authoring/level.h"
#include "authoring/level_tile_image.h"
#include "authoring/level_to_load.h"
#include "authoring/new_data_to_post.h"
#include "authoring/post_message.h"
#include "authoring/prepare_level_to_send.h"
#include "authoring/send_level.h"
#include "authoring/stage_changer.h"
#include "authoring/text_verifier.h"
#include "core/answer_normalization.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"

namespace testing_authoring {

// The pointers are null until Build has run, and the helpers below dereference them without a
// check. The objects belong to the engine's object tree, not to this struct, so the pointers last
// only as long as that scene does.
struct AuthoringScene {
  PictavoNewMode::AuthoringStatus* status = nullptr;
  PictavoNewMode::PostMessage* post = nullptr;
  PictavoNewMode::NewDataToPOST* data = nullptr;
  PictavoNewMode::BoxContainer* container = nullptr;
  PictavoNewMode::BoxData* boxData = nullptr;
  PictavoNewMode::BoxToLoad* boxToLoad = nullptr;
  PictavoNewMode::LevelToLoad* levelToLoad = nullptr;
  PictavoNewMode::StageChanger* changer = nullptr;
  PictavoNewMode::TextVerifier* verifier = nullptr;
  PictavoNewMode::PrepareLevelToSend* prepare = nullptr;
  PictavoNewMode::SendLevel* send = nullptr;
  engine::TextInput* answer = nullptr;
  engine::GameObject* boxArea = nullptr;
  engine::GameObject* levelsArea = nullptr;
  engine::GameObject* buttons = nullptr;

  // Builds the screen; the box list logs in at `host` under `id` as it wakes.
  void Build(const std::string& host, const std::string& id) {
    // The three templates are alike on purpose: the components find a sprite, a button and a label
    // on whichever one they instantiate. The names must match those given to boxDefault,
    // levelDefault and levelTileTemplate below.
    for (const char* name : {"TestBox", "TestLevel", "TestTile"})
      engine::Templates::Register(name, [](engine::GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<engine::Button>();
        engine::GameObject::Create("Label", &root)->AddComponent<engine::TextMesh>();
      });
    engine::GameObject* root = engine::GameObject::Create("Authoring");
    // Kept inactive while the components are added, so that none of them wakes before its host, ID
    // and references are set.
    root->SetActive(false);
    status = root->AddComponent<PictavoNewMode::AuthoringStatus>();

    post = engine::GameObject::Create("PostMessage", root)->AddComponent<PictavoNewMode::PostMessage>();
    post->host = host;
    post->ID = id;
    post->status = status;
    data = engine::GameObject::Create("Sender", root)->AddComponent<PictavoNewMode::NewDataToPOST>();
    data->message = post;
    data->status = status;
    data->readOnly = false;

    boxArea = engine::GameObject::Create("BoxArea", root);
    engine::GameObject* list = engine::GameObject::Create("Boxes", boxArea);
    boxData = list->AddComponent<PictavoNewMode::BoxData>();
    // Switched off while the root is still inactive, so that activating the tree does not enable
    // it along with the container on the same object.
    boxData->SetEnabled(false);
    container = list->AddComponent<PictavoNewMode::BoxContainer>();
    container->boxDefault = "TestBox";
    container->levelDefault = "TestLevel";
    container->boxDefaultSprite = "box_default";
    container->postMessage = post;
    container->status = status;

    levelsArea = engine::GameObject::Create("LevelsArea", root);
    boxToLoad = levelsArea->AddComponent<PictavoNewMode::BoxToLoad>();
    container->boxToLoad = boxToLoad;

    engine::GameObject* levelArea = engine::GameObject::Create("LevelArea", root);
    levelToLoad = levelArea->AddComponent<PictavoNewMode::LevelToLoad>();
    levelToLoad->levelTileTemplate = "TestTile";
    engine::GameObject* field = engine::GameObject::Create("Answer", levelArea);
    answer = field->AddComponent<engine::TextInput>();
    // Has its own inactive flag, so the field stays hidden when the root becomes active;
    // levelToLoad gets the object itself as its inputArea.
    field->SetActive(false);
    levelToLoad->inputArea = field;

    buttons = engine::GameObject::Create("Buttons", root);
    buttons->SetActive(false);
    changer = root->AddComponent<PictavoNewMode::StageChanger>();
    changer->boxArea = boxArea;
    changer->levelsArea = levelsArea;
    changer->specificLevelArea = levelArea;
    changer->buttonsBlock = buttons;

    verifier = root->AddComponent<PictavoNewMode::TextVerifier>();
    verifier->levelToLoad = levelToLoad;
    // The rebus has one word, so it is passed as a list of one to the shared answer check, which
    // compares what was typed with that list.
    verifier->answerCheck = [](std::string_view typed, const std::string& word) {
      return rebus::IsBoxAnswerCorrect(typed, {word});
    };
    prepare = root->AddComponent<PictavoNewMode::PrepareLevelToSend>();
    prepare->boxContainer = container;
    prepare->stageChanger = changer;
    prepare->status = status;
    send = root->AddComponent<PictavoNewMode::SendLevel>();
    send->prepare = prepare;
    send->newData = data;
    send->status = status;
    // The sender and the prepare step are linked through each other's neighbours, so this
    // reference can be set only now that prepare exists.
    data->levelToSend = prepare;
    // Must stay last: this wakes the whole tree, and the login uses the host and ID set above.
    root->SetActive(true);
  }

  // The numbers of the boxes in the list, in order.
  std::vector<int> BoxNumbers() const {
    // Read from the container's data rather than from its buttons, so it shows what the list holds
    // and not what is drawn.
    std::vector<int> out;
    for (const auto& box : container->levelBoxes) out.push_back(box->boxNumber);
    return out;
  }
  // The names of the objects below a parent, in order (objects being destroyed left out).
  static std::vector<std::string> ChildNames(const engine::GameObject& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.children())
      if (!child->destroyPending()) out.push_back(child->name());
    return out;
  }
  // Opens the box of that number and the rebus at that index through their buttons.
  void OpenBox(int number) {
    // Does nothing when no button has that number; a test notices only through what it checks
    // next.
    for (PictavoNewMode::Box* box : container->BoxButtons())
      if (box->boxNumber == number) box->Click();
  }
  // Looks among the buttons of the box now loaded, so OpenBox comes first. The index is compared
  // with levelNumber as it stands, with no shift by one.
  void OpenLevel(int index) {
    for (PictavoNewMode::Level* level : boxToLoad->LevelButtons())
      if (level->levelNumber == index) level->Click();
  }
};

}  // namespace testing_authoring
