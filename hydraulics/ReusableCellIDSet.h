#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace Kavrino
{

// A set of internal cell IDs that keeps its storage when cleared, so that a set filled and cleared
// again in every step allocates nothing once each cell has been in it. Cell IDs are positions in the
// cell vector; a negative one is still held, the slow way.
class ReusableCellIDSet
{
public:
    ReusableCellIDSet() = default;
    explicit ReusableCellIDSet(const std::set<int>& cellIDs);

    void insert(int cellID);
    bool contains(int cellID) const;
    void clear();
    std::set<int> toSet() const;

private:
    // The round of clearing in which each ID was inserted; an ID is held when its mark is the current round.
    std::vector<std::uint64_t> roundOfCell;
    std::uint64_t round = 1;
    std::set<int> negativeCellIDs;
};

} // namespace Kavrino
