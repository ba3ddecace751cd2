/*
 * Holds the fixed Russian wording as compile-time character arrays, so callers refer to a name and
 * not to a literal. A "{}" marks a spot to be filled with a value before display, and "\n" is a
 * line break placed by hand. Changing the number or order of the placeholders therefore means
 * changing the code that fills them.
 */
#pragma once

// Every text the regular mode's screens show.
namespace rebus::regular_texts {

// The stage map and its windows.
inline constexpr char kComingSoon[] = "Скоро новые коробки!";
inline constexpr char kLockTitle[] = "Коробка {} закрыта";
// Takes two values in this order: the box whose rebuses must be solved, then the box that opens.
// With 3 and 4 it reads "коробки 3 ... коробка 4". The count of 4 videos is plain text here and
// again in kLockTextLater.
inline constexpr char kLockTextNext[] =
    "Разгадайте все ребусы коробки {} или посмотрите 4 видео — и коробка {} откроется сразу.";
inline constexpr char kLockTextLater[] =
    "Коробки открываются по порядку. Посмотрите 4 видео, чтобы открыть коробку {}.";
inline constexpr char kWatchVideo[] = "Смотреть видео";
inline constexpr char kBack[] = "Назад";
inline constexpr char kNoVideo[] = "Видео пока нет.\nПопробуйте позже.";
inline constexpr char kOk[] = "Хорошо";
inline constexpr char kClose[] = "Закрыть";
inline constexpr char kRateTitle[] = "Нравится игра?";
inline constexpr char kRateText[] = "Оцените игру в магазине —\nэто нам очень поможет!";
inline constexpr char kRate[] = "Оценить";
inline constexpr char kLater[] = "Позже";
inline constexpr char kPencilInfo[] = "Карандаш подсказывает\nодну букву ответа.";
inline constexpr char kUnderstood[] = "Понятно";

// The stage's grid.
inline constexpr char kGridTitle[] = "Коробка {}";
// Only the solved count is filled in, as in "Разгадано 5 из 9"; the total is part of the wording.
inline constexpr char kGridProgress[] = "Разгадано {} из 9";

// Level play.
inline constexpr char kAnswerPlaceholder[] = "Ответ";
inline constexpr char kSolvedStamp[] = "Разгадано";
inline constexpr char kNearMiss[] = "Почти угадали!";
inline constexpr char kHintsTitle[] = "Подсказки";
inline constexpr char kHintWord[] = "Слово целиком";
inline constexpr char kHintLetter[] = "Первая буква";
inline constexpr char kHintBrain[] = "Что нарисовано?";
inline constexpr char kFree[] = "Бесплатно";
inline constexpr char kFreeUses[] = "Бесплатно\nещё {}";
// The 25 coins are spelled out here and in the second entry of kNotEnoughMoney, so the two must
// change together.
inline constexpr char kVideoForCoins[] = "+25 за видео";
inline constexpr char kBrainIntro[] = "Подумайте, что нарисовано…";
inline constexpr char kNotEnoughMoneyTitle[] = "Не хватает монет";
// An array of three separate messages, its length taken from the initializer; an index must stay
// within 0 to 2.
inline constexpr const char* kNotEnoughMoney[] = {
    "Разгадайте ещё один ребус —\nза него вы получите 10 монет.", "Посмотрите видео\nи получите 25 монет.",
    "За каждый разгаданный ребус\nвы получаете 10 монет."};
inline constexpr char kHintTutorial[] = "Трудно? Возьмите подсказку!";
inline constexpr char kDoubleForVideo[] = "×2 за видео";
inline constexpr char kNoThanks[] = "Нет, спасибо";
inline constexpr char kNext[] = "Дальше";
// Ends in a space so that a number can be appended directly.
inline constexpr char kScorePrefix[] = "Счет: ";
inline constexpr char kAlreadySolved[] = "Этот ребус вы уже разгадали —\nмонет за него больше нет.";
inline constexpr char kCongratulations[] = "Поздравляем!";
inline constexpr char kHurray[] = "Ура!";
inline constexpr char kStageUnlocked[] = "вы разблокировали\nновую коробку.";
inline constexpr char kAllSolved[] = "вы разгадали все\nребусы в этой коробке";

}  // namespace rebus::regular_texts
