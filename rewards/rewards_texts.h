/*
 * Keeps the Russian wording as compile-time constants, so a text can change without touching the
 * scene code.
 */
#pragma once

// Every text the rewards' screens show (the fortune wheel, the daily reward).
namespace rebus::rewards_texts {

// The fortune wheel.
inline constexpr char kWheelTitle[] = "Колесо фортуны";
inline constexpr char kSpinFree[] = "Крутить!";
inline constexpr char kSpinForVideo[] = "▶ Крутить за видео";
inline constexpr char kSpinLoading[] = "Загружаем видео…";
inline constexpr char kSpinOffline[] = "Нет сети";
inline constexpr char kSpinning[] = "Удачи!";
// Ends in a space so that a number can follow the colon directly.
inline constexpr char kFreeSpinsLeft[] = "Бесплатных вращений: ";
inline constexpr char kNoFreeSpins[] = "Бесплатное вращение — с ежедневным подарком.\nА пока — за видео.";
// Shares its first line with kNoFreeSpins; a change to that line belongs in both.
inline constexpr char kNoFreeSpinsOffline[] =
    "Бесплатное вращение — с ежедневным подарком.\nВидео — при подключении к сети.";
inline constexpr char kWheelTutorial[] = "Колесо фортуны!\nКрутите его каждый день\nи выигрывайте монеты";

// The daily reward.
inline constexpr char kDailyTitle[] = "Ежедневный подарок";
inline constexpr char kDailyChoose[] = "Выберите одну из коробок";
// The genitive plural fits amounts such as 25, 100 or 1000, but not 1 or 2.
inline constexpr char kCoinsWord[] = "монет";
inline constexpr char kDoubleForVideo[] = "▶ Удвоить за видео";
inline constexpr char kNoThanks[] = "Нет, спасибо";

}  // namespace rebus::rewards_texts
