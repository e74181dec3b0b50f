// Ukrainian counts: the noun's form after a number ("1 ітерація", "2 ітерації", "5 ітерацій", "21 точка",
// "12 точок"), so that every count in the program agrees with its number by one rule.
#pragma once

#include <cstdint>
#include <string>

// `one` after 1, 21, 31 … (not 11); `few` after 2–4, 22–24 … (not 12–14); `many` otherwise (0, 5–20, 25 …).
inline const std::string& PluralForm(std::int64_t count, const std::string& one, const std::string& few,
                                     const std::string& many) {
    const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::uint64_t lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

// "2 ітерації": the number and its noun's form.
inline std::string CountText(std::int64_t count, const std::string& one, const std::string& few, const std::string& many) {
    return std::to_string(count) + " " + PluralForm(count, one, few, many);
}
