#pragma once

// The pieces every mode's rebus screen shares: the answer field with its check button, hint button and
// near-miss label; the hint window with priced and free hint buttons; the frame of the level-complete
// window. The components that drive them (the level manager, the hint window's look) belong to the modes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui/widgets.h"

namespace engine {
class TextInput;
}

namespace rebus::ui {

// The answer field. Sizes are given for a screen 7.2 units wide and multiplied by `unit` (the parent's
// world units per unit: 4 / 7.2 under a parent scaled to 4 units a screen).
struct AnswerFieldDef {
  float unit = 1.f;
  std::string placeholder;
  std::string nearMiss;
  int characterLimit = 20;
  Layer layer{Band::Scene, 5};  // the field; its texts one above, the buttons two, the near miss three
};

// A made answer field: "InputBG" holding "TextBoxStart" (the input, with "InputText" and "Placeholder"),
// "CheckAnswBtn", "HintBtn" and the hidden "AlmostLabel", all under the given parent.
struct AnswerField {
  Shape background;
  engine::TextInput* input = nullptr;
  Label text;
  Label placeholder;
  ButtonParts check;
  ButtonParts hint;
  Label nearMiss;
};

AnswerField MakeAnswerField(engine::GameObject* parent, const AnswerFieldDef& def);

// The answer field's filter: typed text without its Latin letters (answers are Russian words).
std::string RefuseLatinLetters(std::string_view typed);

// One hint of the hint window: its name on the left, on the right its price and a coin, or "free".
struct HintEntryDef {
  std::string name;
  std::string label;
  int price = 0;
  std::function<void()> onClick;
};

// The hint window, made hidden at scale 0 (the mode opens it).
struct HintWindowDef {
  std::string name = "HintWindow";
  engine::Vec3 at{0.f, 0.f, -12.f};
  std::string title;
  std::vector<HintEntryDef> hints;
  std::string videoLabel;  // the rewarded-video button "VideoBtn" (none when empty)
  std::function<void()> onVideo;
  std::function<void()> onClose;  // "BackHintBtn"
  std::string freeLabel;
  Layer layer{Band::Dialog};
};

// A made hint button: the button, its price text "Price", the coin "Coin" and the hidden "Free".
struct HintButtonParts {
  ButtonParts button;
  Label price;
  engine::GameObject* coin = nullptr;
  Label free;
};

// A made hint window.
struct HintWindowParts {
  Shape window;
  Label title;
  std::vector<HintButtonParts> hints;
  ButtonParts video;
  ButtonParts close;
};

HintWindowParts MakeHintWindow(engine::GameObject* parent, const HintWindowDef& def);

// The level-complete window's frame, made hidden at its parked height: the glow "LCAnim", the thumbs-up
// "likeS", the crown "Krone", the big text "LCongTxt" in its holder, the score "LScoreTxt", the coin line
// "CoinLC" in its holder, the shade "LBackSH" and up to three offer buttons at its foot.
struct LevelCompleteFrameDef {
  std::string name = "LevelComplete";
  float parkedY = 5.f;
  float depth = -15.f;
  engine::Vec3 congRest;          // the big text's place in its holder
  engine::Vec3 coinRest;          // the coin line's place in its holder
  std::vector<ButtonDef> offers;  // placed by their own `at`, hidden
  Layer layer{Band::Window};
  engine::Vec2 size{6.2f, 5.6f};  // the parts keep their distance from the top edge
  // Lines for the solved word "AnswerTxt" and how the rebus reads "ReadingTxt" under the big text, with
  // the score line and the coin line below them, and a note "NoteTxt" on the score line (a solve that
  // pays nothing says so there).
  bool answerLines = false;
};

// A made level-complete frame.
struct LevelCompleteFrame {
  Shape window;
  engine::GameObject* glow = nullptr;
  engine::GameObject* like = nullptr;
  engine::GameObject* crown = nullptr;
  engine::GameObject* congHolder = nullptr;
  Label cong;
  Label score;
  Label answer;   // with answerLines
  Label reading;  // with answerLines
  Label note;     // with answerLines
  engine::GameObject* coinHolder = nullptr;
  CoinCounter coins;
  Shape shade;
  std::vector<ButtonParts> offers;
};

LevelCompleteFrame MakeLevelCompleteFrame(engine::GameObject* parent, const LevelCompleteFrameDef& def);

}  // namespace rebus::ui
