#include "foundation/LargePages.h"

#if defined(__linux__) && defined(__x86_64__)
#include <sys/mman.h>
#endif

namespace Kavrino
{

void LargePages::advise(const void* begin, std::size_t bytes)
{
#if defined(__linux__) && defined(__x86_64__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(begin);
    if (begin == nullptr || bytes < largePage || start > UINTPTR_MAX - bytes)
    {
        return;
    }
    const std::uintptr_t first = (start + largePage - 1) & ~(largePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(largePage - 1);
    if (last <= first)
    {
        return;
    }
    void* const range = reinterpret_cast<void*>(first);
    const std::size_t length = last - first;
    // Pages touched from now on come large; the collapse turns those already in use into large ones
    // at once instead of whenever the system's background scan reaches them. Refusals are ignored.
    if (madvise(range, length, MADV_HUGEPAGE) != 0)
    {
        return;
    }
#if !defined(MADV_COLLAPSE)
    constexpr int MADV_COLLAPSE = 25;
#endif
    madvise(range, length, MADV_COLLAPSE);
#else
    (void)begin;
    (void)bytes;
#endif
}

void LargePages::Span::include(const void* object, std::size_t bytes)
{
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(object);
    if (object == nullptr || start > UINTPTR_MAX - bytes)
    {
        return;
    }
    first = start < first ? start : first;
    last = start + bytes > last ? start + bytes : last;
}

void LargePages::Span::adviseWhereAtMost(std::size_t longestBlock) const
{
    if (last > first && last - first <= longestBlock)
    {
        advise(reinterpret_cast<const void*>(first), last - first);
    }
}

} // namespace Kavrino
