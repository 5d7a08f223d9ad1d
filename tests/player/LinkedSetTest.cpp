/*
 * Checks a set that iterates in insertion order, refuses duplicates and takes its hash and
 * equality from the caller. Items copies the contents into a vector so that order can be compared
 * in one step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "player/LinkedSet.h"

namespace {
template <class S>
std::vector<typename S::const_iterator::value_type> Items(const S& s) {
    return {s.begin(), s.end()};
}

TEST(LinkedSetTest, KeepsInsertionOrderAndRejectsDuplicates) {
    LinkedSet<std::string> s;
    EXPECT_TRUE(s.Add("a"));
    EXPECT_TRUE(s.Add("b"));
    // A refused duplicate also keeps its old place: the order stays a, b.
    EXPECT_FALSE(s.Add("a"));
    EXPECT_EQ(Items(s), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.Count(), 2);

    EXPECT_TRUE(s.Remove("a"));
    EXPECT_FALSE(s.Remove("a"));
    EXPECT_FALSE(s.Contains("a"));
    EXPECT_TRUE(s.Add("a"));
    EXPECT_EQ(Items(s), (std::vector<std::string>{"b", "a"})) << "re-added goes to the end";

    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.Contains("b"));
    EXPECT_TRUE(s.Add("b"));
}

TEST(LinkedSetTest, UsesTheGivenEqualityComparer) {
    // One type serves as both hash and equality. Both go through Lower, since strings that compare
    // equal must hash equal: "Chalk" and "CHALK" both become "chalk".
    struct NoCase {
        static std::string Lower(std::string s) {
            // Taking unsigned char matters because tolower is undefined for negative values other
            // than EOF.
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        }
        bool operator()(const std::string& a, const std::string& b) const { return Lower(a) == Lower(b); }
        size_t operator()(const std::string& a) const { return std::hash<std::string>{}(Lower(a)); }
    };
    LinkedSet<std::string, NoCase, NoCase> s{NoCase{}, NoCase{}};
    EXPECT_TRUE(s.Add("Chalk"));
    EXPECT_FALSE(s.Add("CHALK"));
    EXPECT_TRUE(s.Contains("chalk"));
    EXPECT_TRUE(s.Remove("chalk"));
    EXPECT_EQ(s.Count(), 0);
}
}  // namespace
