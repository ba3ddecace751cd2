/*
 * Holds the shell's Russian interface strings as inline constants, so the sources that include
 * them share one array per text. Cyrillic letters take two bytes each in UTF-8, so a length in
 * bytes is not a length in characters. A line feed inside a text is a fixed line break, and
 * kTutorialPages has one entry per page, with adjacent literals joining into one string.
 */
#pragma once

// Every text the shell's screens show (start-up, main menu, settings, placeholder scenes).
namespace rebus::texts {

inline constexpr char kGameTitle[] = "Ребусы";
inline constexpr char kLoading[] = "Загрузка…";
inline constexpr char kMenuSubtitle[] = "Отгадай слово по картинке";
inline constexpr char kOriginalMode[] = "Обычный режим";
inline constexpr char kBoxMode[] = "Коробки ребусов";
inline constexpr char kDailyMode[] = "Ребус дня";
inline constexpr char kDailyNotUnlocked[] = "Решите первый ребус в обычном режиме";
// StartUI types this out at a fixed delay per character, so a longer text also takes longer to
// appear.
inline constexpr char kDailyPopUp[] = "Решайте Новый Ребус каждый день";
inline constexpr char kNoInternet[] = "Нет подключения к интернету";
inline constexpr char kUnderstood[] = "Понятно";

// The settings panel.
inline constexpr char kSettingsTitle[] = "Настройки";
inline constexpr char kSound[] = "Звук";
inline constexpr char kAboutGame[] = "Об игре";
inline constexpr char kInfoLinksBody[] = "Спасибо, что разгадываете ребусы!";
inline constexpr char kInfoSocial[] = "Мы в соцсети";
inline constexpr char kInfoMaker[] = "О разработчике";
inline constexpr char kInfoCredits[] = "Авторы картинок";
inline constexpr char kHowToPlay[] = "Как играть";
inline constexpr char kResetProgress[] = "Сбросить прогресс";
inline constexpr char kClose[] = "Закрыть";
// The second line says the coins stay, which matches WriteStartValues: its reset branch leaves the
// wallet unwritten.
inline constexpr char kResetQuestion[] = "Сбросить весь прогресс?\nМонеты останутся.";
inline constexpr char kResetYes[] = "Сбросить";
inline constexpr char kCancel[] = "Отмена";

// The tutorial replayed from the settings panel.
inline constexpr const char* kTutorialPages[] = {
    "Отгадайте слово,\nзашифрованное\nна картинке.\n\nЗапятая убирает\nбукву, буквы рядом\n"
    "с картинкой\nдобавляются.",
    "Введите ответ\nи нажмите ✓.\n\nЗа каждый ребус —\nмонеты. Монеты\nпокупают подсказки.",
};

// The game service's leaderboard.
inline constexpr char kLeaderboardTitle[] = "🏆 Рекорды";
inline constexpr char kLeaderboardSubtitle[] = "Очки в обычном режиме";
inline constexpr char kLeaderboardEmpty[] = "Пока нет результатов";

// A mode that is not in this build yet.
inline constexpr char kComingSoon[] = "Этот режим скоро появится.\nЗаходите позже!";
inline constexpr char kToMenu[] = "В меню";

}  // namespace rebus::texts
