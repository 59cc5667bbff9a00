/*
 * Checks the battery level read from a folder of power supplies. Each test writes a small tree of
 * attribute files into a temporary folder and passes its root to Platform::BatteryLevel. The
 * result is a share from 0 to 1, or −1 when no battery gives a usable value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using TemporaryFolder = testing_support::TempDir;

// A power-supply folder laid out like /sys/class/power_supply.
class PowerSupplies {
public:
    void Add(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> attributes) {
        fs::create_directories(Root() / name);
        // Each attribute becomes a file of its own ending in a newline, so the reader has to cope
        // with that newline.
        for (const auto& [attribute, value] : attributes)
            std::ofstream(Root() / name / attribute) << value << "\n";
    }
    fs::path Root() const { return m_folder.Path() / "power_supply"; }

private:
    TemporaryFolder m_folder;
};

TEST(BatteryLevel, AveragesPresentBatteriesAndIgnoresOtherSupplies) {
    PowerSupplies supplies;
    supplies.Add("AC", {{"type", "Mains"}, {"online", "1"}, {"capacity", "5"}});
    supplies.Add("BAT0", {{"type", "Battery"}, {"capacity", "80"}});
    supplies.Add("BAT1", {{"type", "Battery"}, {"capacity", "41"}, {"present", "1"}});
    supplies.Add("BAT2", {{"type", "Battery"}, {"capacity", "0"}, {"present", "0"}});
    supplies.Add("hid-mouse", {{"type", "Battery"}, {"capacity", "lots"}});
    supplies.Add("odd", {{"type", "Battery"}, {"capacity", "150"}});
    // Just BAT0 and BAT1 count: (80 + 41) / 2 = 60.5 percent. BAT0 shows that a missing "present"
    // file does not exclude a battery, while BAT2, marked absent, would pull the average down to
    // about 40.
    EXPECT_FLOAT_EQ(Platform::BatteryLevel(supplies.Root()), 0.605f);
}

TEST(BatteryLevel, IsFullAtOneHundredPercent) {
    PowerSupplies supplies;
    supplies.Add("BAT0", {{"type", "Battery"}, {"capacity", "100"}});
    EXPECT_FLOAT_EQ(Platform::BatteryLevel(supplies.Root()), 1.0f);
}

TEST(BatteryLevel, IsUnknownWithoutABattery) {
    PowerSupplies mainsOnly;
    mainsOnly.Add("AC", {{"type", "Mains"}, {"online", "1"}});
    EXPECT_EQ(Platform::BatteryLevel(mainsOnly.Root()), -1.0f);

    PowerSupplies noCapacity;
    noCapacity.Add("BAT0", {{"type", "Battery"}});
    EXPECT_EQ(Platform::BatteryLevel(noCapacity.Root()), -1.0f);

    TemporaryFolder empty;
    // A folder that does not exist has to give the same answer, not an exception.
    EXPECT_EQ(Platform::BatteryLevel(empty.Path() / "missing"), -1.0f);
}

}  // namespace
}  // namespace engine
