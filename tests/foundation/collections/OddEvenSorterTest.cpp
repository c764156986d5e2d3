#include "foundation/collections/OddEvenSorter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentor::Commons {
namespace {

// Each item is a kind letter (P plays first, N second, X is neither) followed by its place in the input.
std::string SortKinds(const std::string& kinds) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        items.push_back(std::string(1, kinds[i]) + std::to_string(i));
    }
    OddEvenSorter<std::string, char> sorter([](const std::string& item) { return item[0]; }, 'P', 'N');
    sorter.Sort(items);
    std::string result;
    for (const auto& item : items) {
        result += (result.empty() ? "" : " ") + item;
    }
    return result;
}

TEST(OddEvenSorter, InterleavesKeepingTheOrderWithinEachKind) {
    struct Case {
        const char* Input;
        const char* Sorted;
    };
    for (const Case& c : {
             Case{"", ""},
             Case{"N", "N0"},
             Case{"PPP", "P0 P1 P2"},
             Case{"NNN", "N0 N1 N2"},
             Case{"NNPP", "P2 N0 P3 N1"},
             Case{"NNNPPP", "P3 N0 P4 N1 P5 N2"},
             Case{"NNNP", "P3 N0 N1 N2"},
             Case{"PPPN", "P0 N3 P1 P2"},
             Case{"PNNP", "P0 N1 P3 N2"},
             Case{"PNPN", "P0 N1 P2 N3"},
             Case{"NNNNPPPP", "P4 N0 P5 N1 P6 N2 P7 N3"},
             // An item of neither kind stays in place and does not count as misplaced.
             Case{"XNP", "X0 N1 P2"},
             Case{"NXNP", "P3 N0 X1 N2"},
         }) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(SortKinds(c.Input), c.Sorted);
    }
}

}  // namespace
}  // namespace Zentor::Commons
