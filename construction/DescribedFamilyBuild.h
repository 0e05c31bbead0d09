#pragma once

#include <memory>
#include <string>

#include "construction/BuiltObject.h"
#include "construction/RecordReader.h"
#include "engine/DescribedFamily.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// The values of a described realisation read from its record, in the description's reading order.
// A parameter that depends on a flag is read only when that flag is true and otherwise takes its
// record default. A value recorded only is not read.
ParameterValues readDescribedParameters(const RealisationDescription& description, const RecordReader& read);

// The factory of one strategy interface whose realisations are described. A build checks the
// record's type ("Application of not matching interface builder. (<factory>)"), parses the
// realisation text with the family's parse operation (whose message reports a text outside the
// family), reads the labels the description lists and runs the realisation's factory. A member of
// the family without a row throws the factory's invalid-type text before any label is read.
// The caller owns the result.
template <typename Interface, typename Family>
std::unique_ptr<Interface> buildFromDescribedFamily(const DescribedFamily<Interface, Family>& family,
                                                    const ConstructionVariables& record,
                                                    const HighestOrderStructuresPointers& pointers,
                                                    const BuiltChildren& children)
{
    if (record.interfaceOrCombinerType != BuiltAs<Interface>::type)
    {
        throw std::string("Application of not matching interface builder. (") + family.factoryName + ")";
    }
    const DescribedRealisation<Interface>* described = family.describedOf(family.parse(record.realisationType));
    if (described == nullptr)
    {
        throw std::string(family.invalidTypeText);
    }
    ParameterValues values = readDescribedParameters(described->description, RecordReader(record, children));
    values.setBuilt(pointers);
    return described->create(values);
}

} // namespace Kavrino
