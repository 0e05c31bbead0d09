#pragma once

#include <memory>
#include <string>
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

} // namespace Kavrino
