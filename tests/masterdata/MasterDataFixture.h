#pragma once
// Master data commands under test: the record's names and rates as plain lists, key scripts run
// against them, and the screens held at the pauses, where the commands' timed messages stand.

#include <ostream>
#include <string>
#include <vector>

#include "HeldScreens.h"
#include "VirtualMachine.h"

namespace gandelor::test {

using NameList = std::vector<std::string>;  // "" for a place of length 0
using RateList = std::vector<int>;          // amounts read as signed

class MasterDataTest : public VirtualMachineTest {
  protected:
    void SetUp() override;

    // Places 1..n; every other place keeps length 0 or amount 0.
    static void Store(const NameList& names);
    static void Store(const RateList& amounts);
    // All places, without the empty ones at the end.
    static NameList StoredNames();
    static RateList StoredRates();
    static NameList Stored(const NameList&) { return StoredNames(); }
    static RateList Stored(const RateList&) { return StoredRates(); }

    // Whether the refusal or notice stood at (column, row), Yellow on Blue, during a pause.
    bool HeldMessage(int column, int row, const std::string& text) const;

    HeldScreens Held{Machine};
};

// A key script and the list the record holds after it. A message, when given, must have stood
// at its place meanwhile.
template <typename List>
struct KeyScript {
    const char* Name;
    List Before;
    std::string Keys;
    List After;
    std::string Message = {};
    int MessageColumn = 0;
    int MessageRow = 0;
};

template <typename List>
void PrintTo(const KeyScript<List>& script, std::ostream* out) {
    *out << script.Name;
}

template <typename List>
std::string ScriptName(const ::testing::TestParamInfo<KeyScript<List>>& info) {
    return info.param.Name;
}

template <typename List>
class KeyScriptTest : public MasterDataTest, public ::testing::WithParamInterface<KeyScript<List>> {
  protected:
    // Runs the command over the script; it must end right where the script does.
    void Run(void (*command)()) {
        const KeyScript<List>& script = this->GetParam();
        Store(script.Before);
        Machine.TypeKeys(script.Keys);
        command();
        EXPECT_EQ(Stored(script.After), script.After);
        EXPECT_TRUE(Machine.ScriptUsedUp());
        if (!script.Message.empty()) {
            EXPECT_TRUE(HeldMessage(script.MessageColumn, script.MessageRow, script.Message));
        }
    }
};

// "P1" .. "Pn".
NameList Names(int count);
// 10, 20 .. 10 n.
RateList Amounts(int count);
template <typename T>
std::vector<T> Plus(std::vector<T> list, T last) {
    list.push_back(std::move(last));
    return list;
}

}  // namespace gandelor::test
