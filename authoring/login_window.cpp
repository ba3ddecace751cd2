/*
 * Builds the login window's text from the current credentials and tokens, once when the window is
 * enabled and again on each update.
 */
#include "authoring/login_window.h"

#include <fmt/format.h>

#include "authoring/admin_script.h"
#include "authoring/authoring_texts.h"
#include "authoring/post_message.h"
#include "engine/text_mesh.h"

namespace PictavoNewMode {

void LoginWindow::OnEnable() {
  Update();
}

void LoginWindow::Update() {
  const AdminScript* admin = adminScript.Get();
  engine::TextMesh* text = state.Get();
  if (!admin || !text) return;
  const AdminCredentials& credentials = admin->credentials;
  // The password login counts as set only with both a user and a password; the code is reported
  // separately.
  const bool hasPassword = !credentials.user.empty() && !credentials.password.empty();
  const PostMessage* post = postMessage.Get();
  // The box side has its own login, known by its access token, so it can differ from the
  // AdminScript's.
  const bool boxesIn = post && !post->accessToken.empty();
  const std::string shown = fmt::format(texts::kLoginState, hasPassword ? texts::kSet : texts::kNotSet,
                                        credentials.code.empty() ? texts::kNotSet : texts::kSet,
                                        admin->loggedIn() ? texts::kSignedIn : texts::kSignedOut,
                                        boxesIn ? texts::kSignedIn : texts::kSignedOut);
  if (text->text != shown) text->text = shown;
}

}  // namespace PictavoNewMode
