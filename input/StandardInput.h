#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "input/RiverSystemInformation.h"
#include "input/UserInputReader.h"
#include "output/OutputMethodType.h"
#include "output/ReachPropertyColumns.h"

namespace Kavrino
{

class RiverSystemRecords;
struct RiverSystemInformation;

// The standard set-up reader: an element-only XML document plus the tab-delimited spreadsheets
// below the set-up's base folder. Every value is the text of an element (its first text or CDATA
// child) with all whitespace removed; attributes are never read; of several children of one name
// the first counts. Holds no data; the section readers are const, everything else is static, and
// nothing is kept between calls. Failures are thrown as message texts.
class StandardInput : public UserInputReader
{
public:
    StandardInput() = default;
    ~StandardInput() override;

    // Interface UserInputReader, realisation StandardInput, no labelled values.
    ConstructionVariables createConstructionVariables() const override;
    // The whole-model record: the five sections in reading order (overall parameters, overall
    // methods, river network, river-system methods, outputs), each filed as a list of one record.
    // The spreadsheets lie below the base folder: the root's "path" element with all whitespace
    // removed (relative paths from the working directory), or `folder` when there is none or its
    // text is empty; backslashes become '/' and it ends with one '/'.
    ConstructionVariables convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                      const std::string& folder) const override;
    // The same; messages name `setUpFile`, and every element that no reader consulted is reported
    // on standard output ("\nWarning: The element <path> in <file> is read by no part of the
    // set-up and is ignored.\n"), once each, in document order.
    ConstructionVariables convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                      const std::string& folder,
                                                                      const std::string& setUpFile) const override;
    // The same sections but the river network's, which goes to `riverSystem` cell by cell while it
    // is read (see readRiverSystemPropertiesAndRiverSystemInformation).
    ConstructionVariables readSetUp(const pugi::xml_document& document, const std::string& folder,
                                    const std::string& setUpFile, RiverSystemRecords& riverSystem) const override;

    // Sections. `root`: the document's root element.

    // The "overallParameters" record; `folder` is the base folder of the spreadsheets (backslashes
    // and a missing or doubled trailing slash are mended here).
    ConstructionVariables createOverallParameters(pugi::xml_node root, std::string folder) const;
    // The "overallMethods" record, read from children of "riverSystemMethods".
    ConstructionVariables createOverallMethods(pugi::xml_node root) const;

    // Element value readers. Each looks up the child element `name` of `parent` (which may be a null
    // node), stores what it read under the label `name` (replacing the whole list), or the default
    // when the element is absent, and returns whether the element exists. Numbers are read by
    // stream extraction from the start of the text and never fail (no number: 0; beyond the range:
    // the largest value of that sign). A numeric element whose text is empty stores the default; an
    // empty entry of a numeric list, which has no default of its own, stores 0.
    static bool addDoubleToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                 const std::string& name, double defaultValue);
    static bool addIntToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                              const std::string& name, int defaultValue);
    // Fails for any text but the six bool texts, the empty one included.
    static bool addBoolToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                               const std::string& name, bool defaultValue);
    static bool addStringToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                 const std::string& name, const std::string& defaultValue);
    // Keeps inner blanks; drops line ends, tabs and outer blanks.
    static bool addStringWithInternalBlanksToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                                   const std::string& name,
                                                                   const std::string& defaultValue);
    // Lists: one entry per child element, and one (empty) entry per text standing directly in the
    // list element. A present list without children stores an empty list and returns true.
    static bool addDoubleVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                       const std::string& name,
                                                       const std::vector<double>& defaultValues);
    static bool addIntVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                    const std::string& name, const std::vector<int>& defaultValues);
    // Stores the NAMES of the entries, not their texts; absent: an empty list.
    static bool addStringVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                       const std::string& name);

    // Strategy readers of the overall methods. Each stores one nested record under `name` in
    // labelledObjects. The routing decides the flow-resistance defaults and the shorthands.

    // True when the element exists; absent: the routing's default law.
    static bool addFlowResistanceToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                         const std::string& name,
                                                         CombinerVariables::TypesOfFlowMethods routing);
    // True when the element exists; absent: a copy of `defaultGradient`. `flowResistance` is the
    // overall methods' flow-resistance record (its maximumFroudeNumber is the reduced slopes' default).
    static bool addCalcGradientToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                       const std::string& name, bool shorthandsAccepted,
                                                       const ConstructionVariables& flowResistance,
                                                       CombinerVariables::TypesOfFlowMethods routing,
                                                       const ConstructionVariables& defaultGradient);
    // True when the element has a realisationType child.
    static bool addCalcBedloadVelocityToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                              const std::string& name);
    static bool addEstimateThicknessOfMovingSedimentLayerToConstructionVariables(ConstructionVariables& record,
                                                                                 pugi::xml_node parent,
                                                                                 const std::string& name);
    // ReturnBedslope with the lowest double as minimumSlope.
    static ConstructionVariables createReturnBedslope();
    static ConstructionVariables createSimpleDownstreamTwoCellGradient(
        CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest);

    // Grain-size distributions.

    // How the spreadsheets' GrainDiameterInCM values become fraction diameters, as the children of
    // "overallParameters" set it. When the spreadsheets hold mean diameters the other two members
    // are not read and stay at their defaults.
    struct FractionalGrainDiameterSettings
    {
        bool inputUpperBoundaryInsteadOfMeanGrainDiameter = true;
        bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters = false;
        // Metres.
        double lowerDiameterBoundaryForFinestFraction = 0.0;
    };
    static FractionalGrainDiameterSettings readFractionalGrainDiameterSettings(pugi::xml_node overallParameters);
    // In place, from the coarsest fraction down, so every step still sees the next finer fraction's
    // upper boundary; the finest fraction's lower boundary is `lowerBoundary`.
    static void convertUpperBoundariesIntoMeanDiameters(std::vector<double>& diameters, bool arithmeticMean,
                                                        double lowerBoundary);
    // One distribution file: its fraction diameters in metres (converted when the file holds upper
    // boundaries) and a Grains record with one grain type per treated grain type, in the list's
    // order, whose abundances are the file's column as it stands. Fails when the treated amounts
    // add up to 0, as such a mixture cannot be scaled.
    static std::pair<std::vector<double>, ConstructionVariables>
    createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
        const std::string& path, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
        bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
        double lowerDiameterBoundaryForFinestFraction,
        const std::vector<CombinerVariables::TypesOfGrains>& treatedGrainTypes);

    // Strata sorting and the threshold of motion.

    // What the "strataSorting" element yields for every cell: its record; whether a constant layer
    // thickness follows the cell's initial surface grain sizes (percentile times factor) instead of
    // a given thickness; and the number of layer slots of the strata.
    struct StrataSortingSettings
    {
        ConstructionVariables strataSorting;
        bool useInitialGrainSizesForConstantLayerThickness = true;
        int numberOfLayers = 2;
    };
    // `riverSystemMethods` holds the "strataSorting" element (possibly absent: the default sorting)
    // and the "bedloadTransportEquations" whose threshold a sorting without its own takes. With
    // thickness inputs including the pore volume, "layerThickness" and "layerThicknessFactor" are
    // turned into solid volumes; no other value is converted.
    static StrataSortingSettings createStrataSortingWITHBoolUseInitialGrainSizesForConstantLayerThicknessANDNumberOfLayers(
        pugi::xml_node riverSystemMethods, bool thicknessInputsIncludingPoreVolume, double poreVolumeFraction);
    // Stores the threshold record read from the child `label` of `parent` under `label`, with
    // defaults when there is none (replacing an earlier entry); true when the child exists.
    static bool addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(ConstructionVariables& record,
                                                                                    pugi::xml_node parent,
                                                                                    const std::string& label);

    // Cell records.

    // The record of one cell of an infinitely deep rectangular channel, from one profile row: IDs
    // are record IDs (user cell ID + 1000). Its strata split the alluvium thickness (solid volume,
    // m) into the layer slots the strata sorting asks for, from the surface-layer and strata
    // distributions (Grains records); flow values and slopes are placeholders until the network's
    // initial state is computed. The returned strata-sorting record carries the layer thickness
    // where it follows from the grain sizes. Builds and deletes temporary mixtures and sortings.
    static ConstructionVariables createInfinitelyDeepRectangularRiverReachProperties(
        int cellID, int downstreamCellID, double elevation, double channelWidth, double length,
        double bedrockRoughnessEquivalentRepresentativeGrainDiameter, bool sillOccurence, double sillTopEdgeElevation,
        double discharge, double alluviumThickness, bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate,
        const ConstructionVariables& surfaceLayerGrainSizeDistribution, const ConstructionVariables& strataGrainSizeDistribution,
        ConstructionVariables strataSorting, ConstructionVariables sillProperties,
        bool useInitialGrainSizesForConstantLayerThickness, const std::vector<double>& fractionalGrainDiameters,
        int numberOfLayers);

    // River network.

    // The river system properties record and the network summary, from the spreadsheets below
    // "LongitudinalProfile/", "DischargeAndOtherInputs/" and "GrainSizeDistributions/" of
    // `baseFolder` (normalised here) and the settings of "overallParameters" and
    // "riverSystemMethods". Numbers the cells from 1001, branch by branch in ascending branch
    // number with the outlet branch last, writes "Output/ReachIDExplanations.txt" (the folder must
    // exist) and returns the record as the river system writes it after its initial slopes and flow
    // state have been computed with the two given records. Warnings on standard output.
    std::pair<ConstructionVariables, RiverSystemInformation> createRiverSystemPropertiesAndRiverSystemInformation(
        pugi::xml_node root, std::string baseFolder, const ConstructionVariables& overallParametersRecord,
        const ConstructionVariables& overallMethodsRecord) const;
    // The same river system as its records are made: `riverSystem` is given the two records, each
    // cell's record as it is made and, once the spreadsheets have been read and the reach table
    // written, the rest of the river system's record with the places of the reaches (branch and
    // kilometrage) for the failures of its initial flow state.
    RiverSystemInformation readRiverSystemPropertiesAndRiverSystemInformation(
        pugi::xml_node root, std::string baseFolder, const ConstructionVariables& overallParametersRecord,
        const ConstructionVariables& overallMethodsRecord, RiverSystemRecords& riverSystem) const;
    static bool checkIfIntVectorContainsValue(const std::vector<int>& values, int value);
    // The "cellID" of every cell record of a river system properties record, in list order.
    static std::vector<int> extractUserCellIDsFromRiverSystemProperties(const ConstructionVariables& riverSystemProperties);

    // ----- River-system methods, input series and outputs -----

    // The "riverSystemMethods" record: water and sediment flow, change-rate modifiers with the
    // input series below, and one reach-methods record per profile row, keyed by its reach ID.
    // `folder` is the base folder (backslashes and the trailing slash mended here); `information`
    // the network of the river network step.
    ConstructionVariables createRiverSystemMethods(pugi::xml_node root, std::string folder,
                                                   const RiverSystemInformation& information) const;
    // The same, offering each reach-methods record to `riverSystem` as it is made: the list keeps
    // those it does not take.
    ConstructionVariables createRiverSystemMethods(pugi::xml_node root, std::string folder,
                                                   const RiverSystemInformation& information,
                                                   RiverSystemRecords& riverSystem) const;
    // From the "waterFlowRouting" element, which must hold a realisationType.
    static ConstructionVariables createWaterFlowMethods(pugi::xml_node waterFlowRouting);
    // The capacity record and whether the formula is non-fractional.
    static std::pair<ConstructionVariables, bool>
    createBedLoadCapacityCalculationMethodWithBoolNonFractional(pugi::xml_node bedloadTransportEquations);
    // Each stores one nested record under `name` and returns whether the element exists.
    static bool addCalcHidingFactorsToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                            const std::string& name);
    static bool addCalcTauToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                  const std::string& name,
                                                  CombinerVariables::TypesOfTauCalculationMethod defaultMethod);
    static bool addCalcActiveWidthToConstructionVariables(
        ConstructionVariables& record, pugi::xml_node parent, const std::string& name,
        CombinerVariables::TypesOfActiveWidthCalculationMethod defaultMethod);
    // Appends at most one abrasion record from "additionalMethods"; returns whether it did.
    static bool addAdditionalRiverReachMethodsTypes(std::vector<ConstructionVariables>& additionalMethods,
                                                    pugi::xml_node riverSystemMethods);
    // Every cell reads the same elements; cells differ in `reachID` and their instantaneous inputs.
    static ConstructionVariables createRiverReachMethodsWithCertainCellID(
        pugi::xml_node riverSystemMethods, int reachID, bool nonFractional,
        const std::map<int, ConstructionVariables>& instantaneousSedimentInputsByReachID);

    // Input series from "DischargeAndOtherInputs/". Places are (branch ID, kilometrage text) pairs
    // of the profiles; compositions are grain-size distributions, normalised to a sum of 1.

    // One discharge series per source branch, in branch order, applied at its upstream margin.
    static std::vector<ConstructionVariables>
    createDischargeTimeSeriesFromSpreadsheets(std::string inputFolder, const RiverSystemInformation& information);
    // One deposition-rate series per row of SedimentInputs.txt; none without that file.
    // `lowerDiameterBoundaryForFinestFraction` in m.
    static std::vector<ConstructionVariables> createSedimentInputTimeSeriesFromSpreadsheets(
        std::string folder, const RiverSystemInformation& information, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
        bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
        double lowerDiameterBoundaryForFinestFraction, double poreVolumeFraction);
    // Reach ID -> the cell's InstantaneousSedimentInputs record, rows in file order (times not
    // sorted); empty without InstantaneousSedimentInputs.txt.
    static std::map<int, ConstructionVariables> createMapFromCellIDToInstantaneousSedimentInputsFromSpreadsheet(
        std::string folder, const RiverSystemInformation& information, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
        bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
        double lowerDiameterBoundaryForFinestFraction, double poreVolumeFraction);

    // The standard settings of "outputMethods": the standard outputs' values and the defaults of
    // every configured output. Path and file names are each output's own.
    struct StandardOutputCharacteristics
    {
        bool forVisualInterpretationStandard = false;
        OutputMethodSettings schedule{"", {}, false, 3600.0, {}, 4};
        // No reach IDs: all regular reaches. The reference property stays a text until the
        // table's builder reads it, so its member here is unused.
        ReachPropertyTableSettings table{{}, {}, false, true, false, false, false, 0,
                                         CombinerVariables::TypesOfRegularRiverReachProperties::discharge, 0.0, 0.0};
        std::string referencePropertyStandard;
    };
    // The "outputMethods" record, every output writing below the base folder's "Output/" (the
    // folder mended as above) unless a snapshot names its own. Refuses two output methods that
    // write one file.
    ConstructionVariables createOutputMethods(pugi::xml_node root, std::string folder,
                                              const RiverSystemInformation& information) const;
    // One reach table; `node` is null for a standard output, which lists `property` alone.
    static ConstructionVariables createSingleRegularOutputMethod(pugi::xml_node node, const std::string& path,
                                                                 const std::string& fileName,
                                                                 const RiverSystemInformation& information,
                                                                 const StandardOutputCharacteristics& standard,
                                                                 bool isStandardOutput, const std::string& property);
    // `name`: the file name stem, empty for none.
    static ConstructionVariables createSingleOutputAccumulatedBedloadTransport(
        pugi::xml_node node, const std::string& path, const std::string& name,
        const RiverSystemInformation& information, const StandardOutputCharacteristics& standard);
    // A list of "reachID" (one reach) and "branchID" (every cell of that branch, upstream to
    // downstream) children; others are ignored, duplicates kept. Absent: an existing list stays,
    // else an empty one is stored.
    static bool addReachIDVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                        const std::string& name,
                                                        const RiverSystemInformation& information);
};

} // namespace Kavrino
