#pragma once

#include <cstddef>
#include <cstdint>

namespace Kavrino
{

// Asks the system to back a long-lived block of memory with large pages where it can. Each sweep over
// a large network touches every cell at its own small pages, which costs a translation-buffer miss per
// cell once the network no longer fits the buffer's reach; a large page serves hundreds of cells.
// Only the large pages lying wholly inside the block are changed. An advice: where the system has no
// such pages, or declines, nothing changes, and the memory's contents stay as they are in any case.
class LargePages
{
public:
    LargePages() = delete;

    static void advise(const void* begin, std::size_t bytes);

    // The smallest block holding the objects included, for parts allocated one after another: the
    // block is advised only where it is no longer than the given length, so that one part placed far
    // from the others cannot widen the advice over unrelated memory.
    class Span
    {
    public:
        void include(const void* object, std::size_t bytes);
        void adviseWhereAtMost(std::size_t longestBlock) const;

    private:
        std::uintptr_t first = UINTPTR_MAX;
        std::uintptr_t last = 0;
    };
};

} // namespace Kavrino
