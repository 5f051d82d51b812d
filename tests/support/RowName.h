#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace orvella::testing {

// Parameterized cases are tables of rows, each with a `name` that says which boundary it tests.
// RowName names each case after its row (INSTANTIATE_TEST_SUITE_P's last argument), and PrintTo shows
// the row by that name in failure messages; a test file makes it seen with `using testing::PrintTo;`
// in the namespace of its rows.
struct RowName
{
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};

template <typename Row>
requires requires(const Row& row)
{
    {
        row.name
        } -> std::convertible_to<const char*>;
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace orvella::testing
