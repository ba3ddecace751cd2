/*
 * Holds the Russian wording of the box mode's screens as compile-time character arrays, grouped by
 * screen. Being inline constexpr, they can be included in many source files without duplicate
 * definitions. The texts contain Cyrillic and signs such as "…", "—" and "×", so the font that
 * draws them needs those glyphs, and in UTF-8 their size in bytes is larger than their number of
 * characters.
 */
#pragma once

// Every text the box mode's screens show.
namespace rebus::box_texts {

// The box list.
inline constexpr char kTitle[] = "Коробки ребусов";
inline constexpr char kBox[] = "Коробка";
inline constexpr char kBoxOpen[] = "Открыта";
inline constexpr char kBoxLocked[] = "Закрыта";
inline constexpr char kBoxDone[] = "Все ребусы разгаданы";
// Ends in a colon and has no placeholder, so a count has to be added after it.
inline constexpr char kRebusesLeft[] = "Осталось ребусов:";
inline constexpr char kLoading[] = "Загрузка…";
inline constexpr char kDownloadingBox[] = "Загружаем коробку…";

// A box's rebuses and a rebus's page.
inline constexpr char kChooseRebus[] = "Выберите ребус";
// Both placeholders must stay when the wording changes: with 3 and 12 the text reads "Ребус 3 из
// 12".
inline constexpr char kRebusNumber[] = "Ребус {0} из {1}";  // the place and the number of rebuses
inline constexpr char kSolved[] = "Решено!";
inline constexpr char kFreeCard[] = "Бесплатно";
inline constexpr char kPlaceholder[] = "Ваш ответ";
inline constexpr char kNearMiss[] = "Почти угадали!";

// The hint window.
inline constexpr char kHintsTitle[] = "Подсказки";
inline constexpr char kHintWord[] = "Всё слово";
inline constexpr char kHintLetter[] = "Первая буква";
inline constexpr char kHintCount[] = "Число букв";
inline constexpr char kFree[] = "бесплатно";
// The line break is part of the text, so the message takes at least two lines.
inline constexpr char kNotEnoughCoins[] = "Не хватает монет.\nРазгадывайте ребусы, чтобы заработать ещё.";
inline constexpr char kOk[] = "Хорошо";

// The level-complete window.
inline constexpr char kDoubleForVideo[] = "×2 за видео";
inline constexpr char kNoThanks[] = "Нет, спасибо";
inline constexpr char kNext[] = "Дальше";

// Unlocking a box.
inline constexpr char kUnlockTitle[] = "Коробка закрыта";
// The number of videos is written into the sentence; if the unlocking rule changes, this text has
// to be changed with it.
inline constexpr char kUnlockText[] = "Разгадайте все ребусы предыдущей коробки или посмотрите 4 видео.";
inline constexpr char kWatchVideo[] = "Смотреть видео";
inline constexpr char kClose[] = "Закрыть";
inline constexpr char kNoVideo[] = "Видео пока нет.\nПопробуйте чуть позже.";
inline constexpr char kNewBoxTitle[] = "Поздравляем!";
inline constexpr char kNewBoxText[] = "Вы открыли новую коробку!";
inline constexpr char kNewBoxShow[] = "Посмотреть";

// The connection-lost panel.
inline constexpr char kConnectionLostTitle[] = "Нет связи";
inline constexpr char kConnectionLostText[] =
    "Не удалось связаться с сервером. Проверьте интернет и повторите.";
inline constexpr char kRetry[] = "Повторить";
inline constexpr char kToMenu[] = "В меню";

// The first-run tutorial.
inline constexpr char kFirstStart[] =
    "Каждая карточка — часть слова. Первая открыта, остальные открываются за монеты.";
inline constexpr char kFirstStartNext[] = "Коснитесь, чтобы продолжить";
inline constexpr char kHintTutorial[] = "Трудно? Загляните в подсказки!";
inline constexpr char kBuyCardTutorial[] = "Откройте замок, чтобы увидеть следующую карточку.";
inline constexpr char kFortuneTutorial[] = "Крутите колесо фортуны и выигрывайте монеты!";

}  // namespace rebus::box_texts
