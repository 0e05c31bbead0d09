/*
 * Fills the suspension-load place among the kinds of sediment transport without eroding anything:
 * calculateChangeRate overwrites the cell's erosion rate with zeros, and the other operations on a
 * cell are inherited from SedimentFlowTypeMethods. The rest copies, records and describes the
 * three shared values, as this kind adds no parameters.
 */
#include "sediment/SuspensionLoadFlowMethods.h"

#include <memory>
#include <utility>

#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

SuspensionLoadFlowMethods::SuspensionLoadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                                                     bool preventZeroOrNegativeBedSlopes,
                                                     double maximumRelativeTwoCellBedSlopeChange,
                                                     const OverallMethods& overallMethods)
    : SedimentFlowTypeMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                              maximumRelativeTwoCellBedSlopeChange, overallMethods)
{
    typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods;
}

SedimentFlowTypeMethods* SuspensionLoadFlowMethods::createSedimentFlowTypeMethodsPointerCopy() const
{
    // Building anew from the configuration loses nothing, since the scratch grains of the base
    // class carry no state between calls. The copy refers to the same overallMethods object.
    return new SuspensionLoadFlowMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                                         maximumRelativeTwoCellBedSlopeChange, overallMethods);
}

SuspensionLoadFlowMethods::~SuspensionLoadFlowMethods() {}

ConstructionVariables SuspensionLoadFlowMethods::createConstructionVariables() const
{
    // The empty list stands for this kind's own values and has to agree with the empty list given
    // to kindDescription below.
    return description().description.record(recordedWith({}));
}

const DescribedRealisation<SedimentFlowTypeMethods>& SuspensionLoadFlowMethods::description()
{
    static const DescribedRealisation<SedimentFlowTypeMethods> described{
        kindDescription(CombinerVariables::TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods, {}),
        [](const ParameterValues& values) -> std::unique_ptr<SedimentFlowTypeMethods>
        {
            return std::make_unique<SuspensionLoadFlowMethods>(
                values.number("maximumFractionOfActiveLayerToBeEroded"), values.flag("preventZeroOrNegativeBedSlopes"),
                values.number("maximumRelativeTwoCellBedSlopeChange"),
                values.built().builtOverallMethods("SuspensionLoadFlowMethods"));
        }};
    return described;
}

void SuspensionLoadFlowMethods::calculateChangeRate(RiverReachProperties& cell) const
{
    // Left unchanged, the cell's erosion rate would still hold the rate of the kind before this one
    // and be counted twice in the sediment flow's sum.
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    // Works on a copy of the top layer, so zeroing leaves the strata alone. A cell without strata
    // throws here, before its erosionRate is touched.
    Grains zero = values.strataPerUnitBedSurface.at(0);
    zero.zeroFractions();
    values.erosionRate = std::move(zero);
}

} // namespace Kavrino
