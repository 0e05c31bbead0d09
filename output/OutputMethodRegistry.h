#pragma once

#include "engine/DescribedFamily.h"
#include "foundation/CombinerVariables.h"

namespace Kavrino
{

class OutputMethodType;

// The described output methods, one row per realisation; the record reader builds through them.
// They stand above the engine's registry, which cannot name the output methods. A new output
// method: its own class with its description, its enumeration member and its row here.
class OutputMethodRegistry
{
public:
    OutputMethodRegistry() = delete;

    using OutputMethodTypes = DescribedFamily<OutputMethodType, CombinerVariables::TypesOfOutputMethod>;
    static const OutputMethodTypes& outputMethodTypes();
};

} // namespace Kavrino
