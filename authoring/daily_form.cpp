/*
 * Drives the daily rebus form by reading the three text fields again on each update and rewriting
 * what depends on them. Start fills an empty prize and date; the step methods just rewrite a
 * field's text, which the next refresh then judges. The date helpers turn a date text into
 * midnight UTC, count there and write the result back as text. Upload copies the raw texts into
 * the AdminScript and starts its posting. A field that is not set counts as empty text.
 */
#include "authoring/daily_form.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "authoring/admin_credentials.h"
#include "authoring/admin_script.h"
#include "authoring/answer_word.h"
#include "authoring/authoring_texts.h"
#include "authoring/daily_fields.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "platform/clock.h"
#include "shell/ui/style.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// The check comes first because std::stoi throws on text that is not a number; after it, the three
// slices are known to be digits.
std::optional<platform::TimePoint> Midnight(const std::string& date) {
  if (!CheckDailyDate(date).empty()) return std::nullopt;
  platform::CivilTime time;
  time.year = std::stoi(date.substr(0, 4));
  time.month = std::stoi(date.substr(5, 2));
  time.day = std::stoi(date.substr(8, 2));
  return platform::FromUtcTime(time);
}

std::string DateText(const platform::CivilTime& time) {
  return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

void Show(const engine::Weak<engine::TextMesh>& label, const std::string& text, ui::Role paint) {
  if (engine::TextMesh* mesh = label.Get()) {
    if (mesh->text != text) mesh->text = text;
    mesh->color = ui::ColorOf(paint);
  }
}

// The check under a field: the hint while it is empty, the problem, or a tick with `ok`.
void ShowCheck(const engine::Weak<engine::TextMesh>& label, const engine::Weak<engine::TextInput>& field,
               const char* hint, const std::string& problem, const std::string& ok) {
  const engine::TextInput* input = field.Get();
  // Emptiness is tested before the problem, since the prize and date checks refuse empty text too
  // and would hide the hint.
  if (!input || input->text().empty()) {
    Show(label, hint, ui::Role::Locked);
  } else if (!problem.empty()) {
    Show(label, problem, ui::Role::Danger);
  } else {
    Show(label, ok.empty() ? std::string(texts::kFieldOk) : std::string(texts::kFieldOk) + " " + ok,
         ui::Role::Text);
  }
}

// How far a date lies from today, in words.
std::string RelativeDay(const std::string& date) {
  // DaysBetween also gives 0 for text that is no date, which would read as today here, so the
  // caller passes a date that has been checked.
  const int days = DaysBetween(DeviceToday(), date);
  if (days == 0) return "сегодня";
  if (days == 1) return "завтра";
  if (days > 1) return fmt::format("через {} дн.", days);
  return "день уже прошёл: загрузка заменит его ребус";
}

}  // namespace

std::string AddDays(const std::string& date, int days) {
  std::optional<platform::TimePoint> start = Midnight(date);
  if (!start) return {};
  // Steps of 24 hours land on midnight again because UTC has no daylight saving shifts: 2021-02-28
  // plus 1 day gives 2021-03-01.
  return DateText(platform::ToUtcTime(*start + std::chrono::hours(24) * days));
}

std::string DeviceToday() {
  return DateText(platform::ToLocalTime(platform::Now()));
}

int DaysBetween(const std::string& from, const std::string& to) {
  std::optional<platform::TimePoint> a = Midnight(from);
  std::optional<platform::TimePoint> b = Midnight(to);
  if (!a || !b) return 0;
  // Both ends are midnights in UTC, so the hours divide evenly: 2021-04-19 to 2021-04-21 is 48
  // hours, or 2 days.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(*b - *a).count() / 24);
}

void DailyForm::Start() {
  // Text that is already in a field is kept; only an empty one gets its default.
  if (engine::TextInput* field = prize.Get(); field && field->text().empty())
    field->SetText(std::to_string(kDefaultPrize));
  if (engine::TextInput* field = date.Get(); field && field->text().empty())
    field->SetText(AddDays(DeviceToday(), 1));
  RefreshChecks();
}

void DailyForm::Update() {
  RefreshChecks();
}

void DailyForm::RefreshChecks() {
  const std::string wordText = word ? word->text() : std::string();
  const std::string dateText = date ? date->text() : std::string();
  ShowCheck(wordCheck, word, texts::kWordHint, CheckAnswerWord(wordText),
            wordText.empty() ? std::string() : "«" + DailyAnswerForm(wordText) + "»");
  const std::string prizeText = prize ? prize->text() : std::string();
  const std::string prizeProblem = CheckDailyPrize(prizeText);
  // PrizeText is called only when the check found no problem, as it needs pure digits.
  ShowCheck(prizeCheck, prize, texts::kPrizeHint, prizeProblem,
            prizeProblem.empty() ? fmt::format(texts::kPrizeOk, PrizeText(prizeText)) : "");
  const std::string dateProblem = CheckDailyDate(dateText);
  ShowCheck(dateCheck, date, texts::kDateHint, dateProblem, dateProblem.empty() ? RelativeDay(dateText) : "");

  const AdminScript* admin = adminScript.Get();
  // Without an AdminScript the picture is null, so the preview is cleared and the "no picture"
  // object shows.
  const Picture picture = admin ? admin->rebusSprite : nullptr;
  if (engine::SpriteRenderer* shown = preview.Get()) {
    const std::string key = picture ? picture->sprite() : std::string();
    if (shown->sprite != key) shown->sprite = key;
  }
  if (engine::GameObject* none = noPicture.Get()) none->SetActive(!picture);
  if (admin) {
    const bool canUpload = CanUpload(admin->credentials);
    // Missing upload rights are reported ahead of the login state.
    Show(loginState,
         !canUpload          ? kReadOnlyStatus
         : admin->loggedIn() ? texts::kDailyLoggedIn
                             : texts::kDailyLoginFirst,
         admin->loggedIn() ? ui::Role::Text : ui::Role::Danger);
  }
}

void DailyForm::Upload() {
  AdminScript* admin = adminScript.Get();
  if (!admin) return;
  // postImageClick takes no arguments, so the fields have to be copied over before the call.
  admin->answer = word ? word->text() : std::string();
  admin->prize = prize ? prize->text() : std::string();
  admin->dateRebusl = date ? date->text() : std::string();
  admin->postImageClick();
}

void DailyForm::StepPrize(int coins) {
  engine::TextInput* field = prize.Get();
  if (!field) return;
  const bool valid = CheckDailyPrize(field->text()).empty();
  // An unreadable prize goes back to the default without the step. A valid one is stepped and then
  // clamped: "5" moved by -10 gives -5, which becomes 1.
  const int value = valid ? std::stoi(PrizeText(field->text())) + coins : kDefaultPrize;
  field->SetText(std::to_string(std::clamp(value, 1, kMaxDailyPrize)));
}

void DailyForm::StepDate(int days) {
  engine::TextInput* field = date.Get();
  if (!field) return;
  // AddDays returns an empty text when the field holds no date; the field then gets tomorrow,
  // whatever the step was.
  const std::string moved = AddDays(field->text(), days);
  field->SetText(moved.empty() ? AddDays(DeviceToday(), 1) : moved);
}

}  // namespace PictavoNewMode
