/*
 * Reads the fixed-length date of an HTTP header into seconds, or gives a reason for refusing it.
 * The checks run from form to meaning: length and separators, then names and digits, trailing
 * text, calendar and clock ranges, and last the day name against the date.
 */
#include "engine/net/http_date.h"

#include <array>
#include <cctype>

#include "engine/serial/civil_date.h"

namespace engine {
namespace {

// Sunday is index 0, and the index is compared directly with what weekdayFromDays returns.
constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Its length, 29, is the exact length accepted; the letters serve only the refusal message.
constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

template <std::size_t N>
int nameIndex(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (sameNoCase(names[i], text)) return static_cast<int>(i);
    return -1;
}

// The digits of `text`, or -1 when any character is not a digit.
int digits(std::string_view text) {
    // Callers pass at most four characters, so the value stays at or below 9999 and cannot
    // overflow.
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

HttpDate refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

HttpDate parseHttpDate(std::string_view text) {
    const std::string shapeRefusal = "not of the form \"" + std::string(kShape) + "\"";
    // Must come first: the fixed positions read below all lie within 29 characters.
    if (text.size() < kShape.size()) return refuse(shapeRefusal);
    const std::string_view date = text.substr(0, kShape.size());
    const bool separatorsFit = date.substr(3, 2) == ", " && date[7] == ' ' && date[11] == ' ' && date[16] == ' ' && date[19] == ':' &&
                               date[22] == ':' && date.substr(25) == " GMT";
    const int weekday = nameIndex(kDayNames, date.substr(0, 3));
    // An unknown name gives -1, so month becomes 0 and fails the month < 1 test; "Nov" gives 10 +
    // 1 = 11.
    const int month = nameIndex(kMonthNames, date.substr(8, 3)) + 1;
    const int day = digits(date.substr(5, 2));
    const int year = digits(date.substr(12, 4));
    const int hour = digits(date.substr(17, 2));
    const int minute = digits(date.substr(20, 2));
    const int second = digits(date.substr(23, 2));
    if (!separatorsFit || weekday < 0 || month < 1 || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0)
        return refuse(shapeRefusal);
    if (text.size() > kShape.size()) return refuse("trailing text after the date");
    const CivilTime civil{{year, month, day}, hour, minute, second};
    // Digits alone let "31 Feb" or hour 24 through to here. A leap second, written as 60, is
    // refused too.
    if (year < 1 || !isValid(civil.date) || hour > 23 || minute > 59 || second > 59) return refuse("no such date or time");
    // "Sun, 06 Nov 1994" passes with 0 on both sides; "Mon, 06 Nov 1994" gives 1 against 0 and is
    // refused.
    if (weekdayFromDays(daysFromCivil(civil.date)) != weekday) return refuse("the day name does not match the date");
    return {secondsFromCivil(civil), {}};
}

}  // namespace engine
