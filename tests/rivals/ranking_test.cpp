/*
 * Checks how kill counts are ordered and how the ranking rows follow them, first on the bare
 * comparison and then in a running level. RankingTest loads the level and steps one frame in
 * start(); the tests then change counts through credit_kill, or by writing quantity and calling
 * Ranking(), and read back rows, highlights and the fourth row. A row reads as rank, name and
 * count, such as "20 you|0". Entry 0 is the player and ids 1 to 19 are the rivals. The last test
 * leaves the level aside and checks the name file on disk.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/rivals/level_ui_events.h"
#include "game/rivals/person.h"
#include "hud_fixture.h"

namespace {

using skyraid::ComparePersonByAge;
using skyraid::person;
using testing::ElementsAre;
using testing::HasSubstr;

// An empty optional stands for a missing person, which the test passes to Compare as a null
// pointer.
struct CompareCase {
    std::optional<int> first;
    std::optional<int> second;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompareCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
    const auto show = [](const std::optional<int>& v) {
        return v ? std::to_string(*v) : std::string("absent");
    };
    *os << show(c.first) << " vs " << show(c.second);
}

class ComparePersons : public testing::TestWithParam<CompareCase> {};

TEST_P(ComparePersons, OrdersByKillsWithAbsentEntriesFirst) {
    const CompareCase& c = GetParam();
    std::optional<person> a;
    std::optional<person> b;
    if (c.first) a.emplace(*c.first, "a");
    if (c.second) b.emplace(*c.second, "b");
    // The addresses point into the optionals above, which outlive the call.
    EXPECT_EQ(ComparePersonByAge::Compare(a ? &*a : nullptr, b ? &*b : nullptr), c.expected);
}

// The results are matched exactly, so Compare must return -1, 0 or 1 and not just a sign. A
// missing person comes before one with 0 kills, and two missing ones are equal.
INSTANTIATE_TEST_SUITE_P(Cases, ComparePersons,
                         testing::Values(CompareCase{1, 2, -1}, CompareCase{5, 2, 1}, CompareCase{3, 3, 0},
                                         CompareCase{-2, 0, -1}, CompareCase{std::nullopt, 0, -1},
                                         CompareCase{0, std::nullopt, 1},
                                         CompareCase{std::nullopt, std::nullopt, 0}));

class RankingTest : public hud_test::Hud_scene {
protected:
    // Loads the level and runs its first frame, which names the rivals and shows the ranking.
    void start() {
        load();
        step();
    }
    // The index is not range checked, so id must be from 0 to 19.
    const std::string& rival_name(int id) const { return events().zj_02[static_cast<std::size_t>(id)]->name; }
};

TEST_F(RankingTest, ListsStartWithThePlayerAndPlaceholdersOfTheirOwn) {
    // Built directly and not by start(), so the lists are seen before any frame has named the
    // rivals.
    const skyraid::Level_ui_events fresh;
    ASSERT_EQ(fresh.zj_02.size(), 20u);
    ASSERT_EQ(fresh.zj.size(), 20u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fresh.zj_02.size(); ++i) {
        names.push_back(fresh.zj_02[i]->name);
        EXPECT_EQ(fresh.zj_02[i]->quantity, 0);
        // Compares the entries themselves, not the names or counts behind them: at each index the
        // two lists begin with different records. After a ranking they share records, as the tests
        // below check.
        EXPECT_NE(fresh.zj_02[i], fresh.zj[i]);
    }
    // The odd placeholders sit at indexes 9, 18 and 19. The test without Pname relies on 9 and 19
    // being "eeee".
    EXPECT_EQ(names, (std::vector<std::string>{"you",  "wwww", "wwww", "wwww", "wwww", "wwww", "wwww",
                                               "wwww", "wwww", "eeee", "wwww", "wwww", "wwww", "wwww",
                                               "wwww", "wwww", "wwww", "wwww", "eeee", "eeee"}));
}

TEST_F(RankingTest, AllZeroShowsThreeRivalsUnlitAndThePlayerTwentieth) {
    start();
    for (int k = 0; k < 3; ++k) {
        EXPECT_THAT(row(k), testing::EndsWith("|0"));
        EXPECT_THAT(row(k), testing::Not(HasSubstr("you")));
        EXPECT_FALSE(highlighted(k)) << "row " << k;
    }
    EXPECT_TRUE(fourth_row_shown());
    // With all twenty counts equal the player is placed behind every rival, so the rank shown is
    // 20.
    EXPECT_EQ(row(3), "20 you|0");
    EXPECT_EQ(events().zj.back(), events().zj_02[0]);
}

TEST_F(RankingTest, ThePlayersFirstKillLightsRowOneAndHidesTheFourthRow) {
    start();
    // The first argument is the id and the second the number of kills to add. No call to Ranking()
    // is needed here, since credit_kill refreshes the rows itself.
    events().credit_kill(0, 1);
    EXPECT_EQ(row(0), "1 you|1");
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(highlighted(1));
    EXPECT_FALSE(highlighted(2));
    EXPECT_FALSE(fourth_row_shown());
}

TEST_F(RankingTest, ThePlayerSecondLightsRowTwoOnly) {
    start();
    events().credit_kill(7, 3);
    events().credit_kill(0, 2);
    EXPECT_EQ(row(0), "1 " + rival_name(7) + "|3");
    EXPECT_EQ(row(1), "2 you|2");
    // Checks all three rows together, so a highlight left on row one or spread to row three fails
    // as well.
    EXPECT_THAT((std::vector<bool>{highlighted(0), highlighted(1), highlighted(2)}),
                ElementsAre(false, true, false));
    EXPECT_FALSE(fourth_row_shown());
}

TEST_F(RankingTest, ThePlayerFourthShowsRankFourWithTheCount) {
    start();
    // The player is credited first and then passed by three rivals with 5, 4 and 3 kills, which
    // leaves 2 kills at rank 4.
    events().credit_kill(0, 2);
    events().credit_kill(3, 5);
    events().credit_kill(11, 4);
    events().credit_kill(19, 3);
    EXPECT_EQ(row(0), "1 " + rival_name(3) + "|5");
    EXPECT_EQ(row(1), "2 " + rival_name(11) + "|4");
    EXPECT_EQ(row(2), "3 " + rival_name(19) + "|3");
    EXPECT_TRUE(fourth_row_shown());
    EXPECT_EQ(row(3), "4 you|2");
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(highlighted(k)) << "row " << k;
}

// Overtaken from the top, the player drops off the podium: the highlight goes and the own row returns.
TEST_F(RankingTest, FallingOffThePodiumBringsTheFourthRowBack) {
    start();
    events().credit_kill(0, 1);
    // Three rivals with 2 kills each pass the player's 1, so the player goes from rank 1 to rank
    // 4. The rivals are tied, so their order among themselves is not checked.
    for (int id : {4, 5, 6}) events().credit_kill(id, 2);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(highlighted(k)) << "row " << k;
    EXPECT_TRUE(fourth_row_shown());
    EXPECT_EQ(row(3), "4 you|1");
}

TEST_F(RankingTest, CreditsOutsideTheListChangeNothing) {
    start();
    // Covers an id below the range, the first one past its end (20) and two further out. The
    // counts must all stay 0 afterwards.
    for (int id : {-1, 20, 25, 1000}) events().credit_kill(id, 5);
    for (const auto& entry : events().zj_02) EXPECT_EQ(entry->quantity, 0);
    EXPECT_EQ(row(3), "20 you|0");
}

// Entries keep their names and are ranked whether or not a rival fighter flies under that id.
TEST_F(RankingTest, TheSortedListHoldsTheFixedListsRecordsMostKillsFirst) {
    start();
    // The counts run 0, 2, 4, 1, 3 and repeat, so each value occurs four times and the sort has to
    // cope with ties. They are written past credit_kill, which is why Ranking() must be called by
    // hand.
    for (int id = 0; id < 20; ++id) events().zj_02[static_cast<std::size_t>(id)]->quantity = (id * 7) % 5;
    events().Ranking();
    const auto& sorted = events().zj;
    ASSERT_EQ(sorted.size(), 20u);
    // The comparison is strict, so tied entries may stand in any order.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const auto& a, const auto& b) { return a->quantity > b->quantity; }));
    // The elements are compared as they are stored, so the sorted list must hold the very records
    // of the fixed list, with none lost, doubled or copied.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), events().zj_02.begin()));
}

TEST_F(RankingTest, RivalsAreNamedFromPnameAndThePlayerStaysYou) {
    // Must be set before start(), because the first frame already names the rivals.
    services_.pname = "Ava Ro\nBex Tal\nCyd Moon";
    start();
    EXPECT_THAT(events().lines, ElementsAre("Ava Ro", "Bex Tal", "Cyd Moon"));
    EXPECT_EQ(rival_name(0), "you");
    std::set<std::string> drawn;
    for (int id = 1; id < 20; ++id) drawn.insert(rival_name(id));
    // Nineteen draws from three names: every name comes up (a miss has odds of about 1 in 2000 per name).
    EXPECT_EQ(drawn, (std::set<std::string>{"Ava Ro", "Bex Tal", "Cyd Moon"}));
}

TEST_F(RankingTest, WithoutPnameOneWarningAndThePlaceholdersRank) {
    // Runs the level twice on one fixture, once with no file and once with an empty one. The
    // second pass also shows that the kill credited at the end of the first does not survive a new
    // start.
    for (const std::optional<std::string>& pname :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(pname ? "empty" : "missing");
        services_.pname = pname;
        // Has to exist before start() so that the warning logged during loading or the first frame
        // is caught.
        test_support::LogCapture log;
        start();
        const auto warnings = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
            return line.first == engine::LogLevel::warning;
        });
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(rival_name(1), "wwww");
        EXPECT_EQ(rival_name(19), "eeee");
        EXPECT_EQ(row(3), "20 you|0");
        events().credit_kill(9, 1);
        EXPECT_EQ(row(0), "1 eeee|1");
    }
}

// Every piece between line feeds becomes a name, so the file may not end in one or hold blank lines; the
// rows have room for about 15 characters after the rank.
TEST(ShippedPname, HoldsFortyOrMoreDistinctShortNamesOnePerLine) {
    // Climbs from this source file through rivals and tests to the project root, so the path
    // recorded at compile time must still be valid when the test runs. Binary mode keeps carriage
    // returns visible for the check below.
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "text" /
        "Pname";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    std::size_t start = 0;
    // Cuts at each line feed and moves start past it: "a\nb" gives "a" and "b", while "a\n" gives
    // "a" and an empty name, which the check below rejects.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        names.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    names.push_back(text.substr(start));
    EXPECT_GE(names.size(), 40u);
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("\r\t"), std::string::npos) << name;
        // size() counts bytes, so a name with multi-byte characters reaches the limit sooner.
        EXPECT_LE(name.size(), 16u) << name;
        EXPECT_NE(name, "you");
    }
}

}  // namespace
