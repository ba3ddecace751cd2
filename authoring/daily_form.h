#pragma once

#include <string>

#include "authoring/authoring_status.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextInput;
class TextMesh;
}  // namespace engine

namespace PictavoNewMode {

class AdminScript;

// The daily-rebus screen: the word, prize and date fields with a live check under each, the chosen
// picture, and the upload, which hands the fields to the AdminScript.
class DailyForm : public engine::Component {
 public:
  // The prize a new form starts with.
  static constexpr int kDefaultPrize = 50;
  // The step of the prize buttons.
  static constexpr int kPrizeStep = 10;

  engine::Weak<AdminScript> adminScript;
  engine::Weak<engine::TextInput> word;
  engine::Weak<engine::TextInput> prize;
  engine::Weak<engine::TextInput> date;
  // The checks under the fields.
  engine::Weak<engine::TextMesh> wordCheck;
  engine::Weak<engine::TextMesh> prizeCheck;
  engine::Weak<engine::TextMesh> dateCheck;
  // The picture chosen for the daily rebus, and the text shown while there is none.
  engine::Weak<engine::SpriteRenderer> preview;
  engine::Weak<engine::GameObject> noPicture;
  // Whether the administrator is logged in for the upload.
  engine::Weak<engine::TextMesh> loginState;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;

  // Uploads the daily rebus of the fields (the AdminScript checks them and says what is wrong).
  void Upload();
  // Moves the prize by `coins` (within 1 to 100000; from the default when the field holds no number).
  void StepPrize(int coins);
  // Moves the date by `days` (from tomorrow when the field holds no date).
  void StepDate(int days);

 protected:
  // Fills the prize and the date (tomorrow by the device's clock) when they are empty.
  void Start() override;
  void Update() override;

 private:
  void RefreshChecks();
};

// The date `days` after a "yyyy-MM-dd" date, or empty when it is not a date.
std::string AddDays(const std::string& date, int days);
// Today's date by the device's clock, "yyyy-MM-dd".
std::string DeviceToday();
// Days from one "yyyy-MM-dd" date to another (negative when `to` is earlier); 0 when either is no date.
int DaysBetween(const std::string& from, const std::string& to);

}  // namespace PictavoNewMode
