#pragma once

#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "construction/KavrinoBuilders.h"
#include "construction/RecordReader.h"

namespace Kavrino
{

// The nested record of `record` under the label, built at once and taken over as a T. A const record
// is read; a non-const one has that nested record consumed while it is built.
template <typename T, typename Record>
std::unique_ptr<T> buildNested(Record& record, const std::string& label, const MissingLabel& missing,
                               const HighestOrderStructuresPointers& pointers)
{
    return KavrinoBuilders::generalBuilderFor(RecordReader(record).requiredNestedRecordOf(record, label, missing), pointers)
        .template release<T>(label);
}

// Hands the owned object over to replaced and gives owned a copy of it (copy: its create...PointerCopy),
// made now: the copies of a pass over cells lie in the order of the pass. A null owned stays null.
template <typename T, typename Copy>
void renewOwnedObject(std::unique_ptr<T>& owned, std::unique_ptr<T>& replaced, Copy copy)
{
    replaced = std::move(owned);
    if (replaced)
    {
        owned.reset(((*replaced).*copy)());
    }
}

// The result of renew, a pass that copies objects anew in the order the sweeps visit them, run on a thread of
// its own. The allocator gives a new thread an arena of its own, which hands out its blocks one after
// another; in this thread's arena the small blocks the records freed come first, and they would scatter the
// copies over the heap, where every sweep waits for them. Where no thread can be had, renew runs here.
template <typename Renew>
auto renewedOnThreadOfItsOwn(Renew renew) -> decltype(renew())
{
    std::future<decltype(renew())> renewal;
    try
    {
        renewal = std::async(std::launch::async, renew);
    }
    catch (const std::system_error&)
    {
        return renew();
    }
    return renewal.get();
}

} // namespace Kavrino
