#pragma once

#include <string>

#include "foundation/CombinerVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class AdditionalRiverReachMethodType;
class AdditionalRiverReachPropertyType;
class AdditionalRiverSystemMethodType;
class AdditionalRiverSystemPropertyType;
class CalcActiveWidth;
class CalcBedloadCapacity;
class CalcBedloadVelocity;
class CalcGradient;
class CalcHidingFactors;
class CalcTau;
class CalcThresholdForInitiationOfBedloadMotion;
class ChangeRateModifiersType;
class ChannelGeometry;
class EstimateThicknessOfMovingSedimentLayer;
class FlowResistance;
class FlowTypeMethods;
class GeometricalChannelBehaviour;
class GrainType;
class SedimentFlowTypeMethods;
class SillProperties;
class StrataSorting;
template <typename Interface, typename Family>
class DescribedFamily;

// The families whose realisations are described, one row per realisation: the record reader builds
// through them, the set-up report and the standard set-up reader find their descriptions here.
// A new realisation of such a family: its own class with its description, its enumeration member
// and its row here.
class RealisationRegistry
{
public:
    RealisationRegistry() = delete;

    using Capacities = DescribedFamily<CalcBedloadCapacity, CombinerVariables::TypesOfBedloadCapacityCalculationMethod>;
    static const Capacities& capacityFormulas();
    using HidingFunctions = DescribedFamily<CalcHidingFactors, CombinerVariables::TypesOfHidingFactorsCalculationMethod>;
    static const HidingFunctions& hidingFunctions();
    using Thresholds = DescribedFamily<CalcThresholdForInitiationOfBedloadMotion,
                                       CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold>;
    static const Thresholds& thresholds();
    using BedloadVelocities = DescribedFamily<CalcBedloadVelocity, CombinerVariables::TypesOfBedloadVelocityCalculationMethod>;
    static const BedloadVelocities& bedloadVelocities();
    using MovingLayerThicknesses = DescribedFamily<EstimateThicknessOfMovingSedimentLayer,
                                                   CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>;
    static const MovingLayerThicknesses& movingLayerThicknesses();
    using ActiveWidths = DescribedFamily<CalcActiveWidth, CombinerVariables::TypesOfActiveWidthCalculationMethod>;
    static const ActiveWidths& activeWidths();
    using Taus = DescribedFamily<CalcTau, CombinerVariables::TypesOfTauCalculationMethod>;
    static const Taus& taus();
    using Gradients = DescribedFamily<CalcGradient, CombinerVariables::TypesOfGradientCalculationMethod>;
    static const Gradients& gradients();
    using FlowResistances = DescribedFamily<FlowResistance, CombinerVariables::TypesOfFlowResistance>;
    static const FlowResistances& flowResistances();
    using FlowTypes = DescribedFamily<FlowTypeMethods, CombinerVariables::TypesOfFlowMethods>;
    static const FlowTypes& flowTypes();
    using SedimentFlowKinds = DescribedFamily<SedimentFlowTypeMethods, CombinerVariables::TypesOfSedimentFlowMethods>;
    static const SedimentFlowKinds& sedimentFlowKinds();
    using ChannelGeometries = DescribedFamily<ChannelGeometry, CombinerVariables::TypesOfChannelGeometry>;
    static const ChannelGeometries& channelGeometries();
    using Sills = DescribedFamily<SillProperties, CombinerVariables::TypesOfSillProperties>;
    static const Sills& sills();
    using GeometricalChannelBehaviours =
        DescribedFamily<GeometricalChannelBehaviour, CombinerVariables::TypesOfGeometricalChannelBehaviour>;
    static const GeometricalChannelBehaviours& geometricalChannelBehaviours();
    using ChangeRateModifierTypes = DescribedFamily<ChangeRateModifiersType, CombinerVariables::TypesOfChangeRateModifiers>;
    static const ChangeRateModifierTypes& changeRateModifierTypes();
    // The family is shared with the additional reach properties, whose members have no row here.
    using AdditionalReachMethodTypes =
        DescribedFamily<AdditionalRiverReachMethodType, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>;
    static const AdditionalReachMethodTypes& additionalReachMethodTypes();
    using GrainTypes = DescribedFamily<GrainType, CombinerVariables::TypesOfGrains>;
    static const GrainTypes& grainTypes();
    // The family is shared with the additional reach methods, whose members have no row here.
    using AdditionalRiverReachPropertyTypes =
        DescribedFamily<AdditionalRiverReachPropertyType, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>;
    static const AdditionalRiverReachPropertyTypes& additionalRiverReachPropertyTypes();
    // The family has no member, so its parse refuses every text.
    using AdditionalRiverSystemPropertyTypes =
        DescribedFamily<AdditionalRiverSystemPropertyType, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>;
    static const AdditionalRiverSystemPropertyTypes& additionalRiverSystemPropertyTypes();
    using AdditionalRiverSystemMethodTypes =
        DescribedFamily<AdditionalRiverSystemMethodType, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>;
    static const AdditionalRiverSystemMethodTypes& additionalRiverSystemMethodTypes();
    using StrataSortings = DescribedFamily<StrataSorting, CombinerVariables::TypesOfStrataSorting>;
    static const StrataSortings& strataSortings();

    // The description of the realisation the text names in the family of the interface. A text
    // outside the family throws the family's parse message; null for a member without a
    // description and for an interface whose family is not described.
    static const RealisationDescription* find(CombinerVariables::TypesOfCombinersAndInterfaces interface,
                                              const std::string& text);
};

} // namespace Kavrino
