#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"

namespace Kavrino
{

class OverallParameters;
class RegularRiverReachProperties;
class RiverSystemProperties;

// What both reach-property tables are configured with besides the settings of every output method,
// as their records and the standard reader give it: the properties and reaches, the two switches of
// a line and the secondary output interval.
struct ReachPropertyTableSettings
{
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

    std::vector<Property> regularRiverReachPropertiesForOutput;
    // User cell IDs; none: every regular reach.
    std::vector<int> reachIDsForOutput;
    bool outputTimeStepLength = false;
    bool outputInitialValues = false;
    bool printUpstreamMargins = false;
    bool printDownstreamMargin = false;
    // While the reference reach's property is at or above the threshold, lines follow the secondary
    // interval (seconds). The four values mean something only when it is used.
    bool useSecondaryOutputInterval = false;
    int referenceCellUserCellID = 0;
    Property referenceProperty = Property::discharge;
    double thresholdToBeExceeded = 0.0;
    double secondaryOutputInterval = 0.0;
};

// What both reach-property tables share: the properties and the column groups (cells) they write,
// the grain types and diameters their headers name, the switch to the secondary output interval,
// and the data line, whose separators differ between the two layouts.
class ReachPropertyColumns
{
public:
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

    enum class ValueKind
    {
        Double,
        Grains,
        // A vector of mixtures, the active layer first.
        Strata
    };

    // The separators of a data line (and, for grain types and layers, of a Grains value).
    struct LineLayout
    {
        const char* afterElapsedSeconds;
        const char* beforeProperty;
        const char* betweenColumnGroups;
        const char* betweenLayers;
        const char* betweenGrainTypes;
        const char* lineEnd;
    };

    // Column groups in file order: the upstream margins if asked for, then the given reaches (every
    // regular reach from upstream to downstream when none is given; reachIDsForOutput then lists
    // them), then the downstream margin if asked for. A regular reach is named regularReachPrefix +
    // its user cell ID. Throws "User cell ID not mapped to real cell ID." for an unknown reach, and
    // for an unknown reference reach when the secondary interval is used. The two switches of a
    // line are the table's.
    ReachPropertyColumns(ReachPropertyTableSettings settings,
                         const char* regularReachPrefix,
                         double primaryOutputInterval,
                         const OverallParameters& overallParameters,
                         const RiverSystemProperties& riverSystemProperties);
    ReachPropertyColumns(const ReachPropertyColumns&) = delete;
    ReachPropertyColumns& operator=(const ReachPropertyColumns&) = delete;

    static ValueKind valueKindOf(Property property);

    // The interval that the reference reach's current state asks for: secondary at or above the
    // threshold, otherwise (also for NaN) primary. REQUIRES: useSecondaryOutputInterval.
    double outputIntervalInForce() const;

    // The header's sizes: layers and active-layer fractions of the first column group, now.
    int numberOfLayersOfFirstColumnGroup() const;
    int numberOfFractionsOfFirstColumnGroup() const;
    // The texts of the treated grain types, in their order, as the headers name them.
    std::vector<std::string> treatedGrainTypeTexts() const;

    // The fraction values of the treated grain types, in their order, joined by "\t" within a grain
    // type and by the layout's grain-type separator between two. Throws "In this simulation, this
    // type of grains is not used." for a mixture without one of them.
    void appendGrains(std::ostream& out, const Grains& grains, const LineLayout& layout) const;
    void appendStrata(std::ostream& out, const std::vector<Grains>& strata, const LineLayout& layout) const;
    // The text of one Grains-valued or strata property of one cell; the strata including pore volume
    // are the strata divided by (1 - pore volume fraction).
    void appendGrainsProperty(std::ostream& out, const RegularRiverReachProperties* cell, Property property,
                              const LineLayout& layout) const;
    // A whole data line: elapsed seconds, optionally the step length, every property of every group.
    void appendDataLine(std::ostream& out, const OverallParameters& overallParameters, bool outputTimeStepLength,
                        const LineLayout& layout) const;

    std::vector<Property> regularRiverReachPropertiesForOutput;
    // Per property, its kind, fixed at construction.
    std::vector<ValueKind> valueKinds;
    std::vector<int> reachIDsForOutput;
    bool printUpstreamMargins;
    bool printDownstreamMargin;
    bool useSecondaryOutputInterval;
    double primaryOutputInterval;
    int referenceCellUserCellID;
    // Null unless the secondary interval is used.
    const RegularRiverReachProperties* referenceReachProperties;
    Property referenceProperty;
    double thresholdToBeExceeded;
    double secondaryOutputInterval;
    // Non-owning, into the cells of the river system; one per column group.
    std::vector<const RegularRiverReachProperties*> reachPropertiesForOutput;
    std::vector<std::string> reachNamesForOutput;
    std::vector<CombinerVariables::TypesOfGrains> treatedGrainTypes;
    std::vector<double> fractionalGrainDiameters;

private:
    void appendGroup(const RegularRiverReachProperties& cell, std::string name);

    // The strata including pore volume of the cell being written.
    mutable std::vector<Grains> strataIncludingPoreVolume;
};

} // namespace Kavrino
