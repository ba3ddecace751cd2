/*
 * Passes the back key on to the authoring panel, or does nothing once the panel is gone.
 */
#include "authoring/authoring_back_key.h"

#include "authoring/authoring_panel.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/input.h"

namespace PictavoNewMode {

void AuthoringBackKey::OnBackKey() {
  if (AuthoringPanel* screen = panel.Get()) screen->OnBack();
}

void AuthoringBackKey::Update() {
  // The search by name runs only in a frame with a back press.
  if (engine::Engine::Get().input().backPressed() && !engine::FindObject("BackAI")) OnBackKey();
}

}  // namespace PictavoNewMode
