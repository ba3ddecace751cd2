#pragma once

#include <string>
#include <string_view>

namespace PictavoNewMode {

// The largest coin prize of a daily rebus.
inline constexpr int kMaxDailyPrize = 100000;

// Why a typed prize is not a whole number of coins from 1 to kMaxDailyPrize, or empty.
std::string CheckDailyPrize(std::string_view prize);
// Why a typed date is not a real calendar date written "yyyy-MM-dd", or empty.
std::string CheckDailyDate(std::string_view date);
// The first reason the daily rebus's word, prize and date cannot be sent, or empty.
std::string CheckDailyFields(std::string_view word, std::string_view prize, std::string_view date);
// The prize as decimal text without leading zeros (call after CheckDailyPrize passed).
std::string PrizeText(std::string_view prize);

}  // namespace PictavoNewMode
