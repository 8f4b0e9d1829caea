#pragma once

// A forward-only reader of a query's rows through the engine's own client library, for the lists
// that read every row of the journal: no Qt object is made per value. Texts come as the stored
// UTF-8 bytes, integers and amounts as 64-bit integers, dates as Julian days. Everything else
// reads through Qt SQL.

#include <cstdint>
#include <string_view>

namespace tb {

class RowReader
{
public:
    virtual ~RowReader() = default;
    RowReader() = default;
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Moves to the next row; false after the last. Throws SqlError when reading fails.
    virtual bool next() = 0;

    // The current row's columns, by their place in the statement's column list.
    virtual bool isNull(int column) const = 0;
    // An integer column's value; 0 for NULL.
    virtual std::int64_t integer(int column) const = 0;
    // A text column's UTF-8 bytes, valid until the next row; empty for NULL.
    virtual std::string_view text(int column) const = 0;
    // A date column's Julian day. Throws SqlError for NULL or a value that is not a date.
    virtual std::int32_t julianDay(int column) const = 0;
};

} // namespace tb
