#pragma once

#include <map>
#include <string>

namespace Kavrino
{

// The system's vocabulary of selectable types. Every member's text is the word by which
// set-up files, construction records and outputs name it; where a member names a
// realisation, its text is the realisation's class name.
// Tables and the prefix are built on first use, so they may be used during static
// initialisation of any other translation unit.
class CombinerVariables
{
public:
    enum class TypesOfUserInputReaders
    {
        VerbatimTranslationFromXMLToConstructionVariables = 0,
        StandardInput = 1
    };

    enum class TypesOfCombinersAndInterfaces
    {
        Kavrino = 0,
        NumericRootFinder = 1,
        OutputMethods = 2,
        OutputMethodType = 3,
        UserInputReader = 4,
        OverallParameters = 5,
        RiverSystemProperties = 6,
        AdditionalRiverSystemProperties = 7,
        AdditionalRiverSystemPropertyType = 8,
        RegularRiverSystemProperties = 9,
        RiverReachProperties = 10,
        AdditionalRiverReachProperties = 11,
        AdditionalRiverReachPropertyType = 12,
        RegularRiverReachProperties = 13,
        Grains = 14,
        GrainType = 15,
        GeometricalChannelBehaviour = 16,
        ChannelGeometry = 17,
        StrataSorting = 18,
        SillProperties = 19,
        OverallMethods = 20,
        CalcGradient = 21,
        FlowResistance = 22,
        RiverSystemMethods = 23,
        AdditionalRiverSystemMethods = 24,
        AdditionalRiverSystemMethodType = 25,
        RegularRiverSystemMethods = 26,
        FlowMethods = 27,
        FlowTypeMethods = 28,
        SedimentFlowMethods = 29,
        SedimentFlowTypeMethods = 30,
        CalcBedloadCapacity = 31,
        ChangeRateModifiers = 32,
        ChangeRateModifiersForSingleFlowMethod = 33,
        ChangeRateModifiersType = 34,
        RiverReachMethods = 35,
        AdditionalRiverReachMethods = 36,
        AdditionalRiverReachMethodType = 37,
        RegularRiverReachMethods = 38,
        CalcTau = 39,
        CalcBedloadVelocity = 40,
        EstimateThicknessOfMovingSedimentLayer = 41,
        CalcActiveWidth = 42,
        CalcThresholdForInitiationOfBedloadMotion = 43,
        CalcHidingFactors = 44,
        TimeSeriesEntry = 45,
        TimeSeries = 46
    };

    enum class TypesOfNumericRootFinder
    {
        BisectionMethod = 0,
        SecantMethod = 1,
        FalsePositionMethod = 2,
        RiddersMethod = 3,
        BrentMethod = 4
    };

    enum class TypesOfGrains
    {
        NormalGrains = 0,
        TracerGrains = 1,
        FishEggs = 2
    };

    enum class TypesOfRegularRiverReachProperties
    {
        elevation = 0,
        length = 1,
        sillOccurence = 2,
        sillTopEdgeElevation = 3,
        discharge = 4,
        flowVelocity = 5,
        maximumWaterdepth = 6,
        waterLevel = 7,
        hydraulicHead = 8,
        kineticComponentOfHydraulicHead = 9,
        bedShearStress = 10,
        activeWidth = 11,
        strataPerUnitBedSurface = 12,
        strataPerUnitBedSurfaceIncludingPoreVolume = 13,
        alluviumThicknessIncludingPoreVolume = 14,
        bedrockElevation = 15,
        activeLayerPerUnitBedSurface = 16,
        activeLayerPerUnitBedSurfaceIncludingPoreVolume = 17,
        activeLayerPerUnitBedSurfaceOverallVolume = 18,
        activeLayerPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 19,
        activeLayerPerUnitBedSurfaceMedianGrainDiameter = 20,
        activeLayerPerUnitBedSurfaceArithmeticMeanGrainDiameter = 21,
        activeLayerPerUnitBedSurfaceGeometricMeanGrainDiameter = 22,
        activeLayerPerUnitBedSurfaceD20 = 23,
        activeLayerPerUnitBedSurfaceD30 = 24,
        activeLayerPerUnitBedSurfaceD50 = 25,
        activeLayerPerUnitBedSurfaceD84 = 26,
        activeLayerPerUnitBedSurfaceD90 = 27,
        bedslope = 28,
        waterEnergyslope = 29,
        sedimentEnergyslope = 30,
        unreducedSedimentEnergyslope = 31,
        waterVolumeChangeRate = 32,
        waterVolumeChange = 33,
        erosionRate = 34,
        erosionRateIncludingPoreVolume = 35,
        erosionRateOverallVolume = 36,
        erosionRateOverallVolumeIncludingPoreVolume = 37,
        erosionRateMedianGrainDiameter = 38,
        erosionRateArithmeticMeanGrainDiameter = 39,
        erosionRateGeometricMeanGrainDiameter = 40,
        erosionRateD20 = 41,
        erosionRateD30 = 42,
        erosionRateD50 = 43,
        erosionRateD84 = 44,
        erosionRateD90 = 45,
        depositionRate = 46,
        depositionRateIncludingPoreVolume = 47,
        depositionRateOverallVolume = 48,
        depositionRateOverallVolumeIncludingPoreVolume = 49,
        depositionRateMedianGrainDiameter = 50,
        depositionRateArithmeticMeanGrainDiameter = 51,
        depositionRateGeometricMeanGrainDiameter = 52,
        depositionRateD20 = 53,
        depositionRateD30 = 54,
        depositionRateD50 = 55,
        depositionRateD84 = 56,
        depositionRateD90 = 57,
        erosion = 58,
        erosionIncludingPoreVolume = 59,
        erosionOverallVolume = 60,
        erosionOverallVolumeIncludingPoreVolume = 61,
        erosionMedianGrainDiameter = 62,
        erosionArithmeticMeanGrainDiameter = 63,
        erosionGeometricMeanGrainDiameter = 64,
        erosionD20 = 65,
        erosionD30 = 66,
        erosionD50 = 67,
        erosionD84 = 68,
        erosionD90 = 69,
        deposition = 70,
        depositionIncludingPoreVolume = 71,
        depositionOverallVolume = 72,
        depositionOverallVolumeIncludingPoreVolume = 73,
        depositionMedianGrainDiameter = 74,
        depositionArithmeticMeanGrainDiameter = 75,
        depositionGeometricMeanGrainDiameter = 76,
        depositionD20 = 77,
        depositionD30 = 78,
        depositionD50 = 79,
        depositionD84 = 80,
        depositionD90 = 81,
        erosionPerUnitBedSurface = 82,
        erosionPerUnitBedSurfaceIncludingPoreVolume = 83,
        erosionPerUnitBedSurfaceOverallVolume = 84,
        erosionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 85,
        erosionPerUnitBedSurfaceMedianGrainDiameter = 86,
        erosionPerUnitBedSurfaceArithmeticMeanGrainDiameter = 87,
        erosionPerUnitBedSurfaceGeometricMeanGrainDiameter = 88,
        erosionPerUnitBedSurfaceD20 = 89,
        erosionPerUnitBedSurfaceD30 = 90,
        erosionPerUnitBedSurfaceD50 = 91,
        erosionPerUnitBedSurfaceD84 = 92,
        erosionPerUnitBedSurfaceD90 = 93,
        depositionPerUnitBedSurface = 94,
        depositionPerUnitBedSurfaceIncludingPoreVolume = 95,
        depositionPerUnitBedSurfaceOverallVolume = 96,
        depositionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 97,
        depositionPerUnitBedSurfaceMedianGrainDiameter = 98,
        depositionPerUnitBedSurfaceArithmeticMeanGrainDiameter = 99,
        depositionPerUnitBedSurfaceGeometricMeanGrainDiameter = 100,
        depositionPerUnitBedSurfaceD20 = 101,
        depositionPerUnitBedSurfaceD30 = 102,
        depositionPerUnitBedSurfaceD50 = 103,
        depositionPerUnitBedSurfaceD84 = 104,
        depositionPerUnitBedSurfaceD90 = 105
    };

    enum class TypesOfAdditionalRiverReachPropertyAndMethod
    {
        BedrockRoughnessEquivalentRepresentativeGrainDiameter = 0,
        PreventLocalGrainSizeDistributionChanges = 1,
        InstantaneousSedimentInputs = 2,
        SternbergAbrasionWithoutFining = 3,
        SternbergAbrasionIncludingFining = 4,
        ScourChain = 5
    };

    enum class TypesOfAdditionalRiverSystemPropertyAndMethod
    {
    };

    enum class TypesOfChangeRates
    {
        WaterdepthChange = 0,
        RelativeTwoCellBedSlopeChange = 1,
        EnergySlopeChange = 2
    };

    enum class TypesOfGeneralFlowMethods
    {
        WaterFlowMethodsInGeneral = 0,
        SedimentFlowMethodsInGeneral = 1
    };

    enum class TypesOfFlowMethods
    {
        ImplicitKinematicWave = 0,
        ExplicitKinematicWave = 1,
        UniformDischarge = 2,
        SedimentFlowMethods = 3
    };

    enum class TypesOfSedimentFlowMethods
    {
        SuspensionLoadFlowMethods = 0,
        BedloadFlowMethods = 1
    };

    enum class TypesOfGradientCalculationMethod
    {
        SimpleDownstreamTwoCellGradient = 0,
        SimpleThreeCellGradient = 1,
        SimpleDownstreamTwoCellGradientWithCenteredValues = 2,
        SimpleThreeCellGradientWithCenteredValues = 3,
        ReducedWaterEnergyslope = 4,
        ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable = 5,
        ReturnBedslope = 6,
        ReturnWaterEnergyslope = 7
    };

    enum class TypesOfChangeRateModifiers
    {
        AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins = 0,
        RecirculateWater = 1,
        RecirculateSediment = 2,
        InputPropertyTimeSeriesLinearlyInterpolated = 3
    };

    enum class TypesOfOutputMethod
    {
        OutputVerbatimTranslationOfConstructionVariablesToXML = 0,
        OutputRegularRiverReachProperties = 1,
        OutputRegularRiverReachPropertiesForVisualInterpretation = 2,
        OutputAccumulatedBedloadTransport = 3,
        OutputSimulationSetup = 4
    };

    enum class TypesOfChannelGeometry
    {
        InfinitelyDeepRectangularChannel = 0,
        InfinitelyDeepVShapedChannel = 1
    };

    enum class TypesOfGeometricalChannelBehaviour
    {
        ParallelShiftOfBasicGeometry = 0
    };

    enum class TypesOfStrataSorting
    {
        TwoLayerWithShearStressBasedUpdate = 0,
        StratigraphyWithThresholdBasedUpdate = 1,
        StratigraphyWithOLDConstantThresholdBasedUpdate = 2,
        TwoLayerWithContinuousUpdate = 3,
        SingleLayerNoSorting = 4
    };

    enum class TypesOfSillProperties
    {
        PoleniSill = 0
    };

    enum class TypesOfFlowResistance
    {
        VariablePowerLawFlowResistance = 0,
        FixedPowerLawFlowResistance = 1,
        DarcyWeisbachFlowResistance = 2,
        SolveForWaterEnergyslopeBasedOnHydraulicHead = 3
    };

    enum class TypesOfBedloadCapacityCalculationMethod
    {
        ChengBedloadCapacity = 0,
        RickenmannBedloadCapacityBasedOnTheta = 1,
        RickenmannBedloadCapacityBasedOnThetaNonFractional = 2,
        RickenmannBedloadCapacityBasedOnq = 3,
        RickenmannBedloadCapacityBasedOnqNonFractional = 4,
        WilcockCroweBedloadCapacity = 5,
        SchneiderEtAlBedloadCapacity = 6,
        ReckingBedloadCapacityNonFractional = 7
    };

    enum class TypesOfTauCalculationMethod
    {
        EnergyslopeTauBasedOnFlowDepth = 0,
        EnergyslopeTau = 1,
        FlowVelocityTau = 2
    };

    enum class TypesOfBedloadVelocityCalculationMethod
    {
        JulienBounvilayRollingParticlesVelocity = 0,
        VelocityAsTransportRatePerUnitCrossSectionalArea = 1
    };

    enum class TypesOfEstimationMethodForThicknessOfMovingSedimentLayer
    {
        MultipleDiameterOfCoarsestGrainMoved = 0,
        MultipleReferenceGrainDiameter = 1,
        ConstantThicknessOfMovingSedimentLayer = 2
    };

    enum class TypesOfActiveWidthCalculationMethod
    {
        SetActiveWidthEqualFlowWidth = 0
    };

    enum class TypesOfCalculationMethodForBedloadMotionInitiationThreshold
    {
        LambEtAlCriticalTheta = 0,
        ConstantThresholdForInitiationOfBedloadMotion = 1,
        StochasticThresholdForInitiationOfBedloadMotion = 2
    };

    enum class TypesOfHidingFactorsCalculationMethod
    {
        PowerLawHidingFunction = 0,
        WilcockCroweHidingFunction = 1,
        NoHiding = 2
    };

    // Conversions. To text throws the enumeration's invalid-value text for a value that is no
    // member; from text accepts exactly the stored texts (whole, case-sensitive, untrimmed) and
    // otherwise throws: String "<text>" <phrase of the enumeration>.
    // createMapFor... returns a new table; mapFor... is the shared read-only table.

    static std::string typeOfUserInputReadersToString(TypesOfUserInputReaders member);
    static TypesOfUserInputReaders stringToTypeOfUserInputReaders(const std::string& text);
    static std::map<std::string, TypesOfUserInputReaders> createMapForTypesOfUserInputReaders();
    static const std::map<std::string, TypesOfUserInputReaders>& mapForTypesOfUserInputReaders();

    static std::string typeOfCombinersAndInterfacesToString(TypesOfCombinersAndInterfaces member);
    static TypesOfCombinersAndInterfaces stringToTypeOfCombinersAndInterfaces(const std::string& text);
    static std::map<std::string, TypesOfCombinersAndInterfaces> createMapForTypesOfCombinersAndInterfaces();
    static const std::map<std::string, TypesOfCombinersAndInterfaces>& mapForTypesOfCombinersAndInterfaces();

    static std::string typeOfNumericRootFinderToString(TypesOfNumericRootFinder member);
    static TypesOfNumericRootFinder stringToTypeOfNumericRootFinder(const std::string& text);
    static std::map<std::string, TypesOfNumericRootFinder> createMapForTypesOfNumericRootFinder();
    static const std::map<std::string, TypesOfNumericRootFinder>& mapForTypesOfNumericRootFinder();

    static std::string typeOfGrainsToString(TypesOfGrains member);
    static TypesOfGrains stringToTypeOfGrains(const std::string& text);
    static std::map<std::string, TypesOfGrains> createMapForTypesOfGrains();
    static const std::map<std::string, TypesOfGrains>& mapForTypesOfGrains();

    static std::string typeOfRegularRiverReachPropertiesToString(TypesOfRegularRiverReachProperties member);
    static TypesOfRegularRiverReachProperties stringToTypeOfRegularRiverReachProperties(const std::string& text);
    static std::map<std::string, TypesOfRegularRiverReachProperties> createMapForTypesOfRegularRiverReachProperties();
    static const std::map<std::string, TypesOfRegularRiverReachProperties>& mapForTypesOfRegularRiverReachProperties();
    // True for the kinds whose value is a grain mixture (or strata) rather than one number.
    static bool regularRiverReachPropertyIsGrains(TypesOfRegularRiverReachProperties member);

    static std::string typeOfAdditionalRiverReachPropertyAndMethodToString(TypesOfAdditionalRiverReachPropertyAndMethod member);
    static TypesOfAdditionalRiverReachPropertyAndMethod stringToTypeOfAdditionalRiverReachPropertyAndMethod(const std::string& text);
    static std::map<std::string, TypesOfAdditionalRiverReachPropertyAndMethod> createMapForTypesOfAdditionalRiverReachPropertyAndMethod();
    static const std::map<std::string, TypesOfAdditionalRiverReachPropertyAndMethod>& mapForTypesOfAdditionalRiverReachPropertyAndMethod();

    static std::string typeOfAdditionalRiverSystemPropertyAndMethodToString(TypesOfAdditionalRiverSystemPropertyAndMethod member);
    static TypesOfAdditionalRiverSystemPropertyAndMethod stringToTypeOfAdditionalRiverSystemPropertyAndMethod(const std::string& text);
    static std::map<std::string, TypesOfAdditionalRiverSystemPropertyAndMethod> createMapForTypesOfAdditionalRiverSystemPropertyAndMethod();
    static const std::map<std::string, TypesOfAdditionalRiverSystemPropertyAndMethod>& mapForTypesOfAdditionalRiverSystemPropertyAndMethod();

    static std::string typeOfChangeRateToString(TypesOfChangeRates member);
    static TypesOfChangeRates stringToTypeOfChangeRates(const std::string& text);
    static std::map<std::string, TypesOfChangeRates> createMapForTypesOfChangeRates();
    static const std::map<std::string, TypesOfChangeRates>& mapForTypesOfChangeRates();

    static std::string typeOfGeneralFlowMethodsToString(TypesOfGeneralFlowMethods member);
    static TypesOfGeneralFlowMethods stringToTypeOfGeneralFlowMethods(const std::string& text);
    static std::map<std::string, TypesOfGeneralFlowMethods> createMapForTypesOfGeneralFlowMethods();
    static const std::map<std::string, TypesOfGeneralFlowMethods>& mapForTypesOfGeneralFlowMethods();

    static std::string typeOfFlowMethodsToString(TypesOfFlowMethods member);
    static TypesOfFlowMethods stringToTypeOfFlowMethods(const std::string& text);
    static std::map<std::string, TypesOfFlowMethods> createMapForTypesOfFlowMethods();
    static const std::map<std::string, TypesOfFlowMethods>& mapForTypesOfFlowMethods();

    static std::string typeOfSedimentFlowMethodsToString(TypesOfSedimentFlowMethods member);
    static TypesOfSedimentFlowMethods stringToTypeOfSedimentFlowMethods(const std::string& text);
    static std::map<std::string, TypesOfSedimentFlowMethods> createMapForTypesOfSedimentFlowMethods();
    static const std::map<std::string, TypesOfSedimentFlowMethods>& mapForTypesOfSedimentFlowMethods();

    static std::string typeOfGradientCalculationMethodToString(TypesOfGradientCalculationMethod member);
    static TypesOfGradientCalculationMethod stringToTypeOfGradientCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfGradientCalculationMethod> createMapForTypesOfGradientCalculationMethod();
    static const std::map<std::string, TypesOfGradientCalculationMethod>& mapForTypesOfGradientCalculationMethod();

    static std::string typeOfChangeRateModifiersToString(TypesOfChangeRateModifiers member);
    static TypesOfChangeRateModifiers stringToTypeOfChangeRateModifiers(const std::string& text);
    static std::map<std::string, TypesOfChangeRateModifiers> createMapForTypesOfChangeRateModifiers();
    static const std::map<std::string, TypesOfChangeRateModifiers>& mapForTypesOfChangeRateModifiers();

    static std::string typeOfOutputMethodToString(TypesOfOutputMethod member);
    static TypesOfOutputMethod stringToTypeOfOutputMethod(const std::string& text);
    static std::map<std::string, TypesOfOutputMethod> createMapForTypesOfOutputMethod();
    static const std::map<std::string, TypesOfOutputMethod>& mapForTypesOfOutputMethod();

    static std::string typeOfChannelGeometryToString(TypesOfChannelGeometry member);
    static TypesOfChannelGeometry stringToTypeOfChannelGeometry(const std::string& text);
    static std::map<std::string, TypesOfChannelGeometry> createMapForTypesOfChannelGeometry();
    static const std::map<std::string, TypesOfChannelGeometry>& mapForTypesOfChannelGeometry();

    static std::string typeOfGeometricalChannelBehaviourToString(TypesOfGeometricalChannelBehaviour member);
    static TypesOfGeometricalChannelBehaviour stringToTypeOfGeometricalChannelBehaviour(const std::string& text);
    static std::map<std::string, TypesOfGeometricalChannelBehaviour> createMapForTypesOfGeometricalChannelBehaviour();
    static const std::map<std::string, TypesOfGeometricalChannelBehaviour>& mapForTypesOfGeometricalChannelBehaviour();

    static std::string typeOfStrataSortingToString(TypesOfStrataSorting member);
    static TypesOfStrataSorting stringToTypeOfStrataSorting(const std::string& text);
    static std::map<std::string, TypesOfStrataSorting> createMapForTypesOfStrataSorting();
    static const std::map<std::string, TypesOfStrataSorting>& mapForTypesOfStrataSorting();

    static std::string typeOfSillPropertiesToString(TypesOfSillProperties member);
    static TypesOfSillProperties stringToTypeOfSillProperties(const std::string& text);
    static std::map<std::string, TypesOfSillProperties> createMapForTypesOfSillProperties();
    static const std::map<std::string, TypesOfSillProperties>& mapForTypesOfSillProperties();

    static std::string typeOfFlowResistanceToString(TypesOfFlowResistance member);
    static TypesOfFlowResistance stringToTypeOfFlowResistance(const std::string& text);
    static std::map<std::string, TypesOfFlowResistance> createMapForTypesOfFlowResistance();
    static const std::map<std::string, TypesOfFlowResistance>& mapForTypesOfFlowResistance();

    static std::string typeOfBedloadCapacityCalculationMethodToString(TypesOfBedloadCapacityCalculationMethod member);
    static TypesOfBedloadCapacityCalculationMethod stringToTypeOfBedloadCapacityCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfBedloadCapacityCalculationMethod> createMapForTypesOfBedloadCapacityCalculationMethod();
    static const std::map<std::string, TypesOfBedloadCapacityCalculationMethod>& mapForTypesOfBedloadCapacityCalculationMethod();

    static std::string typeOfTauCalculationMethodToString(TypesOfTauCalculationMethod member);
    static TypesOfTauCalculationMethod stringToTypeOfTauCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfTauCalculationMethod> createMapForTypesOfTauCalculationMethod();
    static const std::map<std::string, TypesOfTauCalculationMethod>& mapForTypesOfTauCalculationMethod();

    static std::string typeOfBedloadVelocityCalculationMethodToString(TypesOfBedloadVelocityCalculationMethod member);
    static TypesOfBedloadVelocityCalculationMethod stringToTypeOfBedloadVelocityCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfBedloadVelocityCalculationMethod> createMapForTypesOfBedloadVelocityCalculationMethod();
    static const std::map<std::string, TypesOfBedloadVelocityCalculationMethod>& mapForTypesOfBedloadVelocityCalculationMethod();

    static std::string typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(TypesOfEstimationMethodForThicknessOfMovingSedimentLayer member);
    static TypesOfEstimationMethodForThicknessOfMovingSedimentLayer stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer(const std::string& text);
    static std::map<std::string, TypesOfEstimationMethodForThicknessOfMovingSedimentLayer> createMapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer();
    static const std::map<std::string, TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>& mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer();

    static std::string typeOfActiveWidthCalculationMethodToString(TypesOfActiveWidthCalculationMethod member);
    static TypesOfActiveWidthCalculationMethod stringToTypeOfActiveWidthCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfActiveWidthCalculationMethod> createMapForTypesOfActiveWidthCalculationMethod();
    static const std::map<std::string, TypesOfActiveWidthCalculationMethod>& mapForTypesOfActiveWidthCalculationMethod();

    static std::string typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(TypesOfCalculationMethodForBedloadMotionInitiationThreshold member);
    static TypesOfCalculationMethodForBedloadMotionInitiationThreshold stringToTypeOfCalculationMethodForBedloadMotionInitiationThreshold(const std::string& text);
    static std::map<std::string, TypesOfCalculationMethodForBedloadMotionInitiationThreshold> createMapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold();
    static const std::map<std::string, TypesOfCalculationMethodForBedloadMotionInitiationThreshold>& mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold();

    static std::string typeOfHidingFactorsCalculationMethodToString(TypesOfHidingFactorsCalculationMethod member);
    static TypesOfHidingFactorsCalculationMethod stringToTypeOfHidingFactorsCalculationMethod(const std::string& text);
    static std::map<std::string, TypesOfHidingFactorsCalculationMethod> createMapForTypesOfHidingFactorsCalculationMethod();
    static const std::map<std::string, TypesOfHidingFactorsCalculationMethod>& mapForTypesOfHidingFactorsCalculationMethod();

    // "KAVRINO_", the prefix that turns an internal text into an external one.
    static const std::string& kavrinoStringPrefix();
    static void convertInternalStringIntoExternalString(std::string& text);
    // Drops the first characters (as many as the prefix has) without checking them.
    static void convertExternalStringIntoInternalString(std::string& text);
    static std::string getExternalStringCorrespondingToInternalString(std::string text);
    static std::string getInternalStringCorrespondingToExternalString(std::string text);

    CombinerVariables() = delete;
};

}
