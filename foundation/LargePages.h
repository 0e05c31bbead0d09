#pragma once

#include <cstddef>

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
};

} // namespace Kavrino
