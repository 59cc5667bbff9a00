// The README lists the driver's commands; the list is made from the driver's own table, and
// this test fails when the two have drifted apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/DriverCommands.h"

namespace {

constexpr std::string_view kBegin = "<!-- driver commands:";
constexpr std::string_view kEnd = "<!-- end of driver commands -->";

std::string ListedInTheTable() {
    std::string list;
    for (const velkie::DriverCommand& command : velkie::DriverCommands()) {
        list.append("- `")
            .append(command.Usage())
            .append("`: ")
            .append(command.does)
            .append("; answers `")
            .append(command.answers)
            .append("`\n");
    }
    return list;
}

// The lines between the two markers; `found` tells whether both were there.
std::string ListedInTheReadme(bool& found) {
    std::ifstream readme(VELKIE_README);
    std::string line, list;
    bool inside = false;
    found = false;
    while (std::getline(readme, line)) {
        if (line.starts_with(kBegin)) {
            inside = true;
        } else if (inside && line == kEnd) {
            found = true;
            break;
        } else if (inside) {
            list.append(line).append("\n");
        }
    }
    return list;
}

TEST(DriverReadmeTest, TheReadmeListsEveryDriverCommandAsTheTableHasIt) {
    bool found = false;
    const std::string listed = ListedInTheReadme(found);
    ASSERT_TRUE(found) << VELKIE_README << " has no block from '" << kBegin << " ...' to '" << kEnd << "'";
    EXPECT_EQ(listed, ListedInTheTable()) << "Put this between the markers in " << VELKIE_README << ":\n"
                                          << ListedInTheTable();
}

}  // namespace
