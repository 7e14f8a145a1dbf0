#pragma once
// Dates and times, and the formats that turn them into text and back.
#include <compare>

#include "platform/core/VxString.h"

class VxDateTime {
public:
    // The null date-time: every field 0.
    VxDateTime() = default;
    VxDateTime(int year, int month, int day, int hour, int minute, int second, long fraction = 0)
        : m_year(year),
          m_month(month),
          m_day(day),
          m_hour(hour),
          m_minute(minute),
          m_second(second),
          m_fraction(fraction) {}

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    long GetFraction() const { return m_fraction; }
    bool IsNull() const { return *this == VxDateTime(); }

    auto operator<=>(const VxDateTime&) const = default;

private:
    int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_second = 0;
    long m_fraction = 0;
};

// The date-times that a repository holds: the null date-time, or a real date and time of
// the years 1 to 9999, to the second (what a date text of four-digit years reads back).
// Raises ErrorMessage, naming the value, for any other.
void CheckDateTime(const VxDateTime& value);

// A date-time format built from a pattern of the fields yyyy, mm, dd, hh, mi, ss
// and literal characters between them.
class DateTimeMetaData {
public:
    explicit DateTimeMetaData(const VxString& pattern);

    // Date-time to text; the fraction is not part of any pattern and is dropped.
    VxString Convert(const VxDateTime& value) const;
    // Text to date-time; raises ErrorMessage when the text does not fit the pattern
    // or names no real date and time.
    VxDateTime Convert(const VxString& text) const;

private:
    VxString m_pattern;
};
