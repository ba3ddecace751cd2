#pragma once

// Every text the shell's screens show (start-up, main menu, settings, placeholder scenes).
namespace rebus::texts {

inline constexpr char kGameTitle[] = "Ребусы";
inline constexpr char kLoading[] = "Загрузка…";
inline constexpr char kMenuSubtitle[] = "Отгадайте слово по картинке";
inline constexpr char kOriginalMode[] = "Обычный режим";
inline constexpr char kBoxMode[] = "Коробки ребусов";
inline constexpr char kDailyMode[] = "Ребус дня";
inline constexpr char kDailyNotUnlocked[] = "сначала пройдите один оригинальный ребус";
inline constexpr char kDailyPopUp[] = "Решайте Новый Ребус каждый день";
inline constexpr char kNoInternet[] = "Нет подключения к интернету";
inline constexpr char kUnderstood[] = "Понятно";

// The information window «Об игре».
inline constexpr char kInfoText[] =
    "Разгадывайте ребусы: каждая картинка прячет одно слово.\n"
    "Собирайте монеты и открывайте новые коробки.";
inline constexpr char kOtherGames[] = "Другие наши игры";
inline constexpr char kOtherGame1[] = "Ещё ребусы";
inline constexpr char kOtherGame2[] = "Слова и буквы";

// The settings panel.
inline constexpr char kSettingsTitle[] = "Настройки";
inline constexpr char kSound[] = "Звук";
inline constexpr char kSoundOn[] = "Звук включён";
inline constexpr char kSoundOff[] = "Звук выключен";
inline constexpr char kAboutGame[] = "Об игре";
inline constexpr char kInfoLinksBody[] = "Спасибо, что разгадываете ребусы!";
inline constexpr char kInfoSocial[] = "Мы в соцсети";
inline constexpr char kInfoMaker[] = "О разработчике";
inline constexpr char kInfoCredits[] = "Авторы картинок";
inline constexpr char kHowToPlay[] = "Как играть";
inline constexpr char kResetProgress[] = "Сбросить прогресс";
inline constexpr char kClose[] = "Закрыть";
inline constexpr char kResetQuestion[] = "Сбросить весь прогресс?\nМонеты останутся.";
inline constexpr char kResetYes[] = "Сбросить";
inline constexpr char kCancel[] = "Отмена";

// The first-start tutorial, also replayed from the settings panel: its two pages and the button that
// turns to the second.
inline constexpr const char* kTutorialPages[] = {
    "Каждый ребус прячет слово.\n\nНазовите то, что нарисовано, и допишите буквы, которые стоят рядом.\n\n"
    "Запятая у картинки значит: уберите букву с этой стороны слова.",
    "Напишите ответ и нажмите ✓.\n\nЗа каждый разгаданный ребус вы получаете монеты. На них можно взять "
    "подсказку: первую букву, слово целиком или «Что\u00a0нарисовано?».",
};
inline constexpr char kNextPage[] = "Дальше";

// The game service's leaderboard.
inline constexpr char kLeaderboardTitle[] = "🏆 Рекорды";
inline constexpr char kLeaderboardSubtitle[] = "Очки в обычном режиме";
inline constexpr char kLeaderboardEmpty[] = "Пока нет результатов";

// A mode that is not in this build yet.
inline constexpr char kComingSoon[] = "Этот режим скоро появится.\nЗаходите позже!";
inline constexpr char kToMenu[] = "В меню";

}  // namespace rebus::texts
