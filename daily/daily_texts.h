/*
 * Russian interface strings as inline constexpr literals, so all files that include them share one
 * definition. None has a format placeholder: a changing value such as a date or a price has to be
 * added by the caller, and a number in the wording is fixed.
 */
#pragma once

// Every text the daily rebus's and the weekly rebus's screens show.
namespace rebus::daily_texts {

// The rebus screen.
inline constexpr char kTodayTitle[] = "Ребус дня";
// Only the start of a phrase, "Rebus for"; the day has to follow it.
inline constexpr char kPastTitle[] = "Ребус за";
inline constexpr char kLoading[] = "Загружаем ребус…";
inline constexpr char kAnswer[] = "Ответ";
// The amount is part of the text, while the controller pays kCoinsForToday; changing one does not
// change the other.
inline constexpr char kTodayReward[] = "Разгадайте ребус сегодняшнего дня и получите 50 монет";
// Matches GrantAward, which pays nothing when the solved day is not the device's today.
inline constexpr char kPastReward[] = "Ребусы прошлых дней решаются без монет — ради интереса";

// The hint window.
inline constexpr char kHintsTitle[] = "Подсказки";
inline constexpr char kHintWholeWord[] = "Всё слово";
inline constexpr char kHintFirstLetter[] = "Первая буква";
inline constexpr char kHintLetterCount[] = "Число букв";
inline constexpr char kFree[] = "бесплатно";
// The promise that a bought hint stays with its day is carried out by ApplyBoughtHints, which
// shows the hints again from the saved record.
inline constexpr char kFreeHintsInfo[] =
    "Бесплатные подсказки выигрываются на колесе фортуны. Купленная подсказка остаётся за этим днём.";

// The calendar.
inline constexpr const char* kWeekdays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
inline constexpr char kPlay[] = "Играть";
inline constexpr char kChooseDay[] = "Выберите день, чтобы сыграть его ребус";
inline constexpr char kLegendDone[] = "решён";
inline constexpr char kLegendTried[] = "начат";
inline constexpr char kLegendMissed[] = "пропущен";
inline constexpr char kLegendIdle[] = "новый";

// The connection-lost panel.
inline constexpr char kNoConnectionTitle[] = "Нет соединения";
inline constexpr char kNoConnectionText[] =
    "Ребус дня приходит с сервера. Проверьте интернет и попробуйте ещё раз.";
inline constexpr char kRetry[] = "Повторить";
inline constexpr char kToMenu[] = "В меню";

// The result window.
inline constexpr char kSolvedToday[] = "Ребус дня разгадан!";

// The weekly block on the stage map.
inline constexpr char kWeeklyTitle[] = "Ребус недели";
inline constexpr char kWeeklyWait[] = "Нажмите, чтобы открыть";
inline constexpr char kWeeklyLeft[] = "До конца дня";
inline constexpr char kWeeklyNoInternet[] = "Нет интернета";
inline constexpr char kWeeklyNew[] = "Новый!";

// The weekly rebus over the map.
inline constexpr char kWeeklyLoading[] = "Загружаем ребус недели…";
inline constexpr char kWeeklyLocked[] = "Соберите 4 карандаша или купите их, чтобы открыть ответ";
inline constexpr char kPencils[] = "Карандаши";
inline constexpr char kBuyPencils[] = "Купить";
// The same word as kPencils, kept apart so the window title can change without the label.
inline constexpr char kBuyTitle[] = "Карандаши";
// Ends with a colon, so the offer has to come right after it.
inline constexpr char kBuyText[] = "Не хватает карандашей. Купите их, чтобы ввести ответ:";
inline constexpr char kCancel[] = "Отмена";
inline constexpr char kNotEnoughCoins[] = "Не хватает монет";
inline constexpr char kDownloadFailedTitle[] = "Не удалось загрузить";
inline constexpr char kDownloadFailedText[] =
    "Ребус недели не загрузился. Проверьте интернет и загляните позже.";
inline constexpr char kClose[] = "Закрыть";
inline constexpr char kCheck[] = "Проверить";

}  // namespace rebus::daily_texts
